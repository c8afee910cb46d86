/*
 * Runs the analyzer program on a chosen STATSPACK report and waits for its HTML page without
 * blocking the caller. proceed() checks the names, deletes any old target, starts a QProcess and
 * arms the single-shot timer. After that, lookForTarget() runs on each timer tick, and
 * analyzerEnded() runs it at once when the process exits. Every outcome goes through finish(),
 * which calls cancel() to stop the timer and let go of the process before emitting succeeded() or
 * failed(). isRunning() is true only while analyzer_ holds a process, so a second proceed() during
 * a run is refused.
 */
#include "viewer/models/analyze_report_model.h"

#include "prompt/prompt_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orx {
namespace {

// Matched without regard to case by recoloured(), so "<body>" and "<Body>" are found too.
const QString kBodyTag = QStringLiteral("<BODY>");

// How long a killed analyzer gets to go before the wait gives up on it.
constexpr int kStopWaitMs = 3000;

}  // namespace

AnalyzeReportModel::AnalyzeReportModel(PromptService& prompts, QString programFolder, Timing timing, QObject* parent)
    : QObject(parent), prompts_(prompts), programFolder_(std::move(programFolder)), timing_(timing) {
    // Single-shot, so each poll is re-armed by lookForTarget() itself, and timer_.stop() in
    // cancel() is enough to end the wait.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnalyzeReportModel::lookForTarget);
}

AnalyzeReportModel::AnalyzeReportModel(PromptService& prompts, QString programFolder, QObject* parent)
    : AnalyzeReportModel(prompts, std::move(programFolder), Timing{}, parent) {}

// A model destroyed mid-run kills the analyzer and waits for it, but emits no outcome signal.
AnalyzeReportModel::~AnalyzeReportModel() { cancel(); }

QString AnalyzeReportModel::analyzerPath(const QString& programFolder) {
#ifdef Q_OS_WIN
    return QDir(programFolder).filePath(QStringLiteral("Dowser.exe"));
#else
    return QDir(programFolder).filePath(QStringLiteral("Dowser"));
#endif
}

// Walks the text one line at a time and changes only the first line that holds the tag; every
// later line is copied as it is. For "<html>\n<body>x", the second line becomes "<BODY
// bgcolor=\"#DEEAFE\">x". When no line holds the tag, the result equals the input, and
// recolourTarget() takes that as "nothing to rewrite".
QString AnalyzeReportModel::recoloured(const QString& html) {
    qsizetype start = 0;
    while (start < html.size()) {
        qsizetype end = html.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = html.size();
        QString line = html.mid(start, end - start);
        if (line.contains(kBodyTag, Qt::CaseInsensitive)) {
            line.replace(kBodyTag, QStringLiteral("<BODY  bgcolor=\"#DEEAFE\">"), Qt::CaseInsensitive);
            return html.left(start) + line + html.mid(end);
        }
        // Steps past the newline; when end reached html.size() the loop stops here.
        start = end + 1;
    }
    return html;
}

void AnalyzeReportModel::browseSource() {
    const QString chosen = prompts_.openFileName(QStringLiteral("Select source STATSPACK report"),
                                                 QStringLiteral("Spool Files (*.lst);;All Files (*.*)"));
    // A cancelled dialog returns an empty name, which keeps the previous source.
    if (!chosen.isEmpty()) source_ = chosen;
}

void AnalyzeReportModel::browseTarget() {
    QString chosen = prompts_.saveFileName(QStringLiteral("Save HTML report"), QStringLiteral("HTML Files (*.html)"));
    if (chosen.isEmpty()) return;
    // Only an empty suffix gets ".html": "report" becomes "report.html", while "report.v2" is kept
    // as typed.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".html");
    target_ = chosen;
}

bool AnalyzeReportModel::proceed() {
    const auto refuse = [this](const QString& message) {
        prompts_.message(message, PromptKind::Error);
        return false;
    };
    // A run already in progress is refused silently, without a message.
    if (isRunning()) return false;
    if (source_.trimmed().isEmpty()) return refuse(QStringLiteral("Please select source STATSPACK report file."));
    if (target_.trimmed().isEmpty()) return refuse(QStringLiteral("Please specify target HTML report file."));
    if (!QFileInfo(source_).isFile()) return refuse(QStringLiteral("Cannot find source STATSPACK report file."));
    const QString program = analyzerPath(programFolder_);
    if (!QFileInfo(program).isExecutable()) return refuse(QStringLiteral("Cannot find Dowser executable."));
    // An older page under the target's name would pass for the analyzer's output.
    if (QFileInfo::exists(target_) && !QFile::remove(target_))
        return refuse(QStringLiteral("Cannot replace the target HTML report file ") + target_);

    analyzerDone_ = false;
    analyzerError_.clear();
    // Reset on every run, so each run gets the full count (15 with the default Timing).
    pollsLeft_ = timing_.polls;
    analyzer_ = std::make_unique<QProcess>();
    analyzer_->setProgram(program);
    analyzer_->setArguments({source_, target_, QStringLiteral("y")});
    analyzer_->setWorkingDirectory(programFolder_);
    // A normal or crashed exit arrives here through finished(), which goes to analyzerEnded().
    connect(analyzer_.get(), &QProcess::finished, this, &AnalyzeReportModel::analyzerEnded);
    connect(analyzer_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only FailedToStart ends the run here; other errors also come with finished(), and
        // handling them here as well would call finish() twice.
        if (error == QProcess::FailedToStart) finish(false, analyzer_->errorString());
    });
    analyzer_->start();
    // start() may already have reported FailedToStart and run finish(), which releases analyzer_;
    // the timer is armed only if the run is still live.
    if (analyzer_) timer_.start(timing_.startDelayMs);
    return true;
}

