/*
 * Checks how card configs, class and race sets and the card rules read, compare and write.
 * CardConfig::FromDict accepts several spellings of a value, and ToDict writes one fixed form,
 * which must read back to an equal config. Class and race values go through DeserializeKlass and
 * DeserializeRace, whose messages are compared in full. The last test pins the lookup rules and
 * the stat caps by number.
 */
#include "battle_engine/card_config.h"

#include <gtest/gtest.h>

#include "battle_engine/stats.h"
#include "generic/json/json_writer.h"
#include "log_fixtures.h"

namespace orvik::battle_engine {
namespace {

using testing::J;
using testing::SameJson;

TEST(CardConfigTest, MinimalConfigReadsAndWritesItsThreeKeys) {
  // The class and race arrive as numbers and leave as names. The card type is absent and defaults
  // to Hero, and that default is not written back, so the output still has three keys.
  auto config = CardConfig::FromDict(J(R"({"config_id": 12, "class": 10, "race": 20})"));
  EXPECT_EQ(config.ConfigId(), 12);
  EXPECT_EQ(config.GetCardType(), CardType::Hero);
  EXPECT_EQ(config.Klass(), MKlass(Klass::Warrior));
  EXPECT_EQ(config.Race(), MRace(Race::Human));
  EXPECT_EQ(config.StatusMask(), CardStatusMask::None);
  EXPECT_TRUE(config.Abilities().empty());
  EXPECT_TRUE(SameJson(config.ToDict(), J(R"({"config_id": 12, "class": "Warrior", "race": "Human"})")));
  EXPECT_EQ(config.ToString(), "config_id :: 12\nclass :: Warrior\nrace :: Human\n");
}

TEST(CardConfigTest, StatusFormsAndStatKeys) {
  // A lone "status" is taken as the special status and leaves the base status at None. Once
  // "sp_stat" is present it supplies the special status, and the 1 in "status" reaches neither
  // part.
  auto single = CardConfig::FromDict(J(R"({"class": 10, "race": 20, "status": 1})"));
  EXPECT_EQ(single.SpecialStatus(), CardStatusMask::Vampire);
  EXPECT_EQ(single.BaseStatus(), CardStatusMask::None);
  auto split = CardConfig::FromDict(J(R"({"class": 10, "race": 20, "status": 1, "sp_stat": "Defender"})"));
  EXPECT_EQ(split.SpecialStatus(), CardStatusMask::Defender);
  EXPECT_EQ(split.BaseStatus(), CardStatusMask::None);

  // A zero stat is not stored, and "atkb" wins over "atk_bonus", so one entry remains, holding 15.
  auto stats = CardConfig::FromDict(J(R"({"class": 10, "race": 20, "atk": 0, "atkb": 15, "atk_bonus": 9})"));
  EXPECT_EQ(stats[StatType::ATK_BONUS], 15);
  EXPECT_EQ(stats.StoredStats().size(), 1u);
  EXPECT_THROW(CardConfig::FromDict(J(R"({"class": 10})")), ArgumentError);
  EXPECT_THROW(CardConfig::FromDict(J(R"({"class": 10, "race": 20, "card_type": "HERO"})")), BattleLogError);
}

TEST(CardConfigTest, FullConfigRoundTripsAndCopies) {
  Json sample = testing::SampleCardConfig(9);
  auto config = CardConfig::FromDict(sample);
  // The sample already uses the names and keys that ToDict writes, which is why input and output
  // can be compared directly.
  EXPECT_TRUE(SameJson(config.ToDict(), sample));
  EXPECT_TRUE(CardConfig::FromDict(config.ToDict()).Equals(config));
  CardConfig copy(config);
  EXPECT_TRUE(copy.Equals(config));
  // Setting Base spreads the value to the basic stats, so ATK and POW both read 7 while Base
  // itself still reads 0. The source config keeps its 12, which shows that the copy does not share
  // its stats.
  copy.Set(StatType::Base, 7);
  EXPECT_EQ(copy[StatType::ATK], 7);
  EXPECT_EQ(copy[StatType::POW], 7);
  EXPECT_EQ(copy[StatType::Base], 0);
  EXPECT_EQ(config[StatType::ATK], 12);
  EXPECT_FALSE(copy.Equals(config));
  copy.Replace(MKlass(Klass::Mage), MRace(Race::Orc), CardStatusMask::Rage);
  EXPECT_EQ(copy.SpecialStatus(), CardStatusMask::Rage);
}

// The text written straight is the text of the dictionary, for the shapes a config takes.
TEST(CardConfigTest, WrittenTextIsTheDictionarysText) {
  // The three dictionaries cover a bare config, one with some keys and a zero stat that must be
  // skipped, and a full one. Write and ToDict build their output separately, so a key added to one
  // must be added to the other.
  for (const Json& dict : {J(R"({"class": 10, "race": 20})"),
                           J(R"({"config_id": 4, "class": [10, 110], "race": 20, "card_type": 2, "status": 1,
                                 "sp_stat": "Defender", "atk": 0, "hp": 30, "atkb": 15, "abils": [3, 1]})"),
                           testing::SampleCardConfig(9)}) {
    const CardConfig config = CardConfig::FromDict(dict);
    std::string text;
    generic::JsonWriter out(text);
    config.Write(out);
    // The texts are compared exactly, so unlike SameJson this also fixes the order of the keys.
    EXPECT_EQ(text, generic::WriteJson(config.ToDict()));
  }
}

TEST(CardConfigTest, EqualityComparesSetsAsSetsAndAbilitiesInOrder) {
  auto a = CardConfig::FromDict(J(R"({"class": [10, 110], "race": 20, "abils": [1, 2]})"));
  // Class names in the other order, given as text, make the same set, and the explicit zero "atk"
  // equals an absent one. In the next config only the ability order differs, and that is enough to
  // make it unequal.
  auto b = CardConfig::FromDict(J(R"({"class": "Mage Warrior", "race": 20, "abils": [1, 2], "atk": 0})"));
  auto c = CardConfig::FromDict(J(R"({"class": [10, 110], "race": 20, "abils": [2, 1]})"));
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a.Equals(c));
}

