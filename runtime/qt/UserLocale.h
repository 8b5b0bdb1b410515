#pragma once

#include <QLocale>

#include <string>

#include "runtime/data/DisplayPicture.h"
#include "runtime/data/TextCollation.h"

namespace dirdock {

// The data layer's formatting locale filled from a Qt locale: the long time
// format without its time zone, the AM and PM texts, the group separator
// and how the locale groups digits. Digits stay 0 to 9, as the date's do.
DisplayLocale DisplayLocaleOf(const QLocale& locale);

// The name of the locale whose collation orders texts ("de_DE"), which for
// the system locale follows LC_COLLATE.
std::string CollationLocaleName(const QLocale& locale);

// The user's formatting locale, from QLocale::system(), which follows LANG
// and LC_*.
DisplayLocale UserDisplayLocale();

// The user's collation, opened once for the process on first use, from any
// thread.
const TextCollation& UserCollation();

} // namespace dirdock
