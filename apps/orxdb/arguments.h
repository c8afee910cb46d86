#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace orx::orxdb {

// The words after the command name: "--name value" options, "--flag" switches and positional
// words. Thrown on an option the command does not know or one missing its value.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // `options` take a value, `flags` stand alone; anything else starting with "--" is refused.
    Arguments(const QStringList& words, const std::set<QString>& options, const std::set<QString>& flags);

    const QStringList& positional() const { return positional_; }
    std::optional<QString> option(const QString& name) const;
    bool flag(const QString& name) const { return flags_.count(name) > 0; }

    // --root, else $ORX_INSTANCES, else the default instances folder.
    std::filesystem::path instancesRoot() const;

private:
    QStringList positional_;
    std::map<QString, QString> options_;
    std::set<QString> flags_;
};

}  // namespace orx::orxdb
