// The settings screen from its shipped template: the rows it shows, the settings its taps ask for,
// the language chooser, the promo code, the deletion's confirmation and the rows that lead elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "config/constants/global_config.h"
#include "config/realms/realms_config.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "features/settings/install.h"
#include "features/settings/screen/settings_ui_mediator.h"
#include "features/settings/screen/settings_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/chat/chat_controller.h"
#include "model/events/gameplay_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/canvas_resources.h"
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
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ritual_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::settings {
namespace {

using model::PromoUseResult;

// Falls back to the working directory when ORVIK_SOURCE_DIR is unset, so the tests then have to be
// started beside the "content" folder.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// The shared table's texts, with the language it reports chosen by the test.
class Texts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return Table().Get(key); }
  bool HasKey(std::string_view key) const override { return Table().HasKey(key); }
  // Reports the field and not the shared table's own language. A test can therefore claim
  // "klingon" while every text still comes from the loaded table.
  std::string Language() const override { return language; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return Table().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override {
    return Table().Join(keys, separator);
  }
  // This is the process-wide table, the same object the language test reads after the switch.
  // Changes made to it outlast the fixture's Texts.
  static localization::Localization& Table() { return localization::Localization::Shared(); }
  std::string language = "english";
};

// Holds the flag and announces nothing when it changes, so a test that wants the screen to notice
// must send the event itself. Notifications() throws to make any use of the service by the screen
// fail loudly.
class NotificationsChoice final : public model::ILocalNotificationsController {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  model::ILocalNotifications2& Notifications() override { throw std::logic_error("not used"); }
  void ResetNotifications() override {}
  bool enabled = true;
};

// Only the auto-translate answers vary; the rest are fixed replies that satisfy the interface. A
// call that does reach GetMessages throws, since there is no collection to return a reference to.
class Chat final : public model::IChatController {
 public:
  bool AutoTranslateSupported() const override { return supported; }
  bool AutoTranslateDisabled() const override { return disabled; }
  void SetAutoTranslateDisabled(bool value) override { disabled = value; }
  std::int32_t Limit() const override { return 0; }
  // This and the two getters below return references to members, so the fake has to outlive
  // whoever keeps them.
  const std::vector<model::ChatType>& UpdateOrder() const override { return _order; }
  const std::optional<std::string>& LocalChatID() const override { return _none; }
  const std::optional<std::string>& LocalChatFlag() const override { return _none; }
  bool Initialized() const override { return true; }
  bool CanReadChat(model::ChatType) const override { return false; }
  model::ChatWritePermission CanWriteToChat(model::ChatType, std::int32_t) const override {
    return model::ChatWritePermission::CantRead;
  }
  std::string GetChatName(model::ChatType) const override { return {}; }
  bool ChatExists(const std::string&) const override { return false; }
  model::IChatMessageCollection& GetMessages(model::ChatType) override { throw std::logic_error("not used"); }
  void RequestNewMessages(model::ChatType, Finished) override {}
  void GetHistory(model::ChatType, Finished) override {}
  std::int32_t GetOnlineCount(model::ChatType) const override { return 0; }
  void DeleteUnsent(model::ChatType, const model::ChatMessageId&) override {}
  void SendTextMessage(model::ChatType, const std::string&, Sent) override {}
  void SendIgnoreMessage(model::ChatType, const std::string&, const std::string&, std::int32_t) override {}
  void RetrySending(model::ChatType, const model::ChatMessageId&, Sent) override {}
  void SendBossSiege(const std::string&) override {}
  void SendLairSiege(const std::string&) override {}
  void SendRecipe(std::int32_t) override {}
  void LearnRecipe(const std::string&, std::function<void(std::optional<config::RecipeData>)>) override {}
  void RefreshChat(model::ChatType) override {}
  bool IsBlocked(const std::string&) const override { return false; }

  // Off by default, which keeps the translation row hidden; tests turn it on before Open.
  bool supported = false;
  bool disabled = false;

 private:
  std::vector<model::ChatType> _order;
  std::optional<std::string> _none;
};

// Answers every redemption at once with `result`, and keeps the codes sent.
class Promos final : public model::IPromosController {
 public:
  // A coroutine, even though it never suspends for work: co_return is what gives it the Steps
  // result. The code is taken by value so that the coroutine owns its copy. Tests step the
  // routines after a click before they read the outcome.
  generic::Steps TryToUsePromoCode(std::string code, std::function<void(PromoUseResult)> done,
                                   bool silent) override {
    codes.push_back(code);
    EXPECT_FALSE(silent);
    // The callback may be empty, and calling an empty std::function would throw.
    if (done) done(result);
    co_return;
  }
  std::vector<std::string> codes;
  PromoUseResult result = PromoUseResult::UsedSuccessfully;
};

// Gives every realm the same name key, so the realm row reads "Duskmoor" whatever id the profile
// holds. switchable decides whether that row is offered at all, and starts false.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    realm.NameKey = "REALM_1";
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return switchable; }
  bool switchable = false;
};

