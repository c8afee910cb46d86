/*
 * Tests SmtpSettings parsing of server text, and SmtpClient's send and testConnection against an
 * in-process LoopbackSmtpServer. That server records each delivery's envelope, authentication, TLS
 * state and raw data. readMail from mime_reader parses the raw data back into headers, text and
 * attachments for the checks. send returns one SendResult per message, in message order, and an
 * empty error means success. errorsOf turns a whole batch into a list that can be compared with a
 * vector of empty strings. Every test builds its own server, so recorded messages and connection
 * counts start at zero.
 */
#include "service/mail/service_mails.h"
#include "service/mail/smtp_client.h"

#include "../support/loopback_smtp_server.h"
#include "mime_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// A gtest printer for QString, placed in Qt's namespace so that argument-dependent lookup finds
// it. Failed comparisons then show the text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::service {
namespace {

using test::LoopbackSmtpOptions;
using test::LoopbackSmtpServer;
using test::ReceivedMail;
using test::readMail;

// Base settings shared by the tests: a 5-second timeout, which the silent-server test lowers to 1,
// and a fixed sender address and display name that the header checks expect.
SmtpSettings settingsFor(const QString& server) {
    SmtpSettings settings;
    settings.server = server;
    settings.timeoutSeconds = 5;
    settings.senderAddress = QStringLiteral("orxesvs@example.org");
    settings.senderName = QStringLiteral("Orrery Service");
    return settings;
}

// The body has a bare '\n' on purpose. It must arrive as CRLF.
MailMessage note(const QString& recipient, const QString& subject = QStringLiteral("Note")) {
    return {recipient, subject, QStringLiteral("first line\nsecond line")};
}

// Comparing the result with std::vector<QString>(n) checks at once that there were n results and
// that every one succeeded.
std::vector<QString> errorsOf(const std::vector<SendResult>& results) {
    std::vector<QString> errors;
    for (const SendResult& result : results) errors.push_back(result.error);
    return errors;
}

// A host with no port gets 25 and surrounding spaces are trimmed. Brackets are removed from an
// IPv6 host. A bare IPv6 address with several colons is taken as the whole host. A non-numeric
// port, or one above 65535 such as 70000, gives port 0 while keeping the text before the colon as
// host.
TEST(SmtpSettings, ServerTextGivesHostAndPort) {
    const struct {
        QString server;
        QString host;
        int port;
    } cases[] = {
        {QStringLiteral("mail.example.org"), QStringLiteral("mail.example.org"), 25},
        {QStringLiteral(" mail.example.org:2525 "), QStringLiteral("mail.example.org"), 2525},
        {QStringLiteral("[::1]:2525"), QStringLiteral("::1"), 2525},
        {QStringLiteral("[::1]"), QStringLiteral("::1"), 25},
        {QStringLiteral("fe80::1"), QStringLiteral("fe80::1"), 25},
        {QStringLiteral("mail:smtp"), QStringLiteral("mail"), 0},
        {QStringLiteral("mail:70000"), QStringLiteral("mail"), 0},
    };
    for (const auto& c : cases) {
        SmtpSettings settings;
        settings.server = c.server;
        EXPECT_EQ(settings.host(), c.host) << c.server.toStdString();
        EXPECT_EQ(settings.port(), c.port) << c.server.toStdString();
    }
}

class SmtpClientTest : public ::testing::Test {
protected:
    // Builds a new client for each call, with the settings pointed at this test's server.
    std::vector<SendResult> sendThrough(const LoopbackSmtpServer& server, const std::vector<MailMessage>& messages) {
        return SmtpClient(settingsFor(server.server())).send(messages);
    }
};

// splitRecipients drops the empty entry after the trailing ';' and the spaces around names, giving
// three addresses. Each address becomes its own message with a single envelope recipient, and all
// three share one connection.
TEST_F(SmtpClientTest, EachRecipientOfAListGetsOneMessageOverOneConnection) {
    const LoopbackSmtpServer server;
    const MailMessage mail{{}, QStringLiteral("Disk full"), QStringLiteral("first line\nsecond line")};
    const auto results = sendThrough(server, addressedTo(mail, splitRecipients(QStringLiteral("a@x.org;b@x.org ;  c@x.org ;"))));

    EXPECT_EQ(errorsOf(results), std::vector<QString>(3));
    const std::vector<ReceivedMail> received = server.messages();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(server.connectionCount(), 1);
    const QStringList expectedRecipients{QStringLiteral("a@x.org"), QStringLiteral("b@x.org"), QStringLiteral("c@x.org")};
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].envelopeFrom, QStringLiteral("orxesvs@example.org"));
        EXPECT_EQ(received[i].recipients, QStringList{expectedRecipients[static_cast<qsizetype>(i)]});
        EXPECT_FALSE(received[i].authenticated);
        const test::ReadMail read = readMail(received[i].data);
        // Each To header holds only its own recipient in angle brackets. The ASCII display name in
        // From is quoted, and the Message-ID takes its domain from the sender address.
        EXPECT_EQ(read.header("To"), QLatin1Char('<') + expectedRecipients[static_cast<qsizetype>(i)] + QLatin1Char('>'));
        EXPECT_EQ(read.header("From"), QStringLiteral("\"Orrery Service\" <orxesvs@example.org>"));
        EXPECT_EQ(read.header("Subject"), QStringLiteral("Disk full"));
        EXPECT_EQ(read.header("MIME-Version"), QStringLiteral("1.0"));
        EXPECT_TRUE(read.header("Message-ID").endsWith(QStringLiteral("@example.org>")));
        EXPECT_FALSE(read.header("Date").isEmpty());
        EXPECT_EQ(read.text, QStringLiteral("first line\r\nsecond line"));
    }
}

