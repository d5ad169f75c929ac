/*
 * Checks how an ability's parameters are written into its description. The world supplies the
 * configs, the table of literals and the texts; the resolver looks up the ability's text by its
 * key and replaces each known literal according to the ability's type. Most tests use one text
 * that shows all the literals side by side, so an expected string also proves which of them stay
 * empty. A key without a text appears in square brackets, which lets the tests see the key that
 * was chosen.
 */
#include "features/battler/infos/battler_abils_tag_resolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/battler/battler_entries.h"
#include "support/battler_world.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using config::BattlerHeroAbilEntry;
using testing::BattlerWorld;

// Two cards are enough for the lists of card ids; their name keys, CARD_1 and CARD_2, come back in
// the Rise case.
constexpr std::string_view kCards =
    "1;;;;hero;3001;0;10;50;;;;10;1;1;1;1;10;0;1;CARD_1;0;\n"
    "2;;;;unit;3002;0;30;20;;;;10;1;1;1;1;10;0;1;CARD_2;0;\n";
constexpr std::string_view kTags =
    "id;value\n{p1};BattlerAbilParam1\n{p2};BattlerAbilParam2\n{p3};BattlerAbilParam3\n{p4};"
    "BattlerAbilParam4\n"
    "{src};BattlerAbilSource\n{eff};BattlerAbilEffect\n";

class TagResolverTest : public ::testing::Test {
 protected:
  // The resolver is given the world's configs and texts, so world has to be declared, and
  // therefore built, before it.
  TagResolverTest()
      : world(kCards, "", "key;value\n", kTags),
        resolver(world.uiConfig, world.heroesConfig, world.battlerConfig, world.texts) {
    // The tags table has no entry for {id}, so this literal must come through untouched, even
    // though the ability has an id.
    world.texts.texts["D"] = "1:{p1} 2:{p2} 3:{p3} 4:{p4} s:{src} e:{eff} id:{id}";
  }

  // An empty parameter or source leaves its place in the text blank, so a test fills in only what
  // its type reads.
  std::string Describe(AbilityType type, std::string p1, std::string p2, std::string p3, std::string p4 = "",
                       std::string source = "") {
    BattlerHeroAbilEntry ability;
    ability.Id = 42;
    ability.DescrKey = "D";
    ability.EffectType = type;
    ability.Param1 = std::move(p1);
    ability.Param2 = std::move(p2);
    ability.Param3 = std::move(p3);
    ability.Param4 = std::move(p4);
    ability.Source = std::move(source);
    return resolver.FormDescription(ability);
  }

  BattlerWorld world;
  BattlerAbilsTagResolver resolver;
};

