// The clans menu from its shipped template: which buttons each kind of player sees, in which order,
// when the rows are rebuilt, and what each button does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "clan_fakes.h"
#include "engine/orientation/orientation.h"
#include "features/clans/install.h"
#include "features/clans/menu/clans_menu_ui_mediator.h"
#include "features/clans/menu/clans_menu_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/screens/view_mediators.h"
#include "ui/support/english_texts.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

using Button = ClansMenuUIMediator::ClanButton;
using model::ClanPrivacy;
using model::ClanRank;
using model::ViewType;

// Runs the clans menu mediator against a view made from its template, with fakes for science,
// screens and the player. SetUp wires the fakes into the mediator before Open first initializes
// it. A test then changes those shared fakes, opens again, and compares the row titles as an
// ordered list or presses a row found by its title. Button effects are read back from the recorded
// screens, the settings and the events sent through the notifier.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

class FakeScience final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return arena; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }

  // Tests set this before Open; the Arena row is expected when it is true for a clan member.
  bool arena = false;
};

struct NewbieRequests {
  // Keeps the view type passed with each request in order of arrival, so one comparison checks
  // both how often the event came and which screen should follow.
  std::vector<ViewType> asked;
  int camp = 0;
  void OnTry(ViewType after) { asked.push_back(after); }
  void OnCamp() { ++camp; }
};

class ClansMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The portrait shape matters to the expected lists: Chat is a row here but not at 1280 by 720.
    engine::OR::Setup(720, 1280, "");
    // Both component sets are registered before the template is instantiated, because its nodes
    // carry components such as ClansMenuUIView.
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    mediator.UINotifier = &uiEvents;
    mediator.ScienceController = &science;
    mediator.ScreenManager = &screens;
    mediator.GameSettings = &settings;
    mediator.UserProfile = &user;
    mediator.ClanProfile = &clanProfile;
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    // If the view is missing, the assertion below ends SetUp; the test body is then skipped, while
    // TearDown still runs.
    view = library.Instantiate("views/clans_menu_view", &root).GetComponentInChildren<ClansMenuUIView>();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // The world is declared after the mediator and so is destroyed first. Removing here lets the
    // mediator go while the view still exists.
    mediator.Remove();
    // The orientation is set through a static call and outlasts the fixture, so it is put to
    // landscape for whatever runs next in the process.
    engine::OR::Setup(1280, 720, "");
  }
  void Open() {
    // Removing first lets a test open as often as it likes. The first time, this runs on a
    // mediator that was not initialized yet, so Remove has to accept that.
    mediator.Remove();
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    // Follows the order of the view's items, so comparing the result checks the order of the rows
    // as well as which ones are there.
    for (const auto& row : view->Items()) titles.push_back(row->Title());
    return titles;
  }
  // Expected titles come from GetName, so the lists check the choice and order of buttons, not the
  // wording.
  static std::vector<std::string> NamesOf(std::initializer_list<Button> buttons) {
    std::vector<std::string> names;
    for (Button b : buttons) names.push_back(ClansMenuUIMediator::GetName(b));
    return names;
  }
  void Click(Button button) {
    std::string name = ClansMenuUIMediator::GetName(button);
    for (const auto& row : view->Items()) {
      if (row->Title() == name) {
        // Returns right after the press, so the loop does not go on over a list that the action
        // could have changed.
        row->OwnerNode().GetComponent<platform::Button>()->Press();
        return;
      }
    }
    // Not a fatal failure: the test carries on and its later checks still report.
    ADD_FAILURE() << "no row " << name;
  }

  ui::testing::EnglishTexts texts;
  framework::Notifier<model::IUIEvent> uiEvents;
  FakeScience science;
  ui::testing::RecordingScreens screens;
  model::GameSettings settings;
  testing::FakeUser user;
  model::ClanProfile clanProfile;
  // Declared after the fakes whose addresses it is given, so they are built before it and
  // destroyed after it.
  ClansMenuUIMediator mediator;
  platform::World world;
  platform::TemplateLibrary library{world, Content()};
  ClansMenuUIView* view = nullptr;
};