// The server refuses one recipient with a 550 reply. That message fails with the reply code in its
// error, and the messages before and after it are still delivered.
TEST_F(SmtpClientTest, RejectedRecipientDoesNotStopTheNext) {
    const LoopbackSmtpServer server({.rejectedRecipients = {QStringLiteral("gone@x.org")}});
    const auto results = sendThrough(server, {note(QStringLiteral("a@x.org")), note(QStringLiteral("gone@x.org")), note(QStringLiteral("c@x.org"))});

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(results[1].recipient, QStringLiteral("gone@x.org"));
    EXPECT_TRUE(results[1].error.contains(QStringLiteral("550"))) << results[1].error.toStdString();
    EXPECT_TRUE(results[2].ok()) << results[2].error.toStdString();
    const std::vector<ReceivedMail> received = server.messages();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].recipients, QStringList{QStringLiteral("a@x.org")});
    EXPECT_EQ(received[1].recipients, QStringList{QStringLiteral("c@x.org")});
}

// One authentication scenario: the server's options, the client's credentials, and whether, and
// with which mechanism, the server should see a login.
struct AuthCase {
    const char* name;
    LoopbackSmtpOptions server;
    QString userName;
    QString password;
    bool authenticated;
    QString mechanism;
};

// Lets gtest name a failing parameter by its case name.
void PrintTo(const AuthCase& c, std::ostream* out) { *out << c.name; }

class SmtpAuthentication : public ::testing::TestWithParam<AuthCase> {};

TEST_P(SmtpAuthentication, LogsInExactlyWhenUserAndPasswordAreSet) {
    const AuthCase& c = GetParam();
    const LoopbackSmtpServer server(c.server);
    SmtpSettings settings = settingsFor(server.server());
    settings.userName = c.userName;
    settings.password = c.password;
    const SmtpClient client(settings);

    // testConnection returns an empty string when the server accepts the connection and any login.
    EXPECT_EQ(client.testConnection(), QString());
    const auto results = client.send({note(QStringLiteral("a@x.org")), note(QStringLiteral("b@x.org"))});
    EXPECT_EQ(errorsOf(results), std::vector<QString>(2));
    const std::vector<ReceivedMail> received = server.messages();
    ASSERT_EQ(received.size(), 2u);
    for (const ReceivedMail& mail : received) {
        EXPECT_EQ(mail.authenticated, c.authenticated);
        EXPECT_EQ(mail.authMechanism, c.mechanism);
    }
}

