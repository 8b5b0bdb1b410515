#include "ShortName.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "Utf8.h"

namespace dirdock {

namespace {

constexpr std::size_t BaseLimit = 8;
constexpr std::size_t ExtensionLimit = 3;
constexpr std::size_t GeneratedBaseLimit = 6;

bool IsShortNameChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
        return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool AllShortNameChars(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsShortNameChar);
}

// A short name or a stem, held in place in sixteen bytes: every name made
// here is at most 8 + 1 + 3 characters, and fifteen leave room for any
// number a directory can reach.
struct ShortKey {
    std::array<char, 15> bytes{};
    std::uint8_t length = 0;

    void append(std::string_view text)
    {
        const std::size_t room = std::min(text.size(), bytes.size() - length);
        std::memcpy(bytes.data() + length, text.data(), room);
        length = static_cast<std::uint8_t>(length + room);
    }
    std::string_view view() const { return {bytes.data(), length}; }
    bool operator==(const ShortKey& other) const { return view() == other.view(); }
};

struct ShortKeyHash {
    // FNV-1a: short keys need no more.
    std::size_t operator()(const ShortKey& key) const
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < key.length; ++i)
            hash = (hash ^ static_cast<unsigned char>(key.bytes[i])) * 1099511628211ull;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

// Upper case; blanks and dots dropped; each character a short name cannot
// hold becomes one "_", however many bytes it takes (a byte that starts no
// valid UTF-8 character counts as one); at most limit characters kept.
void AppendClean(ShortKey& out, std::string_view part, std::size_t limit)
{
    std::size_t kept = 0;
    for (std::size_t at = 0; at < part.size() && kept < limit; at += Utf8CharLength(part, at)) {
        const char c = part[at];
        if (c == ' ' || c == '.')
            continue;
        const char shown = IsShortNameChar(c) ? ToUpper(c) : '_';
        out.append({&shown, 1});
        ++kept;
    }
}

struct CleanName {
    ShortKey base;      // first six characters
    ShortKey extension; // first three characters of the last extension
};

CleanName Clean(std::string_view name)
{
    CleanName clean;
    const std::size_t dot = name.rfind('.');
    AppendClean(clean.base, name.substr(0, dot), GeneratedBaseLimit);
    if (dot != std::string_view::npos)
        AppendClean(clean.extension, name.substr(dot + 1), ExtensionLimit);
    return clean;
}

ShortKey Generated(const CleanName& clean, unsigned number)
{
    char digits[12];
    std::size_t tail = sizeof digits;
    do {
        digits[--tail] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    digits[--tail] = '~';
    const std::string_view numbered(digits + tail, sizeof digits - tail);
    const std::size_t baseRoom = BaseLimit > numbered.size() ? BaseLimit - numbered.size() : 0;
    ShortKey result;
    result.append(clean.base.view().substr(0, baseRoom));
    result.append(numbered);
    if (clean.extension.length > 0) {
        result.append(".");
        result.append(clean.extension.view());
    }
    return result;
}

ShortKey UpperCase(std::string_view name)
{
    ShortKey key;
    for (const char c : name) {
        const char upper = ToUpper(c);
        key.append({&upper, 1});
    }
    return key;
}

// Room for twice the entries expected, in a power of two.
std::size_t TableCapacity(std::size_t expected)
{
    std::size_t capacity = 16;
    while (capacity < expected * 2)
        capacity *= 2;
    return capacity;
}

// An open-addressing map from short keys: one flat array, no allocation per
// name, which keeps a directory of many files quick.
template <typename Value>
class ShortKeyMap {
public:
    explicit ShortKeyMap(std::size_t expected) { m_slots.resize(TableCapacity(expected)); }

    // The value of key, added as Value{} when missing; inserted says which.
    Value& at(const ShortKey& key, bool& inserted)
    {
        if (m_used * 2 >= m_slots.size())
            grow();
        Slot& slot = find(key);
        inserted = slot.key.length == 0;
        if (inserted) {
            slot.key = key;
            ++m_used;
        }
        return slot.value;
    }

    bool insert(const ShortKey& key)
    {
        bool inserted = false;
        at(key, inserted);
        return inserted;
    }

    std::size_t size() const { return m_used; }

private:
    struct Slot {
        ShortKey key;
        Value value{};
    };

    Slot& find(const ShortKey& key)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = ShortKeyHash{}(key) & mask;; at = (at + 1) & mask) {
            if (m_slots[at].key.length == 0 || m_slots[at].key == key)
                return m_slots[at];
        }
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.key.length != 0)
                find(slot.key) = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

struct Nothing {};

// The numbers taken in one family of generated names. A family is the part
// of a generated name around its number: the stem's base cut to the room the
// number leaves, and the extension; stems whose bases are cut alike share
// it. Every taken number links to the next one that may be free, and a
// search points the links it crossed straight at its answer (a union-find),
// so a run of numbers that other stems took is crossed in one step after the
// first time. The links lie in one array by number: the numbers of a family
// run on from where its stems start, so the array stays about as long as
// the names that reach it, and one stem's numbers lie side by side.
class FamilyNumbers {
public:
    // A number that a name of its own holds, before any is handed out.
    void claim(std::uint32_t number) { m_claims.push_back(number); }