TEST_F(ClansMenuTest, APlayerWithoutAClanMayFindOrFoundOne) {
  Open();
  // Pins one title as literal text, to show that names resolve to English and not, say, to equal
  // but meaningless strings on both sides.
  ASSERT_EQ(ClansMenuUIMediator::GetName(Button::FindClan), "Find a clan");
  EXPECT_EQ(Titles(), NamesOf({Button::ClanRatings, Button::FindClan, Button::CreateClan, Button::MyProfile,
                               Button::Chat}));
}

TEST_F(ClansMenuTest, WhatAMemberSeesFollowsTheRankTheClanAndTheSwitches) {
  // Each case sets all five inputs, so nothing carries over from the one before. Comparing cases
  // shows the rules: a member gets no Titles although the clan has kings, and an admin of an NPC
  // clan loses EditClan and ManageClan against the plain admin with the same switches.
  struct Case {
    const char* who;
    ClanPrivacy privacy;
    ClanRank rank;
    bool arena, camp, kings;
    std::vector<std::string> titles;
  } cases[] = {
      {"a leader with everything open", ClanPrivacy::Any, ClanRank::Leader, true, true, true,
       NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::Arena, Button::ClanMail,
                Button::HeroSharing, Button::EditClan, Button::Titles, Button::MyProfile, Button::Chat})},
      {"a leader of a clan without kings, arena or camp", ClanPrivacy::Private, ClanRank::Leader, false,
       false, false,
       NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::ClanMail, Button::EditClan,
                Button::MyProfile, Button::Chat})},
      {"an admin", ClanPrivacy::Any, ClanRank::Admin, false, false, true,
       NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::ClanMail, Button::EditClan,
                Button::Titles, Button::ManageClan, Button::MyProfile, Button::Chat})},
      {"a member", ClanPrivacy::Any, ClanRank::Member, false, true, true,
       NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::HeroSharing,
                Button::ManageClan, Button::MyProfile, Button::Chat})},
      {"an admin of an NPC clan", ClanPrivacy::Npc, ClanRank::Admin, false, false, true,
       NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::ClanMail, Button::Titles,
                Button::MyProfile, Button::Chat})},
  };
  for (const Case& c : cases) {
    user.Join(c.privacy, c.rank);
    science.arena = c.arena;
    user.account.CampUsingAllowed = c.camp;
    // The cases vary whether a date is present, not which date: with none, even the leader gets no
    // Titles row.
    clanProfile.SetKingsSince(c.kings ? std::optional(generic::DateTime(2026, 1, 1)) : std::nullopt);
    Open();
    EXPECT_EQ(Titles(), c.titles) << c.who;
  }
}

TEST_F(ClansMenuTest, RowsAreRebuiltOnlyWhenTheSetOrTheLanguageChanged) {
  Open();
  // Holds refs to the rows themselves, so the comparison below tells kept rows from new ones with
  // equal titles.
  std::vector<generic::Ref<ClansMenuUIItem>> first = view->Items();
  Open();
  EXPECT_EQ(view->Items(), first) << "nothing changed: the same rows";

  user.Join(ClanPrivacy::Any, ClanRank::Member);
  Open();
  EXPECT_NE(view->Items(), first);
  EXPECT_FALSE(first.front()) << "the old rows are gone";
  // Seven is the member's list with the camp allowed and the arena off: ratings, my clan, science,
  // hero sharing, manage clan, profile and chat.
  EXPECT_EQ(view->Items().size(), 7U);

  std::vector<generic::Ref<ClansMenuUIItem>> member = view->Items();
  // The player is still the same member, so the set of buttons is unchanged and the language alone
  // accounts for the new rows.
  mediator.OnLanguageUpdated("english");
  Open();
  EXPECT_NE(view->Items(), member) << "a new language rebuilds the titles";
}

