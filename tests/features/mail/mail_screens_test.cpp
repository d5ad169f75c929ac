// The mail screens in the game's UI root, in each screen shape: the list of letters by age with its
// tabs' unread marks, a letter opened in the side panel or on the letter screen and read there, and
// the rows a delete leaves.
#include "mail_fixture.h"

#include "config/heroes/hero_entries.h"
#include "engine/preferences/cached_preferences.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/loot/install.h"
#include "features/loot/loot_popups.h"
#include "features/mail/compose/clan_mail_ui_mediator.h"
#include "features/mail/compose/clan_mail_ui_view.h"
#include "features/mail/compose/send_letter_mediator.h"
#include "features/mail/compose/send_letter_view.h"
#include "features/mail/compose/send_units_popup.h"
#include "features/mail/install.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/letter/letter_view_portrait_mediator.h"
#include "features/mail/letter/letter_views.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_mediator.h"
#include "features/mail/requests/mail_requests.h"
#include "localization/localization.h"
#include "model/clans/clan.h"
#include "model/players/avatar.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/online_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::mail::testing {
namespace {

using model::ViewType;

// The shipped English texts as the mail's services read them.
class SharedTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override {
    return localization::Localization::Shared().Get(key);
  }
  bool HasKey(std::string_view key) const override {
    return localization::Localization::Shared().HasKey(key);
  }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return localization::Localization::Shared().Format(key, arguments);
  }
  // A joined text comes back empty whatever the arguments, so a test that reads a text built
  // through this service's Join finds nothing there. The other calls pass on to the process-wide
  // shared texts.
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }
};

// Plays a connection that never drops: Connected stays true and the session counter stays 1, so
// Connect and Disconnect change nothing a mediator could react to.
class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return true; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
};

// Takes the place of the mail's network requests. Of its calls only RequestMail leaves a trace, in
// `fetches`. No removed letter is reported as awaiting confirmation, and the time that goes with
// that answer is the greatest DateTime there is.
class CountingReqs final : public INetMailReqs {
 public:
  generic::DateTime UnconfirmedRemovedLetterTime() const override { return generic::DateTime::MaxValue(); }
  bool HasUnconfirmedRemovedLetters() const override { return false; }
  void FlushDeleted() override {}
  void RequestMail() override { ++fetches; }
  // Both create calls return a null task, so no letter can be sent through this object. The tests
  // watch the SendLetter event, or the view's own signal, to see what a letter would carry.
  std::shared_ptr<net::RequestTask> CreateSendClanMessageReq(const std::string&,
                                                             const std::vector<std::string>&,
                                                             const std::vector<config::LootData>&,
                                                             const std::string&,
                                                             const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<LetterTask> CreateSendPrivateMessageReq(const std::string&,
                                                          const std::vector<config::LootData>&,
                                                          const std::string&, const std::string&) override {
    return nullptr;
  }
  int fetches = 0;
};

// Answers each lookup with a newly made avatar that has the same icon, whichever player is asked
// for. A test therefore cannot tell two players apart by their avatars, and needs no profile data
// for the ids it makes up.
class IconAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override { return Icon(); }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return Icon();
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(
      const std::vector<std::string>& keys, bool, bool) const override {
    // The map starts with an entry under the empty key, so it is never empty even when no keys are
    // asked for. A key given twice ends as one entry, since the second assignment replaces the
    // first.
    std::map<std::string, std::shared_ptr<const model::IAvatar>> avatars{{"", Icon()}};
    for (const auto& key : keys) avatars[key] = Icon();
    return avatars;
  }
  static std::shared_ptr<const model::IAvatar> Icon() {
    auto avatar = std::make_shared<model::Avatar>();
    avatar->icon = "UI_hero02";
    return avatar;
  }
};

// One public field feeds each of the level getters, and the setters do nothing, so the level
// changes only when a test assigns `level`. The start value of 400 is the level from which the
// tests expect loot to be attachable; at 399 they expect Attaching::Locked.
class Progress final : public model::IProgressProfile {
 public:
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return level; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  std::int32_t level = 400;
};

// Binds the clan mail screen for the test, which fills it as the clan's mediator would.
class ClanMailBinding final : public ui::BaseMediator<ClanMailUIView> {
 public:
  void Initialize(const std::vector<std::any>& initParams) override { InitializeView(initParams); }
  void Remove() override { RemoveView(); }
};

// The heroes' components, which the letter's best heroes are drawn with, once for the process.
void InstallHeroPortraits() {
  auto& registry = platform::ComponentRegistry::Global();
  // The global registry outlives a single test, and Bind runs once for each screen shape, so this
  // line is reached many times. Finding HeroPortrait there is taken as the sign that the heroes'
  // whole set is already installed.
  if (registry.Find(typeid(heroes::HeroPortrait)) == nullptr) heroes::InstallHeroesComponents(registry);
}

// The mediators and the services they use are members here, while the UiFixture is a local of each
// test, often of each pass through a loop. The mediators keep pointers into that UiFixture, which
// are good only as long as it lives, so Bind must be called again for each new one before a screen
// is opened.
class MailScreensTest : public MailTest {
 protected:
  void SetUp() override {
    MailTest::SetUp();
    // The base's set-up has to come first, and the texts are put into the factory before
    // OnInjected is called, so that they are in place for anything that call does with them.
    factory.Localization = &english;
    factory.OnInjected();
  }

  // Sets the received letters to p1, c1 and r1 and the sent ones to none. Clearing first matters
  // to the looping test, whose previous pass has read r1 and removed p1. The text of p1 goes past
  // both limits of a preview, with four lines and a first line longer than 55 characters. The
  // explicit created_at of r1 is what parts it from the other two in the list.
  void Fill() {
    controller.Clear();
    controller.UpdateMail(
        List(
            {Letter(
                 "p1", "private_mail", 1,
                 R"({"text":"Meet me at the crypt gate at dusk. Bring the torches, and the long rope too, since the stairs are gone.\nAnd a second line\nand a third\nand a fourth"})",
                 R"("thread_id":"t1")"),
             Letter("c1", "clan_mail", 3, R"({"text":"Clan war tonight, {0} leads the charge!"})",
                    R"("thread_id":"t2")"),
             Letter(
                 "r1", "level_reward", 1, "{}",
                 R"("items":{"1":500,"2":3},"expires_at":"2026-04-03T12:00:00Z","created_at":"2026-03-20T10:00:00Z")")}),
        List({}));
  }

