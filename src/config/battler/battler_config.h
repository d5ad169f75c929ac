// The card battler's main configuration: party limits and thresholds, the cards and their
// abilities, leagues, league weeks and their place rewards, chests and runes, and the links between
// the clicker's heroes and the cards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/ratings/weekly_rating_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ILootConfig;
class IHeroesConfig;
struct HeroConfigEntry;

class IBattlerConfig {
 public:
  virtual ~IBattlerConfig() = default;
  // Parties (decks) a player has, and cards in each.
  virtual int32_t PartiesCount() const = 0;
  virtual int32_t PartyHeroesCount() const = 0;
  // The highest clicker level a player must have reached to play.
  virtual int32_t NeededReachedLevel() const = 0;
  // Units in a party before the player's own bonus.
  virtual int32_t UnitsLimit() const = 0;
  virtual int32_t GunsLimit() const = 0;
  // Battle rounds shown for realm entities; 0 for none.
  virtual int32_t RoundsLimit() const = 0;
  // The rarity from which a hero without valor may carry runes.
  virtual int32_t RuneRarityId() const = 0;
  virtual bool AllowSameRunes() const = 0;
  // Units a unit card needs at least to be placed in a party.
  virtual int32_t ArmiesMinimum() const = 0;

  virtual std::shared_ptr<const BattlerLeagueEntry> GetLeagueEntry(int32_t id) const = 0;
  // A new list, in file order.
  virtual std::vector<std::shared_ptr<const BattlerLeagueEntry>> GetAllLeagues() const = 0;
  virtual std::shared_ptr<const BattlerRuneEntry> GetRuneEntry(int32_t id) const = 0;
  // The rune whose item has this loot id, or none.
  virtual std::shared_ptr<const BattlerRuneEntry> GetRuneEntryByLoot(int32_t lootId) const = 0;
  virtual std::shared_ptr<const BattlerHeroEntry> GetHeroEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const BattlerHeroEntry> TryHeroEntry(int32_t battlerId) const = 0;
  // The card that this loot id grants.
  virtual std::shared_ptr<const BattlerHeroEntry> FindByLootId(int32_t lootId) const = 0;
  // Every card in file order, hidden and disabled ones included.
  virtual const std::vector<std::shared_ptr<const BattlerHeroEntry>>& GetAllHeroes() const = 0;
  // Enabled abilities only.
  virtual std::shared_ptr<const BattlerHeroAbilEntry> GetAbilityEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const BattlerChestEntry> GetChest(int32_t id) const = 0;
  // The place rewards of a league in the week of this id, in file order; none when the week or the
  // league has no reward list.
  virtual std::optional<std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>>> GetRewards(
      int32_t week, int32_t leagueId) const = 0;
  // The card linked to a clicker hero, and the clicker hero linked to a card.
  virtual std::shared_ptr<const BattlerHeroEntry> FindByHeroId(int32_t heroId) const = 0;
  virtual std::shared_ptr<const HeroConfigEntry> FindByBattlerId(int32_t battlerId) const = 0;
};

namespace battler_detail {
struct Data {
  int32_t partiesCount = 6;
  int32_t partyHeroesCount = 4;
  int32_t neededReachedLevel = 400;
  int32_t unitsLimit = 150;
  int32_t roundsLimit = 0;
  bool allowSameRunes = true;
  int32_t armiesMinimum = 50;
  std::unordered_map<int32_t, std::shared_ptr<const BattlerChestEntry>> chests;
  std::map<int32_t, std::shared_ptr<const BattlerLeagueEntry>> leagues;
  std::vector<std::shared_ptr<const BattlerLeagueEntry>> leagueOrder;
  std::unordered_map<int32_t, std::shared_ptr<const BattlerRuneEntry>> runes;
  std::unordered_map<int32_t, std::shared_ptr<BattlerRuneEntry>> runesByLoot;
  // Completed from the clicker heroes and the loot once every config is filled.
  std::unordered_map<int32_t, std::shared_ptr<BattlerHeroEntry>> heroes;
  std::vector<std::shared_ptr<const BattlerHeroEntry>> heroOrder;
  std::unordered_map<int32_t, std::shared_ptr<const BattlerHeroEntry>> lootId2Hero;
  std::unordered_map<int32_t, int32_t> hero2battler;
  std::unordered_map<int32_t, int32_t> battler2hero;
  std::unordered_map<int32_t, std::shared_ptr<const BattlerHeroAbilEntry>> abilities;
  // In file order; their packs are opened once every config is filled.
  std::vector<std::shared_ptr<WeeklyRatingPlaceRewardEntry>> rewards;
  std::unordered_map<int32_t, std::shared_ptr<const BattlerWeekEntry>> weeks;
};
}  // namespace battler_detail

