// The attack panel of a siege screen: one siege's boss, its attackers and the player's attacks,
// refreshed every 10 s while shown. An attack is checked against the deck and handed to the kind's
// attack command, whose result event brings the siege after it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/decks.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_frame_data.h"
#include "net/requests/request_task.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
class IRealmsConfig;
struct BattlerHeroEntry;
}  // namespace orvik::config
namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
class BaseCommand;
class ICommandRunner;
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
class IChatController;
class IDateTimeProvider;
class IDecksProfile;
class IHeroFrameRegistry;
class IUserProfile;
struct SiegeAttackData;
struct SiegeFullData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerPartySelector;
class IBattlerSceneController;
}  // namespace orvik::features::battler

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeAttackMediator : public framework::IDependent, public generic::Tracked {
 public:
  using SiegePtr = std::shared_ptr<const model::SiegeFullData>;
  using AttackPtr = std::shared_ptr<const model::SiegeAttackData>;
  struct BossData {
    std::int32_t Id = 0;
    std::int32_t BossId = 0;
    std::string BossName;
    std::int64_t Points = 0;
    std::int32_t Players = 0;
  };

  static constexpr float SiegeAttackUpdatePeriod = 10;
  // The longest the panel waits behind the spinner for the siege it was asked to show.
  static constexpr float ShowWaitSeconds = 20;
  static constexpr std::int32_t PowerAttackCost = 3;

  DEPENDENCY(framework::INotifier<model::ISiegeEvent>, SiegeNotifier);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(config::IBossSiegeConfig, SiegeConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(battler::IBattlerSceneController, BattlerSceneController);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(battler::BattlerPartySelector, BattlerPartySelector);
  DEPENDENCY(model::IChatController, ChatController);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  explicit SiegeAttackMediator(ISiegeUIMediator* baseMediator);
  ~SiegeAttackMediator() override;

  void OnInjected() override {}

  void Please(ISiegeUIView* view, bool subscribe);
  // Takes the siege only while the panel holds none.
  void Setup(SiegePtr data);
  void Show(const std::string& siegeId);
  void Hide();
  void UpdateView(bool resetScroll);

  bool IsShown() const { return !_siegeId.empty(); }
  bool IsBattlerShown() const;
  model::HeroFrameData GetBossFrameData(const config::BattlerHeroEntry& entry) const;

  const std::string& SiegeId() const { return _siegeId; }
  const SiegePtr& Data() const { return _data; }
  bool UpdateLocked() const { return _updateLocked; }
  bool ForceUpdateSiege() const { return _forceUpdateSiege; }
  // The sieges already shared in the clan's chat, each once a game.
  const std::set<std::string>& JoinFilter() const { return _joinFilter; }

  void OnNormalAttackClick() { Attack(false); }
  void OnPowerAttackClick() { Attack(true); }
  void OnReplayClick();
  // Shares the shown siege in the clan's chat, once a siege while the game runs.
  void OnChatClick();
  virtual void OnHideAttackClick();
  void OnSiegeAttackReceived(AttackPtr attack, std::int32_t code);

 protected:
  virtual void PleaseEvents(bool subscribe);
  virtual std::shared_ptr<net::HashTask<SiegePtr>> GetSiege(const std::string& siegeId);
  // The kind's attack command, run; the command itself is handed back so that the panel can tell
  // when it ended without a result.
  virtual std::shared_ptr<framework::BaseCommand> SwitchToAttack(bool isPowerAttack);
  virtual const model::BattlerDeckParties* GetParties() const;
  virtual std::int32_t GetCurrentIndex() const;
  virtual BossData GetBossData(std::int32_t configId) const;
  virtual void Replay(const std::string& attackId);
  virtual void Share(const std::string& siegeId);
  virtual void NotifyAttack(bool) {}
  // Cards a full deck holds.
  virtual std::int32_t DeckSize() const;

  bool IsDeckValid() const;
  void UpdateSiegeData(SiegePtr siege);
  std::string Text(std::string_view key) const;

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  void Attack(bool isPowerAttack);
  void StartAttack(bool isPowerAttack);
  generic::Steps ShowRoutine();
  generic::Steps RefreshRoutine();
  generic::Steps AfterAttackRoutine(SiegePtr siege);
  generic::Steps WatchAttackRoutine(std::weak_ptr<framework::BaseCommand> command);

  std::string _siegeId;
  SiegePtr _data;
  // The sieges shared already, whatever came of it.
  std::set<std::string> _joinFilter;
  bool _forceUpdateSiege = false;
  bool _updateLocked = false;
  // Raised by the result event, so that the command's watch knows that the attack was answered.
  bool _resultReceived = false;
  std::shared_ptr<generic::IRoutine> _refreshRoutine, _showRoutine;
};

}  // namespace orvik::features::sieges
