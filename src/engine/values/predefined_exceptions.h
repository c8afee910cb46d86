#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orx::engine {

// PL/SQL's predefined exceptions (package STANDARD): the name a handler or RAISE uses and the
// Oracle error it stands for, with the error's text.
struct PredefinedException {
    std::string_view name;
    int code;
    std::string_view message;
};

const PredefinedException* predefinedException(std::string_view name);
// The text Oracle gives the error of a predefined exception; "" for other codes.
std::string predefinedMessage(int code);

}  // namespace orx::engine
