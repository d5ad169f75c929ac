#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/sound/sound_notifier.h"
#include "platform/animation/clip_file.h"
#include "platform/world/sprite_renderer.h"
#include "scene_fixture.h"
#include "ui/scene/game_camera.h"

namespace orvik::ui::scene::testing {
namespace {

std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// The game's own scene content: every level setting, the shared monster clips and one monster.
class SceneContentTest : public ::testing::Test {
 protected:
  SceneContentTest() {
    InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    host.GetWorld().CreateScene("Clicker");
    LevelSettingConfig::SetLibrary(&library);
  }
  ~SceneContentTest() override { LevelSettingConfig::SetLibrary(nullptr); }
  platform::HeadlessHost host{{1280, 720}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
};

TEST_F(SceneContentTest, EverySettingHasAFloorAndThreeLayersBehindIt) {
  platform::Node& level = host.GetWorld().ActiveScene().Holder().AddChild("Level");
  auto& scroller = level.AddComponent<LevelScroller>();
  for (int setting = 1; setting <= 5; ++setting) {
    const LevelSettingConfig& config = LevelSettingConfig::Load(setting);
    EXPECT_EQ(config.Index(), setting);
    scroller.SwitchSetting(config);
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
  const glm::vec3 rest = camera.OwnerNode().LocalPosition();
  host.RunFrames(2);
  float moved = 0;
  camera.Shake();
  for (int i = 0; i < 30; ++i) {
    host.RunFrames(1);
    moved = std::max(moved, glm::length(camera.OwnerNode().LocalPosition() - rest));
  }
  EXPECT_GT(moved, 0.02F);
  EXPECT_NEAR(glm::length(camera.OwnerNode().LocalPosition() - rest), 0, 1e-4);
}

TEST_F(SceneContentTest, EverySettingHasItsOwnAmbient) {
  std::set<std::string> names;
  for (int setting = 1; setting <= 5; ++setting) {
    const std::string& name = LevelSettingConfig::Load(setting).AmbientMusicName();
    EXPECT_FALSE(name.empty()) << setting;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 5u);
}

}  // namespace
}  // namespace orvik::ui::scene::testing
