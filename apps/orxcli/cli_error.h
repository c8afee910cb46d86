#pragma once

#include <QString>

#include <stdexcept>

namespace orx::orxcli {

// A command that cannot do its work: one line for standard error, exit code 1.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace orx::orxcli