  // Prepares a new UiFixture for the mail screens. Components go in before any template that uses
  // them is instantiated, and the views are mapped before Start. The fields of the mediators are
  // filled last, but still before the test opens a screen, because an opened screen works through
  // these pointers at once.
  void Bind(ui::testing::UiFixture& ui) {
    InstallComponents(platform::ComponentRegistry::Global());
    loot::InstallComponents(platform::ComponentRegistry::Global());
    InstallHeroPortraits();
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // Each mapping hands out the address of a member of this fixture instead of making a mediator.
    // The test can therefore set fields on, and call, the same mediator that drives the open
    // screen.
    ui.map.Add(ViewType::MailView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
    ui.map.Add(ViewType::SendLetterView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &compose; });
    ui.map.Add(ViewType::ClanMailView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &clanMail; });
    ui.map.Add(ViewType::LetterViewPortrait,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &portrait; });
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.MailNotifier = &mailEvents;
    mediator.GlobalNotifier = &globalEvents;
    mediator.MailController = &controller;
    mediator.RoutineExecutor = &ui.routines;
    mediator.Reqs = &reqs;
    mediator.GlobalConf = &global;
    mediator.ScreenManager = ui.screens;
    mediator.OnlineController = &online;
    mediator.DateTimeProvider = &clock;
    mediator.ProfileHelper = &avatars;
    mediator.UserProfile = &me;
    mediator.LootDescriber = &describer;
    mediator.PopupManager = ui.popups;
    mediator.Localization = &english;
    portrait.Mail = &controller;
    portrait.ScreenManager = ui.screens;
    portrait.LootDescriber = &describer;
    portrait.User = &me;
    portrait.DateTimeProvider = &clock;
    portrait.MailNotifier = &mailEvents;
    compose.MailNotifier = &mailEvents;
    compose.UINotifier = ui.ui;
    compose.ScreenManager = ui.screens;
    compose.LootDescriber = &describer;
    compose.UserProfile = &me;
    compose.ProgressProfile = &progress;
    compose.PopupManager = ui.popups;
    compose.Localization = &english;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }

  // Switches a tab on as a tap does.
  static void Tab(MailUIView& view, FilterType type) {
    // The tab is found by its filter type and not by its node's name, and inactive nodes are
    // searched too, so a tab that the current layout hides still counts. The Toggle on the same
    // node is then switched on. If no tab has the type, nothing happens and no failure is
    // recorded.
    for (auto* tab :
         view.OwnerNode().GetComponentsInChildren<MailUIToggle>(platform::Search::IncludeInactive))
      if (tab->type == type) tab->OwnerNode().GetComponent<platform::Toggle>()->SetIsOn(true);
  }
  MailUIView* Mail(ui::testing::UiFixture& ui) {
    // Gives null when the screen is not open or its view has another type, so a test asserts on
    // the result before it uses it.
    return dynamic_cast<MailUIView*>(ui.screens->GetView(ViewType::MailView));
  }

  void Look(ui::testing::UiFixture& ui, const std::string& what, glm::ivec2 screen) {
    // Pictures need the shared window. Without one the capture is skipped and the test goes on, so
    // none of the expectations may depend on Look having run. With one, "list" is stored under
    // "mail_list_" followed by the screen's name.
    if (!platform::testing::SharedWindow()) return;
    ui::testing::CaptureWithoutClipping(ui, "mail_" + what + "_" + ui::testing::ScreenName(screen));
  }

  // Members are built in the order they are declared and destroyed in the reverse order, so the
  // texts' file stands before the services and mediators below and goes after them.
  ui::testing::EnglishTexts englishFile;
  SharedTexts english;
  Online online;
  CountingReqs reqs;
  IconAvatars avatars;
  MailUIMediator mediator;
  LetterViewPortraitMediator portrait;
  Progress progress;
  SendLetterMediator compose;
  ClanMailBinding clanMail;
};

TEST_F(MailScreensTest, TheListGroupsLettersByAgeMarksTheTabsAndOpensALetterWhereTheScreenLeavesRoom) {
  for (glm::ivec2 screen : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(screen));
    Fill();
    // Only the counter starts again here. The mediator lives through all the passes and still
    // knows of its earlier fetch, which is why the first screen expects one request and a later
    // one expects none.
    reqs.fetches = 0;
    ui::testing::UiFixture ui(screen);
    Bind(ui);
    ui.Open(ViewType::MailView);
    ui.Frames(3);
    MailUIView* view = Mail(ui);
    ASSERT_NE(view, nullptr);
    // The first opening fetches at once; one within five seconds of that fetch waits.
    EXPECT_EQ(reqs.fetches, screen == ui::testing::Screens().front() ? 1 : 0);
    // Two of today, then the reward of last week under its own header.
    ASSERT_EQ(view->Rows().size(), 5U);
    // A row without Info is a header. The five rows are a header, p1, c1, a second header and r1,
    // so the letters stand at 1, 2 and 4.
    EXPECT_FALSE(view->Row(0)->Info);
    EXPECT_EQ(view->Row(1)->Info->ID, "p1");
    EXPECT_FALSE(view->Row(3)->Info);
    EXPECT_EQ(view->Row(4)->Info->ID, "r1");
    // The filter None is the tab that lists letters of any kind. The marks come from unread
    // letters: p1 marks Private, r1 marks Ingame, and both mark None. The clan letter c1 is in the
    // list too but leaves its tab unmarked.
    EXPECT_TRUE(view->Toggles()->MarkerShown(FilterType::None));
    EXPECT_TRUE(view->Toggles()->MarkerShown(FilterType::Private));
    EXPECT_TRUE(view->Toggles()->MarkerShown(FilterType::Ingame));
    EXPECT_FALSE(view->Toggles()->MarkerShown(FilterType::Clan));
    Look(ui, "list", screen);
    // A fast leftward swipe opens a row to its delete button, once; a rightward one closes it.
    MailUIItem* row = nullptr;
    // Row gives the list's data, while a swipe needs the widget that draws it, so the active
    // widgets are searched for the one that holds p1. Headers have no MailInfo, hence the check
    // before the ID is read.
    for (auto* item : view->OwnerNode().GetComponentsInChildren<MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == "p1") row = item;
    ASSERT_NE(row, nullptr);
    std::vector<bool> switches;
    row->DeleteModeSwitch.Subscribe(generic::Handler<std::string, bool>::Closure(
        [&switches](std::string, bool open) { switches.push_back(open); }));
    row->OnSwipe(true);
    ui.Frames(10);
    EXPECT_TRUE(row->InDeleteMode());
    EXPECT_FLOAT_EQ(row->ContentX(), MailUIItem::DeleteStatePosition);
    // The second leftward swipe meets a row that is already open and must raise no event. The four
    // steps of open, open again, close and settle therefore leave exactly true and false in
    // `switches`. The frames run in between give the row time to slide to its end position before
    // ContentX is compared.
    row->OnSwipe(true);
    row->OnSwipe(false);
    ui.Frames(10);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(row->ContentX(), 0);

    // The last received letter is r1. The click is given straight to the mediator, as the list
    // would report it, and the letter must be read afterwards in either layout.
    mediator.OnMailUIItemButtonClicked(controller.IncomeLetters().back());
    ui.Frames(20);
    EXPECT_TRUE(controller.IncomeLetters().back()->Read());
    // In landscape the letter opens beside the list and becomes the selected one, and a second
    // click on the same letter deselects it. In portrait there is no room beside the list, so a
    // separate screen opens and has to be closed again before the list is looked at.
    if (ui.landscape) {
      EXPECT_EQ(view->SelectedLetter(), std::optional<std::string>("r1"));
      Look(ui, "reward_letter", screen);
      mediator.OnMailUIItemButtonClicked(controller.IncomeLetters().back());
      EXPECT_FALSE(view->SelectedLetter());
    } else {
      auto* letters = dynamic_cast<LetterViewPortrait*>(ui.screens->GetView(ViewType::LetterViewPortrait));
      ASSERT_NE(letters, nullptr);
      ASSERT_TRUE(letters->CurrentLetter());
      EXPECT_EQ(letters->CurrentLetter()->ID, "r1");
      Look(ui, "reward_letter", screen);
      // A swipe on the open letter moves to its neighbour. The letters stand as p1, c1, r1, so
      // going one back from r1 shows c1.
      letters->OnSwipe(false);
      ui.Frames(20);
      EXPECT_EQ(letters->CurrentLetter()->ID, "c1");
      Look(ui, "clan_letter", screen);
      portrait.OnClose();
      ui.Frames(3);
    }
    // r1 was the only unread letter of the Ingame kind, so reading it takes that tab's mark away,
    // whichever way the letter was opened.
    EXPECT_FALSE(view->Toggles()->MarkerShown(FilterType::Ingame));
    Tab(*view, FilterType::Favourite);
    ASSERT_NE(view->Row(0), nullptr);
    // Under Favourite the list begins with a counter row, which the other tab did not have. That
    // moves the letters down, and c1 is found at index 2.
    EXPECT_TRUE(view->Row(0)->IsCounter);
    EXPECT_EQ(view->Row(2)->Info->ID, "c1");
    Look(ui, "favourites", screen);
    Tab(*view, FilterType::None);
    controller.RemoveLetter("p1", false);
    ui.Frames(2);
    // Without p1 the rows are a header, c1, a header and r1. The first header stays because c1
    // still stands under it; it would go only with the last letter of its group.
    EXPECT_EQ(view->Rows().size(), 4U);
    // The screen is hidden while its UiFixture still exists, because the same mediator is bound to
    // a new one in the next pass.
    ui.screens->HideView(ViewType::MailView, false);
    ui.Frames(2);
  }
}

