/*
 * Runs purchase, upgrade and reset events through the real controller, profile, factory and stat
 * engine, and reads click damage after each. An event changes the profile, the factory's effect
 * writes a modifier into the engine, and the stat shows it. The same engine is registered in the
 * container and read by the test, which closes the loop.
 */
#include <gtest/gtest.h>

#include "artifact_world.h"
#include "config/constants/global_config.h"
#include "core/artifacts/artifact_effects.h"
#include "core/artifacts/artifacts_controller.h"
#include "core/clicker/clicker_stats.h"
#include "framework/container/container.h"
#include "model/events/gameplay_events.h"
#include "model/formulas/artifact_price_helper.h"

namespace orvik::core {
namespace {

using config::ArtifactEffectType;
using generic::Quad;

// The whole road of an artifact: bought and upgraded through the controller, its effect made by the
// factory and applied by the profile to the real stat engine, and taken off again by a reset.
class ArtifactPurchaseFlowTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;10\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, constants);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    // Called once the notifiers and the configured tables are in place, since it starts the engine
    // on them.
    stats.OnInjected();
    catalogue.Add(8, ArtifactEffectType::ClickDamageMultiplier, 0.5).Currency = fakes::Souls;
    catalogue.AddCost(0, 10);
    container.RegisterInstance<model::IClickerStats>(stats);
    factory.ArtifactsConfig = &catalogue;
    factory.FactoryContainer = &container;
    profile.Factory = &factory;
    // Comes last, so the profile already has its factory when the first event arrives.
    StartController(controller);
  }
  void TearDown() override {
    // The controller and the engine let go before the base class stops the routines and takes the
    // clock away.
    controller.OnDispose();
    stats.OnDispose();
    ArtifactWorld::TearDown();
  }
  Quad ClickDamage() { return stats.GetStatValue(config::StatType::ClickDamage, config::Element::Neutral); }

  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  ClickerStats stats;
  framework::Container container;
  ArtifactEffectsFactory factory;
  ArtifactsController controller;
};

TEST_F(ArtifactPurchaseFlowTest, ABoughtArtifactMultipliesClickDamageByItsLevel) {
  EXPECT_EQ(ClickDamage(), Quad(10));
  Hold(fakes::Souls, 1000);
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(8);
  EXPECT_EQ(ClickDamage(), Quad(10) * Quad(1.5)) << "level 1: x(1 + 0.5)";
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(8, 3);
  EXPECT_EQ(ClickDamage(), Quad(10) * Quad(2.5)) << "level 3: x(1 + 1.5)";
  // The purchase took 10 from the one cost row, and the jump from level 1 to 3 is priced
  // separately.
  const Quad spent = Quad(10 + model::artifact_price::GetCostForUpgrade(catalogue, 8, 1, 3));
  EXPECT_EQ(Held(fakes::Souls), Quad(1000) - spent);

  artifactEvents.Notify<model::ArtifactsEvents::ResetArtifacts>();
  EXPECT_EQ(ClickDamage(), Quad(10));
  EXPECT_EQ(stats.GetModifierValue("artifact_8_ClickDamageMultiplierEffect"), Quad(0));
}

}  // namespace
}  // namespace orvik::core
