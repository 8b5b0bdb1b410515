/*
 * Fills the data layer's formatting locale and collation name from a QLocale. Qt does not expose
 * digit group sizes, so they are read back by formatting sample numbers with separators on and
 * measuring the pieces between separators.
 */
#include "UserLocale.h"

#include <QStringList>

namespace dirdock {

namespace {

// Thirteen digits show every group size a locale uses.
constexpr qlonglong GroupingSample = 1234567890123LL;

// The locale with its separators on, as the C locale has them off.
QLocale Grouping(const QLocale& locale)
{
    QLocale grouping(locale);
    // DefaultNumberOptions clears the option that leaves group separators out, so numbers are
    // written grouped.
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouping;
}

qlonglong PowerOfTen(int exponent)
{
    qlonglong value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Qt keeps the group sizes to itself; they show in how it writes numbers.
void ReadGroupSizes(const QLocale& locale, DisplayLocale& out)
{
    const QLocale grouping = Grouping(locale);
    const QString separator = grouping.groupSeparator();
    // With no separator there is nothing to split on, so the empty list leads to the same
    // no-grouping result as a single piece.
    const QStringList groups = separator.isEmpty() ? QStringList() : grouping.toString(GroupingSample).split(separator);
    if (groups.size() < 2) {
        out.firstGroupDigits = 0;
        return;
    }
    // The last piece is the lowest group. "1,234,567,890,123" gives 3 and 3, while Indian-style
    // "12,34,56,78,90,123" gives 3 for the lowest and 2 for the higher groups.
    out.firstGroupDigits = static_cast<int>(groups.back().size());
    out.higherGroupDigits = groups.size() > 2 ? static_cast<int>(groups[groups.size() - 2].size()) : out.firstGroupDigits;
    out.minimumGroupingDigits = 1;
    // Counts the digits above the first group that a number needs before it is grouped.
    // 10^(first+m-1) has first+m digits, so with 3: "1,000" stops at 1, while a locale that writes
    // 1000 plain but 10,000 grouped gives 2. The count stops at 4.
    while (out.minimumGroupingDigits < 4
           && !grouping.toString(PowerOfTen(out.firstGroupDigits + out.minimumGroupingDigits - 1)).contains(separator))
        ++out.minimumGroupingDigits;
}

} // namespace

DisplayLocale DisplayLocaleOf(const QLocale& locale)
{
    DisplayLocale out;
    out.timeFormat = locale.timeFormat(QLocale::LongFormat).toStdString();
    out.amText = locale.amText().toStdString();
    out.pmText = locale.pmText().toStdString();
    out.timeZone.clear();
    out.groupSeparator = Grouping(locale).groupSeparator().toStdString();
    ReadGroupSizes(locale, out);
    return out;
}

std::string CollationLocaleName(const QLocale& locale)
{
    return locale.collation().name().toStdString();
}

DisplayLocale UserDisplayLocale()
{
    return DisplayLocaleOf(QLocale::system());
}

const TextCollation& UserCollation()
{
    static const TextCollation collation(CollationLocaleName(QLocale::system()));
    return collation;
}

} // namespace dirdock
