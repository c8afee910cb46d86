#pragma once

#include "viewer/models/analyze_report_model.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orx {

class PromptService;

// "Analyze STATSPACK Report": a STATSPACK text report (a spool file) in, the analyzer's HTML page
// of findings out. While the analyzer works the window shows a busy bar and offers Cancel; a
// failure is shown and the window stays open. On success it hands the page on with reportReady()
// and closes.
class AnalyzeReportWindow : public QDialog {
    Q_OBJECT
public:
    // `databaseName` starts the name suggested for saving the page.
    AnalyzeReportWindow(PromptService& prompts, QString programFolder, QString databaseName,
                        AnalyzeReportModel::Timing timing = {}, QWidget* parent = nullptr);

    AnalyzeReportModel& analysis() { return analysis_; }
    QLineEdit* sourceEdit() const { return source_; }
    QLineEdit* targetEdit() const { return target_; }
    QPushButton* proceedButton() const { return proceed_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* busyBar() const { return busy_; }

    static QString informationText();

signals:
    // The analysed page, the title of the page that shows it and the name suggested for saving it
    // (the database name, a blank and the current date and time).
    void reportReady(const QString& reportFile, const QString& pageTitle, const QString& suggestedName);

private:
    void proceed();
    void setRunning(bool running);
    void succeeded(const QString& reportFile);
    void failed(const QString& message);

    PromptService& prompts_;
    QString databaseName_;
    AnalyzeReportModel analysis_;
    QLineEdit* source_;
    QLineEdit* target_;
    QPushButton* proceed_;
    QPushButton* close_;
    QPushButton* cancel_;
    QProgressBar* busy_;
    QLabel* status_;
};

}  // namespace orx