// An item as the player holds it, ready to be offered for attaching: `count` is the whole holding,
// not the amount to send. Only the id 1 gets the hero's icon; the other ids share the pack's.
std::shared_ptr<model::LootUIItemData> Held(std::int32_t id, std::int64_t count, std::string title) {
  auto item = std::make_shared<model::LootUIItemData>();
  item->Id = id;
  item->Count = generic::Quad(count);
  item->Icon = id == 1 ? "UI_hero02" : "opened_pack";
  item->Title = std::move(title);
  return item;
}

TEST_F(MailScreensTest, ALetterTakesLootWithinWhatThePlayerHoldsAndGoesWithItsText) {
  std::vector<std::shared_ptr<const model::SendLetterCommandParams>> sent;
  // The subscription is made once, outside the loop, because the notifier belongs to the fixture
  // and outlives each screen. Subscribing in each pass would record a letter several times, and
  // the check for exactly one would fail from the second pass on.
  mailEvents.Subscribe<model::MailEvents::SendLetter>(
      generic::Handler<std::shared_ptr<const model::SendLetterCommandParams>>::Closure(
          [&sent](std::shared_ptr<const model::SendLetterCommandParams> params) { sent.push_back(params); }));
  // Attaching needs both this permission and a high enough level, and Progress already supplies
  // 400. Without either, the AttachState check below would not give Enabled.
  me.account.CanSendLoot = true;
  for (glm::ivec2 screen : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(screen));
    ui::testing::UiFixture ui(screen);
    Bind(ui);
    // The recipient's id, his name and the id of the answered letter are handed over before the
    // screen opens. The first and the last come out again at the end, as the sent letter's
    // Recipients and PrevLetter.
    compose.SetData("you", "Rook of the Northern Barrow, Keeper of Ashen Gates", "p1");
    ui.Open(ViewType::SendLetterView);
    ui.Frames(2);
    auto* view = dynamic_cast<SendLetterView*>(ui.screens->GetView(ViewType::SendLetterView));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(compose.AttachState(), Attaching::Enabled);
    view->Input()->SetText("   ", true);
    view->OnSendClick();
    EXPECT_TRUE(sent.empty()) << "white space alone is no letter";

    // The loot stands in whole lines of the picker's grid, five a line on the tall screen and four
    // across the wide one, in the order offered and the empty places after it.
    auto* popup = view->Popup();
    {
      std::vector<std::shared_ptr<const model::LootUIItemData>> many;
      for (std::int32_t id = 1; id <= 9; ++id) many.push_back(Held(id, 1, "Item " + std::to_string(id)));
      // Only the layout of the grid is looked at here, so the callback for a chosen item does
      // nothing, and the popup is hidden again before the real attaching starts.
      popup->ShowSelection(many, [](std::int32_t, std::int64_t) {});
      ui.Frames(1);
      std::vector<std::int32_t> shown;
      for (auto* cell : popup->OwnerNode().GetComponentsInChildren<loot::CollectedLootUIItemButton>())
        shown.push_back(cell->Id());
      // Nine items on the wide screen need three lines of four, which makes 12 places with three
      // empty. On the tall one they would fit in two lines of five, yet three are laid out, making
      // 15 places with six empty. An empty place reports the id 0, which is why the offered ids
      // start at 1.
      const int columns = screen.x > screen.y ? 4 : 5;
      ASSERT_EQ(shown.size(), static_cast<std::size_t>(columns * 3)) << "three whole lines";
      for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], i < 9 ? static_cast<std::int32_t>(i) + 1 : 0) << "place " << i;
      EXPECT_EQ(popup->Rows(), 3U);
      popup->Hide();
    }
    view->ShowLootAttach({Held(1, 8, "Bottles of the deep"), Held(2, 3, "Chests")});
    popup->LootSelected(1);
    EXPECT_TRUE(popup->CounterShown());
    // What is typed is brought into the range the player can give: 99 of a holding of 8 becomes 8,
    // and a text that is no number becomes 0. The last value typed, 5, is the one that OnSelect
    // attaches.
    popup->UpdateText("99");
    EXPECT_EQ(popup->Count(), 8);
    popup->UpdateText("letters");
    EXPECT_EQ(popup->Count(), 0);
    popup->UpdateText("5");
    Look(ui, "attach_counter", screen);
    popup->OnSelect();
    ASSERT_EQ(view->SelectedLoot().size(), 1U);
    EXPECT_EQ(view->SelectedLoot()[0].Count(), generic::Quad(5));
    // Offered again, the item has what is left; three more make one attachment of eight.
    view->ShowLootAttach({Held(1, 8, "Bottles of the deep"), Held(2, 3, "Chests")});
    popup->LootSelected(1);
    popup->UpdateText("3");
    // The first 5 and these 3 must be merged into the entry for the same id. A second entry would
    // make the size 2, and overwriting the first would leave a count of 3.
    popup->OnSelect();
    ASSERT_EQ(view->SelectedLoot().size(), 1U);
    EXPECT_EQ(view->SelectedLoot()[0].Count(), generic::Quad(8));
    // A limit below zero counts nothing, and nothing is attached for it.
    popup->ShowCounter(2, -4, 3, -4, *Held(2, 3, "Chests"));
    EXPECT_EQ(popup->Count(), 0);
    popup->OnSelect();
    EXPECT_EQ(view->SelectedLoot().size(), 1U);

    view->Input()->SetText("  Meet me at the gate.  ", true);
    Look(ui, "letter", screen);
    view->OnSendClick();
    ASSERT_EQ(sent.size(), 1U);
    // The text goes out without the blanks at its two ends. Trimming is also why the three blanks
    // typed earlier counted as no letter at all.
    EXPECT_EQ(sent[0]->Message, "Meet me at the gate.");
    EXPECT_EQ(sent[0]->Recipients, std::vector<std::string>{"you"});
    EXPECT_EQ(sent[0]->PrevLetter, "p1");
    ASSERT_EQ(sent[0]->Loot.size(), 1U);
    EXPECT_EQ(sent[0]->Loot[0].Id(), 1);
    // The list outlives the pass, and the next one begins by expecting it to be empty after a
    // refused send, so the recorded letter has to go.
    sent.clear();
    // The level is read anew at each call of AttachState, so lowering the field is enough to lock
    // attaching while the screen is open. It is put back because the next pass starts by expecting
    // Enabled.
    progress.level = 399;
    EXPECT_EQ(compose.AttachState(), Attaching::Locked);
    progress.level = 400;
    ui.screens->HideView(ViewType::SendLetterView, false);
    ui.Frames(2);
  }
}

