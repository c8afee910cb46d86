#pragma once

#include <QString>

#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// Reads report exchange files into the repository: every report, statistic property, baseline and
// schedule gets a new identifier and is linked to its new parent.
class ReportExchangeReader {
public:
    explicit ReportExchangeReader(db::DbSession& repository) : repository_(repository) {}

    // Imports the whole file as one transaction, so a failure leaves the repository as it was.
    // Every document must be of the kind asked for (`awr`): else "AWR attribute does not match to
    // the import type requested.". With `removeExisting` each document's report set is removed,
    // with everything made from its reports, just before the document is read. Throws UserError:
    // "Cannot find file \"...\"", the kind mismatch, or "Reading stopped at line N: ..." for
    // malformed or cut files, a value that is no number, an element without the parent it belongs
    // to and database errors. Returns the number of reports stored.
    int import(const QString& fileName, bool awr, bool removeExisting);

private:
    db::DbSession& repository_;
};

// Whether the first document of a file is an AWR one; nullopt when the file has no document.
// Throws UserError like the import for a missing or malformed file.
std::optional<bool> exchangeFileIsAwr(const QString& fileName);

}  // namespace orx::reports
