#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

namespace orx {

// Colours SQL keywords, quoted texts and comments in a report's SQL text. A block comment is
// coloured line by line only: report texts keep their comments short.
class SqlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SqlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> rules_;
};

}  // namespace orx
