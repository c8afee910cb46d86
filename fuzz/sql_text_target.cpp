#include "fuzz_targets.h"

#include "engine/catalog/catalog.h"
#include "engine/catalog/instance_store.h"
#include "engine/session/catalog_lookup.h"
#include "engine/sql/parser.h"
#include "engine/translate/translator.h"
#include "engine/values/ora_error.h"
#include "engine/workload/repository_install.h"
#include "repository/db/script_splitter.h"

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace orx::fuzz {
namespace {

using namespace orx::engine;

// A 10.2 instance with STATSPACK and AWR, so that the shipped report texts resolve their tables, as
// PERFSTAT sees it. Statements are translated but never run, so one instance serves every input.
class TranslationInstance {
public:
    TranslationInstance() {
        if (!folder_.isValid()) throw std::runtime_error("Cannot create a folder for the fuzzing instance");
        const std::filesystem::path root = folder_.path().toStdString();
        InstanceOptions options;
        options.sysPassword = "sys";
        InstanceStore store(root);
        store.create("FUZZ", options);
        ConnectRequest sys{root, "FUZZ", "sys", "sys", SessionMode::SysDba};
        workload::installStatspack(sys, "perfstat");
        workload::installAwr(*workload::connectWithWorkload(sys));
        session_ = workload::connectWithWorkload({root, "FUZZ", "perfstat", "perfstat", SessionMode::Normal});
        connection_ = store.open("FUZZ");
        connection_->setSessionUser(user_);
        catalog_ = std::make_unique<Catalog>(*connection_);
        lookup_ = std::make_unique<CatalogLookup>(*catalog_, user_);
    }

    // Queries go through the session, which resolves stored and supplied functions too; it
    // translates DML only when running it, so DML is translated against the catalog directly.
    void translate(const std::string& text) {
        const sql::Statement statement = sql::parseStatement(text);
        const translate::BindTypes binds;
        switch (statement.kind) {
        case sql::StatementKind::Select: session_->prepare(text)->describe(); break;
        case sql::StatementKind::Insert: translate::translateInsert(*statement.insert, *lookup_, binds); break;
        case sql::StatementKind::Update: translate::translateUpdate(*statement.update, *lookup_, binds); break;
        case sql::StatementKind::Delete: translate::translateDelete(*statement.remove, *lookup_, binds); break;
        default: break;  // DDL and PL/SQL go further only when they run
        }
    }

private:
    QTemporaryDir folder_;
    const std::string user_ = "PERFSTAT";
    std::unique_ptr<Session> session_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Catalog> catalog_;
    std::unique_ptr<CatalogLookup> lookup_;
};

TranslationInstance& instance() {
    static TranslationInstance translationInstance;
    return translationInstance;
}

}  // namespace

int fuzzSqlText(const std::uint8_t* data, std::size_t size) {
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const db::ScriptItem& item : db::splitScript(script)) {
        if (item.kind == db::ScriptItem::Kind::Command) continue;
        try {
            instance().translate(item.text.toStdString());
        } catch (const OraError&) {
        }
    }
    return 0;
}

}  // namespace orx::fuzz
