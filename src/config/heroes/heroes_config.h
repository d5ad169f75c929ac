// The hero roster: heroes, rarities, stars and their upgrades, blessings and revive prices, as hiring,
// levelling, sacrifice and the hero screens ask for them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/loot/loot_format.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IHeroAbilitiesConfig;

class IHeroesConfig {
 public:
  virtual ~IHeroesConfig() = default;
  // The player's own clicking hero, or null.
  virtual std::shared_ptr<const HeroConfigEntry> PVPHeroEntry() const = 0;
  virtual std::shared_ptr<const HeroStarsEntry> MaxStarEntry() const = 0;
  // In file order.
  virtual std::vector<int32_t> RarityIDs() const = 0;
  virtual const std::set<int32_t>& NpcIDs() const = 0;
  virtual const std::set<int32_t>& PossibleRecycled() const = 0;
  // Blessing level to its bonus.
  virtual const std::map<int32_t, double>& Caps() const = 0;
  // Enabled heroes by ascending sort id.
  virtual const std::vector<std::shared_ptr<const HeroConfigEntry>>& GetAllHeroes() const = 0;
  virtual std::shared_ptr<const HeroConfigEntry> GetHeroEntry(int32_t id) const = 0;
  // By hero item for the loot type Hero, else by shard item.
  virtual std::shared_ptr<const HeroConfigEntry> GetHeroEntryByLootID(int32_t lootID,
                                                                      LootType type) const = 0;
  virtual std::shared_ptr<const HeroRarityEntry> GetNextRarityEntry(int32_t currentRarityID) const = 0;
  // Null for the first rarity; throws std::out_of_range for an unknown one.
  virtual std::shared_ptr<const HeroRarityEntry> GetPreviousRarityEntry(int32_t currentRarityID) const = 0;
  // The rarity, else rarity 0, else null.
  virtual std::shared_ptr<const HeroRarityEntry> GetRarityEntry(int32_t rarityEntryID) const = 0;
  virtual int GetRarityIndex(int32_t rarityId) const = 0;
  virtual std::vector<std::shared_ptr<const HeroRarityEntry>> GetAllRarityEntries() const = 0;
  virtual bool IsKnownHero(int32_t heroID) const = 0;
  virtual std::shared_ptr<const HeroStarsEntry> GetStarEntry(int32_t stars) const = 0;
  // The upgrade to `lvl` stars from the first star pack that has one.
  virtual std::shared_ptr<const HeroStarsUpgradeEntry> GetStarUpgradeEntry(
      const std::vector<int32_t>* starIds, int32_t lvl) const = 0;
  virtual bool HasStarUpgrades(int32_t startId) const = 0;
  virtual bool HeroHasStarUpgrades(int32_t heroConfigId) const = 0;
  virtual int32_t MaxHeroValor() const = 0;
  virtual int32_t MaxHeroBlessing() const = 0;
  // By hours, most first.
  virtual const std::vector<ReviveEntry>& ReviveData() const = 0;
  // The price of a blessing level, or null.
  virtual const std::vector<LootFormat>* GetBlessing(int32_t cap) const = 0;
};

namespace heroes_detail {
struct Roster {
  generic::OrderedMap<int32_t, std::shared_ptr<HeroConfigEntry>> heroes;
  generic::OrderedMap<int32_t, std::shared_ptr<const HeroRarityEntry>> rarities;
  std::vector<int32_t> sortedRarities;
  std::map<int32_t, std::vector<LootFormat>> blessings;
  std::map<int32_t, double> caps;
  std::vector<ReviveEntry> revives;
  std::map<int32_t, std::shared_ptr<const HeroStarsEntry>> stars;
  std::map<int32_t, std::map<int32_t, std::shared_ptr<const HeroStarsUpgradeEntry>>> starUpgrades;
  std::unordered_map<int32_t, int32_t> lootIDToHero;
  std::unordered_map<int32_t, int32_t> lootShardIDToHero;
  std::vector<std::shared_ptr<const HeroConfigEntry>> allHeroes;
  std::set<int32_t> npc;
  std::set<int32_t> possibleRecycled;
  std::shared_ptr<const HeroStarsEntry> maxStar;
  std::shared_ptr<const HeroConfigEntry> pvpHero;
  int32_t maxHeroValor = 0;
  int32_t maxHeroBlessing = 0;
};
}  // namespace heroes_detail

class HeroesConfig final : public StagedConfigurable<heroes_detail::Roster>, public IHeroesConfig {
 public:
  static constexpr int32_t PVPHeroID = 1;

  // Set by the start-up before the links are resolved.
  IHeroAbilitiesConfig* HeroAbilitiesConfig = nullptr;

  generic::Steps Configure(bool wait, ConfigTables tables) override;
  // Hands every hero to the hero abilities.
  void ResolveCrossDependencies() override;

  std::shared_ptr<const HeroConfigEntry> PVPHeroEntry() const override { return Live().pvpHero; }
  std::shared_ptr<const HeroStarsEntry> MaxStarEntry() const override { return Live().maxStar; }
  std::vector<int32_t> RarityIDs() const override;
  const std::set<int32_t>& NpcIDs() const override { return Live().npc; }
  const std::set<int32_t>& PossibleRecycled() const override { return Live().possibleRecycled; }
  const std::map<int32_t, double>& Caps() const override { return Live().caps; }
  const std::vector<std::shared_ptr<const HeroConfigEntry>>& GetAllHeroes() const override {
    return Live().allHeroes;
  }
  std::shared_ptr<const HeroConfigEntry> GetHeroEntry(int32_t id) const override;
  std::shared_ptr<const HeroConfigEntry> GetHeroEntryByLootID(int32_t lootID, LootType type) const override;
  std::shared_ptr<const HeroRarityEntry> GetNextRarityEntry(int32_t currentRarityID) const override;
  std::shared_ptr<const HeroRarityEntry> GetPreviousRarityEntry(int32_t currentRarityID) const override;
  std::shared_ptr<const HeroRarityEntry> GetRarityEntry(int32_t rarityEntryID) const override;
  int GetRarityIndex(int32_t rarityId) const override;
  std::vector<std::shared_ptr<const HeroRarityEntry>> GetAllRarityEntries() const override;
  bool IsKnownHero(int32_t heroID) const override { return Live().heroes.Contains(heroID); }
  std::shared_ptr<const HeroStarsEntry> GetStarEntry(int32_t stars) const override;
  std::shared_ptr<const HeroStarsUpgradeEntry> GetStarUpgradeEntry(const std::vector<int32_t>* starIds,
                                                                   int32_t lvl) const override;
  bool HasStarUpgrades(int32_t startId) const override;
  bool HeroHasStarUpgrades(int32_t heroConfigId) const override;
  int32_t MaxHeroValor() const override { return Live().maxHeroValor; }
  int32_t MaxHeroBlessing() const override { return Live().maxHeroBlessing; }
  const std::vector<ReviveEntry>& ReviveData() const override { return Live().revives; }
  const std::vector<LootFormat>* GetBlessing(int32_t cap) const override;
};

}  // namespace orvik::config
