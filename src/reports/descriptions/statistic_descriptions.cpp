#include "reports/descriptions/statistic_descriptions.h"

#include <QFile>

#include <stdexcept>

// The resources are compiled into a static library, where nothing else would keep the linker from
// dropping them; the macro must be used outside any namespace.
static void registerDescriptionResources() { Q_INIT_RESOURCE(report_descriptions); }

namespace orx::reports {
namespace {

DescriptionTable loadTable(const QString& resourcePath) {
    registerDescriptionResources();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot open the description table " + resourcePath.toStdString());
    }
    return DescriptionTable::fromTsv(QString::fromUtf8(file.readAll()));
}

}  // namespace

const DescriptionTable& statisticDescriptions() {
    static const DescriptionTable table = loadTable(QStringLiteral(":/descriptions/statistic_descriptions.tsv"));
    return table;
}

const DescriptionTable& waitEventDescriptions() {
    static const DescriptionTable table = loadTable(QStringLiteral(":/descriptions/wait_event_descriptions.tsv"));
    return table;
}

QString describeStatistic(const QString& name) { return statisticDescriptions().describe(name); }

QString describeWaitEvent(const QString& name) { return waitEventDescriptions().describe(name); }

}  // namespace orx::reports
