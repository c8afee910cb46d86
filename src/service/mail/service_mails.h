#pragma once

#include "service/mail/mail_message.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orx::service {

enum class SnapshotKind { Statspack, Awr };

// One breach of a statistic property, as the alert worker found it.
struct StatisticAlert {
    SnapshotKind kind = SnapshotKind::Statspack;
    QString database;   // the connect identifier of the monitored session, any case
    qint64 snapshot = 0;  // the end snapshot of the evaluated interval
    QString alertedAt;  // date and time in the machine's regional format
    QString message;    // the property's alert message
    double value = 0;
    QString operation;  // ">=" or "<="
    double threshold = 0;
};

// Numbers as alerts show them: no exponent and no trailing zeros for everyday magnitudes, the
// fewest digits that still read back as the same double.
QString shortestNumberText(double value);

// The e-mail list of a task: split at ";", blanks around each address removed, empty pieces dropped.
QStringList splitRecipients(const QString& text);

// One copy of `message` for each recipient.
std::vector<MailMessage> addressedTo(const MailMessage& message, const QStringList& recipients);

MailMessage statisticAlertMail(const StatisticAlert& alert);
// The text kept in the alert history for the same breach.
QString alertHistoryMessage(const StatisticAlert& alert);

// New lines of a monitored alert log.
MailMessage alertLogMail(const QString& database, const QStringList& lines);

// How a scheduled chart is named in its mail: the quoted connect identifier and the statistic.
QString scheduledChartName(const QString& database, const QString& statisticName);
MailMessage scheduledChartMail(const QString& database, const QString& chartName, const QString& picturePath);

}  // namespace orx::service
