#pragma once

#include "viewer/models/create_schema_model.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orx {

// "Create Repository Schema": a window of its own over CreateSchemaModel.
class CreateSchemaPage : public QWidget {
    Q_OBJECT
public:
    // Called with "schema/password@database" when the user chose to install the repository now.
    using InstallNow = std::function<void(const QString& pendingConnectString)>;
    using ErrorReporter = std::function<void(const QString& message)>;

    CreateSchemaPage(std::shared_ptr<const db::Driver> driver, PromptService& prompts, const QString& scriptPath,
                     InstallNow installNow, ErrorReporter reportError, QWidget* parent = nullptr);

private:
    void connectDba();
    void submit();
    template <typename F>
    void guarded(F&& action);

    CreateSchemaModel model_;
    InstallNow installNow_;
    ErrorReporter reportError_;
    QLineEdit* dbaUser_;
    QLineEdit* dbaPassword_;
    QLineEdit* database_;
    QComboBox* mode_;
    QPushButton* connect_;
    QLineEdit* schema_;
    QLineEdit* password_;
    QLineEdit* confirm_;
    QComboBox* defaultTablespace_;
    QComboBox* temporaryTablespace_;
    QPushButton* submit_;
};

}  // namespace orx
