/*
 * Runs each reader's fuzz entry function over the seed files in its corpus folder, then over a
 * fixed number of mutations of those seeds. Any std::exception that escapes the entry function is
 * recorded as a failure. The mutator's fixed seed number makes every run feed the same inputs.
 * Both loops stop at the first failure, so a fault is reported with a single input.
 */
#include "byte_mutator.h"
#include "fuzz_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <typeinfo>

namespace orx::fuzz::testing {
namespace {

struct Target {
    const char* name;  // also the folder of its seeds in the corpus
    int (*entry)(const std::uint8_t*, std::size_t);
    // How many mutated inputs to feed after the seeds themselves.
    int mutations;
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::vector<Bytes> seedsOf(const std::string& target) {
    std::vector<Bytes> seeds;
    // ORX_FUZZ_CORPUS is a macro naming the corpus root; directory_iterator throws if the target's
    // folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORX_FUZZ_CORPUS) / target)) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// The start of an input that broke a target, printable, for the failure message.
std::string shown(const Bytes& input) {
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(input.size(), 200); ++i) {
        const auto c = static_cast<char>(input[i]);
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", input[i]);
        // Printable ASCII stays as it is and any other byte becomes \xNN, so a line end shows as
        // \x0a; only the first 200 bytes are shown.
        text += c >= 0x20 && c < 0x7f ? std::string(1, c) : std::string(escaped);
    }
    return text;
}

class FuzzTargetTest : public ::testing::TestWithParam<Target> {
protected:
    // Anything the entry function lets escape is a fault of the code under it.
    void feed(const Bytes& input) {
        try {
            GetParam().entry(input.data(), input.size());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "unexpected " << typeid(error).name() << ": " << error.what() << "\ninput ("
                          << input.size() << " bytes): " << shown(input);
        }
    }
};

TEST_P(FuzzTargetTest, SurvivesItsSeedsAndTheirMutations) {
    std::vector<Bytes> seeds = seedsOf(GetParam().name);
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << GetParam().name;
    for (std::size_t i = 0; i < seeds.size() && !HasFailure(); ++i) feed(seeds[i]);
    ByteMutator mutator(std::move(seeds), 20261213);
    for (int i = 0; i < GetParam().mutations && !HasFailure(); ++i) feed(mutator.next());
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzTargetTest,
                         ::testing::Values(Target{"sql_text", fuzzSqlText, 4000}, Target{"script", fuzzScript, 3000},
                                           Target{"profile_file", fuzzProfileFile, 3000},
                                           Target{"decipher", fuzzDecipher, 5000},
                                           Target{"exchange_file", fuzzExchangeFile, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orx::fuzz::testing
