#include "fuzz_targets.h"

// Built once per target; ORX_FUZZ_ENTRY names the entry function of fuzz_targets.h.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return orx::fuzz::ORX_FUZZ_ENTRY(data, size);
}
