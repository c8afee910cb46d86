#include "transfer/administration/take_new_snapshot.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::transfer {

bool takeNewSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged) {
    if (!prompts.confirm(QStringLiteral("Are you sure to manually take a new STATSPACK snapshot now?"))) return false;
    db::inTransaction(session, [&] {
        db::DbStatement snap(session);
        snap.setSql(QStringLiteral("Begin Statspack.Snap; End;"));
        snap.execute();
    });
    if (historyChanged) historyChanged();
    prompts.message(QStringLiteral("A new STATSPACK snapshot has been successfully taken. "));
    return true;
}

}  // namespace orx::transfer
