#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/Utf8Reference.h"
#include "runtime/data/FixedText.h"
#include "runtime/data/Utf8.h"
#include "runtime/data/VisibleText.h"

// Text put into fixed-length fields and cut to a length: the character reader
// agrees with UTF-8's own ranges; a cut keeps the longest prefix that fits and
// ends between characters; a field is never written past its end (fields are
// allocated to their exact size for the address checker), is padded with
// blanks, and a terminated buffer always holds its terminator. Input: a field
// size, then the text.

namespace dirdock::fuzz {
namespace {

// Where the characters of text start, and its end.
std::vector<std::size_t> Boundaries(std::string_view text)
{
    std::vector<std::size_t> boundaries;
    for (std::size_t at = 0; at < text.size(); at += std::max<std::size_t>(1, WellFormedLength(text, at)))
        boundaries.push_back(at);
    boundaries.push_back(text.size());
    return boundaries;
}

// The longest prefix within limit that ends between characters.
std::size_t ReferenceFit(const std::vector<std::size_t>& boundaries, std::size_t limit)
{
    std::size_t fit = 0;
    for (const std::size_t at : boundaries) {
        if (at <= limit)
            fit = at;
    }
    return fit;
}

bool AllBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

void CheckCharacters(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = Utf8CharLength(text, at);
        FUZZ_REQUIRE(length == std::max<std::size_t>(1, WellFormedLength(text, at)));
    }
    FUZZ_REQUIRE(CharacterCount(text) == Boundaries(text).size() - 1);
}

void CheckFixed(std::string_view text, std::size_t size, const std::vector<std::size_t>& boundaries)
{
    const std::size_t used = ReferenceFit(boundaries, size);
    FUZZ_REQUIRE(Utf8Fit(text, size) == used);

    std::vector<char> field(size, 'x');
    AssignFixed(field, text);
    const std::string_view written(field.data(), field.size());
    FUZZ_REQUIRE(written.substr(0, used) == text.substr(0, used));
    FUZZ_REQUIRE(AllBlank(written.substr(used)));

    const std::string_view trimmed = TrimmedFixed(field);
    FUZZ_REQUIRE(trimmed.data() == field.data() && trimmed.size() <= used);
    FUZZ_REQUIRE(trimmed.empty() || trimmed.back() != ' ');
    FUZZ_REQUIRE(AllBlank(written.substr(trimmed.size())));

    // The text may lie inside the field itself.
    std::vector<char> own(text.begin(), text.end());
    own.resize(std::max(own.size(), size), ' ');
    std::vector<char> copy = own;
    AssignFixed(std::span<char>(own.data(), size), std::string_view(own.data(), text.size()));
    FUZZ_REQUIRE(std::string_view(own.data(), size).substr(0, used) == text.substr(0, used));
    FUZZ_REQUIRE(AllBlank(std::string_view(own.data(), size).substr(used)));
    FUZZ_REQUIRE(std::equal(own.begin() + static_cast<std::ptrdiff_t>(size), own.end(),
                            copy.begin() + static_cast<std::ptrdiff_t>(size)));
}

void CheckTerminated(std::string_view text, std::size_t size)
{
    std::vector<char> buffer(size, 'x');
    AssignTerminated(buffer, text);
    if (size == 0)
        return;
    const std::string_view whole = text.substr(0, text.find('\0'));
    const std::size_t used = ReferenceFit(Boundaries(whole), size - 1);
    FUZZ_REQUIRE(buffer[used] == '\0');
    FUZZ_REQUIRE(TerminatedText(buffer) == whole.substr(0, used));

    const std::vector<char> raw(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(size, text.size())));
    FUZZ_REQUIRE(TerminatedText(raw) == std::string_view(raw.data(), raw.size()).substr(0, whole.size()));
}

template <std::size_t N>
void CheckFixedText(std::string_view text)
{
    const FixedText<N> fixed(text);
    const std::size_t used = ReferenceFit(Boundaries(text), N);
    std::string_view kept = text.substr(0, used);
    while (!kept.empty() && kept.back() == ' ')
        kept.remove_suffix(1);
    FUZZ_REQUIRE(fixed.trimmed() == kept);
    FUZZ_REQUIRE(fixed.view().size() == N);
}

} // namespace
} // namespace dirdock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dirdock::fuzz;
    InputReader input(data, size);
    const std::size_t fieldSize = input.byte();
    const std::string_view text = input.rest();
    CheckCharacters(text);
    CheckFixed(text, fieldSize, Boundaries(text));
    CheckTerminated(text, fieldSize);
    CheckFixedText<13>(text);
    CheckFixedText<255>(text);
    return 0;
}