// Finds a toggle by its node's name, on inactive nodes too. A name that is not there is recorded
// as a failure with that name, and null is returned. The callers use the result at once, so the
// name must be one the template has.
platform::Toggle* Switch(platform::Node& under, std::string_view name) {
  for (auto* toggle : under.GetComponentsInChildren<platform::Toggle>(platform::Search::IncludeInactive))
    if (toggle->OwnerNode().Name() == name) return toggle;
  ADD_FAILURE() << name;
  return nullptr;
}

model::ClanMember Member(std::string id, std::string name, model::ClanRank rank) {
  model::ClanMember member;
  member.ID = std::move(id);
  member.Name = std::move(name);
  member.Rank = rank;
  return member;
}

// An attachment's row writes its amounts as the letter that carries it does, their thousands grouped:
// a private letter's one amount, and a clan letter's amount for each, the recipients and the total.
TEST_F(MailScreensTest, AnAttachmentsRowWritesItsAmountsAsTheLetterDoes) {
  me.account.CanSendLoot = true;
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  // Picks the active label whose text starts with the grey colour tag and the item's name, which
  // tells the attachment's row from labels that show the bare title. If several match, the last
  // one counts; if none does, the empty result fails the comparison.
  auto row = [](platform::Node& under) {
    std::string text;
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text().starts_with("<color=#9CA4B7>Bottles"))
        text = std::string(label->Text());
    return text;
  };
  compose.SetData("you", "Rook", "");
  ui.Open(ViewType::SendLetterView);
  ui.Frames(2);
  auto* letter = dynamic_cast<SendLetterView*>(ui.screens->GetView(ViewType::SendLetterView));
  ASSERT_NE(letter, nullptr);
  // Holding 20,000 leaves room for 1,500 here and again in the clan letter, where three recipients
  // take 4,500 together. Both amounts are above 999, so the grouping of thousands can be seen.
  letter->ShowLootAttach({Held(1, 20000, "Bottles of the deep")});
  letter->Popup()->LootSelected(1);
  letter->Popup()->UpdateText("1500");
  letter->Popup()->OnSelect();
  ui.Frames(2);
  EXPECT_EQ(row(letter->OwnerNode()), "<color=#9CA4B7>Bottles of the deep, 1,500</color>");
  ui.screens->HideView(ViewType::SendLetterView, false);

  using model::ClanRank;
  const std::vector<model::ClanMember> members{Member("a", "Aldous", ClanRank::Admin),
                                               Member("b", "Brynja", ClanRank::Warrior),
                                               Member("c", "Cedric", ClanRank::Warrior)};
  Avatars avatars;
  for (const auto& member : members) avatars[member.ID] = IconAvatars::Icon();
  ui.Open(ViewType::ClanMailView, "clan");
  ui.Frames(2);
  auto* clan = dynamic_cast<ClanMailUIView*>(ui.screens->GetView(ViewType::ClanMailView));
  ASSERT_NE(clan, nullptr);
  // ClanMailBinding only binds the view, so the test supplies the members itself. All three are
  // marked from the start, which gives the 3 in the row: 1,500 x 3 = 4,500. The closing part of
  // the colour tag comes before the total, so the total is written in the label's own colour.
  clan->SetData(avatars, members, Attaching::Enabled, {"a", "b", "c"}, "");
  auto* tab = clan->MessageTab();
  tab->ShowLootAttach({Held(1, 20000, "Bottles of the deep")});
  tab->Popup()->LootSelected(1);
  tab->Popup()->UpdateText("1500");
  tab->Popup()->OnSelect();
  ui.Frames(2);
  EXPECT_EQ(row(clan->OwnerNode()), "<color=#9CA4B7>Bottles of the deep, 1,500 x 3 =</color> 4,500");
}

TEST_F(MailScreensTest, AClanLetterGoesToTheMarkedMembersEachOfWhomGetsEveryAttachment) {
  using model::ClanRank;
  const std::vector<model::ClanMember> members{
      Member("a", "Aldous Blackthorn", ClanRank::Admin), Member("b", "Brynja Ironhand", ClanRank::Warrior),
      Member("c", "Cedric of the Hollow", ClanRank::Warrior), Member("d", "Dagny", ClanRank::Elder),
      Member("e", "Edda", ClanRank::Member)};
  Avatars avatars;
  for (const auto& member : members) avatars[member.ID] = IconAvatars::Icon();
  for (glm::ivec2 screen : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(screen));
    ui::testing::UiFixture ui(screen);
    Bind(ui);
    ui.Open(ViewType::ClanMailView, "clan");
    ui.Frames(2);
    auto* view = dynamic_cast<ClanMailUIView*>(ui.screens->GetView(ViewType::ClanMailView));
    ASSERT_NE(view, nullptr);
    view->SetData(avatars, members, Attaching::Enabled, {"b", "stranger"}, "prev");
    auto* tab = view->MessageTab();
    auto* recipients = tab->Recipients();
    EXPECT_EQ(recipients->MarkedMembers, (std::set<std::string>{"b"}))
        << "one who is not a member is ignored";
    EXPECT_FALSE(tab->SendEnabled()) << "no text yet";
    // A recipient is already marked at this point, so the text alone was missing, and setting it
    // is enough to allow sending.
    tab->Input()->SetText("Gather at the crypt at dusk.", true);
    EXPECT_TRUE(tab->SendEnabled());

    recipients->Show();
    ui.Frames(3);
    auto* filters = recipients->Filters();
    ASSERT_NE(filters, nullptr);
    // Marking everyone works on the set being edited and not on the rank toggles. That set then
    // holds all five members while the toggle for warriors is still off.
    Switch(filters->OwnerNode(), "_all")->SetIsOn(true);
    EXPECT_EQ(recipients->Editing().size(), members.size());
    EXPECT_FALSE(filters->IsOn(ClanRank::Warrior)) << "the rank toggles stay as they were";
    // The toggle for warriors is still off after the step above, so it is first switched on to
    // have something to switch off. Switching it off takes out the members of that rank, b and c,
    // though they had been marked by another toggle.
    Switch(filters->OwnerNode(), "_warrior")->SetIsOn(true);
    Switch(filters->OwnerNode(), "_warrior")->SetIsOn(false);
    EXPECT_FALSE(recipients->Editing().contains("b"));
    EXPECT_FALSE(recipients->Editing().contains("c"));
    EXPECT_FALSE(filters->IsOn(ClanRank::Unknown));
    ui.Frames(2);
    Look(ui, "clan_recipients", screen);
    // Editing is a working copy, and OnOk makes it the marked set. The five members less the two
    // warriors leave a, d and e, and the line on the letter then names them in the order of the
    // member list.
    recipients->OnOk();
    EXPECT_EQ(recipients->MarkedMembers, (std::set<std::string>{"a", "d", "e"}));
    EXPECT_EQ(tab->RecipientsLine(), "Aldous Blackthorn, Dagny, Edda");

    // Each item goes to every recipient: 10 for three is 30, and 25 held offer 8 apiece.
    tab->ShowLootAttach({Held(1, 35, "Bottles of the deep"), Held(2, 25, "Chests")});
    tab->Popup()->LootSelected(2);
    // Of 25 chests three recipients can have 8 each, which uses 24 and leaves one over. Typing
    // back the offered count must leave it unchanged, and so shows that it is within the limit.
    tab->Popup()->UpdateText(std::to_string(tab->Popup()->Count()));
    EXPECT_EQ(tab->Popup()->Count(), 8);
    // Going back from the counter attaches nothing. The chests therefore do not appear in the
    // selection, which ends with the bottles alone.
    tab->Popup()->OnBackCount();
    tab->Popup()->LootSelected(1);
    tab->Popup()->UpdateText("10");
    tab->Popup()->OnSelect();
    ASSERT_EQ(tab->SelectedLoot().size(), 1U);
    ui.Frames(2);
    Look(ui, "clan_letter", screen);
    std::shared_ptr<const ClanLetterData> sent;
    // The signal belongs to this pass's tab, so subscribing within the loop is right here, unlike
    // for the notifier that the fixture keeps. It hands over the letter as the view composed it,
    // before any mediator has worked on it.
    tab->SendMessageClicked.Subscribe(generic::Handler<std::shared_ptr<const ClanLetterData>>::Closure(
        [&sent](std::shared_ptr<const ClanLetterData> letter) { sent = letter; }));
    tab->OnSendClick();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Receivers, (std::vector<std::string>{"a", "d", "e"}));
    EXPECT_EQ(sent->Text, "Gather at the crypt at dusk.");
    EXPECT_EQ(sent->PrevLetterId, "prev");
    ASSERT_EQ(sent->Loot.size(), 1U);
    // The letter carries the amount for one recipient, 10, and not the 30 that the three receive
    // together. Whoever takes the letter on has to multiply by the number of receivers.
    EXPECT_EQ(sent->Loot[0].Count(), generic::Quad(10));
    recipients->Show();
    // Adding the warriors to a, d and e makes five recipients. The attachment is dropped as a
    // whole and not lowered to the 7 apiece that 35 bottles would allow. With five names the
    // recipients' line also becomes too long and ends in dots.
    Switch(recipients->Filters()->OwnerNode(), "_warrior")->SetIsOn(true);
    recipients->OnOk();
    EXPECT_TRUE(tab->SelectedLoot().empty()) << "five recipients of 10 would need 50 of the 35 held";
    EXPECT_EQ(tab->RecipientsLine().substr(tab->RecipientsLine().size() - 3), "...");
    ui.screens->HideView(ViewType::ClanMailView, false);
    ui.Frames(2);
  }
}