// Wires a real mediator and view to fakes. SetUp stops short of attaching the two, so a test can
// first arrange settings, platform and realm and then call Open. The mediator is declared after
// the notifiers and fakes it points to, so it is destroyed before them.
class SettingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The preferences are shared by the whole process. Writing the key here keeps an orientation
    // stored by one test from deciding what the next one sees.
    engine::PlayerPrefsWithCache::Shared().SetString(engine::OR::PrefKey, "");
    user.player.ID = "me";
    // The mediator holds plain pointers to the fixture's members, and all of them are set before
    // Initialize runs in Open.
    mediator.SettingsNotifier = &settings;
    mediator.UINotifier = &uiEvents;
    mediator.GameplayNotifier = &gameplay;
    mediator.GlobalConfig = &global;
    mediator.RealmsConfig = &realms;
    mediator.UserProfile = &user;
    mediator.GameSettings = &gameSettings;
    mediator.ChatController = &chat;
    mediator.LocalNotifications = &notifications;
    mediator.PromosController = &promos;
    mediator.RoutineExecutor = &routines;
    mediator.ScreenFade = &fade;
    mediator.Localization = &texts;
    mediator.PopupManager = &popups;
    // The commands' part: each request changes the setting it names.
    settings.Subscribe<model::SettingsEvents::ChangeSoundsSettings>(
        model::SettingsEvents::ChangeSoundsSettings::Handler::Closure([this](bool on) {
          // The request is logged and then applied to gameSettings, so soundRequests shows what
          // was asked for even if the screen displays something else.
          soundRequests.push_back(on);
          gameSettings.SetSoundsIsOn(on);
        }));
    uiEvents.Subscribe<model::UIEvents::ShowBlacklistView>(
        model::UIEvents::ShowBlacklistView::Handler::Closure([this] { ++blacklistOpened; }));
    gameplay.Subscribe<model::GameplayEvents::DeleteAccount>(
        model::GameplayEvents::DeleteAccount::Handler::Closure([this] { ++deletions; }));
    library.AddSource("test/canvas",
                      "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/settings_view", &canvas).GetComponentInChildren<SettingsUIView>();
    ASSERT_NE(view, nullptr);
    // Prepares the view alone. Until Open hands it to the mediator, its clicks have nobody to
    // answer them.
    static_cast<ui::BaseView*>(view)->Initialize();
  }
  // The platform is a process-wide setting, so a test that chose Steam must not pass it on. Remove
  // also runs after tests that have already called it, so it has to accept a second call.
  void TearDown() override {
    mediator.Remove();
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  }
  // Attaches the mediator to the view and runs one frame. It may be called again after Remove,
  // which is how the version test reopens the screen.
  void Open() {
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
  }
  // Advances the scene and then the routines, once each per frame. Coroutine work started by the
  // mediator moves on only through routines.Step(), so running the host alone would leave a promo
  // code or a language change unfinished.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // Null is checked at both steps because a row or its button may be absent from the template. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  static void Tap(SettingsToggleBlock* block) {
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->Button(), nullptr);
    block->Button()->Press();
  }

  // Comes first so that the English texts are in place before the other members are built and go
  // away after them.
  ui::testing::EnglishTexts english;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::IGameplayEvent> gameplay;
  config::GlobalConfig global;
  Realms realms;
  testing::FakeMember user;
  model::GameSettings gameSettings;
  Chat chat;
  NotificationsChoice notifications;
  Promos promos;
  generic::RoutineRunner routines;
  ui::testing::RecordingFade fade;
  Texts texts;
  loot::testing::RecordingPopups popups;
  // Keep this below the services above: reverse destruction then ends the mediator while its
  // pointers are still valid.
  SettingsUIMediator mediator;
  SettingsUIView* view = nullptr;
  std::vector<bool> soundRequests;
  int blacklistOpened = 0;
  int deletions = 0;
};