TEST_F(ClansMenuTest, AButtonWhoseScreenIsNotInTheGameIsLeftOut) {
  ui::ViewMediatorMap screensInGame;
  // Leaves out ClanChatView and CreateOrEditClanView, which costs the menu Chat, CreateClan and
  // EditClan. ClanScience stays in the leader's list although its view type is not added either.
  // The factories may return null because the menu is tested on which types the map holds.
  for (model::ViewType type : {model::ViewType::ClansRatingsView, model::ViewType::ClanProfileView,
                               model::ViewType::ClanPlayerProfileView, model::ViewType::ClanMailView})
    screensInGame.Add(type, [](framework::IFactoryContainer&) -> framework::IMediator* { return nullptr; });
  mediator.Mediators = &screensInGame;
  Open();
  EXPECT_EQ(Titles(), NamesOf({Button::ClanRatings, Button::FindClan, Button::MyProfile}))
      << "no founding and no chat without their screens";
  user.Join(ClanPrivacy::Any, ClanRank::Leader);
  Open();
  EXPECT_EQ(Titles(), NamesOf({Button::ClanRatings, Button::MyClan, Button::ClanScience, Button::ClanMail,
                               Button::HeroSharing, Button::MyProfile}));
  // The map is local to this test, but the mediator lives on into TearDown, so the pointer is
  // cleared before the map goes.
  mediator.Mediators = nullptr;
}

TEST_F(ClansMenuTest, LyingDownTheChatIsNotOffered) {
  // Has to come before Open, which builds the rows for the shape set at that moment.
  engine::OR::Setup(1280, 720, "");
  Open();
  EXPECT_EQ(Titles(),
            NamesOf({Button::ClanRatings, Button::FindClan, Button::CreateClan, Button::MyProfile}));
}

TEST_F(ClansMenuTest, ButtonsOpenTheirScreensOrAskForTheNewbieClan) {
  NewbieRequests requests;
  // The handlers are registered before the first click, since FindClan and HeroSharing speak
  // through the notifier and not through the screen manager.
  uiEvents.Please<model::UIEvents::TryToJoinNewbieClan>(true, &requests, &NewbieRequests::OnTry);
  uiEvents.Please<model::UIEvents::ShowCamp>(true, &requests, &NewbieRequests::OnCamp);
  Open();
  Click(Button::FindClan);
  EXPECT_EQ(requests.asked, (std::vector<ViewType>{ViewType::ClanProfileView}));
  EXPECT_TRUE(screens.opened.empty()) << "the newbie clan's command opens what follows";
  Click(Button::Chat);
  // Chat does two things: it makes the clan chat the preferred one and opens ClanChatView, which
  // is checked with the other screens below.
  EXPECT_EQ(settings.PreferedChatType(), model::ChatType::Clan);
  Click(Button::ClanRatings);
  Click(Button::CreateClan);
  Click(Button::MyProfile);
  // Listed in click order. FindClan was clicked first but adds nothing.
  EXPECT_EQ(screens.opened,
            (std::vector<ViewType>{ViewType::ClanChatView, ViewType::ClansRatingsView,
                                   ViewType::CreateOrEditClanView, ViewType::ClanPlayerProfileView}));

  screens.opened.clear();
  user.Join(ClanPrivacy::Any, ClanRank::Leader);
  Open();
  Click(Button::MyClan);
  Click(Button::ClanScience);
  Click(Button::ClanMail);
  Click(Button::HeroSharing);
  Click(Button::EditClan);
  // Five clicks give four screens, because HeroSharing raises ShowCamp instead. EditClan opens the
  // same view type as CreateClan did above.
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanProfileView, ViewType::ClanScienceView,
                                                   ViewType::ClanMailView, ViewType::CreateOrEditClanView}));
  EXPECT_EQ(requests.camp, 1);

  // A row kept from before the player left opens no clan of his.
  screens.opened.clear();
  // The menu is not opened again, so the action is fetched from the mediator directly and must
  // check for the clan when it runs.
  user.clan.reset();
  mediator.GetAction(Button::MyClan)();
  EXPECT_TRUE(screens.opened.empty());
  // A button without an action gives a null one, so callers have to test it before calling. A
  // value outside the names throws instead, as the next line shows.
  EXPECT_EQ(mediator.GetAction(Button::InviteFB), nullptr);
  EXPECT_THROW(ClansMenuUIMediator::GetName(static_cast<Button>(11)), std::out_of_range);
}

}  // namespace
}  // namespace orvik::features::clans
