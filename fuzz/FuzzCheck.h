// A property a fuzz target holds its result to: a broken one aborts, which libFuzzer reports
// with the input that broke it.
#pragma once

#include <cstdlib>

namespace orvane::fuzz {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace orvane::fuzz