// Errors from the whole library are narrowed to the settings folder and the main view, so the test
// answers for this feature's templates alone.
TEST(SettingsTemplates, TheSettingsScreenLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, Content());
  for (const std::string& error : library.CheckAll())
    if (error.find("content/settings/") != std::string::npos ||
        error.find("views/settings_view") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_F(SettingsScreenTest, OpeningShowsTheSettingsInForce) {
  // The settings are changed before Open, since the test is about what the screen reads at
  // opening. Notifications, for one, start enabled in the fake, so a row that ignored its source
  // would show the wrong state.
  gameSettings.SetSoundsIsOn(false);
  gameSettings.SetNumbersFormatIsScientific(true);
  notifications.enabled = false;
  Open();
  EXPECT_EQ(view->Sounds()->State(), false);
  // Several rows can have a label of this name, and the lookup yields the first, which is the
  // sound row's.
  EXPECT_EQ(view->Text("_header"), "Sound: off") << "the first row's header";
  EXPECT_EQ(view->Notations()->State(), true);
  EXPECT_EQ(view->Notifications()->State(), false);
  EXPECT_EQ(view->Orientation()->State(), true) << "no stored choice is portrait";
  EXPECT_EQ(view->Text("_languageTitle"), "Language: English");
  const std::string build = std::to_string(engine::Settings::Build());
  // The branch name comes before the build number, and the number takes its place when there is no
  // branch: build 12 without a branch reads "Version 12 #12".
  EXPECT_EQ(
      view->Text("_version"),
      "Version " + (engine::Settings::Branch().empty() ? build : engine::Settings::Branch()) + " #" + build);
  // Follows from the fakes' defaults: switchable and supported are both false until a test sets
  // them.
  EXPECT_FALSE(view->Shown("_realmRoot")) << "one realm has nothing to switch to";
  EXPECT_FALSE(view->Shown("_translateBlock")) << "the chat offers no translation";
  EXPECT_FALSE(view->Shown("_qualityRoot")) << "the desktop chooses no quality";
  EXPECT_FALSE(view->Shown("_promoRoot")) << "promo codes belong to the store client's editions";
  EXPECT_FALSE(view->Shown("_deleteRoot")) << "the deletion waits for the build the constants name";
}

TEST_F(SettingsScreenTest, RowsThatDependOnThePlatformAndTheRealm) {
  const std::int32_t build = engine::Settings::Build();
  // The argument is the build from which deletion is offered. The running build itself qualifies,
  // and one higher does not. These two checks stand before SetPlatform because the same call gives
  // false on Steam, as the last line of the test shows.
  EXPECT_TRUE(SettingsUIMediator::DeleteShown(build));
  EXPECT_FALSE(SettingsUIMediator::DeleteShown(build + 1)) << "an older build offers no deletion";
  realms.switchable = true;
  chat.supported = true;
  // Has to precede Open, which decides the rows from the platform, realm and chat as they are at
  // that moment.
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  Open();
  EXPECT_TRUE(view->Shown("_realmRoot"));
  // The name comes from the Realms fake, which answers REALM_1 for any id.
  EXPECT_EQ(view->Text("_realmHeader"), "Realm: Duskmoor");
  EXPECT_TRUE(view->Shown("_translateBlock"));
  EXPECT_TRUE(view->Shown("_promoRoot"));
  EXPECT_EQ(view->Text("_promoDescription"), "Enter a promo code to receive its reward.");
  EXPECT_FALSE(SettingsUIMediator::DeleteShown(build)) << "no deletion on that store";
}

// Two taps are needed to show that the second request starts from the new state: asking for false
// twice would also pass a single-tap test.
TEST_F(SettingsScreenTest, TappingASwitchTwiceAsksForBothValuesAndShowsEach) {
  chat.supported = true;
  Open();
  Tap(view->Sounds());
  EXPECT_EQ(view->Sounds()->State(), false);
  Tap(view->Sounds());
  EXPECT_EQ(soundRequests, (std::vector<bool>{false, true}));
  EXPECT_EQ(view->Sounds()->State(), true);

  Tap(view->Translate());
  // The switch shows the disabled flag as it is, not inverted: one tap takes disabled from false
  // to true and the row's state becomes true with it.
  EXPECT_TRUE(chat.disabled);
  EXPECT_EQ(view->Translate()->State(), true);

  // A change made elsewhere reaches the open screen.
  notifications.enabled = false;
  // The fake controller sends no event of its own, so the test plays the other party: it changes
  // the flag and then announces it.
  settings.Notify<model::SettingsEvents::NotificationSettingsChanged>(false);
  EXPECT_EQ(view->Notifications()->State(), false);
}

TEST_F(SettingsScreenTest, TheOrientationIsStoredForTheNextStartAndSaysSo) {
  engine::PlayerPrefsWithCache& prefs = engine::PlayerPrefsWithCache::Shared();
  // Stores a value the screen does not know before opening, to show that it is read as portrait
  // and not rejected.
  prefs.SetString(engine::OR::PrefKey, "upside-down");
  Open();
  EXPECT_EQ(view->Orientation()->State(), true) << "any other value is portrait";
  // The row shows on phones only; its taps reach the screen the same way.
  view->Orientation()->OnClick.Dispatch();
  // The first tap leaves portrait, so the stored word becomes "landscape" and the state turns
  // false, because true stands for portrait.
  EXPECT_EQ(prefs.GetString(engine::OR::PrefKey), "landscape");
  EXPECT_EQ(view->Orientation()->State(), false);
  // One notice after the first tap. The change applies at the next start, so without the popup the
  // player would see the switch move and nothing else happen.
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1U);
  view->Orientation()->OnClick.Dispatch();
  EXPECT_EQ(prefs.GetString(engine::OR::PrefKey), "");
}