TEST_F(MailScreensTest, TheClanLetterScreenOffersTheOtherMembersAndHandsTheLetterToTheMail) {
  using model::ClanRank;
  // The real mediator is tested here instead of the fixture's ClanMailBinding. AttachState needs
  // neither a view nor a UiFixture, so its three answers are checked before either exists.
  ClanMailUIMediator clan;
  clan.ProgressProfile = &progress;
  clan.ProfileHelper = &avatars;
  clan.UserProfile = &me;
  clan.MailNotifier = &mailEvents;
  clan.LootDescriber = &describer;
  clan.Localization = &english;
  // Attaching: an account that may not send loot, below the level, and at it.
  me.account.CanSendLoot = false;
  EXPECT_EQ(clan.AttachState(), Attaching::Disabled);
  me.account.CanSendLoot = true;
  progress.level = 399;
  EXPECT_EQ(clan.AttachState(), Attaching::Locked);
  progress.level = 400;
  EXPECT_EQ(clan.AttachState(), Attaching::Enabled);

  ui::testing::UiFixture ui(ui::testing::Screens().front());
  Bind(ui);
  // The popups belong to the UiFixture, so this field can be filled only now, apart from the
  // others above.
  clan.PopupManager = ui.popups;
  // Bind has already mapped this view to ClanMailBinding. Mapping it again afterwards makes the
  // screen open with `clan`, so this line must stay below the call of Bind and above the first
  // Open.
  ui.map.Add(ViewType::ClanMailView,
             [&clan](framework::IFactoryContainer&) -> framework::IMediator* { return &clan; });
  auto members = std::make_shared<model::ClanMembersExtendedList>();
  // The player himself is put first in the clan's list, to show that he is left out of the
  // recipients offered. One of the others has an avatar's address and one has none, and both must
  // be offered.
  for (const auto& [id, avatar] : std::vector<std::pair<std::string, std::string>>{
           {me.id, ""}, {"a", "https://portraits/a.png"}, {"b", ""}}) {
    model::ClanMemberExtended member;
    member.ID = id;
    member.Name = "Member " + id;
    member.Avatar = avatar;
    member.Rank = ClanRank::Member;
    members->List.push_back(member);
  }
  auto record = std::make_shared<model::Clan>();
  record->Base.ID = "clan";
  record->SetMembers(members);
  clan.SetData(record);
  // The marked members and the id of the answered letter have to be set before the screen opens,
  // since they are taken up by the opening that follows.
  clan.SetPreData({"b"}, "prev");
  ui.Open(ViewType::ClanMailView, "clan");
  ui.Frames(2);
  auto* view = dynamic_cast<ClanMailUIView*>(ui.screens->GetView(ViewType::ClanMailView));
  ASSERT_NE(view, nullptr);
  auto* tab = view->MessageTab();
  std::vector<std::string> offered;
  for (const auto& member : tab->Recipients()->Members()) offered.push_back(member.ID);
  EXPECT_EQ(offered, (std::vector<std::string>{"a", "b"})) << "every member but the player";
  EXPECT_EQ(tab->Recipients()->MarkedMembers, (std::set<std::string>{"b"}));

  std::shared_ptr<const model::SendLetterCommandParams> sent;
  mailEvents.Subscribe<model::MailEvents::SendLetter>(
      generic::Handler<std::shared_ptr<const model::SendLetterCommandParams>>::Closure(
          [&sent](std::shared_ptr<const model::SendLetterCommandParams> params) {
            sent = std::move(params);
          }));
  tab->Input()->SetText("Gather at dusk.", true);
  // The click runs from the tab through the mediator to the SendLetter event. On that way the
  // mediator adds what the tab does not say: the letter is for the clan.
  tab->OnSendClick();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->ForClan);
  EXPECT_EQ(sent->Recipients, (std::vector<std::string>{"b"}));
  EXPECT_EQ(sent->Message, "Gather at dusk.");
  EXPECT_EQ(sent->PrevLetter, "prev");
  // Nothing in the test really sends the letter, so the event that reports success is raised by
  // hand. The mediator answers it by emptying the form.
  mailEvents.Notify<model::MailEvents::LetterSent>();
  EXPECT_EQ(tab->Input()->Text(), "") << "the form is cleared once the letter went";

  // The trade warning is considered once in the screen's life.
  engine::PlayerPrefsWithCache::Shared().SetInt(ClanMailUIMediator::TradeInKey, 2);
  clan.OnLootAdded();
  clan.OnLootAdded();
  EXPECT_EQ(engine::PlayerPrefsWithCache::Shared().GetInt(ClanMailUIMediator::TradeInKey, 0), 3);

  // The preselection served one opening only.
  ui.screens->HideView(ViewType::ClanMailView, false);
  ui.Frames(2);
  ui.Open(ViewType::ClanMailView, "clan");
  ui.Frames(2);
  // `tab` was fetched at the first opening and is used again here, so this check relies on the
  // screen keeping its view when it is hidden and opened once more.
  EXPECT_TRUE(tab->Recipients()->MarkedMembers.empty());
  ui.screens->HideView(ViewType::ClanMailView, false);
  ui.Frames(2);
}

