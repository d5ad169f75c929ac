// Plays the in-game tutorial's stages, at most one at a time and in the list's order of priority, and
// abandons the running one when the game stops.
#pragma once

#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "model/tutorial/tutorial.h"

namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::model {
class ClickerLevelInitializedEventArgs;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::features::tutorial {

class TutorialController final : public model::ITutorialController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(model::ITutorialUIMediator, TutorialUIMediator);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  // The game's stages, in their order of priority: the level packs at level 16, then at level 42.
  TutorialController();
  explicit TutorialController(std::vector<std::unique_ptr<model::ITutorialStage>> stages);

  void OnInjected() override;
  void OnDispose() override { Please(false); }

  void ActivateCurrentStage() override;
  bool IsShown() const override;

  const std::vector<std::unique_ptr<model::ITutorialStage>>& Stages() const { return _stages; }

 private:
  void Please(bool subscribe);
  void OnLevelInitialized(std::shared_ptr<const model::ClickerLevelInitializedEventArgs> args);
  void OnGameStopped(model::StopArgs args);

  std::vector<std::unique_ptr<model::ITutorialStage>> _stages;
  std::shared_ptr<generic::IRoutine> _tutorialRoutine;
};

}  // namespace orvik::features::tutorial