// A server that requires login as svc. It is reused by the wrong-password and multi-thread tests.
const LoopbackSmtpOptions kLoginServer{.userName = QStringLiteral("svc"), .password = QStringLiteral("s3cret!")};

// The expected mechanisms are LOGIN when the default server offers it and PLAIN when PLAIN is the
// only mechanism offered. No login is attempted when the user name or the password is empty. The
// last lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmtpAuthentication,
    ::testing::Values(
        AuthCase{"LoginPreferred", kLoginServer, QStringLiteral("svc"), QStringLiteral("s3cret!"), true, QStringLiteral("LOGIN")},
        AuthCase{"PlainWhenLoginIsNotOffered",
                 {.userName = QStringLiteral("svc"), .password = QStringLiteral("s3cret!"), .authMechanisms = {QStringLiteral("PLAIN")}},
                 QStringLiteral("svc"), QStringLiteral("s3cret!"), true, QStringLiteral("PLAIN")},
        AuthCase{"NoneWithoutCredentials", {}, {}, {}, false, {}},
        AuthCase{"NoneWithAnEmptyPassword", {}, QStringLiteral("svc"), {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rejected login yields an error that names the failure and carries the 535 code. It contains
// neither the password nor its base64 form as sent during authentication, and nothing is
// delivered.
TEST_F(SmtpClientTest, WrongPasswordIsAReadableErrorThatHidesThePassword) {
    const LoopbackSmtpServer server(kLoginServer);
    SmtpSettings settings = settingsFor(server.server());
    settings.userName = QStringLiteral("svc");
    settings.password = QStringLiteral("wrong-Pa55");
    const SmtpClient client(settings);

    const QString connectionError = client.testConnection();
    const auto results = client.send({note(QStringLiteral("a@x.org"))});
    ASSERT_EQ(results.size(), 1u);
    for (const QString& error : {connectionError, results[0].error}) {
        EXPECT_TRUE(error.contains(QStringLiteral("Login denied"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("535"))) << error.toStdString();
        EXPECT_FALSE(error.contains(settings.password));
        EXPECT_FALSE(error.contains(QString::fromLatin1(settings.password.toUtf8().toBase64())));
    }
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SmtpClientTest, UnreachableServerFailsEveryMessageReadably) {
    // unusedLoopbackPort gives a port with no listener, so the connection is refused. Every
    // message in the batch then carries the same "Couldn't connect" error.
    const SmtpClient client(settingsFor(QStringLiteral("127.0.0.1:%1").arg(test::unusedLoopbackPort())));

    EXPECT_TRUE(client.testConnection().contains(QStringLiteral("Couldn't connect"))) << client.testConnection().toStdString();
    const auto results = client.send({note(QStringLiteral("a@x.org")), note(QStringLiteral("b@x.org"))});
    ASSERT_EQ(results.size(), 2u);
    for (const SendResult& result : results) EXPECT_TRUE(result.error.contains(QStringLiteral("Couldn't connect"))) << result.error.toStdString();
}

// A non-numeric port is rejected before any connection attempt, and the message quotes the server
// text as given.
TEST_F(SmtpClientTest, InvalidServerTextIsReportedWithoutConnecting) {
    const SmtpClient client(settingsFor(QStringLiteral("mail.example.org:smtp")));
    EXPECT_EQ(client.testConnection(), QStringLiteral("Invalid SMTP server \"mail.example.org:smtp\""));
}

// The silent server accepts the connection and never replies. With a 1-second timeout the send
// must fail with a timeout error, and the 8-second bound leaves slack for a slow machine.
TEST_F(SmtpClientTest, SilentServerTimesOutAfterTheConfiguredSeconds) {
    const LoopbackSmtpServer server({.silent = true});
    SmtpSettings settings = settingsFor(server.server());
    settings.timeoutSeconds = 1;
    const SmtpClient client(settings);

    const auto started = std::chrono::steady_clock::now();
    const auto results = client.send({note(QStringLiteral("a@x.org"))});
    const auto waited = std::chrono::steady_clock::now() - started;

    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].error.contains(QStringLiteral("Timeout"))) << results[0].error.toStdString();
    // Far below curl's own two-minute wait for a reply: the setting was the one applied.
    EXPECT_LT(waited, std::chrono::seconds(8));
}

// With TLS required and no STARTTLS offered, both calls fail and no mail reaches the server.
TEST_F(SmtpClientTest, RequiredTlsFailsCleanlyAgainstAServerWithoutStartTls) {
    const LoopbackSmtpServer server;
    SmtpSettings settings = settingsFor(server.server());
    settings.requireTls = true;
    const SmtpClient client(settings);

    EXPECT_FALSE(client.testConnection().isEmpty());
    const auto results = client.send({note(QStringLiteral("a@x.org"))});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok());
    EXPECT_TRUE(server.messages().empty());
}

// The fixture's server offers STARTTLS and requires login as svc. folder_ is declared before
// server_, so it is constructed first.
class SmtpStartTls : public ::testing::Test {
protected:
    SmtpStartTls() : server_({.userName = QStringLiteral("svc"), .password = QStringLiteral("s3cret!"), .offerStartTls = true}) {}

    SmtpSettings loginSettings() const {
        SmtpSettings settings = settingsFor(server_.server());
        settings.userName = QStringLiteral("svc");
        settings.password = QStringLiteral("s3cret!");
        return settings;
    }

    // Writes the server's certificate to the same path on every call and returns that path, for
    // use as the client's trusted certificate file.
    QString trustedCertificateFile() const {
        const QString path = folder_.filePath(QStringLiteral("loopback.pem"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(server_.certificatePem());
        return path;
    }

    const QTemporaryDir folder_;
    const LoopbackSmtpServer server_;
};

// When STARTTLS is offered and the certificate is trusted, TLS is used whether or not it is
// required. Two passes of two messages give 4 deliveries, all over TLS and all logged in.
TEST_F(SmtpStartTls, OfferedTlsIsUsedBeforeTheLoginWhetherRequiredOrNot) {
    for (const bool required : {false, true}) {
        SmtpSettings settings = loginSettings();
        settings.requireTls = required;
        settings.trustedCertificatesPath = trustedCertificateFile();
        const SmtpClient client(settings);
        EXPECT_EQ(client.testConnection(), QString());
        EXPECT_EQ(errorsOf(client.send({note(QStringLiteral("a@x.org")), note(QStringLiteral("b@x.org"))})), std::vector<QString>(2));
    }
    const std::vector<ReceivedMail> received = server_.messages();
    ASSERT_EQ(received.size(), 4u);
    for (const ReceivedMail& mail : received) {
        EXPECT_TRUE(mail.tls);
        EXPECT_TRUE(mail.authenticated);
        EXPECT_EQ(readMail(mail.data).text, QStringLiteral("first line\r\nsecond line"));
    }
}

// Another server's certificate is saved inside the block, and that server is destroyed when the
// block ends. Trusting only that certificate, the client must fail against server_ with a
// certificate error and must not fall back to sending without TLS.
TEST_F(SmtpStartTls, UntrustedCertificateGetsNoMailAndNoPlainFallback) {
    SmtpSettings settings = loginSettings();
    const QTemporaryDir otherFolder;
    const QString otherAuthority = otherFolder.filePath(QStringLiteral("other.pem"));
    {
        const LoopbackSmtpServer other({.offerStartTls = true});
        QFile file(otherAuthority);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other.certificatePem());
    }
    settings.trustedCertificatesPath = otherAuthority;
    const SmtpClient client(settings);

    EXPECT_FALSE(client.testConnection().isEmpty());
    const auto results = client.send({note(QStringLiteral("a@x.org"))});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << results[0].error.toStdString();
    EXPECT_TRUE(server_.messages().empty());
}

TEST_F(SmtpClientTest, AttachmentArrivesWithItsNameAndExactBytesForEveryRecipient) {
    const QTemporaryDir folder;
    QByteArray picture;
    // 3000 bytes of (i * 7) % 256 cover every byte value. The tail adds a line that is only a dot
    // and a line that starts with a dot, so the data terminator and dot handling in the data
    // stream are both exercised.
    for (int i = 0; i < 3000; ++i) picture.append(static_cast<char>((i * 7) % 256));
    picture.append("\r\n.\r\n.line\n");
    const QString path = folder.filePath(QStringLiteral("chart.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture);
    file.close();

    const LoopbackSmtpServer server;
    // The attachment must arrive under the file's own name, chart.png, with unchanged bytes, once
    // for each of the two recipients over a single connection.
    const QString name = scheduledChartName(QStringLiteral("orcl"), QStringLiteral("redo size"));
    const MailMessage chart = scheduledChartMail(QStringLiteral("orcl"), name, path);
    const auto results = sendThrough(server, addressedTo(chart, {QStringLiteral("a@x.org"), QStringLiteral("b@x.org")}));

    EXPECT_EQ(errorsOf(results), std::vector<QString>(2));
    const std::vector<ReceivedMail> received = server.messages();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(server.connectionCount(), 1);
    for (const ReceivedMail& mail : received) {
        const test::ReadMail read = readMail(mail.data);
        EXPECT_TRUE(read.header("Content-Type").startsWith(QStringLiteral("multipart/mixed")));
        EXPECT_EQ(read.header("Subject"), chart.subject);
        EXPECT_EQ(read.text, chart.body);
        ASSERT_EQ(read.attachments.size(), 1u);
        EXPECT_EQ(test::attachmentFileName(read.attachments[0]), QStringLiteral("chart.png"));
        EXPECT_EQ(read.attachments[0].content, picture);
    }
}

// A missing attachment fails only its own message, and the error names the file. The next message
// is still delivered.
TEST_F(SmtpClientTest, UnreadableAttachmentFailsOnlyItsOwnMessage) {
    const LoopbackSmtpServer server;
    MailMessage broken = note(QStringLiteral("a@x.org"));
    broken.attachmentPaths = {QDir::temp().filePath(QStringLiteral("orx-missing-chart.png"))};
    const auto results = sendThrough(server, {broken, note(QStringLiteral("b@x.org"))});

    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].error.contains(QStringLiteral("orx-missing-chart.png"))) << results[0].error.toStdString();
    EXPECT_TRUE(results[1].ok());
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].recipients, QStringList{QStringLiteral("b@x.org")});
}

