#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

namespace orx {

// orxerr.log: one line per error that reached the application, "mm/dd/yy hh:nn:ss", two blanks
// and the message. Opened for appending at start, flushed after each line, closed at exit.
class ErrorLog {
public:
    explicit ErrorLog(const QString& path);

    // False when the message is one the viewer never logs nor shows ("list index out of bounds").
    static bool isReported(const QString& message);
    static QString line(const QDateTime& when, const QString& message);

    // Appends the message unless it is not reported; returns whether it is reported.
    bool write(const QString& message, const QDateTime& when = QDateTime::currentDateTime());

private:
    QFile file_;
};

}  // namespace orx
