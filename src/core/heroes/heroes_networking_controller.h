// Turns the player's hero actions into local changes and game-server requests: each action checks,
// spends, writes the heroes profile, refreshes the hero's stats and tells the screens before its
// request leaves. Level upgrades are merged per hero into one batch sent a few seconds later.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_services.h"
#include "model/loot/issued_loot.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
class ILootConfig;
class ITalentsConfig;
class IGlobalConfig;
struct HeroConfigEntry;
class LootData;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class Localization;
}
namespace orvik::model {
struct IUIEvent;
class IHeroesProfile;
class ILootHelper;
class ILootPopups;
class IDateTimeProvider;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::core {

class LootController;

class HeroesNetworkingController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::ITalentsConfig, TalentsConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(localization::Localization, Localization);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(LootController, LootController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootPopups, LootPopups);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  // The ability kinds whose unlock the server must learn at once.
  static const std::set<config::HeroAbilityType>& FlushAbilities();
  // Loot the actions name: (type, id).
  static constexpr std::int32_t StarElixirId = 65;
  static constexpr std::int32_t HiddenRarityId = 45;
  static constexpr std::int32_t ValorElixirId = 67;
  static constexpr std::int32_t ClanHeroId = 19;
  static constexpr std::int32_t DiscordHeroId = 35;

  HeroesNetworkingController();
  void OnInjected() override;
  void OnDispose() override { Please(false); }

  // Level upgrades.
  void MaybeHeroUpgrade(std::int32_t configId, model::HeroUpgradeStep step);
  void DoHeroUpgrade(std::int32_t configId, model::HeroUpgradeStep step);
  // Sends the pending batch, if any, and empties it.
  void FlushHeroes();
  // Hero ids of the pending batch, in the order they entered it.
  std::vector<std::int32_t> PendingHeroes() const;

  // Creation and progression.
  void OnHeroLootIssued(std::int32_t configId);
  void CreateBaseHero(std::int32_t configId);
  void CreateShardHero(std::int32_t configId);
  void CreateClanHero() { CreateShardHero(ClanHeroId); }
  void CreateDiscordHero() { CreateShardHero(DiscordHeroId); }
  void DoHeroActivation(std::int32_t configId);
  void DoStarsUpgrade(std::int32_t configId);
  void DoRarityUpgrade(std::int32_t configId, std::int32_t lootId);
  void DoValorUpgrade(std::int32_t configId, std::int32_t lootId);
  void DoInfinityGem(std::int32_t configId);
  void RequestPending();

  // Gilds.
  void DoGildsUpgrade(std::int32_t configId, std::int32_t count);
  void DoGildsReset(std::int32_t configId);
  void ProcessHiddenGilds(std::int32_t configId, std::int32_t gilds, std::int32_t count);

  // Blessing and talents.
  void DoBlessingUpgrade(std::int32_t configId);
  void DoBlessingReset(std::int32_t configId);
  void DoTalentsUpgrade(std::int32_t configId, std::int32_t nodeId);
  void DoTalentsReset(std::int32_t configId);

  // Runes.
  void DoRuneInsertion(std::int32_t configId, std::int32_t lootId, std::int32_t slot);
  void DoRuneRemoval(std::int32_t configId, std::int32_t slot, bool free);

 private:
  struct Upgrade {
    std::int32_t configId = 0;
    std::vector<std::int32_t> levels;
    generic::Quad gold;
    void Merge(const Upgrade& another);
  };

  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  generic::Steps UpgradeRoutine();
  void SendHeroUpgrades();
  void Send(const std::shared_ptr<net::RequestTask>& task, bool spinner = false, bool queued = false);
  // Sends a change that the tap made to `before`'s heroes. A refusal of it takes the change back while
  // the heroes stand as the tap left them: each is as in `before`, `giveBack` returns the price, and
  // the refusal is told. A hero changed again since was built on by a later tap, which one change
  // cannot be taken back from, so that refusal stops the game as a lost connection does: the
  // reconnect loads the heroes the server holds.
  void SendTakingBack(const std::shared_ptr<net::RequestTask>& task, std::vector<model::HeroData> before,
                      std::function<void()> giveBack, bool spinner = false);
  // Sets a hero's record back to `was`.
  void RestoreHero(const model::HeroData& was);
  // Gives back loot spent at a tap.
  void GiveBack(std::vector<config::LootData> loot);
  // The hero's record, or none; with activeAndNotShared, none for a hero that is away or shared.
  const model::HeroData* FindHeroData(std::int32_t configId, bool activeAndNotShared) const;
  const model::HeroData* FindHeroDataForGilds(std::int32_t configId) const;
  bool Report(const std::string& message) const;
  void Changed(std::int32_t heroId);
  void Activate(std::int32_t configId, std::optional<std::int32_t> rarity);
  // Issues loot that a reset returned, with the source of the reset that asked for it.
  bool IssueLoot(const std::vector<config::LootData>& loot, model::LootIssueSource source);

  generic::OrderedMap<std::int32_t, Upgrade> _upgrades;
};

}  // namespace orvik::core
