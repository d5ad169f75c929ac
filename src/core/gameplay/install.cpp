/*
 * Registers the implementations behind the gameplay interfaces and links the playable modes to the
 * gameplay controller. InstallClickerRules makes the registrations; the two mode entries act
 * later, when their dependencies are injected, and add the clicker and the custom game to the
 * controller's table of modes.
 */
#include "core/gameplay/install.h"

#include "core/clicker/clicker_controller.h"
#include "core/clicker/clicker_loop.h"
#include "core/clicker/clicker_stats.h"
#include "core/clicker/custom_game_controller.h"
#include "core/clicker/vip_stats.h"
#include "core/gameplay/gameplay_controller.h"
#include "core/gameplay/gameplay_helper.h"
#include "core/gameplay/gameplay_params.h"
#include "core/obstacles/obstacle_factory.h"
#include "core/progress/mob_rewards_controller.h"
#include "core/progress/progress_controller.h"
#include "framework/container/container.h"

namespace orvik::core {

namespace {

// Puts the clicker controller in the gameplay controller's table of modes once both exist.
class ClickerModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(model::IClickerController, Clicker);

  void OnInjected() override {
    // The table of modes is reached through the concrete controller, hence the casts from the
    // injected interfaces.
    auto* gameplay = dynamic_cast<GameplayController*>(Gameplay.Get());
    auto* clicker = dynamic_cast<ClickerController*>(Clicker.Get());
    // If either interface is bound to another implementation, its cast gives null and the mode is
    // left out without an error.
    if (gameplay == nullptr || clicker == nullptr) return;
    // One controller object fills both leading fields of the entry, so both roles share its state.
    gameplay->Modes().Enter(model::GameMode::Clicker, {clicker, clicker, MapSetting::ClickerLevel, {}});
  }
};

// Puts the custom game, which plays the world map's events, in the table of modes.
class CustomModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(model::ICustomGameController, Custom);

  void OnInjected() override {
    auto* gameplay = dynamic_cast<GameplayController*>(Gameplay.Get());
    auto* custom = dynamic_cast<CustomGameController*>(Custom.Get());
    if (gameplay == nullptr || custom == nullptr) return;
    // Differs from the clicker's entry in its map setting as well as in its controller.
    gameplay->Modes().Enter(model::GameMode::Custom, {custom, custom, MapSetting::EntryAndGiven, {}});
  }
};

}  // namespace

// Each mode entry needs both of its interfaces registered in the same container. A new mode
// follows the same pattern: its controller, then a standalone entry that enters it in the table.
void InstallClickerRules(framework::Container& container) {
  container.RegisterSingleton<model::IObstacleFactory, ObstacleFactory>()
      .RegisterSingleton<model::IClickerStats, ClickerStats>()
      .RegisterStandalone<VipStats>()
      .RegisterSingleton<model::IGameplayParams, GameplayParams>()
      .RegisterSingleton<model::IGameplayHelper, GameplayHelper>()
      .RegisterStandalone<model::IMobRewardsController, MobRewardsController>()
      .RegisterStandalone<model::IProgressController, ProgressController>()
      .RegisterSingleton<model::IObstacleLoop, ClickerLoop>()
      .RegisterSingleton<model::IClickerController, ClickerController>()
      .RegisterSingleton<model::IGameplayController, GameplayController>()
      .RegisterStandalone<ClickerModeEntry>()
      .RegisterSingleton<model::ICustomGameController, CustomGameController>()
      .RegisterStandalone<CustomModeEntry>();
}

}  // namespace orvik::core