void AnalyzeReportModel::analyzerEnded(int exitCode, QProcess::ExitStatus status) {
    analyzerDone_ = true;
    // Read before any finish() call, because cancel() releases the process.
    analyzerError_ = QString::fromLocal8Bit(analyzer_->readAllStandardError()).trimmed();
    if (status != QProcess::NormalExit || exitCode != 0) {
        const QString ending = status == QProcess::NormalExit ? QStringLiteral("Dowser ended with exit code %1.").arg(exitCode)
                                                              : QStringLiteral("Dowser crashed.");
        // The analyzer's own stderr text is preferred to the generic exit or crash line.
        finish(false, analyzerError_.isEmpty() ? ending : analyzerError_);
        return;
    }
    // A clean exit checks for the page at once rather than at the next tick; if the page is not
    // usable yet, the polling below goes on.
    lookForTarget();
}

// The page is taken once the analyzer has ended, or, from one that is still at work when the time
// is up, as it stands then.
void AnalyzeReportModel::lookForTarget() {
    // Guards against a tick arriving after finish() or cancel() has released the process.
    if (!analyzer_) return;
    const bool written = QFileInfo(target_).isFile();
    // Before the time is up, a page counts only once the analyzer has ended and recolouring has
    // succeeded.
    if (written && analyzerDone_ && recolourTarget()) return finish(true);
    if (pollsLeft_ <= 0) {
        // The time is up: a page that exists is taken as it stands, even from a running analyzer,
        // which finish() then kills.
        if (written && recolourTarget()) return finish(true);
        // With the default Timing: (5000 + 15 × 1000) / 1000 = 20 seconds.
        const int seconds = (timing_.startDelayMs + timing_.polls * timing_.pollIntervalMs) / 1000;
        // If the analyzer ended without a usable page, its stderr text is the detail; an empty one
        // leaves only the first line of the message.
        return finish(false, analyzerDone_ ? analyzerError_
                                           : QStringLiteral("Dowser wrote nothing within %1 seconds and was stopped.").arg(seconds));
    }
    --pollsLeft_;
    timer_.start(timing_.pollIntervalMs);
}

bool AnalyzeReportModel::recolourTarget() {
    QFile page(target_);
    // An unreadable page counts as not there yet, so polling continues.
    if (!page.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(page.readAll());
    page.close();
    const QString changed = recoloured(html);
    // A page with no body tag needs no rewrite and still counts as done.
    if (changed == html) return true;
    // Replaced in one step, so that the page is never seen half written.
    QSaveFile rewritten(target_);
    return rewritten.open(QIODevice::WriteOnly) && rewritten.write(changed.toUtf8()) >= 0 && rewritten.commit();
}

void AnalyzeReportModel::finish(bool success, const QString& detail) {
    // cancel() runs first, so isRunning() is already false inside signal handlers, and a handler
    // may call proceed() again.
    cancel();
    if (success) {
        emit succeeded(target_);
        return;
    }
    // Every failure starts with this line naming the target, whatever the cause.
    QString message = QStringLiteral("Cannot find target report file to display - ") + target_;
    if (!detail.isEmpty()) message += QLatin1Char('\n') + detail;
    emit failed(message);
}

void AnalyzeReportModel::cancel() {
    timer_.stop();
    if (!analyzer_) return;
    // Released before the kill, so isRunning() turns false at once and re-entry through finish()
    // finds no process.
    QProcess* analyzer = analyzer_.release();
    // Drops every connection to this model, including the lambda, so a killed process's finished()
    // never reaches analyzerEnded().
    analyzer->disconnect(this);
    if (analyzer->state() != QProcess::NotRunning) {
        analyzer->kill();
        analyzer->waitForFinished(kStopWaitMs);
    }
    // This may run inside the process's own signal: it goes once control is back in the loop.
    analyzer->deleteLater();
}

}  // namespace orx
