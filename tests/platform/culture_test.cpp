/*
 * Checks how a locale name becomes a language, a region and number separators, and that invariant
 * number text does not follow them. The device locale is shared state: a test sets it through
 * Culture::SetDevice and then reads it back or formats with it. Invariant text must read back to
 * the same value under any device, and its integer parser accepts whole numbers only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/culture.h"

namespace Culture = platform::Culture;
namespace Inv = platform::Invariant;

namespace {

class CultureTest : public ::testing::Test {
protected:
    // Puts the plain locale back, so one test's device cannot affect the next.
    void TearDown() override { Culture::SetDevice("C"); }
};

TEST_F(CultureTest, ReadsLocaleNames) {
    struct Case {
        const char *locale, *language, *region, *decimal, *group;
    };
    // Encoding and @ suffixes are dropped, and a dash separates as well as an underscore. The
    // region matters too: de_DE and de_CH share a language but not their separators.
    const Case cases[] = {
        {"en_US.UTF-8", "en", "US", ".", ","},
        {"de_DE.UTF-8", "de", "DE", ",", "."},
        {"de_CH", "de", "CH", ".", "'"},
        {"fr_FR@euro", "fr", "FR", ",", "\u00A0"},
        {"zh_TW.UTF-8", "zh", "TW", ".", ","},
        {"pt-BR", "pt", "BR", ",", "."},
        {"ja", "ja", "", ".", ","},
        {"C.UTF-8", "", "", ".", ","},
        {"POSIX", "", "", ".", ","},
        {"", "", "", ".", ","},
    };
    for (const Case& c : cases) {
        Culture::SetDevice(c.locale);
        EXPECT_EQ(Culture::DeviceLanguage(), c.language) << c.locale;
        EXPECT_EQ(Culture::DeviceRegion(), c.region) << c.locale;
        EXPECT_EQ(Culture::Device().decimalSeparator, c.decimal) << c.locale;
        EXPECT_EQ(Culture::Device().groupSeparator, c.group) << c.locale;
    }
}

TEST_F(CultureTest, GroupsThousands) {
    Culture::SetDevice("de_DE");
    EXPECT_EQ(platform::FormatGrouped(1234567), "1.234.567");
    EXPECT_EQ(platform::FormatGrouped(-999), "-999");
    // The smallest int64 has no positive counterpart, so negating it before grouping would
    // overflow.
    EXPECT_EQ(platform::FormatGrouped(std::numeric_limits<int64_t>::min(), Culture::Invariant()),
              "-9,223,372,036,854,775,808");
}

TEST_F(CultureTest, InvariantTextRoundTripsWhateverTheDevice) {
    Culture::SetDevice("de_DE.UTF-8");  // must not leak into stored text
    for (float f : {0.1f, 3.f, -2.5f, 1e-7f, 3.4028235e38f, 123456.79f}) {
        std::string text = Inv::ToString(f);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(Inv::ParseFloat(text), f) << text;
    }
    EXPECT_EQ(Inv::ToString(0.1f), "0.1");
    EXPECT_EQ(Inv::ToString(3.f), "3");
    for (double d : {0.1, 1.0 / 3, -1e300}) EXPECT_EQ(Inv::ParseDouble(Inv::ToString(d)), d);
    for (int64_t l :
         {int64_t(0), std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_EQ(Inv::ParseLong(Inv::ToString(l)), l);
    // NaN is unequal even to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(*Inv::ParseFloat(Inv::ToString(std::nanf("")))));
    EXPECT_EQ(Inv::ParseFloat(Inv::ToString(-std::numeric_limits<float>::infinity())),
              -std::numeric_limits<float>::infinity());
}

TEST_F(CultureTest, ParsesOnlyWholeNumbers) {
    // Outer spaces and one sign are accepted. 2147483648 is one more than an int32 can hold and
    // must be refused, not wrapped.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+5", 5},
        {"+-5", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1,000", std::nullopt},
        {"12abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (auto [text, want] : cases) EXPECT_EQ(Inv::ParseInt(text), want) << '"' << text << '"';
    EXPECT_EQ(Inv::ParseFloat("1,5"), std::nullopt) << "a device comma is not a stored number";
    EXPECT_EQ(Inv::ParseFloat("-0.25"), -0.25f);
}

}  // namespace
