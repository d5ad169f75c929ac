/*
 * Runs the heroes configuration, alone and together with the hero abilities, over fixture tables.
 * A pass reads the tables into new data, Commit puts that data in force, and a separate step then
 * links abilities into the heroes. The fixture does these steps by hand because two configurations
 * take part; the reload test uses the shared pass helper. The last test calls the cell parsers
 * directly, without any configuration.
 */
#include "config/heroes/heroes_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// An empty blessing text selects the fixture file, so a test that wants a table without priced
// levels has to pass at least some text.
FixtureTables HeroTables(std::string_view blessing = "") {
  FixtureTables tables;
  tables.AddFile(tables::HeroesConfigTable, "heroes/heroes.csv")
      .AddFile(tables::HeroRarityConfigTable, "heroes/rarity.csv")
      .AddFile(tables::HeroStarsConfigTable, "heroes/stars.csv")
      .AddFile(tables::HeroStarsUpgradeConfigTable, "heroes/stars_upgrade.csv")
      .AddFile(tables::ConstantsConfigTable, "heroes/constants.csv")
      .AddFile(tables::ReviveConfigTable, "heroes/revive.csv");
  if (blessing.empty()) {
    tables.AddFile(tables::HeroBlessingConfigTable, "heroes/blessing.csv");
  } else {
    tables.Add(tables::HeroBlessingConfigTable, blessing);
  }
  return tables;
}

class HeroesConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables abilityTables;
    abilityTables.AddFile(tables::HeroAbilitiesConfigTable, "heroes/abilities.csv");
    // Both configure before the heroes are resolved, as the configure order runs them.
    heroes.HeroAbilitiesConfig = &abilities;
    // Both passes are opened before either one configures, since the heroes hold a pointer to the
    // abilities.
    for (IConfigurable* config : std::initializer_list<IConfigurable*>{&heroes, &abilities})
      config->BeginPass();
    testing::RunToEnd(heroes.Configure(false, tables.List()));
    testing::RunToEnd(abilities.Configure(false, abilityTables.List()));
    heroes.Commit();
    abilities.Commit();
    // Resolving comes after both commits, so the heroes are linked to the abilities now in force.
    heroes.ResolveCrossDependencies();
  }

  FixtureTables tables = HeroTables();
  HeroesConfig heroes;
  HeroAbilitiesConfig abilities;
};

TEST_F(HeroesConfigTest, ReadsHeroRows) {
  auto warden = heroes.GetHeroEntry(1);
  ASSERT_TRUE(warden);
  EXPECT_FALSE(warden->AnimatedAvatar);
  EXPECT_EQ(heroes.GetHeroEntry(2)->AnimatedAvatar, "moth_anim");
  EXPECT_TRUE(warden->EnemyPvp);
  EXPECT_FALSE(heroes.GetHeroEntry(2)->EnemyPvp) << "a blank cell";
  EXPECT_FALSE(heroes.GetHeroEntry(3)->EnemyPvp);
  EXPECT_EQ(heroes.GetHeroEntry(2)->Stars, (std::vector<int32_t>{7}));
  EXPECT_EQ(heroes.GetHeroEntry(3)->Cost, generic::Quad(1000000));
  EXPECT_EQ(heroes.GetHeroEntry(3)->BaseElement, Element::Fire);
  EXPECT_EQ(heroes.PVPHeroEntry(), warden);
  EXPECT_FALSE(heroes.GetHeroEntry(99));
  // Hero 4 is disabled and left out of the list of all heroes, yet its id is still known.
  EXPECT_TRUE(heroes.IsKnownHero(4));
}

TEST_F(HeroesConfigTest, ListsAndLootLookUps) {
  std::vector<int32_t> order;
  for (const auto& hero : heroes.GetAllHeroes()) order.push_back(hero->ID);
  // Hero 4 and the NPC are disabled; equal sort ids keep file order.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3}));
  // The NPC is collected here although it is disabled and so missing from the list above.
  EXPECT_EQ(heroes.NpcIDs(), std::set<int32_t>{5});
  EXPECT_EQ(heroes.PossibleRecycled(), (std::set<int32_t>{2, 3}));
  EXPECT_EQ(heroes.GetHeroEntryByLootID(401, LootType::Hero)->ID, 2);
  // A loot id means something only together with its type: 302 finds hero 3 as a shard and nothing
  // as a hero.
  EXPECT_EQ(heroes.GetHeroEntryByLootID(302, LootType::HeroShard)->ID, 3);
  EXPECT_FALSE(heroes.GetHeroEntryByLootID(302, LootType::Hero));
}

