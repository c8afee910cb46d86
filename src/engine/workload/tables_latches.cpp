/*
 * Builds the latch views from one derivation. latchFigures turns logical reads and each
 * LatchDefinition's rates into 13 counters. latch reports them whole, latchParent and
 * latchChildren split them by share, and latchMisses spreads them over code locations. Figures are
 * indexed by the Figure enum and appended in that order, which latchFigureColumns must follow. A
 * latch with children gives its parent 1% and splits the rest among the children by model-drawn
 * weights.
 */
#include "engine/workload/dynamic_table.h"

#include <array>
#include <map>

namespace orx::engine::workload {
namespace {

// A latch's counters in v$latch column order, from GETS to WAIT_TIME.
enum Figure { Gets, Misses, Sleeps, ImmediateGets, ImmediateMisses, WaitersWoken, WaitsHolding, SpinGets, Sleep1, Sleep2, Sleep3, Sleep4, WaitTime };
// Must equal the number of Figure enumerators, since Figures is indexed by them.
constexpr std::size_t figureCount = 13;
using Figures = std::array<std::int64_t, figureCount>;

Figures latchFigures(const InstanceState& state, const LatchDefinition& d) {
    const double logical = static_cast<double>(state.statistic(stat::logicalReads));
    // Gets are logical reads times the latch's rate times a model spread between 0.9 and 1.1. With
    // 1200000 gets and a 0.01 miss share this gives 12000 misses, 1000 sleeps, 30000 immediate
    // gets, 15 immediate misses, 11000 spin gets, 900 in SLEEP1, 83 in SLEEP2 and wait time
    // 1800000.
    const auto gets = static_cast<std::int64_t>(logical * d.getsPerLogicalRead * state.model().spread(d.name, 0.9, 1.1));
    const auto misses = static_cast<std::int64_t>(static_cast<double>(gets) * d.missShare);
    const std::int64_t sleeps = misses / 12;
    const std::int64_t immediate = gets / 40;
    return {gets, misses, sleeps, immediate, immediate / 2000, sleeps / 3, sleeps / 5, misses - sleeps, sleeps * 9 / 10, sleeps / 12, 0, 0,
            sleeps * 1800};
}

// Each figure scaled by share; rounding down keeps every scaled counter growing with the total.
Figures scaled(const Figures& figures, double share) {
    Figures part{};
    // Each element is truncated toward zero after scaling.
    for (std::size_t i = 0; i < figureCount; ++i) part[i] = static_cast<std::int64_t>(static_cast<double>(figures[i]) * share);
    return part;
}

void append(Row& row, const Figures& figures) {
    // Appends the counters in Figure order after the identifying columns the row already holds.
    for (const std::int64_t value : figures) row.push_back(number(value));
}

// Latches that come as a set of children; the parent itself is rarely taken.
const std::map<std::string, int>& childCounts() {
    static const std::map<std::string, int> counts = {
        {"cache buffers chains", 16}, {"cache buffers lru chain", 8}, {"shared pool", 7}, {"library cache", 7},
        {"row cache objects", 9},     {"redo allocation", 4},         {"enqueue hash chains", 4}, {"checkpoint queue latch", 8},
    };
    return counts;
}
// The parent's share of a latch that has children; the children split the remaining 99%.
constexpr double parentShare = 0.01;

int childCount(const LatchDefinition& d) {
    const auto found = childCounts().find(d.name);
    // Latches absent from childCounts have no children.
    return found == childCounts().end() ? 0 : found->second;
}

std::vector<double> childShares(const InstanceState& state, const LatchDefinition& d) {
    std::vector<double> weights;
    double total = 0;
    for (int child = 1; child <= childCount(d); ++child) {
        // One child of the buffer chains is hot: the blocks everybody reads hash to it.
        const double weight = state.model().spread(d.name + "#" + std::to_string(child), 0.3, 1.7) * (d.number == 1 && child == 3 ? 6 : 1);
        weights.push_back(weight);
        total += weight;
    }
    // Normalising to 1 - parentShare makes children plus parent add up to the whole, before
    // truncation; with no children the vector is empty and latchChildren emits nothing.
    for (double& weight : weights) weight = weight / total * (1 - parentShare);
    return weights;
}

std::vector<Row> latch(const InstanceState& state) {
    std::vector<Row> rows;
    for (const LatchDefinition& d : latches()) {
        // LEVEL# is the latch number modulo 8, and HASH is the idOf of its name.
        Row row{number(d.number), number(d.number % 8), text(d.name), number(idOf(d.name))};
        append(row, latchFigures(state, d));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Row> latchParent(const InstanceState& state) {
    std::vector<Row> rows;
    for (const LatchDefinition& d : latches()) {
        Row row{address(idOf(d.name)), number(d.number), number(d.number % 8), text(d.name), number(idOf(d.name))};
        // Latches without children keep their full figures in the parent row.
        append(row, scaled(latchFigures(state, d), childCount(d) == 0 ? 1 : parentShare));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Row> latchChildren(const InstanceState& state) {
    std::vector<Row> rows;
    for (const LatchDefinition& d : latches()) {
        const Figures total = latchFigures(state, d);
        int child = 0;
        for (const double share : childShares(state, d)) {
            ++child;
            // The address hashes the same name#child key that chose the child's weight.
            Row row{address(idOf(d.name + "#" + std::to_string(child))), number(d.number), number(child), number(d.number % 8), text(d.name),
                    number(idOf(d.name))};
            append(row, scaled(total, share));
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The code locations where a latch's misses happen, with the share of its sleeps each takes.
const std::map<std::string, std::vector<std::pair<std::string, double>>>& missLocations() {
    // Each latch's shares add up to 1, so its location rows split the counters whole, less
    // truncation.
    static const std::map<std::string, std::vector<std::pair<std::string, double>>> locations = {
        {"cache buffers chains", {{"kcbgtcr: kslbegin excl", 0.45}, {"kcbrls: kslbegin", 0.3}, {"kcbgtcr: fast path", 0.15}, {"kcbzwb", 0.1}}},
        {"cache buffers lru chain", {{"kcbzgws", 0.6}, {"kcbbxsv", 0.4}}},
        {"shared pool", {{"kghalo", 0.55}, {"kghfre", 0.3}, {"kghupr1", 0.15}}},
        {"library cache", {{"kglpndl: child: after processing", 0.4}, {"kglpin", 0.35}, {"kglhdgn: child:", 0.25}}},
        {"row cache objects", {{"kqreqd: reget", 0.5}, {"kqrpre: find obj", 0.5}}},
        {"redo allocation", {{"kcrfw_redo_gen: redo allocation 1", 0.7}, {"kcrfw_redo_gen: redo allocation 2", 0.3}}},
        {"enqueue hash chains", {{"ksqgtl3", 0.6}, {"ksqrcl", 0.4}}},
        {"session allocation", {{"ksucri", 0.5}, {"ksudlc", 0.5}}},
        {"messages", {{"ksaamb: after wakeup", 1.0}}},
    };
    return locations;
}

std::vector<Row> latchMisses(const InstanceState& state) {
    std::vector<Row> rows;
    for (const LatchDefinition& d : latches()) {
        const auto found = missLocations().find(d.name);
        // Latches without listed locations produce no rows.
        if (found == missLocations().end()) continue;
        const Figures total = latchFigures(state, d);
        for (const auto& [location, share] : found->second) {
            const Figures part = scaled(total, share);
            // NWFAIL_COUNT, SLEEP_COUNT, WTR_SLP_COUNT and LONGHOLD_COUNT take the immediate-miss,
            // sleep, waiters-woken and waits-holding parts.
            rows.push_back({text(d.name), text(location), number(part[ImmediateMisses]), number(part[Sleeps]), number(part[WaitersWoken]),
                            number(part[WaitsHolding])});
        }
    }
    return rows;
}

// Order must follow the Figure enum, since append writes values in that order.
const std::string latchFigureColumns =
    "GETS NUMBER, MISSES NUMBER, SLEEPS NUMBER, IMMEDIATE_GETS NUMBER, IMMEDIATE_MISSES NUMBER, WAITERS_WOKEN NUMBER, "
    "WAITS_HOLDING_LATCH NUMBER, SPIN_GETS NUMBER, SLEEP1 NUMBER, SLEEP2 NUMBER, SLEEP3 NUMBER, SLEEP4 NUMBER, WAIT_TIME NUMBER";

}  // namespace

void addLatchTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"LATCH", "LATCH# NUMBER, LEVEL# NUMBER, NAME VARCHAR2(64), HASH NUMBER, " + latchFigureColumns, latch});
    tables.push_back({"LATCH_PARENT", "ADDR RAW(8), LATCH# NUMBER, LEVEL# NUMBER, NAME VARCHAR2(64), HASH NUMBER, " + latchFigureColumns,
                      latchParent});
    tables.push_back({"LATCH_CHILDREN",
                      "ADDR RAW(8), LATCH# NUMBER, CHILD# NUMBER, LEVEL# NUMBER, NAME VARCHAR2(64), HASH NUMBER, " + latchFigureColumns,
                      latchChildren});
    tables.push_back({"LATCH_MISSES",
                      "PARENT_NAME VARCHAR2(50), LOCATION VARCHAR2(64), NWFAIL_COUNT NUMBER, SLEEP_COUNT NUMBER, WTR_SLP_COUNT NUMBER, "
                      "LONGHOLD_COUNT NUMBER",
                      latchMisses});
}

}  // namespace orx::engine::workload