// A letter of the kind, with its additions attached by `attach`.
std::shared_ptr<model::LetterInfo> Made(model::MailType type, std::int32_t subtype,
                                        const std::function<void(model::LetterInfo&)>& attach = {}) {
  auto data = std::make_shared<model::LetterData>();
  data->Id = "x";
  data->Type = type;
  // The letter starts out as read. A test that needs another state sets it on the returned letter,
  // as the one with the favourite does.
  data->State = model::LetterState::read;
  auto letter = std::make_shared<model::LetterInfo>(
      data, std::map<std::string, std::string, std::less<>>{{"rating_title", "Points"}}, subtype);
  // The additions are attached when the letter is complete, and before Made returns. A caller's
  // closure may therefore capture its own locals by reference. Without a closure the default is an
  // empty function, which would throw if it were called.
  if (attach) attach(*letter);
  return letter;
}

// Only the id and the type vary, as the choice of buttons depends on them. The count is always 5,
// and no title or icon is set.
model::LootUIItemData Loot(std::int32_t id, config::LootType type) {
  model::LootUIItemData item;
  item.Id = id;
  item.Type = type;
  item.Count = generic::Quad(5);
  return item;
}

TEST_F(MailScreensTest, TheLetterBodyChoosesItsButtonsByItsKindAndWritesItsResults) {
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  // The body is instantiated straight from its template, with no letter screen around it, so the
  // test itself has to call Init before the first SetData. The same body then takes one letter
  // after another, and each SetData has to replace the buttons of the letter before.
  auto& node = ui.library->Instantiate("mail/letter_body", ui.root);
  auto* body = node.GetComponent<LetterBodyWidget>();
  ASSERT_NE(body, nullptr);
  body->Init(false);
  const model::Player* player = &me.CurrentPlayer();
  auto now = [] { return generic::DateTime(2026, 4, 1); };
  using model::MailType;
  using B = ButtonType;

  auto tracked = Made(MailType::PVPMail, 3);
  tracked->State = model::LetterState::favorite;
  body->SetData(tracked, player, now, false);
  // ButtonTypes and ButtonShown are indexed by place: 0 is the first button and 1 the second. A
  // letter that offers a single action fills place 0 and leaves 1 hidden.
  EXPECT_EQ(body->ButtonTypes()[0], B::PVP);
  EXPECT_FALSE(body->ButtonShown(1));

  // Medals alone: no pick-up outside a siege, but a siege letter takes them and offers the replay.
  auto medals = [](model::LetterInfo& l) {
    l.Attach<model::LootLetterAddition>().Loot.push_back(Loot(7, config::LootType::PlayerReward));
  };
  body->SetData(Made(MailType::InfoMail, 2, medals), player, now, false);
  EXPECT_FALSE(body->ButtonShown(0));
  body->SetData(Made(MailType::BossSiege, 2,
                     [&](model::LetterInfo& l) {
                       medals(l);
                       l.Attach<model::BossSiegeRatingAddition>().BestSiegeId = "s1";
                     }),
                player, now, false);
  EXPECT_EQ(body->ButtonTypes()[0], B::Loot);
  EXPECT_EQ(body->ButtonTypes()[1], B::BossSiegeViewReplay);

  body->SetData(
      Made(MailType::PrivateMail, 0,
           [](model::LetterInfo& l) {
             l.Attach<model::LootLetterAddition>().Loot.push_back(Loot(1, config::LootType::Bottle));
           }),
      player, now, false);
  // The loot takes the first place and moves Reply to the second. For a letter the player sent
  // himself neither is offered, as the next case shows.
  EXPECT_EQ(body->ButtonTypes()[0], B::Loot);
  EXPECT_EQ(body->ButtonTypes()[1], B::Reply);

  auto sent = Made(MailType::PrivateMail, 0);
  sent->Sent = true;
  body->SetData(sent, player, now, false);
  EXPECT_FALSE(body->ButtonShown(0));
  EXPECT_FALSE(body->ButtonShown(1));

  // The defence's change: a defeat writes zero bare, anything else with its sign.
  const struct {
    std::int32_t subtype, diff;
    const char* shown;
  } changes[] = {{1, 0, "(0)"}, {2, 0, "(+0)"}, {3, 12, "(+12)"}, {1, -7, "(-7)"}};
  for (const auto& change : changes) {
    body->SetData(Made(MailType::BattlerDefenseResult, change.subtype,
                       [&](model::LetterInfo& l) {
                         l.Attach<model::BattlerDefenseAddition>().RatingDiff = change.diff;
                       }),
                  player, now, false);
    EXPECT_EQ(body->ButtonTypes()[0], B::BattlerViewBattles);
    for (auto* label : node.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == "_battlerDefenseDiffText") EXPECT_EQ(label->Text(), change.shown);
  }
}

// A new member's letter shows the portraits of his best heroes that the game knows, reused by the next
// letter, and his restarts and level; a letter without him hides the section.
TEST_F(MailScreensTest, TheLetterBodyShowsTheBestHeroesOfTheMemberItNames) {
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  auto& node = ui.library->Instantiate("mail/letter_body", ui.root);
  auto* body = node.GetComponent<LetterBodyWidget>();
  ASSERT_NE(body, nullptr);
  body->Init(false);
  const model::Player* player = &me.CurrentPlayer();
  auto now = [] { return generic::DateTime(2026, 4, 1); };
  // An entry with nothing but its id is enough, because the portraits are compared by the sprite
  // that belongs to that id.
  auto hero = [](std::int32_t id) {
    auto entry = std::make_shared<config::HeroConfigEntry>();
    entry->ID = id;
    return std::shared_ptr<const config::HeroConfigEntry>(entry);
  };
  auto member = [&](std::vector<std::shared_ptr<const config::HeroConfigEntry>> heroes) {
    // The entries are moved out of `heroes`, which the closure holds by reference. That works
    // because Made runs the closure before it returns, while the parameter is still alive, and
    // runs it only once.
    return Made(model::MailType::ClanChanges, 3, [&](model::LetterInfo& l) {
      auto& user = l.Attach<model::UserInfoLetterAddition>();
      user.Nick = "Ann";
      user.Restarts = 4;
      user.ReachedLevel = 1250;
      for (auto& entry : heroes) user.BestHeroes.emplace_back(std::move(entry), model::HeroFrameData{});
    });
  };
  // The heroes the active portraits show, by the drawn hero that each portrait stands in with.
  auto shown = [&] {
    std::vector<std::int32_t> ids;
    for (auto* portrait : node.GetComponentsInChildren<heroes::HeroPortrait>()) {
      if (!portrait->OwnerNode().ActiveInHierarchy() || !portrait->_standIn) continue;
      // A sprite is turned back into an id by trying the ids that this test uses. A hero with
      // another id would add nothing to the list, so a new one has to be added here as well.
      for (std::int32_t id : {3, 5, 7, 12})
        if (portrait->_standIn->SpriteName() == heroes::HeroPortrait::StandInSprite(id)) ids.push_back(id);
    }
    return ids;
  };
  auto text = [&](std::string_view name) -> std::string {
    for (auto* label : node.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return std::string();
  };

  // An unknown hero (no entry) has no portrait.
  body->SetData(member({hero(3), nullptr, hero(12), hero(7)}), player, now, false);
  ui.Frames(2);
  // The null entry is left out without a gap, and the others keep the order of the letter and are
  // not sorted: 3, none, 12, 7 becomes 3, 12, 7.
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{3, 12, 7}));
  EXPECT_EQ(text("_restarts"), "4");
  EXPECT_EQ(text("_reachedLevel"), "1,250");

  // Inactive portraits are counted as well. The next letter has one hero where this one had three,
  // so the portraits no longer needed must be switched off and kept, and the total must neither
  // fall nor grow.
  const std::size_t made =
      node.GetComponentsInChildren<heroes::HeroPortrait>(platform::Search::IncludeInactive).size();
  body->SetData(member({hero(5)}), player, now, false);
  ui.Frames(2);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(node.GetComponentsInChildren<heroes::HeroPortrait>(platform::Search::IncludeInactive).size(),
            made)
      << "the portraits are kept for reuse";

  body->SetData(Made(model::MailType::PrivateMail, 0), player, now, false);
  ui.Frames(2);
  EXPECT_TRUE(shown().empty());
}

