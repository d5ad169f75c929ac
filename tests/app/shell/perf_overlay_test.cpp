/*
 * Shows and hides a developer monitor through its launcher's static calls, and checks the text it
 * carries, the count of launches and the picture GL draws of it. The launcher's state, the build
 * settings and the quality selector are shared by the whole process, so a rig puts them into a
 * known state before each test that uses it. The rig also owns the world and the templates the
 * monitor is made from. The last test does without the rig and resets the launcher itself.
 */
#include "app/shell/perf_overlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/shell_components.h"
#include "engine/device/quality_selector.h"
#include "engine/settings/build_settings.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::app {
namespace {

// With ORVIK_SOURCE_DIR unset the path is ./content, so the tests must then run from the folder
// that holds it.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// The game's monitor template under a launcher in a start-up scene.
struct OverlayRig {
  // Declared before the library, which is built from this host's world and is destroyed before it.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  PerfOverlayLauncher* launcher = nullptr;

  OverlayRig() {
    ui::InstallUiComponents(platform::ComponentRegistry::Global());
    InstallShellComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    engine::BuildSettingsRecord record;
    record.Branch = "dev";
    record.Build = 412;
    engine::Settings::Use(record);
    PerfOverlayLauncher::Reset();
    // The destructor leaves this selector alone, so a High dispatched by one test is cleared here
    // before the next rig reads "Quality: None".
    engine::QualitySettingsSelector::Reset();
    platform::Node& node = host.GetWorld().CreateScene("Loader").CreateRoot("Launcher");
    // The node stays inactive until the template and the text are set, so that the launcher first
    // becomes active with both in place.
    node.SetActive(false);
    launcher = &node.AddComponent<PerfOverlayLauncher>();
    launcher->_perfOverlay = platform::TemplateRef(library, "devtools/perf_overlay");
    launcher->Text = "smoke run";
    node.SetActive(true);
  }
  // The body runs before the members are destroyed, so the launcher's static state is reset while
  // the host's world still stands.
  ~OverlayRig() {
    PerfOverlayLauncher::Reset();
    engine::Settings::Use({});
  }
  // Needs a monitor on show, since the instance is used without a null check.
  std::string Data() { return std::string(PerfOverlayLauncher::PerfOverlayInstance()->_data.Get()->Text()); }
};

TEST(PerfOverlayTest, TheOverlayShowsTheQualityAndBuildAndComesAndGoes) {
  OverlayRig rig;
  EXPECT_FALSE(PerfOverlayLauncher::TogglePerfOverlay(false));  // nothing to hide
  ASSERT_TRUE(PerfOverlayLauncher::TogglePerfOverlay(!PerfOverlayLauncher::PerfOverlayVisible()));
  EXPECT_FALSE(PerfOverlayLauncher::TogglePerfOverlay(true));  // one at a time
  rig.host.RunFrames(40);
  EXPECT_EQ(rig.Data(), "Quality: None\nBuild: dev#412\nsmoke run\n");
  EXPECT_NE(std::string(PerfOverlayLauncher::PerfOverlayInstance()->_stats.Get()->Text()).find("FPS"),
            std::string::npos);

  engine::QualityLevelData high;
  high.Level = engine::QualitySettingLevel::High;
  // No frame runs between this and the next check, so the handler must rewrite the text within the
  // dispatch itself.
  engine::QualitySettingsSelector::QualitySettingsUpdated().Dispatch(high);
  // "Quality: High" is 13 characters and the line break the fourteenth.
  EXPECT_EQ(rig.Data().substr(0, 14), "Quality: High\n");

  // The monitor survives a scene switch, and the quality handler is subscribed once however often it shows.
  rig.host.GetWorld().CreateScene("Next");
  EXPECT_TRUE(PerfOverlayLauncher::TogglePerfOverlay(false));
  rig.host.RunFrames(1);
  EXPECT_FALSE(PerfOverlayLauncher::PerfOverlayVisible());
  ASSERT_TRUE(PerfOverlayLauncher::TogglePerfOverlay(true));
  // Two shows succeeded; the refused second show and the hides add nothing.
  EXPECT_EQ(PerfOverlayLauncher::LaunchCounter(), 2);
}

// What the developer sees: the monitor in the top left corner over the game, drawn on GL.
TEST(PerfOverlayTest, TheMonitorIsDrawnInTheCorner) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  OverlayRig rig;
  ASSERT_TRUE(platform::LoadCanvasTheme(rig.library, platform::CanvasResources::Shared()));
  ASSERT_TRUE(PerfOverlayLauncher::TogglePerfOverlay(true));
  rig.host.RunFrames(50);
  platform::Renderer renderer;
  const platform::Color back{0.3F, 0.45F, 0.35F, 1};
  auto image = rig.host.Canvases().Capture(renderer, rig.host.ScreenSize(), back);
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(*image, "perf_overlay");
  const platform::Rgba8 backdrop = platform::Rgba8::From(back);
  // The area is 300 by 200, 60000 pixels, so more than half of it must differ from the backdrop.
  EXPECT_GT(platform::testing::CountInk(*image, {12, 12, 300, 200}, backdrop), 30000);
  EXPECT_EQ(platform::testing::CountInk(*image, {400, 300, 400, 300}, backdrop), 0);
}

TEST(PerfOverlayTest, WithoutALauncherOrTemplateNothingShows) {
  PerfOverlayLauncher::Reset();
  EXPECT_FALSE(PerfOverlayLauncher::TogglePerfOverlay(true));
  platform::World world;
  platform::Node& node = world.CreateScene("Loader").CreateRoot("Launcher");
  node.AddComponent<PerfOverlayLauncher>();
  EXPECT_FALSE(PerfOverlayLauncher::TogglePerfOverlay(true));
  EXPECT_EQ(PerfOverlayLauncher::LaunchCounter(), 0);
  // Resets the static state before the local world is destroyed at the end of the scope.
  PerfOverlayLauncher::Reset();
}

}  // namespace
}  // namespace orvik::app
