/*
 * Appends timestamped lines to a text file opened once at construction, but skips messages
 * mentioning a list index out of bounds. If opening failed, write still returns true and writes
 * nothing.
 */
#include "viewer/error_log.h"

namespace orx {

ErrorLog::ErrorLog(const QString& path) : file_(path) { (void)file_.open(QIODevice::Append | QIODevice::Text); }

bool ErrorLog::isReported(const QString& message) {
    return !message.toLower().contains(QLatin1String("list index out of bounds"));
}

QString ErrorLog::line(const QDateTime& when, const QString& message) {
    return when.toString(QStringLiteral("MM/dd/yy HH:mm:ss")) + QStringLiteral("  ") + message;
}

bool ErrorLog::write(const QString& message, const QDateTime& when) {
    if (!isReported(message)) return false;
    if (file_.isOpen()) {
        file_.write((line(when, message) + u'\n').toUtf8());
        // Flushed after each line, so every written message is already in the file when write
        // returns.
        file_.flush();
    }
    return true;
}

}  // namespace orx
