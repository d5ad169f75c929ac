/*
 * Exercises sound sources, mixer levels, templates and clip loading against both a silent and a
 * dummy device. Playback time moves when a test calls Advance on a source or on the host, so
 * positions can be checked without waiting for real sound. Play state and position must be the
 * same in both runs; only whether a source is audible depends on the device. The mixer, listener
 * and clip registry are shared by the whole process, so tests that change levels set them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"

namespace orvik::platform {
namespace {

// Runs each test twice: silent, and on SDL's dummy device, which mixes without hardware.
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  // The driver variable has to be set before the device opens, because SDL reads it when audio
  // starts. The silent case never calls Open.
  AudioTest() {
    InstallAudioComponents();
    if (GetParam()) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      AudioDevice::ForceSilent(false);
      AudioDevice::Open();
    } else {
      AudioDevice::ForceSilent(true);
    }
    host.GetWorld().CreateScene("Main");
    node = &host.GetWorld().ActiveScene().CreateRoot("Speaker");
  }
  // The host is a member and is destroyed only after this body has run. The scene is therefore
  // torn down by hand first, so that its sources are gone before the device closes.
  ~AudioTest() override {
    host.GetWorld().ActiveScene().Holder().DestroyNow();
    AudioDevice::Close();
  }
  bool Device() const { return GetParam(); }
  HeadlessHost host;
  // Owned by the scene; it must not be used once the scene's holder is destroyed.
  Node* node = nullptr;
};

TEST_P(AudioTest, SourcesPlayOnceLoopPauseAndSeekOnTheUnscaledClock) {
  ASSERT_EQ(AudioDevice::Available(), Device());
  auto clip = AudioClip::Silence("tick", 1.0F);
  auto& source = node->AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Audible(), Device());
  host.Loop().SetTimeScale(0);  // a paused game keeps its sound running
  source.Advance(0.4F);
  EXPECT_NEAR(source.Time(), 0.4F, 1e-5);
  source.Pause();
  source.Advance(1.0F);
  EXPECT_TRUE(source.IsPaused());
  EXPECT_NEAR(source.Time(), 0.4F, 1e-5);
  source.UnPause();
  // 0.4 + 0.7 = 1.1 runs past the one-second clip, so playback stops and the position returns to
  // 0.
  source.Advance(0.7F);
  EXPECT_FALSE(source.IsPlaying());  // played out
  EXPECT_EQ(source.Time(), 0);

  source.loop = true;
  source.Play();
  source.SetTime(0.75F);
  EXPECT_NEAR(source.Time(), 0.75F, 1e-5);
  EXPECT_EQ(source.Audible(), Device());
  // 0.75 + 0.5 = 1.25, which wraps to 0.25 in a looping clip.
  source.Advance(0.5F);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25F, 1e-5);
  EXPECT_EQ(source.Audible(), Device());  // the whole clip loops once the sought tail is over
  source.SetTime(5);
  EXPECT_EQ(source.Time(), 1.0F);  // kept within the clip
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.Audible());

  source.PlayOneShot(clip, 0.5F);
  // A null clip is accepted but not counted, so the total stays at 1.
  source.PlayOneShot(nullptr);
  EXPECT_EQ(source.OneShotsPlayed(), 1);
}

TEST_P(AudioTest, MixerGroupsAndTheListenerScaleTheVolume) {
  AudioMixer& mixer = AudioMixer::Main();
  AudioMixerGroup* music = AudioMixer::FindAnyGroup("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(AudioMixer::FindAnyGroup("Main/Music"), music);
  EXPECT_EQ(AudioMixer::FindAnyGroup("Main/Nothing"), nullptr);
  auto& source = node->AddComponent<AudioSource>();
  source.SetOutputGroup(music);
  source.volume = 0.5F;
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.5F);
  // Mixer levels are in decibels: -20 gives a factor of 10^(-20/20) = 0.1, and 0.5 * 0.1 = 0.05.
  EXPECT_TRUE(mixer.SetFloat("musicVolume", -20));
  EXPECT_NEAR(source.EffectiveVolume(), 0.05F, 1e-5);
  // About -6.02 dB is a factor of one half, and the master level multiplies the group's, giving
  // 0.025.
  EXPECT_TRUE(mixer.SetFloat("masterVolume", -6.0206F));
  EXPECT_NEAR(source.EffectiveVolume(), 0.025F, 1e-5);
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
  EXPECT_EQ(db, -20);
  EXPECT_FALSE(mixer.SetFloat("noSuchVolume", 0));
  EXPECT_TRUE(mixer.SetFloat("musicVolume", std::nanf("")));  // ignored, not silenced for good
  EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
  EXPECT_EQ(db, -20);
  // The bare formula would leave a tiny positive factor here; a level this low is expected to give
  // exactly 0.
  mixer.SetFloat("musicVolume", -200);
  EXPECT_EQ(source.EffectiveVolume(), 0);
  // The main mixer outlives this test, so its levels return to 0 dB, a factor of 1.
  mixer.SetFloat("musicVolume", 0);
  mixer.SetFloat("masterVolume", 0);
  AudioListener::SetVolume(0.5F);
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.25F);
  AudioListener::SetVolume(1);
  music->SetMuted(true);
  EXPECT_EQ(source.EffectiveVolume(), 0);
  music->SetMuted(false);
}

TEST_P(AudioTest, TemplatesNameClipsAndGroupsAndPlayOnEnable) {
  // The template refers to the clip by name, so the clip is registered before the template is
  // instantiated.
  AudioClip::Register(AudioClip::Silence("theme", 2));
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource(
      "speaker",
      R"(<Node><AudioSource clip="theme" group="Music" loop="true" volume="0.8" playOnAwake="true"/></Node>)");
  Node& made = library.Instantiate("speaker", node);
  auto* source = made.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip()->Name(), "theme");
  EXPECT_EQ(source->OutputGroup(), AudioMixer::FindAnyGroup("Music"));
  host.Advance(0.5);
  EXPECT_GT(source->Time(), 0.3F);
  made.SetActive(false);  // a switched-off source falls silent
  EXPECT_FALSE(source->IsPlaying());
  AudioClip::Register(AudioClip::Silence("theme", 0));
}

TEST_P(AudioTest, LoadingNamesTheFileThatFails) {
  auto missing = AudioClip::Load("no/such/sound.wav");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("no/such/sound.wav"), std::string::npos);
  // A small WAV of a tenth of a second: its length is known with or without a device.
  // Named for this process and case: both cases, and other builds' runs of them, go on at once.
  const std::string stem =
      "gloomdelver_audio_test_" + std::to_string(::getpid()) + (Device() ? "_device" : "_silent");
  auto path = std::filesystem::temp_directory_path() / (stem + ".wav");
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    auto put32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
    auto put16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
    // A tenth of a second is 4410 frames, and two 16-bit channels take 4 bytes a frame: 17640
    // bytes.
    std::uint32_t data = 44100 / 10 * 4;
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    put32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, file);
    // In order: chunk size, PCM format, channels, sample rate, bytes per second, bytes per frame
    // and bits per sample. The rate, frame size and data size must agree for the length to come
    // out as 0.1.
    put32(16), put16(1), put16(2), put32(44100), put32(44100 * 4), put16(4), put16(16);
    std::fwrite("data", 1, 4, file);
    put32(data);
    for (std::uint32_t i = 0; i < data; ++i) std::fputc(0, file);
    // Closing flushes the buffered bytes, so the load below reads a complete file.
    std::fclose(file);
  }
  auto clip = AudioClip::Load(path.string());
  ASSERT_TRUE(clip) << clip.ErrorText();
  // A loaded clip is named after its file without folder or extension.
  EXPECT_EQ((*clip)->Name(), stem);
  EXPECT_NEAR((*clip)->Length(), 0.1F, 1e-3);
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(SilentAndDevice, AudioTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::platform
