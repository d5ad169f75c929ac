#pragma once
// The battle controller: it takes a finished battle from a command, switches the battle scene on, lays
// the cards out, plays the rounds and the result panel, and hands the screen back through the
// command's exit callback. Winners, scores and rewards all come with the record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/card/snapshot_type.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battle_logs.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBattlerConfig;
class IPVPConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
class RoutinesSet;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class IHeroFrameRegistry;
class IUserAvatarsCache;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::battler {

class BattlerCard;
class IBattlerBonusesController;
class BattlerRoundPlayback;
class IBattlerSceneController;
class ICardInfo;
class INetworkingBattlerRequests;

class BattlerController final : public IBattlerController,
                                public framework::IDependent,
                                public generic::Tracked {
 public:
  static constexpr const char* Ambient = "common_add_ambient_base_btl";
  // How long the skip button hides when it is not shown at once, in real seconds.
  static constexpr float SkipButtonDelay = 30;
  static constexpr float ShowFadeSeconds = 0.9F;
  // Values a developer sets for trying battles out; nothing in a battle reads them yet.
  static inline std::int64_t TestRoundNum = 0;
  static inline float TestSkipBtlSeconds = 0;

  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(framework::INotifier<model::IBattlerEvent>, BattlerNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(IBattlerSceneController, BattlerSceneController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(BattlerPartySelector, PartySelector);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(INetworkingBattlerRequests, BattlerReqs);
  DEPENDENCY(IBattlerBonusesController, BattlerBonusesController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::IUserAvatarsCache, AvatarsCache);

  BattlerController();
  ~BattlerController() override;

  model::BattlerBattleType Mode() const override { return _mode; }
  void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                       const std::string& selfPlayerId, bool showLocation, ExitCallback onExit) override;
  void ShowBossSiege(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                     BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                     BattlerPartySelector::Mode mode, ExitCallback onExit) override;
  void ShowLabyrinth(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                     BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                     ExitCallback onExit) override;
  void ShowRealmBattle(StepPtr step, bool initialStep, const model::MissionId& missionId,
                       std::int32_t realmId, std::optional<BattlerReinforcementSettings> reins,
                       std::function<void()> onContinue, ExitCallback onExit, bool isReplay) override;
  generic::Steps ShowRealmBattleFinished(std::optional<bool> selfSide, model::BattleProgress state,
                                         model::MissionId missionId) override;
  void SetRewindFuncs(std::function<StepPtr(std::int64_t)> getNearestStep,
                      std::function<void(std::int64_t)> resetToStep) override;
  void TrySetWaitingSnapshot(StepPtr step) override;
  float RoundProgress() const override;
  void HideBattle() override;
  generic::Steps Fade(bool fadeOut, float duration) override;
  // The developer's battle scene: one second of game time, then its cards appear.
  void StartTestBattle();

  // The skip and exit buttons: the command's exit, once a battle.
  void ExitBattler();
  void OnShareBtlClick();
  // A card got new data from the scene: its snapshot and info for that one snapshot type.
  void OnSetCardData(BattlerCard& card, std::shared_ptr<const model::ICardData> data, SnapshotType type);

  // Both sides' entries in slot order, exactly as many as the scene has slots.
  std::vector<std::shared_ptr<const model::ICardData>> GetCardDatas(const model::BattleResult& battle) const;
  std::vector<std::shared_ptr<const ICardInfo>> GetCardInfos(
      const std::vector<std::shared_ptr<const model::ICardData>>* first,
      const std::vector<std::shared_ptr<const model::ICardData>>* second) const;

  // The card slots' snapshots of a step: the attackers' deck, then the defenders', each padded with
  // empty snapshots to its side's slot count.
  std::vector<model::CardSnapshot> GetCardSnapshots(const model::BattleStep& step) const;
  std::vector<std::shared_ptr<const ICardInfo>> GetCardInfos(
      const std::vector<model::CardSnapshot>& first, const std::vector<model::CardSnapshot>& second) const;
  // The owner's icon on a card of a realm battle step, or none when the card shows no owner.
  void UpdateCardAvatar(const model::BattleStep* step, BattlerCard* card) const;
  // The step the rewinder waits for; -1 for none.
  std::int64_t WaitingSnapshotForStepNo() const { return _waitingSnapshotForStepNo; }

  BattlerPartySelector::Mode Elites() const { return _elites; }
  std::int32_t EliteConfigId() const { return _eliteConfigId; }
  // The playback of the battle on screen; null before the first show.
  BattlerRoundPlayback* Playback() const { return _playback.get(); }
  bool Paused() const;
  void SetPaused(bool paused);

 private:
  bool InitBattle(model::BattlerBattleType mode);
  void StartShow(generic::Steps routine);
  void StartSkipTimer();
  void StopSkipTimer();
  generic::Steps DelayedExitBtnShow();
  generic::Steps TestBattleRoutine();
  generic::Steps ArenaBattlesRoutine(std::shared_ptr<const model::BattlerBattleData> data,
                                     std::string selfPlayerId, float aspect);
  generic::Steps BossSiegeRoutine(std::shared_ptr<const model::BattleResult> battle,
                                  BossSiegeHitResult result, std::int32_t roundsCount);
  generic::Steps ShareRoutine(std::string battleId);
  generic::Steps RealmBattleRoutine(StepPtr step, bool firstShowing, bool isReplay);
  void BindRewinder(bool isReplay);
  void TryShowStep(std::int64_t stepNo);
  // The two queues' routines brought to the step's queues; none without a battle screen.
  std::shared_ptr<generic::RoutinesSet> StepQueues(const model::BattleStep& step);
  void ShowStepSnapshots(const model::BattleStep& step);
  void SetupSiege(std::int32_t siegeId, bool showSkip, std::int32_t roundsCount, ExitCallback onExit);
  BattlerRoundPlayback& PlaybackFor();

  model::BattlerBattleType _mode = model::BattlerBattleType::Undefined;
  BattlerPartySelector::Mode _elites = BattlerPartySelector::Mode::Default;
  std::int32_t _eliteConfigId = 0;
  std::shared_ptr<generic::IRoutine> _routine;
  std::shared_ptr<generic::IRoutine> _delayedExitShowRoutine;
  ExitCallback _onExit;
  bool _exiting = false;
  std::optional<std::string> _arenaBtlId;
  std::unique_ptr<BattlerRoundPlayback> _playback;
  std::function<void()> _onContinue;
  std::function<StepPtr(std::int64_t)> _getNearestStep;
  std::function<void(std::int64_t)> _resetToStep;
  bool _showAfterRewind = false;
  std::int64_t _waitingSnapshotForStepNo = -1;
};

// The result of a finished realm battle as the side `selfSide` sees it, from the cards left on the
// field: the first `attackers` slots are the attackers', the next `defenders` the defenders'. A lair
// falls with its last tree.
model::BattlerBattleResult RealmBattleResult(const std::vector<model::CardSnapshot>& field,
                                             std::int32_t attackers, std::int32_t defenders,
                                             std::optional<bool> selfSide, model::BattleProgress state,
                                             bool lair);

}  // namespace orvik::features::battler
