// Dowser SOURCE TARGET y: reads the STATSPACK text report SOURCE and writes the HTML page of its
// findings to TARGET. The page appears whole or not at all: it is written beside the target and
// renamed over it, so a viewer that waits for the file never reads half of it.

#include "reports/analyzer/findings_page.h"
#include "reports/analyzer/report_findings.h"
#include "reports/analyzer/statspack_report_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <iostream>

namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

int fail(const QString& message) {
    std::cerr << "Dowser: " << message.toLocal8Bit().constData() << '\n';
    return kFailed;
}

// Spool files come in the database client's character set: UTF-8 when they decode as such, else
// read byte for byte as Latin-1, which every byte is.
QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

int analyze(const QString& source, const QString& target) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1: %2").arg(source, input.errorString()));
    const QString text = decoded(input.readAll());
    QString page;
    try {
        const orx::reports::analyzer::StatspackReportFacts facts = orx::reports::analyzer::readStatspackReport(text);
        page = orx::reports::analyzer::findingsPage(facts, orx::reports::analyzer::findingsOf(facts));
    } catch (const orx::reports::analyzer::NotAStatspackReport& refused) {
        return fail(QStringLiteral("%1: %2").arg(source, QString::fromStdString(refused.what())));
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly) || output.write(page.toUtf8()) < 0 || !output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(target, output.errorString()));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 3 || arguments[2].compare(QLatin1String("y"), Qt::CaseInsensitive) != 0) {
        std::cerr << "usage: Dowser SOURCE TARGET y\n"
                     "  reads the STATSPACK text report SOURCE and writes an HTML page of findings with\n"
                     "  advice to TARGET\n";
        return kMisused;
    }
    return analyze(arguments[0], arguments[1]);
}