TEST_F(HeroesConfigTest, RaritiesStarsRevivesAndBlessings) {
  EXPECT_EQ(heroes.RarityIDs(), (std::vector<int32_t>{5, 1, 3}));
  // The index counts in ascending id order, not in the order of RarityIDs: for ids 1, 3 and 5,
  // rarity 3 has index 1, although it stands last in that list. An unknown rarity gives -1.
  EXPECT_EQ(heroes.GetRarityIndex(3), 1);
  EXPECT_EQ(heroes.GetRarityIndex(4), -1);
  // Neighbours also go by ascending id: 1, 3, 5. Stepping past either end gives nothing, whereas
  // asking for the one before an unknown rarity throws.
  EXPECT_EQ(heroes.GetNextRarityEntry(3)->ID, 5);
  EXPECT_FALSE(heroes.GetNextRarityEntry(5));
  EXPECT_FALSE(heroes.GetPreviousRarityEntry(1));
  EXPECT_EQ(heroes.GetPreviousRarityEntry(5)->ID, 3);
  EXPECT_THROW(heroes.GetPreviousRarityEntry(4), std::out_of_range);
  EXPECT_FALSE(heroes.GetRarityEntry(99)) << "no rarity 0 to fall back on";

  EXPECT_EQ(heroes.MaxStarEntry()->ID, 2);
  const std::vector<int32_t> packs = {7, 9};
  // The packs are those a hero names in its stars column, and the level decides which of them
  // answers: 7 covers levels 1 and 2, and 9 covers level 4.
  EXPECT_EQ(heroes.GetStarUpgradeEntry(&packs, 4)->StarsID, 9);
  EXPECT_EQ(heroes.GetStarUpgradeEntry(&packs, 2)->StarsID, 7);
  const auto first = heroes.GetStarUpgradeEntry(&packs, 1);
  EXPECT_EQ(first->Inventory.size(), 6u);
  EXPECT_EQ(first->Inventory.at(2), 501);
  // A null pack list is a valid argument and simply finds no upgrade.
  EXPECT_FALSE(heroes.GetStarUpgradeEntry(nullptr, 1));
  EXPECT_TRUE(heroes.HeroHasStarUpgrades(1));
  EXPECT_FALSE(heroes.HeroHasStarUpgrades(3));

  std::vector<int32_t> hours;
  for (const ReviveEntry& revive : heroes.ReviveData()) hours.push_back(revive.Hours);
  EXPECT_EQ(hours, (std::vector<int32_t>{24, 8, 1}));

  EXPECT_EQ(heroes.MaxHeroBlessing(), 2);
  // Caps cover levels 0, 1 and 2, while blessings can be looked up only for priced levels, so
  // level 0 has no blessing below.
  EXPECT_EQ(heroes.Caps().size(), 3u) << "level 0 has a cap but no price";
  ASSERT_TRUE(heroes.GetBlessing(2));
  EXPECT_EQ(heroes.GetBlessing(2)->size(), 2u);
  EXPECT_FALSE(heroes.GetBlessing(0));
  EXPECT_EQ(heroes.MaxHeroValor(), 15);
}

