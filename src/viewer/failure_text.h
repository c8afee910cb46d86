#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace orx {

// Runs `action` and gives the text the user sees for what it threw (a database error with its
// ORA- message, a refusal, any other exception), or nothing when it succeeded.
std::optional<QString> failureOf(const std::function<void()>& action);

// Runs an action of a page so that what it throws reaches the viewer's error handler.
using Guard = std::function<void(const std::function<void()>& action)>;

}  // namespace orx
