/*
 * A log file behind one mutex: open, write and close all take it, so lines written from different
 * workers never interleave and each batch is flushed before the lock is released. Writes to a log
 * that is closed or never opened are dropped without an error.
 */
#include "service/host/service_log.h"

#include <QDateTime>
#include <QLocale>

namespace orx::service {

QString ServiceLog::open(const QString& path, Mode mode) {
    const std::lock_guard lock(mutex_);
    file_.close();
    file_.setFileName(path);
    const QIODevice::OpenMode how =
        QIODevice::WriteOnly | QIODevice::Text | (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate);
    return file_.open(how) ? QString() : file_.errorString();
}

void ServiceLog::write(const QString& line) { write(QStringList{line}); }

void ServiceLog::write(const QStringList& lines) {
    const std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    for (const QString& line : lines) {
        file_.write(line.toUtf8());
        file_.write("\n");
    }
    file_.flush();
}

void ServiceLog::close() {
    const std::lock_guard lock(mutex_);
    file_.close();
}

QString serviceTimeText(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    // The time is always 24-hour with seconds, whatever the locale's date format.
    return locale.toString(when, locale.dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm:ss"));
}

}  // namespace orx::service
