// The link-account panel from its shipped template: which sources get buttons in which row, the linked
// marks, the taps handed to the link commands, and the connect-device popup's code and its errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "engine/preferences/cached_preferences.h"
#include "features/accounts/install.h"
#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/link_panel/link_account_mediator.h"
#include "features/accounts/link_panel/link_account_ui_view.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "model/players/login_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/popups/info_popup.h"
#include "ui/screens/spinner_interface.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::accounts {
namespace {

using model::Source;

// The content folder under ORVIK_SOURCE_DIR, or "./content" when the variable is not set, so the
// tests then depend on the working directory.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Both lists are read afresh on each call, so a test can change them between two openings and see
// which of them the panel takes up again.
class Sources final : public model::ILoginSources {
 public:
  std::vector<Source> CheckLinkSources() const override { return offered; }
  bool IsSourceLinked(Source source) const override {
    return std::find(linked.begin(), linked.end(), source) != linked.end();
  }
  std::vector<Source> offered;
  std::vector<Source> linked;
  // Stays empty even when the linked list has entries: the marks checked below come from
  // IsSourceLinked.
  std::vector<model::Source> LinkedSources() const override { return {}; }
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override {
    if (done) done(false);
    co_return;
  }
};

// Counts holds against releases, so a test that ends at 0 has proved that what was taken was also
// given back.
class Spinner final : public ui::ISpinner {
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

// Wires one mediator to fakes and leaves the panel closed. A test fills the sources first and then
// calls Open(), because the buttons are built from what is offered at that moment.
class LinkPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    // The warning counter lives in the shared preferences and would carry over from one test to
    // the next; the warning test needs it to start from nothing.
    engine::PlayerPrefsWithCache::Shared().DeleteKey(LinkAccountMediator::LinkWarnKey);
    mediator.LoginSources = &sources;
    mediator.DateTimeProvider = &clock;
    mediator.RoutineExecutor = &routines;
    mediator.Spinner = &spinner;
    mediator.PopupManager = &popups;
    // The buttons' icons are the game's glyphs.
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The runners are static and capture this fixture. They record the taps and codes instead of
    // starting a real link.
    LinkAccountMediator::SetLinkRunner([this](Source source) { pressed.push_back(source); });
    LinkAccountMediator::SetCodeRunner([this](const std::string& code) { codes.push_back(code); });
    library.AddSource("test/canvas",
                      "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    canvas = &library.Instantiate("test/canvas", nullptr);
  }
  void TearDown() override {
    // Some tests have already called Remove when they get here, so it has to accept a mediator
    // that is not attached.
    mediator.Remove();
    // Cleared because the static runners would otherwise outlive this fixture and keep a dangling
    // pointer to it.
    LinkAccountMediator::SetLinkRunner({});
    LinkAccountMediator::SetCodeRunner({});
  }
  // Builds the view on the first call only. A later call attaches the mediator to the same view
  // again, which is how the tests reopen the panel; setting view to null beforehand forces a new
  // one.
  LinkAccountUIView& Open() {
    if (!view) {
      view = library.Instantiate("views/link_account", canvas).GetComponentInChildren<LinkAccountUIView>();
      EXPECT_NE(view, nullptr);
      static_cast<ui::BaseView*>(view)->Initialize();
    }
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
    return *view;
  }
  // One frame of the host, then one step of the routines, n times. Countdowns and requests do not
  // move unless this is called.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // The sources of one row in the order of the view's items, so comparing it checks the order as
  // well as the membership.
  std::vector<Source> Row(bool small) const {
    std::vector<Source> row;
    for (LinkAccountItem* item : view->Items())
      if (item->Small() == small) row.push_back(item->Source());
    return row;
  }
  ConnectDevicePopup& Popup() { return *view->ConnectDevicePopup(); }
  // Depth-first search that looks at the root before its children and returns the first match, or
  // null. It does not look at activity, so nodes in hidden groups are found too.
  static platform::Node* ByName(platform::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (platform::Node* found = ByName(root.Child(i), name)) return found;
    return nullptr;
  }
  // The text of a label in the popup. A missing node fails the test here; a node without a label
  // just gives an empty string.
  std::string Find(const char* id) {
    platform::Node* node = ByName(Popup().OwnerNode(), id);
    EXPECT_NE(node, nullptr) << id;
    auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string();
  }
  // True only if the node and its parents are active. A name that is not found counts as not shown
  // and raises no failure of its own.
  bool Shown(const char* id) {
    platform::Node* node = ByName(Popup().OwnerNode(), id);
    return node != nullptr && node->ActiveInHierarchy();
  }

