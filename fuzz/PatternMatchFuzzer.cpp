#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/Utf8Reference.h"
#include "runtime/data/DirectoryListing.h"
#include "runtime/data/Utf8.h"

// The wildcard matcher against a plain search over every way "*" can be
// spent, and the cases every pattern language promises: "*" and "*.*" take
// any name, case never matters for ASCII letters, and a name is its own
// pattern. Input: pattern, a zero byte, name (without the zero byte the
// input is both).

namespace dirdock::fuzz {
namespace {

char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether pattern takes all of name: "*" any run of whole characters, "?"
// one character, any other byte itself. reach[n] says that the pattern read
// so far can end at name byte n.
bool Reference(std::string_view pattern, std::string_view name)
{
    std::vector<char> reach(name.size() + 1, 0);
    reach[0] = 1;
    for (const char p : pattern) {
        std::vector<char> next(name.size() + 1, 0);
        for (std::size_t n = 0; n <= name.size(); ++n) {
            if (!reach[n])
                continue;
            if (p == '*') {
                next[n] = 1;
                if (n < name.size())
                    reach[n + Utf8CharLength(name, n)] = 1; // later n: still visited
            } else if (n < name.size() && p == '?') {
                next[n + Utf8CharLength(name, n)] = 1;
            } else if (n < name.size() && Fold(p) == Fold(name[n])) {
                next[n + 1] = 1;
            }
        }
        reach.swap(next);
    }
    return reach[name.size()] != 0;
}

bool ReferenceWithDots(std::string_view pattern, std::string_view name)
{
    if (pattern.empty())
        return false;
    if (Reference(pattern, name))
        return true;
    if (name.find('.') != std::string_view::npos)
        return false;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return Reference(pattern.substr(0, pattern.size() - 2), name);
    if (pattern.back() == '.')
        return Reference(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

void Check(std::string_view pattern, std::string_view name)
{
    const bool matches = MatchesPattern(pattern, name);
    // A pattern someone types is well-formed text; the search takes bytes.
    if (IsWellFormed(pattern))
        FUZZ_REQUIRE(matches == ReferenceWithDots(pattern, name));
    FUZZ_REQUIRE(MatchesPattern(SwapCase(pattern), name) == matches);
    FUZZ_REQUIRE(MatchesPattern(pattern, SwapCase(name)) == matches);
    FUZZ_REQUIRE(MatchesPattern("*", name));
    FUZZ_REQUIRE(MatchesPattern("*.*", name));
    if (!name.empty() && name.find_first_of("*?") == std::string_view::npos)
        FUZZ_REQUIRE(MatchesPattern(name, name));
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = dirdock::fuzz::AsText(data, size);
    const std::size_t zero = input.find('\0');
    if (zero == std::string_view::npos)
        dirdock::fuzz::Check(input, input);
    else
        dirdock::fuzz::Check(input.substr(0, zero), input.substr(zero + 1));
    return 0;
}
