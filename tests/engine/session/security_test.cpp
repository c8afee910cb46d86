/*
 * Checks logon and authorization end to end against the engine fixture. SetUp uses the fixture's
 * sys and scott sessions to create the user adams and a one-row table in scott's schema, and each
 * test then compares the code that oraCode reports, where 0 means no error. The last test reads
 * every file stored under root instead of running queries.
 */
#include "engine_fixture.h"

#include <fstream>
#include <iterator>

namespace orx::engine::testing {
namespace {

class SessionSecurity : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // adams gets only create session, so any later refusal for adams comes from a missing
        // privilege and not from logon.
        run(*sys, {"create user adams identified by \"Secret#9\"", "grant create session to adams"});
        // The table holds exactly one row, so the counts and amounts read by adams later are 1.
        run(*scott, {"create table salaries (name varchar2(20), amount number)", "insert into salaries values ('x', 1)", "commit"});
    }
};

TEST_F(SessionSecurity, LogonChecksEveryPart) {
    // Each case changes one part of the logon request, and why is shown in the failure trace to
    // say which case failed.
    struct Case { const char* why; std::string connectId, user, password; SessionMode mode; int code; };
    // The wrong password differs from the right one only in the case of its first letter, and it
    // gets the same code as an unknown user, so the code alone does not tell the two apart.
    const Case cases[] = {
        {"right password", "orcl", "adams", "Secret#9", SessionMode::Normal, 0},
        {"wrong password", "orcl", "adams", "secret#9", SessionMode::Normal, 1017},
        {"unknown user", "orcl", "nobody", "x", SessionMode::Normal, 1017},
        {"unknown connect identifier", "nosuchdb", "adams", "Secret#9", SessionMode::Normal, 12154},
        {"SYSDBA without the privilege", "orcl", "scott", "tiger", SessionMode::SysDba, 1031},
        {"SYSDBA for SYS", "orcl", "sys", "sys", SessionMode::SysDba, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ConnectRequest request{root, c.connectId, c.user, c.password, c.mode};
        EXPECT_EQ(oraCode([&] { Session::connect(request); }), c.code);
    }
}

TEST_F(SessionSecurity, AnotherSchemaIsReadableOnlyAfterGrant) {
    auto adams = connect("adams", "Secret#9");
    // Before any grant, the table in another schema gets the same code as a table that does not
    // exist.
    EXPECT_EQ(oraCode([&] { rows(*adams, "select * from scott.salaries"); }), 942);
    run(*scott, {"grant select on salaries to adams"});
    EXPECT_EQ(scalar(*adams, "select amount from scott.salaries"), "1");
    // The grant covers select only, so delete on the same table is still refused.
    EXPECT_EQ(oraCode([&] { run(*adams, {"delete from scott.salaries"}); }), 1031);
    run(*sys, {"create public synonym salaries for scott.salaries"});
    // The public synonym lets adams name the table without the scott prefix.
    EXPECT_EQ(scalar(*adams, "select count(*) from salaries"), "1");
    run(*scott, {"revoke select on salaries from adams"});
    // After the revoke, the synonym still names the table, but the read gets the not-found code
    // again.
    EXPECT_EQ(oraCode([&] { rows(*adams, "select * from salaries"); }), 942);
}

TEST_F(SessionSecurity, MissingSystemPrivilegesAreRefused) {
    auto adams = connect("adams", "Secret#9");
    EXPECT_EQ(oraCode([&] { run(*adams, {"create table t (x number)"}); }), 1031);
    EXPECT_EQ(oraCode([&] { run(*adams, {"create user eve identified by x"}); }), 1031);
    EXPECT_EQ(oraCode([&] { run(*adams, {"alter system set fixed_date = '2024-01-01'"}); }), 1031);
    // A dictionary view that needs extra privileges is reported as not existing, while the user's
    // own view below still answers.
    EXPECT_EQ(oraCode([&] { rows(*adams, "select * from dba_users"); }), 942);
    // The unquoted user name comes back in upper case.
    EXPECT_EQ(scalar(*adams, "select username from user_users"), "ADAMS");
}

TEST_F(SessionSecurity, InstanceFileHoldsNoPasswordInClear) {
    // The new password is not quoted, and the scan below checks that it is not stored as written
    // either.
    run(*sys, {"alter user adams identified by Another#Secret"});
    sys.reset();
    scott.reset();
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Without this check the test would pass if no file were read, because no secret could then be
    // found.
    EXPECT_FALSE(bytes.empty());
    // The old and new passwords of adams and scott's logon password must each be missing from the
    // joined bytes of all files.
    for (const char* secret : {"Secret#9", "Another#Secret", "tiger"}) EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace orx::engine::testing
