#pragma once

#include <QString>

namespace orx::db {
class DbQuery;
class DbCommand;
}

namespace orx::alerting {

// How a property's series is drawn; the index is the stored sertype.
enum class SeriesKind { Line = 0, Area = 1, Bar = 2, Pie = 3 };

// One numeric cell of one report made a named statistic of one database: the row of the report
// whose first column (referenceField) reads referenceValue, and the column fieldNumber. A row of
// ORX_ALERT_DEF once saved.
struct StatisticProperty {
    qint64 id = -1;               // -1 until first saved
    qint64 reportId = 0;          // rep_id
    qint64 dbid = 0;
    int instanceNumber = 0;       // inst_num
    int fieldNumber = 0;          // fld_num, zero-based column of the report's result
    QString referenceField;       // ref_field, the name of the report's first column
    QString referenceValue;       // ref_val, the row key
    QString statName;             // stat_name
    double threshold = 0;
    QString operation = QStringLiteral("<=");  // ">=" or "<="
    bool active = false;
    QString query;                // the report's whole SQL text (query followed by query1)
    QString message;
    QString color;                // the colour text ("clRed", "$00FF8000")
    SeriesKind seriesKind = SeriesKind::Line;  // sertype
    qint64 snapId = 0;            // the last snapshot the service examined
    bool overview = false;
    bool awr = false;

    bool isSaved() const { return id > 0; }

    // From the current row of a "select * from orx_alert_def ..." query (or a join holding its
    // columns); query and query1 are joined.
    static StatisticProperty fromRow(const db::DbQuery& row);
    // Binds the columns the insert and the duplication write, by the column names, the SQL text
    // split into query (its first 4000 characters) and query1 and the message cut to 4000.
    void bindColumns(db::DbCommand& command) const;
};

// The first 4000 characters of a long text go to one column, the rest to the next.
inline constexpr int kTextColumnLength = 4000;

inline QString flagText(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace orx::alerting
