/*
 * Builds the texts the service mails and records: statistic alerts, alert log changes and
 * scheduled charts. It also splits a recipient list and copies one message once for each address.
 * The alert mail and the alert history text share the same headline and detail lines, so the two
 * differ only at the top. The builders leave the first member of MailMessage default-initialised,
 * and addressedTo sets the recipient on each copy.
 */
#include "service/mail/service_mails.h"

#include <QLocale>

#include <cmath>

namespace orx::service {
namespace {

const QString kServiceName = QStringLiteral("Orrery Enterprise Service");
// Beyond these magnitudes a plain decimal would be a long run of zeros.
constexpr double kLargestPlain = 1e15;
// Magnitudes from 0.00001 up to just under 1e15 print as plain decimals, so 0.00001 reads
// "0.00001" while 0.000009 takes an exponent.
constexpr double kSmallestPlain = 1e-5;

QString kindName(SnapshotKind kind) {
    return kind == SnapshotKind::Awr ? QStringLiteral("AWR") : QStringLiteral("STATSPACK");
}

// Upper-cases before quoting, so "orcl" becomes "ORCL" inside double quotes, whatever case the
// caller passes.
QString quotedDatabase(const QString& database) {
    return QLatin1Char('"') + database.toUpper() + QLatin1Char('"');
}

// Serves as the alert mail's subject and as the first line of the history text, for example
// Database "ORCL"; Snapshot# 42 AWR Alert at followed by the time text.
QString alertHeadline(const StatisticAlert& alert) {
    return QStringLiteral("Database %1; Snapshot# %2 %3 Alert at %4")
        .arg(quotedDatabase(alert.database), QString::number(alert.snapshot), kindName(alert.kind), alert.alertedAt);
}

// What the alert mail and the history text share after their first lines.
QStringList alertDetails(const StatisticAlert& alert) {
    // Value and threshold go through shortestNumberText, so a threshold of 90.0 reads "90" and not
    // "90.000000".
    return {QStringLiteral("..."),
            QStringLiteral("Database %1; Last Snapshot# %2").arg(quotedDatabase(alert.database), QString::number(alert.snapshot)),
            QString(),
            QStringLiteral("Alert Message"),
            QStringLiteral("..."),
            alert.message,
            QString(),
            QStringLiteral("Actual value of statistic is %1; Operation is \"%2\"; Threshold is %3")
                .arg(shortestNumberText(alert.value), alert.operation, shortestNumberText(alert.threshold))};
}

}  // namespace

// Both 0 and -0 compare equal to 0 and give "0". NaN and infinities fail isfinite and take the
// exponent branch. 1234.5 lies within the plain range and prints as "1234.5". 2e20 lies beyond
// kLargestPlain and prints with an E exponent in the fewest digits that read back exactly.
QString shortestNumberText(double value) {
    if (value == 0) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (std::isfinite(value) && magnitude < kLargestPlain && magnitude >= kSmallestPlain)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return QString::number(value, 'E', QLocale::FloatingPointShortest);
}

// For example, "a@x; ;b@y;" gives "a@x" and "b@y". Empty or blank text gives an empty list.
QStringList splitRecipients(const QString& text) {
    QStringList recipients;
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        const QString address = piece.trimmed();
        if (!address.isEmpty()) recipients.append(address);
    }
    return recipients;
}

// An empty recipient list gives an empty vector, so the message goes nowhere.
std::vector<MailMessage> addressedTo(const MailMessage& message, const QStringList& recipients) {
    std::vector<MailMessage> messages;
    messages.reserve(static_cast<size_t>(recipients.size()));
    for (const QString& recipient : recipients) {
        MailMessage copy = message;
        copy.recipient = recipient;
        messages.push_back(std::move(copy));
    }
    return messages;
}

// The body opens with the kind, such as "AWR Alert Notification from ...", followed by the shared
// details. The subject is the headline.
MailMessage statisticAlertMail(const StatisticAlert& alert) {
    const QStringList body =
        QStringList{QStringLiteral("%1 Alert Notification from %2").arg(kindName(alert.kind), kServiceName)} + alertDetails(alert);
    return {{}, alertHeadline(alert), body.join(QLatin1Char('\n'))};
}

// Unlike the mail, this text repeats the headline first and names no snapshot kind in its third
// line.
QString alertHistoryMessage(const StatisticAlert& alert) {
    const QStringList lines =
        QStringList{alertHeadline(alert), QString(), QStringLiteral("Alert Notification from ") + kServiceName} + alertDetails(alert);
    return lines.join(QLatin1Char('\n'));
}

// The subject carries the quoted database ahead of the same headline that opens the body. The log
// lines follow after a blank line, unchanged and in the order given.
MailMessage alertLogMail(const QString& database, const QStringList& lines) {
    const QString headline = QStringLiteral("Alert LOG Changed Message from ") + kServiceName;
    const QStringList body = QStringList{headline, QStringLiteral("..."), QStringLiteral("Database ") + quotedDatabase(database),
                                         QString(), QStringLiteral("ALERT LOG Lines:"), QString()} +
                             lines;
    return {{}, QStringLiteral("Database %1: %2").arg(quotedDatabase(database), headline), body.join(QLatin1Char('\n'))};
}

QString scheduledChartName(const QString& database, const QString& statisticName) {
    return quotedDatabase(database) + QStringLiteral(" - ") + statisticName;
}

// The picture path is passed as a one-element list after the body text.
MailMessage scheduledChartMail(const QString& database, const QString& chartName, const QString& picturePath) {
    return {{},
            QStringLiteral("Database %1 Chart %2").arg(quotedDatabase(database), chartName),
            QStringLiteral("Scheduled Chart ") + chartName,
            {picturePath}};
}

}  // namespace orx::service
