/*
 * Installs the data dictionary in a new instance. One script first creates three orx$ helper
 * views. Then each definition from dictionaryViews() becomes a SYS view, a PUBLIC synonym and a
 * SELECT grant. orx$session_grantees walks role grants recursively, starting from the session user
 * and PUBLIC. Its UNION drops repeated names, so a cycle of role grants still ends.
 * orx$visible_objects keeps the objects the session owns, was granted, or reaches through an ANY
 * system privilege.
 */
#include "engine/catalog/dictionary_views.h"

#include "engine/catalog/dictionary_view_definitions.h"

namespace orx::engine {
namespace {

// Helper views the dictionary views share; orx$ names, so SQL never resolves them.
constexpr const char* sessionHelpers = R"sql(
CREATE VIEW orx$session_grantees AS
    WITH RECURSIVE g(name) AS (SELECT orx_session_user() UNION SELECT 'PUBLIC'
        UNION SELECT rp.granted_role FROM orx$role_privs rp JOIN g ON rp.grantee = g.name)
    SELECT name FROM g;
CREATE VIEW orx$session_sys_privs AS
    SELECT DISTINCT privilege FROM orx$sys_privs WHERE grantee IN (SELECT name FROM orx$session_grantees);
CREATE VIEW orx$visible_objects AS
    SELECT o.owner, o.name, o.type FROM orx$objects o
    WHERE o.owner IN (orx_session_user(), 'PUBLIC')
       OR EXISTS (SELECT 1 FROM orx$privs p WHERE p.owner = o.owner AND p.name = o.name
                  AND p.grantee IN (SELECT name FROM orx$session_grantees))
       OR EXISTS (SELECT 1 FROM orx$session_sys_privs s WHERE
              (o.type IN ('TABLE', 'VIEW') AND o.owner <> 'SYS'
                   AND s.privilege IN ('SELECT ANY TABLE', 'INSERT ANY TABLE', 'UPDATE ANY TABLE', 'DELETE ANY TABLE'))
           OR (o.type IN ('TABLE', 'VIEW') AND o.owner = 'SYS' AND s.privilege = 'SELECT ANY DICTIONARY')
           OR (o.type = 'SEQUENCE' AND s.privilege = 'SELECT ANY SEQUENCE')
           OR (o.type IN ('PACKAGE', 'PACKAGE BODY', 'PROCEDURE', 'FUNCTION') AND s.privilege = 'EXECUTE ANY PROCEDURE'));
)sql";

}  // namespace

// Must run after the roles exist, because a view not meant for everyone is granted to
// SELECT_CATALOG_ROLE. The helpers are created before the loop because the dictionary views'
// SELECTs read them.
void createDictionaryViews(Connection& connection, Catalog& catalog) {
    connection.exec(sessionHelpers);
    for (const DictionaryView& view : dictionaryViews()) {
        catalog.createView("SYS", ViewDefinition{"SYS", view.name, view.select, view.select, view.columns}, false);
        catalog.createSynonym("SYS", SynonymDefinition{"PUBLIC", view.synonym, "SYS", view.name}, false);
        catalog.grantObjectPrivilege("SYS", "SELECT", "SYS", view.name, view.everyone ? "PUBLIC" : "SELECT_CATALOG_ROLE");
    }
}

}  // namespace orx::engine
