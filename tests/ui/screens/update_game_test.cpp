/*
 * Opens the client update popup through the real screen manager and checks its texts and buttons
 * for different platforms, and what the update command does when it runs. The fixture replaces the
 * outside world with lambdas: versions, support id and warning key come from its fields, and store
 * visits and self-updates are recorded instead of carried out. A test changes those fields first
 * and then calls Open, which sets the platform and shows the popup. The whole suite runs once in
 * landscape and once in portrait.
 */
#include <gtest/gtest.h>

#include "engine/split/platform_split.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "localization/small_localization.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/networking/networking_params.h"
#include "platform/assets/packaged_resources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/client/networking_helper.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/update_client_command.h"
#include "ui/screens/update_game_view.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// Runs a command outside the popup and offers it the fixture's container, where the networking
// parameters and the notifier are registered.
class Runner final : public framework::ICommandRunner {
 public:
  explicit Runner(framework::Container& container) : _container(container) {}

 protected:
  framework::IFactoryContainer& CommandContainer() override { return _container; }

 private:
  framework::Container& _container;
};

// The client update popup over the game, with the built-in texts, as the HUD's update button opens it.
class UpdateGameTest : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter picks the orientation: true is landscape. The resource root and the
  // platform are global, so their old values are kept here for the destructor to restore.
  UpdateGameTest() : ui(GetParam()) {
    previousRoot = platform::PackagedResources::Root();
    platform::PackagedResources::SetRoot(ContentRoot());
    localization::SmallLocalization::Shared().Load("english", std::nullopt);
    previousPlatform = engine::SplitBase::CurrentPlatform();
    params.NewClientVersion = "1.42.0";
    // The lambdas read the fields when they are called, so a test can still change supportId or
    // warningKey after construction, as long as it does so before Open.
    UpdateGameView::SetSources(
        {[this] { return supportId; }, [this] { return warningKey; }, [] { return "1.38.2"; }});
    UpdateClientCommand::SetActions(
        {[this] { ++storePages; }, [this](const std::string& version) { selfUpdates.push_back(version); }});
    // The support address comes from the built-in texts, as the shell wires it.
    NetworkingHelper::SetSources(
        {[](std::string_view key) { return localization::SmallLocalization::Shared().Get(key); },
         {},
         {},
         {}});
    ui.container.RegisterInstance(params)
        .RegisterInstance<framework::ICommandRunner>(runner)
        .RegisterSingleton<framework::INotifier<model::IGlobalEvent>,
                           framework::Notifier<model::IGlobalEvent>>();
    // The factory hands out the fixture's own mediator, so the popup works with the object that
    // Open has built up from the container.
    ui.map.Add(ViewType::UpdateGamePopup,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  // The sources and actions are global and capture this fixture, so they must be emptied before it
  // goes away; a later call would otherwise reach a destroyed object.
  ~UpdateGameTest() override {
    UpdateGameView::SetSources({});
    UpdateClientCommand::SetActions({});
    NetworkingHelper::SetSources({});
    engine::SplitBase::SetPlatform(previousPlatform);
    platform::PackagedResources::SetRoot(previousRoot);
  }
  // Sets the platform before the popup is shown, because the texts and buttons depend on it. The
  // screens are started and the mediator is built up on the first call alone. The fatal check ends
  // this method and not the test that called it.
  void Open(engine::Platform platform) {
    engine::SplitBase::SetPlatform(platform);
    if (!ui.started) {
      ui.Start();
      ui.container.BuildUp(mediator);
    }
    ui.screens->ShowPopup(ViewType::UpdateGamePopup);
    ui.Frames(2);
    view = dynamic_cast<UpdateGameView*>(ui.screens->GetView(ViewType::UpdateGamePopup));
    ASSERT_NE(view, nullptr);
  }
  // Finds a node of the popup by name. A missing one is recorded as a failure, and the popup's
  // root is returned so that the caller still has a valid reference.
  platform::Node& Node(const char* name) {
    platform::Node* found = FindByName(view->OwnerNode(), name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : view->OwnerNode();
  }
  // Searches depth first, starting with the root itself, and returns the first match or null. It
  // does not look at whether a node is active, so the tests can find a hidden button and check
  // that it is hidden.
  static platform::Node* FindByName(platform::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (platform::Node* found = FindByName(root.Child(i), name)) return found;
    return nullptr;
  }
  std::string Text(const char* name) {
    return std::string(Node(name).GetComponent<platform::Label>()->Text());
  }

  UiFixture ui;
  model::NetworkingParams params;
  UpdateGameMediator mediator;
  UpdateGameView* view = nullptr;
  std::optional<std::string> supportId = "AB12CD34";
  std::string warningKey = "GAME_UPDATE_WARNING_KEEP_DATA";
  // Takes its container from the UI fixture, which therefore has to be declared earlier.
  Runner runner{ui.container};
  int storePages = 0;
  std::vector<std::string> selfUpdates;
  std::filesystem::path previousRoot;
  engine::Platform previousPlatform{};
};

TEST_P(UpdateGameTest, TellsBothVersionsAndUpdatesFromTheStore) {
  Open(engine::Platform::GPlay);
  EXPECT_NE(Text("_info").find("(1.38.2)"), std::string::npos);
  // The store's name is part of the expected text, so this also shows that the platform set in
  // Open reached the message.
  EXPECT_NE(Text("_info").find("1.42.0 from Google Play"), std::string::npos);
  EXPECT_TRUE(Node("_supportId").ActiveInHierarchy());
  EXPECT_EQ(Text("_supportIdText"), "AB12CD34");
  EXPECT_TRUE(Node("_dontRemove").ActiveInHierarchy());
  ui.host.Tap(platform::RectTransform::Of(Node("_okBtn")).WorldBounds().Center());
  ui.Frames(1);
  EXPECT_EQ(storePages, 1);
  // A store platform must open the page and leave the self-update action alone; the test of the
  // self-distributed package checks the reverse.
  EXPECT_TRUE(selfUpdates.empty());
  ui.host.Tap(platform::RectTransform::Of(Node("_cancelBtn")).WorldBounds().Center());
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::UpdateGamePopup));
}

