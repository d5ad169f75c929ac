/*
 * Checks the tables that turn configuration text into enumerations, masks and number lists, and
 * the stat tables behind them. The parsers differ on purpose in what they accept: letter case,
 * numbers, empty text and lists are tested table by table. Parse throws, with messages compared
 * word for word, while TryParse returns false and still writes its output, so several cases preset
 * that output to see what is left in it.
 */
#include "battle_engine/parsers.h"

#include <gtest/gtest.h>

#include "battle_engine/errors.h"
#include "battle_engine/stats.h"

namespace orvik::battle_engine {
namespace {

// Enumerate splits a group into its single stats, in the order All() lists them.
TEST(StatsTest, SequencesFollowTheOrderOfAll) {
  EXPECT_EQ(Stats::Enumerate(StatType::QuasiAtkBonuses),
            (std::vector{StatType::ATK_BONUS, StatType::BASE_ATK_BONUS, StatType::MAG_ATK_BONUS,
                         StatType::PURE_ATK_BONUS}));
  EXPECT_EQ(Stats::Enumerate(StatType::ALL), Stats::All());
  EXPECT_EQ(Stats::All().size(), 16u);
  EXPECT_TRUE(Stats::IsBaseStat(StatType::POW));
  EXPECT_TRUE(Stats::IsBaseStat(StatType::Base));
  EXPECT_FALSE(Stats::IsBaseStat(StatType::ATK_BONUS));
  // These are short output keys, which the parser does not read back: "atkb" is rejected below,
  // where "atk_bonus" is accepted. A group such as Base has no key and throws.
  EXPECT_EQ(StatTypes::Serialize(StatType::ATK_BONUS), "atkb");
  EXPECT_EQ(StatTypes::Serialize(StatType::MAG_DODGE_BONUS), "mdgb");
  EXPECT_THROW(StatTypes::Serialize(StatType::Base), ArgumentError);
  EXPECT_EQ(ToUnderlying(Klass::Sith), 100000);
  EXPECT_EQ(ToUnderlying(Klass::Support2), 275);
  EXPECT_EQ(ToUnderlying(Race::Beaver), 420);
  // The member counts are fixed here, so adding or removing an enumerator must be matched in this
  // test.
  EXPECT_EQ(Members<AbilityType>().size(), 82u);
  EXPECT_EQ(Members<Klass>().size(), 41u);
  EXPECT_EQ(Members<Race>().size(), 42u);
  EXPECT_EQ(Members<CardStatusMask>().size(), 29u);
}

TEST(StatusMaskParserTest, NamesNumbersAndLists) {
  for (auto text : {"Hexproof", "hexproof", "3784704"})
    EXPECT_EQ(CardStatusMasks::Parse(text), CardStatusMask::Hexproof);
  EXPECT_EQ(ToUnderlying(CardStatusMasks::Parse("Vampire, Defender")), 3);
  EXPECT_EQ(ToUnderlying(CardStatusMasks::Parse("5")), 5);
  // The bytes C2 A0 are a no-break space in UTF-8, which separates parts just like a comma or a
  // plain space. Text made of separators alone gives an empty mask, while the empty string below
  // throws.
  EXPECT_EQ(ToUnderlying(CardStatusMasks::Parse(", ,\xC2\xA0")), 0);
  EXPECT_EQ(ToUnderlying(CardStatusMasks::Parse("Vampire\xC2\xA0Lazy")), 5);
  try {
    CardStatusMasks::Parse("Vampire,Nope");
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Can not pare CardStatusMask from: Vampire,Nope wrong part: Nope");
  }
  EXPECT_THROW(CardStatusMasks::Parse(""), NullValueError);
  CardStatusMask mask = CardStatusMask::Rage;
  // Vampire was already read when Nope fails, yet the output is cleared. The preset Rage shows
  // that it is overwritten.
  EXPECT_FALSE(CardStatusMasks::TryParse("Vampire,Nope", mask));
  EXPECT_EQ(mask, CardStatusMask::None);
  EXPECT_TRUE(CardStatusMasks::TryParse(" , ", mask));
  EXPECT_EQ(mask, CardStatusMask::None);
}

TEST(StatParserTest, KeysGroupsAndPartialTryParse) {
  EXPECT_EQ(StatTypes::Parse("atk base"), StatType::Base);
  EXPECT_EQ(StatTypes::Parse("ALL"), StatType::ALL);
  EXPECT_EQ(StatTypes::Parse("all"), StatType::ALL);
  EXPECT_EQ(StatTypes::Parse("atk_bonus"), StatType::ATK_BONUS);
  // The group name is taken as "ALL" or "all" but not in mixed case, and unlike status masks,
  // stats are not read from numbers.
  EXPECT_THROW(StatTypes::Parse("All"), ArgumentError);
  EXPECT_THROW(StatTypes::Parse("atkb"), ArgumentError);
  EXPECT_THROW(StatTypes::Parse("5"), ArgumentError);
  StatType mask{};
  // On failure the stats read so far stay in the output, here ATK, so a caller must check the
  // return value before using the mask.
  EXPECT_FALSE(StatTypes::TryParse("atk,nope", mask));
  EXPECT_EQ(mask, StatType::ATK);
  EXPECT_TRUE(StatTypes::TryParse(", ", mask));
  EXPECT_EQ(mask, StatType::None);
}

TEST(StatParserTest, BonusLists) {
  auto list = StatTypes::ParseBonusList("atk:5,def:-3");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<std::pair<StatType, int32_t>>{{StatType::ATK, 5}, {StatType::DEF, -3}}));
  // With nothing to read the result is empty rather than an error.
  EXPECT_FALSE(StatTypes::ParseBonusList(""));
  EXPECT_FALSE(StatTypes::ParseBonusList(" ,"));
  struct Case {
    const char* text;
    const char* message;
  };
  // A space is a separator, so "atk: 5" splits into "atk:" and "5", and the message names the
  // first part as lacking its number.
  for (auto [text, message] : {Case{"atk: 5", "Can not pare int for atk: in atk: 5"},
                               Case{"atk:5:6", "Wrong format atk:5:6 in atk:5:6"},
                               Case{"atkb:5", "Can not pare StatType for atkb:5 in atkb:5"}}) {
    try {
      StatTypes::ParseBonusList(text);
      ADD_FAILURE() << text;
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // A stat may appear once per list; the repeat is an error and does not overwrite or add up.
  EXPECT_THROW(StatTypes::ParseBonusList("atk:1,atk:2"), KeyError);
}

TEST(NameParserTest, EachTableTakesOnlyItsForms) {
  EXPECT_EQ(AbilityTypes::Parse("AtkAbsorbBonus"), AbilityType::AtkAbsorbBonus);
  EXPECT_EQ(AbilityTypes::Parse("atk_absorb_bonus"), AbilityType::AtkAbsorbBonus);
  EXPECT_EQ(AbilityTypes::Parse("spawn_from_queue"), AbilityType::SpawnFromQueue);
  try {
    // The name must be in its declared form or in snake case; all lower case without underscores
    // matches neither.
    AbilityTypes::Parse("atkabsorbbonus");
    FAIL();
  } catch (const BattleLogError& e) {
    EXPECT_STREQ(e.what(), "[AbilityTypes] Invalid ability type = atkabsorbbonus!");
  }
  AbilityType type{};
  EXPECT_FALSE(AbilityTypes::TryParse("nope", type));
  EXPECT_EQ(type, AbilityType::Empty);

  EXPECT_EQ(CardTypes::Parse("hero"), CardType::Hero);
  EXPECT_EQ(CardTypes::Parse("Tower"), CardType::Tower);
  EXPECT_THROW(CardTypes::Parse("HERO"), BattleLogError);

  // None cannot be read by name or by number, since it is also what TryParse leaves on failure.
  // Starting from Heal shows that the output is reset.
  Effect effect = Effect::Heal;
  EXPECT_FALSE(Effects::TryParse("None", effect));
  EXPECT_FALSE(Effects::TryParse("0", effect));
  EXPECT_EQ(effect, Effect::None);
  EXPECT_THROW(Effects::Parse("None"), NotImplementedError);
  EXPECT_THROW(Effects::Parse("POISON"), NotImplementedError);
  EXPECT_EQ(Effects::Parse("10"), Effect::Poison);

  EXPECT_EQ(Races::Parse("20"), Race::Human);
  Klass klass = Klass::Mage;
  EXPECT_FALSE(Klasses::TryParse("nope", klass));
  EXPECT_EQ(ToUnderlying(klass), 0);
  // A list keeps the order of the text and its repeats.
  EXPECT_EQ(Klasses::ParseList("Mage, warrior,Mage"),
            (std::vector{Klass::Mage, Klass::Warrior, Klass::Mage}));
  EXPECT_TRUE(Races::ParseList("").empty());
  try {
    Races::Parse("Nope");
    FAIL();
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "Invalid race id = Nope!");
  }

  EXPECT_EQ(AbilityTriggers::ParseList("active, reactive"),
            (std::vector{AbilityTrigger::Active, AbilityTrigger::Reactive}));
  // Triggers need at least one entry, so separators alone or an empty string throw, whereas a race
  // list may be empty.
  try {
    AbilityTriggers::ParseList(", ");
    FAIL();
  } catch (const BattleLogError& e) {
    EXPECT_STREQ(e.what(), "[AbilityTriggers] Wrong string to parse triggers");
  }
  EXPECT_THROW(AbilityTriggers::ParseList(""), BattleLogError);
}

TEST(NameParserTest, SnakeCaseAndIntLists) {
  // Every capital after the first letter starts a new word, so a run of capitals is split letter
  // by letter.
  EXPECT_EQ(Strings::ToSnakeCase("ABC"), "a_b_c");
  EXPECT_EQ(Strings::ToSnakeCase("AtkforkBonus"), "atkfork_bonus");
  EXPECT_EQ(Strings::ToSnakeCase("Hero"), "hero");
  EXPECT_EQ(Parse::ToIntList("1, 2 ,3", false), (std::vector{1, 2, 3}));
  EXPECT_THROW(Parse::ToIntList("1,,2", false), FormatError);
  EXPECT_THROW(Parse::ToIntList("1,x", false), FormatError);
  // The flag decides whether empty text is an error or an empty list; a gap between commas fails
  // with the flag off.
  EXPECT_THROW(Parse::ToIntList("", false), NullValueError);
  EXPECT_TRUE(Parse::ToIntList("", true).empty());
  std::vector<int32_t> existing{9};
  // The collection form appends and keeps what was there.
  Parse::ToIntCollection(existing, "1,2", false);
  EXPECT_EQ(existing, (std::vector{9, 1, 2}));
}

}  // namespace
}  // namespace orvik::battle_engine
