// Prepares what the hero screens show: which heroes the list holds and in what order (gold heroes
// revealed one at a time as the player can afford them), and one cached view record per hero.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_info_helper.h"

namespace orvik::config {
class IHeroesConfig;
class IRealmsConfig;
struct BankEntry;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class IUserProfile;
class ILootHelper;
class IProgressProfile;
class IBankHelper;
class IBankMediatorHelper;
class IHeroPopups;
struct IUIEvent;
struct WarpData;
struct DarkRitualData;
}  // namespace orvik::model

namespace orvik::core {

class HeroesInfoHelper final : public model::IHeroesInfoHelper,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroesUpgradeHelper, HeroesUpgradeHelper);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::IHeroesController, HeroesController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IHeroPopups, PopupManager);

  // The highest level reached from which void-shard offers exist.
  static constexpr std::int32_t VoidShardsOfferMinLevel = 100;

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // The records of the listed heroes, in display order.
  std::vector<model::HeroInfo*> GetFilteredHeroInfos(model::HeroUpgradeStep step, bool updateMaxGoldedIndex,
                                                     bool makeHeavyCalcs);
  // The same record on every call for a hero, refilled when the hero's record changes.
  model::HeroInfo& GetHeroInfo(std::int32_t heroId, model::HeroUpgradeStep step, bool calStatsAndCost);
  // The hero whose hero item is `lootId`, with stats and costs; null when no hero has it.
  model::HeroInfo* GetLootHeroInfo(std::int32_t lootId, model::HeroUpgradeStep step);
  // The heroes whose shards the bank sells for void shards, once the player has gone far enough.
  std::vector<std::int32_t> GetDependentOnVoidShardsHeroes() const;
  // Rebuilds the display order and drops every record and the reveal mark.
  void Initialize();
  bool HasHero(std::int32_t heroId) const override;
  std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t lootId,
                                                                    config::LootType type) const override;
  // The hero as it first joins, with a buy action when `showBuy` is set and the bank sells the hero for
  // void shards that the player holds or may buy; nothing for an unknown hero.
  void ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) override;
  std::vector<std::int32_t> GetSortedHeroIds(bool updateMaxGoldedIndex);
  // The clicking hero first, then NPC heroes, then DPS heroes; within a kind by sort id.
  static bool Less(const config::HeroConfigEntry& x, const config::HeroConfigEntry& y);

 private:
  void Please(bool subscribe);
  void OnTimeWarped(std::shared_ptr<const model::WarpData>) { Initialize(); }
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData>) { Initialize(); }
  // The bank's void-shard offer for the hero; none below the offers' level.
  std::shared_ptr<const config::BankEntry> GetVoidShardsBankEntry(std::int32_t heroId) const;
  std::optional<model::HeroVoidShardsInfo> GetVoidShardsInfo(std::int32_t heroId) const;
  std::shared_ptr<std::vector<model::HeroAbilityInfo>> GetHeroAbilities(const config::HeroConfigEntry& entry,
                                                                        std::int32_t level);

  std::vector<std::int32_t> _sortedIds;
  std::int32_t _maxFilteredHeroesCount = 0;
  // Each hero's info stays at its address for the game's life: the expanded hero and its panels hold it.
  std::map<std::int32_t, std::unique_ptr<model::HeroInfo>> _heroesCache;
  // The cached infos renewed since they were last filled.
  std::set<std::int32_t> _renewed;
  std::map<std::int32_t, std::shared_ptr<std::vector<model::HeroAbilityInfo>>> _abilitiesCash;
};

}  // namespace orvik::core
