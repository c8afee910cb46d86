#pragma once

#include "prompt/prompt_service.h"

#include <QList>

#include <deque>

namespace orx {

// Prompts with answers given in advance, for running window logic without windows. Every text
// shown or asked is recorded in order. A question or file dialog with no answer left throws
// std::logic_error, so an unexpected prompt fails the test that caused it.
class ScriptedPrompts : public PromptService {
public:
    struct Entry {
        PromptKind kind = PromptKind::Information;
        QString text;
        bool isQuestion = false;
    };

    void answer(bool yes) { answers_.push_back(yes); }
    void pickFile(const QString& path) { files_.push_back(path); }

    void message(const QString& text, PromptKind kind) override;
    bool confirm(const QString& question) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& filter) override;
    // Folders come from the same queue as files.
    QString folderName(const QString& caption) override;

    const QList<Entry>& entries() const { return entries_; }
    // Every text shown or asked, in order.
    QStringList texts() const;
    QString lastText() const { return entries_.isEmpty() ? QString() : entries_.last().text; }
    bool allAnswersUsed() const { return answers_.empty() && files_.empty(); }
    void clear() { entries_.clear(); }

private:
    QString nextFile(const QString& caption);

    QList<Entry> entries_;
    std::deque<bool> answers_;
    std::deque<QString> files_;
};

}  // namespace orx
