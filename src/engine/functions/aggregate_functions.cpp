/*
 * Adds Oracle-style VARIANCE, STDDEV and MEDIAN to SQLite as window functions that skip NULL and
 * empty text. Variance and standard deviation keep Welford moments directly in SQLite's aggregate
 * context: xStep adds a value, xInverse removes it, and xValue and xFinal read it. Median keeps a
 * heap multiset behind a pointer in the aggregate context, and only xFinal frees it. Each result
 * goes through Decimal so whole values come back as integers.
 */
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/functions/function_groups.h"
#include "engine/values/decimal.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

// NULL and '' are skipped, as Oracle's aggregates skip NULL.
std::optional<double> numericArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: case SQLITE_FLOAT: return sqlite3_value_double(v);
        case SQLITE_TEXT:
            if (sqlite3_value_bytes(v) == 0) return std::nullopt;
            // Text is parsed as an Oracle number; a parse failure throws, and the step callbacks
            // turn that into an SQL error.
            return parseNumber(reinterpret_cast<const char*>(sqlite3_value_text(v))).asNumber();
        default: return std::nullopt;
    }
}

// Fifteen significant digits, so that a variance of whole numbers reads as a whole number.
void resultNumber(sqlite3_context* ctx, double v) {
    // Rounding through Decimal trims binary noise, so a variance of whole numbers such as
    // 1.9999999999999998 becomes 2 and is returned as an int64.
    const Value n = numberValue(Decimal::fromDouble(v).toDouble());
    if (n.isInteger())
        sqlite3_result_int64(ctx, n.asInteger());
    else
        sqlite3_result_double(ctx, n.asNumber());
}

// Welford's running mean and squared deviations; removal lets the window slide.
struct Moments {
    // SQLite zero-fills a new aggregate context, so count, mean and squares all start at 0 without
    // a constructor.
    std::int64_t count;
    double mean;
    double squares;

    void add(double x) {
        ++count;
        const double delta = x - mean;
        // Adding 2 then 4: after 2, count is 1, mean 2 and squares 0; after 4, delta is 2, mean
        // becomes 3 and squares grows by 2 × (4 − 3) = 2, giving variance 2.
        mean += delta / static_cast<double>(count);
        squares += delta * (x - mean);
    }
    void remove(double x) {
        // Removing the last remaining row resets everything, so no division by zero can follow.
        if (count <= 1) {
            *this = Moments{};
            return;
        }
        // Recovers the mean without x: with mean 3 over 2 rows, removing 4 gives (6 − 4) / 1 = 2,
        // and squares drops by (4 − 2) × (4 − 3) = 2 to 0.
        const double previousMean = (mean * static_cast<double>(count) - x) / static_cast<double>(count - 1);
        squares -= (x - previousMean) * (x - mean);
        mean = previousMean;
        --count;
    }
    // Oracle's sample variance, 0 for a single row.
    double variance() const { return count < 2 ? 0.0 : std::max(squares, 0.0) / static_cast<double>(count - 1); }
};

template <class State>
State* state(sqlite3_context* ctx, bool create) {
    // With size 0 SQLite allocates nothing and returns null when no row has created the context
    // yet.
    return static_cast<State*>(sqlite3_aggregate_context(ctx, create ? static_cast<int>(sizeof(State)) : 0));
}

template <void (Moments::*Update)(double)>
void updateMoments(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        const std::optional<double> x = numericArg(argv[0]);
        // Skipped values never create the context, so a frame of only NULLs reports NULL.
        if (!x) return;
        Moments* m = state<Moments>(ctx, true);
        if (m == nullptr) return sqlite3_result_error_nomem(ctx);
        (m->*Update)(*x);
    } catch (...) {
        reportError(ctx);
    }
}

template <bool SquareRoot>
void momentsValue(sqlite3_context* ctx) {
    const Moments* m = state<Moments>(ctx, false);
    if (m == nullptr || m->count == 0) return sqlite3_result_null(ctx);
    resultNumber(ctx, SquareRoot ? std::sqrt(m->variance()) : m->variance());
}

// The aggregate context holds only a pointer: the ordered values live on the heap until xFinal.
struct MedianState {
    // Starts null because the context is zero-filled; the multiset is allocated on the first
    // non-null value.
    std::multiset<double>* values;
};

void medianStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        const std::optional<double> x = numericArg(argv[0]);
        if (!x) return;
        MedianState* s = state<MedianState>(ctx, true);
        if (s == nullptr) return sqlite3_result_error_nomem(ctx);
        if (s->values == nullptr) s->values = new std::multiset<double>;
        s->values->insert(*x);
    } catch (...) {
        reportError(ctx);
    }
}

void medianInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        const std::optional<double> x = numericArg(argv[0]);
        MedianState* s = state<MedianState>(ctx, false);
        if (!x || s == nullptr || s->values == nullptr) return;
        // Erasing through one iterator removes a single copy, so duplicates leave the window one
        // at a time.
        if (const auto it = s->values->find(*x); it != s->values->end()) s->values->erase(it);
    } catch (...) {
        reportError(ctx);
    }
}

void medianValue(sqlite3_context* ctx) {
    const MedianState* s = state<MedianState>(ctx, false);
    if (s == nullptr || s->values == nullptr || s->values->empty()) return sqlite3_result_null(ctx);
    const std::size_t n = s->values->size();
    // The lower middle element sits at (n − 1) / 2: for {1, 3, 5, 9} that is 3, and the median is
    // (3 + 5) / 2 = 4; for three values it is the middle one.
    const auto lower = std::next(s->values->begin(), static_cast<std::ptrdiff_t>((n - 1) / 2));
    const double median = n % 2 == 1 ? *lower : (*lower + *std::next(lower)) / 2;
    resultNumber(ctx, median);
}

void medianFinal(sqlite3_context* ctx) {
    // The value is read before the set is freed, since medianValue needs the set.
    medianValue(ctx);
    if (MedianState* s = state<MedianState>(ctx, false)) {
        delete s->values;
        s->values = nullptr;
    }
}

void registerWindow(sqlite3* db, const char* name, void (*step)(sqlite3_context*, int, sqlite3_value**),
                    void (*final)(sqlite3_context*), void (*value)(sqlite3_context*),
                    void (*inverse)(sqlite3_context*, int, sqlite3_value**)) {
    // Each function takes one argument; a registration failure throws with SQLite's message.
    const int rc = sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, step, final,
                                                  value, inverse, nullptr);
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("cannot register ") + name + ": " + sqlite3_errmsg(db));
}

}  // namespace

void registerStatisticAggregates(sqlite3* db) {
    // Moments are only read, never consumed, so the same callback serves as both xFinal and
    // xValue.
    registerWindow(db, "orx_variance", updateMoments<&Moments::add>, momentsValue<false>, momentsValue<false>,
                   updateMoments<&Moments::remove>);
    registerWindow(db, "orx_stddev", updateMoments<&Moments::add>, momentsValue<true>, momentsValue<true>,
                   updateMoments<&Moments::remove>);
    registerWindow(db, "orx_median", medianStep, medianFinal, medianValue, medianInverse);
}

}  // namespace orx::engine
