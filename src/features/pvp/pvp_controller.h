// A PvP run: asks the server for the opponent, fights it on the clicker scene against the clock,
// reports the outcome and announces what the server gave and took.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pvp/versus_controller_base.h"
#include "model/pvp/pvp_records.h"
#include "model/pvp/pvp_services.h"

namespace orvik::config {
class IHeroesConfig;
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IGameplayController;
class ISceneController;
class PVPProfile;
// An incomplete type may stand as a by-value parameter in a declaration; the source file that
// defines OnGameStopped needs the full type.
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::core {
class PVPLoop;
}

namespace orvik::features::pvp {

// Set the reason, and an opponent if one is wanted, before StartBattle. Exit clears both, so
// nothing carries over from one run to the next.
class PVPController final : public core::VersusControllerBase, public model::IPVPController {
 public:
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::PVPProfile, PVPProfile);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(core::PVPLoop, PVPLoop);
  DEPENDENCY(model::IPVPOpponentsFactory, OpponentsFactory);
  DEPENDENCY(model::IPVPOpponentsController, PVPOpponentsController);
  DEPENDENCY(model::IPVPMechanicsController, PvpMechanicsController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IPVPHelper, PVPHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ISceneController, SceneController);

  // The names a result shows when the run had no opponent.
  static constexpr const char* DefaultOpponentName = "00X";
  static constexpr const char* DefaultOpponentFlag = "WOR";

  // Paired with OnDispose, so the notifier does not keep calling a disposed controller.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  void SetOpponent(const std::string& name, const std::string& flag) override;
  model::PVPReason Reason() const override { return _reason; }
  void SetReason(model::PVPReason reason) override { _reason = reason; }
  generic::Steps StartBattle() override;
  // Still false while the start request is waiting; it turns true once the server has accepted.
  bool InProgress() const override { return _inProgress; }

  void Update(float deltaTime) override;
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;

  // Empty again as soon as the run ends, so copy what is needed later.
  const std::optional<model::PVPOpponentData>& Opponent() const { return _opponent; }
  // The start was refused: the run never began.
  bool StartFailed() const { return _startFailed; }

 protected:
  void FinishBattle(model::VersusOutcome outcome) override;

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);
  void Exit();
  // The texts are taken by value because the routine outlives the call that starts it, and
  // _opponent is already empty by then.
  generic::Steps FinishRoutine(model::VersusOutcome outcome, std::string name, std::string flag);

  model::PVPReason _reason = model::PVPReason::Undefined;
  bool _inProgress = false;
  bool _startFailed = false;
  // Before the start this is the requested opponent, afterwards the one taken from the server's
  // reply.
  std::optional<model::PVPOpponentData> _opponent;
};

}  // namespace orvik::features::pvp
