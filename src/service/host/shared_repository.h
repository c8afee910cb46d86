#pragma once

#include "repository/db/db_session.h"

#include <mutex>

namespace orx::service {

// The one repository session all workers write through. A worker's statements and their commit run
// under the lock as one unit, so no statement of another worker lands between them.
class SharedRepository {
public:
    explicit SharedRepository(db::DbSession& session) : session_(session) {}

    template <class Work>
    decltype(auto) use(Work&& work) {
        const std::lock_guard lock(mutex_);
        return std::forward<Work>(work)(session_);
    }

private:
    std::mutex mutex_;
    db::DbSession& session_;
};

}  // namespace orx::service
