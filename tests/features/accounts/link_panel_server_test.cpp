// The link panel against the local backend: it opens once the account has been refreshed, and the code
// that the device which already plays shows is the one the server made for its account, in no log.
#include <gtest/gtest.h>

#include <string>

#include "../../local_server/backend_fixture.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "features/accounts/install.h"
#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/link_panel/link_account_mediator.h"
#include "features/accounts/link_panel/link_account_ui_view.h"
#include "features/accounts/show_link_panel_command.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_sources.h"
#include "model/players/login_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"
#include "ui/support/english_texts.h"
#include "ui/ui_components.h"

namespace orvik::features::accounts {
namespace {

// A source list that offers nothing, so the second test can open the connect-device popup without
// source buttons playing a part. The refresh reports false at once and ends without suspending.
class NoSources final : public model::ILoginSources {
 public:
  std::vector<model::Source> CheckLinkSources() const override { return {}; }
  bool IsSourceLinked(model::Source) const override { return false; }
  std::vector<model::Source> LinkedSources() const override { return {}; }
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override {
    if (done) done(false);
    co_return;
  }
};

// Keeps a balance instead of a flag: Toggle(true) adds one, Toggle(false) takes one away, and the
// owner and timing arguments are ignored. A check for exactly 0 therefore also catches a spinner
// released twice, which would leave -1.
class CountingSpinner final : public ui::ISpinner {
 public:
  bool IsActive() const override { return held > 0; }
  void ShowText(const std::string&) override {}
  bool TestVisible() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked*, float, bool, float, bool, bool) override {
    held += enable ? 1 : -1;
  }
  void Reset() override { held = 0; }
  void ToggleTest(bool) override {}
  int held = 0;
};

// Records the popup views shown.
class Screens final : public ui::IScreenManager {
 public:
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return {}; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  model::ViewType CurrentView() const override { return {}; }
  model::ViewType PrevView() const override { return {}; }
  model::ViewType LastClosedView() const override { return {}; }
  // Returned by reference, so the empty string has to be a member that outlives the call.
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(model::ViewType, std::string, bool, bool) override {}
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  ui::BaseView* GetView(model::ViewType) override { return nullptr; }
  bool ViewActive(model::ViewType) const override { return false; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType, bool) override {}
  void OpenPreviousView() override {}
  // The only call that leaves a trace. A view opened by another route, such as OpenPanelByView,
  // would leave the list empty and fail the first test.
  void ShowPopup(model::ViewType type) override { shown.push_back(type); }
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}

  std::vector<model::ViewType> shown;
  std::string none;
};

// Adds nothing to the backend fixture but its own suite name; the device, server, clock and log
// used below are inherited.
class LinkPanelServerTest : public local_server::testing::BackendTest {};

TEST_F(LinkPanelServerTest, ThePanelOpensOnlyOnceTheAccountIsRefreshed) {
  StartDevice("desktop");
  Wait(Authenticate());
  Screens screens;
  CountingSpinner spinner;
  generic::RoutineRunner routines;
  // Runs one fresh command from Execute until the spinner is let go, leaving the result in
  // screens.shown for the caller to judge. Both the successful and the failed refresh go through
  // it, so both must release the spinner.
  auto open = [&] {
    auto command = std::make_shared<ShowLinkPanelCommand>();
    command->ScreenManager = &screens;
    command->Spinner = &spinner;
    command->RoutineExecutor = &routines;
    command->Execute();
    // Looked at before the runner has been stepped: the spinner must go up inside Execute itself,
    // while the popup must still wait.
    EXPECT_EQ(spinner.held, 1);
    EXPECT_TRUE(screens.shown.empty()) << "nothing shows before the refresh has come back";
    // The command's routine moves on only when this runner is stepped, so the wait condition has
    // to do the stepping as well as the test.
    RunUntil([&] {
      routines.Step();
      return spinner.held == 0;
    });
    // Repeated after the wait so that the outcome is asserted whatever ended the wait.
    EXPECT_EQ(spinner.held, 0);
  };
  open();
  EXPECT_EQ(screens.shown, std::vector<model::ViewType>{model::ViewType::LinkAccount});

  // Without this the LinkAccount entry of the first opening would trip the "nothing shows" check
  // inside open().
  screens.shown.clear();
  // With the server gone the second refresh cannot succeed, while the device stays authenticated
  // from before.
  StopServer();
  open();
  EXPECT_TRUE(screens.shown.empty()) << "a failed refresh shows nothing";
}

TEST_F(LinkPanelServerTest, TheOldDeviceShowsItsAccountsCodeCountingDownAndLogsItNowhere) {
  StartDevice("desktop");
  Wait(Authenticate());

  // Component types are registered before any template is instantiated, since the view is found by
  // its component type in the built tree.
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  ui::testing::EnglishTexts english;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  platform::TemplateLibrary library{host.GetWorld(), ui::testing::ContentRoot()};
  ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
  ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
  library.AddSource("test/canvas",
                    "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
  platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
  auto* view = library.Instantiate("views/link_account", &canvas).GetComponentInChildren<LinkAccountUIView>();
  ASSERT_NE(view, nullptr);
  static_cast<ui::BaseView*>(view)->Initialize();

  NoSources sources;
  testing::FakeServerClock clock;
  // Puts the mediator on the same time as the fixture. The server's expiry is turned into
  // remaining seconds against this clock, so an unrelated time would put ValidTime far from 600.
  clock.now = _clock.UtcNow();
  generic::RoutineRunner routines;
  CountingSpinner spinner;
  loot::testing::RecordingPopups popups;
  LinkAccountMediator mediator;
  // The services are plain pointers and are all set before Initialize; they must outlive the
  // mediator's use of them.
  mediator.LoginSources = &sources;
  mediator.DateTimeProvider = &clock;
  mediator.RoutineExecutor = &routines;
  mediator.Spinner = &spinner;
  mediator.PopupManager = &popups;
  mediator.Initialize({static_cast<ui::BaseView*>(view)});

  // The click opens the popup at the choice of role; choosing the old device then sends the
  // request, which is why the spinner is already held on the next check.
  view->OnDeviceLinkClick();
  ConnectDevicePopup& popup = *view->ConnectDevicePopup();
  popup.OnOldDeviceClick();
  EXPECT_EQ(spinner.held, 1);
  // Begins with the first label so the pointer is not null, then moves to the label on the node
  // named "_codeText".
  auto* code = popup.OwnerNode().GetComponentsInChildren<platform::Label>().front();
  for (platform::Label* label : popup.OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_codeText") code = label;
  // Each round gives the host one frame and the runner one step, until the server's answer has
  // reached the label.
  RunUntil([&] {
    host.RunFrames(1);
    routines.Step();
    return !code->Text().empty();
  });
  const std::string shown(code->Text());
  ASSERT_EQ(shown.size(), 16U) << "the server's code";
  EXPECT_EQ(spinner.held, 0);
  // Ten minutes are 600 seconds. The margin of one covers the time that passes while the answer
  // travels and frames run, so 599.4 still passes.
  EXPECT_NEAR(popup.ValidTime(), 600, 1) << "ten minutes from the server's clock";

  // The code lets this account be joined from another device, so no log may carry it.
  EXPECT_FALSE(_log->Contains(shown)) << "the link code was logged";
  // Detaches the mediator while the view and the services it points to are still alive.
  mediator.Remove();
}

}  // namespace
}  // namespace orvik::features::accounts