// The non-ASCII sender name, subject and body must decode back unchanged. The 30 trailing é
// characters make the subject long enough to exceed one header line. Unlike the ASCII case, the
// expected decoded From has no quotes around the name.
TEST_F(SmtpClientTest, NonAsciiSubjectSenderAndBodyArriveIntact) {
    const LoopbackSmtpServer server;
    SmtpSettings settings = settingsFor(server.server());
    settings.senderName = QStringLiteral("Überwachung Ørrery");
    const QString subject = QStringLiteral("Datenbank \"ÄÖÜ\" – Größe überschritten: 数据库警报 ") + QString(30, QChar(0x00e9));
    const MailMessage mail{QStringLiteral("a@x.org"), subject, QStringLiteral("Wert ≥ Schwelle\nÉtat: 警报")};

    EXPECT_EQ(errorsOf(SmtpClient(settings).send({mail})), std::vector<QString>(1));
    ASSERT_EQ(server.messages().size(), 1u);
    const test::ReadMail read = readMail(server.messages()[0].data);
    EXPECT_EQ(read.header("Subject"), subject);
    EXPECT_EQ(read.header("From"), QStringLiteral("Überwachung Ørrery <orxesvs@example.org>"));
    EXPECT_EQ(read.text, QStringLiteral("Wert ≥ Schwelle\r\nÉtat: 警报"));
}

