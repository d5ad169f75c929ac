/*
 * Checks how the avatar manager plays frame animations into images, using three sprites registered
 * by the test and the shipped hero and battler configs. The fixture sets the manager's pointers,
 * then calls OnInjected, after which the static HeroesAvatarController reaches the same manager.
 * Tests advance playback by calling Step themselves and read the result from the list of frames
 * each image recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/battler/battler_config.h"
#include "config/heroes/heroes_config.h"
#include "core/support/hero_world.h"
#include "features/heroes/heroes_avatar_manager.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/image/sprite_atlas.h"

namespace orvik::features::heroes {
namespace {

// An image that records the frames it is handed.
struct Image final : ui::IHeroAnimatedAvatar {
  void SetTexture(const platform::Sprite* frame) override { shown.push_back(frame); }
  // Null means either that no frame has come yet or that the last one handed over was null, as
  // happens on release; the size of shown tells the two apart.
  const platform::Sprite* Now() const { return shown.empty() ? nullptr : shown.back(); }
  std::vector<const platform::Sprite*> shown;
};

class HeroesAvatarManagerTest : public ::testing::Test {
 protected:
  // The sprites are the test's own three frames alone: an atlas of the shipped art that an earlier test
  // of the process loaded holds more of the avatar's frames.
  HeroesAvatarManagerTest() {
    gui::SpriteManager::Reset();
    for (int k = 0; k < 3; ++k) frames[k].name = "hero_21_anim_" + std::to_string(k);
    gui::SpriteManager::RegisterSprites({&frames[0], &frames[1], &frames[2]}, true);
    manager.HeroesConfig = &Data().Config<config::IHeroesConfig>();
    manager.BattlerConfig = &Data().Config<config::IBattlerConfig>();
    manager.RoutineExecutor = &routines;
    manager.OnInjected();
  }
  // The body runs before the members are destroyed, so the manager is disposed and the sprite
  // registry emptied while the frames, registered by address, still exist.
  ~HeroesAvatarManagerTest() override {
    manager.OnDispose();
    gui::SpriteManager::Reset();
  }
  static core::testing::ShippedGameData& Data() { return core::testing::ShippedGameData::Get(); }

  // Declared before the manager, so the frames and the runner outlive it.
  platform::Sprite frames[3];
  generic::RoutineRunner routines;
  HeroesAvatarManager manager;
  const std::string avatar = "hero_21_anim";
};

TEST_F(HeroesAvatarManagerTest, TheHeroesTableNamesTheAvatarsAndTheSwitchTurnsThemOff) {
  EXPECT_EQ(ui::HeroesAvatarController::AvatarManagerInstance, &manager);
  EXPECT_EQ(manager.AvatarOfHero(21), avatar);
  EXPECT_EQ(manager.AvatarOfHero(2), "");
  EXPECT_TRUE(ui::HeroesAvatarController::IsValidAvatarName(avatar));
  // A name of the right pattern is not enough: hero 2 has no avatar, so the name built from its
  // number is refused.
  EXPECT_FALSE(ui::HeroesAvatarController::IsValidAvatarName("hero_2_anim"));
  EXPECT_FALSE(ui::HeroesAvatarController::IsValidAvatarName(""));
  manager.SetAvatarsDisabled(true);
  EXPECT_FALSE(ui::HeroesAvatarController::IsValidAvatarName(avatar)) << "every portrait shows its picture";
}

TEST_F(HeroesAvatarManagerTest, ImagesOfOneAvatarShareOnePlaybackThatPausesWhenTheLastLetsGo) {
  Image first, second;
  ASSERT_TRUE(manager.SetAvatar(first, avatar));
  ASSERT_TRUE(manager.SetAvatar(second, avatar));
  EXPECT_TRUE(manager.SetAvatar(first, avatar)) << "asking again for the avatar shown changes nothing";
  EXPECT_EQ(first.shown.size(), 1U);
  manager.Step();
  EXPECT_EQ(first.Now(), second.Now()) << "both show the same frame";
  EXPECT_NE(first.shown.front(), first.Now()) << "the frame moved on";

  manager.Release(first, false);
  EXPECT_EQ(first.Now(), nullptr);
  EXPECT_TRUE(manager.ScenePlaying(avatar)) << "one image still shows it";
  manager.Step();
  // The three are the first frame from SetAvatar, the second from Step and the null from Release;
  // the later Step adds none.
  EXPECT_EQ(first.shown.size(), 3U) << "a released image is handed no frames";
  manager.Release(second, false);
  EXPECT_TRUE(manager.HasScene(avatar));
  EXPECT_FALSE(manager.ScenePlaying(avatar));
  // Counted after the release, so that whatever the release itself hands over is not taken for a
  // frame of the paused playback.
  const std::size_t handed = second.shown.size();
  manager.Step();
  EXPECT_EQ(second.shown.size(), handed);

  Image third;
  ASSERT_TRUE(manager.SetAvatar(third, avatar));
  EXPECT_TRUE(manager.ScenePlaying(avatar)) << "the same playback resumes";
  manager.Release(third, true);
  EXPECT_FALSE(manager.HasScene(avatar)) << "a total release drops it";
  // Three frames, played round.
  ASSERT_TRUE(manager.SetAvatar(third, avatar));
  const platform::Sprite* start = third.Now();
  // With three frames, the third step wraps round to the frame shown at the start, whichever that
  // was.
  for (int step = 0; step < 3; ++step) manager.Step();
  EXPECT_EQ(third.Now(), start);
  // The image is a local that dies before the fixture disposes the manager, so it has to let go
  // here.
  manager.Release(third, false);
}

TEST_F(HeroesAvatarManagerTest, AnAvatarWithoutArtShowsNothing) {
  Image image;
  EXPECT_FALSE(manager.SetAvatar(image, "no_such_avatar"));
  // A refused avatar leaves the image untouched: not even a null is handed to it.
  EXPECT_TRUE(image.shown.empty());
  EXPECT_FALSE(manager.HasScene("no_such_avatar"));
  EXPECT_FALSE(ui::HeroesAvatarController::SetAvatar(image, "")) << "nothing for an empty name";
}

}  // namespace
}  // namespace orvik::features::heroes