TEST_F(SettingsScreenTest, APromoCodeIsSentWithoutItsTrailingSpacesAndItsResultShown) {
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  Open();
  platform::InputField* field = view->PromoInput();
  ASSERT_NE(field, nullptr);
  // Three spaces are all trailing, so trimming leaves nothing to send, and the description keeps
  // its prompt.
  field->SetText("   ", false);
  view->OnPromoClick();
  EXPECT_TRUE(promos.codes.empty()) << "a blank code sends nothing";
  EXPECT_EQ(view->Text("_promoDescription"), "Enter a promo code to receive its reward.");

  struct Case {
    PromoUseResult result;
    const char* shown;
  };
  // Each pass sets the fake's answer, types the code again and clicks, so the four results are
  // checked on one open screen and each text has to replace the one before.
  for (const Case& c : {Case{PromoUseResult::UsedSuccessfully, "The promo code is redeemed."},
                        Case{PromoUseResult::AlreadyUsed, "You have already used this promo code."},
                        Case{PromoUseResult::DoesntExist, "There is no such promo code."},
                        Case{PromoUseResult::CantUse, "This promo code can no longer be used."}}) {
    promos.result = c.result;
    field->SetText("  GLOOM 7 \t", false);
    view->OnPromoClick();
    // Gives the redemption routine a step in which to deliver its result before the text is read.
    Frames(1);
    EXPECT_EQ(view->Text("_promoDescription"), c.shown);
  }
  // Only the end is trimmed: "  GLOOM 7 \t" loses its last space and tab but keeps the two leading
  // spaces and the one inside.
  EXPECT_EQ(promos.codes.back(), "  GLOOM 7");
}

