#pragma once

#include <cstddef>
#include <vector>

#include "fuzz/FuzzCheck.h"

namespace dirdock::fuzz {

// Checks that less is a strict weak order on every triple of n items:
// irreflexive, asymmetric, transitive, and with incomparability transitive,
// which is what a sort needs to give one well-defined order.
template <typename Less>
void CheckStrictWeakOrder(std::size_t n, Less less)
{
    std::vector<char> before(n * n);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b)
            before[a * n + b] = less(a, b) ? 1 : 0;
    }
    const auto lt = [&](std::size_t a, std::size_t b) { return before[a * n + b] != 0; };
    const auto tied = [&](std::size_t a, std::size_t b) { return !lt(a, b) && !lt(b, a); };
    for (std::size_t a = 0; a < n; ++a) {
        FUZZ_REQUIRE(!lt(a, a));
        for (std::size_t b = 0; b < n; ++b) {
            FUZZ_REQUIRE(!(lt(a, b) && lt(b, a)));
            for (std::size_t c = 0; c < n; ++c) {
                FUZZ_REQUIRE(!(lt(a, b) && lt(b, c)) || lt(a, c));
                FUZZ_REQUIRE(!(tied(a, b) && tied(b, c)) || tied(a, c));
            }
        }
    }
}

} // namespace dirdock::fuzz
