// The rating boss's fight on the clicker scene: one boss against the clock. The boss now and then
// raises its armour, dodge or regeneration, and after a pause strikes one of the player's heroes out
// of play; taps and the heroes' damage per second wear it down. The server is told the outcome and
// the heroes lost, and scores the fight itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/clicker/clicker_loop.h"
#include "core/pvp/opponent_controller_base.h"
#include "core/pvp/versus_controller_base.h"
#include "core/pvp/versus_loop.h"
#include "generic/time/date_time.h"
#include "model/ratings/rating_boss_fight.h"

namespace orvik::config {
class IRatingBossConfig;
struct RatingBossEntry;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IExpandableController;
class IFXManager;
class IGameplayController;
class IProgressProfile;
class IRatingBossController;
class IRatingBossUIMediator;
class ISceneController;
class IVersusHelper;
class VersusObstacle;
struct PVPAbilityProcArgs;
struct StopArgs;
struct VersusAbilityFinishedArgs;
}  // namespace orvik::model

namespace orvik::features::rating_boss {

// The boss's abilities: a random one of armour, dodge and regeneration at a check each second, and the
// kill attack a pause after the start and after the end of every ability. One runs at a time.
class RatingBossOpponentController final : public core::OpponentControllerBase {
 public:
  DEPENDENCY(config::IRatingBossConfig, RatingBossConfig);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  // Seconds of fight time between random ability checks.
  static constexpr double RandomCheckPeriod = 1.0;

  void Activate(model::VersusObstacle* obstacle);
  // Steps the abilities to `elapsedTime` seconds of fight, `deltaTime` after the last step.
  void Update(double elapsedTime, float deltaTime);

  double NextKillTime() const { return _nextKillTime; }

 protected:
  double MaxDodge() const override;
  void OnKillHeroProc() override;
  // Every ability's end, the kill's included, puts the next kill a pause away.
  void RemoveFinishedAbility(model::PVPAbilityProcType type, bool interrupted) override;

 private:
  double _elapsedTime = 0;
  double _lastRandomCheck = 0;
  double _nextKillTime = 0;
};

// The damage loop of the fight: the boss regenerates, then the heroes' damage per second counts as in
// the clicker.
class RatingBossLoop final : public core::VersusLoop {
 public:
  DEPENDENCY(RatingBossOpponentController, Opponent);

  void Update(float deltaTime) override;

 protected:
  model::IVersusOpponentController* VersusOpponentController() const override { return Opponent; }
};

// The fight clock on the game's real-time clock, the expendables, and each step of opponent and loop.
class RatingBossMechanicsController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IRatingEvent>, RatingNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(model::IExpandableController, ExpandableController);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(RatingBossLoop, Loop);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(RatingBossOpponentController, Opponent);
  DEPENDENCY(model::IClickerStats, ClickerStats);

  // Seconds left; below 0 once the fight is lost on time.
  double Timer() const { return _maxTime - _elapsedTime; }
  double MaxTime() const { return _maxTime; }
  double ElapsedTime() const { return _elapsedTime; }
  bool IsActive() const { return _isActive; }

  // Puts the boss alone on the scene and starts the clock; done in one step.
  generic::Steps Activate(std::shared_ptr<model::VersusObstacle> obstacle, std::int32_t mobId);
  void Deactivate();
  // Steps the fight by the game's real time passed since the last step: the frame loop's clock, which
  // counts time in the background and a frame's whole length, and which the time scale leaves alone.
  void Update();
  void AddTime(float value) { _maxTime += static_cast<double>(value); }

 private:
  // The game's real-time clock at the previous step.
  std::optional<double> _lastStep;
  std::shared_ptr<model::VersusObstacle> _obstacle;
  double _maxTime = 0;
  double _elapsedTime = 0;
  bool _isActive = false;
};

// The game controller of the rating-boss mode: starts the fight, steps it, takes the taps, plays the
// kill attack and ends the fight with the server's answer and the result panel.
class RatingBossClickerController final : public core::VersusControllerBase,
                                          public model::IRatingBossClickerController {
 public:
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(model::IVersusHelper, VersusHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(RatingBossLoop, BossLoop);
  DEPENDENCY(model::IRatingBossController, RatingBossController);
  DEPENDENCY(RatingBossMechanicsController, MechanicsController);
  DEPENDENCY(RatingBossOpponentController, OpponentController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IFXManager, FXManager);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(model::IRatingBossUIMediator, RatingBossUIMediator);

  static constexpr const char* Ambient = "common_add_ambient_base_btl";
  // The kill attack's show: a wait, the boss's strike, a wait, the kill effect.
  static constexpr double KillAttackWait = 3.5;
  static constexpr double KillEffectWait = 1.0;

  void OnDispose() override { Please(false); }

  bool BattleInProgress() const override { return _boss != nullptr; }
  generic::Steps StartBattle(std::shared_ptr<const config::RatingBossEntry> boss) override;
  const std::shared_ptr<const config::RatingBossEntry>& Boss() const { return _boss; }

  generic::Steps ActivateRoutine() override;
  void OnDeactivate() override;
  // The fight follows the server's clock, not the frame's time.
  void Update(float deltaTime) override;
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;
  // The boss falls without gold, loot or bottles; the fight is won.
  void OnObstacleDestroyed(model::IObstacle* obstacle) override;

 protected:
  void FinishBattle(model::VersusOutcome outcome) override;

 private:
  void Please(bool subscribe);
  void OnAbilityProc(model::PVPAbilityProcArgs args);
  void OnAbilityFinished(model::VersusAbilityFinishedArgs args);
  void OnGameStopped(model::StopArgs);
  void Exit();
  generic::Steps KillAttackRoutine();
  generic::Steps FinishRoutine(model::VersusOutcome outcome,
                               std::shared_ptr<const config::RatingBossEntry> boss);

  std::shared_ptr<const config::RatingBossEntry> _boss;
  std::shared_ptr<generic::IRoutine> _killAttack;
  bool _subscribed = false;
};

}  // namespace orvik::features::rating_boss
