#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace orx::engine {

// What the orx_ functions need from the session that runs the statement.
struct FunctionContext {
    std::function<double()> now;  // the statement's sysdate as a day number (honours fixed_date)
    std::function<std::string()> currentUser;
};

// Registers every orx_ function on the connection; ctx must outlive the connection.
void registerOracleFunctions(sqlite3* db, const FunctionContext* ctx);

}  // namespace orx::engine