    // Takes the smallest number from `from` to `last` that is not taken;
    // nothing when they all are.
    std::optional<std::uint32_t> takeFirstFree(std::uint32_t from, std::uint32_t last)
    {
        if (!m_claimsSorted) {
            std::sort(m_claims.begin(), m_claims.end());
            m_claimsSorted = true;
        }
        std::uint32_t free = from;
        for (;;) {
            while (free <= last && free < m_links.size() && m_links[free] != 0)
                free = m_links[free];
            if (free > last || !claimed(free))
                break;
            // A claimed number joins the links when a search first meets it.
            link(free, free + 1);
        }
        for (std::uint32_t crossed = from; crossed != free && crossed <= last;) {
            const std::uint32_t next = m_links[crossed];
            m_links[crossed] = free;
            crossed = next;
        }
        if (free > last)
            return std::nullopt;
        link(free, free + 1);
        return free;
    }

private:
    bool claimed(std::uint32_t number) const { return std::binary_search(m_claims.begin(), m_claims.end(), number); }

    void link(std::uint32_t number, std::uint32_t to)
    {
        if (number >= m_links.size())
            m_links.resize(static_cast<std::size_t>(number) + 1, 0);
        m_links[number] = to;
    }

    std::vector<std::uint32_t> m_links; // by number: 0 when free
    // Claimed numbers stay out of the links until a search reaches them, so a
    // lone name such as "A~99999.TXT" costs no array that long.
    std::vector<std::uint32_t> m_claims;
    bool m_claimsSorted = false;
};

unsigned DecimalDigits(std::uint32_t number)
{
    unsigned digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

// The last number whose generated name keeps the family of number's: the
// base is cut to the room the number leaves, so the family changes where the
// room falls below the base's length, and never again once no room is left.
std::uint32_t LastInFamily(const CleanName& clean, std::uint32_t number)
{
    const unsigned digits = DecimalDigits(number);
    if (digits + 1 >= BaseLimit)
        return UINT32_MAX;
    const std::size_t room = BaseLimit - 1 - digits;
    // A base that fits whole keeps fitting until its length is all the room.
    const std::size_t lastDigits = clean.base.length <= room ? BaseLimit - 1 - clean.base.length : digits;
    std::uint32_t last = 1;
    for (std::size_t i = 0; i < lastDigits; ++i)
        last *= 10;
    return last - 1;
}

// A claimed short name in the form a generated one takes (base, "~", a
// number without leading zeros, extension), split into its parts.
struct NumberedName {
    std::string_view base;
    std::string_view extension;
    std::uint32_t number = 0;
};

std::optional<NumberedName> AsNumbered(std::string_view name)
{
    const std::size_t dot = name.find('.');
    const std::string_view front = name.substr(0, dot);
    const std::size_t tilde = front.rfind('~');
    if (tilde == std::string_view::npos || tilde + 1 == front.size() || front[tilde + 1] == '0')
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : front.substr(tilde + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return NumberedName{front.substr(0, tilde), dot == std::string_view::npos ? "" : name.substr(dot + 1), number};
}

// Hands out generated names that collide with no name already taken: the
// next number of each stem, skipping those its family has taken already.
class ShortNameMaker {
public:
    // Most names of a directory are no short names of their own, so the
    // claimed ones start with little room and grow.
    explicit ShortNameMaker(std::size_t names) : m_claimed(64), m_stems(names / 8), m_families(names / 8) {}

    // Claims a name that already is a short name; false when taken.
    bool claim(const ShortKey& name)
    {
        if (!m_claimed.insert(name))
            return false;
        // A name in the form a generated one takes keeps its number from
        // being handed out in its family.
        if (const std::optional<NumberedName> numbered = AsNumbered(name.view()))
            m_numbers[family(numbered->base, numbered->extension)].claim(numbered->number);
        return true;
    }

    ShortKey generate(const CleanName& clean)
    {
        ShortKey stem = clean.base;
        stem.append(".");
        stem.append(clean.extension.view());
        bool added = false;
        StemState& state = m_stems.at(stem, added);
        std::uint32_t number = state.last + 1;
        for (;;) {
            // Past the last number of one length the base may be cut shorter,
            // which moves the search to another family.
            if (number > state.lastInFamily) {
                state.family = family(clean.base.view().substr(0, Room(number)), clean.extension.view());
                state.lastInFamily = LastInFamily(clean, number);
            }
            if (const std::optional<std::uint32_t> taken =
                    m_numbers[state.family].takeFirstFree(number, state.lastInFamily)) {
                state.last = *taken;
                return Generated(clean, *taken);
            }
            number = state.lastInFamily + 1;
        }
    }

private:
    struct StemState {
        std::uint32_t last = 0;         // the last number the stem took
        std::uint32_t family = 0;       // where its numbers are taken now
        std::uint32_t lastInFamily = 0; // the last number of that family
    };

    // The room a base has beside this number in a generated name.
    static std::size_t Room(std::uint32_t number)
    {
        const unsigned digits = DecimalDigits(number);
        return BaseLimit > digits + 1 ? BaseLimit - digits - 1 : 0;
    }

    std::uint32_t family(std::string_view base, std::string_view extension)
    {
        ShortKey key;
        key.append(base);
        key.append(".");
        key.append(extension);
        bool added = false;
        std::uint32_t& id = m_families.at(key, added);
        if (added) {
            id = static_cast<std::uint32_t>(m_numbers.size());
            m_numbers.emplace_back();
        }
        return id;
    }

    ShortKeyMap<Nothing> m_claimed;
    ShortKeyMap<StemState> m_stems;
    ShortKeyMap<std::uint32_t> m_families;
    std::vector<FamilyNumbers> m_numbers; // by family
};

// The first sixteen bytes of a name as two big-endian numbers, padded with
// zeros. Comparing these settles most pairs without touching the names
// again: names in one directory often share their first eight bytes, far
// fewer their first sixteen.
struct NamePrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    explicit NamePrefix(std::string_view name)
    {
        for (std::size_t i = 0; i < 16; ++i) {
            std::uint64_t& half = i < 8 ? high : low;
            half = (half << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
        }
    }
    auto operator<=>(const NamePrefix&) const = default;
};

// A long name and its place in the caller's list, in the order in which
// short names are handed out. The passes over the names in this order read
// these entries one after another.
struct OrderedName {
    NamePrefix prefix;
    const char* data;
    std::uint32_t length;
    std::uint32_t index;
    CleanName clean;

    std::string_view name() const { return {data, length}; }
};

std::vector<OrderedName> ByteOrder(const std::vector<std::string_view>& names)
{
    std::vector<OrderedName> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        order.push_back({NamePrefix(names[i]), names[i].data(), static_cast<std::uint32_t>(names[i].size()),
                         static_cast<std::uint32_t>(i), Clean(names[i])});
    }
    std::sort(order.begin(), order.end(), [](const OrderedName& a, const OrderedName& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int byName = a.name().compare(b.name());
        return byName != 0 ? byName < 0 : a.index < b.index;
    });
    return order;
}

} // namespace

bool IsValidShortName(std::string_view name)
{
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > BaseLimit || !AllShortNameChars(base))
        return false;
    if (dot == std::string_view::npos)
        return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= ExtensionLimit && AllShortNameChars(extension);
}

std::vector<std::string> MakeShortNames(const std::vector<std::string_view>& longNames)
{
    const std::vector<OrderedName> order = ByteOrder(longNames);
    // Short keys first, by place; the strings are made in one pass at the end.
    std::vector<ShortKey> shortKeys(longNames.size());
    ShortNameMaker maker(longNames.size());
    // Names that already are short names keep them, first in byte order
    // winning when two differ in case only; the rest are generated after.
    for (const OrderedName& entry : order) {
        if (!IsValidShortName(entry.name()))
            continue;
        const ShortKey own = UpperCase(entry.name());
        if (maker.claim(own))
            shortKeys[entry.index] = own;
    }
    for (const OrderedName& entry : order) {
        if (shortKeys[entry.index].length == 0)
            shortKeys[entry.index] = maker.generate(entry.clean);
    }
    std::vector<std::string> result;
    result.reserve(shortKeys.size());
    for (const ShortKey& key : shortKeys)
        result.emplace_back(key.view());
    return result;
}

} // namespace dirdock