class BattlerConfig final : public StagedConfigurable<battler_detail::Data>, public IBattlerConfig {
 public:
  static constexpr int32_t FixedGunsLimit = 10;
  static constexpr int32_t FixedRuneRarityId = 350;
  static constexpr const char* PartiesCountKey = "battler_parties";
  static constexpr const char* PartyHeroesCountKey = "battler_party_size";
  static constexpr const char* LevelThresholdKey = "battler_level_threshold";
  static constexpr const char* UnitsThresholdKey = "battler_units_limit";
  static constexpr const char* RoundsLimitKey = "entity_battle_rounds";
  static constexpr const char* SameRunesKey = "allow_same_runes";
  static constexpr const char* ArmiesMinimumKey = "battler_units_min";
  // Rows read between two frames while configuring in steps.
  static constexpr int RowsPerFrame = 350;

  // Set by the composition before the links are resolved.
  const ILootConfig* LootConfig = nullptr;
  const IHeroesConfig* HeroesConfig = nullptr;

  // Fails on a missing table, a repeated id, a setting that is not an integer or a row that does not
  // convert.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  // Opens the reward packs, links cards to clicker heroes and fills the cards' blank texts.
  void ResolveCrossDependencies() override;

  int32_t PartiesCount() const override { return Live().partiesCount; }
  int32_t PartyHeroesCount() const override { return Live().partyHeroesCount; }
  int32_t NeededReachedLevel() const override { return Live().neededReachedLevel; }
  int32_t UnitsLimit() const override { return Live().unitsLimit; }
  int32_t GunsLimit() const override { return FixedGunsLimit; }
  int32_t RoundsLimit() const override { return Live().roundsLimit; }
  int32_t RuneRarityId() const override { return FixedRuneRarityId; }
  bool AllowSameRunes() const override { return Live().allowSameRunes; }
  int32_t ArmiesMinimum() const override { return Live().armiesMinimum; }

  std::shared_ptr<const BattlerLeagueEntry> GetLeagueEntry(int32_t id) const override;
  std::vector<std::shared_ptr<const BattlerLeagueEntry>> GetAllLeagues() const override {
    return Live().leagueOrder;
  }
  std::shared_ptr<const BattlerRuneEntry> GetRuneEntry(int32_t id) const override;
  std::shared_ptr<const BattlerRuneEntry> GetRuneEntryByLoot(int32_t lootId) const override;
  std::shared_ptr<const BattlerHeroEntry> GetHeroEntry(int32_t id) const override;
  std::shared_ptr<const BattlerHeroEntry> TryHeroEntry(int32_t battlerId) const override {
    return GetHeroEntry(battlerId);
  }
  std::shared_ptr<const BattlerHeroEntry> FindByLootId(int32_t lootId) const override;
  const std::vector<std::shared_ptr<const BattlerHeroEntry>>& GetAllHeroes() const override {
    return Live().heroOrder;
  }
  std::shared_ptr<const BattlerHeroAbilEntry> GetAbilityEntry(int32_t id) const override;
  std::shared_ptr<const BattlerChestEntry> GetChest(int32_t id) const override;
  std::optional<std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>>> GetRewards(
      int32_t week, int32_t leagueId) const override;
  std::shared_ptr<const BattlerHeroEntry> FindByHeroId(int32_t heroId) const override;
  std::shared_ptr<const HeroConfigEntry> FindByBattlerId(int32_t battlerId) const override;
};

}  // namespace orvik::config