TEST(CardSetTest, DeserializeShapesAndFailures) {
  // A class may be a single number, a list or a text of names. The repeated 10 collapses, so the
  // list and the text give the same two values.
  Json v110 = J("110"), list = J("[10, 110, 10]"), text = J(R"("Warrior, Mage")");
  EXPECT_EQ(DeserializeKlass(&v110), MKlass(Klass::Mage));
  auto two = DeserializeKlass(&list);
  EXPECT_EQ(two.Values(), (std::vector{Klass::Warrior, Klass::Mage}));
  EXPECT_EQ(DeserializeKlass(&text), two);
  Json serialized(two.Serialize());
  EXPECT_EQ(DeserializeKlass(&serialized), two);
  EXPECT_EQ(MRace(Race::Human).Serialize(), "Human");
  EXPECT_EQ(MKlass(Klass::Sith).size(), 1u);
  // The race flag selects the deserializer, and with it the type name that starts the message.
  struct Case {
    const char* json;
    const char* message;
    bool race;
  };
  // The last two cases look alike but fail at different points: true is reported as a null element
  // of the list, while a real null is reported as a null object.
  for (auto [json, message, race] : {
           Case{"115", "[MKlass] Unknown param 115", false},
           Case{"[]", "[MKlass] Empty argument", false},
           Case{"\"\"", "[MKlass] Empty argument", false},
           Case{"10.5", "[MKlass] Wrong type to deserialize 10.5 of double", false},
           Case{"[20, true]", "[MRace] Null element in enumeration", true},
           Case{"[20, null]", "[MRace] Null object to deserialize", true},
       }) {
    Json value = J(json);
    try {
      if (race) {
        DeserializeRace(&value);
      } else {
        DeserializeKlass(&value);
      }
      // This failure does not end the test, so the remaining cases still run and report.
      ADD_FAILURE() << json;
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  EXPECT_THROW(DeserializeRace(nullptr), ArgumentError);
  EXPECT_FALSE(MKlass({Klass::Warrior}) == MKlass({Klass::Warrior, Klass::Mage}));
  EXPECT_THROW(MKlass(static_cast<Klass>(390)), ArgumentError);
}

TEST(CardRulesTest, StackingStrengthAndStatCaps) {
  EXPECT_TRUE(CardTypeRules::Stackable(CardType::Unit));
  EXPECT_FALSE(CardTypeRules::Stackable(CardType::Tree));
  // A type without a rule throws instead of counting as not stackable, so a new card type needs a
  // rule of its own.
  EXPECT_THROW(CardTypeRules::Stackable(CardType::Undefined), NotImplementedError);
  EXPECT_THROW(CardTypeRules::Stackable(static_cast<CardType>(9)), NotImplementedError);
  EXPECT_TRUE(CardStatusMaskRules::HasStrong(CardStatusMask::Strong5));
  EXPECT_FALSE(CardStatusMaskRules::HasStrong(CardStatusMask::Rage));
  // With the third argument at 0, going from 25000 to 35000 doubles the cap from 2000 to 4000.
  // With it at 1, a second argument of 4000 is already enough for 2000.
  EXPECT_DOUBLE_EQ(BaseBuffsConfig::CalculateMaxStatValue(10, 25000, 0), 2000);
  EXPECT_DOUBLE_EQ(BaseBuffsConfig::CalculateMaxStatValue(10, 35000, 0), 4000);
  EXPECT_DOUBLE_EQ(BaseBuffsConfig::CalculateMaxStatValue(10, 4000, 1), 2000);
  EXPECT_DOUBLE_EQ(BaseBuffsConfig::CalculateMaxStatValue(1e12, 1e9, 5), 1e16);
}

}  // namespace
}  // namespace orvik::battle_engine
