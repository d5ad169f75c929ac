#pragma once

#include <memory>

#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class World;
}

namespace orvik::onboarding {

// The placeholder onboarding game: every property is set by whoever drives it. Until the mini-games
// exist it stands in their scenes and reports itself completed and skipped once it is started.
class TinyGame : public platform::Component, public ITinyLoginGame, public generic::IRoutineExecutor {
 public:
  ~TinyGame() override;

  static TinyGame* Instance() { return _instance; }

  generic::NotificationList<int>& OnRestart() override { return _onRestart; }
  generic::NotificationList<int>& OnOpponentDisable() override { return _onOpponentDisable; }
  generic::NotificationList<int>& OnStep() override { return _onStep; }
  bool IsCompleted() const override { return _completed; }
  void SetCompleted(bool value) { _completed = value; }
  ITinyCanvas* Canvas() const override { return _canvas; }
  void SetCanvas(ITinyCanvas* canvas) { _canvas = canvas; }
  ITinyTutorial* Tutorial() const override { return _tutorial; }
  void SetTutorial(ITinyTutorial* tutorial) { _tutorial = tutorial; }
  int OpponentsDisabled() const override { return _opponentsDisabled; }
  void SetOpponentsDisabled(int value) { _opponentsDisabled = value; }
  int RestartCount() const override { return _restartCount; }
  void SetRestartCount(int value) { _restartCount = value; }
  int Steps() const override { return _steps; }
  void SetSteps(int value) { _steps = value; }
  AccountDecision Decision() const { return _decision; }
  void SetDecision(AccountDecision value) { _decision = value; }

  platform::Node* Obj() const override;
  bool Skipped() const override { return _skipped; }
  void SetSkipped(bool value) override { _skipped = value; }
  bool SwitchedAccount() const override { return _switchedAccount; }
  void SetSwitchedAccount(bool value) override { _switchedAccount = value; }
  std::optional<PlayerData> GetPlayerData() const override { return std::nullopt; }
  void Init(const TinyInitData& data) override;

  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body) override;
  std::shared_ptr<generic::IRoutine> StartRoutine(std::shared_ptr<generic::IRoutine> routine) override;
  void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) override;
  void StopAllRoutines() { _routines.Clear(); }
  float ExecuteRoutineStep() const override { return _frameTime; }

  void Awake() override { OnAwake(); }
  void Update(const platform::FrameTime& time) override;

 protected:
  // Announces the game: it becomes the instance and the current onboarding game.
  virtual void OnAwake();
  virtual void OnUpdate() { _routines.MoveNext(); }

 private:
  static inline TinyGame* _instance = nullptr;
  generic::NotificationList<int> _onRestart;
  generic::NotificationList<int> _onOpponentDisable;
  generic::NotificationList<int> _onStep;
  bool _completed = false;
  bool _skipped = false;
  bool _switchedAccount = false;
  int _opponentsDisabled = 0;
  int _restartCount = 0;
  int _steps = 0;
  AccountDecision _decision = AccountDecision::None;
  ITinyCanvas* _canvas = nullptr;
  ITinyTutorial* _tutorial = nullptr;
  generic::RoutinesSet _routines;
  float _frameTime = 0;
};

// The scenes of the onboarding games that a host has not registered itself ("TinyClicker" and
// "Mindgame"), each holding the placeholder game.
void InstallOnboardingScenes(platform::World& world);

}  // namespace orvik::onboarding
