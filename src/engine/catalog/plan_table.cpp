/*
 * Builds PLAN_TABLE's column list for a given Oracle release and uses it two ways: as CREATE TABLE
 * text for a user's own table, and as the definition of the shared SYS.PLAN_TABLE$. The release
 * number from releaseNumber decides which optional columns appear and where, so both forms have
 * the same columns in the same order for the same version.
 */
#include "engine/catalog/plan_table.h"

#include "engine/catalog/oracle_type.h"

#include <charconv>

namespace orx::engine {

int releaseNumber(std::string_view version) {
    int major = 0, minor = 0;
    const char* end = version.data() + version.size();
    auto [next, failure] = std::from_chars(version.data(), end, major);
    // Only the first two fields count: "10.2.0.4.0" reads major 10 and minor 2 and gives 102,
    // while text with no leading number leaves major 0 and gives 0.
    if (failure == std::errc() && next != end && *next == '.') std::from_chars(next + 1, end, minor);
    return major * 10 + minor;
}

std::vector<std::pair<std::string, std::string>> planTableColumns(std::string_view version) {
    const int release = releaseNumber(version);
    // From release 100 on, PLAN_ID, OBJECT_ALIAS and DEPTH are slotted in between older columns
    // rather than appended, and REMARKS widens from 80 to 4000 characters.
    const bool tenG = release >= 100;
    std::vector<std::pair<std::string, std::string>> columns = {{"STATEMENT_ID", "VARCHAR2(30)"}};
    if (tenG) columns.emplace_back("PLAN_ID", "NUMBER");
    columns.insert(columns.end(), {{"TIMESTAMP", "DATE"},
                                   {"REMARKS", tenG ? "VARCHAR2(4000)" : "VARCHAR2(80)"},
                                   {"OPERATION", "VARCHAR2(30)"},
                                   {"OPTIONS", "VARCHAR2(255)"},
                                   {"OBJECT_NODE", "VARCHAR2(128)"},
                                   {"OBJECT_OWNER", "VARCHAR2(30)"},
                                   {"OBJECT_NAME", "VARCHAR2(30)"}});
    if (tenG) columns.emplace_back("OBJECT_ALIAS", "VARCHAR2(65)");
    columns.insert(columns.end(), {{"OBJECT_INSTANCE", "NUMBER"},
                                   {"OBJECT_TYPE", "VARCHAR2(30)"},
                                   {"OPTIMIZER", "VARCHAR2(255)"},
                                   {"SEARCH_COLUMNS", "NUMBER"},
                                   {"ID", "NUMBER"},
                                   {"PARENT_ID", "NUMBER"}});
    if (tenG) columns.emplace_back("DEPTH", "NUMBER");
    columns.insert(columns.end(), {{"POSITION", "NUMBER"},
                                   {"COST", "NUMBER"},
                                   {"CARDINALITY", "NUMBER"},
                                   {"BYTES", "NUMBER"},
                                   {"OTHER_TAG", "VARCHAR2(255)"},
                                   {"PARTITION_START", "VARCHAR2(255)"},
                                   {"PARTITION_STOP", "VARCHAR2(255)"},
                                   {"PARTITION_ID", "NUMBER"},
                                   {"OTHER", "LONG"},
                                   {"DISTRIBUTION", "VARCHAR2(30)"}});
    // The later gates only append: 9.0 (90) adds the cost columns, 9.2 (92) the predicates, 10g
    // the projection group and 10.2 (102) OTHER_XML; an 8.1 version (81) gets none of them.
    if (release >= 90) columns.insert(columns.end(), {{"CPU_COST", "NUMBER"}, {"IO_COST", "NUMBER"}, {"TEMP_SPACE", "NUMBER"}});
    if (release >= 92)
        columns.insert(columns.end(), {{"ACCESS_PREDICATES", "VARCHAR2(4000)"}, {"FILTER_PREDICATES", "VARCHAR2(4000)"}});
    if (tenG)
        columns.insert(columns.end(), {{"PROJECTION", "VARCHAR2(4000)"}, {"TIME", "NUMBER"}, {"QBLOCK_NAME", "VARCHAR2(30)"}});
    if (release >= 102) columns.emplace_back("OTHER_XML", "CLOB");
    return columns;
}

std::string planTableDdl(std::string_view version) {
    std::string ddl;
    // Names and types are written unquoted, as they stand in the list.
    for (const auto& [name, type] : planTableColumns(version)) ddl += (ddl.empty() ? "" : ", ") + name + " " + type;
    return "CREATE TABLE plan_table (" + ddl + ")";
}

bool hasSharedPlanTable(std::string_view version) { return releaseNumber(version) >= 100; }

void createSharedPlanTable(Catalog& catalog, std::string_view version) {
    TableDefinition table;
    table.owner = "SYS";
    table.name = "PLAN_TABLE$";
    table.tablespace = "SYSTEM";
    table.temporary = TemporaryKind::PreserveRows;
    // Each type text is parsed back into an OracleType, so every type in the list must be one
    // parseOracleType accepts.
    for (const auto& [name, type] : planTableColumns(version)) table.columns.push_back(Column{name, parseOracleType(type), true, std::nullopt});
    catalog.createTable("SYS", table);
    // The table must exist before the public synonym and grants naming it are made; the grants to
    // PUBLIC let every user select, insert, update and delete through the synonym.
    catalog.createSynonym("SYS", SynonymDefinition{"PUBLIC", "PLAN_TABLE", "SYS", "PLAN_TABLE$"}, false);
    for (const char* privilege : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        catalog.grantObjectPrivilege("SYS", privilege, "SYS", "PLAN_TABLE$", "PUBLIC");
}

}  // namespace orx::engine
