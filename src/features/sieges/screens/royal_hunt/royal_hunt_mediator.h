// The royal hunt screen's mediator: the lairs of one realm on the map, one lair's panel with its
// parties, sending, siege history, bosses and rewards; it answers the view's data requests, keeps the
// realm page, the lair to open on its bosses and each lair's rewards page, re-reads the shown lairs every 10
// s (30 s off the map and lair) and redraws on their news.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/realms/history/entity_battles_history.h"
#include "features/sieges/screens/royal_hunt/lair_party_mediators.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_bosses_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_economy_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
class IRealmsConfig;
class IRoyalHuntConfig;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IBankMediatorHelper;
class IDateTimeProvider;
class ILootDescriber;
class IRealmEntitiesController;
class IRealmsController;
class IScienceController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

class RoyalHuntMediator final : public ui::BaseMediator<RoyalHuntView>, public IRoyalHuntMediator {
 public:
  using Entity = std::shared_ptr<const model::RealmEntityData>;
  using State = model::RoyalHuntViewState;

  // The map and a lair are re-read this often, every other state less often.
  static constexpr float MapRefreshSeconds = 9.5f;
  static constexpr float OtherRefreshSeconds = 30;
  static constexpr float SettleSeconds = 0.5f;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifier);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);

  RoyalHuntMediator();
  ~RoyalHuntMediator() override;

  void OnInjected() override;

  std::int32_t RealmIndex() const override;
  void SetRealmIndex(std::int32_t value) override;
  const model::MissionId& BossesIndex() const override { return _bossesIndex; }
  void SetBossesIndex(model::MissionId value) override { _bossesIndex = std::move(value); }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  // The lairs of the shown realm, ascending by id; a lair's place here is its parameter.
  std::vector<Entity> GetCurrentLairs() const;
  Entity GetLair(std::int32_t lairIndex) const;
  std::string GetSelfClanId() const;
  bool IsRoyalHuntEnabled() const;
  void SwitchRealm(bool next);
  // The realms of the known lairs, in order.
  std::set<std::int32_t> LairRealms() const;
  void ShowClan(const std::string& clanId, std::optional<bool> ally);
  RoyalHuntView* MainView() const { return View.Get(); }
  RoyalHuntBossesMediator& BossesMediator() { return _bosses; }
  RoyalHuntEconomyMediator& EconomyMediator() { return _economy; }
  LairSendPartyMediator& SendMediator() { return _send; }
  LairPartiesMediator& PartiesMediator() { return _parties; }

  // What the lair gives at the level its rewards page shows, which the arrows step through.
  std::optional<RoyalHuntRewardsRoot::Data> GetRewardsData(std::int32_t lairIndex);
  void SwitchRewards(bool next);
  void ShowLootHint(std::int32_t id, config::LootType type);
  void ShowSendParty(std::int32_t lairIndex);
  void ShowBattleParties(std::int32_t lairIndex, bool ally);
  void ShowBattle(std::int32_t lairIndex);
  void ShowBattles(std::int32_t lairIndex);

 private:
  void Please(bool subscribe);
  void DetectRealmId(const std::vector<Entity>& lairs);
  std::optional<RoyalHuntMainRoot::Data> GetMainData() const;
  std::optional<RoyalHuntView::LairViewData> GetLairData(std::int32_t index) const;
  bool GetMarkerState(std::int32_t index) const;
  void ClosePanel();
  void OnPartiesShown();
  void OnPartiesClosed();
  void OnBattlesShown();
  void OnHistoryClan(std::string clanId) { ShowClan(clanId, std::nullopt); }
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void UpdatePopup();
  generic::Steps RefreshRoutine();
  generic::Steps PopupRoutine();
  void StopRoutines();
  std::string Text(const std::string& key) const;

  RoyalHuntBossesMediator _bosses;
  RoyalHuntEconomyMediator _economy;
  LairSendPartyMediator _send;
  LairPartiesMediator _parties;
  realms::EntityBattlesHistoryMediator _battles;
  // The level each lair's rewards page shows, by lair id, kept while the game runs.
  std::map<std::string, std::int32_t> _rewardLevels;
  std::map<std::int32_t, std::int32_t> _realmIndex;
  model::MissionId _bossesIndex;
  std::shared_ptr<generic::IRoutine> _refreshRoutine, _popupRoutine;
};

}  // namespace orvik::features::sieges
