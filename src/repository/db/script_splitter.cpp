/*
 * Cuts an SQL*Plus style script into ScriptItems by walking a masked copy of the text, where
 * comments are blanks and quoted parts are '_'. This way ';', '/' lines and keywords are found
 * only in code, and each item's text is cut from the original at the same positions. Splitter::run
 * loops: skip blanks, then take a line command if one starts the line, else a PL/SQL unit up to
 * its '/' line, else an SQL statement up to ';' or a '/' line. push counts lines as it goes, so
 * items must be pushed in text order.
 */
#include "repository/db/script_splitter.h"

#include "repository/db/sql_mask.h"

#include <QStringList>

namespace orx::db {
namespace {

// Compared with the whole first word, upper-cased, so "REMARKS" or "PROMPTING" are not commands
// and start SQL statements.
const QStringList kSqlPlusCommands = {
    QStringLiteral("REM"),      QStringLiteral("REMARK"),   QStringLiteral("PRO"),     QStringLiteral("PROMPT"),
    QStringLiteral("SET"),      QStringLiteral("SPOOL"),    QStringLiteral("WHENEVER"), QStringLiteral("EXIT"),
    QStringLiteral("QUIT"),     QStringLiteral("VAR"),      QStringLiteral("VARIABLE"), QStringLiteral("EXEC"),
    QStringLiteral("EXECUTE"),  QStringLiteral("PRINT"),    QStringLiteral("SHOW"),     QStringLiteral("DEFINE"),
    QStringLiteral("UNDEFINE"), QStringLiteral("COLUMN"),   QStringLiteral("COL"),      QStringLiteral("PAUSE"),
    QStringLiteral("TTITLE"),   QStringLiteral("BTITLE"),   QStringLiteral("BREAK"),    QStringLiteral("CLEAR"),
};

// SET starts SQL statements too.
const QStringList kSqlAfterSet = {QStringLiteral("TRANSACTION"), QStringLiteral("ROLE"),
                                  QStringLiteral("CONSTRAINT"), QStringLiteral("CONSTRAINTS")};

// Checked after CREATE, OR REPLACE and EDITIONABLE or NONEDITIONABLE are removed; only the first
// remaining word counts, so TYPE BODY and PACKAGE BODY match too.
const QStringList kProgramUnits = {QStringLiteral("PACKAGE"), QStringLiteral("PROCEDURE"),
                                   QStringLiteral("FUNCTION"), QStringLiteral("TRIGGER"), QStringLiteral("TYPE")};

class Splitter {
public:
    explicit Splitter(const QString& script) : text_(script), mask_(maskSqlText(script)) {}

    std::vector<ScriptItem> run() {
        while (skipBlanks()) {
            // The line-start test means that in "select 1 from dual; rem x" the "rem x" after the
            // ';' is not a command and is read as the start of an SQL statement.
            if (isLineStart(pos_) && takeLineCommand()) continue;
            if (isPlSqlStart()) takeUntilSlashLine(ScriptItem::Kind::PlSql);
            else takeSqlStatement();
        }
        return items_;
    }

private:
    // Moves past white space and comments; false at the end of the text.
    bool skipBlanks() {
        while (pos_ < mask_.size() && mask_[pos_].isSpace()) ++pos_;
        return pos_ < mask_.size();
    }

    bool isLineStart(qsizetype pos) const {
        for (qsizetype i = lineStart(pos); i < pos; ++i)
            if (!mask_[i].isSpace()) return false;
        return true;
    }

    qsizetype lineStart(qsizetype pos) const { return mask_.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1; }
    qsizetype lineEnd(qsizetype pos) const {
        const qsizetype end = mask_.indexOf(QLatin1Char('\n'), pos);
        return end < 0 ? mask_.size() : end;
    }
    // Works on the mask, so a "/" inside a literal (masked to '_') or a comment (blanked) never
    // forms a slash line; blanks around the "/" are allowed.
    bool isSlashLine(qsizetype start) const {
        return mask_.mid(start, lineEnd(start) - start).trimmed() == QLatin1String("/");
    }

    // The first `count` words of code from the current position, upper-cased.
    QStringList leadingWords(int count) const {
        QStringList words;
        qsizetype i = pos_;
        while (words.size() < count && i < mask_.size()) {
            while (i < mask_.size() && mask_[i].isSpace()) ++i;
            const qsizetype start = i;
            while (i < mask_.size() && isWordCharacter(mask_[i])) ++i;
            // A character that is neither blank nor part of a word ends the list early, so "x:=1"
            // yields only X.
            if (i == start) break;
            words.append(mask_.mid(start, i - start).toUpper());
        }
        return words;
    }

