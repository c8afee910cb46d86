/*
 * Builds the findings page as one HTML string: a head with inline styles, a table of the
 * interval's facts, then one section per topic in a fixed order. Each section lists that topic's
 * findings in the order given, or a "Nothing to report" line. Report and finding texts pass
 * through escaped(), which also keeps their line breaks.
 */
#include "reports/analyzer/findings_page.h"

#include <QLocale>

namespace orx::reports::analyzer {
namespace {

// Escapes first and replaces newlines after, so the inserted <BR/> tags are not escaped
// themselves; "a<b\nc" becomes "a&lt;b<BR/>\nc".
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<BR/>\n"));
}

QString topicTitle(FindingTopic topic) {
    switch (topic) {
    case FindingTopic::WaitEvents: return QStringLiteral("Top Events");
    case FindingTopic::LoadProfile: return QStringLiteral("Load Profile");
    case FindingTopic::Efficiency: return QStringLiteral("Instance Efficiency");
    case FindingTopic::TopSql: return QStringLiteral("Top SQL");
    }
    return {};
}

QString topicIntroduction(FindingTopic topic) {
    switch (topic) {
    case FindingTopic::WaitEvents: return QStringLiteral("Where the time of the interval went, the largest first.");
    case FindingTopic::LoadProfile: return QStringLiteral("Workload figures beyond what a healthy instance usually shows.");
    case FindingTopic::Efficiency: return QStringLiteral("Ratios below their healthy values (the target is 100%).");
    case FindingTopic::TopSql: return QStringLiteral("The statements with the most buffer gets and physical reads.");
    }
    return {};
}

QString findingBlock(const Finding& finding) {
    // A finding with attention also gets the attention class, which the style rule .attention h3
    // turns red. The observation goes in a figures paragraph set in monospace.
    QString html = QStringLiteral("<DIV class=\"finding%1\">\n<H3>%2</H3>\n<P class=\"figures\">%3</P>\n")
                       .arg(finding.attention ? QStringLiteral(" attention") : QString(), escaped(finding.title),
                            escaped(finding.observation));
    // Description and advice paragraphs are left out when empty, as for findings whose statistic
    // had no description row.
    if (!finding.description.isEmpty())
        html += QStringLiteral("<P><B>What it is:</B> %1</P>\n").arg(escaped(finding.description));
    if (!finding.advice.isEmpty()) html += QStringLiteral("<P><B>Advice:</B> %1</P>\n").arg(escaped(finding.advice));
    return html + QStringLiteral("</DIV>\n");
}

}  // namespace

QString findingsPage(const StatspackReportFacts& facts, const std::vector<Finding>& findings) {
    const QString title = QStringLiteral("STATSPACK Report Analysis - %1").arg(facts.dbName);
    // Both %1 placeholders take the same escaped title, so it appears in <TITLE> and in <H1>.
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<HTML>\n<HEAD>\n<META charset=\"utf-8\"/>\n<TITLE>%1</TITLE>\n<STYLE>\n"
                       "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }\n"
                       "h1 { font-size: 14pt; } h2 { font-size: 12pt; border-bottom: 1px solid #336699; }\n"
                       "h3 { font-size: 10pt; margin-bottom: 2px; }\n"
                       "table.interval td { padding: 1px 8px; }\n"
                       ".finding { margin: 6px 0 10px 12px; } .attention h3 { color: #B00000; }\n"
                       ".figures { font-family: Courier New, monospace; }\n"
                       "</STYLE>\n</HEAD>\n<BODY>\n<H1>%1</H1>\n")
                       .arg(escaped(title));
    const auto cell = [](const QString& label, const QString& value) {
        return QStringLiteral("<TR><TD>%1</TD><TD>%2</TD></TR>\n").arg(escaped(label), escaped(value));
    };
    // Snapshot cells join the snapshot id and its time with a blank. Elapsed minutes use the
    // English locale with two decimals, so 59.5 shows as "59.50 minutes" whatever the system
    // locale.
    html += QStringLiteral("<TABLE class=\"interval\">\n") + cell(QStringLiteral("Database"), facts.dbName) +
            cell(QStringLiteral("Instance"), facts.instance) + cell(QStringLiteral("Release"), facts.release) +
            cell(QStringLiteral("Host"), facts.hostName) +
            cell(QStringLiteral("Begin snapshot"), facts.beginSnap + QLatin1Char(' ') + facts.beginTime) +
            cell(QStringLiteral("End snapshot"), facts.endSnap + QLatin1Char(' ') + facts.endTime) +
            cell(QStringLiteral("Elapsed"),
                 QLocale(QLocale::English).toString(facts.elapsedMinutes, 'f', 2) + QStringLiteral(" minutes")) +
            QStringLiteral("</TABLE>\n");
    // The topics are listed here so that the sections keep this order however the findings arrive.
    // Each pass scans all findings, which keeps their relative order within a topic.
    for (const FindingTopic topic :
         {FindingTopic::WaitEvents, FindingTopic::LoadProfile, FindingTopic::Efficiency, FindingTopic::TopSql}) {
        html += QStringLiteral("<H2>%1</H2>\n<P>%2</P>\n").arg(escaped(topicTitle(topic)), escaped(topicIntroduction(topic)));
        bool any = false;
        for (const Finding& finding : findings) {
            if (finding.topic != topic) continue;
            html += findingBlock(finding);
            any = true;
        }
        if (!any) html += QStringLiteral("<P>Nothing to report.</P>\n");
    }
    return html + QStringLiteral("</BODY>\n</HTML>\n");
}

}  // namespace orx::reports::analyzer
