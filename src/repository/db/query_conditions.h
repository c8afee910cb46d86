#pragma once

#include <QString>
#include <QStringList>

namespace orx::db {

// The query text restricted by `conditions` (joined with AND), given the names of the text's
// result columns.
//
// A condition that begins with the name of a result column ("B.NAME = :RefParam" for a column
// aliased "B.NAME", "text like '%ORA-%'") restricts the result rows themselves: the whole text
// becomes an inline view, "select * from (<text>) where ...", with that name quoted, so that it
// holds for texts with sub-queries, UNION ALL branches, GROUP BY and ORDER BY alike.
//
// Any other condition ("a.dbid = :dbid", "rownum < 1") names the tables of the query itself, so
// it joins the WHERE clause of the outermost query, or becomes its WHERE clause; with set
// operators that is the first branch.
QString addConditions(const QString& sql, const QStringList& conditions, const QStringList& resultColumns);

}  // namespace orx::db
