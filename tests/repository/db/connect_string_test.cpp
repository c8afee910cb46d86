/*
 * Tests parsing of user/password@server text, the session accessors built on it, the choice of
 * SysDba only for user sys in any letter case, and that the connection type is one value shared by
 * all sessions.
 */
#include "repository/db/connect_string.h"
#include "repository/db/db_session.h"

#include <gtest/gtest.h>

namespace orx::db {
namespace {

TEST(ConnectString, SplitsAtTheFirstSlashAndTheFirstAtAfterIt) {
    // Only the first slash splits, so a server may contain slashes; the first @ after it splits,
    // so "ti@ger@orcl" leaves "ger@orcl" as server. Without a slash, the user ends at the @.
    struct Case { const char* text; ConnectString expected; };
    const Case cases[] = {
        {"scott/tiger@ORCL", {"scott", "tiger", "ORCL"}},
        {"scott/tiger@host:1521/orcl", {"scott", "tiger", "host:1521/orcl"}},
        {"scott/ti@ger@orcl", {"scott", "ti", "ger@orcl"}},
        {"scott/@orcl", {"scott", "", "orcl"}},
        {"scott/tiger", {"scott", "tiger", ""}},
        {"scott@orcl", {"scott", "", "orcl"}},
        {"scott", {"scott", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConnectString::parse(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(ConnectString, SessionReadsBackWhatWasSet) {
    DbSession session;
    session.setConnectString("orx/secret@REPO");
    EXPECT_EQ(session.userName(), "orx");
    EXPECT_EQ(session.password(), "secret");
    EXPECT_EQ(session.server(), "REPO");
    session.setPassword("other");
    // Changing one part rebuilds the full connect string.
    EXPECT_EQ(session.connectString(), "orx/other@REPO");
}

TEST(ConnectMode, SysdbaOnlyForTheUserSys) {
    EXPECT_EQ(DbSession::connectModeForUser("sys"), ConnectMode::SysDba);
    EXPECT_EQ(DbSession::connectModeForUser("SYS"), ConnectMode::SysDba);
    // Only the exact name sys gets SysDba; system and sysman stay Normal.
    EXPECT_EQ(DbSession::connectModeForUser("system"), ConnectMode::Normal);
    EXPECT_EQ(DbSession::connectModeForUser("sysman"), ConnectMode::Normal);
}

TEST(ConnectionType, IsOneSettingForAllSessions) {
    DbSession first;
    DbSession second;
    first.setConnectionType(ConnectionType::Direct);
    // A setting made on one session is read by the other, so a test that sets it changes it for
    // every later session.
    EXPECT_EQ(second.connectionType(), ConnectionType::Direct);
    second.setConnectionType(ConnectionType::Client);
    EXPECT_EQ(first.connectionType(), ConnectionType::Client);
}

}  // namespace
}  // namespace orx::db
