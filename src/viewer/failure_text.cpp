/*
 * Turns whatever an action throws into the text the user sees. The specific database and refusal
 * types are caught before std::exception, so their own text wins; anything not derived from
 * std::exception still propagates.
 */
#include "viewer/failure_text.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_error.h"

namespace orx {

std::optional<QString> failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::DbError& error) {
        return error.message();
    } catch (const UserError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

}  // namespace orx