TEST_F(SettingsScreenTest, DeletionAsksForTheKeywordFirstAndOnlyThenDeletes) {
  Open();
  // The click must lead to a popup and nothing more; deletions is still 0 when it is checked
  // below.
  view->OnDeleteClick();
  ASSERT_EQ(popups.Count<ui::ConfirmationPopup>(), 1U);
  EXPECT_TRUE(popups.shown[0].force) << "the question comes before anything queued";
  auto args = popups.Args<ui::ConfirmationPopupArgs>(0);
  EXPECT_EQ(args->ConfirmationText, "DELETE");
  EXPECT_EQ(args->Text2, "To confirm, type DELETE below.");
  EXPECT_EQ(args->Error, "The text does not match");
  EXPECT_EQ(deletions, 0);
  // Calls the confirm callback directly, which bypasses the typed keyword. The keyword comparison
  // is therefore checked on its own at the end of the test.
  args->OnConfirm();
  EXPECT_EQ(deletions, 1);
  const std::string typed = " delete ";
  // The comparison ignores case and surrounding spaces, so " delete " matches "DELETE".
  EXPECT_TRUE(ui::ConfirmationPopup::CompareStrings(&typed, &args->ConfirmationText));
}

TEST_F(SettingsScreenTest, TheLanguageChooserMarksTheFirstEntryForAnUnknownLanguageAndSwitchesToIt) {
  Open();
  // Set after Open, so the chooser has to ask for the language when it is opened and cannot rely
  // on what it was at the start.
  texts.language = "klingon";
  view->OnLanguageClick();
  SettingsLanguagePopup* popup = view->LanguagePopup();
  ASSERT_TRUE(popup->IsShown());
  // An unknown language falls back to index 0, and the mediator's selection agrees with the mark:
  // the first entry is "english". Pressing OK without touching the list then has a valid choice to
  // apply.
  EXPECT_EQ(popup->SelectedIndex(), 0);
  EXPECT_EQ(mediator.SelectedLanguage(), "english");
  popup->LanguageOkClicked.Dispatch();
  // The switch runs as a routine, so it gets a few frames to finish before the popup and the
  // language are checked.
  Frames(3);
  EXPECT_FALSE(popup->IsShown());
  // Read from the shared table, since the Texts fake goes on reporting "klingon" whatever the
  // mediator does.
  EXPECT_EQ(localization::Localization::Shared().CurrentLanguage(), "english");

  view->OnLanguageClick();
  // Cancelling closes the popup at once; unlike OK, it needs no frames in between.
  popup->LanguageCancelClicked.Dispatch();
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(SettingsScreenTest, TheFifthTapOnTheVersionSwitchesTheMonitorAndReopeningCountsAnew) {
  int switched = 0;
  // The switch is static and outlives the mediator, and the lambda refers to a local variable.
  // That is why the test ends by installing an empty one: a later test's taps would otherwise
  // reach a variable that is gone.
  SettingsUIMediator::SetOverlaySwitch([&] { ++switched; });
  Open();
  for (int tap = 0; tap < 4; ++tap) view->OnVersionClick();
  EXPECT_EQ(switched, 0);
  view->OnVersionClick();
  EXPECT_EQ(switched, 1);
  // Leaves three taps pending when the screen closes. If the count survived, the second of the
  // four taps after reopening would be the fifth and switched would reach 2 too early.
  for (int tap = 0; tap < 3; ++tap) view->OnVersionClick();
  mediator.Remove();
  Open();
  for (int tap = 0; tap < 4; ++tap) view->OnVersionClick();
  EXPECT_EQ(switched, 1) << "the taps before the screen closed no longer count";
  view->OnVersionClick();
  EXPECT_EQ(switched, 2);
  SettingsUIMediator::SetOverlaySwitch({});
}

TEST_F(SettingsScreenTest, TheBlacklistRowOpensTheBlacklist) {
  Open();
  view->OnBlacklistClick();
  EXPECT_EQ(blacklistOpened, 1);
  // The view stays alive after Remove, so the same click can be repeated on it. The unchanged
  // count shows that the mediator has let go of the view's events.
  mediator.Remove();
  view->OnBlacklistClick();
  EXPECT_EQ(blacklistOpened, 1) << "a closed screen asks for nothing";
}

}  // namespace
}  // namespace orvik::features::settings