TEST_F(TagResolverTest, GeneralRulesFillEveryTagWithItsReadableForm) {
  struct Case {
    AbilityType type;
    std::string p2, p3;
    std::string expected;
  };
  // The same number reads differently by type. BuffAllStats shows the distance from one, so 0.85
  // gives 15 and 1.2 gives 20; AtkAbsorbBonus shows what is left of one, so 0.3 gives 70; AtkBonus
  // shows the plain percentage, rounded to two decimals, so 0.12346 gives 12.35. AtkFixedDamage
  // keeps 1500 as it is. A race, class or condition becomes its name key, card ids keep the order
  // they are written in, and a value that can't be read as what the type expects leaves the tag
  // empty.
  const Case cases[] = {
      {AbilityType::BuffAllStats, "0.85", "", "1:x 2:15 3: 4:y s:ATK, HP e:BuffAllStats id:{id}"},
      {AbilityType::BuffAllStats, "1.2", "", "1:x 2:20 3: 4:y s:ATK, HP e:BuffAllStats id:{id}"},
      {AbilityType::AtkAbsorbBonus, "", "0.3", "1:x 2: 3:70 4:y s:ATK, HP e:AtkAbsorbBonus id:{id}"},
      {AbilityType::AtkBonus, "0.3", "0.3", "1:x 2:30 3: 4:y s:ATK, HP e:AtkBonus id:{id}"},
      {AbilityType::AtkBonus, "0.12346", "", "1:x 2:12.35 3: 4:y s:ATK, HP e:AtkBonus id:{id}"},
      {AbilityType::AtkFixedDamage, "1500", "Elf",
       "1:x 2:1500 3:[BB_RACE_ELF] 4:y s:ATK, HP e:AtkFixedDamage id:{id}"},
      {AbilityType::AtkFixedDamage, "", "", "1:x 2: 3: 4:y s:ATK, HP e:AtkFixedDamage id:{id}"},
      {AbilityType::AddOtherPassive, "", "", "1:x 2: 3: 4:y s:ATK, HP e:AddOtherPassive id:{id}"},
      {AbilityType::AddOtherPassive, "Ranger", "",
       "1:x 2:[BB_CLASS_RANGER] 3: 4:y s:ATK, HP e:AddOtherPassive id:{id}"},
      {AbilityType::BuffClassHunter, "1", "Warrior",
       "1:x 2:0 3:[BB_CLASS_WARRIOR] 4:y s:ATK, HP e:BuffClassHunter id:{id}"},
      {AbilityType::AtkeffectBonus, "", "Poison",
       "1:x 2: 3:[BB_CONDITIONS_01_NAME] 4:y s:ATK, HP e:AtkeffectBonus id:{id}"},
      {AbilityType::Curse, "", "Heal", "1:x 2: 3:??? 4:y s:ATK, HP e:Curse id:{id}"},
      {AbilityType::Curse, "", "nothing", "1:x 2: 3: 4:y s:ATK, HP e:Curse id:{id}"},
      {AbilityType::Rise, "", "2,1", "1:x 2: 3:[CARD_2], [CARD_1] 4:y s:ATK, HP e:Rise id:{id}"},
      {AbilityType::AtkAllBonus, "x", "raw", "1:x 2: 3:raw 4:y s:ATK, HP e:AtkAllBonus id:{id}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(c.type, "x", c.p2, c.p3, "y", "ATK,HP"), c.expected) << generic::EnumName(c.type);
}

TEST_F(TagResolverTest, SpecialTypesResolveOnlyTheirOwnTags) {
  // Fork: Param2 x Param1 x 100.
  EXPECT_EQ(Describe(AbilityType::AtkforkBonus, "3", "0.25", "z", "w", "ATK"),
            "1:3 2:75 3: 4: s:ATK e: id:{id}");
  // Bonus stats only are written in percent; any base stat keeps the parameter as it stands.
  EXPECT_EQ(Describe(AbilityType::BuffAddStatSelf, "", "0.2", "", "", "DEF_BONUS"),
            "1: 2:20 3: 4: s:DEF_BONUS e: id:{id}");
  EXPECT_EQ(Describe(AbilityType::BuffAddStatSelf, "", "0.2", "", "", "ATK"),
            "1: 2:0.2 3: 4: s:ATK e: id:{id}");
  // For this type the source holds activation kinds and not stats: they are written through the
  // fourth literal, and the source literal stays empty.
  EXPECT_EQ(Describe(AbilityType::StealAbility, "2", "", "", "Active,Opening"),
            "1:2 2: 3: 4:[BB_ACTIVATION_ACTIVE], [BB_ACTIVATION_OPEN] s: e: id:{id}");
  // The classes come out as Ranger, Warrior although they were given the other way round, so the
  // order written in the parameter is not kept here, unlike the card ids of Rise.
  EXPECT_EQ(Describe(AbilityType::AddClassToRace, "", "Warrior,Ranger", "Human"),
            "1: 2:[BB_CLASS_RANGER], [BB_CLASS_WARRIOR] 3:[BB_RACE_HUMAN] 4: s: e: id:{id}");
  // Only the race is read for this type; the class in the second parameter leaves no trace in the
  // text.
  EXPECT_EQ(Describe(AbilityType::ChangeRace, "", "Warrior", "Elf"),
            "1: 2: 3:[BB_RACE_ELF] 4: s: e: id:{id}");
}

TEST_F(TagResolverTest, TextsWithoutLiteralsStayAsTheyAre) {
  world.texts.texts["D"] = "Strikes hard.";
  EXPECT_EQ(Describe(AbilityType::AtkBonus, "1", "2", "3"), "Strikes hard.");
  // The test ability's key is read from its description key.
  BattlerHeroAbilEntry test;
  test.DescrKey = "BB_ABIL_TYPE_TEST";
  test.EffectType = AbilityType::AtkBonus;
  EXPECT_EQ(resolver.FormDescription(test), "[BB_ABILITY_TEST_DESC]");
}

// Reads a file below the source directory named by the environment, or below the current directory
// when the variable is not set. A file that can't be opened gives an empty string, which the test
// using it then shows as a failed search.
std::string ReadShipped(const std::string& relative) {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root ? root : ".") / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's own tags table and English descriptions agree on the literals, so that a shipped
// ability reads with its numbers.
TEST(TagResolverShipped, AShippedDescriptionReadsWithItsParameters) {
  BattlerWorld world(kCards, "", "key;value\n", ReadShipped("content/tables/locale_tags.tags.csv"));
  std::istringstream english(ReadShipped("content/texts/english.csv"));
  // The semicolon belongs to the prefix, so a longer key that begins the same way does not match.
  // The prefix is 12 characters long, and the rest of the line is the text.
  for (std::string line; std::getline(english, line);)
    if (line.starts_with("BB_ABIL_4_D;")) world.texts.texts["BB_ABIL_4_D"] = line.substr(12);
  BattlerAbilsTagResolver resolver(world.uiConfig, world.heroesConfig, world.battlerConfig, world.texts);
  BattlerHeroAbilEntry debuff;
  debuff.DescrKey = "BB_ABIL_4_D";
  debuff.EffectType = AbilityType::DebuffEnemy;
  debuff.Param1 = "10";
  debuff.Param2 = "DEF";
  const std::string text = resolver.FormDescription(debuff);
  EXPECT_NE(text.find("10%"), std::string::npos) << text;
  // A brace left in the result would mean that the description uses a literal the tags table does
  // not know.
  EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

TEST_F(TagResolverTest, EveryConditionHasItsName) {
  using battle_engine::Effect;
  // An effect that exists but has no condition name reads as question marks, whereas a word that
  // is no effect at all gives an empty string, as the Curse cases above show.
  const std::pair<Effect, std::string> cases[] = {
      {Effect::Poison, "[BB_CONDITIONS_01_NAME]"},
      {Effect::Decay, "[BB_CONDITIONS_07_NAME]"},
      {Effect::Stasis, "[BB_CONDITIONS_09_NAME]"},
      {Effect::None, "???"},
      {Effect::Heal, "???"},
  };
  for (const auto& [effect, expected] : cases) EXPECT_EQ(resolver.FormEffect(effect), expected);
}

TEST(TagResolverForms, DoublesAndStats) {
  // The last argument picks the form: 0 multiplies by 100, so 0.125 gives 12.5, and 2 measures
  // from one, so 1.5 gives 50. A form of 3 gives an empty string, as does text that is empty or no
  // number.
  EXPECT_EQ(BattlerAbilsTagResolver::FormDouble("0.125", false, 0), "12.5");
  EXPECT_EQ(BattlerAbilsTagResolver::FormDouble("1.5", false, 2), "50");
  EXPECT_EQ(BattlerAbilsTagResolver::FormDouble("", true, 0), "");
  EXPECT_EQ(BattlerAbilsTagResolver::FormDouble("abc", false, 0), "");
  EXPECT_EQ(BattlerAbilsTagResolver::FormDouble("0.5", false, 3), "");
  // Stats are written in an order of their own, so HP,WIS comes back with WIS first; a name that
  // is no stat adds nothing.
  EXPECT_EQ(BattlerAbilsTagResolver::FormStats("HP,WIS", false), "WIS, HP");
  EXPECT_EQ(BattlerAbilsTagResolver::FormStats("nope", false), "");
}

}  // namespace
}  // namespace orvik::features::battler
