#pragma once

#include "engine/session/sqlite_statement.h"
#include "engine/translate/translator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orx::engine {

// A translated statement with its prepared SQLite statement, kept by the session for reuse.
struct CompiledStatement {
    translate::Translation translation;
    std::unique_ptr<SqliteStatement> stmt;
    bool busy = false;
};

// Marks a compiled statement in use until it goes, so that a nested use (a PL/SQL function called
// from the same statement) prepares its own copy instead of resetting this one.
class StatementLease {
public:
    StatementLease() = default;
    StatementLease(std::shared_ptr<CompiledStatement> compiled) : compiled_(std::move(compiled)) { compiled_->busy = true; }
    ~StatementLease() { release(); }
    StatementLease(StatementLease&& other) noexcept : compiled_(std::move(other.compiled_)) {}
    StatementLease& operator=(StatementLease&& other) noexcept {
        if (this != &other) {
            release();
            compiled_ = std::move(other.compiled_);
        }
        return *this;
    }
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;

    CompiledStatement* operator->() const { return compiled_.get(); }
    CompiledStatement& operator*() const { return *compiled_; }
    explicit operator bool() const { return compiled_ != nullptr; }

    void release() {
        if (!compiled_) return;
        compiled_->stmt->reset();
        compiled_->busy = false;
        compiled_.reset();
    }

private:
    std::shared_ptr<CompiledStatement> compiled_;
};

using ParameterSource = std::function<Value(const translate::Parameter&)>;

// Binds every parameter of the translation from the source.
void bindParameters(CompiledStatement& compiled, const ParameterSource& source);

// The session's compiled statements by key (statement text and bind types).
class StatementCache {
public:
    using Compile = std::function<translate::Translation()>;

    StatementLease lease(sqlite3* db, const std::string& key, const Compile& compile);
    void clear() { entries_.clear(); }

private:
    static constexpr std::size_t kCapacity = 512;
    std::map<std::string, std::shared_ptr<CompiledStatement>> entries_;
};

}  // namespace orx::engine
