/*
 * Adapts the embedded engine to the Driver interfaces. EngineDriver::connect builds an engine
 * connect request and wraps the engine session in an EngineConnection, whose prepare wraps each
 * engine cursor in an EngineCursor. Strings cross as std::string, values and types go through the
 * engine_values converters, and enums go through the small mapping functions here. Most engine
 * calls run inside translated, so an engine OraError reaches callers as a DbError with the same
 * code and message.
 */
#include "repository/db/engine_driver.h"

#include "repository/db/db_error.h"
#include "repository/db/engine_values.h"

#include "engine/session/engine_session.h"
#include "engine/values/ora_error.h"
#include "engine/workload/workload_registration.h"

namespace orx::db {
namespace {

// Runs an engine call and turns its Oracle error into the layer's.
template <class Call>
auto translated(Call&& call) -> decltype(call()) {
    try {
        // Works for void calls too, since returning a void expression is allowed; only OraError is
        // translated, and any other exception passes through.
        return call();
    } catch (const engine::OraError& error) {
        throw DbError(error.code(), QString::fromStdString(error.message()));
    }
}

engine::SessionMode engineModeOf(ConnectMode mode) {
    // A value outside the listed cases falls out of the switch to Normal, the same as Normal
    // itself.
    switch (mode) {
    case ConnectMode::SysDba: return engine::SessionMode::SysDba;
    case ConnectMode::SysOper: return engine::SessionMode::SysOper;
    case ConnectMode::Normal: break;
    }
    return engine::SessionMode::Normal;
}

engine::BindDirection engineDirectionOf(BindDirection direction) {
    // Same shape as engineModeOf: anything that is not Out or InOut becomes In.
    switch (direction) {
    case BindDirection::Out: return engine::BindDirection::Out;
    case BindDirection::InOut: return engine::BindDirection::InOut;
    case BindDirection::In: break;
    }
    return engine::BindDirection::In;
}

// The reverse mapping, used for described procedure parameters.
BindDirection directionOf(engine::BindDirection direction) {
    switch (direction) {
    case engine::BindDirection::Out: return BindDirection::Out;
    case engine::BindDirection::InOut: return BindDirection::InOut;
    case engine::BindDirection::In: break;
    }
    return BindDirection::In;
}

std::vector<ColumnInfo> columnsOf(const std::vector<engine::ColumnDescription>& descriptions) {
    std::vector<ColumnInfo> columns;
    columns.reserve(descriptions.size());
    for (const auto& column : descriptions)
        columns.push_back({QString::fromStdString(column.name), fieldTypeOf(column.type), column.displayWidth});
    return columns;
}

class EngineCursor : public DriverCursor {
public:
    // Takes sole ownership of the engine cursor.
    explicit EngineCursor(std::unique_ptr<engine::Cursor> cursor) : cursor_(std::move(cursor)) {}

    QStringList bindNames() const override {
        QStringList names;
        // Names keep the engine's order and are converted one by one from std::string.
        for (const auto& name : translated([&] { return cursor_->bindNames(); }))
            names.append(QString::fromStdString(name));
        return names;
    }

    void setBind(const QString& name, const BindValue& bind) override {
        translated([&] {
            // The bind's value and type are converted separately, so a null value can still carry
            // its declared type, such as a Number output bind.
            cursor_->setBind(name.toStdString(), engineValueOf(bind.value), engineTypeOf(bind.type),
                             engineDirectionOf(bind.direction));
        });
    }

    std::vector<ColumnInfo> describe() override {
        return translated([&] { return columnsOf(cursor_->describe()); });
    }

    void execute() override {
        translated([&] { cursor_->execute(); });
    }

    bool isQuery() const override { return cursor_->isQuery(); }

    std::vector<ColumnInfo> columns() const override { return columnsOf(cursor_->columns()); }

    bool next() override {
        return translated([&] { return cursor_->next(); });
    }

    FieldValue value(int column) const override {
        return translated([&] { return fieldValueOf(cursor_->value(column)); });
    }

    FieldValue bindValue(const QString& name) const override {
        return translated([&] { return fieldValueOf(cursor_->bindValue(name.toStdString())); });
    }

    qint64 rowsAffected() const override { return cursor_->rowsAffected(); }

private:
    std::unique_ptr<engine::Cursor> cursor_;
};

class EngineConnection : public DriverConnection {
public:
    // Owns the engine session; destroying the connection destroys the session.
    explicit EngineConnection(std::unique_ptr<engine::Session> session) : session_(std::move(session)) {}

    std::unique_ptr<DriverCursor> prepare(const QString& sql) override {
        // The engine cursor is created inside translated, so an error while preparing becomes a
        // DbError before any EngineCursor exists.
        return translated([&] { return std::make_unique<EngineCursor>(session_->prepare(sql.toStdString())); });
    }

    void commit() override {
        translated([&] { session_->commit(); });
    }

    void rollback() override {
        translated([&] { session_->rollback(); });
    }

    QString serverVersion() const override {
        return translated([&] { return QString::fromStdString(session_->serverVersion()); });
    }

    std::vector<ProcedureParameter> describeProcedure(const QString& name, int overload) override {
        return translated([&] {
            std::vector<ProcedureParameter> parameters;
            // Each described parameter keeps its order, name, mapped type, direction and default
            // flag.
            for (const auto& parameter : session_->describeProcedure(name.toStdString(), overload))
                parameters.push_back({QString::fromStdString(parameter.name), fieldTypeOf(parameter.type),
                                      directionOf(parameter.direction), parameter.hasDefault});
            return parameters;
        });
    }

    void enableOutput(bool on) override {
        translated([&] { session_->enableOutput(on); });
    }

    QStringList takeOutput() override {
        QStringList lines;
        for (const auto& line : translated([&] { return session_->takeOutput(); }))
            lines.append(QString::fromStdString(line));
        return lines;
    }

private:
    std::unique_ptr<engine::Session> session_;
};

}  // namespace

// The instances behind the driver are the simulated databases: their sessions carry the workload.
EngineDriver::EngineDriver(std::filesystem::path instancesRoot) : root_(std::move(instancesRoot)) {
    // Runs on every construction of an EngineDriver, before any connect through it.
    engine::workload::registerWorkload();
}

std::unique_ptr<DriverConnection> EngineDriver::connect(const LoginRequest& request) const {
    engine::ConnectRequest engineRequest;
    // The root is passed on as given, including an empty one.
    engineRequest.root = root_;
    // The logon's server text becomes the engine's connect identifier, which names an instance
    // under the root.
    engineRequest.connectId = request.server.toStdString();
    engineRequest.user = request.user.toStdString();
    engineRequest.password = request.password.toStdString();
    engineRequest.mode = engineModeOf(request.mode);
    return translated([&] { return std::make_unique<EngineConnection>(engine::Session::connect(engineRequest)); });
}

}  // namespace orx::db
