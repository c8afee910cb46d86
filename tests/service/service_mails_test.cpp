/*
 * Checks the texts that the service's mails are built from. These cover statistic alert mails and
 * their history lines for both snapshot kinds, alert log mails, scheduled chart mails, splitting a
 * recipient list, copying a mail once per recipient, and the short text form of numbers. Builders
 * return a MailMessage with no recipient, and addressedTo fills one in for each address that
 * splitRecipients yields.
 */
#include "service/mail/service_mails.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orx::service {
namespace {

struct AlertTextCase {
    SnapshotKind kind;
    QString subject;
    QString mailBody;
    QString history;
};

// gtest prints a parameter through this overload, so a failing case is named by its kind instead
// of raw bytes.
void PrintTo(const AlertTextCase& c, std::ostream* out) { *out << (c.kind == SnapshotKind::Awr ? "AWR" : "STATSPACK"); }

// Both kinds get the same breach, so the expected texts differ only where the kind is named; the
// lower-case database name appears upper-cased in every text.
StatisticAlert breach(SnapshotKind kind) {
    return {kind, QStringLiteral("prod1"), 4711, QStringLiteral("13.12.2026 22:41"),
            QStringLiteral("Too many parses"), 1250.5, QStringLiteral(">="), 1000};
}

class AlertTexts : public ::testing::TestWithParam<AlertTextCase> {};

TEST_P(AlertTexts, SubjectBodyAndHistoryNameTheKindOfTheProperty) {
    const AlertTextCase& expected = GetParam();
    const StatisticAlert alert = breach(expected.kind);

    const MailMessage mail = statisticAlertMail(alert);
    EXPECT_EQ(mail.subject, expected.subject);
    EXPECT_EQ(mail.body, expected.mailBody);
    EXPECT_TRUE(mail.recipient.isEmpty());
    EXPECT_TRUE(mail.attachmentPaths.isEmpty());
    EXPECT_EQ(alertHistoryMessage(alert), expected.history);
}

// This is the shared tail of every alert text; the actual value 1250.5 and the threshold 1000
// appear without trailing zeros.
const QString kDetails = QStringLiteral(
    "...\n"
    "Database \"PROD1\"; Last Snapshot# 4711\n"
    "\n"
    "Alert Message\n"
    "...\n"
    "Too many parses\n"
    "\n"
    "Actual value of statistic is 1250.5; Operation is \">=\"; Threshold is 1000");

// Subject and mail body name the kind. The history entry repeats the subject, then a blank line
// and a heading without the kind, before the shared details.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, AlertTexts,
    ::testing::Values(
        AlertTextCase{SnapshotKind::Statspack,
                      QStringLiteral("Database \"PROD1\"; Snapshot# 4711 STATSPACK Alert at 13.12.2026 22:41"),
                      QStringLiteral("STATSPACK Alert Notification from Orrery Enterprise Service\n") + kDetails,
                      QStringLiteral("Database \"PROD1\"; Snapshot# 4711 STATSPACK Alert at 13.12.2026 22:41\n\n"
                                     "Alert Notification from Orrery Enterprise Service\n") + kDetails},
        AlertTextCase{SnapshotKind::Awr,
                      QStringLiteral("Database \"PROD1\"; Snapshot# 4711 AWR Alert at 13.12.2026 22:41"),
                      QStringLiteral("AWR Alert Notification from Orrery Enterprise Service\n") + kDetails,
                      QStringLiteral("Database \"PROD1\"; Snapshot# 4711 AWR Alert at 13.12.2026 22:41\n\n"
                                     "Alert Notification from Orrery Enterprise Service\n") + kDetails}));

