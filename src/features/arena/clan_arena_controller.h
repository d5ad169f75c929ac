// One clan arena fight: a generated opponent, stronger round by round, fought on the clicker scene
// against the PvP clock; the outcome is reported to the server and shown by the arena's result popups.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pvp/versus_controller_base.h"
#include "model/events/ads_events.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_records.h"

namespace orvik::config {
class IClanArenaConfig;
class IHeroesConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IClanProfile;
class IGameplayController;
class IInfluenceController;
class IPendingChestsController;
class IPVPHelper;
class IPVPMechanicsController;
class IPVPOpponentsController;
class IPVPOpponentsFactory;
class IProgressProfile;
class IRateGameController;
class ISceneController;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class IValidationController;
}  // namespace orvik::net

namespace orvik::core {
class PVPLoop;
}

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::arena {

// Holds one fight at a time. The opponent and the flag below are its whole state; the numbers for
// the result travel as arguments through the finishing routine, so they do not depend on a later
// fight.
class ClanArenaController final : public core::VersusControllerBase {
 public:
  DEPENDENCY(framework::INotifier<model::IAdsEvent>, AdsNotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IPendingChestsController, PendingChestsController);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IRateGameController, RateGameController);
  DEPENDENCY(model::IPVPHelper, PVPHelper);
  DEPENDENCY(model::IPVPMechanicsController, PvpMechanicsController);
  DEPENDENCY(model::IPVPOpponentsFactory, OpponentsFactory);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IPVPOpponentsController, PVPOpponentsController);
  DEPENDENCY(core::PVPLoop, PVPLoop);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ISceneController, SceneController);

  // The name a result shows when the fight had no opponent.
  static constexpr const char* DefaultOpponentName = "Nameless Challenger";

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Starts a fight and ends once the mechanics run; the switch into the arena's mode comes first.
  generic::Steps StartBattle();
  // True from just before the mechanics are activated until Exit; it is already false while the
  // result is being reported and shown.
  bool BattleInProgress() const { return _inProgress; }
  // Empty before the first fight. Afterwards it keeps the last opponent until StartBattle draws
  // another.
  const std::optional<model::PVPOpponentData>& Opponent() const { return _opponent; }

  // Does nothing unless the controller is enabled and a fight is in progress; the same holds for
  // OnSceneTap.
  void Update(float deltaTime) override;
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;

 protected:
  // Takes the first outcome of a fight and ignores later ones.
  void FinishBattle(model::VersusOutcome outcome) override;

 private:
  // What the finish request's answer brings to the result: the heroes are absent when the server
  // sent no list.
  struct FinishReply {
    std::optional<std::vector<std::int32_t>> killedHeroes;
    std::int64_t hearts = 0;
  };
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);
  // Ends the fight locally and tells neither the server nor the listeners of the PvP events; the
  // caller decides what follows.
  void Exit();
  // The name is taken by value because the routine goes on over several frames, after its caller
  // has returned.
  generic::Steps FinishRoutine(model::VersusOutcome outcome, std::string opponentName);
  // The earlier influence is the total noted before the finish request; the gain is worked out
  // against the present one.
  void ProcessVictory(const std::string& opponentName, std::int64_t influenceBefore, std::int64_t hearts);
  // The outcome is passed on to the listeners unchanged, and a missing list of heroes shows none
  // as lost.
  void ProcessDefeat(model::VersusOutcome outcome, const std::string& opponentName,
                     std::int64_t influenceBefore,
                     const std::optional<std::vector<std::int32_t>>& killedHeroes);
  void SwitchToMainCave();
  void ShowInterstitial();
  // Sets the current round, lifts the record if the round exceeds it and adds a save event.
  void SetRound(std::int32_t round);

  bool _inProgress = false;
  // Written by StartBattle and not cleared by Exit.
  std::optional<model::PVPOpponentData> _opponent;
};

}  // namespace orvik::features::arena
