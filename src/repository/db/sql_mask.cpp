#include "repository/db/sql_mask.h"

namespace orx::db {
namespace {

constexpr QChar kQuoted = QLatin1Char('_');

class Masker {
public:
    explicit Masker(const QString& text) : text_(text), mask_(text) {}

    QString run() {
        while (pos_ < text_.size()) {
            // q' is tested before the plain quote, so the q and its quoted text are masked as one
            // literal.
            if (startsWith("--")) blankUntil(lineEnd(), QLatin1Char(' '));
            else if (startsWith("/*")) blankUntil(blockCommentEnd(), QLatin1Char(' '));
            else if (isQQuoteStart()) blankUntil(qQuoteEnd(), kQuoted);
            else if (at(pos_) == QLatin1Char('\'')) blankUntil(quoteEnd(QLatin1Char('\'')), kQuoted);
            else if (at(pos_) == QLatin1Char('"')) blankUntil(quoteEnd(QLatin1Char('"')), kQuoted);
            else ++pos_;
        }
        return mask_;
    }

private:
    QChar at(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }
    bool startsWith(const char* two) const {
        return at(pos_) == QLatin1Char(two[0]) && at(pos_ + 1) == QLatin1Char(two[1]);
    }

    qsizetype lineEnd() const {
        const qsizetype end = text_.indexOf(QLatin1Char('\n'), pos_);
        return end < 0 ? text_.size() : end;
    }

    qsizetype blockCommentEnd() const {
        const qsizetype end = text_.indexOf(QLatin1String("*/"), pos_ + 2);
        return end < 0 ? text_.size() : end + 2;
    }

    // A quote doubled inside the quotes stands for itself.
    qsizetype quoteEnd(QChar quote) const {
        qsizetype i = pos_ + 1;
        while (i < text_.size()) {
            if (text_[i] == quote) {
                // For 'it''s', the quote after "it" is followed by another quote, so both are
                // stepped over; the returned end lies just past the closing quote.
                if (at(i + 1) != quote) return i + 1;
                ++i;
            }
            ++i;
        }
        return text_.size();
    }

    // q'<delim>...<closing delim>' with the bracket pairs [], {}, (), <> or any other character
    // closing itself; N and n prefixes (nq'...') are covered by the q being a word of its own.
    bool isQQuoteStart() const {
        const QChar c = at(pos_);
        if (c != QLatin1Char('q') && c != QLatin1Char('Q')) return false;
        if (at(pos_ + 1) != QLatin1Char('\'') || at(pos_ + 2).isNull()) return false;
        const QChar before = pos_ > 0 ? text_[pos_ - 1] : QChar(' ');
        // A q inside a word, as in "seq'", is no quote prefix; n or N before it is accepted, as in
        // nq'[x]'.
        return !isWordCharacter(before) || before == QLatin1Char('n') || before == QLatin1Char('N');
    }

    qsizetype qQuoteEnd() const {
        const QChar open = at(pos_ + 2);
        const QString pairs = QStringLiteral("[]{}()<>");
        const qsizetype pair = pairs.indexOf(open);
        // For q'[a']b]', the opener '[' sits at even index 0, so the closer is ']' and "]'" is
        // searched; end + 2 lies past the quote. For q'!x!' the delimiter closes itself. A closing
        // bracket used as the opener has an odd index and closes itself too.
        const QChar close = pair >= 0 && pair % 2 == 0 ? pairs[pair + 1] : open;
        const QString ending = QString(close) + QLatin1Char('\'');
        const qsizetype end = text_.indexOf(ending, pos_ + 3);
        return end < 0 ? text_.size() : end + 2;
    }

    void blankUntil(qsizetype end, QChar fill) {
        for (; pos_ < end; ++pos_)
            if (text_[pos_] != QLatin1Char('\n')) mask_[pos_] = fill;
    }

    const QString& text_;
    QString mask_;
    qsizetype pos_ = 0;
};

}  // namespace

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

QString maskSqlText(const QString& text) {
    return Masker(text).run();
}

}  // namespace orx::db
