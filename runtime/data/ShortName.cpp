#include "ShortName.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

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

// Upper case; blanks and dots dropped; anything a short name cannot hold
// becomes "_"; at most limit characters kept.
void AppendClean(ShortKey& out, std::string_view part, std::size_t limit)
{
    std::size_t kept = 0;
    for (const char c : part) {
        if (kept == limit)
            return;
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

// The numbers taken in each family of generated names. A family is the part
// of a generated name around its number: the stem's base cut to the room the
// number leaves, and the extension. Every taken number links to the next one
// that may be free, and a search points the links it crossed straight at its
// answer (a union-find), so a run of numbers that other stems took is
// crossed in one step after the first time: many stems that share a family
// stay linear in the names.
class TakenNumbers {
public:
    explicit TakenNumbers(std::size_t expected) { resize(TableCapacity(expected)); }

    // Takes the smallest number from `from` to `last` that the family has
    // not taken; nothing when it has taken them all.
    std::optional<std::uint32_t> takeFirstFree(std::uint32_t family, std::uint32_t from, std::uint32_t last)
    {
        if (m_used * 2 >= m_keys.size())
            resize(m_keys.size() * 2);
        std::uint32_t free = from;
        std::size_t at = slotOf(Key(family, free));
        while (m_keys[at] != 0 && free <= last) {
            free = m_links[at];
            at = slotOf(Key(family, free));
        }
        for (std::uint32_t crossed = from; crossed != free && crossed <= last;) {
            const std::size_t link = slotOf(Key(family, crossed));
            crossed = m_links[link];
            m_links[link] = free;
        }
        if (free > last)
            return std::nullopt;
        m_keys[at] = Key(family, free);
        m_links[at] = free + 1;
        ++m_used;
        return free;
    }

private:
    // Numbers start at 1, so no key is 0, which marks an empty slot.
    static std::uint64_t Key(std::uint32_t family, std::uint32_t number)
    {
        return (static_cast<std::uint64_t>(family) << 32) | number;
    }

    std::size_t slotOf(std::uint64_t key) const
    {
        const std::size_t mask = m_keys.size() - 1;
        // Fibonacci hashing: the high bits of the product are well mixed.
        for (std::size_t at = (key * 0x9E3779B97F4A7C15ull) >> m_shift;; at = (at + 1) & mask) {
            if (m_keys[at] == 0 || m_keys[at] == key)
                return at;
        }
    }

    void resize(std::size_t capacity)
    {
        std::vector<std::uint64_t> keys(capacity, 0);
        std::vector<std::uint32_t> links(capacity);
        keys.swap(m_keys);
        links.swap(m_links);
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != 0) {
                const std::size_t at = slotOf(keys[i]);
                m_keys[at] = keys[i];
                m_links[at] = links[i];
            }
        }
    }

    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_links;
    unsigned m_shift = 0;
    std::size_t m_used = 0;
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
    explicit ShortNameMaker(std::size_t names) : m_claimed(64), m_taken(names), m_stems(64), m_families(64) {}

    // Claims a name that already is a short name; false when taken.
    bool claim(const ShortKey& name)
    {
        if (!m_claimed.insert(name))
            return false;
        // A name in the form a generated one takes keeps its number from
        // being handed out in its family.
        if (const std::optional<NumberedName> numbered = AsNumbered(name.view()))
            m_taken.takeFirstFree(family(numbered->base, numbered->extension), numbered->number, numbered->number);
        return true;
    }

    ShortKey generate(std::string_view longName)
    {
        const CleanName clean = Clean(longName);
        ShortKey stem = clean.base;
        stem.append(".");
        stem.append(clean.extension.view());
        bool added = false;
        std::uint32_t& last = m_stems.at(stem, added);
        std::uint32_t number = last + 1;
        for (;;) {
            const std::uint32_t inFamily = familyAt(clean, number);
            const std::uint32_t lastInFamily = LastInFamily(clean, number);
            if (const std::optional<std::uint32_t> taken = m_taken.takeFirstFree(inFamily, number, lastInFamily)) {
                last = *taken;
                return Generated(clean, *taken);
            }
            number = lastInFamily + 1;
        }
    }

private:
    std::uint32_t family(std::string_view base, std::string_view extension)
    {
        ShortKey key;
        key.append(base);
        key.append(".");
        key.append(extension);
        bool added = false;
        std::uint32_t& id = m_families.at(key, added);
        if (added)
            id = static_cast<std::uint32_t>(m_families.size());
        return id;
    }

    // The family of the name that Generated makes with this number.
    std::uint32_t familyAt(const CleanName& clean, std::uint32_t number)
    {
        const unsigned digits = DecimalDigits(number);
        const std::size_t room = BaseLimit > digits + 1 ? BaseLimit - digits - 1 : 0;
        return family(clean.base.view().substr(0, room), clean.extension.view());
    }

    ShortKeyMap<Nothing> m_claimed;
    TakenNumbers m_taken;
    ShortKeyMap<std::uint32_t> m_stems;    // the last number each stem took
    ShortKeyMap<std::uint32_t> m_families; // from 1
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

    std::string_view name() const { return {data, length}; }
};

std::vector<OrderedName> ByteOrder(const std::vector<std::string_view>& names)
{
    std::vector<OrderedName> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        order.push_back({NamePrefix(names[i]), names[i].data(), static_cast<std::uint32_t>(names[i].size()),
                         static_cast<std::uint32_t>(i)});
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
    std::vector<std::string> result(longNames.size());
    std::vector<bool> keepsOwnName(longNames.size(), false);
    ShortNameMaker maker(longNames.size());
    // Names that already are short names keep them, first in byte order
    // winning when two differ in case only; the rest are generated after.
    for (const OrderedName& entry : order) {
        if (!IsValidShortName(entry.name()))
            continue;
        const ShortKey own = UpperCase(entry.name());
        if (maker.claim(own)) {
            result[entry.index] = own.view();
            keepsOwnName[entry.index] = true;
        }
    }
    for (const OrderedName& entry : order) {
        if (!keepsOwnName[entry.index])
            result[entry.index] = maker.generate(entry.name()).view();
    }
    return result;
}

} // namespace dirdock
