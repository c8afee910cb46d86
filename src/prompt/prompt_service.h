#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class QPrinter;

namespace orx {

enum class PromptKind { Information, Warning, Error };

// Every message box, confirmation and file dialog of the programs goes through one of these, so
// that the logic behind a window can run without one: the viewer shows real dialogs, tests script
// the answers and read back what was said.
class PromptService {
public:
    virtual ~PromptService() = default;

    virtual void message(const QString& text, PromptKind kind = PromptKind::Information) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const QString& question) = 0;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& filter) = 0;
    // The chosen folder, or an empty text when the user cancelled. Programs without a user to
    // ask choose none.
    virtual QString folderName(const QString& /*caption*/) { return {}; }
    // The print dialog: sets up `printer` for one print job; false when the user cancelled.
    // Programs without a user to ask print nothing.
    virtual bool choosePrinter(QPrinter& /*printer*/) { return false; }
};

// A refusal or failure meant for the user, with the fixed text to show. It travels to the
// application's error handler like a database error, which logs and shows it.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

}  // namespace orx