// CRLF inside a subject must not add a Bcc header. A recipient that closes the address early,
// appends ESMTP parameters, or uses the "Name <address>" form is refused with "Invalid recipient
// address" and never sent. A sender address containing CRLF is refused before any connection.
TEST_F(SmtpClientTest, HeaderTextsAndAddressesCannotAddHeadersOrRecipients) {
    const LoopbackSmtpServer server;
    const MailMessage injected{QStringLiteral("a@x.org"), QStringLiteral("Hi\r\nBcc: evil@x.org"), QStringLiteral("body")};
    const QStringList forgedRecipients{QStringLiteral("b@x.org>\r\nRCPT TO:<evil@x.org"), QStringLiteral("b@x.org> NOTIFY=NEVER"),
                                       QStringLiteral("Name <b@x.org>")};
    std::vector<MailMessage> messages{injected};
    for (const QString& recipient : forgedRecipients) messages.push_back({recipient, QStringLiteral("Hi"), QStringLiteral("body")});
    const auto results = sendThrough(server, messages);

    ASSERT_EQ(results.size(), messages.size());
    EXPECT_TRUE(results[0].ok());
    for (size_t i = 1; i < results.size(); ++i)
        EXPECT_TRUE(results[i].error.startsWith(QStringLiteral("Invalid recipient address"))) << results[i].error.toStdString();
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_FALSE(readMail(server.messages()[0].data).headers.contains("bcc"));
    EXPECT_EQ(server.messages()[0].recipients, QStringList{QStringLiteral("a@x.org")});

    SmtpSettings forgedSender = settingsFor(server.server());
    forgedSender.senderAddress = QStringLiteral("me@x.org>\r\nRCPT TO:<evil@x.org");
    EXPECT_TRUE(SmtpClient(forgedSender).testConnection().startsWith(QStringLiteral("Invalid sender address")));
}

