/*
 * Checks the effects manager on a headless host, without drawing: how often tap effects may play,
 * how battle effects are scaled, listed per orientation and returned to the pool, and how a loot
 * trail waits and stretches. FxScene supplies a world and small inline templates, and tests drive
 * time by running frames or advancing the host. The orientation and screen size are global, so the
 * test that depends on them sets both itself.
 */
#include <gtest/gtest.h>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/particle_system.h"
#include "platform/world/world_components.h"
#include "ui/scene/fx_manager.h"
#include "ui/ui_components.h"

namespace orvik::ui::scene {
namespace {

// Kept apart from the gtest fixture so that a test can make a second, independent scene or add
// templates to one of its own.
class FxScene {
 public:
  FxScene() {
    InstallUiComponents();
    platform::InstallWorldComponents();
    library.AddSource("t/tap", R"(<Node name="tap"/>)");
    library.AddSource("t/fx", R"(<Node><FXManager tap="t/tap" tapCrit="t/tap" tapMiss="t/tap" tapFire="t/tap"
                                   tapIce="t/tap"/></Node>)");
    host.GetWorld().CreateScene("Clicker");
    fx = library.Instantiate("t/fx", &host.GetWorld().ActiveScene().Holder()).GetComponent<FXManager>();
  }
  void Tap() { fx->PlayTapFX({10, 10}, model::TapType::Normal, config::Element::Neutral, generic::Quad(1)); }

  platform::HeadlessHost host;
  // The folder does not exist, so templates can come only from the sources added in the tests.
  platform::TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  FXManager* fx = nullptr;
};

class FxManagerTest : public ::testing::Test, public FxScene {};

// Ten a second means 0.1 seconds between effects. The tap at 0 is too early, the one at 0.1 plays,
// the one at 0.15 is dropped and the one at 0.2 plays, which makes two.
TEST_F(FxManagerTest, TapEffectsAreLimitedToTheirNumberASecond) {
  fx->Initialize({config::Element::Neutral}, 10);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 0u);  // the spacing counts from the limiter's making
  host.RunFrames(1, 0.1);
  Tap();
  host.RunFrames(1, 0.05);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 1u);
  host.RunFrames(1, 0.05);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 2u);
}

TEST_F(FxManagerTest, ALimitOfZeroShowsNoTapsAndANegativeOneShowsAll) {
  fx->Initialize({config::Element::Neutral}, 0);
  // Ten seconds pass first, so the tap cannot be refused merely for coming too early.
  host.RunFrames(10, 1);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 0u);
  FxScene other;
  other.fx->Initialize({config::Element::Neutral}, -1);
  // Three taps with no frame between them: any spacing would have dropped some.
  for (int i = 0; i < 3; ++i) other.Tap();
  EXPECT_EQ(other.fx->TapEffectsPlayed(), 3u);
}

TEST(PvpEffects, StretchTheirShapesToTheScreensShape) {
  EXPECT_NEAR(FXManager::PvpShapeScale(2, 1080, 1920, 0), 0.4586F, 1e-4);
  EXPECT_NEAR(FXManager::PvpShapeScale(1, 1920, 1080, 0), 1.3908F, 1e-4);
  // Mode 3 hands back the last argument unchanged, and a mode that is not known gives 0.
  EXPECT_FLOAT_EQ(FXManager::PvpShapeScale(3, 1920, 1080, 7.5F), 7.5F);
  EXPECT_FLOAT_EQ(FXManager::PvpShapeScale(9, 1920, 1080, 7.5F), 0);
}

TEST(PvpEffects, PlayFromTheOrientationsListAndStopBackIntoThePool) {
  FxScene scene;
  // Orientation and screen size are held separately, so both are set, here and again before the
  // wide layout is tried.
  engine::OR::Setup(720, 1280, "");
  engine::screen::Set({720, 1280});
  scene.library.AddSource("t/regen",
                          R"(<Node name="regen"><Node><ParticleSystem shape="Box"/></Node></Node>)");
  // Only the portrait list is filled, and only with Regen. That serves both empty cases below: a
  // kind that is not listed, and an orientation without a list.
  scene.library.AddSource("t/pvp", R"(<Node><FXManager>
      <pvpPortrait><Item type="Regen" prefab="t/regen" salign="0.5, 0.2" scaleMode="2"/></pvpPortrait>
    </FXManager><Camera/></Node>)");
  auto* fx = scene.library.Instantiate("t/pvp", &scene.host.GetWorld().ActiveScene().Holder())
                 .GetComponent<FXManager>();
  fx->Initialize({config::Element::Neutral});
  fx->PlayPvpEffect(model::PVPAbilityProcType::Armor);
  EXPECT_EQ(fx->PvpEffectsShown(), 0u) << "no effect of that kind";
  fx->PlayPvpEffect(model::PVPAbilityProcType::Regen);
  ASSERT_EQ(fx->PvpEffectsShown(), 1u);
  auto* system = scene.host.GetWorld().FindObjectOfType<platform::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_NEAR(system->boxSize.x, FXManager::PvpShapeScale(2, 720, 1280, 0), 1e-5);
  EXPECT_FLOAT_EQ(system->OwnerNode().Position().z, -3.6F);
  fx->StopPvpEffects();
  EXPECT_EQ(fx->PvpEffectsShown(), 0u);
  EXPECT_EQ(scene.host.GetWorld().FindObjectOfType<platform::ParticleSystem>(), nullptr)
      << "back in the pool";
  engine::OR::Setup(1280, 720, "");
  engine::screen::Set({1280, 720});
  fx->PlayPvpEffect(model::PVPAbilityProcType::Regen);
  EXPECT_EQ(fx->PvpEffectsShown(), 0u) << "the wide layout has no effects listed";
}

TEST(LootTrail, WaitsItsDelayThenStretchesTowardsTheHudsLootIcon) {
  FxScene scene;
  // The trail refers to its root by id, while the node itself is named "Root", which is the name
  // the path lookup below uses.
  scene.library.AddSource("t/trail", R"(<Node name="trail"><LootTrail startDelay="0.5" root="_root"/>
      <Node id="_root" name="Root"/></Node>)");
  scene.library.AddSource("t/loot_fx", R"(<Node><FXManager loot="t/tap" lootTrail="t/trail"/>
      <Node name="Camera" position="0, 0, -10"><Camera/></Node></Node>)");
  platform::Node& world =
      scene.library.Instantiate("t/loot_fx", &scene.host.GetWorld().ActiveScene().Holder());
  auto* fx = world.GetComponent<FXManager>();
  fx->Initialize({config::Element::Neutral});
  platform::Node& icon = scene.host.GetWorld().ActiveScene().CreateRoot("LootIcon");
  platform::RectTransform::Of(icon).SetSize({40, 40});
  // The target is set before the effect is played, so the trail has an icon to stretch towards.
  fx->SetLootTrailTarget(&icon);
  platform::Node& monster = scene.host.GetWorld().ActiveScene().CreateRoot("Monster");
  fx->PlayLootFX(monster);
  platform::Node* root = monster.Find("trail/Root");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->ActiveSelf());
  // The delay is 0.5 seconds: after 0.3 the root is still hidden, and after 0.6 it is shown.
  scene.host.Advance(0.3);
  EXPECT_FALSE(root->ActiveSelf());
  scene.host.Advance(0.3);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FLOAT_EQ(root->LocalScale().x, 1.5F);
  EXPECT_FLOAT_EQ(root->LocalScale().y, 2.5F);
  EXPECT_GT(root->LocalScale().z, 0) << "stretched over half the way to the icon";
}

}  // namespace
}  // namespace orvik::ui::scene
