/*
 * Keeps every message in order for lastMessage, and answers every question with false and every
 * file request with an empty name.
 */
#include "command_line_prompts.h"

namespace orx::orxcli {

void CommandLinePrompts::message(const QString& text, PromptKind) { messages_.append(text); }

bool CommandLinePrompts::confirm(const QString&) { return false; }

QString CommandLinePrompts::openFileName(const QString&, const QString&) { return {}; }

QString CommandLinePrompts::saveFileName(const QString&, const QString&) { return {}; }

}  // namespace orx::orxcli
