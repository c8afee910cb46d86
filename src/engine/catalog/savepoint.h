#pragma once

#include "engine/catalog/connection.h"

namespace orx::engine {

// Makes a group of catalog changes atomic whether or not the caller has a transaction open: outside
// one, it begins a transaction holding the write lock that release() commits; inside one, it nests
// as a savepoint. Destroyed without release(), it undoes everything done since it was made.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    Connection& connection_;
    bool began_;
    bool released_ = false;
};

}  // namespace orx::engine
