/*
 * Fills the nine overview pies for one snapshot interval. emptyOverviewPies names and titles them
 * first. read then picks the statements for the database's release and kind, and feeds the
 * response and service time results through readByMode into four pies each. It then takes up to
 * kWaitSlices rows of the waits statement into the waits pie. openOver binds every statement to
 * the same database id, instance number and snapshot ends. checkInterval stands apart and reports
 * through the prompt service why an interval cannot be drawn.
 */
#include "charts/overview/overview_pies.h"

#include "prompt/prompt_service.h"
#include "reports/catalogue/overview_statements.h"
#include "repository/db/db_query.h"

namespace orx::charts {
namespace {

ChartSeries emptyPie(const QString& name, const QString& title) {
    ChartSeries pie;
    pie.name = name;
    pie.title = title;
    pie.type = SeriesType::Pie;
    pie.marksVisible = true;
    return pie;
}

// A null cell becomes an empty value rather than zero, so the point keeps its label, and the pie
// drawing skips it.
std::optional<double> numberAt(const db::DbQuery& query, int column) {
    const db::FieldValue& value = query.field(column);
    if (value.isNull()) return std::nullopt;
    return value.asNumber();
}

void openOver(db::DbQuery& query, const QString& sql, const reports::DatabaseEntry& database,
              const SnapshotInterval& interval) {
    // Each overview statement gets the same four parameters, so all three read one database
    // instance over one interval.
    query.setSql(sql);
    query.setInteger(QStringLiteral("pDbId"), database.dbid);
    query.setInteger(QStringLiteral("pInstNum"), database.instanceNumber);
    query.setInteger(QStringLiteral("pBgnSnap"), interval.start);
    query.setInteger(QStringLiteral("pEndSnap"), interval.finish);
    query.open();
}

// Columns 1 to 4 of each row (total, per execution, per transaction, per user call) go to the pie
// of that mode, labelled with column 0.
void readByMode(db::DbSession& session, const QString& sql, const reports::DatabaseEntry& database,
                const SnapshotInterval& interval, std::array<ChartSeries, 4>& pies) {
    db::DbQuery query(session);
    openOver(query, sql, database, interval);
    for (; !query.eof(); query.next()) {
        const QString label = query.field(0).asText();
        for (OverviewMode mode : kOverviewModes) {
            // Mode values 0 to 3 map to columns 1 to 4; for example, PerTransaction (2) reads
            // column 3 into pies[2].
            const auto column = static_cast<int>(mode) + 1;
            // Every row adds one point to each of the four pies, so all four share the same labels
            // in row order.
            pies[static_cast<std::size_t>(mode)].points.push_back({label, numberAt(query, column), {}});
        }
    }
}

}  // namespace

QString responseTimeTitle(OverviewMode mode) {
    switch (mode) {
        case OverviewMode::PerExecution: return QStringLiteral("Response Time Per Execution");
        case OverviewMode::PerTransaction: return QStringLiteral("Response Time Per Transaction");
        case OverviewMode::PerCall: return QStringLiteral("Response Time Per User Call");
        // Total falls through to the plain title shared with any other value.
        case OverviewMode::Total: break;
    }
    return QStringLiteral("Response Time");
}

QString serviceTimeTitle(OverviewMode mode) {
    switch (mode) {
        case OverviewMode::PerExecution: return QStringLiteral("Service Time Per Execution");
        case OverviewMode::PerTransaction: return QStringLiteral("Service Time Per Transaction");
        case OverviewMode::PerCall: return QStringLiteral("Service Time Per User Call");
        case OverviewMode::Total: break;
    }
    return QStringLiteral("Service Time");
}

OverviewPieSet emptyOverviewPies() {
    OverviewPieSet pies;
    for (OverviewMode mode : kOverviewModes) {
        const auto index = static_cast<std::size_t>(mode);
        // Names carry the mode's index; for example, PerCall gives ResponseTime3 and ServiceTime3.
        pies.responseTime[index] = emptyPie(QStringLiteral("ResponseTime%1").arg(index), responseTimeTitle(mode));
        pies.serviceTime[index] = emptyPie(QStringLiteral("ServiceTime%1").arg(index), serviceTimeTitle(mode));
    }
    pies.waits = emptyPie(QStringLiteral("Waits"), waitsTitle());
    return pies;
}

bool OverviewPies::checkInterval(std::optional<qint64> start, std::optional<qint64> finish) const {
    // Each refusal shows its text as an error prompt and returns false, so only the first failing
    // check is reported.
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text), PromptKind::Error);
        return false;
    };
    if (!start) return refuse("Start snapshot is not specified.");
    if (!finish) return refuse("Finish snapshot is not specified.");
    // An equal start and finish is refused as well, for example 120 to 120.
    if (*start >= *finish) return refuse("Invalid snapshot interval is specified.");
    return true;
}

OverviewPieSet OverviewPies::read(db::DbSession& session, const reports::DatabaseEntry& database, bool awr,
                                  const SnapshotInterval& interval) {
    const auto statements = reports::overviewStatements(database.versionPrefix, awr);
    // No statement runs for a release and kind without overview statements; the message names AWR
    // or STATSPACK and the release prefix.
    if (!statements)
        throw UserError(QStringLiteral("There is no database overview for %1 release \"%2\".")
                            .arg(awr ? QStringLiteral("AWR") : QStringLiteral("STATSPACK"), database.versionPrefix));
    OverviewPieSet pies = emptyOverviewPies();
    readByMode(session, statements->responseTime, database, interval, pies.responseTime);
    readByMode(session, statements->serviceTime, database, interval, pies.serviceTime);
    db::DbQuery waits(session);
    openOver(waits, statements->waits, database, interval);
    // Stops after kWaitSlices rows or at the end of the result, so the statement's row order
    // decides which waits are kept; each slice's value is read from column 2.
    for (int row = 0; row < kWaitSlices && !waits.eof(); ++row, waits.next())
        pies.waits.points.push_back({waits.field(0).asText(), numberAt(waits, 2), {}});
    return pies;
}

}  // namespace orx::charts
