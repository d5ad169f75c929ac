// The scripted stages that lead the player from the game screen, through the list of places, to the
// world map's level packs with one pack chosen: stage 6 at level 16, stage 7 between levels 42 and 50.
#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/tutorial/tutorial.h"

namespace orvik::model {
struct IUIEvent;
class ICavesController;
class IClickerController;
class IGameplayController;
class IProgressProfile;
class IWorldMapUIMediator;
struct PlayerProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::tutorial {

// The script both stages share; they differ in their entry, their number and the pack they choose.
class TutorialStage : public model::ITutorialStage, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapUIMediator);
  DEPENDENCY(model::ITutorialUIMediator, TutorialUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IClickerController, ClickerController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);

  TutorialStage(std::int32_t globalStage, std::int32_t levelPack)
      : _globalStage(globalStage), _levelPack(levelPack) {}

  std::int32_t GlobalStage() const { return _globalStage; }
  // The progress written when the stage begins and once it counts as completed.
  std::int32_t StartedValue() const { return _globalStage * 1000000 + 100; }
  std::int32_t CompletedValue() const { return _globalStage * 1000000 + 200; }

  generic::Steps Routine() override;
  generic::Steps Reset() override;

 protected:
  bool EventFinished(std::int32_t eventId) const;

 private:
  generic::Steps Script();
  void UndoStage();

  std::int32_t _globalStage;
  std::int32_t _levelPack;
};

class TutorialStage6 final : public TutorialStage {
 public:
  TutorialStage6() : TutorialStage(6, 0) {}
  // The clicker at level 16 or later, before the stage was completed and before world-map event 8 is.
  bool Check() const override;
};

class TutorialStage7 final : public TutorialStage {
 public:
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  TutorialStage7() : TutorialStage(7, 1) {}
  // The clicker at a level from 42 to 50, no level past 50 reached, world-map event 16 finished and
  // the stage not completed.
  bool Check() const override;
};

}  // namespace orvik::features::tutorial
