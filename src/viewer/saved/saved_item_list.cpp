/*
 * Reads the id and name of each row of the saved charts or saved reports table, ascending by id,
 * into a vector of entries.
 */
#include "viewer/saved/saved_item_list.h"

#include "repository/db/db_query.h"

namespace orx {

std::vector<SavedItemEntry> savedItems(db::DbSession& repository, SavedKind kind) {
    db::DbQuery query(repository);
    query.setSql(kind == SavedKind::Chart ? QStringLiteral("select * from orx_saved_charts order by id asc")
                                          : QStringLiteral("select * from orx_saved_reps order by id asc"));
    query.open();
    std::vector<SavedItemEntry> entries;
    // Rows are read until eof, so an empty table gives an empty vector.
    for (; !query.eof(); query.next())
        entries.push_back({query.field(QStringLiteral("id")).asInteger(), query.field(QStringLiteral("name")).asText()});
    return entries;
}

}  // namespace orx
