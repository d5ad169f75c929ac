/*
 * Checks how a quality level is chosen and what follows from it: subscribers are told, the
 * platform preset changes, and the frame rate and vertical sync are set. The selector's current
 * level, rate and subscribers are static, so the fixture resets them on both sides of each test.
 * Two further components are covered: one swaps a sprite's material by level, the other reads
 * lists of graphics chips from text when its node wakes.
 */
#include "engine/device/quality_selector.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/system/device_info.h"
#include "platform/world/kept_state.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::engine {
namespace {

class QualitySelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QualitySettingsSelector::Reset();
    const auto& names = platform::QualitySettings::Names();
    // The tests tell a switch by the preset's name, so the lowest and highest presets must be two
    // different ones.
    ASSERT_GE(names.size(), 2u);
    low = names.front();
    high = names.back();
    platform::QualitySettings::SetLevel(0);
    selector.Levels = {{"Low", QualitySettingLevel::Low, {}, {}, low, {}},
                       {"High", QualitySettingLevel::High, {}, {}, high, {}}};
    // Only the high level gets a rate of its own. The low one keeps the defaults, which come out
    // as 480.
    selector.Levels[1].ScreenTargetRate.Desktop = {TargetRateType::Value, 30, true};
  }
  void TearDown() override {
    QualitySettingsSelector::Reset();
    platform::QualitySettings::SetLevel(0);
    platform::QualitySettings::SetVSyncCount(0);
  }

  QualitySettingsSelector selector;
  std::string low, high;
};

TEST_F(QualitySelectorTest, ALevelSwitchesThePresetTheRateAndTellsSubscribersFirst) {
  // The static call needs a selector that has been initialised. Without one it does nothing and
  // leaves no current level.
  QualitySettingsSelector::Set(QualitySettingLevel::High);  // no selector yet: nothing
  EXPECT_EQ(QualitySettingsSelector::Current(), nullptr);

  std::string heardPreset, heardTitle;
  auto listener = generic::Handler<const QualityLevelData&>::Closure([&](const QualityLevelData& level) {
    // Read inside the callback to catch the order: subscribers hear of the new level while the old
    // preset is still in force.
    heardPreset = QualitySettingsSelector::CurrentPlinthSetting();
    heardTitle = level.Title;
  });
  QualitySettingsSelector::QualitySettingsUpdated().Subscribe(listener);
  selector.Init(QualitySettingLevel::High);
  EXPECT_EQ(heardTitle, "High");
  EXPECT_EQ(heardPreset, low);  // still the old preset when told
  EXPECT_EQ(QualitySettingsSelector::CurrentPlinthSetting(), high);
  EXPECT_EQ(platform::QualitySettings::Names()[platform::QualitySettings::Level()], high);
  EXPECT_EQ(QualitySettingsSelector::Current()->Title, "High");
  EXPECT_EQ(QualitySettingsSelector::TargetFrameRate(), 30);
  EXPECT_EQ(platform::QualitySettings::VSyncCount(), 1);

  // A level can be named by its title, and letter case does not matter.
  selector.Set("LOW");
  EXPECT_EQ(QualitySettingsSelector::Current()->Level, QualitySettingLevel::Low);
  EXPECT_EQ(QualitySettingsSelector::TargetFrameRate(), 480);
  // No entry has this level, so the first in the list is taken; the order of the list therefore
  // decides the fallback.
  selector.SetLevel(QualitySettingLevel::Normal);  // missing: the first level
  EXPECT_EQ(QualitySettingsSelector::Current()->Title, "Low");
  // The listener writes to locals of this test, so it is removed before they go.
  QualitySettingsSelector::QualitySettingsUpdated().Unsubscribe(listener);
}

TEST_F(QualitySelectorTest, AnUnknownPresetKeepsTheCurrentOneAndTheScaleIsAtMostOne) {
  selector.Levels[1].PlinthSettingTitle = "Cinematic";
  selector.Init(QualitySettingLevel::High);
  // A level whose preset name is unknown is still accepted, but the platform preset stays where it
  // was.
  EXPECT_EQ(QualitySettingsSelector::CurrentPlinthSetting(), low);
  // A scale above 1 is cut to 1 and still counts as success.
  EXPECT_TRUE(QualitySettingsSelector::SetScreenScale(1.5f));
  EXPECT_EQ(QualitySettingsSelector::ScreenScale(), 1);
  EXPECT_TRUE(QualitySettingsSelector::SetScreenScale(0.5f));
  EXPECT_EQ(QualitySettingsSelector::ScreenScale(), 0.5f);
}

TEST(ObjectQualitySelector, SwapsMaterialsBelowARootByLevel) {
  platform::World world;
  platform::Node& root = world.ActiveScene().CreateRoot("root");
  platform::Node& child = root.AddChild("tree");
  auto& sprite = child.AddComponent<platform::SpriteRenderer>();
  auto& selector = child.AddComponent<ObjectQualitySelector>();
  selector.settings = {{QualitySettingLevel::Low, platform::Material("Sprites/Low")},
                       {QualitySettingLevel::High, platform::Material("Sprites/High")}};
  // Inactive nodes below the root are reached as well.
  child.SetActive(false);
  ObjectQualitySelector::SetLevelAll(root, QualitySettingLevel::Low);
  EXPECT_EQ(sprite.GetMaterial().Shader(), "Sprites/Low");
  EXPECT_EQ(ObjectQualitySelector::LevelText(), "Low");
  // No material is listed for this level, so the sprite keeps its last one. There is no fallback
  // to the first entry as there is for the level list.
  ObjectQualitySelector::SetLevelAll(root, QualitySettingLevel::Normal);
  EXPECT_EQ(sprite.GetMaterial().Shader(), "Sprites/Low");
  ObjectQualitySelector::SetLevelAll(root, QualitySettingLevel::High);
  EXPECT_EQ(sprite.GetMaterial().Shader(), "Sprites/High");
}

TEST(GPUList, ReadsItsTextWhenItWakesIfAsked) {
  platform::World world;
  platform::Node& node = world.ActiveScene().CreateRoot("gpus");
  // The component is added while the node is inactive, so that waking happens only after the text
  // and the flag are set.
  node.SetActive(false);
  auto& list = node.AddComponent<GPUList>();
  list.jsonData = R"({"gpu_low": ["mali-400"], "soc_high": [8350]})";
  list.onAwake = true;
  node.SetActive(true);
  ASSERT_TRUE(list.Data());
  EXPECT_EQ(list.Data()->GetQualitySetting("Mali-400", ""), QualitySettingLevel::Low);
  // The graphics name is in no list, so the chip list decides. Its entry is a number and is
  // matched as text.
  EXPECT_EQ(list.Data()->GetQualitySetting("adreno", "8350"), QualitySettingLevel::High);
  list.jsonData.clear();
  // Emptying the text leaves nothing to read, and asking for the data again yields none, not the
  // lists read earlier.
  EXPECT_FALSE(list.GetData());
}

}  // namespace
}  // namespace orvik::engine
