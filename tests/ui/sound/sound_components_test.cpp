/*
 * Tests the UI parts that ask for sounds: toggles, selectors, the debug panel, the event mapper
 * and the sound pack. The fixture runs a SoundController on a headless host and also subscribes to
 * the static SoundNotifier, noting the group key of each request. The toggle and selector tests
 * read those notes, while the mapper and pack tests look at the audio sources behind the
 * controller. The sound scheme and the command line are static too, so each must be set before the
 * step that depends on it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sound/sound_notifier.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/system/command_line.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/toggle.h"
#include "ui/sound/audio_source_registry.h"
#include "ui/sound/control_sounds.h"
#include "ui/sound/sound_components.h"
#include "ui/sound/sound_controller.h"
#include "ui/sound/sound_debug_control.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::ui::testing {
namespace {

// Records every sound that reaches the controller's side of the sound requests.
class SoundComponentsTest : public ::testing::Test {
 protected:
  SoundComponentsTest() {
    engine::SoundNotifier::SetSoundScheme(
        std::map<std::string, std::string, std::less<>>{{"silenced", "$empty"}});
    engine::SoundNotifier::PlaySound().Subscribe(this, &SoundComponentsTest::Record);
    controller = &scene.CreateRoot("SoundEffectsController").AddComponent<SoundController>();
    host.RunFrames(1);  // the controller reads the packaged scheme as it starts; the test uses its own
    engine::SoundNotifier::SetSoundScheme(
        std::map<std::string, std::string, std::less<>>{{"silenced", "$empty"}});
  }
  // The notifier is static and outlives the fixture, so the subscription has to go before the
  // fixture does, and the test's scheme is withdrawn for the tests that follow.
  ~SoundComponentsTest() override {
    engine::SoundNotifier::PlaySound().Unsubscribe(this, &SoundComponentsTest::Record);
    engine::SoundNotifier::SetSoundScheme(std::nullopt);
  }
  void Record(engine::PlaySoundArgs args) { played.push_back(args.GroupKey); }

  // The host has to be declared before the scene, because the scene's initialiser asks it for its
  // world.
  platform::HeadlessHost host;
  platform::Scene& scene = host.GetWorld().CreateScene("Main");
  SoundController* controller = nullptr;
  std::vector<std::string> played;
};

// Counts requests: on and off give one, the same pair with playSoundOnBothStates gives two more,
// which makes three, and the silenced key adds none.
TEST_F(SoundComponentsTest, TogglesSoundWhenSwitchedOnAndBothWaysOnlyWhenAsked) {
  platform::Node& node = scene.CreateRoot("Toggle");
  auto& toggle = node.AddComponent<platform::Toggle>();
  auto& sound = node.AddComponent<ToggleSound>();
  host.RunFrames(1);
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_EQ(played, (std::vector<std::string>{"clicker_ui_btn_1"}));  // an empty key plays the default
  sound.playSoundOnBothStates = true;
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_EQ(played.size(), 3U);
  sound.SetClipName("silenced");
  // The toggle was left off above, so this is a real change of state, and the count can stay at
  // three only because of the scheme.
  toggle.SetIsOn(true);
  EXPECT_EQ(played.size(), 3U);  // the scheme's "$empty" silences it
}

// No time passes between the steps to 2, 3 and 4, so the first of them plays and the other two
// fall within the tenth of a second.
TEST_F(SoundComponentsTest, SelectorStepsAreSilentAtFirstAndAtMostOneEachTenthOfASecond) {
  platform::Node& node = scene.CreateRoot("Selector");
  auto& sound = node.AddComponent<SelectorSound>();
  host.RunFrames(1);
  sound.OnValueChanged(1);  // the first change after the first start
  EXPECT_TRUE(played.empty());
  sound.OnValueChanged(2);
  sound.OnValueChanged(3);
  sound.OnValueChanged(4);
  EXPECT_EQ(played.size(), 1U);
  // This is longer than the tenth of a second, so the silence that follows comes from the value
  // being the same. The 4 was remembered although its own sound was held back.
  host.Advance(0.2);
  sound.OnValueChanged(4);  // unchanged
  EXPECT_EQ(played.size(), 1U);
  sound.OnValueChanged(5);
  EXPECT_EQ(played.size(), 2U);
}

TEST_F(SoundComponentsTest, TheDebugSwitchesShowAndWriteTheCategoryMaskOnlyInADebugRun) {
  InstallUiComponents();
  platform::TemplateLibrary library(host.GetWorld(), ContentRoot());
  library.LoadTheme();
  // Finds a switch by its node's name, hidden ones included, and gives null when the panel has
  // none of that name.
  auto toggle = [](platform::Node& panel, std::string_view id) {
    for (auto* t : panel.GetComponentsInChildren<platform::Toggle>(platform::Search::IncludeInactive))
      if (t->OwnerNode().Name() == id) return t;
    return static_cast<platform::Toggle*>(nullptr);
  };
  // The command line and the stored mask are both set before the panel is made, since the panel
  // takes its state from them as it starts.
  platform::CommandLine::Set(std::vector<std::string>{"gloomdelver", "--sound-debug"});
  controller->SetSettings(static_cast<engine::SoundSetting>(7));
  auto& panel = library.Instantiate("sounds/sound_debug", nullptr);
  host.RunFrames(2);
  ASSERT_NE(toggle(panel, "_ui"), nullptr);
  EXPECT_TRUE(toggle(panel, "_clicker")->IsOn());
  EXPECT_TRUE(toggle(panel, "_battler")->IsOn());
  EXPECT_FALSE(toggle(panel, "_ui")->IsOn()) << "the stored mask of 7 leaves the buttons silent";
  // Switching one category off clears its bit and keeps the others: 7 without the battler's 4
  // leaves 3.
  toggle(panel, "_battler")->SetIsOn(false);
  EXPECT_EQ(controller->Settings(), static_cast<engine::SoundSetting>(3));
  controller->SetSettings(engine::SoundSetting::ALL);

  platform::CommandLine::Set(std::vector<std::string>{"gloomdelver"});
  auto& quiet = library.Instantiate("sounds/sound_debug", nullptr);
  host.RunFrames(1);
  // The search has to include inactive nodes, because the control is expected to be hidden and
  // would otherwise not be found.
  EXPECT_FALSE(quiet.GetComponentInChildren<SoundDebugControl>(platform::Search::IncludeInactive)
                   ->OwnerNode()
                   .ActiveInHierarchy());
  EXPECT_EQ(controller->Settings(), engine::SoundSetting::ALL) << "outside a debug run every category sounds";
}

// Calls the mapper's handlers directly and counts playing sources after each one. No time passes
// in between, so the one-second clips are still playing when they are counted.
TEST_F(SoundComponentsTest, TheMapperPlaysClickerSoundsOnlyInTheClickerAndOnlyForGold) {
  ClickerAbilitySounds table;
  // AutoClicks is listed twice, and the later entry is the one expected to play. "auto_old" gets
  // no clip, so choosing it would leave the count at zero.
  table.sounds = {{config::AbilityType::Ascension, "asc"},
                  {config::AbilityType::AutoClicks, "auto_old"},
                  {config::AbilityType::AutoClicks, "auto"}};
  EventToSoundMapper mapper(controller, table);
  controller->AddClipToGroup("asc", platform::AudioClip::Silence("asc@1", 1), false);
  controller->AddClipToGroup("auto", platform::AudioClip::Silence("auto@1", 1), false);
  controller->AddClipToGroup(EventToSoundMapper::BuyForGoldSound, platform::AudioClip::Silence("buy@1", 1),
                             false);
  // Counts the sources of the stop-oldest pool that are playing a clip whose name starts with the
  // key. It goes by the clip's name and not its group, so "buy" matches "buy@1" whatever
  // BuyForGoldSound holds.
  auto busy = [&](const char* key) {
    auto& pool =
        *controller->Registry().GetSources(engine::SoundPlayRule::ViaPoolStopOldest, engine::SoundType::None);
    int count = 0;
    for (auto* source : pool)
      if (source->IsPlaying() && source->Clip() && source->Clip()->Name().starts_with(key)) ++count;
    return count;
  };
  mapper.OnAbilityActivated(config::AbilityType::Ascension);
  EXPECT_EQ(busy("asc"), 0);
  // Activating the ascension ability is silent; the sound belongs to the ascension itself.
  mapper.OnAscension();
  EXPECT_EQ(busy("asc"), 1);
  mapper.OnAbilityActivated(config::AbilityType::AutoClicks);
  EXPECT_EQ(busy("auto"), 1);
  // The context is the one in which the ability sounds have just played, so it is the loot type
  // that keeps this silent.
  mapper.OnLootSpent(config::LootType::Soul, 0, generic::Quad(5));
  EXPECT_EQ(busy("buy"), 0);
  controller->CurrentSetting = engine::SoundSetting::Battler;
  mapper.OnLootSpent(config::LootType::Gold, 0, generic::Quad(5));
  EXPECT_EQ(busy("buy"), 0);
  controller->CurrentSetting = engine::SoundSetting::Clicker;
  mapper.OnLootSpent(config::LootType::Gold, 0, generic::Quad(5));
  EXPECT_EQ(busy("buy"), 1);
}

TEST_F(SoundComponentsTest, APackPlaysEachSoundAfterItsDelay) {
  for (const char* key : {"a", "b", "c"})
    controller->AddClipToGroup(key, platform::AudioClip::Silence(std::string(key) + "@1", 2), false);
  auto& pack = scene.CreateRoot("Pack").AddComponent<SoundPackPlayer>();
  // The delays count from the start of the pack, not from the sound before. By 0.6 seconds all
  // three have played, whereas delays added up would put "c" at 0.7.
  pack.sounds = {{"a", 0}, {"b", 0.2F}, {"c", 0.5F}};
  auto routine =
      pack.StartRoutine(pack.Play(engine::SoundPlayRule::Unconditional, engine::SoundSetting::Clicker));
  auto& pool =
      *controller->Registry().GetSources(engine::SoundPlayRule::Unconditional, engine::SoundType::None);
  // The first sound has no delay and plays as the routine is started, before any frame has run.
  EXPECT_EQ(pool[0]->OneShotsPlayed(), 1);
  host.Advance(0.25);
  EXPECT_EQ(pool[0]->OneShotsPlayed(), 2);
  EXPECT_FALSE(routine->IsFinished());
  host.Advance(0.35);
  EXPECT_EQ(pool[0]->OneShotsPlayed(), 3);
  // One more frame lets the routine run to its end after the last sound.
  host.RunFrames(1);
  EXPECT_TRUE(routine->IsFinished());
}

}  // namespace
}  // namespace orvik::ui::testing
