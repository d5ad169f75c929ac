/*
 * Checks the two card orderings and the data sent for a card, with cards and configs built in
 * memory. The ordering tests pass short card lists through OrderByPower or OrderBySort and flatten
 * the result to strings, so one vector comparison covers the whole order. The send data test
 * restores a hero profile from JSON and lets the loot config written here decide by loot id
 * whether a card entry stands for a hero or a unit.
 */
#include "features/battler/infos/battler_extensions.h"

#include <gtest/gtest.h>

#include "../../core/support/fixture_heroes.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/loot/loot_config.h"
#include "model/heroes/heroes_profile.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardType;
using model::BattlerPartyCardData;

// Every loot id is a hero except the units' 900 and above.
class HeroLoot final : public config::ILootConfig {
 public:
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    // The two loot ids used below fall on either side of the threshold: 401 comes back as Hero,
    // 901 as Trash, which is how a unit's loot looks here.
    return std::make_shared<config::LootBaseData>(
        id, id >= 900 ? config::LootType::Trash : config::LootType::Hero, id, false, false);
  }
  std::int32_t operator[](config::LootType) const override { return -1; }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  // Two getters above return a reference to this vector, so it has to be a member that lives as
  // long as the config; a local one would dangle.
  std::vector<std::int32_t> none;
};

BattlerPartyCardData Card(std::int32_t id, std::int64_t power, std::int64_t count,
                          CardType type = CardType::Hero, std::optional<std::string> share = std::nullopt) {
  BattlerPartyCardData card;
  card.Count = count;
  card.Info = model::BattlerHeroUIInfo{.Id = id, .Type = type, .Power = power, .ShareId = std::move(share)};
  return card;
}

// Info must be set on each card, as it is read unchecked. The share id is joined to the card id,
// so card 7 shared as camp reads "7camp", while two plain cards 7 both read "7" whatever their
// power.
std::vector<std::string> Order(const std::vector<BattlerPartyCardData>& cards) {
  std::vector<std::string> out;
  for (const auto& card : cards)
    out.push_back(std::to_string(card.Info->Id) + card.Info->ShareId.value_or(""));
  return out;
}

TEST(BattlerExtensions, WeightsCapTheStackAndCountWhatIsSelected) {
  const std::vector<BattlerPartyCardData> cards = {Card(1, 10, 1), Card(2, 1, 80, CardType::Unit),
                                                   Card(3, 1, 40, CardType::Unit)};
  // Unit 2 weighs 50 under the limit, not 80; unit 3 weighs 40 and its 15 selected.
  EXPECT_EQ(Order(battler_extensions::OrderByPower(cards, nullptr, 50)),
            (std::vector<std::string>{"2", "3", "1"}));
  // 40 + 15 makes 55, past the 50 that unit 2 is held to, so the two units change places while the
  // hero's 10 stays last.
  const battler_extensions::SelectedUnits selected = {{3, 15}};
  EXPECT_EQ(Order(battler_extensions::OrderByPower(cards, &selected, 50)),
            (std::vector<std::string>{"3", "2", "1"}));
}

TEST(BattlerExtensions, TheEditorsOrderFallsBackToIdWeightAndShare) {
  core::testing::FixtureHeroes heroes;
  // Card 4 weighs 5 and the first card 7 only 1, yet card 4 is expected last: the id decides
  // before the weight. The two cards 7 of power 9 differ only in their share, and the shared one
  // goes first. With a count of 1 the limit of 150 cuts nothing.
  const std::vector<BattlerPartyCardData> cards = {Card(4, 5, 1), Card(7, 1, 1), Card(7, 9, 1),
                                                   Card(7, 9, 1, CardType::Hero, "camp")};
  EXPECT_EQ(Order(battler_extensions::OrderBySort(cards, heroes.heroes, nullptr, 150)),
            (std::vector<std::string>{"7camp", "7", "7", "4"}));
}

TEST(BattlerExtensions, SendDataOfAHeroCarriesItsProgressAndOfAUnitOnlyIdAndCount) {
  core::testing::FixtureHeroes heroes;
  HeroLoot loot;
  model::HeroesProfile profile;
  model::HeroData hero;
  hero.ConfigId = 2;
  hero.State = model::HeroState::Active;
  hero.Stars = 3;
  hero.Rarity = 100;
  hero.Valor = 2;
  hero.Gild = 40;
  hero.Cap = 1;
  hero.Runes = {5, 0};
  hero.Talents = {9};
  generic::Json list;
  list.Push(hero.ToJson());
  ASSERT_TRUE(profile.Restore(list));

  config::BattlerHeroEntry card(11, 100, "");
  // Loot 401 leads to the fixture's hero 2, whose profile entry supplies the figures checked
  // below. The sent Id stays the card's own 11.
  card.LootID = 401;
  const std::optional<model::BattlerCardData> sent =
      battler_extensions::GenerateSendData(&card, 1, loot, heroes.heroes, profile);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Id, 11);
  EXPECT_EQ(sent->Stars, 3);
  EXPECT_EQ(sent->Rarity, 100);
  EXPECT_EQ(sent->Valor, 2);
  // The hero's Gild arrives under the name GuildRank.
  EXPECT_EQ(sent->GuildRank, 40);
  EXPECT_EQ(sent->Cap, 1);
  EXPECT_EQ(sent->Runes, (std::vector<std::int32_t>{5, 0}));
  // The hero holds talent 9, yet none is expected in the sent data.
  EXPECT_TRUE(sent->Talents.empty());

  config::BattlerHeroEntry unit(12, 10, "");
  unit.LootID = 901;
  const std::optional<model::BattlerCardData> units =
      battler_extensions::GenerateSendData(&unit, 70, loot, heroes.heroes, profile);
  EXPECT_EQ(units->Count, 70);
  EXPECT_EQ(units->Stars, 0);
  EXPECT_FALSE(battler_extensions::GenerateSendData(nullptr, 1, loot, heroes.heroes, profile));
}

}  // namespace
}  // namespace orvik::features::battler
