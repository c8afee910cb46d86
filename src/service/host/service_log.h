#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <mutex>

namespace orx::service {

// A text log the workers share: every event is appended whole and flushed before the next one,
// whichever thread writes it.
class ServiceLog {
public:
    enum class Mode { Append, Truncate };

    // Opens (or creates) the file; the error text on failure, empty on success.
    QString open(const QString& path, Mode mode);
    void write(const QString& line);
    void write(const QStringList& lines);
    void close();

private:
    std::mutex mutex_;
    QFile file_;
};

// The date and time in the log lines and mails: the machine's short date and the time with seconds.
QString serviceTimeText(const QDateTime& when);

}  // namespace orx::service
