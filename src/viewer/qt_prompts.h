#pragma once

#include "prompt/prompt_service.h"

class QWidget;

namespace orx {

// The prompt service of the viewer: message boxes and file dialogs over the active window.
class QtPrompts : public PromptService {
public:
    void message(const QString& text, PromptKind kind) override;
    bool confirm(const QString& question) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& filter) override;
    QString folderName(const QString& caption) override;
    bool choosePrinter(QPrinter& printer) override;
};

}  // namespace orx
