#include <gtest/gtest.h>

#include <unicode/ucol.h>

#include <memory>

#include "runtime/data/PlainCollationKeys.h"

namespace dirdock {
namespace {

using CollatorPointer = std::unique_ptr<UCollator, decltype(&ucol_close)>;

CollatorPointer Open(const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorPointer collator(ucol_open(locale, &status), ucol_close);
    EXPECT_TRUE(U_SUCCESS(status)) << locale;
    return collator;
}

// The table skips the full search of contractions and expansions for every
// collator that leaves ASCII as the root order has it. That holds only while
// the root order itself has none in ASCII: this holds the installed library
// to it.
TEST(PlainCollationKeysTest, TheRootOrderNeitherContractsNorExpandsAscii)
{
    const CollatorPointer root = Open("");
    EXPECT_FALSE(PlainCollationKeys::AsciiContractsOrExpands(root.get()));
}

// Whether a collator gets a table must not depend on the shortcut: where the
// full search finds ASCII contracting or expanding, there is no table.
TEST(PlainCollationKeysTest, ATableOnlyWhereTheFullSearchAllowsIt)
{
    for (const char* locale : {"", "en_US", "de_DE", "sv_SE", "fr_CA", "tr_TR", "ja_JP", "th_TH", "da_DK", "nb_NO",
                               "cs_CZ", "sk_SK", "hu_HU", "lt_LT", "cy_GB", "es_ES@collation=traditional"}) {
        const CollatorPointer collator = Open(locale);
        if (PlainCollationKeys::AsciiContractsOrExpands(collator.get())) {
            EXPECT_FALSE(PlainCollationKeys::For(collator.get()).has_value()) << locale;
        }
    }
}

} // namespace
} // namespace dirdock
