/*
 * Exercises the per-camera lighting, the component that switches things at chosen quality levels,
 * and the recording and warming up of graphics states. SetScene captures a scene's lighting and
 * OnRender applies it when the drawing camera changes. A recording goes from PSOCanvas to a file,
 * and from there through PSORunner to the pending warm-up. The controller, the quality selector
 * and the state collection are used through static calls, so what one test leaves in them can
 * reach the next.
 */
#include "app/quality/render_controller.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/quality/graphics_utils.h"
#include "app/quality/quality_toggle.h"
#include "app/shell/graphics_state_recorder.h"
#include "engine/device/quality_selector.h"
#include "engine/rendering/post_processing.h"
#include "platform/render/graphics_state.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"

namespace orvik::app {
namespace {

// Two scenes loaded side by side, each with its camera, its sun and its own ambient light.
TEST(RenderControllerTest, EachCameraDrawsWithItsOwnScenesLighting) {
  RenderController::Reset();
  platform::World world;
  platform::Scene& clicker = world.CreateScene("Clicker");
  platform::Scene& battle = world.CreateScene("Battler");
  clicker.Environment().ambientLight = {1, 0, 0, 1};
  battle.Environment().ambientLight = {0, 0, 1, 1};
  auto& clickerSun = clicker.CreateRoot("Sun").AddComponent<platform::Light>();
  auto& lamp = clicker.CreateRoot("Lamp").AddComponent<platform::Light>();
  lamp.type = platform::LightType::Point;
  auto& battleSun = battle.CreateRoot("Sun").AddComponent<platform::Light>();
  auto& clickerCamera = clicker.CreateRoot("Camera").AddComponent<platform::Camera>();
  auto& battleCamera = battle.CreateRoot("Camera").AddComponent<platform::Camera>();
  world.SetActiveScene(clicker);

  EXPECT_FALSE(RenderController::SetScene(nullptr, &clickerCamera, true));
  EXPECT_FALSE(RenderController::SetScene(&clicker, nullptr, true));
  ASSERT_TRUE(RenderController::SetScene(&clicker, &clickerCamera, true));
  ASSERT_TRUE(RenderController::SetScene(&battle, &battleCamera, true));
  EXPECT_EQ(&world.ActiveScene(), &clicker);  // put back after each capture
  EXPECT_FALSE(clickerSun.Enabled());         // the captured lights wait for their camera
  EXPECT_FALSE(battleSun.Enabled());
  EXPECT_TRUE(lamp.Enabled());  // only directional lights are taken

  // OnRender writes into the active scene's environment, which here is the clicker's. Drawing the
  // battle camera therefore turns the clicker's ambient light to {0, 0, 1, 1}, and its own {1, 0,
  // 0, 1} has to come back from the capture when its camera draws.
  platform::Color& ambient = clicker.Environment().ambientLight;
  RenderController::OnRender(&battleCamera);
  EXPECT_EQ(ambient, (platform::Color{0, 0, 1, 1}));
  EXPECT_TRUE(battleSun.Enabled());
  EXPECT_FALSE(clickerSun.Enabled());
  RenderController::OnRender(&clickerCamera);
  EXPECT_EQ(ambient, (platform::Color{1, 0, 0, 1}));
  EXPECT_TRUE(clickerSun.Enabled());
  EXPECT_FALSE(battleSun.Enabled());

  // A colour neither scene was captured with, so a new application would show by overwriting it.
  ambient = {0, 1, 0, 1};
  RenderController::OnRender(&clickerCamera);  // the same camera again applies nothing
  EXPECT_EQ(ambient, (platform::Color{0, 1, 0, 1}));

  // Were the entry still there, this camera would bring back the battle light and switch the
  // clicker's sun off.
  RenderController::ClearScene(&battleCamera);
  RenderController::OnRender(&battleCamera);  // no entry: what was applied last stays
  EXPECT_TRUE(clickerSun.Enabled());
  // Reset comes before the local world ends, because the static controller was given pointers to
  // its scenes and cameras.
  RenderController::Reset();
}

TEST(QualityToggleTest, ActsOnlyAtItsLevels) {
  engine::QualitySettingsSelector::Reset();
  platform::World world;
  platform::Node& node = world.CreateScene("S").CreateRoot("Glow");
  // The node sleeps while the fields are filled in, so the toggle wakes with its levels and action
  // already set.
  node.SetActive(false);
  auto& toggle = node.AddComponent<QualityToggle>();
  toggle._levels = {engine::QualitySettingLevel::None, engine::QualitySettingLevel::Low};
  toggle._action = QualityToggleAction::ToggleAllComponents;
  node.SetActive(true);  // wakes with no level chosen: None is listed
  // The action covers all components of the node, the toggle itself among them.
  EXPECT_FALSE(toggle.Enabled());

  engine::QualityLevelData high;
  high.Level = engine::QualitySettingLevel::High;
  toggle._value = true;
  EXPECT_FALSE(toggle.Toggle(&high));
  engine::QualityLevelData low;
  low.Level = engine::QualitySettingLevel::Low;
  toggle._action = QualityToggleAction::ToggleObject;
  toggle._value = false;
  // The toggle was switched off above, yet the update must still reach it: its listening does not
  // depend on being enabled.
  engine::QualitySettingsSelector::QualitySettingsUpdated().Dispatch(low);
  EXPECT_FALSE(node.ActiveSelf());
}

TEST(QualityToggleTest, SwitchesTheMotionBlurOfItsVolumeWhereThereIsOne) {
  engine::QualitySettingsSelector::Reset();
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& eye = scene.CreateRoot("Eye");
  auto& volume = eye.AddComponent<engine::Volume>();
  // The motion blur is an optional override, and there is an active flag to switch only when the
  // profile holds one.
  volume.Profile().motionBlur = engine::MotionBlur{};
  auto& toggle = eye.AddComponent<QualityToggle>();
  toggle._levels = {engine::QualitySettingLevel::Low};
  toggle._action = QualityToggleAction::ToggleVolume;
  engine::QualityLevelData low;
  low.Level = engine::QualitySettingLevel::Low;
  EXPECT_TRUE(toggle.Toggle(&low));
  EXPECT_FALSE(volume.Profile().motionBlur->active);
  toggle._value = true;
  engine::QualitySettingsSelector::QualitySettingsUpdated().Dispatch(low);
  EXPECT_TRUE(volume.Profile().motionBlur->active);

  // Without an override, or without a volume, there is nothing to switch.
  volume.Profile().motionBlur.reset();
  // True does not mean that something changed: the level is listed, and the missing override stays
  // missing.
  EXPECT_TRUE(toggle.Toggle(&low));
  EXPECT_FALSE(volume.Profile().motionBlur);
  auto& bare = scene.CreateRoot("Bare").AddComponent<QualityToggle>();
  bare._levels = {engine::QualitySettingLevel::Low};
  bare._action = QualityToggleAction::ToggleVolume;
  EXPECT_TRUE(bare.Toggle(&low));
}

TEST(GraphicsStateTest, ARecordingIsSavedAndWarmedUpOnlyOnItsDevice) {
  // The process id keeps runs side by side out of each other's folder.
  auto root = std::filesystem::temp_directory_path() / ("graphics-state-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  platform::ScopedFolders folders(platform::Folders::UnderRoot(root));
  std::filesystem::create_directories(platform::Folders::Current().data);
  EXPECT_EQ(GraphicsUtils::GraphicsStatePath(), "opengles3.graphicsstate");

  platform::World world;
  auto& recorder = world.CreateScene("S").CreateRoot("Recorder").AddComponent<PSOCanvas>();
  recorder.OnStopClick();  // nothing runs: nothing saved
  EXPECT_FALSE(std::filesystem::exists(PSOCanvas::RecordingPath()));
  recorder.OnStartClick();
  recorder.OnStartClick();
  ASSERT_TRUE(recorder.Collecting());
  platform::GraphicsStateCollection::RecordUse({3, true});
  platform::GraphicsStateCollection::RecordUse({1, false});
  // A repeat of the first state: the file keeps it once, and in order of first use, so {3, true}
  // comes before {1, false}.
  platform::GraphicsStateCollection::RecordUse({3, true});
  recorder.OnStopClick();
  EXPECT_FALSE(recorder.Collecting());
  platform::GraphicsStateCollection::RecordUse({8, false});  // after the trace: not kept

  auto loaded = platform::GraphicsStateCollection::LoadFromFile(PSOCanvas::RecordingPath());
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
  EXPECT_EQ(loaded->States(), (std::vector<platform::GraphicsStateCollection::State>{{3, true}, {1, false}}));

  const auto other = root / "vulkan.graphicsstate";
  // A recording starts with the name of its graphics API, here another than this device's, so
  // RunState must turn it down and leave nothing pending.
  ASSERT_TRUE(platform::WriteFileAtomically(other, std::string_view("Vulkan\n2 0\n")).Ok());
  PSORunner runner;
  runner._states = {other.string()};
  EXPECT_FALSE(runner.RunState());
  EXPECT_FALSE(platform::GraphicsStateCollection::WarmUpPending());
  // The foreign file stays first in the list, so the runner has to go on past it to reach the
  // fitting one.
  runner._states.push_back(PSOCanvas::RecordingPath());
  EXPECT_TRUE(runner.RunState());
  EXPECT_EQ(platform::GraphicsStateCollection::TakePendingWarmUp().size(), 2U);
  // The argument is only the start of a path, up to its dot; the recording saved above is found
  // from it.
  EXPECT_TRUE(GraphicsUtils::LoadGraphicsState((root / "data" / "current.").string()));
  platform::GraphicsStateCollection::TakePendingWarmUp();
  EXPECT_FALSE(GraphicsUtils::LoadGraphicsState((root / "missing.").string()));

  // The API name now fits, so it is the unreadable second field that fails the load.
  ASSERT_TRUE(platform::WriteFileAtomically(other, std::string_view("OpenGLES3\n2 x\n")).Ok());
  EXPECT_FALSE(platform::GraphicsStateCollection::LoadFromFile(other).Ok());  // damaged
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::app
