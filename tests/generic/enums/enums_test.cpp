#include "generic/enums/enums.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvik::generic::testing_enums {

ORVIK_ENUM(ViewType, std::uint8_t, Main = 0, Heroes = 1, Shop = 5, Clan, Alias = 1)
ORVIK_ENUM(Flags, std::int32_t, None = 0, Fire = 1 << 0, Water = 1 << 1, Both = Fire | Water, Minus = -3)
ORVIK_ENUM(Wide, std::uint64_t, Top = 0xFFFFFFFFFFFFFFFF, Low = 0x10)

struct Holder {
  ORVIK_MEMBER_ENUM(Inner, std::int16_t, A = 7, B)
};

TEST(Enums, NamesComeFromTheDeclaration) {
  EXPECT_EQ(EnumName(ViewType::Shop), "Shop");
  EXPECT_EQ(static_cast<int>(ViewType::Clan), 6);
  // Of two names for one value, the first declared is its name.
  EXPECT_EQ(EnumName(ViewType::Alias), "Heroes");
  EXPECT_EQ(EnumName(Flags::Both), "Both");
  EXPECT_EQ(static_cast<int>(Flags::Both), 3);
  EXPECT_EQ(EnumName(Flags::Minus), "Minus");
  EXPECT_EQ(EnumName(Wide::Top), "Top");
  EXPECT_EQ(EnumName(Holder::Inner::B), "B");
}

TEST(Enums, UnnamedValuesRoundTripAsNumbers) {
  auto unnamed = static_cast<ViewType>(200);
  EXPECT_EQ(EnumName(unnamed), "");
  EXPECT_EQ(EnumToString(unnamed), "200");
  EXPECT_EQ(ParseEnum<ViewType>(EnumToString(unnamed)), unnamed);
  auto wide = static_cast<Wide>(0xFFFFFFFFFFFFFFFEULL);
  EXPECT_EQ(EnumToString(wide), "18446744073709551614");
  EXPECT_EQ(ParseEnum<Wide>("18446744073709551614"), wide);
  EXPECT_EQ(ParseEnum<Flags>("-7"), static_cast<Flags>(-7));
}

TEST(Enums, Parsing) {
  EXPECT_EQ(ParseEnum<ViewType>("Heroes"), ViewType::Heroes);
  EXPECT_EQ(ParseEnum<ViewType>(" Shop "), ViewType::Shop);
  EXPECT_EQ(TryParseEnum<ViewType>("heroes"), std::nullopt);
  EXPECT_EQ(TryParseEnum<ViewType>("heroes", true), ViewType::Heroes);
  EXPECT_EQ(TryParseEnum<ViewType>("256"), std::nullopt);  // beyond the underlying type
  EXPECT_EQ(TryParseEnum<ViewType>(""), std::nullopt);
  EXPECT_EQ(ParseEnum<Flags>("Fire, Water"), Flags::Both);
  EXPECT_THROW(ParseEnum<ViewType>("Nowhere"), EnumParseError);
}

TEST(Enums, ValuesAscendAndNextWraps) {
  std::vector<ViewType> values(EnumValues<ViewType>().begin(), EnumValues<ViewType>().end());
  EXPECT_EQ(values, (std::vector<ViewType>{ViewType::Main, ViewType::Heroes, ViewType::Alias, ViewType::Shop,
                                           ViewType::Clan}));
  EXPECT_EQ(EnumValues<Flags>().front(), Flags::Minus);
  EXPECT_EQ(EnumNames<ViewType>(),
            (std::vector<std::string_view>{"Main", "Heroes", "Alias", "Shop", "Clan"}));
  EXPECT_EQ(EnumMaxValue<ViewType>(), ViewType::Clan);
  EXPECT_EQ(EnumMaxValue<Wide>(), Wide::Top);
  EXPECT_EQ(EnumNext(ViewType::Clan), ViewType::Main);
  EXPECT_EQ(EnumNext(ViewType::Main), ViewType::Heroes);
  EXPECT_EQ(EnumNext(static_cast<ViewType>(99)), static_cast<ViewType>(99));
  EXPECT_TRUE(IsNamedEnumValue(ViewType::Shop));
  EXPECT_FALSE(IsNamedEnumValue(static_cast<ViewType>(2)));
}

TEST(Enums, UnreadableInitialiserFailsOnFirstUse) {
  EXPECT_THROW(EnumTable("Bad", "A = sizeof(int)", true, 4), std::logic_error);
}

}  // namespace orvik::generic::testing_enums
