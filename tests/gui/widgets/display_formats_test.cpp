/*
 * Checks the texts and icon names that the display helpers make from loot counts, fractions,
 * seconds and elements. Each helper is called directly with fixed input and its whole result
 * compared, so separators, padding and rounding all count.
 */
#include "gui/widgets/display_formats.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "generic/numbers/big_number.h"

namespace orvik::gui {
namespace {

using config::Element;
using config::LootType;
using generic::Quad;

TEST(DisplayFormatsTest, LootCountsAreWrittenOutBelowABillionExceptCurrencies) {
  EXPECT_EQ(count_extensions::LootCountString(Quad(999999999), LootType::Bottle), "999,999,999");
  EXPECT_EQ(count_extensions::LootCountString(Quad(12), LootType::GreenShard), "12");
  EXPECT_EQ(count_extensions::LootCountString(Quad(1000000000), LootType::Bottle),
            generic::BigNumber::ShortenToString(Quad(1000000000), false));
  // Gold is shortened far below a billion, and the rest is cut, not rounded: 1,234,567 is 1234.567
  // thousands and shows as 1,234K.
  EXPECT_EQ(count_extensions::LootCountString(Quad(1234567), LootType::Gold), "1,234K");
  EXPECT_EQ(count_extensions::LootCountString(Quad(5), LootType::Soul),
            generic::BigNumber::ShortenToString(Quad(5), false));
}

TEST(DisplayFormatsTest, PercentagesRoundHalvesToEvenAndDropTrailingZeros) {
  struct Case {
    double value;
    int digits;
    bool sign;
    const char* shown;
  } cases[] = {
      {0.5, 0, true, "50%"},     {0.1234, 1, true, "12.3%"}, {0.1, 2, false, "10"},
      {1.5, 0, true, "150%"},    {0.005, 0, true, "0%"},     {0.015, 0, true, "2%"},
      {0.125, 1, false, "12.5"}, {0.0125, 1, false, "1.2"},  {0, 3, true, "0%"},
  };
  // Values are fractions of one. 0.005 is 0.5 percent and rounds to the even 0, 0.015 is 1.5 and
  // rounds to 2, and 0.0125 with one digit is 1.25 and gives 1.2.
  for (const Case& c : cases) {
    EXPECT_EQ(percentage_extensions::FormatPercentage(c.value, c.digits, c.sign), c.shown) << c.value;
  }
  EXPECT_EQ(percentage_extensions::FormatPercentage(Quad(2), 0, true), "200%");
  // A digit count of 16 or -1 throws instead of being clamped.
  EXPECT_THROW(percentage_extensions::FormatPercentage(0.5, 16, true), std::out_of_range);
  EXPECT_THROW(percentage_extensions::FormatPercentage(0.5, -1, true), std::out_of_range);
}

TEST(DisplayFormatsTest, TimersInEveryForm) {
  // Unit words that hold the letters h, m and s themselves: they must come out as written.
  TextSource words = [](std::string_view key) -> std::string {
    if (key == "HOURS") return "hrs";
    if (key == "MINUTES") return "mins";
    return "secs";
  };
  // The four texts match the flag pairs in the loop: unit words or colons, with leading zero units
  // hidden or all shown.
  struct Case {
    double seconds;
    const char* lettersHide;
    const char* lettersAll;
    const char* plainHide;
    const char* plainAll;
  } cases[] = {
      {7, "7secs", "0hrs 00mins 07secs", "7", "0:00:07"},
      {307, "5mins 07secs", "0hrs 05mins 07secs", "5:07", "0:05:07"},
      {3907, "1hrs 05mins 07secs", "1hrs 05mins 07secs", "1:05:07", "1:05:07"},
      {90000, "25hrs 00mins 00secs", "25hrs 00mins 00secs", "25:00:00", "25:00:00"},
      {0, "0secs", "0hrs 00mins 00secs", "0", "0:00:00"},
      {-5, "0secs", "0hrs 00mins 00secs", "0", "0:00:00"},
      {59.9, "59secs", "0hrs 00mins 59secs", "59", "0:00:59"},
      {3600, "1hrs 00mins 00secs", "1hrs 00mins 00secs", "1:00:00", "1:00:00"},
  };
  // 3907 is 3600 + 5 * 60 + 7, hence 1:05:07. The first unit shown is not padded, while later ones
  // take two digits. Hours run on past a day, as 90000 gives 25, negative times count as zero, and
  // 59.9 is cut to 59.
  for (const Case& c : cases) {
    EXPECT_EQ(timer_extensions::FormatTimer(c.seconds, true, true, words), c.lettersHide) << c.seconds;
    EXPECT_EQ(timer_extensions::FormatTimer(c.seconds, true, false, words), c.lettersAll) << c.seconds;
    EXPECT_EQ(timer_extensions::FormatTimer(c.seconds, false, true, words), c.plainHide) << c.seconds;
    EXPECT_EQ(timer_extensions::FormatTimer(c.seconds, false, false, words), c.plainAll) << c.seconds;
  }
  EXPECT_EQ(timer_extensions::FormatTimer(61, false, true, words), "1:01");
}

TEST(DisplayFormatsTest, ElementIcons) {
  EXPECT_EQ(element_extensions::GetIcon(Element::Neutral, true), "Icon_clickdamage_neutral");
  EXPECT_EQ(element_extensions::GetIcon(Element::Fire, false), "Icon_dps_fire");
  EXPECT_EQ(element_extensions::GetIcon(Element::Ice, true), "Icon_clickdamage_ice");
  EXPECT_EQ(element_extensions::GetIcon(Element::Unknown, true), "<Empty>");
  // A value outside the named elements gets the same "<Empty>" as Unknown, whichever flag is
  // passed.
  EXPECT_EQ(element_extensions::GetIcon(static_cast<Element>(9), false), "<Empty>");
}

}  // namespace
}  // namespace orvik::gui