// A sold listing's letter shows the listing: its item, count and price; other letters hide it.
TEST_F(MailScreensTest, TheLetterBodyShowsASoldListingOnlyForItsLetter) {
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  auto& node = ui.library->Instantiate("mail/letter_body", ui.root);
  auto* body = node.GetComponent<LetterBodyWidget>();
  ASSERT_NE(body, nullptr);
  body->Init(false);
  auto now = [] { return generic::DateTime(2026, 4, 1); };
  // Inactive labels are found too, because the last check needs the label of a hidden section. The
  // result is null for an unknown name, so one lookup is asserted before the labels are read.
  auto label = [&](std::string_view name) -> platform::Label* {
    for (auto* found : node.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (found->OwnerNode().Name() == name) return found;
    return nullptr;
  };
  auto sold = Made(model::MailType::Market, 2, [](model::LetterInfo& l) {
    auto& lot = l.Attach<model::MarketLotAddition>().Lot;
    // The item itself has a count of 5 from Loot, different from the listing's 4. The quantity
    // text must therefore come from the listing and not from the item.
    lot.Quantity = 4;
    lot.Price = 900;
    auto item = std::make_shared<model::LootUIItemData>(Loot(50, config::LootType::Expendable));
    item->Title = "Iron";
    lot.LootData = item;
  });
  body->SetData(sold, &me.CurrentPlayer(), now, false);
  ui.Frames(2);
  ASSERT_NE(label("_lotName"), nullptr);
  EXPECT_TRUE(label("_lotName")->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(label("_lotName")->Text(), "Iron");
  // The expected texts are built from the same keys and not written out, so a change of wording in
  // the English texts does not break the test. The quantity and the price are passed as plain
  // numbers in text form.
  EXPECT_EQ(label("_lotQuantity")->Text(), english.Format("TRADE_SEARCH_WIDGET_COUNT", {"4"}));
  EXPECT_EQ(label("_lotPrice")->Text(), english.Format("TRADE_SEARCH_WIDGET_PRICE", {"900"}));
  body->SetData(
      Made(model::MailType::DelayedPurchase, 0,
           [](model::LetterInfo& l) { l.Attach<model::BankLotAddition>().Title = "A chest of bottles"; }),
      &me.CurrentPlayer(), now, false);
  ui.Frames(2);
  EXPECT_EQ(label("_bankLotTitle")->Text(), "A chest of bottles");
  // The label is still there with its node switched off: the body hides the listing's section for
  // another kind of letter and does not destroy it.
  EXPECT_FALSE(label("_lotName")->OwnerNode().ActiveInHierarchy());
}

// A reply's block quotes the letter it answers, found by its id among the player's letters received
// and sent, under whose it was; the id itself, which the server keeps, is never written. Once the
// answered letter is gone, or was never among them, the block hides.
TEST_F(MailScreensTest, AReplyQuotesTheLetterItAnswersAndHidesOnceThatLetterIsGone) {
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  // The letters form two answered pairs and one loose end. The sent s2 answers the received letter
  // with the long id, the received a1 answers the sent s1, and a2 answers an id found in neither
  // list. The long id starts with digits that occur in no letter's text, so a search for them
  // shows whether an id was written.
  controller.UpdateMail(
      List({Letter("65681467-e0eb-4d1c-9a2b-0c1d2e3f4a5b", "private_mail", 2,
                   R"({"text":"Five for the crypt's gate.\nBring them back if the gate holds."})"),
            Letter("a1", "private_mail", 1, R"({"text":"It holds.","in_reply_to":"s1"})"),
            Letter("a2", "private_mail", 1, R"({"text":"Who?","in_reply_to":"gone"})")}),
      List({Letter("s1", "private_mail", 2, R"({"text":"Does the gate hold?"})", R"("user":{"id":"you"})"),
            Letter("s2", "private_mail", 2,
                   R"({"text":"Thank you!","in_reply_to":"65681467-e0eb-4d1c-9a2b-0c1d2e3f4a5b"})",
                   R"("user":{"id":"you"})")}));
  auto& node = ui.library->Instantiate("mail/letter_body", ui.root);
  auto* body = node.GetComponent<LetterBodyWidget>();
  ASSERT_NE(body, nullptr);
  body->Init(false);
  auto now = [] { return generic::DateTime(2026, 4, 1); };
  // Searches the received letters first and then the sent ones. The empty pointer at the end is
  // written with its full type because the lambda names no return type, so its returns must agree.
  auto find = [&](const std::string& id) {
    for (const auto* letters : {&controller.IncomeLetters(), &controller.SentLetters()})
      for (const auto& letter : *letters)
        if (letter->ID == id) return letter;
    return std::shared_ptr<model::LetterInfo>();
  };
  // Keeps three outcomes apart: the text of a visible label, "(hidden)" for one that is there but
  // not shown, and "(none)" for a name the template lacks. A misspelt name thus cannot pass for a
  // hidden block.
  auto shown = [&](std::string_view name) -> std::string {
    for (auto* label : node.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name)
        return label->OwnerNode().ActiveInHierarchy() ? std::string(label->Text()) : "(hidden)";
    return "(none)";
  };
  // Gathers the text of the visible labels alone, since an id left in a hidden label is not
  // something the player sees.
  auto everything = [&] {
    std::string all;
    for (auto* label : node.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) all += std::string(label->Text()) + "|";
    return all;
  };
  const struct {
    const char* reply;
    std::string from, quote;
  } cases[] = {
      // The player's own answer quotes the letter he received, under its writer's name.
      {"s2", english.Format("MAIL_LETTER_IN_REPLY_TO", {"You"}),
       "Five for the crypt's gate.\nBring them back if the gate holds."},
      // An answer he received quotes the letter he sent.
      {"a1", english.Get("MAIL_LETTER_IN_REPLY_TO_YOURS"), "Does the gate hold?"},
  };
  for (const auto& c : cases) {
    auto reply = find(c.reply);
    ASSERT_NE(reply, nullptr) << c.reply;
    body->SetData(reply, &me.CurrentPlayer(), now, false);
    ui.Frames(2);
    EXPECT_EQ(shown("_prevLetterFrom"), c.from) << c.reply;
    EXPECT_EQ(shown("_prevLetterText"), c.quote) << c.reply;
    EXPECT_EQ(everything().find("65681467"), std::string::npos) << "no id is written: " << everything();
  }
  body->SetData(find("a2"), &me.CurrentPlayer(), now, false);
  ui.Frames(2);
  EXPECT_EQ(shown("_prevLetterText"), "(hidden)") << "a letter not among the player's is not quoted";

  // The answered letter taken, its reply's block hides, with no id in its place.
  controller.RemoveLetter("65681467-e0eb-4d1c-9a2b-0c1d2e3f4a5b", false);
  // The same reply showed its quote in the first case above. That it is hidden now means the
  // answered letter is looked up anew at each SetData and not remembered from before.
  body->SetData(find("s2"), &me.CurrentPlayer(), now, false);
  ui.Frames(2);
  EXPECT_EQ(shown("_prevLetterText"), "(hidden)");
  EXPECT_EQ(everything().find("65681467"), std::string::npos) << everything();
  ASSERT_NE(find("s2")->GetAddition<model::InReplyAddition>(), nullptr);
  EXPECT_EQ(find("s2")->GetAddition<model::InReplyAddition>()->PreviousLetter,
            "65681467-e0eb-4d1c-9a2b-0c1d2e3f4a5b")
      << "the id is kept as the server sent it";
}

TEST(LetterRecipients, AreJoinedAndCutOnceLongerThanTheLimitButNeverInTheFirstName) {
  model::LetterRecipientsAddition addition;
  for (const char* name : {"Bartholomew the Unyielding of Ashen Gates", "Ann", "Rook"}) {
    model::PlayerInfo player;
    player.Nickname = name;
    addition.Recipients.push_back(player);
  }
  EXPECT_EQ(LetterUtils::FormRecipientsString(addition, 100),
            "Bartholomew the Unyielding of Ashen Gates, Ann, Rook");
  // The first name has 41 characters, and the comma and blank after it make 43. The cut falls
  // exactly there, so nothing of the second name is left before the dots.
  EXPECT_EQ(LetterUtils::FormRecipientsString(addition, 43),
            "Bartholomew the Unyielding of Ashen Gates, ...");
  // With only the long name left, a limit of 10 does not shorten it, as the first name is always
  // written whole. With no recipients the result is empty, without dots.
  addition.Recipients.resize(1);
  EXPECT_EQ(LetterUtils::FormRecipientsString(addition, 10), "Bartholomew the Unyielding of Ashen Gates");
  EXPECT_EQ(LetterUtils::FormRecipientsString(model::LetterRecipientsAddition{}, 10), "");
}

// The limit counts characters, not bytes, and the cut never splits one.
TEST(LetterRecipients, AreCutByCharacters) {
  struct Case {
    std::vector<std::string> names;
    std::size_t limit;
    std::string expected;
  };
  // The dots come on top of the limit: with 6, "Ann, R" is kept and the result has nine
  // characters. A line exactly as long as the limit is not cut, as the 14 characters of the fourth
  // case show.
  const Case cases[] = {
      {{"Ann", "Rook", "Bea"}, 100, "Ann, Rook, Bea"},
      {{"Ann", "Rook", "Bea"}, 6, "Ann, R..."},
      // "Zoë, Åsa" is 8 characters in 10 bytes: it fits, and the cut comes after it.
      {{"Zoë", "Åsa", "Éric"}, 8, "Zoë, Åsa..."},
      {{"Zoë", "Åsa", "Éric"}, 14, "Zoë, Åsa, Éric"},
      // The limit falls inside a name, after a two-byte character.
      {{"Zoë", "Jörð"}, 7, "Zoë, Jö..."},
  };
  for (const Case& c : cases) {
    model::LetterRecipientsAddition addition;
    for (const std::string& name : c.names) {
      model::PlayerInfo player;
      player.Nickname = name;
      addition.Recipients.push_back(player);
    }
    EXPECT_EQ(LetterUtils::FormRecipientsString(addition, c.limit), c.expected) << "limit " << c.limit;
  }
}

// The letter's close buttons, in either layout, and the cross that takes a unit off a letter show the
// drawn cross on their face, where a glyph stood written.
TEST_F(MailScreensTest, TheCloseAndRemoveButtonsShowTheDrawnCross) {
  ui::testing::UiFixture ui(ui::testing::Screens().back());
  Bind(ui);
  const struct {
    const char* view;
    const char* button;
  } buttons[] = {{"mail/letter_body", "_landscapeBackBtn"},
                 {"mail/letter_view_portrait", "_closeBtn"},
                 {"mail/send_units_item", "_remove"}};
  for (const auto& c : buttons) {
    platform::Node& view = ui.library->Instantiate(c.view, ui.root);
    // The lambda takes itself as an argument so that it can call itself. It goes depth first and
    // returns the first node with the name. It walks the children directly, so buttons on inactive
    // nodes, such as those of the other layout, are found as well.
    const auto find = [&](const auto& self, platform::Node& at) -> platform::Node* {
      if (at.Name() == c.button) return &at;
      for (std::size_t i = 0; i < at.ChildCount(); ++i)
        if (platform::Node* found = self(self, at.Child(i))) return found;
      return nullptr;
    };
    platform::Node* button = find(find, view);
    ASSERT_NE(button, nullptr) << c.view << " has " << c.button;
    // Collects the sprites that lie on the button, without the image of the button itself.
    // ActiveSelf is asked instead of ActiveInHierarchy because a parent may be switched off in
    // this layout, which says nothing about the button's own parts. An additional picture would
    // make the list longer and fail the comparison.
    std::vector<std::string> pictures;
    for (auto* image :
         button->GetComponentsInChildren<platform::CanvasImage>(platform::Search::IncludeInactive))
      if (image->OwnerNode().ActiveSelf() && &image->OwnerNode() != button)
        pictures.push_back(image->SpriteName());
    EXPECT_EQ(pictures, std::vector<std::string>{"mark_close"}) << c.view;
    // A label may stay on the button if it is switched off or empty; only a text that would be
    // drawn over the cross is a failure.
    for (auto* label : button->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      EXPECT_FALSE(label->OwnerNode().ActiveSelf() && !label->Text().empty())
          << c.view << " writes " << label->Text() << " on " << c.button;
  }
}

TEST(MailTemplates, EveryMailTemplateLoadsWithTheMailsComponents) {
  // Components must be registered before the templates are checked. Besides the mail's own, this
  // takes in those of the loot and of the heroes' portraits, which the mail's templates are drawn
  // with.
  ui::testing::InstallTestComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  loot::InstallComponents(platform::ComponentRegistry::Global());
  InstallHeroPortraits();
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  // CheckAll goes through the whole library, but only errors that name the mail's folder count
  // here. Errors in the templates of other features are passed over.
  for (const std::string& error : library.CheckAll())
    EXPECT_EQ(error.find("content/mail/"), std::string::npos) << error;
}

TEST(MailPreview, APlayersTextIsCutToThreeLinesAndFiftyFiveCharacters) {
  EXPECT_EQ(ShortenPreview("one\ntwo\nthree"), "one\ntwo\nthree");
  // Both limits add their dots after the cut, so the result may have 58 characters. Three lines
  // are left as they are, and the fourth brings the dots.
  EXPECT_EQ(ShortenPreview("one\ntwo\nthree\nfour"), "one\ntwo\nthree...");
  EXPECT_EQ(ShortenPreview(std::string(60, 'a')), std::string(55, 'a') + "...");
  // The text has 57 characters, 54 plain ones and three of two bytes each. The cut after the 55th
  // keeps one é whole, which a cut at 55 bytes would have split.
  EXPECT_EQ(ShortenPreview(std::string(54, 'a') + "ééé"), std::string(54, 'a') + "é...");
}

}  // namespace
}  // namespace orvik::features::mail::testing
