// The libFuzzer entry of one target; ORVANE_FUZZ_CHECK names its check (fuzz_inputs.h). A
// failed check aborts, so that libFuzzer keeps the input as a crash case.

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = orvane::fuzz::ORVANE_FUZZ_CHECK({data, size});
    if (!failure.empty()) {
        std::fprintf(stderr, "check failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
