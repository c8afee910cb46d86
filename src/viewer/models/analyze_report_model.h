#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

namespace orx {

class PromptService;

// What "Analyze STATSPACK Report" does behind its window: checks the two file names, starts the
// analyzer Dowser from the program folder on them and waits, off the caller's stack, for the
// target page; then gives the page the viewer's background colour. The wait is bounded: a target
// that has not appeared when the time is up, or an analyzer that fails, ends in failed() with the
// reason instead of a success without a page.
class AnalyzeReportModel : public QObject {
    Q_OBJECT
public:
    // The analyzer gets `startDelayMs` to start working, then the target is looked for `polls`
    // times, `pollIntervalMs` apart. An analyzer that ends sooner is looked at at once.
    struct Timing {
        int startDelayMs = 5000;
        int pollIntervalMs = 1000;
        int polls = 15;
    };

    AnalyzeReportModel(PromptService& prompts, QString programFolder, Timing timing, QObject* parent = nullptr);
    AnalyzeReportModel(PromptService& prompts, QString programFolder, QObject* parent = nullptr);
    ~AnalyzeReportModel() override;

    QString source() const { return source_; }
    void setSource(const QString& path) { source_ = path; }
    QString target() const { return target_; }
    void setTarget(const QString& path) { target_ = path; }

    // The "Browse" buttons: the file the user picks becomes the source or target; a cancelled
    // dialog changes nothing. A target named without an extension gets ".html".
    void browseSource();
    void browseTarget();

    // "Proceed": refuses with the check's message when a name or the analyzer is missing (false),
    // else starts the analyzer and returns true; succeeded() or failed() follow.
    bool proceed();
    // Stops the analyzer and the wait without any outcome signal.
    void cancel();
    bool isRunning() const { return static_cast<bool>(analyzer_); }

    // The analyzer program's path in `programFolder`, with the platform's executable suffix.
    static QString analyzerPath(const QString& programFolder);
    // `html` with every "<BODY>" (any letter case) of its first line that holds one replaced by
    // the tag with the viewer's page colour.
    static QString recoloured(const QString& html);

signals:
    // The target page exists and carries the colour.
    void succeeded(const QString& reportFile);
    // No usable page: the message names the target and adds what the analyzer said.
    void failed(const QString& message);

private:
    void analyzerEnded(int exitCode, QProcess::ExitStatus status);
    void lookForTarget();
    bool recolourTarget();
    void finish(bool success, const QString& detail = {});

    PromptService& prompts_;
    QString programFolder_;
    Timing timing_;
    QString source_;
    QString target_;
    std::unique_ptr<QProcess> analyzer_;
    QTimer timer_;
    int pollsLeft_ = 0;
    bool analyzerDone_ = false;
    QString analyzerError_;
};

}  // namespace orx
