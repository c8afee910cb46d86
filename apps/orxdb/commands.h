#pragma once

#include <QStringList>

namespace orx::orxdb {

// One function per command, given the words after the command's name; each returns the exit
// status and reports its own errors on standard error.
int createCommand(const QStringList& words);
int demoCommand(const QStringList& words);
int dropCommand(const QStringList& words);
int jobsCommand(const QStringList& words);
int listCommand(const QStringList& words);
int restartCommand(const QStringList& words);
int sqlCommand(const QStringList& words);

}  // namespace orx::orxdb
