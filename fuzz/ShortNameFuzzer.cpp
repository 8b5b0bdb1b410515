#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runtime/data/ShortName.h"

// The short names of one directory: one valid, distinct, upper-case short
// name per long name; a long name that is a valid short name keeps it unless
// a name differing in case only comes first in byte order; every other name
// gets a numbered one with a clean extension; and the names given do not
// depend on the order the long names come in. Input: long names separated
// by zero bytes.

namespace dirdock::fuzz {
namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool HasLowerCase(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Paired(const std::vector<std::string_view>& names, const std::vector<std::string>& shorts)
{
    Pairs pairs;
    for (std::size_t i = 0; i < names.size(); ++i)
        pairs.emplace_back(std::string(names[i]), shorts[i]);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// For each upper-cased name, the first name in byte order that gives it:
// that one keeps its own name when it is a valid short name.
std::map<std::string, std::string_view> FirstOfCase(const std::vector<std::string_view>& names)
{
    std::map<std::string, std::string_view> first;
    for (const std::string_view name : names) {
        const auto [at, added] = first.emplace(Upper(name), name);
        if (!added && name < at->second)
            at->second = name;
    }
    return first;
}

// A generated name is "BASE~N" with an optional ".EXT": N a number from 1.
void CheckGenerated(std::string_view shortName)
{
    const std::string_view base = shortName.substr(0, shortName.find('.'));
    const std::size_t tilde = base.rfind('~');
    FUZZ_REQUIRE(tilde != std::string_view::npos);
    const std::string_view number = base.substr(tilde + 1);
    FUZZ_REQUIRE(!number.empty() && number.front() != '0');
    FUZZ_REQUIRE(number.find_first_not_of("0123456789") == std::string_view::npos);
}

void Check(const std::vector<std::string_view>& names)
{
    const std::vector<std::string> shorts = MakeShortNames(names);
    FUZZ_REQUIRE(shorts.size() == names.size());
    const std::set<std::string> distinct(shorts.begin(), shorts.end());
    FUZZ_REQUIRE(distinct.size() == shorts.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        FUZZ_REQUIRE(IsValidShortName(shorts[i]));
        FUZZ_REQUIRE(!HasLowerCase(shorts[i]));
        if (shorts[i] != Upper(names[i]))
            CheckGenerated(shorts[i]);
    }
    std::map<std::string, std::string_view> owners = FirstOfCase(names);
    std::erase_if(owners, [](const auto& owner) { return !IsValidShortName(owner.second); });
    std::set<std::string> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto owner = owners.find(shorts[i]);
        if (owner != owners.end() && names[i] == owner->second)
            kept.insert(shorts[i]);
    }
    FUZZ_REQUIRE(kept.size() == owners.size());

    std::vector<std::string_view> reversed(names.rbegin(), names.rend());
    FUZZ_REQUIRE(Paired(reversed, MakeShortNames(reversed)) == Paired(names, shorts));
    std::vector<std::string_view> rotated = names;
    std::rotate(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(rotated.size() / 2), rotated.end());
    FUZZ_REQUIRE(Paired(rotated, MakeShortNames(rotated)) == Paired(names, shorts));
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dirdock::fuzz::Check(dirdock::fuzz::Split(dirdock::fuzz::AsText(data, size), '\0'));
    return 0;
}
