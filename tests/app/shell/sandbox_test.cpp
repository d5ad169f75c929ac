/*
 * Checks the developer's start-up panel by running it in a headless host. Most tests follow one
 * path: preferences are stored first, the panel's scene is loaded and reads them, toggles and
 * texts are changed, and leaving the panel writes the choices back. The results are read from
 * preferences and from static overrides in the settings, bootstrap and application classes.
 * Because those statics and the shared preferences outlive a test, the fixture clears them on both
 * sides. The later tests cover drawing, the entry point's wait for the panel and the filter for
 * stored user data.
 */
#include "app/shell/sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/bootstrap/shared_bootstrap_config.h"
#include "app/shell/app_host.h"
#include "app/shell/base_application.h"
#include "app/shell/entry_point.h"
#include "app/shell/log_console.h"
#include "app/shell/perf_overlay.h"
#include "app/shell/shell_components.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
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
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "ui/ui_components.h"

namespace orvik::app {
namespace {

// Without the variable the path is relative, "./content", so the tests must then be started from
// the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

engine::PlayerPrefsWithCache& Prefs() { return engine::PlayerPrefsWithCache::Shared(); }

// The game's panel template in its own scene, over a data folder of the test's own.
class SandboxTest : public ::testing::Test {
 protected:
  // The order counts: components are installed before a template can be instantiated, and the
  // folders are redirected before the preferences are cleared.
  void SetUp() override {
    ui::InstallUiComponents(platform::ComponentRegistry::Global());
    InstallShellComponents(platform::ComponentRegistry::Global());
    // The process id keeps test processes running side by side apart; removing the folder first
    // drops what an earlier process with the same id left.
    _root = std::filesystem::temp_directory_path() / ("gloomdelver-sandbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root));
    Prefs().DeleteAll();
    library.LoadTheme();
    engine::BuildSettingsRecord record;
    record.BootstrapUrl = "https://boot.example/config";
    record.Branch = "dev";
    record.Build = 412;
    engine::Settings::Use(record);
    // The builder runs when the scene is loaded. Instantiate is given no scene, so the one being
    // built is made active for the call, and the previous one is put back.
    host.GetWorld().RegisterScene(std::string(Sandbox::Scene), [this](platform::Scene& scene) {
      platform::Scene& previous = host.GetWorld().ActiveScene();
      host.GetWorld().SetActiveScene(scene);
      library.Instantiate("devtools/sandbox");
      host.GetWorld().SetActiveScene(previous);
    });
    Sandbox::Complete = false;
  }
  // The preferences are cleared while the folders still point at the test's own, and the
  // redirection ends before the directory is deleted.
  void TearDown() override {
    Prefs().DeleteAll();
    engine::Settings::Use({});
    engine::Settings::OverrideBootstrapUrl.reset();
    engine::Settings::OverrideServerPath.reset();
    SharedBootstrapConfig::AccountGIdOverride.reset();
    BaseApplication::OverridePaymentType = -1;
    BaseApplication::OverrideDisplayType = 0;
    BaseEntryPoint::ShowSandbox = false;
    Sandbox::Complete = false;
    PerfOverlayLauncher::Reset();
    // The entry point's test leaves a pointer to this fixture's world here, which would dangle
    // once the host is gone.
    AppHost::Current() = AppHost{};
    _folders.reset();
    std::filesystem::remove_all(_root);
  }

  // Store preferences before calling this, as the panel takes them up while opening. The reference
  // must not be used once the panel's scene has been unloaded.
  Sandbox& Open() {
    host.GetWorld().LoadSceneAsync(std::string(Sandbox::Scene));
    host.RunFrames(2);
    Sandbox* panel = host.GetWorld().FindObjectOfType<Sandbox>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  bool SceneLoaded() { return host.GetWorld().FindScene(Sandbox::Scene) != nullptr; }
  static platform::Toggle& Toggle(const generic::Ref<platform::Toggle>& ref) { return *ref.Get(); }

  platform::HeadlessHost host;
  // Declared after the host because it is built on the host's world, and so destroyed before it.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  std::filesystem::path _root;
  std::unique_ptr<platform::ScopedFolders> _folders;
};

TEST_F(SandboxTest, WithoutATouchTheStoredChoicesApplyAfterFiveAndAHalfSecondsAndAreStoredAgain) {
  Prefs().SetInt(Sandbox::OverrideServerKey, 3);
  Prefs().SetInt(Sandbox::OverrideQualityKey, 2);
  Prefs().SetInt(Sandbox::OverridePurchasesKey, 1);
  Prefs().SetInt(Sandbox::OverrideAccKey, 1);
  // The blanks are deliberate: the account is parsed as 7, while the text is stored again exactly
  // as it was.
  Prefs().SetString(Sandbox::AccValueKey, " 7 ");
  Prefs().SetInt(Sandbox::OverrideClickerKey, 2);
  Prefs().SetInt(Sandbox::SkipTutorialKey, 1);
  // A stored 1 must not clear anything on its own: the panel opens with this toggle off, so
  // "game_value" survives and 0 is stored on leaving.
  Prefs().SetInt(Sandbox::ClearDataKey, 1);
  Prefs().SetString("game_value", "kept");

  Sandbox& panel = Open();
  EXPECT_EQ(panel._title.Get()->Text(), "Build 412");
  EXPECT_EQ(panel._subTitle.Get()->Text(), "Version dev");
  EXPECT_EQ(Toggle(panel._servers[3]).IsOn(), true);
  EXPECT_EQ(Toggle(panel._servers[0]).IsOn(), false);
  EXPECT_TRUE(Toggle(panel._quality[2]).IsOn());
  EXPECT_TRUE(Toggle(panel._purchases[1]).IsOn());
  EXPECT_FALSE(Toggle(panel._clear).IsOn());         // whatever was stored
  EXPECT_TRUE(Toggle(panel._consoleToggle).IsOn());  // nothing stored: shown
  EXPECT_EQ(panel._bootstrapText.Get()->Text(), "https://boot.example/config/dev/412");
  EXPECT_EQ(panel._clickerType.Get()->Text(), "2");

  // About half a second of the 5.5 is left here, which is shown as 0 while the panel still waits;
  // 0.6 more makes 5.6 and passes the end.
  host.Advance(5.0);
  EXPECT_FALSE(Sandbox::Complete);
  EXPECT_EQ(panel._continueText.Get()->Text(), "Continue in 0 sec");
  host.Advance(0.6);
  ASSERT_TRUE(Sandbox::Complete);
  // The flag is set before the scene has gone; the unloading needs frames to take effect.
  host.RunFrames(2);
  EXPECT_FALSE(SceneLoaded());

  EXPECT_EQ(engine::Settings::OverrideServerPath, "rc3");
  // The field shows an address, but no bootstrap choice was stored, so it overrides nothing.
  EXPECT_EQ(engine::Settings::OverrideBootstrapUrl, std::nullopt);
  EXPECT_EQ(SharedBootstrapConfig::AccountGIdOverride, 7);
  EXPECT_EQ(BaseApplication::OverridePaymentType, 1);
  EXPECT_EQ(BaseApplication::OverrideDisplayType, 2);
  EXPECT_EQ(Prefs().GetInt(engine::shared_consts::RenderQualityKey), 2);
  EXPECT_EQ(Prefs().GetInt(engine::shared_consts::TinyClickerCompletedPrefKey), 1);
  EXPECT_EQ(Prefs().GetString("game_value"), "kept");  // the SDK's data was not cleared
  // Stored again, the console's default among them; the clear toggle as it was on leaving.
  EXPECT_EQ(Prefs().GetInt(Sandbox::OverrideServerKey), 3);
  EXPECT_EQ(Prefs().GetInt(Sandbox::ShowConsoleKey, -1), 1);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs().GetInt(Sandbox::ClearDataKey, -1), 0);
  EXPECT_EQ(Prefs().GetString(Sandbox::AccValueKey), " 7 ");
  EXPECT_EQ(Prefs().GetInt(Sandbox::SandboxSkip), 0);

  // The console outlives the panel's scene and shows the log.
  auto* console = host.GetWorld().FindObjectOfType<LogConsole>();
  ASSERT_NE(console, nullptr);
  framework::Logger::Log("after the panel");
  EXPECT_EQ(console->Lines().back(), "after the panel");
  console->OwnerNode().Destroy();
}

TEST_F(SandboxTest, ATouchStopsTheCountdownAndContinueAppliesWhatWasChosen) {
  Prefs().SetInt(Sandbox::ShowConsoleKey, 0);
  // An override left from before: choosing server 0 has to remove it, not just refrain from
  // setting one.
  engine::Settings::OverrideServerPath = "rc2";
  Prefs().SetString(Sandbox::AccValueKey, "abc");
  Prefs().SetString("game_value", "gone");
  Prefs().Save();

  Sandbox& panel = Open();
  EXPECT_FALSE(Toggle(panel._consoleToggle).IsOn());
  Toggle(panel._accountGId).SetIsOn(true);  // a touch
  panel._clickerType.Get()->SetText("two");
  Toggle(panel._quality[3]).SetIsOn(true);
  Toggle(panel._clear).SetIsOn(true);
  Toggle(panel._futureSkip).SetIsOn(true);
  Toggle(panel._bootstrap).SetIsOn(true);
  panel._bootstrapText.Get()->SetText("http://127.0.0.1:9/boot");
  // Ten seconds is well past the countdown's 5.5, so the panel stays open only if the touch
  // stopped it.
  host.Advance(10.0);
  EXPECT_FALSE(Sandbox::Complete);
  EXPECT_EQ(panel._continueText.Get()->Text(), " ");
  EXPECT_EQ(panel.CurrentQuality(), 3);
  EXPECT_TRUE(Toggle(panel._quality[3]).IsOn());
  EXPECT_FALSE(Toggle(panel._quality[0]).IsOn());

  panel.OnContinueClick();
  host.RunFrames(2);
  EXPECT_TRUE(Sandbox::Complete);
  EXPECT_FALSE(SceneLoaded());
  EXPECT_EQ(engine::Settings::OverrideServerPath, std::nullopt);  // index 0
  // A typed address is taken whole, without the branch and build that the default one carries.
  EXPECT_EQ(engine::Settings::OverrideBootstrapUrl, "http://127.0.0.1:9/boot");
  EXPECT_EQ(SharedBootstrapConfig::AccountGIdOverride, std::nullopt);  // not a number
  // "two" is not a number, so the display type falls to 0.
  EXPECT_EQ(BaseApplication::OverrideDisplayType, 0);
  EXPECT_EQ(Prefs().GetInt(engine::shared_consts::RenderQualityKey), 3);
  EXPECT_EQ(Prefs().GetInt(Sandbox::SandboxSkip), 1);
  // The quality and the skip choice checked above are still there, so clearing must not take what
  // is written on leaving.
  EXPECT_EQ(Prefs().GetString("game_value"), "");  // cleared
  EXPECT_EQ(host.GetWorld().FindObjectOfType<LogConsole>(), nullptr);
}

TEST_F(SandboxTest, SwitchingTheBootstrapOffResetsItsAddress) {
  Prefs().SetInt(Sandbox::OverrideBootstrapKey, 1);
  Prefs().SetString(Sandbox::BootstrapValueKey, "http://elsewhere/boot");
  Sandbox& panel = Open();
  EXPECT_TRUE(Toggle(panel._bootstrap).IsOn());
  EXPECT_EQ(panel._bootstrapText.Get()->Text(), "http://elsewhere/boot");
  Toggle(panel._bootstrap).SetIsOn(false);
  EXPECT_EQ(panel._bootstrapText.Get()->Text(), "https://boot.example/config/dev/412");
  // Switching a toggle off counts as a touch just as switching one on does.
  EXPECT_TRUE(panel.Clicked());
}

// What the developer sees: the panel in the middle of the screen, and its options over it.
TEST_F(SandboxTest, ThePanelIsDrawnInTheMiddle) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()));
  Sandbox& panel = Open();
  host.RunFrames(3);
  platform::Renderer renderer;
  const platform::Color back{0.3F, 0.45F, 0.35F, 1};
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), back);
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(*image, "sandbox");
  const platform::Rgba8 backdrop = platform::Rgba8::From(back);
  // The area is 480 by 500, or 240,000 pixels, so about 42 percent of it must differ from the
  // backdrop.
  EXPECT_GT(platform::testing::CountInk(*image, {400, 100, 480, 500}, backdrop), 100000);
  panel.OnOptionsClick();
  host.RunFrames(2);
  image = host.Canvases().Capture(renderer, host.ScreenSize(), back);
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(*image, "sandbox_options");
}

