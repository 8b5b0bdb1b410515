#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target shares: a check that aborts on a broken property,
// so that the fuzzer keeps the input, and ways to cut the input into parts.

#define FUZZ_REQUIRE(condition)                                                                  \
    do {                                                                                         \
        if (!(condition))                                                                        \
            ::dirdock::fuzz::Fail(#condition, __FILE__, __LINE__);                               \
    } while (false)

namespace dirdock::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of text between separators; n separators give n + 1 parts.
inline std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

// Takes bytes from the front of the input; past the end it gives zeros and
// empty text, so a target never needs to check how much is left.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : m_rest(AsText(data, size)) {}

    std::uint8_t byte()
    {
        if (m_rest.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }

    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{byte()} << (8 * i);
        return value;
    }

    std::string_view text(std::size_t length)
    {
        const std::string_view taken = m_rest.substr(0, length);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    // Text whose length is the next byte.
    std::string_view counted() { return text(byte()); }

    std::string_view rest() const { return m_rest; }
    bool empty() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// The text with its ASCII letters' case swapped, for inputs that should
// tie with or match their other-case twin.
inline std::string SwapCase(std::string_view text)
{
    std::string swapped(text);
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}

} // namespace dirdock::fuzz
