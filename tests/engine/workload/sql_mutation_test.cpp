#include "workload_fixture.h"

#include "engine/workload/repository_install.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace orx::engine::workload::testing {
namespace {

// The SQL statements the project ships (scripts, report sets), PL/SQL units and CONNECT BY left
// out: a mutation that removes a loop's exit or a level bound runs without end, as in Oracle.
std::vector<std::string> shippedStatements() {
    std::vector<std::string> statements;
    // A report's own package functions are the repository's, not the engine's: any-arity GREATEST stands in.
    const std::regex placeholder(R"(\{[a-zA-Z]+\}\.\w+)");
    for (const char* folder : {"share", "src"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ORX_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".sql") continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            std::string statement;
            for (std::string line; std::getline(text, line);) {
                if (line.starts_with("--") || line == "/") continue;
                statement += line + "\n";
                if (!line.empty() && line.back() == ';') {
                    statements.push_back(std::regex_replace(statement.substr(0, statement.rfind(';')), placeholder, "greatest"));
                    statement.clear();
                }
            }
            if (!statement.empty()) statements.push_back(std::regex_replace(statement, placeholder, "greatest"));
        }
    }
    std::erase_if(statements, [](const std::string& s) {
        static const std::regex excluded(R"(\b(begin|declare|procedure|function|package|trigger|connect|loop)\b)",
                                         std::regex::icase);
        return std::regex_search(s, excluded);
    });
    return statements;
}

std::vector<std::string> tokens(const std::string& text) {
    static const std::regex token(R"('[^']*'|"[^"]*"|[A-Za-z_$#:][A-Za-z0-9_$#.]*|[0-9.]+|\|\||<=|>=|<>|!=|\S)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// Fragments the fuzzer found SQLite errors behind, and the punctuation a damaged statement has.
const std::vector<std::string>& fragments() {
    static const std::vector<std::string> list = {
        ",", "(", ")", "*", "=", "in", "select", "from", "where", "null", "1", "'x'", "union", "minus",
        "group by 1", "order by 9", "having count(*) > 1", "max(max(1))", "(1, 2)", "(a, b) = (1, 2)",
        "(select 1, 2 from dual)", "within group (order by 1)", "listagg(1, ',')", "over ()", "distinct",
        "sum(", "nvl(1)", "substr()", "rownum", "sysdate", "-", "||", "exists", "all", "any", "as x",
    };
    return list;
}

std::string mutated(const std::vector<std::string>& original, std::mt19937& random) {
    std::vector<std::string> t = original;
    const int edits = random() % 4 == 0 ? 2 : 1;
    for (int i = 0; i < edits && !t.empty(); ++i) {
        const std::size_t at = random() % t.size();
        switch (random() % 4) {
        case 0: t.erase(t.begin() + static_cast<long>(at)); break;
        case 1: t.insert(t.begin() + static_cast<long>(at), t[random() % t.size()]); break;
        case 2: std::swap(t[at], t[(at + 1) % t.size()]); break;
        default: t.insert(t.begin() + static_cast<long>(at), fragments()[random() % fragments().size()]); break;
        }
    }
    std::string out;
    for (const std::string& part : t) out += part + " ";
    return out;
}

// What the statement ended in, when that is a fault: an internal error, or no Oracle error at all.
std::string fault(Session& session, const std::string& text) {
    try {
        auto cursor = session.prepare(text);
        for (const std::string& name : cursor->bindNames()) cursor->setBind(name, Value::integer(1));
        cursor->execute();
        for (int row = 0; row < 50 && cursor->isQuery() && cursor->next(); ++row) {
        }
        return {};
    } catch (const OraError& e) {
        return e.code() == 600 ? e.what() : std::string();
    } catch (const std::exception& e) {
        return std::string("not an Oracle error: ") + e.what();
    }
}

// Thousands of damaged variants of the statements the project ships end in a result or in an
// Oracle error; none reaches the user as an internal error carrying what SQLite said.
class SqlMutation : public WorkloadTest {};

TEST_F(SqlMutation, DamagedShippedStatementsEndInOracleErrors) {
    const auto session = statspackInstance("FUZZ", "10.2.0.4.0");

    const std::vector<std::string> statements = shippedStatements();
    ASSERT_GT(statements.size(), 100u);
    std::mt19937 random(20261213);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = mutated(tokens(statements[random() % statements.size()]), random);
        const std::string found = fault(*session, text);
        EXPECT_EQ(found, "") << text;
        session->rollback();
    }
}

}  // namespace
}  // namespace orx::engine::workload::testing