TEST_F(SandboxTest, TheEntryPointsStepWaitsForThePanelUnlessToldToSkipIt) {
  AppHost::Current().world = &host.GetWorld();
  // Off: ends at once, and nothing is loaded.
  auto routine = generic::Routine::Run(BaseEntryPoint::TryShowSandboxRoutine());
  // No MoveNext was needed: Run itself carries the routine up to its first wait, and here it meets
  // none.
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(SceneLoaded());

  BaseEntryPoint::ShowSandbox = true;
  Prefs().SetInt(Sandbox::SandboxSkip, 1);
  routine = generic::Routine::Run(BaseEntryPoint::TryShowSandboxRoutine());
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(BaseEntryPoint::ShowSandbox);

  // The skipped step has just turned the flag off, so it is raised again for the case that waits.
  BaseEntryPoint::ShowSandbox = true;
  Prefs().SetInt(Sandbox::SandboxSkip, 0);
  routine = generic::Routine::Run(BaseEntryPoint::TryShowSandboxRoutine());
  // The host's frames load the scene and MoveNext steps the routine; neither drives the other, so
  // the loop does both.
  for (int frame = 0; frame < 5; ++frame) {
    host.RunFrames(1);
    routine->MoveNext();
  }
  EXPECT_FALSE(routine->IsFinished());
  ASSERT_TRUE(SceneLoaded());
  host.GetWorld().FindObjectOfType<Sandbox>()->OnContinueClick();
  // No frame runs after the click: one step of the routine has to be enough to end the wait.
  routine->MoveNext();
  EXPECT_TRUE(routine->IsFinished());
}

TEST(SandboxHelpText, StoredUserDataIsShownWithoutTheLinesThatNameSecrets) {
  // Whole lines are dropped, whatever the case or separator: three of the six go here, and the
  // last stays without gaining a line break.
  EXPECT_EQ(Sandbox::WithoutSecrets("id: 5\nauthToken: abc\nname: Rin\nPASSWORD=x\napi_secret 1\nlast"),
            "id: 5\nname: Rin\nlast");
  EXPECT_EQ(Sandbox::WithoutSecrets(""), "");
  EXPECT_EQ(Sandbox::GetHelpText(), "No stored user data.");  // the desktop keeps none
}

}  // namespace
}  // namespace orvik::app
