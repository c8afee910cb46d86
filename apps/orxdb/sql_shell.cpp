/*
 * Runs a script as SQL*Plus would. The script is split into items; commands are interpreted here,
 * statements are prepared on the session's connection with declared variables bound in and, for
 * PL/SQL, read back out. Query rows print as a text table or as CSV, other statements as feedback,
 * and server output follows each statement while SERVEROUTPUT is on. A database error stops the
 * run with status 1 unless continuing was asked for; EXIT stops it with its own status.
 */
#include "sql_shell.h"

#include "text/csv_line.h"
#include "statement_feedback.h"
#include "text_table.h"

#include "repository/db/db_session.h"

#include <QRegularExpression>

namespace orx::orxdb {
namespace {

// The first word of an SQL*Plus command, upper-cased, and the rest of its line.
struct CommandLine {
    QString verb;
    QString rest;
};

// Splits at the first whitespace: "set serveroutput on" gives SET and "serveroutput on"; a line
// with no blank is all verb with an empty rest.
CommandLine splitCommand(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (blank < 0) return {text.toUpper(), {}};
    return {text.left(blank).toUpper(), text.mid(blank + 1).trimmed()};
}

// BLOBs show as hexadecimal, as SQL*Plus shows RAW data.
QString displayText(const db::FieldValue& value) {
    // Hex digits are upper-cased, e.g. bytes 0x0a 0xff show as 0AFF.
    if (value.type() == db::FieldType::Blob) return QString::fromLatin1(value.asBytes().toHex().toUpper());
    return value.asText();
}

// Trailing semicolons are dropped so none is doubled: "p(1);;" becomes "begin p(1); end;".
QString execBlock(const QString& call) {
    QString body = call.trimmed();
    while (body.endsWith(QLatin1Char(';'))) body.chop(1);
    return QStringLiteral("begin ") + body + QStringLiteral("; end;");
}

}  // namespace

SqlShell::SqlShell(db::DbSession& session, ShellOptions options, std::ostream& out, std::ostream& err)
    : session_(session), options_(options), out_(out), err_(err) {}

// Only DbError is caught: with continueOnError the failing item is reported and the next one runs;
// other exceptions leave run() for the caller.
int SqlShell::run(const QString& script) {
    for (const db::ScriptItem& item : db::splitScript(script)) {
        try {
            // A status from runItem means EXIT was met, which ends the script at once.
            if (const auto status = runItem(item)) return *status;
        } catch (const db::DbError& error) {
            err_ << error.what() << std::endl;
            if (!options_.continueOnError) return 1;
        }
    }
    return 0;
}

// Only a command can return a status, and only for EXIT; statements never do.
std::optional<int> SqlShell::runItem(const db::ScriptItem& item) {
    if (item.kind == db::ScriptItem::Kind::Command) return runCommand(item.text);
    runStatement(item.text, item.kind == db::ScriptItem::Kind::PlSql);
    return std::nullopt;
}

// Verbs not listed here fall through and do nothing, as do SET options other than SERVEROUTPUT.
std::optional<int> SqlShell::runCommand(const QString& line) {
    const CommandLine command = splitCommand(line);
    if (command.verb == QLatin1String("VAR") || command.verb == QLatin1String("VARIABLE")) {
        variables_.declare(command.rest);
    } else if (command.verb == QLatin1String("EXEC") || command.verb == QLatin1String("EXECUTE")) {
        runStatement(execBlock(command.rest), true);
    } else if (command.verb == QLatin1String("PRINT")) {
        printVariables(command.rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    } else if (command.verb == QLatin1String("SET")) {
        const CommandLine setting = splitCommand(command.rest);
        if (setting.verb == QLatin1String("SERVEROUTPUT") || setting.verb == QLatin1String("SERVEROUT")) {
            // Only ON turns output on; OFF, a misspelling or nothing turns it off, and the session
            // is told either way.
            serverOutput_ = splitCommand(setting.rest).verb == QLatin1String("ON");
            session_.enableOutput(serverOutput_);
        }
    } else if (command.verb == QLatin1String("PRO") || command.verb == QLatin1String("PROMPT")) {
        printLine(command.rest);
    } else if (command.verb == QLatin1String("EXIT") || command.verb == QLatin1String("QUIT")) {
        // Status from the first word after EXIT; toInt gives 0 for none or a non-number, so "EXIT
        // 3" gives 3 and "EXIT SUCCESS" gives 0.
        return splitCommand(command.rest).verb.toInt();
    }
    return std::nullopt;
}

void SqlShell::runStatement(const QString& text, bool isPlSql) {
    // Binds are set before execute; PL/SQL values can be read back only after it.
    const auto cursor = session_.connection().prepare(text);
    bindVariables(*cursor, isPlSql);
    cursor->execute();
    // A query prints its rows with no feedback line, and server output after the rows.
    if (cursor->isQuery()) {
        printRows(*cursor);
        printServerOutput();
        return;
    }
    // Only PL/SQL binds are InOut, so only they can have changed and are read back.
    if (isPlSql) readBackVariables(*cursor);
    printServerOutput();
    printFeedback(statementFeedback(text, cursor->rowsAffected()));
}

// A PL/SQL block may assign the variables it names, so they go in and come back out.
void SqlShell::bindVariables(db::DriverCursor& cursor, bool isPlSql) const {
    // Every bind name in the statement must be declared, else SP2-0552 is raised before anything
    // executes.
    for (const QString& name : cursor.bindNames()) {
        const ShellVariables::Variable* variable = variables_.find(name);
        if (!variable) throw db::DbError(0, QStringLiteral("SP2-0552: Bind variable \"%1\" not declared.").arg(name));
        const auto direction = isPlSql ? db::BindDirection::InOut : db::BindDirection::In;
        cursor.setBind(name, {variable->value, variable->type, direction});
    }
}

void SqlShell::readBackVariables(const db::DriverCursor& cursor) {
    for (const QString& name : cursor.bindNames()) variables_.assign(name, cursor.bindValue(name));
}

// Rows go out as they come, never all held: a script's query may return millions. The text
// layout takes its column widths from the first rows.
void SqlShell::printRows(db::DriverCursor& cursor) {
    // Up to 500 rows are held to size the columns; wider values in later rows are printed with
    // these widths.
    constexpr std::size_t kWidthSample = 500;
    const std::vector<db::ColumnInfo> columns = cursor.columns();
    const auto readRow = [&cursor, &columns] {
        QStringList row;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) row.append(displayText(cursor.value(i)));
        return row;
    };
    std::vector<TextColumn> headers;
    // Number columns are flagged as numeric for the table layout.
    for (const db::ColumnInfo& column : columns) headers.push_back({column.name, column.type == db::FieldType::Number});
    if (options_.csv) {
        QStringList names;
        for (const TextColumn& header : headers) names.append(header.header);
        // CSV gets a header line and one line per row, with no sizing pass and no row count; an
        // empty result still prints the header.
        out_ << text::csvLine(names).toStdString() << '\n';
        while (cursor.next()) out_ << text::csvLine(readRow()).toStdString() << '\n';
        out_.flush();
        return;
    }
    std::vector<QStringList> sample;
    // more records whether the cursor ran dry during sampling, so next() is not called again on an
    // exhausted cursor; after a full sample of 500 it stays true.
    bool more = true;
    while (sample.size() < kWidthSample && (more = cursor.next())) sample.push_back(readRow());
    if (sample.empty()) {
        printLine(QStringLiteral("no rows selected\n"));
        return;
    }
    const std::vector<qsizetype> widths = columnWidths(headers, sample);
    out_ << textTableHeader(headers, widths).toStdString();
    for (const QStringList& row : sample) out_ << textTableRow(headers, widths, row).toStdString();
    std::size_t count = sample.size();
    sample.clear();
    // Rows after the sample are written as they are fetched, with the sample's widths.
    while (more && cursor.next()) {
        out_ << textTableRow(headers, widths, readRow()).toStdString();
        ++count;
    }
    // For example one row gives "1 row selected." and 42 give "42 rows selected."; zero never
    // reaches here, as the empty case returned earlier.
    printLine(QStringLiteral("\n%1 %2 selected.\n").arg(count).arg(count == 1 ? "row" : "rows"));
}

void SqlShell::printVariables(const QStringList& names) {
    for (const QString& name : names) {
        const ShellVariables::Variable* variable = variables_.find(name);
        if (!variable) throw db::DbError(0, QStringLiteral("SP2-0552: Bind variable \"%1\" not declared.").arg(name));
        // The header takes the same form as the variable's key: colon dropped, upper-cased.
        const QString header = (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
        const QString value = displayText(variable->value);
        if (options_.csv) {
            out_ << text::csvLine({header}).toStdString() << '\n' << text::csvLine({value}).toStdString() << '\n';
            out_.flush();
        } else {
            out_ << textTable({{header, variable->type == db::FieldType::Number}}, {{value}}).toStdString() << '\n';
        }
    }
}

void SqlShell::printServerOutput() {
    if (!serverOutput_) return;
    // Lines are printed only while SERVEROUTPUT is on, the same switch that told the session to
    // gather them.
    for (const QString& line : session_.takeOutput()) out_ << line.toStdString() << '\n';
    out_.flush();
}

void SqlShell::printLine(const QString& text) {
    // endl flushes, so each line appears before any later message on the error stream.
    out_ << text.toStdString() << std::endl;
}

void SqlShell::printFeedback(const QString& text) {
    // Feedback is left out of CSV so the output holds only data lines.
    if (!options_.csv) printLine(text + QLatin1Char('\n'));
}

}  // namespace orx::orxdb
