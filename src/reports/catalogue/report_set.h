#pragma once

#include <QString>

#include <vector>

namespace orx::reports {

// One report of a pre-built set as it goes into WORX_REPORTS.
struct PrebuiltReport {
    QString category;
    int seq = 0;
    QString title;
    QString query;        // the SQL text, the set's package name filled in
    QString description;
};

// A pre-built report set: the reports of one Oracle release and kind, in list order.
struct ReportSet {
    QString versionKey;   // "8.1.7", "9.0.1", "9.2.0", "10.1.", "10.2.", "11.1."
    bool awr = false;
    QString package;      // lower case: sp920, awr102, ...
    std::vector<PrebuiltReport> reports;

    // "STATSPACK 9.2.0", "AWR 10.2"
    QString caption() const;
    // The awr column of its rows: "Y" or "N".
};

}  // namespace orx::reports
