#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace orx::fuzz::testing {

using Bytes = std::vector<std::uint8_t>;

// libFuzzer's simplest moves, from a fixed seed so that every run tries the same inputs: flip a
// bit, insert bytes, delete a stretch, or join the start of one seed to the end of another.
class ByteMutator {
public:
    ByteMutator(std::vector<Bytes> seeds, std::uint32_t randomSeed);

    // A new input made from one or two seeds.
    Bytes next();

private:
    std::size_t below(std::size_t bound);
    const Bytes& anySeed();

    std::vector<Bytes> seeds_;
    std::mt19937 random_;
};

}  // namespace orx::fuzz::testing
