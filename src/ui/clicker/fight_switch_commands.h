// The switches into the fights against one opponent (PvP, the clan arena, the rating boss): cover,
// clear the screens, switch the mode and start the fight, then uncover with the fight's banner.
#pragma once

#include <memory>

#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/ui/view_type.h"
#include "ui/clicker/state_switch_command.h"

namespace orvik::config {
class IGlobalConfig;
class ILootConfig;
class IPVPConfig;
class IRatingBossConfig;
struct RatingBossEntry;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IGameplayController;
class IHeroTimedAbilitiesController;
class ILootController;
class ILootHelper;
class IPVPController;
class IRatingBossClickerController;
class IRatingBossController;
class IWorldMapUIMediator;
struct IUIEvent;
}  // namespace orvik::model

namespace orvik::ui {
class IGameHUDMediator;
class IMarkersUIMediator;
class IScreenFade;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::ui::clicker {

// The common switch into a fight mode; the left panel stays disabled for the whole fight.
class SwithcToClickerPvpCommand : public StateSwitchCommand {
 public:
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(ISpinner, Spinner);
  DEPENDENCY(IMarkersUIMediator, MarkersUIMediator);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapMediator);

  void Interrupt() override;

 protected:
  virtual bool ShowPvpMessage() const { return true; }
  virtual double StartingDelay() const { return 0; }
  // Switches the mode and starts the fight.
  virtual generic::Steps SwitchToPvp() = 0;
  // Announces the fight once the screen is uncovered.
  virtual void Switched() {}

  void Start();

 private:
  generic::Steps Switch();
  generic::Steps Unfade();
  std::shared_ptr<generic::IRoutine> _switchRoutine;
};

// Executed with why the run was started.
class SwitchToPVPModeCommand final : public SwithcToClickerPvpCommand,
                                     public framework::ICommand<model::PVPReason> {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::IPVPController, PVPController);

  void Execute(model::PVPReason reason) override;

 protected:
  double StartingDelay() const override;
  generic::Steps SwitchToPvp() override;
  void Switched() override;

 private:
  model::PVPReason _reason = model::PVPReason::Undefined;
};

// Executed with the rating boss's variant: pays its bottles, then switches and starts the fight. An
// unknown variant, or one the player cannot pay for, does nothing.
class SwitchToRatingBossCommand final : public SwithcToClickerPvpCommand, public framework::ICommand<int> {
 public:
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::IRatingBossConfig, RatingBossConfig);
  DEPENDENCY(model::IRatingBossClickerController, RatingBossClickerController);
  DEPENDENCY(model::IRatingBossController, RatingBossController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  void Execute(int ratingBossId) override;

 protected:
  bool ShowPvpMessage() const override { return false; }
  double StartingDelay() const override;
  generic::Steps SwitchToPvp() override;

 private:
  std::shared_ptr<const config::RatingBossEntry> _entry;
};

}  // namespace orvik::ui::clicker
