#include "reports/exchange/exchange_scanner.h"

#include "prompt/prompt_service.h"
#include "reports/exchange/exchange_values.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace orx::reports {
namespace {

const QString kWrapper = QStringLiteral("ORX_EXCHANGE_FILE");

QString decoded(const QByteArray& content) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(content);
    if (utf8.hasError()) return QString::fromLatin1(content);
    return text;
}

// The declaration gives way to an enclosing element on the same line, so the several documents
// form one XML document and line numbers stay those of the file; bare ampersands become entities.
QString wrapped(const QString& file) {
    static const QRegularExpression declaration(QStringLiteral("^<\\?xml[^?]*\\?>"));
    static const QRegularExpression bareAmpersand(
        QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    QString text = file;
    text.remove(declaration);
    text.replace(bareAmpersand, QStringLiteral("&amp;"));
    return u'<' + kWrapper + u'>' + text + QStringLiteral("</") + kWrapper + u'>';
}

// Only the line break the writer puts after a value goes: the spaces at the start of a QUERY1 or the
// end of a QUERY belong to the SQL text split between them.
QString withoutFinalLineBreak(const QString& text) {
    if (text.endsWith(QLatin1String("\r\n"))) return text.chopped(2);
    if (text.endsWith(u'\n') || text.endsWith(u'\r')) return text.chopped(1);
    return text;
}

}  // namespace

QString exchangeReadFailure(qint64 line, const QString& reason) {
    return QStringLiteral("Reading stopped at line %1: %2").arg(line).arg(reason);
}

ExchangeScanner::ExchangeScanner(const QByteArray& content) : xml_(wrapped(decoded(content))) {}

ExchangeScanner::Event ExchangeScanner::next() {
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                openTag_ = xml_.name().toString();
                pendingText_.clear();
                if (openTag_ == kWrapper) continue;
                tag_ = openTag_;
                attributes_ = xml_.attributes();
                return Event::Start;
            case QXmlStreamReader::Characters:
                if (!openTag_.isEmpty()) pendingText_ += xml_.text();
                continue;
            case QXmlStreamReader::EndElement: {
                const bool closesText = openTag_ == xml_.name();
                openTag_.clear();
                text_ = withCrLf(withoutFinalLineBreak(pendingText_));
                pendingText_.clear();
                if (!closesText || text_.trimmed().isEmpty()) continue;
                tag_ = xml_.name().toString();
                return Event::Text;
            }
            default: continue;
        }
    }
    if (xml_.hasError()) throw UserError(exchangeReadFailure(xml_.lineNumber(), xml_.errorString()));
    return Event::End;
}

}  // namespace orx::reports