TEST_F(HeroesConfigTest, AbilitiesAreResolvedIntoHeroes) {
  auto warden = heroes.GetHeroEntry(1);
  ASSERT_EQ(warden->Abilities.size(), 2u);
  // The map is keyed by hero level, and each level holds a list because a cell may name one level
  // more than once.
  ASSERT_EQ(warden->Abilities.at(1).size(), 1u);
  EXPECT_EQ(warden->Abilities.at(1)[0]->ID, 10);
  EXPECT_EQ(warden->Abilities.at(25)[0]->ID, 12);
  EXPECT_EQ(warden->SelfStatsBonuses, (std::map<int32_t, double>{{1, 2.0}}));
  EXPECT_EQ(abilities.GetActiveAbility(1), AbilityType::CritIncrease);
  // The pair is the hero and the level that holds the ability; a type that no hero has gives 0 and
  // 0.
  EXPECT_EQ(abilities.FindHero(AbilityType::CritIncrease), std::make_pair(1, 25));
  EXPECT_EQ(abilities.FindHero(AbilityType::AutoClicks), std::make_pair(0, 0));

  // The moth's level without an ability id, and its not-for-war ability at level 0.
  auto moth = heroes.GetHeroEntry(2);
  EXPECT_TRUE(moth->Abilities.at(5).empty());
  ASSERT_EQ(moth->Abilities.at(0).size(), 1u);
  EXPECT_EQ(moth->Abilities.at(0)[0]->ID, HeroAbilitiesConfig::NotForWar);

  // The later row of a repeated ability id wins; its daily reward is a pack.
  EXPECT_EQ(abilities.FindDailyHero(13), 3);
  // An ability without a daily hero gives 0, so 0 cannot serve as a hero id here.
  EXPECT_EQ(abilities.FindDailyHero(99), 0);
  EXPECT_EQ(abilities[13]->Rewards[0].LootFormat.Count, 6);
  // A pack reward leaves the numeric effect at 0, so callers must read Rewards for such an
  // ability.
  EXPECT_EQ(abilities[13]->EffectValue, 0);
  // One combo ability is listed under each hero it requires, here both 4 and 7.
  EXPECT_EQ(abilities.ComboHeroes().at(4)[0]->ID, 14);
  EXPECT_EQ(abilities.ComboHeroes().at(7)[0]->ID, 14);
}

TEST(HeroesConfig, RepeatedIdsFailAndAReloadReplacesEverything) {
  HeroesConfig heroes;
  testing::ConfigurePass(heroes, HeroTables());
  // This entry is held across the reload below to show that a caller may keep using an entry after
  // its table has been replaced.
  auto kept = heroes.GetHeroEntry(2);

  FixtureTables repeated = HeroTables("id;loot;bonus\n1;L:1:10;0.1\n1;L:1:20;0.2\n");
  EXPECT_THROW(testing::ConfigurePass(heroes, repeated), generic::ArgumentError);
  EXPECT_EQ(heroes.MaxHeroBlessing(), 2) << "a failed pass leaves the data in force";

  // No priced blessing level is no blessings, not a failed run.
  testing::ConfigurePass(heroes, HeroTables("id;loot;bonus\n0;;0.5\n"));
  EXPECT_EQ(heroes.MaxHeroBlessing(), 0);
  EXPECT_FALSE(heroes.GetBlessing(1));
  EXPECT_EQ(kept->NameID, "HERO_MOTH");
}

TEST(HeroEntries, CellGrammars) {
  using Abilities = generic::OrderedMap<int32_t, std::vector<int32_t>>;
  const Abilities parsed = HeroConfigEntry::ParseAbilities("10:102, 1:101,10:103");
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed.begin()->first, 10) << "levels keep the order the cell names them";
  // Pairs that repeat a level are joined in cell order: 10:102 and 10:103 give level 10 the list
  // 102, 103. The space after a comma is ignored.
  EXPECT_EQ(*parsed.Find(10), (std::vector<int32_t>{102, 103}));
  // A level without an ability id is kept with -1 as a placeholder, which resolving turns into an
  // empty list, as for the moth's level 5.
  EXPECT_EQ(*HeroConfigEntry::ParseAbilities("5").Find(5), std::vector<int32_t>{-1});
  EXPECT_EQ(HeroConfigEntry::ParseAbilities("").size(), 0u);
  // A trailing comma leaves an empty item, which is an error; a wholly blank cell is just an empty
  // map.
  EXPECT_THROW(HeroConfigEntry::ParseAbilities("1:101,"), generic::FormatError);

  EXPECT_FALSE(HeroAbilityEntry::ParseRequiredHeroes(""));
  EXPECT_EQ(HeroAbilityEntry::ParseRequiredHeroes("3, 5"), (std::vector<int32_t>{3, 5}));
  EXPECT_THROW(HeroAbilityEntry::ParseRequiredHeroes("3,,5"), generic::FormatError);

  // A loot list is a number only for daily bonuses.
  const std::vector<std::string> header = {"effecttype", "effectvalue"};
  EXPECT_THROW(HeroAbilityEntry::ParseFromTable(CsvRow{"1", "L:1:5"}, header,
                                                tables::HeroAbilitiesConfigTable.columns),
               generic::FormatError);
}

}  // namespace
}  // namespace orvik::config
