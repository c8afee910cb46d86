/*
 * Records every prompt in entries_ and answers questions and file dialogs from two queues filled
 * in advance by answer() and pickFile(). Open, save and folder dialogs all take from the one file
 * queue through nextFile.
 */
#include "prompt/scripted_prompts.h"

namespace orx {

void ScriptedPrompts::message(const QString& text, PromptKind kind) { entries_.append({kind, text, false}); }

bool ScriptedPrompts::confirm(const QString& question) {
    // The question is recorded before the queue is checked, so it is in texts() even when
    // logic_error escapes.
    entries_.append({PromptKind::Information, question, true});
    if (answers_.empty()) throw std::logic_error("unscripted question: " + question.toStdString());
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

QString ScriptedPrompts::nextFile(const QString& caption) {
    entries_.append({PromptKind::Information, caption, true});
    if (files_.empty()) throw std::logic_error("unscripted file dialog: " + caption.toStdString());
    QString path = files_.front();
    files_.pop_front();
    return path;
}

QString ScriptedPrompts::openFileName(const QString& caption, const QString&) { return nextFile(caption); }
QString ScriptedPrompts::saveFileName(const QString& caption, const QString&) { return nextFile(caption); }
QString ScriptedPrompts::folderName(const QString& caption) { return nextFile(caption); }

QStringList ScriptedPrompts::texts() const {
    QStringList result;
    for (const Entry& entry : entries_) result.append(entry.text);
    return result;
}

}  // namespace orx
