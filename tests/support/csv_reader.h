/*
 * Splits CSV text into records of fields, one character at a time, using a flag for whether the
 * current field is inside quotes. Malformed input is reported as gtest failures rather than
 * exceptions, and parsing goes on, so a test sees every problem together with the records that
 * were read.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace orx::testing {

// RFC 4180 as a spreadsheet reads it; records must end with CR LF.
inline std::vector<QStringList> readCsv(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote yields one literal quote and a single quote closes the
            // quoting, so "a""b" gives a"b and a CR or LF between the quotes stays in the field.
            if (c != QLatin1Char('"')) field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) field += text.at(++i);
            else quoted = false;
        } else if (c == QLatin1Char('"')) {
            EXPECT_TRUE(field.isEmpty()) << "quote inside an unquoted field";
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(std::exchange(field, {}));
        } else if (c == QLatin1Char('\r')) {
            // The ++i below skips the LF, so a proper CR LF never reaches the lone-LF check in the
            // last branch.
            EXPECT_EQ(text.mid(i + 1, 1), QStringLiteral("\n")) << "lone CR outside quotes";
            ++i;
            record.append(std::exchange(field, {}));
            records.push_back(std::exchange(record, {}));
        } else {
            EXPECT_NE(c, QLatin1Char('\n')) << "lone LF outside quotes";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // A text that does not end with CR LF leaves its last record unflushed, and that record is not
    // returned.
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "last record not ended by CR LF";
    return records;
}

}  // namespace orx::testing
