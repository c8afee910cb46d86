#pragma once

#include <QString>

class QWidget;

namespace orx {

class PromptService;

// Asks for a text file with the dialog `caption` and writes `text` in UTF-8, whole or not at all;
// false when cancelled or failed (the failure has been shown).
bool saveTextToFile(const QString& text, const QString& caption, PromptService& prompts);
// Prints `text` as plain text after the print dialog, under the document name `title`.
void printText(const QString& text, const QString& title, QWidget* parent);

}  // namespace orx
