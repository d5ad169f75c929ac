/*
 * Tests the sound controller from naming and loading clips to playing, fading and silencing them.
 * The fixture puts a SoundController on a headless scene and steps a routine runner from the
 * host's frame event, so Advance moves both the audio and the fades. Most tests add silent clips
 * under a group key, call the controller and then read the audio sources or the mixer to see what
 * happened. The loading tests instead write real WAV data to a temporary bundle or folder and run
 * the controller's load routines over it. Shared state, such as the scheme and the bundle entry,
 * is put back by the test that changed it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <memory>

#include "engine/bundles/bundles_manager.h"
#include "engine/sound/sound_notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_args.h"
#include "platform/assets/asset_bundle.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "ui/sound/audio_mixer_wrapper.h"
#include "ui/sound/audio_source_registry.h"
#include "ui/sound/sound_controller.h"
#include "ui/sound/sound_scheme.h"

namespace orvik::ui::testing {
namespace {

using engine::PlaySoundArgs;
using engine::SoundPlayRule;
using engine::SoundSetting;
using engine::SoundType;

// A sound controller on a headless scene, with ambient fades stepped by the host's frames.
class SoundTest : public ::testing::Test {
 protected:
  // The controller gets two frames to start before it is given the runner. The subscription steps
  // the runner once for each update of the host, which is what drives the fades in the tests.
  SoundTest() {
    platform::Node& node = scene.CreateRoot("SoundEffectsController");
    controller = &node.AddComponent<SoundController>();
    host.Loop().Updated.Subscribe(this, &SoundTest::StepRoutines);
    host.RunFrames(2);
    controller->SetRoutines(&routines);
  }
  // The host's loop is still alive while this body runs, so no update can reach the fixture once
  // its members start to go.
  ~SoundTest() override { host.Loop().Updated.Unsubscribe(this, &SoundTest::StepRoutines); }
  void StepRoutines(const platform::FrameTime&) { routines.Step(); }

  // Adds a silent clip to the group of the key, as an ordinary clip and not a streaming one. Name
  // and key are separate: "cave@1" is the clip, "ambient_cave" is what the tests ask for.
  std::shared_ptr<platform::AudioClip> Clip(const std::string& name, const std::string& key,
                                            float seconds = 1) {
    auto clip = platform::AudioClip::Silence(name, seconds);
    controller->AddClipToGroup(key, clip, false);
    return clip;
  }
  // Gives null as soon as an ambient is removed, even while its source is still fading, so tests
  // that watch a fade fetch the pointer first.
  platform::AudioSource* Ambient(const std::string& name) {
    return controller->Registry().GetAmbientSource(name, false);
  }

  generic::RoutineRunner routines;  // outlives the controller, as the application's executor does
  platform::HeadlessHost host;
  platform::Scene& scene = host.GetWorld().CreateScene("Main");
  SoundController* controller = nullptr;
};

TEST_F(SoundTest, GroupKeysComeFromTheNameOrTheFoldersBelowSounds) {
  struct Case {
    const char* path;
    std::optional<std::string> key;
  } cases[] = {
      {"x/clicker_ui_btn_1@2.wav", "clicker_ui_btn_1"},
      {"Clicker_Hit@a.ogg", "clicker_hit"},
      {"assets/Sounds/clicker/ui/btn/click.wav", "clicker_ui_btn"},
      {"a/sounds/x/Sounds/a/b/c.wav", "a_b"},
      {"assets/Sounds/lonely.wav", std::nullopt},
      {"assets/other/lonely.wav", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BaseSoundController::ParseGroupnameFromFullpath(c.path), c.key) << c.path;
}

TEST_F(SoundTest, StreamingClipsReplaceAGroupAndOthersAreThenIgnored) {
  Clip("a@1", "k");
  Clip("a@2", "k");
  // The one streaming clip takes the place of the two ordinary clips, so the count falls from two
  // to one. The group then stays closed to ordinary clips.
  controller->AddClipToGroup("k", platform::AudioClip::Silence("s", 1), true);
  ASSERT_EQ(controller->FindGroup("k")->Count(), 1U);
  Clip("a@3", "k");
  EXPECT_EQ(controller->FindGroup("k")->Count(), 1U);
  EXPECT_EQ(controller->FindGroup("k")->Clips()[0]->Name(), "s");
}

// Three picks from three clips must give three different names in whatever order they come, so the
// test needs no fixed random seed.
TEST_F(SoundTest, ARandomPickPlaysEveryClipBeforeRepeating) {
  AudioClipsGroup group("g", false);
  for (const char* name : {"a", "b", "c"}) group.Add(platform::AudioClip::Silence(name, 1));
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) seen.insert(group.GetRndNextClip()->Name());
  EXPECT_EQ(seen.size(), 3U);
  // A group of one has no other clip to turn to, so both ways of picking must return the same clip
  // again.
  AudioClipsGroup single("s", false);
  single.Add(platform::AudioClip::Silence("only", 1));
  EXPECT_EQ(single.GetRndNextClip()->Name(), "only");
  EXPECT_EQ(single.GetNextClip()->Name(), "only");
}

TEST_F(SoundTest, ContextsRefuseForeignSoundsAndUISoundsPlayEverywhere) {
  Clip("hit@1", "hit");
  auto sound = [&](SoundSetting setting) {
    host.Advance(0.5);  // past the repeat guard
    return controller->PlaySound(
        PlaySoundArgs{"hit", SoundPlayRule::ViaPoolStopOldest, setting, SoundType::None});
  };
  EXPECT_TRUE(sound(SoundSetting::Clicker));
  // The rule None refuses the sound even in a matching context, and the next call shows that an
  // unknown key is refused even under the unconditional rule.
  EXPECT_FALSE(controller->PlaySound(PlaySoundArgs{"hit", SoundPlayRule::None, SoundSetting::Clicker}));
  EXPECT_FALSE(
      controller->PlaySound(PlaySoundArgs{"missing", SoundPlayRule::Unconditional, SoundSetting::UI}));
  controller->CurrentSetting = SoundSetting::Battler;
  EXPECT_FALSE(sound(SoundSetting::Clicker));
  EXPECT_TRUE(sound(SoundSetting::UI));
  // A mask of several categories needs only one in common with the context: 6 is 2 and 4, and 4 is
  // the battler's bit.
  EXPECT_TRUE(sound(static_cast<SoundSetting>(6)));
  controller->CurrentSetting = SoundSetting::None;
  // The None context is the exception to UI sounds playing everywhere.
  EXPECT_FALSE(sound(SoundSetting::UI));
}

TEST_F(SoundTest, PooledRulesSkipARepeatAndStopTheOldestWhenFull) {
  // Five seconds is longer than all the waiting up to the restart check, so no source falls free
  // by itself and a restart can only come from the stop-oldest rule.
  auto hit = Clip("hit@1", "hit", 5);
  PlaySoundArgs args{"hit", SoundPlayRule::ViaPoolStopOldest, SoundSetting::Clicker, SoundType::None};
  EXPECT_TRUE(controller->PlaySound(args));
  EXPECT_FALSE(controller->PlaySound(args));  // the same sound has just started
  auto& pool = *controller->Registry().GetSources(SoundPlayRule::ViaPoolStopOldest, SoundType::None);
  ASSERT_EQ(pool.size(), 6U);
  // The first play took one source, and five more at steps of 0.2 seconds fill the pool of six.
  // Each step is long enough to get past the repeat guard.
  for (int i = 1; i < 6; ++i) {
    host.Advance(0.2);
    EXPECT_TRUE(controller->PlaySound(args));
  }
  EXPECT_TRUE(std::all_of(pool.begin(), pool.end(), [](auto* s) { return s->IsPlaying(); }));
  host.Advance(0.2);
  // The first source has played for about 1.2 seconds here, so a position near zero after the next
  // play shows that it was the one started again.
  const float oldest = pool[0]->Time();
  EXPECT_TRUE(controller->PlaySound(args));
  EXPECT_LT(pool[0]->Time(), oldest);  // the first, which played longest, started again
  EXPECT_LE(pool[0]->Time(), 0.01F);

  // This rule never stops a running sound. The results of the six tries are not checked; what
  // counts is that a further one is refused.
  args.Rule = SoundPlayRule::ViaPoolIfReady;
  for (int i = 0; i < 6; ++i) {
    host.Advance(0.2);
    controller->PlaySound(args);
  }
  host.Advance(0.2);
  EXPECT_FALSE(controller->PlaySound(args));  // every source of its pool is busy
}

TEST_F(SoundTest, AmbientsNeedTheExactContextAndFadeOutBeforeTheyArePooled) {
  Clip("cave@1", "ambient_cave", 10);
  // Unlike effects, an ambient is not accepted on a partial match: 3 holds two categories and the
  // context is Clicker alone.
  EXPECT_FALSE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", static_cast<SoundSetting>(3)}));
  ASSERT_TRUE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));
  EXPECT_FALSE(
      controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));  // already playing
  platform::AudioSource* source = Ambient("ambient_cave");
  // The name is given up at once while the source goes on fading. It is partly faded after 0.15
  // seconds and silent by 0.45, and the ten-second clip cannot have ended by itself.
  controller->RemoveAmbient("ambient_cave");
  EXPECT_EQ(Ambient("ambient_cave"), nullptr);
  host.Advance(0.15);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(source->volume, 0.2F);
  EXPECT_LT(source->volume, 0.8F);
  host.Advance(0.3);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0);

  controller->SetRoutines(nullptr);  // without an executor the ambient stops at once
  ASSERT_TRUE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));
  EXPECT_EQ(Ambient("ambient_cave"), source);  // the pooled source is used again
  controller->RemoveAmbient("ambient_cave");
  EXPECT_FALSE(source->IsPlaying());
}

// Covers a resume at two moments: during the fade-out, which must be called off, and after it,
// when the source has to be started again.
TEST_F(SoundTest, AResumeWithinAFadeOutKeepsTheAmbientPlaying) {
  Clip("cave@1", "ambient_cave", 10);
  ASSERT_TRUE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));
  platform::AudioSource* source = Ambient("ambient_cave");
  controller->OnStopSounds();
  host.Advance(0.1);
  controller->OnResumePlaying();
  // One second is well past the end of a fade. If the fade-out were still running beside the
  // fade-in, it would have stopped the source by now.
  host.Advance(1.0);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->volume, 1);

  controller->OnStopSounds();
  host.Advance(1.0);
  EXPECT_FALSE(source->IsPlaying());  // stopped, still registered under its name
  controller->OnResumePlaying();
  host.Advance(1.0);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundTest, AChangedContextStopsTheAmbientsOnceAndNoneSilencesEverything) {
  Clip("cave@1", "ambient_cave", 10);
  Clip("btn@1", "clicker_ui_btn_1");
  ASSERT_TRUE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));
  platform::AudioSource* source = Ambient("ambient_cave");
  // The setter is static and still reaches the fixture's controller.
  SoundController::OnSetSoundSetting(SoundSetting::Battler);
  host.Advance(0.1);
  const float fading = source->volume;
  // Setting the same context again must leave the running fade alone, so the volume is expected to
  // go on falling from the value just read.
  SoundController::OnSetSoundSetting(SoundSetting::Battler);  // unchanged: no new fade
  host.Advance(0.05);
  EXPECT_LT(source->volume, fading);
  host.Advance(1);
  EXPECT_FALSE(source->IsPlaying());
  // None silences even a UI sound asked for unconditionally, although such sounds play in the
  // other contexts.
  SoundController::OnSetSoundSetting(SoundSetting::None);
  EXPECT_FALSE(controller->PlaySound(
      PlaySoundArgs{"clicker_ui_btn_1", SoundPlayRule::Unconditional, SoundSetting::UI}));
}

// A pause differs from a stop: the source ends up paused, and the controller reports sound as
// disabled until the pause is lifted.
TEST_F(SoundTest, APauseFadesAmbientsOutAndTheUnpauseBringsThemBack) {
  Clip("cave@1", "ambient_cave", 10);
  ASSERT_TRUE(controller->PlayAmbient(PlayAmbientArgs{"ambient_cave", SoundSetting::Clicker}));
  platform::AudioSource* source = Ambient("ambient_cave");
  controller->OnPauseSounds(true);
  host.Advance(1);
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(controller->SoundEnabled());
  controller->OnPauseSounds(false);
  host.Advance(1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->volume, 1);
}

// The mobs' group falls from 0 to -20 dB over half a second, so halfway through, at 0.25 seconds,
// it is near -10. It stays down while at least one view is open.
TEST_F(SoundTest, FullScreenViewsLowerTheMonstersOnceAndTheLastCloseRestoresThem) {
  auto* mixer = controller->Mixer();
  ASSERT_NE(mixer, nullptr);
  mixer->UseMainMixer();
  auto volume = [] {
    // None of the expectations accepts 99, so a volume that was never written cannot pass for a
    // real one.
    float db = 99;
    platform::AudioMixer::Main().GetFloat(AudioMixerWrapper::ClickerMobGroupVolume, db);
    return db;
  };
  platform::Node& first = scene.CreateRoot("First");
  platform::Node& second = scene.CreateRoot("Second");
  controller->OnFullscreenViewVisibilityChange(true, &first);
  controller->OnFullscreenViewVisibilityChange(true, &second);
  // Reporting the same view twice must not lower the volume a second time; the target stays at
  // -20.
  controller->OnFullscreenViewVisibilityChange(true, &second);
  host.Advance(0.25);
  EXPECT_NEAR(volume(), -10, 1.5);
  host.Advance(0.5);
  EXPECT_FLOAT_EQ(volume(), -20);
  // The second view is still open, so closing the first changes nothing.
  controller->OnFullscreenViewVisibilityChange(false, &first);
  host.Advance(1);
  EXPECT_FLOAT_EQ(volume(), -20);
  // The second view is never closed. Stopping the game empties the set of open views, and that
  // brings the volume back to 0.
  controller->OnGameStopped({});
  EXPECT_EQ(controller->OpenFullscreenViews(), 0U);
  host.Advance(1);
  EXPECT_FLOAT_EQ(volume(), 0);
}

// Each line of the text tries one parsing rule: a trailing remark and a carriage return are cut
// off, a line starting with a semicolon is skipped, an empty value drops the entry, and spaces
// inside keys and values are removed. The first entry for a key wins, so "later" is ignored and
// three entries remain.
TEST_F(SoundTest, SchemeLinesRenameOrSilenceSounds) {
  const auto scheme = SoundScheme::Load(
      "clicker_ui_btn_1 = $empty # silent\r\n"
      "; a comment line\n"
      "broken=\n"
      "two words = other key\n"
      "clicker_ui_btn_1 = later\n"
      "tap=clicker_tap\n");
  EXPECT_EQ(scheme.at("clicker_ui_btn_1"), "$empty");
  EXPECT_FALSE(scheme.contains("broken"));
  EXPECT_EQ(scheme.at("twowords"), "otherkey");
  EXPECT_EQ(scheme.size(), 3U);

  // From here the parsed scheme is used for real: "tap" is renamed to "clicker_tap", which has a
  // clip, while the button's sound is refused.
  engine::SoundNotifier::SetSoundScheme(scheme);
  Clip("tap@1", "clicker_tap");
  EXPECT_FALSE(engine::SoundNotifier::Play(
      {"clicker_ui_btn_1", SoundPlayRule::Unconditional, SoundSetting::UI}, true));
  EXPECT_TRUE(engine::SoundNotifier::Play({"tap", SoundPlayRule::Unconditional, SoundSetting::UI}, true));
  auto& pool = *controller->Registry().GetSources(SoundPlayRule::Unconditional, SoundType::None);
  // A count of one shows that the silenced button never reached the source.
  EXPECT_EQ(pool[0]->OneShotsPlayed(), 1);
  engine::SoundNotifier::SetSoundScheme(std::nullopt);
}

// A silent mono 16-bit WAV of `frames` samples at 22050 Hz.
platform::Bytes Wav(std::uint32_t frames) {
  platform::Bytes out;
  // Writes the low byte first, as WAV requires: 22050, hexadecimal 5622, in four bytes becomes 22
  // 56 00 00.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own first eight bytes. The 36 is 4 for "WAVE", 24 for the format
  // chunk and 8 for the data header; 2205 samples make it 4446.
  put(36 + frames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  // The format chunk is 16 bytes long: PCM, one channel, 22050 samples a second, 44100 bytes a
  // second, 2 bytes a sample and 16 bits.
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(frames * 2, 4);
  // Zero samples are silence in 16-bit PCM. 2205 of them last a tenth of a second.
  out.resize(out.size() + frames * 2, 0);
  return out;
}

TEST_F(SoundTest, TheSoundPackFillsGroupsByNameOnceItsBundleIsAvailable) {
  const auto file = std::filesystem::temp_directory_path() / "sound_pack_test.bundle";
  ASSERT_TRUE(platform::WriteBundle(file, {{"Sounds/clicker_tap@1.wav", Wav(2205)},
                                           {"Sounds/clicker_tap@2.wav", Wav(2205)},
                                           {"Sounds/ambient_bone_crypt@1.wav", Wav(22050)},
                                           {"Sounds/readme.txt", platform::Bytes{'x'}}})
                  .Ok());
  // The bundle manager is shared by the process, so this entry outlives the test and is reset at
  // the end.
  auto& bundle = engine::BundlesManager::Shared().InitBundle(SoundController::SoundPackBundle);
  bundle.Content = platform::AssetBundle::OpenFile(file).Value();
  bundle.Status = engine::BundleStatus::Loading;
  // Starts a fresh load each time and gives it five frames. The result tells whether the routine
  // ended, not whether it found anything.
  auto run = [&] {
    auto routine = routines.StartRoutine(controller->LoadFromBundles());
    host.RunFrames(5);
    return routine->IsFinished();
  };
  // The load must end instead of waiting for a bundle that is not ready.
  EXPECT_TRUE(run());
  EXPECT_EQ(controller->FindGroup("clicker_tap"), nullptr);  // a bundle still loading gives nothing
  bundle.Status = engine::BundleStatus::Available;
  EXPECT_TRUE(run());
  ASSERT_NE(controller->FindGroup("clicker_tap"), nullptr);
  EXPECT_EQ(controller->FindGroup("clicker_tap")->Count(), 2U);
  ASSERT_NE(controller->FindGroup("ambient_bone_crypt"), nullptr);
  // 22050 samples at 22050 Hz are one second.
  EXPECT_NEAR(controller->FindGroup("ambient_bone_crypt")->Clips()[0]->Length(), 1.0F, 0.01F);
  EXPECT_EQ(controller->FindGroup("readme"), nullptr);
  // The clips go by the pack's names too, and a second load of the same pack adds nothing.
  EXPECT_EQ(platform::AudioClip::Find("clicker_tap@2"), controller->FindGroup("clicker_tap")->Clips()[1]);
  EXPECT_TRUE(run());
  EXPECT_EQ(controller->FindGroup("clicker_tap")->Count(), 2U);
  // The opened bundle is let go before its file is deleted, and the status goes back to None for
  // later users of the entry.
  bundle.Content.reset();
  bundle.Status = engine::BundleStatus::None;
  std::filesystem::remove(file);
}

TEST_F(SoundTest, LoadingAFolderKeysItsWavesByNameOrFolderAndSkipsTheRest) {
  const auto root = std::filesystem::temp_directory_path() / "sound_folder_test";
  // Files left by an interrupted run would otherwise be loaded and change the counts.
  std::filesystem::remove_all(root);
  auto write = [&](const std::filesystem::path& relative, const platform::Bytes& bytes) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the load reads it.
    std::ofstream(root / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("Sounds/clicker/ui/btn/press.wav", Wav(2205));
  write("Sounds/hit@1.wav", Wav(2205));
  write("Sounds/hit@2.wav", Wav(2205));
  write("Sounds/plain.wav", Wav(2205));  // no "@" and no folder below "Sounds": no key
  write("Other/skip@1.wav", Wav(2205));  // not under a "Sounds" folder
  Clip("hit@9", "hit");                  // the scene's own clip gives way to the folder's
  auto routine = routines.StartRoutine(controller->LoadAtPath(root));
  host.RunFrames(10);
  EXPECT_TRUE(routine->IsFinished());
  ASSERT_NE(controller->FindGroup("clicker_ui_btn"), nullptr);
  ASSERT_NE(controller->FindGroup("hit"), nullptr);
  // Two means "hit@1" and "hit@2"; with the scene's "hit@9" kept it would be three.
  EXPECT_EQ(controller->FindGroup("hit")->Count(), 2U);
  EXPECT_TRUE(controller->FindGroup("hit")->FromStreamingAssets);
  EXPECT_EQ(controller->FindGroup("plain"), nullptr);
  EXPECT_EQ(controller->FindGroup("skip"), nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::ui::testing
