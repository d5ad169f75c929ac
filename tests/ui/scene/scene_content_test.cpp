/*
 * Loads the game's real content folder into a headless host and checks that it works with the
 * scene code: level settings, a monster's clips and sounds, the camera shake, and how well the
 * backdrops cover the view. The fixture registers the components and lends its template library to
 * LevelSettingConfig; the tests then instantiate templates and step the host's clock. Clips are
 * registered by the tests that use them, and each registration error is reported as a failure.
 * Camera offsets and the screen size are shared by the whole process, so the test that changes
 * them puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/orientation/screen.h"
#include "engine/sound/sound_notifier.h"
#include "platform/animation/clip_file.h"
#include "platform/render/projection.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "scene_fixture.h"
#include "ui/scene/game_camera.h"

namespace orvik::ui::scene::testing {
namespace {

std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  // Without the environment variable the path is relative to the working directory, so the tests
  // then have to be started from the source root.
  return std::filesystem::path(source ? source : ".") / "content";
}

// The game's own scene content: every level setting, the shared monster clips and one monster.
class SceneContentTest : public ::testing::Test {
 protected:
  // The component types are registered first because the templates loaded later are built out of
  // them.
  SceneContentTest() {
    InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    host.GetWorld().CreateScene("Clicker");
    LevelSettingConfig::SetLibrary(&library);
  }
  // LevelSettingConfig holds a plain pointer to the library member. The destructor body runs
  // before the members are destroyed, so the pointer is cleared while the library still exists.
  ~SceneContentTest() override { LevelSettingConfig::SetLibrary(nullptr); }
  platform::HeadlessHost host{{1280, 720}};
  // The library is built from the host's world, so it has to stay declared after the host; members
  // are constructed in declaration order and destroyed in reverse.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
};

TEST_F(SceneContentTest, EverySettingHasAFloorAndThreeLayersBehindIt) {
  platform::Node& level = host.GetWorld().ActiveScene().Holder().AddChild("Level");
  auto& scroller = level.AddComponent<LevelScroller>();
  for (int setting = 1; setting <= 5; ++setting) {
    const LevelSettingConfig& config = LevelSettingConfig::Load(setting);
    EXPECT_EQ(config.Index(), setting);
    scroller.SwitchSetting(config);
    // The floor counts as a layer too: one floor and three behind it make 4. Switching replaces
    // the previous setting's layers, or the count would grow with each pass.
    ASSERT_EQ(scroller.Layers().size(), 4u) << setting;
    EXPECT_EQ(scroller.FloorLayerRoot(), scroller.Layers()[0]->Root());
  }
}

TEST_F(SceneContentTest, AMonsterPlaysItsClipsAndStandsUpAgainAfterDying) {
  for (const std::string& error : platform::RegisterAnimationClips(Content() / "animations"))
    ADD_FAILURE() << error;
  platform::Node& monster =
      library.Instantiate("scene/models/mob_101", &host.GetWorld().ActiveScene().Holder());
  auto& controller = *monster.GetComponent<MonsterAnimationController>();
  platform::Animator& animator = *controller.Animator();
  platform::Node& body = *monster.Find("Body");
  std::vector<std::string> sounds;
  // The handler writes to a local vector by reference, so it must be unsubscribed before this test
  // returns.
  auto heard = generic::Handler<engine::PlaySoundArgs>::Closure(
      [&sounds](engine::PlaySoundArgs args) { sounds.push_back(args.GroupKey); });
  engine::SoundNotifier::PlaySound().Subscribe(heard);
  host.RunFrames(5);
  controller.PlayDamage();
  host.RunFrames(2);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  controller.PlayDeath();
  engine::SoundNotifier::PlaySound().Unsubscribe(heard);
  EXPECT_EQ(sounds, (std::vector<std::string>{"clicker_mob_hit", "clicker_mob_death"}));
  host.Advance(1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Death"));
  // The death clip fades the body out. Nearly zero alpha here makes the later check meaningful,
  // since returning to Idle has to restore alpha to 1 as well as the state.
  EXPECT_LT(body.GetComponent<platform::SpriteRenderer>()->color.a, 0.05F);
  controller.ResetTriggers();
  host.Advance(0.5);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(body.GetComponent<platform::SpriteRenderer>()->color.a, 1);
}

TEST_F(SceneContentTest, ACriticalHitShakesTheGameCameraAndItComesBackToRest) {
  for (const std::string& error : platform::RegisterAnimationClips(Content() / "animations"))
    ADD_FAILURE() << error;
  platform::Node& world = library.Instantiate("scene/clicker", &host.GetWorld().ActiveScene().Holder());
  auto& camera = *world.Find("GameCamera")->GetComponent<GameCamera>();
  // The rest position is read before the shake, so both the largest excursion and the final return
  // are measured against it.
  const glm::vec3 rest = camera.OwnerNode().LocalPosition();
  host.RunFrames(2);
  float moved = 0;
  camera.Shake();
  // The peak is tracked on each of the 30 frames, because a single sample could catch the camera
  // while it passes through its rest position.
  for (int i = 0; i < 30; ++i) {
    host.RunFrames(1);
    moved = std::max(moved, glm::length(camera.OwnerNode().LocalPosition() - rest));
  }
  EXPECT_GT(moved, 0.02F);
  EXPECT_NEAR(glm::length(camera.OwnerNode().LocalPosition() - rest), 0, 1e-4);
}

// Whatever the window's shape and wherever the panels stand, every ray through the game area meets
// the floor's piece or the far layer's: none sees past the backdrops to the camera's bare background.
TEST_F(SceneContentTest, TheBackdropsFillTheGameAreaAtEveryWindowShape) {
  for (const std::string& error : platform::RegisterAnimationClips(Content() / "animations"))
    ADD_FAILURE() << error;
  platform::Node& world = library.Instantiate("scene/clicker", &host.GetWorld().ActiveScene().Holder());
  auto& gameCamera = *world.Find("GameCamera")->GetComponent<GameCamera>();
  auto& scroller = *world.Find("Level")->GetComponent<LevelScroller>();
  struct Shape {
    float width, height, left, top, right = 0;
  };
  const Shape shapes[] = {
      {1280, 720, 96, 100},        // landscape, the side panel closed
      {1280, 720, 750, 100},       // landscape beside the open heroes panel
      {1280, 720, 479, 40, 479},   // between the heroes panel and a right panel
      {2000, 1130, 752, 62, 752},  // the same on a larger wide screen
      {720, 1280, 0, 0},           // portrait
      {1080, 2400, 0, 0},          // a tall phone
      {1024, 768, 0, 0},           // an old monitor
      {2560, 1080, 0, 0},          // wider than twice its height
  };
  for (int setting = 1; setting <= 5; ++setting) {
    scroller.SwitchSetting(LevelSettingConfig::Load(setting));
    // The three pieces of a layer, side by side.
    auto spanOf = [](const LevelLayer& layer) {
      std::optional<platform::Bounds> span;
      for (std::size_t i = 0; i < layer.Root()->ChildCount(); ++i) {
        const auto* sprite = layer.Root()->Child(i).GetComponent<platform::SpriteRenderer>();
        // Children without a sprite have no bounds to add. The first sprite starts the span and
        // the later ones stretch it, so an empty span is never merged in as a box at the origin.
        if (sprite == nullptr) continue;
        if (span)
          span->Encapsulate(*sprite->WorldBounds());
        else
          span = sprite->WorldBounds();
      }
      return span.value_or(platform::Bounds{});
    };
    const platform::Bounds ground = spanOf(*scroller.Layers().front());
    const platform::Bounds far = spanOf(*scroller.Layers().back());
    for (const Shape& shape : shapes) {
      engine::BaseGameCamera::LeftOffset = shape.left;
      engine::BaseGameCamera::TopOffset = shape.top;
      engine::BaseGameCamera::RightOffset = shape.right;
      engine::screen::Set({shape.width, shape.height});
      // The viewport is worked out after the three offsets and the screen size are in place; the
      // pixel rectangle read below depends on it.
      gameCamera.UpdateViewport();
      const platform::Camera& camera = *gameCamera.Camera();
      const platform::Rect area = camera.PixelRect();
      int missed = 0;
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          // A grid of 9 by 9 points runs from the centre of the first pixel to the centre of the
          // last. For an area 801 wide the points are 100 pixels apart, from 0.5 to 800.5.
          const glm::vec2 point{area.x + 0.5F + (area.width - 1) * i / 8,
                                area.y + 0.5F + (area.height - 1) * j / 8};
          const platform::Ray ray = camera.ScreenPointToRay(point);
          auto meets = [&](const platform::Bounds& box) {
            // Follows the ray to the depth of the box's centre, treating the layer as a flat
            // sheet. From z = -10 with a direction z of 0.5, a sheet at z = 20 is met after 60
            // units. The direction's z must not be 0.
            const glm::vec3 at =
                ray.origin + ray.direction * ((box.center.z - ray.origin.z) / ray.direction.z);
            return at.x >= box.Min().x && at.x <= box.Max().x && at.y >= box.Min().y && at.y <= box.Max().y;
          };
          // One of the two layers is enough: rays that pass above the floor piece have to land on
          // the far layer.
          if (!meets(ground) && !meets(far)) ++missed;
        }
      }
      EXPECT_EQ(missed, 0) << "setting " << setting << " at " << shape.width << "x" << shape.height
                           << ", panel edges " << shape.left << " and " << shape.right;
    }
  }
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::TopOffset = 0;
  engine::BaseGameCamera::RightOffset = 0;
  engine::screen::Set({1280, 720});
}

TEST_F(SceneContentTest, EverySettingHasItsOwnAmbient) {
  std::set<std::string> names;
  for (int setting = 1; setting <= 5; ++setting) {
    const std::string& name = LevelSettingConfig::Load(setting).AmbientMusicName();
    EXPECT_FALSE(name.empty()) << setting;
    names.insert(name);
  }
  // The set drops duplicates, so two settings sharing an ambient would leave 4 names.
  EXPECT_EQ(names.size(), 5u);
}

}  // namespace
}  // namespace orvik::ui::scene::testing
