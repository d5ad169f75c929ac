/*
 * Feeds frame times into the Tele component and checks what it counts, sums up and sends. Sample
 * turns a frame time into whole frames per second and files it under the current place; a quality
 * change or a pause turns the places with enough samples into reports. Reports leave through a
 * routine that waits until the analytics are ready, and a pause keeps them in the preferences for
 * the next session. Tele's configuration is static, so the fixture sets it up and clears it around
 * each test.
 */
#include "engine/telemetry/tele.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/device/quality_selector.h"
#include "engine/orientation/orientation.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace orvik::engine {
namespace {

class TeleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OR::Setup(1080, 2400, "");
    Tele::Configure({[this] { return ready; },
                     [this](std::string_view name, const generic::Json& properties) {
                       EXPECT_EQ(name, "telemetry");
                       sent.push_back(generic::WriteJson(properties));
                     }},
                    &runner, &store, 60);
    tele = &world.ActiveScene().CreateRoot("tele").AddComponent<Tele>();
  }
  // The static configuration points at runner and store and captures this, and the world, declared
  // first, is destroyed after them. Clearing it here leaves no pointer to a dead member.
  void TearDown() override { Tele::Configure({}, nullptr, nullptr, 0); }
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) tele->Sample(seconds);
  }
  void RunRoutines() {
    for (int i = 0; i < 5; ++i) runner.Step();
  }

  platform::World world;
  generic::RoutineRunner runner;
  platform::Preferences store{std::filesystem::temp_directory_path() / "tele_test_prefs.txt"};
  Tele* tele = nullptr;
  bool ready = true;
  std::vector<std::string> sent;
};

TEST_F(TeleTest, FramesAreCountedAfterTheFirstNineAndTooFastOnesAreDropped) {
  Frames(5, 0.0167);  // no place yet
  Tele::OnSetLocation().Dispatch("Clicker_Tutorial");
  Frames(9, 0.0167);
  EXPECT_FALSE(tele->HasData("Clicker_Tutorial"));
  Frames(1, 0.0167);
  EXPECT_TRUE(tele->HasData("Clicker_Tutorial"));
  Frames(9, 0.0167);
  Tele::OnSetLocation().Dispatch("Clicker_Tutorial");  // the same place: the count goes on
  Frames(1, 0.0005);                                   // 2000 frames a second on a 60 Hz display
  // Ten samples so far; the frame of 0.0005 is dropped, so 89 more make 99.
  Frames(89, 0.0083);
  EXPECT_FALSE(Tele::GetData("Clicker_Tutorial")) << "99 samples";
  Frames(1, 0.0083);
  auto data = Tele::GetData("Clicker_Tutorial");
  ASSERT_TRUE(data);
  // 1 / 0.0167 is 59.88 and 1 / 0.0083 is 120.48, cut to 59 and 120.
  EXPECT_EQ(data->Low, 59);
  EXPECT_EQ(data->High, 120);

  Tele::Configure({}, nullptr, nullptr, 0);  // a display whose top rate reads 0 keeps them
  tele->OnSetTeleLocation("other");
  Frames(10, 0.0005);
  EXPECT_TRUE(tele->HasData("other"));
}

TEST_F(TeleTest, SummariesAndTheRingOfSamples) {
  std::deque<std::uint16_t> samples;
  for (int i = 1; i <= 150; ++i) samples.push_back(static_cast<std::uint16_t>(i));
  auto data = TeleData::GetData(samples);
  ASSERT_TRUE(data);
  // With the samples 1 to 150 the low is the second smallest, not the minimum, and the average of
  // 75.5 is cut to 75.
  EXPECT_EQ(data->Low, 2);
  EXPECT_EQ(data->High, 150);
  EXPECT_EQ(data->Median, 76);
  EXPECT_EQ(data->Average, 75);
  samples.resize(99);
  EXPECT_FALSE(TeleData::GetData(samples));

  tele->OnSetTeleLocation("map");
  Frames(9 + 5000, 0.01);
  Frames(5000, 0.5);  // pushes out every sample of 100
  data = Tele::GetData("map");
  EXPECT_EQ(data->High, 2);
  EXPECT_EQ(data->Average, 2);
}

TEST_F(TeleTest, AQualityChangeReportsEachPlaceLowerCasedAndThenForgets) {
  tele->OnQualitySettingsUpdated("High");
  tele->OnSetTeleLocation("Mindgame_Tutorial");
  Frames(60, 0.02);  // 99 samples at most: nothing to report yet
  tele->OnQualitySettingsUpdated("Ultra");
  // 60 frames less the 9 skipped gave 51 samples, too few to report, so they are kept for a later
  // change.
  EXPECT_TRUE(tele->HasData("Mindgame_Tutorial"));
  Frames(100, 0.02);
  ready = false;
  // The report carries ultra, the level under which the last frames ran, not the Low that is
  // coming in.
  tele->OnQualitySettingsUpdated("Low");
  EXPECT_FALSE(tele->HasData("Mindgame_Tutorial"));
  RunRoutines();
  EXPECT_TRUE(sent.empty());  // waits for the analytics
  ready = true;
  RunRoutines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            R"({"low":50,"high":50,"median":50,"average":50,"orientation":"portrait","quality":"ultra",)"
            R"("location":"mindgame_tutorial"})");
}

TEST_F(TeleTest, AppliedQualityLevelsReachTheTelemetry) {
  QualityLevelData level;
  level.Title = "High";
  level.PlinthSettingTitle = "Ultra";
  QualitySettingsSelector::QualitySettingsUpdated().Dispatch(level);
  EXPECT_EQ(tele->Quality(), "Ultra");
}

TEST_F(TeleTest, APauseStoresTheReportAndTheNextSessionSendsIt) {
  tele->OnQualitySettingsUpdated("High");
  tele->OnSetTeleLocation("map");
  Frames(120, 0.01);
  tele->OnApplicationPause(true);
  EXPECT_NE(store.GetString("teledatas"), "");
  tele->SendSaved("Normal");
  EXPECT_EQ(tele->Quality(), "Normal");
  // The key goes at once, before the routine has run, so another SendSaved would not find the same
  // report again.
  EXPECT_FALSE(store.HasKey("teledatas"));
  RunRoutines();
  EXPECT_EQ(sent.size(), 1u);

  // A report that lacks figures and a text that is not JSON are passed over: sent stays at 1.
  store.SetString("teledatas", R"({"locations":{"map":{"low":1}},"orientation":"portrait","quality":""})");
  tele->SendSaved("Normal");
  store.SetString("teledatas", "not json");
  tele->SendSaved("Normal");
  RunRoutines();
  EXPECT_EQ(sent.size(), 1u);
  std::filesystem::remove(store.File());
}

}  // namespace
}  // namespace orvik::engine