// One const client is shared by 4 threads, each sending 3 messages to recipients unique to that
// thread. Every result must succeed and every login must succeed.
TEST_F(SmtpClientTest, SeveralThreadsSendThroughOneClientAtOnce) {
    const LoopbackSmtpServer server(kLoginServer);
    SmtpSettings settings = settingsFor(server.server());
    settings.userName = kLoginServer.userName;
    settings.password = kLoginServer.password;
    const SmtpClient client(settings);
    constexpr int kThreads = 4;
    constexpr int kMessagesEach = 3;

    std::vector<std::vector<SendResult>> results(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The lambda captures t by value so that each thread keeps its own index, while the
        // results vector and the client are shared by reference. Each thread writes only its own
        // slot in results.
        workers.emplace_back([&, t] {
            std::vector<MailMessage> mails;
            for (int m = 0; m < kMessagesEach; ++m) mails.push_back(note(QStringLiteral("t%1m%2@x.org").arg(t).arg(m)));
            results[static_cast<size_t>(t)] = client.send(mails);
        });
    }
    for (std::thread& worker : workers) worker.join();

    for (const auto& threadResults : results) EXPECT_EQ(errorsOf(threadResults), std::vector<QString>(kMessagesEach));
    // Waits up to 5 seconds for all 12 messages to be recorded before the server's list is read.
    ASSERT_TRUE(server.waitForMessages(kThreads * kMessagesEach, std::chrono::seconds(5)));
    QStringList recipients;
    for (const ReceivedMail& mail : server.messages()) {
        EXPECT_TRUE(mail.authenticated);
        recipients += mail.recipients;
    }
    recipients.sort();
    EXPECT_EQ(recipients.size(), kThreads * kMessagesEach);
    // After sorting, 12 recipients with no duplicates show that each message was delivered exactly
    // once.
    EXPECT_EQ(recipients.removeDuplicates(), 0);
}

}  // namespace
}  // namespace orx::service