TEST_P(UpdateGameTest, APlatformWarningTheBuiltInTextsLackShowsNoWarning) {
  // This key has no entry that could serve as a warning, so the lookup fails and the warning has
  // to stay hidden.
  warningKey = "GAME_UPDATE_CLIENT";
  Open(engine::Platform::SelfStandalone);
  EXPECT_FALSE(Node("_dontRemove").ActiveInHierarchy()) << "no raw key as a warning";
}

TEST_P(UpdateGameTest, WithoutStoreLinksOrASupportIdOnlyBackRemains) {
  supportId = "AB12";  // not 8 characters
  warningKey.clear();
  Open(engine::Platform::Steam);
  EXPECT_FALSE(Node("_okBtn").ActiveInHierarchy());
  EXPECT_TRUE(Node("_cancelBtn").ActiveInHierarchy());
  EXPECT_FALSE(Node("_supportId").ActiveInHierarchy());
  EXPECT_FALSE(Node("_supportIdHeader").ActiveInHierarchy());
  EXPECT_FALSE(Node("_dontRemove").ActiveInHierarchy());
}

TEST_P(UpdateGameTest, TheSelfDistributedPackageStopsTheGameBeforeItUpdates) {
  Open(engine::Platform::AndroidStandalone);
  int stops = 0;
  struct Listener : generic::Tracked {
    int* stops;
    void OnStopped(const model::StopArgs& args) {
      EXPECT_TRUE(args.reason.empty());
      EXPECT_FALSE(args.startSession);
      ++*stops;
    }
  } listener;
  listener.stops = &stops;
  auto* global = ui.container.Resolve<framework::INotifier<model::IGlobalEvent>>();
  // The first argument subscribes when true and unsubscribes when false. The listener is a local
  // object, so it is taken off again before the test ends.
  global->Please<model::GlobalEvents::GameStopped>(true, &listener, &Listener::OnStopped);
  auto command = std::make_shared<UpdateClientCommand>();
  runner.ExecuteCommand<std::string>(*command, "1.42.0");
  // The stop is announced within the call itself, before another frame runs; the update follows in
  // a later frame.
  EXPECT_EQ(stops, 1);
  // Waits for at most 200 frames and leaves as soon as the update was asked for. If it never
  // comes, the loop still ends and the comparison below fails.
  for (int i = 0; i < 200 && selfUpdates.empty(); ++i) ui.Frames(1);
  EXPECT_EQ(selfUpdates, std::vector<std::string>{"1.42.0"});
  EXPECT_EQ(storePages, 0);
  EXPECT_FALSE(ScreenManager::IsActive()) << "every canvas is off";
  global->Please<model::GlobalEvents::GameStopped>(false, &listener, &Listener::OnStopped);
  // The switch is static and the command left it off, so it is turned on again for the tests that
  // follow.
  ScreenManager::Toggle(true);
}

TEST_P(UpdateGameTest, IsDrawnWithItsTexts) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // Loaded before the popup is opened, so that its graphics and labels are built with the theme.
  ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  Open(engine::Platform::GPlay);
  platform::Renderer renderer;
  ui.Frames(3);
  auto image =
      ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(
      image.Value(), std::string("popup_update") + (ui.landscape ? "_landscape" : "_portrait"));
  // Walks the popup and checks the labels that can be seen; an inactive node is left out with
  // everything under it. The std::function gives the lambda a name by which it can call itself.
  std::function<void(platform::Node&)> check = [&](platform::Node& node) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = node.GetComponent<platform::Label>()) {
      EXPECT_FALSE(label->Overflows()) << node.Name() << " \"" << label->Text() << "\"";
      // These are pieces of text keys. Finding one in a label means that a key was shown in place
      // of its text.
      for (const char* raw : {"GAME_UPDATE", "_URL"})
        EXPECT_EQ(label->Text().find(raw), std::string::npos) << "a raw key in " << node.Name();
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) check(node.Child(i));
  };
  check(view->OwnerNode());
}

INSTANTIATE_TEST_SUITE_P(Orientations, UpdateGameTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
