// Writes the seed inputs of the profile file, decipher and exchange file targets into the corpus
// folder given as the only argument, made from the real formats so that the seeds stay valid when
// they move.
#include "reports/exchange/exchange_fields.h"
#include "reports/exchange/exchange_values.h"
#include "repository/profile_file.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using orx::ConnectionProfile;
using orx::CredentialCipher;

// Writes one file per plain text, named cipher-1 to cipher-4, each holding the enciphered form
// converted to Latin-1; the plain texts are the empty string, a short word, an eight-character
// word and a long text with spaces and non-ASCII letters.
void writeCipherSeeds(const QDir& folder, const CredentialCipher& cipher) {
    const QString plains[] = {QString(), QStringLiteral("tiger"), QStringLiteral("exactly8"),
                              QStringLiteral("a longer password with spaces and ümlauts")};
    int index = 0;
    for (const QString& plain : plains) {
        QFile file(folder.filePath(QStringLiteral("cipher-%1").arg(++index)));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write " + file.fileName().toStdString());
        file.write(cipher.encipher(plain).toLatin1());
    }
}

// Saves three files through ProfileFile::save itself, so the seeds follow the real layout: no
// profiles, one profile, and three profiles including one with an empty second value and one with
// '%' and '@' in it.
void writeProfileSeeds(const QDir& folder, const CredentialCipher& cipher) {
    const QList<QList<ConnectionProfile>> files = {
        {},
        {{"orx", "secret", "ORXREPO", false}},
        {{"orx", "secret", "ORXREPO", false}, {"scott", "", "host:1521/svc", true}, {"sys", "pw%@x", "ORCL", false}},
    };
    int index = 0;
    for (const auto& profiles : files)
        orx::ProfileFile::save(folder.filePath(QStringLiteral("profiles-%1.cfg").arg(++index)), profiles, cipher);
}

// One element of an exchange file with a sample value in every child; `inner` goes before its end.
QString exchangeElement(orx::reports::ExchangeElement element, const QString& indent, const QString& inner) {
    using namespace orx::reports;
    QString text = indent + u'<' + exchangeTag(element) + QStringLiteral(">\r\n");
    // inner is written just before the AWR child's own element, so nested elements sit inside this
    // one ahead of that field; an element with no AWR child drops inner entirely.
    for (const ExchangeField& field : exchangeFields(element)) {
        if (field.tag == QLatin1String("AWR")) text += inner;
        // The sample follows the field: AWR gets N, text fields get a statement holding quotes, <,
        // >, &, % and a newline, and any other kind gets 46004.25.
        const QString value = field.tag == QLatin1String("AWR") ? QStringLiteral("N")
                              : field.kind == ExchangeValueKind::Text
                                  ? QStringLiteral("select \"a\" from t where x < 1 & y > 2\nand z = '%'")
                                  : QStringLiteral("46004.25");
        // The value passes escapedExchangeText and then withCrLf before it is written between the
        // child's tags, each tag on its own CRLF-terminated line.
        text += indent + QStringLiteral("  <") + field.tag + u'>' + withCrLf(escapedExchangeText(value)) +
                QStringLiteral("\r\n") + indent + QStringLiteral("  </") + field.tag + QStringLiteral(">\r\n");
    }
    return text + indent + QStringLiteral("</") + exchangeTag(element) + QStringLiteral(">\r\n");
}

void writeExchangeSeeds(const QDir& folder) {
    using orx::reports::ExchangeElement;
    // Baseline and Schedule elements go inside a Property, and that Property goes inside a Report,
    // giving three levels of nesting.
    const QString children = exchangeElement(ExchangeElement::Baseline, QStringLiteral("     "), {}) +
                             exchangeElement(ExchangeElement::Schedule, QStringLiteral("     "), {});
    const QString report = exchangeElement(ExchangeElement::Report, {},
                                           exchangeElement(ExchangeElement::Property, QStringLiteral("  "), children));
    const QString declaration = QStringLiteral("<?xml version=\"1.0\"?>\r\n");
    // The first seed has one SPREPORTS block with a blank line after its opening tag; the second
    // has two blocks with different Version and Awr attributes, so the scanner meets more than one
    // block in a file.
    const QString seeds[] = {
        declaration + QStringLiteral("<SPREPORTS Version=\"10.2.\" Awr=\"0\">\r\n\r\n") + report +
            QStringLiteral("\r\n</SPREPORTS>\r\n"),
        declaration + QStringLiteral("<SPREPORTS Version=\"9.2.0\" Awr=\"0\">\r\n") + report +
            QStringLiteral("</SPREPORTS>\r\n<SPREPORTS Version=\"11.1.\" Awr=\"1\">\r\n") + report +
            QStringLiteral("</SPREPORTS>\r\n"),
    };
    int index = 0;
    for (const QString& seed : seeds) {
        QFile file(folder.filePath(QStringLiteral("reports-%1.xml").arg(++index)));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write " + file.fileName().toStdString());
        file.write(seed.toUtf8());
    }
}

}  // namespace

// Returns 2 for wrong usage, 1 when any std::exception stops the writing, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seed_writer CORPUS_FOLDER\n", stderr);
        return 2;
    }
    try {
        const QDir corpus(QString::fromLocal8Bit(argv[1]));
        // One cipher with the built-in passphrase enciphers both the cipher seeds and the profile
        // passwords, the same passphrase the decipher and profile targets use.
        const CredentialCipher cipher(CredentialCipher::builtInPassphrase());
        // One subfolder per seeded target; mkpath also creates the corpus folder itself when it is
        // missing.
        corpus.mkpath(QStringLiteral("decipher"));
        corpus.mkpath(QStringLiteral("profile_file"));
        corpus.mkpath(QStringLiteral("exchange_file"));
        writeCipherSeeds(QDir(corpus.filePath(QStringLiteral("decipher"))), cipher);
        writeProfileSeeds(QDir(corpus.filePath(QStringLiteral("profile_file"))), cipher);
        writeExchangeSeeds(QDir(corpus.filePath(QStringLiteral("exchange_file"))));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