  // The order of these members matters: the library is built on the host's world, so the host
  // comes first. Destruction runs backwards, so the mediator goes before the fakes it points to.
  ui::testing::EnglishTexts english;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  platform::Node* canvas = nullptr;
  Sources sources;
  testing::FakeServerClock clock;
  generic::RoutineRunner routines;
  Spinner spinner;
  loot::testing::RecordingPopups popups;
  LinkAccountMediator mediator;
  LinkAccountUIView* view = nullptr;
  std::vector<Source> pressed;
  std::vector<std::string> codes;
};

TEST(LinkPanelTemplates, ThePanelAndItsPartsLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(&InstallComponents,
                                          {"content/link_account/", "views/link_account"});
}

TEST_F(LinkPanelTest, TheSourcesFillTheBigRowThenUpToThreeSmallOnes) {
  struct Case {
    std::vector<Source> offered;
    std::vector<Source> big;
    std::vector<Source> small;
  };
  // Four sources all fit the big row. With more, the big row has three places: in the second case
  // Device, Fb and Vk take them and only the last two get items there. In the third, Fb, Vk and Ok
  // fill it, Device, Discord and MailRu go to the small row, and Apple and GameCenter find no
  // place.
  const std::vector<Case> cases = {
      {{Source::Fb, Source::Vk, Source::Ok, Source::Discord},
       {Source::Fb, Source::Vk, Source::Ok, Source::Discord},
       {}},
      // The device takes a big place but has its own button there; in the small row it gets one.
      {{Source::Device, Source::Fb, Source::Vk, Source::Ok, Source::Discord},
       {Source::Fb, Source::Vk},
       {Source::Ok, Source::Discord}},
      {{Source::Fb, Source::Vk, Source::Ok, Source::Device, Source::Discord, Source::MailRu, Source::Apple,
        Source::GameCenter},
       {Source::Fb, Source::Vk, Source::Ok},
       {Source::Device, Source::Discord, Source::MailRu}},
  };
  for (const Case& c : cases) {
    // A view keeps the items it was first given, so each case needs a new one.
    view = nullptr;
    sources.offered = c.offered;
    Open();
    EXPECT_EQ(Row(false), c.big);
    EXPECT_EQ(Row(true), c.small);
    platform::Node* smallRow = ByName(view->OwnerNode(), "_smallLinksRoot");
    ASSERT_NE(smallRow, nullptr);
    // The small row's root is switched off, not just left empty, when no source falls into it.
    EXPECT_EQ(smallRow->ActiveSelf(), !c.small.empty());
    mediator.Remove();
  }
}

TEST_F(LinkPanelTest, ALinkedSourceIsMarkedAndCannotBePressedAndReopeningKeepsTheButtons) {
  sources.offered = {Source::Fb, Source::Vk, Source::Discord};
  sources.linked = {Source::Vk};
  Open();
  ASSERT_EQ(view->Items().size(), 3U);
  for (LinkAccountItem* item : view->Items()) {
    EXPECT_EQ(item->Linked(), item->Source() == Source::Vk);
    // The mark and the disabled button go together: a linked source can be seen but not tapped.
    EXPECT_EQ(item->Button()->Interactable(), item->Source() != Source::Vk);
  }
  // Items follow the offered order, so 0 and 2 are Fb and Discord; 1 is the linked Vk and is
  // passed over.
  view->Items()[0]->Button()->Press();
  view->Items()[2]->Button()->Press();
  EXPECT_EQ(pressed, (std::vector<Source>{Source::Fb, Source::Discord}));

  mediator.Remove();
  // The new offer of Ok is ignored, as the view already has its buttons, but the linked marks are
  // read again: Fb gains one and Vk loses its own.
  sources.offered = {Source::Ok};
  sources.linked = {Source::Fb};
  Open();
  EXPECT_EQ(Row(false), (std::vector<Source>{Source::Fb, Source::Vk, Source::Discord}));
  EXPECT_TRUE(view->Items()[0]->Linked());
  EXPECT_FALSE(view->Items()[1]->Linked());
}

TEST_F(LinkPanelTest, TheNewDeviceSendsItsCodeInLowerCaseAndShowsEachError) {
  sources.offered = {Source::Fb};
  Open();
  EXPECT_FALSE(Popup().Shown());
  view->OnDeviceLinkClick();
  ASSERT_TRUE(Popup().Shown());
  // Opening the device popup must not go through the link runner, which would have recorded the
  // tap.
  EXPECT_TRUE(pressed.empty()) << "the device has no link command of its own";
  EXPECT_TRUE(Shown("_selectionGroup"));
  Popup().OnNewDeviceClick();
  EXPECT_TRUE(Shown("_newGroup"));
  EXPECT_FALSE(Shown("_selectionGroup"));

  // With an empty field the popup answers by itself and the code runner is not called.
  Popup().OnSendClick();
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(Find("_newGroupErrorText"), "Type the code first.");

  // Mixed case on purpose: what reaches the runner is "ab3xyz", whatever the case the player
  // typed.
  ByName(Popup().OwnerNode(), "_codeInput")->GetComponent<platform::InputField>()->SetText("Ab3XYZ", false);
  Popup().OnSendClick();
  EXPECT_EQ(codes, std::vector<std::string>{"ab3xyz"});
  // Sending a code takes away the earlier message, so an old error does not stand beside a new
  // attempt.
  EXPECT_EQ(Find("_newGroupErrorText"), "");

  // Banned has no text of its own and reads like Invalid. The other three each tell the player
  // something different.
  const std::pair<model::LinkTaskError, const char*> errors[] = {
      {model::LinkTaskError::Invalid, "This code is not valid."},
      {model::LinkTaskError::Expired, "This code has expired. Ask the other device for a new one."},
      {model::LinkTaskError::Forbidden, "This code belongs to this same account."},
      {model::LinkTaskError::Banned, "This code is not valid."},
  };
  // An error leaves the popup open so the player can try again with another code.
  for (const auto& [error, text] : errors) {
    mediator.OnLinkByCodeError(error);
    EXPECT_TRUE(Popup().Shown());
    EXPECT_EQ(Find("_newGroupErrorText"), text);
  }
  // None means the link succeeded, and that is what closes the popup.
  mediator.OnLinkByCodeError(model::LinkTaskError::None);
  EXPECT_FALSE(Popup().Shown());

  // A new opening starts again at the choice of role, with nothing typed.
  view->OnDeviceLinkClick();
  EXPECT_TRUE(Shown("_selectionGroup"));
  EXPECT_EQ(ByName(Popup().OwnerNode(), "_codeInput")->GetComponent<platform::InputField>()->Text(), "");
}

// The first five openings of the code entry warn, then each fourth one after that: 5 + 4 = 9 and 9
// + 4 = 13.
TEST_F(LinkPanelTest, TheCodeEntryWarnsOnItsFirstOpeningsThenEveryFourth) {
  sources.offered = {Source::Fb};
  Open();
  std::vector<int> warned;
  for (int opening = 1; opening <= 13; ++opening) {
    // A warning is recognised by the popup list growing during this opening, so the list need not
    // be cleared between rounds.
    const std::size_t before = popups.shown.size();
    view->OnDeviceLinkClick();
    Popup().OnNewDeviceClick();
    if (popups.shown.size() > before) warned.push_back(opening);
    // Closed so that the next click opens the popup afresh; each round counts as one opening.
    Popup().Close();
  }
  EXPECT_EQ(warned, (std::vector<int>{1, 2, 3, 4, 5, 9, 13}));
  auto* info = dynamic_cast<ui::InfoPopupArgs*>(popups.shown.front().args.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->AvatarIconName, "UI_hero02");
  EXPECT_TRUE(info->ShowTerms);
  // The stored number counts openings, not warnings: 13 after thirteen rounds, although seven of
  // them warned.
  EXPECT_EQ(engine::PlayerPrefsWithCache::Shared().GetInt(LinkAccountMediator::LinkWarnKey), 13);
}

// The connect popup stands in the panel's place over the panel's own dimmed ground: the panel's
// dialog hides under it and comes back when it closes, however it closes, so the game behind is
// dimmed once and never darkened a second time.
TEST_F(LinkPanelTest, TheConnectPopupTakesThePanelsPlaceOverTheOneDimmedGround) {
  sources.offered = {Source::Fb};
  Open();
  // The pointer stays valid to the end of the test, because Open() reuses the view.
  platform::Node* dialog = ByName(view->OwnerNode(), "_dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->ActiveInHierarchy());
  view->OnDeviceLinkClick();
  EXPECT_TRUE(Popup().Shown());
  EXPECT_FALSE(dialog->ActiveInHierarchy());
  // The popup's ground takes the taps outside it but draws nothing over the panel's ground.
  platform::Node& ground = Popup().OwnerNode().Child(0);
  auto* graphic = ground.GetComponent<platform::Graphic>();
  ASSERT_NE(graphic, nullptr);
  // Fully transparent, yet the graphic is still there to receive taps. An opaque colour here would
  // dim the game twice.
  EXPECT_EQ(graphic->GetColor().a, 0.0F);
  Popup().OnCloseClick();
  EXPECT_TRUE(dialog->ActiveInHierarchy());
  // Leaves the popup open in the new-device role, so that the reopening below has something to
  // close.
  view->OnDeviceLinkClick();
  Popup().OnNewDeviceClick();
  // Opening the panel afresh closes the popup and shows the dialog again.
  mediator.Remove();
  Open();
  EXPECT_FALSE(Popup().Shown());
  EXPECT_TRUE(dialog->ActiveInHierarchy());
}

TEST_F(LinkPanelTest, TheOldDeviceCountsItsCodeDownInMinutesAndSeconds) {
  // 65 seconds are one minute and five. 3900 seconds are 65 minutes, of which the full hour is
  // dropped, leaving 05:00.
  EXPECT_EQ(ConnectDevicePopup::CountdownText(65), "01:05");
  EXPECT_EQ(ConnectDevicePopup::CountdownText(3900), "05:00") << "hours are not shown";
  EXPECT_EQ(ConnectDevicePopup::CountdownText(0), "00:00");

  sources.offered = {Source::Fb};
  Open();
  view->OnDeviceLinkClick();
  Popup().OnOldDeviceClick();
  EXPECT_TRUE(Shown("_oldGroup"));
  // No backend here: the request gives no code, and the spinner goes again.
  Frames(3);
  // The spinner must be released on failure too, and the timer stays hidden as long as there is no
  // code to count down.
  EXPECT_EQ(spinner.held, 0);
  EXPECT_EQ(Find("_codeText"), "");
  EXPECT_FALSE(Shown("_oldGroupTimerGroup"));

  // Hands over a code directly, as the answer to a request would. The fraction is cut off, not
  // rounded up: 2.5 seconds read 00:02.
  Popup().OnGotCode("k7q2m9", 2.5);
  EXPECT_EQ(Find("_codeText"), "k7q2m9");
  EXPECT_EQ(Find("_oldGroupTimerText"), "00:02");
  EXPECT_TRUE(Shown("_oldGroupTimerGroup"));
  // The cap of 400 frames ends the loop if the countdown gets stuck; the next check then fails
  // instead of the test hanging.
  for (int i = 0; i < 400 && Popup().ValidTime() > 0; ++i) Frames(1);
  // The countdown stops at exactly 0 and does not run on below it.
  EXPECT_EQ(Popup().ValidTime(), 0);
  // A code that runs out on the old device is not reported as an error.
  EXPECT_FALSE(Shown("_oldGroupErrorText"));
}

// The panel and its popup as the player sees them in both layouts, with nothing clipped. Set
// ORVIK_SAVE_RENDERS to a folder to look at the pictures.
TEST_F(LinkPanelTest, ThePanelAndItsPopupShowWithNothingClippedInBothLayouts) {
  // Capturing needs a real GL window, so the test is skipped, not failed, on a machine without
  // one.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // Five sources with one linked put both rows and the linked mark into the pictures.
  sources.offered = {Source::Fb, Source::Vk, Source::Ok, Source::Discord, Source::MailRu};
  sources.linked = {Source::Vk};
  for (const glm::ivec2 screen : {glm::ivec2{720, 1280}, glm::ivec2{1280, 720}}) {
    const bool wide = screen.x > screen.y;
    // Each layout gets its own host and library, since the fixture's host has a fixed portrait
    // screen.
    platform::HeadlessHost shot{screen};
    platform::TemplateLibrary shots{shot.GetWorld(), Content()};
    shots.LoadTheme();
    shots.AddSource("test/canvas", std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                                       (wide ? "1280, 1130" : "720, 1280") + "\"/></Canvas>");
    platform::Node& root = shots.Instantiate("test/canvas", nullptr);
    auto* shown = shots.Instantiate("views/link_account", &root).GetComponentInChildren<LinkAccountUIView>();
    ASSERT_NE(shown, nullptr);
    static_cast<ui::BaseView*>(shown)->Initialize();
    // The fixture's one mediator serves both layouts. It is detached first, which on the first
    // pass happens before it was ever attached.
    mediator.Remove();
    mediator.Initialize({static_cast<ui::BaseView*>(shown)});
    platform::Renderer renderer;
    // Lets three frames pass so the last click shows, captures the screen, and checks it.
    // ASSERT_TRUE leaves only this lambda, so the states after a failed capture are still looked
    // at.
    auto look = [&](const std::string& name) {
      for (int i = 0; i < 3; ++i) {
        shot.RunFrames(1);
        routines.Step();
      }
      auto image =
          shot.Canvases().Capture(renderer, shot.ScreenSize(), platform::ParseColor("#0b0910").value());
      ASSERT_TRUE(image.Ok()) << image.ErrorText();
      platform::testing::SaveForViewing(image.Value(), name + (wide ? "_landscape" : "_portrait"));
      // The screen draws the game's pictures, not the glyphs standing in for them.
      EXPECT_EQ(ui::testing::StandInPictures(shot.GetWorld()), std::vector<std::string>{})
          << name + (wide ? "_landscape" : "_portrait");
      // Labels in hidden groups are passed over; each of them is checked in the state that shows
      // it.
      for (platform::Label* label : shown->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy())
          EXPECT_FALSE(label->Overflows())
              << name << ": " << label->OwnerNode().Path() << " " << label->Text();
    };
    look("link_panel");
    ConnectDevicePopup& popup = *shown->ConnectDevicePopup();
    shown->OnDeviceLinkClick();
    look("link_panel_device");
    popup.OnOldDeviceClick();
    // 599 seconds give 09:59, so the timer is drawn with all four digits in use.
    popup.OnGotCode("k7q2m9x4", 599);
    look("link_panel_old_device");
    popup.Close();
    shown->OnDeviceLinkClick();
    popup.OnNewDeviceClick();
    // Of the messages the popup test lists, the one for Expired is the longest, which makes it the
    // hardest to fit.
    mediator.OnLinkByCodeError(model::LinkTaskError::Expired);
    look("link_panel_new_device");
    // Must come before the end of the round, when the local library and host go away together with
    // the view the mediator holds.
    mediator.Remove();
  }
}

}  // namespace
}  // namespace orvik::features::accounts
