/*
 * Runs the service's alert-log SQL script on a fresh instance and drives its package ORX$alert
 * through bind calls. SetUp lets SCOTT create directories, writes a starting log under the
 * temporary root, then runs the script statement by statement, keeping the text of any statement
 * that fails. init points the package at a folder and file. refresh reads what was appended since
 * the last call and returns the next byte position. linesFrom reads the stored lines back.
 */
#include "engine_fixture.h"

#include <fstream>
#include <sstream>

namespace orx::engine::testing {
namespace {

// The service's alert-log script: a package reading a server file through a directory object.
class AlertLogScript : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run(*sys, {"grant create any directory to scott"});
        logFolder = root / "bdump";
        std::filesystem::create_directories(logFolder);
        append("Starting ORACLE instance\nline two\n");
        // statement by statement, a failing one skipped, as the service runs it
        std::ifstream in(std::string(ORX_SOURCE_DIR) + "/share/SQL/ORXAlertLog.sql");
        std::string line, statement;
        // A line holding only "/" ends a statement; text after the last such line is never run.
        while (std::getline(in, line)) {
            if (line != "/") {
                statement += line + "\n";
                continue;
            }
            try {
                run(*scott, {statement});
            } catch (const OraError& e) {
                skipped.push_back(e.what());
            }
            statement.clear();
        }
    }

    void append(const std::string& text) {
        // Binary append mode writes the text byte for byte, so the positions refresh returns match
        // the byte counts the tests add up.
        std::ofstream out(logFolder / "alert_orcl.log", std::ios::app | std::ios::binary);
        out << text;
    }

    double call(const std::string& block, const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        auto cursor = scott->prepare(block);
        // OutLine is an out bind that the block assigns; its number is the value every helper here
        // returns.
        cursor->setBind("OutLine", Value(), ValueType::Number, BindDirection::Out);
        for (const auto& [name, value] : texts) cursor->setBind(name, Value::text(value), ValueType::Text);
        cursor->execute();
        return cursor->bindValue("OutLine").asNumber();
    }
    double init(const std::string& folder) {
        return call("Begin\n  :OutLine := ORX$alert.init(:pi_dir,:pi_file);\nend;", {{"pi_dir", folder}, {"pi_file", "alert_orcl.log"}});
    }
    double refresh() { return call("Begin\n  :OutLine := ORX$alert.refresh_alert;\nend;"); }
    std::vector<std::vector<std::string>> linesFrom(int position) {
        return rows(*scott, "select line, text from alert_log where line >= " + std::to_string(position) + " order by line");
    }

    std::filesystem::path logFolder;
    std::vector<std::string> skipped;
};

TEST_F(AlertLogScript, RefreshReadsExactlyTheNewCompleteLines) {
    ASSERT_EQ(skipped.size(), 1u);  // the first "drop table alert_log" finds nothing to drop
    EXPECT_NE(skipped[0].find("ORA-00942"), std::string::npos);
    EXPECT_EQ(scalar(*scott, "select status from user_objects where object_name = 'ORX$ALERT' and object_type = 'PACKAGE BODY'"), "VALID");

    // The folder goes in with a trailing slash; 1 means init succeeded.
    EXPECT_EQ(init(logFolder.string() + "/"), 1);
    // the file held 34 bytes; watching starts after its last complete line
    EXPECT_EQ(refresh(), 35);

    // 'ORA-00600: internal error\n' is 26 bytes, so refresh stops at 61 and the unfinished 'partly
    // writ' waits for its newline.
    append("ORA-00600: internal error\npartly writ");
    EXPECT_EQ(refresh(), 35 + 26);
    EXPECT_EQ(linesFrom(35), (std::vector<std::vector<std::string>>{{"35", "ORA-00600: internal error\n"}}));

    // a call numbers its lines from the position where it began reading
    append("ten line\nThread 1 advanced\n");
    // 'partly writ' plus 'ten line\n' is a 20-byte line from 61, then an 18-byte line: 61 + 20 +
    // 18 = 99. The two rows are still keyed 61 and 62.
    EXPECT_EQ(refresh(), 61 + 20 + 18);
    EXPECT_EQ(linesFrom(61), (std::vector<std::vector<std::string>>{{"61", "partly written line\n"}, {"62", "Thread 1 advanced\n"}}));
    EXPECT_EQ(refresh(), 99);  // nothing new
}

TEST_F(AlertLogScript, InitReportsAnUnreadableFileOrFolder) {
    EXPECT_EQ(init((root / "no-such-folder").string() + "/"), 0);
    run(*sys, {"revoke create any directory from scott"});
    // Once the privilege is revoked, the same folder that worked above also gives 0.
    EXPECT_EQ(init(logFolder.string() + "/"), 0);
}

}  // namespace
}  // namespace orx::engine::testing
