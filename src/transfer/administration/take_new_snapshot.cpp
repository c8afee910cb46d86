/*
 * Takes a STATSPACK or AWR snapshot on demand by running a one-line PL/SQL block. The user
 * confirms first, then the block runs inside db::inTransaction, then an optional callback runs,
 * then a closing message is shown. Both public functions share one helper and differ only in their
 * three texts.
 */
#include "transfer/administration/take_new_snapshot.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::transfer {
namespace {

// The three texts of one snapshot kind: the confirmation question, the PL/SQL block that is
// executed, and the closing message.
struct SnapshotTexts {
    const char* question;
    const char* block;
    const char* done;
};

bool takeSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged,
                  const SnapshotTexts& texts) {
    // A refused confirmation returns false before anything touches the database.
    if (!prompts.confirm(QString::fromLatin1(texts.question))) return false;
    // If the block throws, the exception leaves here, so neither the callback nor the message
    // below runs.
    db::inTransaction(session, [&] {
        db::DbStatement snap(session);
        snap.setSql(QString::fromLatin1(texts.block));
        snap.execute();
    });
    // The callback is optional: an empty std::function is skipped.
    if (historyChanged) historyChanged();
    prompts.message(QString::fromLatin1(texts.done));
    return true;
}

}  // namespace

bool takeNewSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged) {
    return takeSnapshot(session, prompts, historyChanged,
                        {"Are you sure to manually take a new STATSPACK snapshot now?", "Begin Statspack.Snap; End;",
                         "A new STATSPACK snapshot has been successfully taken. "});
}

bool takeNewAwrSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged) {
    return takeSnapshot(session, prompts, historyChanged,
                        {"Are you sure to manually take a new AWR snapshot now?",
                         "Begin dbms_workload_repository.create_snapshot; End;",
                         "A new AWR snapshot has been successfully taken. "});
}

}  // namespace orx::transfer