namespace orvik::features::settings {
namespace {

// The screen as the player sees it in both layouts, every row shown, with no text cut off. Set
// ORVIK_SAVE_RENDERS to a folder to look at the pictures.
class SettingsLookTest : public SettingsScreenTest {};

TEST_F(SettingsLookTest, EveryRowShowsWithNothingClippedInBothLayouts) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // The realm, translation and promo rows each depend on one of these settings, and all must be in
  // place before the mediator is initialized in the loop.
  realms.switchable = true;
  chat.supported = true;
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  struct Layout {
    const char* name;
    glm::ivec2 screen;
    const char* slot;
  };
  // Each layout gives a screen size and the slot the view sits in. The slot narrows the view, so
  // labels are measured at the width they have there and not across the whole canvas.
  for (const Layout& layout :
       {Layout{"settings_portrait", {720, 1280}, R"(anchor="stretch" inset="0, 0, 198, 0")"},
        Layout{"settings_landscape", {1280, 720}, R"(anchor="right-stretch" width="640" pos="-112, 0")"}}) {
    platform::HeadlessHost shot{layout.screen};
    platform::TemplateLibrary shots{shot.GetWorld(), Content()};
    shots.LoadTheme();
    // Chooses the canvas reference by the screen's shape: 720 x 1280 gives "720, 1280", while 1280
    // x 720 gives "1280, 1130", taller than the screen itself.
    const int reference = layout.screen.x > layout.screen.y ? 1130 : 1280;
    shots.AddSource("test/canvas", std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                                       (layout.screen.x > layout.screen.y ? "1280, " : "720, ") +
                                       std::to_string(reference) + "\"/><Node id=\"slot\" " + layout.slot +
                                       "/></Canvas>");
    platform::Node& canvas = shots.Instantiate("test/canvas", nullptr);
    SettingsUIView* shown = shots.Instantiate("views/settings_view", canvas.Find("slot"))
                                .GetComponentInChildren<SettingsUIView>();
    ASSERT_NE(shown, nullptr);
    static_cast<ui::BaseView*>(shown)->Initialize();
    // Detaches the mediator from any earlier view before it takes this one. On the first pass
    // nothing has been attached, because this test does not call Open, so Remove must accept that
    // too.
    mediator.Remove();
    mediator.Initialize({static_cast<ui::BaseView*>(shown)});
    // Leaves a result message on the promo row, so its text is measured along with the code in the
    // field.
    promos.result = PromoUseResult::CantUse;
    shown->PromoInput()->SetText("WINTER-FEAST", false);
    shown->OnPromoClick();
    shown->ShowDelete(true);  // the deletion's row belongs to other editions than the promo code's
    platform::Renderer renderer;
    auto look = [&](const std::string& name) {
      // Steps this layout's own host together with the fixture's routines. Frames() would not do,
      // as it drives the fixture's host and leaves the scene being captured still.
      for (int i = 0; i < 3; ++i) {
        shot.RunFrames(1);
        routines.Step();
      }
      auto image =
          shot.Canvases().Capture(renderer, shot.ScreenSize(), platform::ParseColor("#0b0910").value());
      ASSERT_TRUE(image.Ok()) << image.ErrorText();
      platform::testing::SaveForViewing(image.Value(), name);
      // The screen draws the game's pictures, not the glyphs standing in for them.
      EXPECT_EQ(ui::testing::StandInPictures(shot.GetWorld()), std::vector<std::string>{}) << name;
      // Checks every active label, rows scrolled out of sight included, and names the label's path
      // so that a failure can be traced to its template.
      for (platform::Label* label : shown->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy())
          EXPECT_FALSE(label->Overflows())
              << name << ": " << label->OwnerNode().Path() << " " << label->Text();
    };
    look(layout.name);
    platform::ScrollRect* scroll = shown->OwnerNode().GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Moves the list to its other end, so the rows that did not fit in the first picture appear in
    // the second.
    scroll->SetNormalizedPosition({0, 0});
    look(std::string(layout.name) + "_end");
    shown->OnLanguageClick();
    // Taken with the language chooser open, so its labels go through the same overflow check.
    look(std::string(layout.name) + "_language");
    // The view dies with this pass's host, so the mediator must release it before the scope ends.
    mediator.Remove();
  }
}

}  // namespace
}  // namespace orvik::features::settings
