/*
 * Declares the session's Cursor implementation: the text, its lazily parsed tree, the binds, the
 * open query's lease with its described columns, and the row count.
 */
#pragma once

#include "engine/session/engine_session_impl.h"

namespace orx::engine {

class EngineCursor : public Cursor {
public:
    EngineCursor(EngineSession& session, std::string text);

    void setBind(const std::string& name, const Value& value, ValueType type, BindDirection direction) override;
    std::vector<std::string> bindNames() const override;
    const std::vector<ColumnDescription>& describe() override;
    void execute() override;
    bool isQuery() const override;
    const std::vector<ColumnDescription>& columns() const override { return columns_; }
    bool next() override;
    Value value(int column) const override;
    std::int64_t rowsAffected() const override { return rowsAffected_; }
    Value bindValue(const std::string& name) const override;
    void close() override;

private:
    const sql::Statement& statement();
    StatementLease compileQuery();
    void describeFrom(const translate::Translation& translation);

    EngineSession& session_;
    std::string text_;
    // Empty until first parsed; shared with the session's parse cache.
    std::shared_ptr<const sql::Statement> statement_;
    Binds binds_;
    // Holds the compiled query between execute and the end of its rows.
    StatementLease open_;
    std::vector<ColumnDescription> columns_;
    std::int64_t rowsAffected_ = 0;
    // True only while next has a current row, which is what value checks.
    bool onRow_ = false;
};

}  // namespace orx::engine
