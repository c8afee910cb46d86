#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace orx::cli {

// The words after a command's name: "--name value" options, "--name value value" pairs, "--flag"
// switches and positional words. Thrown on an option the command does not know, one missing its
// value, or a required option not given.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // `options` take a value, `pairs` two, `flags` stand alone; anything else starting with "--"
    // is refused.
    Arguments(const QStringList& words, const std::set<QString>& options, const std::set<QString>& flags,
              const std::set<QString>& pairs = {});

    const QStringList& positional() const { return positional_; }
    // The last value of an option given more than once.
    std::optional<QString> option(const QString& name) const;
    // Every value of an option, in the order given.
    QStringList values(const QString& name) const;
    // The option's value; UsageError when it was not given.
    QString required(const QString& name) const;
    std::optional<std::pair<QString, QString>> pair(const QString& name) const;
    bool flag(const QString& name) const { return flags_.count(name) > 0; }

private:
    QStringList positional_;
    std::map<QString, QStringList> options_;
    std::map<QString, std::pair<QString, QString>> pairs_;
    std::set<QString> flags_;
};

}  // namespace orx::cli
