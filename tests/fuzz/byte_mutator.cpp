/*
 * Produces fuzz inputs by copying a randomly chosen seed and applying one to four random edits.
 * Each edit is a bit flip, an insert of one to three copies of a byte, a deletion of up to 16
 * bytes, or a splice of the copy's start with the tail of another seed. Every choice comes from
 * one mt19937 seeded by the caller, so the same seeds and seed number give the same sequence of
 * inputs.
 */
#include "byte_mutator.h"

#include <algorithm>
#include <array>

namespace orx::fuzz::testing {
namespace {

// Bytes that mean something to the readers: quotes, terminators, comment marks, line ends, the
// Base64 padding and bytes of broken UTF-8.
constexpr std::array<std::uint8_t, 12> kTelling = {'\'', '"', ';', '/', '-', '*', '\n', '(', ')', '=', 0xC3, 0xFF};

}  // namespace

ByteMutator::ByteMutator(std::vector<Bytes> seeds, std::uint32_t randomSeed)
    : seeds_(std::move(seeds)), random_(randomSeed) {
    // An empty seed list gets one empty seed, so anySeed always has an element to return.
    if (seeds_.empty()) seeds_.emplace_back();
}

std::size_t ByteMutator::below(std::size_t bound) {
    // Returns a value from 0 to bound - 1, and 0 for a zero bound instead of building a
    // distribution with an upper end below its lower end.
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
}

const Bytes& ByteMutator::anySeed() { return seeds_[below(seeds_.size())]; }

Bytes ByteMutator::next() {
    Bytes input = anySeed();
    const std::size_t moves = 1 + below(4);
    for (std::size_t move = 0; move < moves; ++move) {
        switch (below(4)) {
        case 0:
            if (!input.empty()) input[below(input.size())] ^= static_cast<std::uint8_t>(1u << below(8));
            break;
        case 1: {
            const std::uint8_t byte = below(2) ? kTelling[below(kTelling.size())] : static_cast<std::uint8_t>(below(256));
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(below(input.size() + 1)), 1 + below(3), byte);
            break;
        }
        case 2: {
            const std::size_t from = below(input.size() + 1);
            // from may equal the size, and then count is zero and the erase removes nothing.
            const std::size_t count = std::min(input.size() - from, 1 + below(16));
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                        input.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        default: {
            const Bytes& other = anySeed();
            input.resize(below(input.size() + 1));
            input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(below(other.size() + 1)), other.end());
            break;
        }
        }
    }
    return input;
}

}  // namespace orx::fuzz::testing
