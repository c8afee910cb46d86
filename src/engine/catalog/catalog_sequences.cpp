/*
 * Implements CREATE and DROP SEQUENCE and NEXTVAL/CURRVAL on top of orx$sequences. createSequence
 * fills in omitted bounds and start value from the sign of the increment, checks them, and stores
 * the start as last_number. nextValue reads that row and returns last_number, wrapping to the
 * opposite bound when the sequence cycles. It then writes back last_number plus the increment.
 * Each value returned is also put in the session's currval map under the storage name;
 * currentValue reads that map and dropSequence clears it, so CURRVAL works only after a NEXTVAL in
 * the same session.
 */
#include "engine/catalog/catalog.h"

#include "engine/catalog/savepoint.h"
#include "engine/values/ora_error.h"

#include <limits>

namespace orx::engine {
namespace {

// Oracle's unbounded limits are 28 digits; the engine counts in 64 bits.
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
// This is one above the int64 minimum, so the descending default MINVALUE and the saturated value
// in nextValue are both -(2^63 - 1), the mirror of largest.
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min() + 1;

}  // namespace

void Catalog::createSequence(const std::string& actor, const SequenceDefinition& sequence) {
    requireSchemaPrivilege(actor, sequence.owner, "CREATE SEQUENCE", "CREATE ANY SEQUENCE");
    if (sequence.incrementBy == 0) throw OraError(4002, "INCREMENT must be a non-zero integer");
    const bool ascending = sequence.incrementBy > 0;
    // Defaults follow the direction. INCREMENT BY -2 alone gives MINVALUE smallest, MAXVALUE -1
    // and START WITH -1. INCREMENT BY 5 alone gives 1, largest and 1.
    const std::int64_t minValue = sequence.minValue.value_or(ascending ? 1 : smallest);
    const std::int64_t maxValue = sequence.maxValue.value_or(ascending ? largest : -1);
    const std::int64_t start = sequence.startWith.value_or(ascending ? minValue : maxValue);
    // These checks run on the filled-in values, so MAXVALUE 0 with a positive increment and no
    // MINVALUE fails here, because 1 >= 0.
    if (minValue >= maxValue) throw OraError(4004, "MINVALUE must be less than MAXVALUE");
    if (start < minValue) throw OraError(4006, "START WITH cannot be less than MINVALUE");
    if (start > maxValue) throw OraError(4008, "START WITH cannot be more than MAXVALUE");
    // All checks run before the savepoint is taken, so a rejected CREATE SEQUENCE writes nothing.
    requireNameFree(sequence.owner, sequence.name, ObjectType::Sequence);
    Savepoint savepoint(db_);
    registerObject(sequence.owner, sequence.name, ObjectType::Sequence);
    // last_number starts at the START WITH value, which is the first value nextValue returns.
    db_.run("INSERT INTO orx$sequences (owner, name, min_value, max_value, increment_by, cycle_flag, cache_size, last_number) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            sequence.owner, sequence.name, minValue, maxValue, sequence.incrementBy, sequence.cycle ? "Y" : "N", sequence.cache, start);
    savepoint.release();
}

void Catalog::dropSequence(const std::string& actor, const std::string& owner, const std::string& name) {
    // Existence is checked before the privilege, so a missing sequence reports not-found whoever
    // asks.
    if (findObject(owner, name) != ObjectType::Sequence) throw OraError::sequenceNotFound();
    requireSchemaPrivilege(actor, owner, "", "DROP ANY SEQUENCE");
    Savepoint savepoint(db_);
    db_.run("DELETE FROM orx$sequences WHERE owner = ? AND name = ?", owner, name);
    forgetObject(owner, name, ObjectType::Sequence);
    savepoint.release();
    // This clears CURRVAL only in this session's map, so a later CURRVAL here raises ORA-08002.
    db_.session().currval.erase(storageName(owner, name));
}

std::int64_t Catalog::nextValue(const std::string& owner, const std::string& name) {
    auto row = db_.prepare("SELECT min_value, max_value, increment_by, cycle_flag, last_number FROM orx$sequences WHERE owner = ? AND name = ?",
                           owner, name);
    if (!row.step()) throw OraError::sequenceNotFound();
    const std::int64_t minValue = row.integer(0), maxValue = row.integer(1), increment = row.integer(2);
    const bool cycles = row.text(3) == "Y";
    std::int64_t value = row.integer(4);
    row.step();  // finishes the read before the write below

    // last_number leaves the bounds only after a call has stepped past one. With min 1, max 3 and
    // increment 1, a call returns 3 and stores 4. The next call then raises ORA-08004, or with
    // CYCLE returns 1.
    if (value > maxValue || value < minValue) {
        if (!cycles)
            throw OraError(8004, "sequence " + name + ".NEXTVAL " + (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                     " and cannot be instantiated");
        value = increment > 0 ? minValue : maxValue;
    }
    std::int64_t following = 0;
    // The addition saturates at the int64 limits instead of wrapping, so the stored next value
    // never changes sign through overflow.
    if (__builtin_add_overflow(value, increment, &following)) following = increment > 0 ? largest : smallest;
    db_.run("UPDATE orx$sequences SET last_number = ? WHERE owner = ? AND name = ?", following, owner, name);
    // CURRVAL is set only after the UPDATE has run, so a failing write leaves the session's
    // CURRVAL as it was.
    db_.session().currval[storageName(owner, name)] = value;
    return value;
}

// This reads only the session map, never orx$sequences, so it returns the value this session last
// got even after later NEXTVAL calls have moved last_number on.
std::int64_t Catalog::currentValue(const std::string& owner, const std::string& name) {
    const auto found = db_.session().currval.find(storageName(owner, name));
    if (found == db_.session().currval.end()) throw OraError(8002, "sequence " + name + ".CURRVAL is not yet defined in this session");
    return found->second;
}

}  // namespace orx::engine
