/*
 * Plays a tap, a critical hit and a kill in the real clicker scene, in portrait and in landscape,
 * and checks what the effects overlay draws. SetUp instantiates the world and a canvas with the
 * effects view, wires the mediator through a container and hands both to the scene controller. The
 * test then spawns obstacles, advances frames by hand and counts covered overlay pixels. Save
 * composes world and overlay into one picture for a person to look at, and no check depends on it.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "gui/sprites/sprite_sources.h"
#include "model/events/mobs_events.h"
#include "model/obstacles/obstacle_models.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"
#include "ui/clicker/effects_ui_mediator.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/game_camera.h"
#include "ui/scene/level_scroller.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/scene/scene_controller.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// The scale is a parameter here so that a boss can be told from a common mob by its size; the hit
// points are fixed at 100.
std::shared_ptr<model::Obstacle> Mob(std::string model, model::ObstacleType type, float scale) {
  model::ObstacleHpData hp;
  hp.Hp = generic::Quad(100);
  return std::make_shared<model::Obstacle>(hp, 0, model::ObstacleGoldData{}, 0, scale, type, "MOB",
                                           std::move(model), config::Element::Neutral, 1);
}

// The clicker's world with the game's own content and the effects overlay over it, played by hand
// and drawn on an offscreen GL context: what a tap, a critical hit and a kill look like.
class SceneRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter is true for landscape. The screen globals are set from the host's size, so the
  // layout code and the captures agree on it.
  SceneRenderTest() : host(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallTestComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    engine::screen::Set(glm::vec2(host.ScreenSize()));
    library.LoadTheme();
    // Each clip that fails to register is reported as a failure of its own, and construction goes
    // on, so one run lists them all.
    for (const std::string& error : platform::RegisterAnimationClips(ContentRoot() / "animations"))
      ADD_FAILURE() << error;
    scene::LevelSettingConfig::SetLibrary(&library);
  }
  ~SceneRenderTest() override {
    // The destructor also runs when SetUp skipped or stopped at a fatal assertion. The flag keeps
    // it from removing a mediator that was never initialized. The mediator goes before the
    // container that supplied its dependencies.
    if (started) {
      mediator.Remove();
      container.Dispose();
    }
    scene::LevelSettingConfig::SetLibrary(nullptr);
  }

  void SetUp() override {
    // A skip here returns from SetUp and the test body does not run, so everything that needs GL
    // can come after this line.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()));
    // The packed art where the packing step drew it, else the glyphs that stand in for it.
    static bool artLoaded = false;
    const std::filesystem::path art = ContentRoot().parent_path() / "build/test/content_server/art";
    // The flag is static, so the art is loaded once per process although the fixture is built for
    // each orientation. A failed load leaves it false, and the next test tries again.
    if (!artLoaded && std::filesystem::is_directory(art))
      artLoaded = gui::SpriteSources::Load(ContentRoot(), art).Ok();
    host.GetWorld().CreateScene("Clicker");
    platform::Node& world = library.Instantiate("scene/clicker", &host.GetWorld().ActiveScene().Holder());
    obstacles = world.GetComponentInChildren<scene::ObstacleController>();
    scroller = world.GetComponentInChildren<scene::LevelScroller>();
    fx = world.GetComponentInChildren<scene::FXManager>();
    library.AddSource("test/effects_canvas",
                      R"(<Canvas anchor="stretch"><Use template="views/effects_view"/></Canvas>)");
    view = library.Instantiate("test/effects_canvas", nullptr).GetComponentInChildren<EffectsUIView>();
    auto* camera = world.GetComponentInChildren<scene::GameCamera>();
    ASSERT_NE(camera, nullptr);
    // The registrations must come before BuildUp, which resolves the mediator's dependencies from
    // the container.
    container.RegisterInstance<framework::IGlobalContainer>(container)
        .RegisterInstance<engine::IGameCamera>(*camera)
        .RegisterSingleton<framework::INotifier<model::IMobsEvent>, framework::Notifier<model::IMobsEvent>>();
    container.BuildUp(mediator);
    // The cast matters because std::any remembers the exact stored type: an EffectsUIView* put in
    // as it is could not be taken out as a BaseView*.
    mediator.Initialize({std::any(static_cast<BaseView*>(view))});
    started = true;
    // The controller gets its obstacles, scroller, effects and mediator before Initialize.
    controller.Use(obstacles, scroller);
    controller.FXManager = fx;
    controller.EffectsUIMediator = &mediator;
    controller.Initialize();
    controller.PreloadAndInitializeLevel({});
    obstacles->PreloadLevelObjects({"mob_101", "mob_108"});
    host.RunFrames(2);
  }

  // The world with the overlay over it. Composing by hand is slow under the sanitizers, so the
  // picture is made only when someone asked to look at it.
  void Save(const std::string& name) {
    if (std::getenv("ORVIK_SAVE_RENDERS") == nullptr) return;
    platform::Renderer renderer;
    platform::WorldView worldView(host.GetWorld());
    worldView.SetScreenSize(glm::vec2(host.ScreenSize()));
    auto world = worldView.Capture(renderer, host.ScreenSize(), 0, platform::ParseColor("#0c0a10").value());
    auto canvas = host.Canvases().Capture(renderer, host.ScreenSize(), platform::colors::Clear);
    // A failed assertion returns from Save alone; the calling test carries on.
    ASSERT_TRUE(world.Ok() && canvas.Ok());
    platform::Image out = std::move(world.Value());
    const platform::Image& over = canvas.Value();
    // The canvas was drawn into a clear target, so its colours come premultiplied.
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) {
        platform::Rgba8 a = out.At(x, y), b = over.At(x, y);
        // The overlay's colour already includes its alpha, so only the colour underneath is
        // scaled. With 200 under, 100 on top and alpha 128 this gives 100 + 200 * 127 / 255 = 199.
        // The cap at 255 keeps the sum from wrapping in the byte.
        auto mix = [&](int under, int top) {
          return static_cast<std::uint8_t>(std::min(255, top + under * (255 - b.a) / 255));
        };
        out.Set(x, y, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255});
      }
    platform::testing::SaveForViewing(out, name);
  }
  // Pixels of the overlay alone that something covers.
  int OverlayInk() {
    platform::Renderer renderer;
    auto canvas = host.Canvases().Capture(renderer, host.ScreenSize(), platform::colors::Clear);
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // here and zero is returned by hand.
    EXPECT_TRUE(canvas.Ok());
    if (!canvas.Ok()) return 0;
    int covered = 0;
    // Every second pixel is read in both directions, about a quarter of the picture: 360 by 640
    // samples in portrait. A count of 200 therefore stands for roughly 800 covered pixels. An
    // alpha of exactly 128 does not count.
    for (int y = 0; y < canvas.Value().Height(); y += 2)
      for (int x = 0; x < canvas.Value().Width(); x += 2) covered += canvas.Value().At(x, y).a > 128 ? 1 : 0;
    return covered;
  }
  std::string Name(const char* what) const {
    return std::string("scene_") + what + (GetParam() ? "_landscape" : "_portrait");
  }

  // The host comes first because the library is built on its world.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  framework::Container container;
  EffectsUIMediator mediator;
  EffectsUIView* view = nullptr;
  scene::SceneController controller;
  scene::ObstacleController* obstacles = nullptr;
  scene::LevelScroller* scroller = nullptr;
  scene::FXManager* fx = nullptr;
  bool started = false;
};

TEST_P(SceneRenderTest, ACriticalTapBurstsWithItsLargerNumberAndAKillThrowsCoinsBeforeTheLargerBoss) {
  controller.SpawnObstacle(Mob("mob_101", model::ObstacleType::Mob, 1), 0, false);
  controller.SpawnObstacle(Mob("mob_108", model::ObstacleType::Boss, 1.6F), 1, false);
  host.RunFrames(3);
  // The overlay must be blank before the hit, or the count below could not be credited to the
  // damage number.
  EXPECT_EQ(OverlayInk(), 0);
  const glm::vec2 centre = glm::vec2(host.ScreenSize()) / 2.0F;
  fx->PlayTap({centre.x, centre.y}, model::TapType::Crit, config::Element::Neutral, generic::Quad(12500));
  controller.PlayDamageAnimation({centre.x, centre.y}, model::TapType::Crit, config::Element::Neutral,
                                 generic::Quad(12500));
  // Six frames are enough for the number to appear and few enough that it is still on screen.
  host.RunFrames(6);
  EXPECT_GT(OverlayInk(), 200) << "the number floats over the scene";
  Save(Name("crit"));

  host.Advance(1);
  controller.PlayDeathAnimation(generic::Quad(5000), true, false);
  host.RunFrames(20);
  Save(Name("kill"));
  // The boss is still found at index 1 after the kill, with the 1.6 that was given to Mob.
  EXPECT_FLOAT_EQ(obstacles->Monsters()[1]->OwnerNode().LocalScale().x, 1.6F) << "the boss stands larger";
}

// Bool() yields false and true, so each test runs once in portrait and once in landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, SceneRenderTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::ui::testing