    // A stray "/" after a terminated statement, or an SQL*Plus command: the whole line.
    bool takeLineCommand() {
        const qsizetype end = lineEnd(pos_);
        if (isSlashLine(pos_)) {
            pos_ = end;
            return true;
        }
        const QStringList words = leadingWords(2);
        if (words.isEmpty() || !kSqlPlusCommands.contains(words[0])) return false;
        // "SET TRANSACTION READ ONLY" gives the words SET and TRANSACTION, so it returns false and
        // the line is taken as an SQL statement.
        if (words[0] == QLatin1String("SET") && words.size() > 1 && kSqlAfterSet.contains(words[1])) return false;
        push(ScriptItem::Kind::Command, pos_, end);
        // The command's own text is no SQL: a quote in "REM don't" must not open a literal. A line
        // that cannot open one (or a block comment) left the mask after it right, and leaving it
        // keeps reading a script of many such lines linear.
        if (mayOpenLiteral(pos_, end)) mask_.replace(end, mask_.size() - end, maskSqlText(text_.mid(end)));
        pos_ = end;
        return true;
    }

    bool mayOpenLiteral(qsizetype start, qsizetype end) const {
        const QStringView line = QStringView(text_).mid(start, end - start);
        return line.contains(QLatin1Char('\'')) || line.contains(QLatin1Char('"')) || line.contains(QLatin1String("/*"));
    }

    bool isPlSqlStart() const {
        QStringList words = leadingWords(6);
        if (words.isEmpty()) return false;
        if (words[0] == QLatin1String("DECLARE") || words[0] == QLatin1String("BEGIN")) return true;
        if (words[0] != QLatin1String("CREATE")) return false;
        words.removeFirst();
        // "CREATE OR REPLACE EDITIONABLE PACKAGE BODY" uses exactly the six words read; after the
        // removals PACKAGE is first and the unit is PL/SQL.
        if (words.size() >= 2 && words[0] == QLatin1String("OR") && words[1] == QLatin1String("REPLACE"))
            words.remove(0, 2);
        if (!words.isEmpty() && (words[0] == QLatin1String("EDITIONABLE") || words[0] == QLatin1String("NONEDITIONABLE")))
            words.removeFirst();
        return !words.isEmpty() && kProgramUnits.contains(words[0]);
    }

    void takeUntilSlashLine(ScriptItem::Kind kind) {
        // line is always the index of a newline, or the end of the text. The unit's own first line
        // is never tested; each later line, starting at line + 1, is. For "begin\n
        // null;\nend;\n/", the item ends at the newline before "/" and keeps "end;".
        for (qsizetype line = lineEnd(pos_); line < mask_.size(); line = lineEnd(line + 1)) {
            if (isSlashLine(line + 1)) {
                push(kind, pos_, line);
                // pos_ moves to the newline after the "/" line (or the end), so the "/" is never
                // read again.
                pos_ = lineEnd(line + 1);
                return;
            }
        }
        push(kind, pos_, mask_.size());
        pos_ = mask_.size();
    }

    void takeSqlStatement() {
        for (qsizetype i = pos_; i < mask_.size(); ++i) {
            if (mask_[i] == QLatin1Char(';')) {
                push(ScriptItem::Kind::Sql, pos_, i);
                pos_ = i + 1;
                return;
            }
            // A newline followed by a "/" line ends a statement written without ';'. After a
            // statement that had one, the "/" starts a line on the next loop, and takeLineCommand
            // drops it.
            if (mask_[i] == QLatin1Char('\n') && isSlashLine(i + 1)) {
                push(ScriptItem::Kind::Sql, pos_, i);
                pos_ = lineEnd(i + 1);
                return;
            }
        }
        push(ScriptItem::Kind::Sql, pos_, mask_.size());
        pos_ = mask_.size();
    }

    void push(ScriptItem::Kind kind, qsizetype start, qsizetype end) {
        // Trailing comments go with the blanks.
        qsizetype last = end;
        while (last > start && mask_[last - 1].isSpace()) --last;
        line_ += static_cast<int>(QStringView(text_).mid(counted_, start - counted_).count(QLatin1Char('\n')));
        counted_ = start;
        items_.push_back({kind, text_.mid(start, last - start), line_});
    }

    const QString& text_;
    QString mask_;
    qsizetype pos_ = 0;
    qsizetype counted_ = 0;  // line_ counts the lines before this position
    int line_ = 1;
    std::vector<ScriptItem> items_;
};

}  // namespace

std::vector<ScriptItem> splitScript(const QString& script) {
    return Splitter(script).run();
}

}  // namespace orx::db