TEST(ServiceMails, AlertLogMailListsTheNewLinesUnderItsHeading) {
    const MailMessage mail = alertLogMail(QStringLiteral("orcl"), {QStringLiteral("ORA-00600: internal error"), QStringLiteral("Thread 1 advanced")});
    EXPECT_EQ(mail.subject, QStringLiteral("Database \"ORCL\": Alert LOG Changed Message from Orrery Enterprise Service"));
    // The database name is upper-cased in subject and body, and the new lines follow the heading
    // one per line with no trailing line break.
    EXPECT_EQ(mail.body, QStringLiteral("Alert LOG Changed Message from Orrery Enterprise Service\n"
                                        "...\n"
                                        "Database \"ORCL\"\n"
                                        "\n"
                                        "ALERT LOG Lines:\n"
                                        "\n"
                                        "ORA-00600: internal error\n"
                                        "Thread 1 advanced"));
}

TEST(ServiceMails, ChartMailCarriesThePictureAndTheChartName) {
    const QString name = scheduledChartName(QStringLiteral("orcl"), QStringLiteral("physical reads"));
    // The chart name quotes the upper-cased database before the chart's own name, and the mail's
    // subject and body embed that name whole.
    EXPECT_EQ(name, QStringLiteral("\"ORCL\" - physical reads"));

    const MailMessage mail = scheduledChartMail(QStringLiteral("orcl"), name, QStringLiteral("/tmp/charts/chart.png"));
    EXPECT_EQ(mail.subject, QStringLiteral("Database \"ORCL\" Chart \"ORCL\" - physical reads"));
    EXPECT_EQ(mail.body, QStringLiteral("Scheduled Chart \"ORCL\" - physical reads"));
    EXPECT_EQ(mail.attachmentPaths, QStringList{QStringLiteral("/tmp/charts/chart.png")});
}

TEST(ServiceMails, EveryRecipientGetsItsOwnCopy) {
    const MailMessage mail = alertLogMail(QStringLiteral("orcl"), {QStringLiteral("line")});
    // The trailing semicolon and the blanks around each address are dropped, leaving three
    // addresses in their order, and every copy keeps the body.
    const std::vector<MailMessage> copies = addressedTo(mail, splitRecipients(QStringLiteral("a@x.org; b@x.org ;  c@x.org ;")));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].recipient, QStringLiteral("a@x.org"));
    EXPECT_EQ(copies[1].recipient, QStringLiteral("b@x.org"));
    EXPECT_EQ(copies[2].recipient, QStringLiteral("c@x.org"));
    for (const MailMessage& copy : copies) EXPECT_EQ(copy.body, mail.body);
}

TEST(ServiceMails, RecipientListsSplitAtSemicolonsAndDropEmptyPieces) {
    const struct {
        QString text;
        QStringList recipients;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("  ; ;"), {}},
        {QStringLiteral("one@x.org"), {QStringLiteral("one@x.org")}},
        {QStringLiteral(" one@x.org ;; two@x.org;"), {QStringLiteral("one@x.org"), QStringLiteral("two@x.org")}},
    };
    // A null string and a string of only blanks and semicolons both give an empty list, and a
    // doubled semicolon gives no empty entry.
    for (const auto& c : cases) EXPECT_EQ(splitRecipients(c.text), c.recipients) << c.text.toStdString();
}

TEST(ServiceMails, NumbersTakeTheShortestPlainForm) {
    const struct {
        double value;
        QString text;
    } cases[] = {
        {0, QStringLiteral("0")},
        {-0.0, QStringLiteral("0")},
        {100, QStringLiteral("100")},
        {0.5, QStringLiteral("0.5")},
        {-3, QStringLiteral("-3")},
        {1234567.25, QStringLiteral("1234567.25")},
        {0.1 + 0.2, QStringLiteral("0.30000000000000004")},
        {123456789012345, QStringLiteral("123456789012345")},
        {0.00012, QStringLiteral("0.00012")},
        {1e20, QStringLiteral("1E+20")},
        {2.5e-7, QStringLiteral("2.5E-07")},
    };
    // The expected texts use the fewest digits that read back as the same double, so 0.1 + 0.2
    // shows 17 significant digits and -0.0 loses its sign. 1e20 and 2.5e-7 take exponent form with
    // an upper-case E, a sign and two exponent digits.
    for (const auto& c : cases) EXPECT_EQ(shortestNumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace orx::service
