/*
 * Feeds the engine statements that are very deep, very long or malformed. Each must end in a value
 * or an Oracle error, never a crash or a C++ library exception, and the session must then run
 * another statement. hostileCases lists the statements with their expected outcomes. runCases runs
 * them in order on SCOTT, once on the test thread and once on a thread with a 512 KiB stack, where
 * any ORA- code is accepted for an expected error. Further tests check that BFILE reads stay
 * inside their directory and that CONNECT BY runs deep but refuses loops.
 */
#include "engine_fixture.h"

#include <pthread.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace orx::engine::testing {
namespace {

std::string repeated(const std::string& part, int times) {
    std::string out;
    // Reserving the final size up front avoids reallocating while thousands of parts are appended.
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// What one statement ends in: "= value" for a query's first value or a statement that ran ("= "),
// else the Oracle error's text. Anything else escaping (a C++ library exception) fails the test.
std::string outcome(Session& session, const std::string& text) {
    try {
        auto cursor = session.prepare(text);
        cursor->execute();
        // A statement without columns, or a query with no rows, yields "= ".
        if (cursor->columns().empty() || !cursor->next()) return "= ";
        const Value v = cursor->value(0);
        return "= " + (v.isNull() ? std::string("<null>") : v.asText());
    } catch (const OraError& e) {
        // The error text begins with its ORA- code, which the tests compare as a prefix.
        return e.what();
    } catch (const std::exception& e) {
        // Returned as text so the comparison fails with the message, instead of the exception
        // ending the test.
        return std::string("not an Oracle error: ") + e.what();
    }
}

// Runs work on a thread with a stack of the given size, the way a small-stacked worker would.
void onThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    pthread_t thread;
    // A captureless lambda converts to the function pointer pthread_create needs, and work's
    // address travels through the void* argument.
    auto run = [](void* w) -> void* {
        (*static_cast<const std::function<void()>*>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    // Joining before returning keeps work alive for as long as the thread uses it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

struct HostileCase {
    const char* what;
    std::string text;
    std::string expected;  // "= value", or the start of the Oracle error ("ORA-03001", "ORA-06550: PLS-00123")
};

std::vector<HostileCase> hostileCases() {
    // Worked results: 1 plus 8,999 more ones is 9,000. 100 with 3,000 rounds of "- 1 + 2", less 7,
    // is 3,093. 'a' plus 5,000 copies of 'bc' is 10,001 characters. 15,000 NOTs cancel in pairs,
    // so 1 = 1 holds and the count is 1; 15,001 leave one NOT and give 0. The last five cases
    // depend on running in this order: they create gone and gone_v, drop the table, read the view,
    // then drop it.
    return {
        {"5,500 nested parentheses", "select " + repeated("(", 5500) + "1" + repeated(")", 5500) + " from dual",
         "ORA-03001"},
        {"a chain of 9,000 terms", "select 1" + repeated(" + 1", 8999) + " from dual", "= 9000"},
        {"a chain of additions and subtractions",
         "select 100" + repeated(" - 1 + 2", 3000) + " - 7 from dual", "= 3093"},
        {"a long chain of concatenations", "select length('a'" + repeated(" || 'bc'", 5000) + ") from dual",
         "= 10001"},
        {"a long chain of ORs", "select count(*) from dual where 1 = 0" + repeated(" or 1 = 0", 4000) + " or 2 = 2",
         "= 1"},
        {"6,400 nested blocks", repeated("begin ", 6400) + "null; " + repeated("end; ", 6400),
         "ORA-06550: PLS-00123"},
        {"13,000 UNION ALLs", "select 1 from dual" + repeated(" union all select 1 from dual", 13000), "ORA-03001"},
        {"15,000 chained NOTs", "select count(*) from dual where " + repeated("not ", 15000) + "1 = 1", "= 1"},
        {"15,001 chained NOTs", "select count(*) from dual where " + repeated("not ", 15001) + "1 = 1", "= 0"},
        {"9,000 nested negations", "select " + repeated("- ", 9000) + "1 from dual", "ORA-03001"},
        {"a function calling itself without end",
         "declare x number; function f(n number) return number is begin return f(n + 1); end; begin x := f(1); end;",
         "ORA-06500"},
        {"a chain of 9,000 comparisons", "select 1 from dual where 1" + repeated(" = 1", 9000), "ORA-03001"},
        {"a length left empty", "create table t1 (c varchar2())", "ORA-00902"},
        {"a length that is not a number", "create table t1 (c varchar2(x))", "ORA-00902"},
        {"a sequence starting with a name", "create sequence s1 start with x", "ORA-01722"},
        {"a sequence incremented by a string", "create sequence s1 increment by 'a'", "ORA-01722"},
        {"a primary key on an unknown column", "create table t2 (a number, primary key (b))", "ORA-00904"},
        {"a table without columns", "create table t3 x", "ORA-00906"},
        {"an exception bound to a name", "declare e exception; pragma exception_init(e, x); begin null; end;",
         "ORA-06550: PLS-00701"},
        {"TRIM without arguments", "select trim() from dual", "ORA-00938"},
        {"a BFILE without a file name", "select dbms_lob.getlength(bfilename('FILES', '')) from dual", "ORA-22288"},
        {"a BFILE naming the directory itself", "select dbms_lob.getlength(bfilename('FILES', '.')) from dual",
         "ORA-22288"},
        // What SQLite refuses under the translator comes back with Oracle's code, never ORA-00600.
        {"LISTAGG, which came with 11.2", "select listagg(dummy, ',') within group (order by dummy) from dual",
         "ORA-00904: \"LISTAGG\""},
        {"an ordered-set aggregate", "select rank(1) within group (order by 1) from dual", "ORA-03001"},
        {"a row value compared with a row value", "select count(*) from dual where (dummy, 1) = ('X', 1)", "= 1"},
        {"a row value in a subquery's rows", "select count(*) from dual where (dummy, 2) in (select 'X', 2 from dual)",
         "= 1"},
        {"a row value against too few columns", "select 1 from dual where (1, 2) in (select 1 from dual)", "ORA-00947"},
        {"a row value against too many columns", "select 1 from dual where (1, 2) in (select 1, 2, 3 from dual)",
         "ORA-00913"},
        {"a row value as a select item", "select (1, 2) from dual", "ORA-00920"},
        {"a union of different widths", "select 1 from dual union select 1, 2 from dual", "ORA-01789"},
        {"a group function inside a group function", "select max(max(1)) from dual", "ORA-00934"},
        {"an ORDER BY position past the select list", "select 1 from dual union select 2 from dual order by 2",
         "ORA-01785"},
        {"a table for the view below", "create table gone (a number)", "= "},
        {"a view on it", "create view gone_v as select a from gone", "= "},
        {"the table dropped", "drop table gone", "= "},
        {"the view left without its table", "select * from gone_v", "ORA-04063: view \"SCOTT.GONE_V\" has errors"},
        {"the view dropped", "drop view gone_v", "= "},
    };
}

class HostileInput : public EngineTest {
protected:
    // A directory object FILES that SCOTT may read: a file, a link to it, and links leading out.
    void SetUp() override {
        EngineTest::SetUp();
        files = root / "files";
        std::filesystem::create_directories(files);
        // inside.txt holds 6 bytes, the length the reads below expect.
        std::ofstream(files / "inside.txt") << "inside";
        std::ofstream(root / "outside.txt") << "outside";
        // alias.txt points inside files, passwd to an absolute path outside, and up.txt by a
        // relative path to the root's outside.txt.
        std::filesystem::create_symlink(files / "inside.txt", files / "alias.txt");
        std::filesystem::create_symlink("/etc/passwd", files / "passwd");
        std::filesystem::create_symlink("../outside.txt", files / "up.txt");
        // FILES names the folder by its absolute path; the view grant serves the gone_v case.
        run(*sys, {"create directory files as '" + files.string() + "'", "grant read on directory files to scott",
                 "grant create view to scott"});
    }

    // Each case ends in its result or its Oracle error, and the session still runs the next
    // statement. With anyErrorCode, an expected error may come with another ORA- code: on a small
    // stack, the layer whose guard finds the stack nearly full names the error.
    void runCases(bool anyErrorCode) {
        // One SCOTT session takes every case in turn, so a case that breaks the session also fails
        // the probe after it.
        for (const HostileCase& c : hostileCases()) {
            const std::string got = outcome(*scott, c.text);
            const bool error = c.expected.starts_with("ORA-");
            // With anyErrorCode, an expected error matches on "ORA-" alone; expected values still
            // match in full.
            const std::string expected = error && anyErrorCode ? std::string("ORA-") : c.expected;
            EXPECT_EQ(got.substr(0, expected.size()), expected) << c.what << ": " << got.substr(0, 300);
            EXPECT_EQ(outcome(*scott, "select 'next' from dual"), "= next") << "after " << c.what;
        }
    }

    std::filesystem::path files;
};

TEST_F(HostileInput, EndsInAResultOrAnOracleErrorAndTheSessionGoesOn) { runCases(false); }

TEST_F(HostileInput, StaysWithinAWorkerThreadsSmallStack) {
    // 512 * 1024 bytes: the deep cases must end in an Oracle error rather than overrun a stack of
    // this size.
    onThreadWithStack(512 * 1024, [this] { runCases(true); });
}

TEST_F(HostileInput, FilesAreReadOnlyFromInsideTheirDirectory) {
    // A file reads only when its resolved path stays under FILES. The link to /etc/passwd, the
    // link up to the parent and the missing file all give 22288.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"inside.txt", "= 6"},
        {"alias.txt", "= 6"},        // a link that stays inside
        {"passwd", "ORA-22288"},     // a link to /etc/passwd
        {"up.txt", "ORA-22288"},     // a relative link to the parent folder
        {"missing.txt", "ORA-22288"},
    };
    for (const auto& [file, expected] : cases) {
        const std::string got = outcome(*scott, "select dbms_lob.getlength(bfilename('FILES', '" + file + "')) from dual");
        EXPECT_EQ(got.substr(0, expected.size()), expected) << file << ": " << got;
        const std::string exists =
            outcome(*scott, "select dbms_lob.fileexists(bfilename('FILES', '" + file + "')) from dual");
        // fileexists agrees with the read: 1 where a length came back, 0 where it failed, so an
        // escaping link reports as absent.
        EXPECT_EQ(exists, expected.starts_with("=") ? "= 1" : "= 0") << file;
    }
}

// CONNECT BY has no level cap of its own; what stops runaway recursion is Oracle's loop check.
TEST_F(HostileInput, ConnectByGoesAsDeepAsAskedAndRefusesLoops) {
    // 1 and 2 name each other as parent, forming a loop; 3, 4 and 5 form a chain rooted at 3.
    run(*scott, {"create table tree (id number, parent number)",
                 "insert into tree values (1, 2)", "insert into tree values (2, 1)",
                 "insert into tree values (3, null)", "insert into tree values (4, 3)", "insert into tree values (5, 4)"});
    // dual with level <= 200000 yields one row per level, so max and count are both 200000. The
    // chain from 3 gives 3 levels and 3 rows. Starting at 1 walks to 2 and back to 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"select max(level) || '/' || count(*) from dual connect by level <= 200000", "= 200000/200000"},
        {"select max(level) || '/' || count(*) from tree start with id = 3 connect by prior id = parent", "= 3/3"},
        {"select count(*) from tree start with id = 1 connect by prior id = parent", "ORA-01436"},
    };
    for (const auto& [query, expected] : cases) {
        const std::string got = outcome(*scott, query);
        EXPECT_EQ(got.substr(0, expected.size()), expected) << query << ": " << got;
    }
}

}  // namespace
}  // namespace orx::engine::testing
