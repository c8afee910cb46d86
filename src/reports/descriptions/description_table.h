#pragma once

#include <QString>

#include <vector>

namespace orx::reports {

// One explained Oracle name: a statistic or a wait event, what Oracle counts or waits for, and
// tuning advice for the few names that need it.
struct DescriptionRow {
    QString name;
    QString description;
    QString advice;
};

// A read-only list of explained names. The order is kept because a look-up by a fragment of a name
// answers with the earliest row that matches.
class DescriptionTable {
public:
    // Reads the tab-separated form: a header line, then one row per line with the name, the
    // description and the advice, where "\n" inside a text stands for a line break. Throws
    // std::runtime_error naming the line of a row that does not have exactly three fields.
    static DescriptionTable fromTsv(const QString& text);

    const std::vector<DescriptionRow>& rows() const { return rows_; }

    // The description of the row named `name` (surrounding blanks and letter case ignored), else of
    // the first row whose name contains `name`; empty when no row does. An empty name describes
    // nothing rather than matching every row.
    QString describe(const QString& name) const;
    // The row describe() reads, or nullptr: for callers that want the advice as well.
    const DescriptionRow* find(const QString& name) const;

private:
    explicit DescriptionTable(std::vector<DescriptionRow> rows);

    std::vector<DescriptionRow> rows_;
};

}  // namespace orx::reports
