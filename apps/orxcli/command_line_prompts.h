#pragma once

#include "prompt/prompt_service.h"

#include <QStringList>

namespace orx::orxcli {

// Prompts of a program without a user to answer: messages are kept for the command to report,
// questions are answered No and no file is picked.
class CommandLinePrompts : public PromptService {
public:
    void message(const QString& text, PromptKind kind) override;
    bool confirm(const QString& question) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& filter) override;

    QString lastMessage() const { return messages_.isEmpty() ? QString() : messages_.last(); }

private:
    QStringList messages_;
};

}  // namespace orx::orxcli
