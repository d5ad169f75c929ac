// The card battler's screen on its league rating: a new player is shown the register prompt of the
// first league, a registered one the week's rows with separators and attacks, the week and league
// buttons load what is missing, and a forced refresh comes at once unless a request is running.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "config/realms/realms_config.h"
#include "features/battler/install.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/requests/battler_requests.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "framework/events/notifier.h"
#include "gui/widgets/action_button.h"
#include "model/events/request_events.h"
#include "model/loot/loot_ui_data.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/profile_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ratings/ratings_helper.h"
#include "net/features/profile_requests.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "support/battler_world.h"
#include "support/league_screen.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using generic::Json;

using testing::Level;
using testing::NoAvatars;
using testing::ProfileRequests;
using testing::Realms;
using testing::Reply;
using testing::Score;

// Gives as many plain rows and, with a medal, the first place's badge as a test asks for.
class CountedRewards final : public model::IRatingsHelper {
 public:
  void AddClanLeaderSeparator(std::vector<model::WeeklyRatingsRewardUIItemData>&) override {}
  void AddRewards(const model::PlaceRewards&, const model::ScoreRewards& scores,
                  std::vector<model::WeeklyRatingsRewardUIItemData>& rows,
                  std::vector<std::shared_ptr<model::LootUIItemData>>& loot, bool) override {
    ++calls;
    // A failed check here does not stop the call; the rows are still added and the test goes on to
    // its own checks.
    EXPECT_TRUE(scores.empty()) << "the league has place rewards only";
    for (int i = 0; i < count; ++i)
      rows.push_back(model::WeeklyRatingsRewardUIItemData{.ExplicitTitle = "Row " + std::to_string(i)});
    if (medal) {
      auto item = std::make_shared<model::LootUIItemData>();
      item->Type = config::LootType::PlayerReward;
      item->Icon = "battler_points";
      item->Title = "Champion";
      // The range covers the first place alone, and the badge is looked for among the items of
      // place 1.
      item->range = {1, 1};
      loot.push_back(std::move(item));
    }
  }
  void ShowLootPopup(std::int32_t) override {}
  int count = 3;
  bool medal = false;
  int calls = 0;
};

// A mailbox that holds the letters a test gives it and does nothing else.
class HeldLetters final : public model::IMailController {
 public:
  // Builds a letter with empty data and no parameters and sets nothing but its type, which is what
  // the count of waiting reward letters goes by.
  void Add(model::MailType type) {
    auto letter = std::make_shared<model::LetterInfo>(std::make_shared<model::LetterData>(),
                                                      std::map<std::string, std::string, std::less<>>{}, 0);
    letter->Type = type;
    letters.push_back(std::move(letter));
  }
  const std::vector<Letter>& IncomeLetters() const override { return letters; }
  // The filter is not applied and the whole list comes back. Code under test that needs letters of
  // one type has to tell them apart itself when it runs against this mailbox.
  std::vector<Letter> GetMail(const std::function<bool(const model::LetterInfo&)>&) const override {
    return letters;
  }
  bool HasMail() const override { return !letters.empty(); }
  bool HasUnreadMail() const override { return !letters.empty(); }
  const std::vector<Letter>& SentLetters() const override { return sent; }
  generic::DateTime LatestMailRequestTime() const override { return {}; }
  void SetLatestMailRequestTime(generic::DateTime) override {}
  bool HasUnloadedUnreadMail() const override { return false; }
  bool MailRequestedOnce() const override { return true; }
  void SetMailRequestedOnce(bool) override {}
  const std::map<std::string, std::set<std::string>>& LetterThreads() const override { return threads; }
  // There is no provider to return a reference to, so a call ends in an exception that shows up as
  // a failed test.
  model::MailListDataProvider& ViewDataProvider() override { throw std::logic_error("not a mail screen"); }
  void RemoveLetter(const std::string&, bool) override {}
  void ReadLetter(const std::string&) override {}
  void SwitchFavourite(const std::string&) override {}
  void UpdateMail(const std::optional<model::LetterData::List>&,
                  const std::optional<model::LetterData::List>&) override {}
  void AddSentLetter(const std::shared_ptr<model::LetterData>&) override {}
  void UpdateLetter(const std::shared_ptr<model::LetterData>&) override {}
  void Clear() override { letters.clear(); }
  bool RemoveLetterReturnRead(const model::LetterInfo&) override { return false; }

  std::vector<Letter> letters;
  std::vector<Letter> sent;
  std::map<std::string, std::set<std::string>> threads;
};

// Holds the whole screen with its mediators, wired to fakes. The parameter is true for landscape
// and false for portrait, and each test runs once in both. The usual course is Open,
// AnswerProfile, AnswerScores: each answer lets the screen go on to its next request, so the order
// matters. A test that needs a league for the player sets it before Open.
class BattlerRatingScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  BattlerRatingScreenTest() : world("", ""), ui(GetParam()), realms(clock) {
    ui::testing::InstallTestComponents();
    // The component registry is global and outlives a fixture, so the hero components may be there
    // from an earlier test; they are installed only while HeroPortrait is still unknown.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // Puts the screen's template on a canvas of its own for the orientation under test. Landscape
    // has a 1280 by 720 reference and a panel 752 wide at the left edge, portrait 720 by 1280 and
    // a panel 640 wide in the middle.
    ui.library->AddSource("test/battler_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720\"/><Node anchor=\"left-stretch\" width=\"752\">"
                                          : "720, 1280\"/><Node anchor=\"center-stretch\" width=\"640\">") +
                              "<Use template=\"battle/league/battler_view\"/></Node></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/battler_canvas", nullptr);
    // The search takes in inactive nodes, so the view is found even while it is hidden.
    view = root.GetComponentInChildren<BattlerUIView>(platform::Search::IncludeInactive);

    // The request code is the real one, put over the fake controller. That is how the tests can
    // read the address and parameters of each request and answer it by hand.
    requests.RequestController = &controller;
    requests.BattlerConfig = &world.battlerConfig;
    requests.Localization = &world.texts;
    requests.DtProvider = &clock;
    requests.UserProfile = &me;
    main.BattlerConfig = &world.battlerConfig;
    main.UserProfile = &me;
    main.ScreenManager = &screens;
    main.Spinner = &spinner;
    main.RealmsController = &realms;
    main.BattlerReqs = &requests;
    // The rating mediator sits inside the main one but has its own set of pointers, so a service
    // both of them use must be set twice. The rewards mediator is left alone here; the tests that
    // open the rewards wire it themselves.
    BattlerRatingMediator& rating = main.RatingMediator;
    rating.DateTimeProvider = &clock;
    rating.ProfileRequests = &profiles;
    rating.RoutineExecutor = &ui.routines;
    rating.RequestController = &controller;
    rating.BattlerConfig = &world.battlerConfig;
    rating.RealmsConfig = &realmsConfig;
    rating.ProgressProfile = &level;
    rating.UserProfile = &me;
    rating.ProfileHelper = &avatars;
    rating.ScreenManager = &screens;
    rating.Localization = &world.texts;
    rating.Spinner = &spinner;
    // Comes after the pointers above, so that it finds them set, and before Open initializes the
    // view.
    main.OnInjected();
    me.player.ID = me.id;
    realms.leaguesEnabled = true;
    // Only the leagues' names are given. A key without a text comes out in brackets, and the
    // register prompt's checks count on that: they expect "[BATTLER_REGISTER_INFO]".
    world.texts.texts = {{"BB_LEAGUE_10", "Copper League"},
                         {"BB_LEAGUE_10_SHORT", "Copper"},
                         {"BB_LEAGUE_20", "Silver League"},
                         {"BB_LEAGUE_20_SHORT", "Silver"}};
  }

  void Open() {
    main.Initialize({static_cast<ui::BaseView*>(view)});
    // One frame lets the first request go out, so that Next finds it.
    ui.Frames(1);
  }
  // Answers the oldest request not yet answered.
  net::TaskPtr Next() {
    // Tasks stay in the list after their answer, and IsDone alone tells which are still open. Null
    // means that nothing waits, so callers check the result before they use it.
    for (const auto& task : controller.sent)
      if (!task->IsDone) return task;
    return nullptr;
  }
  void AnswerProfile() {
    net::TaskPtr profile = Next();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ShortUrl, "/profile");
    // The empty reply changes nothing that the tests rely on: the scores asked for next still
    // carry the league a test set on the player. The frames after it let the screen take the reply
    // and send that request.
    controller.Answer(profile, "{}");
    ui.Frames(2);
  }
  void AnswerScores(const std::string& params, const std::string& reply) {
    net::TaskPtr scores = Next();
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->ShortUrl, "/battler/scores");
    // The parameters are compared as one text, so a parameter too many fails as well as a wrong
    // one. The current week is asked for with the league alone; an earlier one adds its period in
    // front.
    EXPECT_EQ(generic::WriteJson(scores->Params), params);
    controller.Answer(scores, reply);
    ui.Frames(2);
  }
  // Returns a copy of the rows as they stand now; after the list is rebuilt a test has to ask
  // again.
  std::vector<ui::BattlerRatingUIItemData> Rows() const { return view->RatingPanel()->Rows(); }
  platform::Node& Named(const std::string& name) {
    platform::Node* found = nullptr;
    // Walks the nodes of the whole world and keeps the first match, hidden nodes included, since
    // many checks are about nodes that are switched off. The walk hands out const nodes, hence the
    // cast for callers that need to work on them.
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name) found = const_cast<platform::Node*>(&node);
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Members are built in this order, whatever the constructor's list says, and destroyed in
  // reverse. The clock stands before realms, which is built from it, and main after the fakes it
  // holds pointers to, so it goes before they do. The view belongs to the node tree and is not
  // deleted here.
  ui::testing::EnglishTexts texts;
  testing::BattlerWorld world;
  ui::testing::UiFixture ui;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests controller;
  features::testing::FakeRealms realms;
  Realms realmsConfig;
  Level level;
  NoAvatars avatars;
  ProfileRequests profiles;
  ui::testing::RecordingScreens screens;
  ui::testing::FakeSpinner spinner;
  testing::Me me;
  NetworkingBattlerRequests requests;
  BattlerUIMediator main;
  BattlerUIView* view = nullptr;
};

TEST_P(BattlerRatingScreenTest, ANewPlayerSeesTheFirstLeaguesRegisterPrompt) {
  ASSERT_NE(view, nullptr);
  Open();
  EXPECT_EQ(spinner.owners.size(), 1u) << "the first load blocks the screen";
  AnswerProfile();
  // The player has no league yet, so league 10, the first one, is asked for.
  AnswerScores(R"({"league_id":10})",
               Reply(500, 10, {Score("bot1", 1, 120, "Grimbold"), Score("bot2", 2, 90, "Ysolde")}));
  EXPECT_TRUE(spinner.owners.empty());
  // The league asked for is kept though the player is not listed in it, so the prompt shows.
  EXPECT_EQ(main.RatingMediator.SelectedLeague, 10);
  EXPECT_EQ(main.RatingMediator.CurrentPeriod, 500);
  EXPECT_TRUE(Named("_registerRoot").ActiveSelf());
  EXPECT_TRUE(Named("_registerButton").ActiveSelf());
  EXPECT_EQ(Named("_registerText").GetComponent<platform::Label>()->Text(), "[BATTLER_REGISTER_INFO]");
  // The server sent two scores, yet no row is shown while the prompt is up.
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Named("_decksButton").GetComponent<gui::ActionButton>()->Interactable());

  // Below the league's level the prompt says so and offers no button; the decks stay shut.
  level.level = 400;
  // Rebuilds the list from the standings already held, and the changed level is taken into account
  // without a new request.
  main.RatingMediator.UpdateRatingList(true);
  EXPECT_EQ(Named("_registerText").GetComponent<platform::Label>()->Text(), "[BATTLER_REGISTER_BLOCK_INFO]");
  EXPECT_FALSE(Named("_registerButton").ActiveSelf());
  EXPECT_FALSE(Named("_decksButton").GetComponent<gui::ActionButton>()->Interactable());
  EXPECT_FALSE(Named("_logsButton").GetComponent<gui::ActionButton>()->Interactable());
}

// The standings the player asks for, refused by the server, are told and the rows stand as they were;
// a refresh in passing lets its refusal go unsaid; a lost connection stops the game either way.
TEST_P(BattlerRatingScreenTest, RefusedStandingsAskedForAreToldAndARefreshLetsTheRefusalGoUnsaid) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // The notifier is local to the test while the mediator lives on in the fixture, so the pointer
  // is set back to null at the end.
  main.RatingMediator.NetworkingNotifier = &networking;
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{20, 57, 40};
  Open();
  AnswerProfile();
  AnswerScores(R"({"league_id":20})", Reply(500, 20, {Score("a", 1, 300, "Arn"), Score("me", 57, 40, "Me")}));
  const std::size_t shown = Rows().size();
  // Refuses the open scores request with the given status. The exception and IsDone are set before
  // DispatchFailed, so whoever hears of the failure finds a finished task, and the next call of
  // Next passes it over. Status 0 plays the lost connection.
  auto refuse = [&](int status) {
    net::TaskPtr scores = Next();
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->ShortUrl, "/battler/scores");
    net::NetworkingException failure = scores->MakeException("refused");
    failure.StatusCode = status;
    scores->Fail(failure);
    scores->IsDone = true;
    scores->DispatchFailed();
    ui.Frames(2);
  };
  // Six requests in all. Those asked for tell 409 and 500, the refreshes tell nothing, and status
  // 0 stops the game once in each round, which makes the two stops below.
  for (const bool asked : {true, false})
    for (const int status : {409, 500, 0}) {
      main.RatingMediator.RequestRatingsUpdate(false, asked);
      // A fatal check inside the lambda returns only from the lambda; this wrapper ends the test
      // as well, where the loop would otherwise run on.
      ASSERT_NO_FATAL_FAILURE(refuse(status));
      EXPECT_EQ(Rows().size(), shown) << "the rows stand as they were";
    }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(controller.stops, 2) << "the lost connections";
  EXPECT_TRUE(spinner.owners.empty());
  main.RatingMediator.NetworkingNotifier = nullptr;
}

// The player's profile that the screen reads as it opens, refused by the server, is told and the
// standings are still read, with the league the profile held; a lost connection stops the game.
TEST_P(BattlerRatingScreenTest, ARefusedProfileAsTheScreenOpensIsToldAndTheStandingsAreStillRead) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  main.RatingMediator.NetworkingNotifier = &networking;
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{20, 57, 40};
  for (const int status : {409, 500, 0}) {
    // The first pass meets a screen not yet opened; the second and third have to close it before
    // it can open anew and read the profile again.
    if (status != 409) main.Remove();
    Open();
    net::TaskPtr profile = Next();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ShortUrl, "/profile");
    net::NetworkingException failure = profile->MakeException("refused");
    failure.StatusCode = status;
    profile->Fail(failure);
    profile->IsDone = true;
    profile->DispatchFailed();
    ui.Frames(2);
    // A lost connection stops the game, so no standings are answered after it. It is last in the
    // list because the loop ends here.
    if (status == 0) break;
    // The refused profile brought no league, so the 20 in this request comes from the player's
    // data set before the screen opened.
    AnswerScores(R"({"league_id":20})", Reply(500, 20, {Score("me", 57, 40, "Me")}));
    const std::vector<ui::BattlerRatingUIItemData> rows = Rows();
    EXPECT_TRUE(std::ranges::any_of(rows, [](const auto& row) { return row.IsOwnRating; })) << status;
    EXPECT_TRUE(spinner.owners.empty());
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(controller.stops, 1) << "the lost connection";
  main.RatingMediator.NetworkingNotifier = nullptr;
}

TEST_P(BattlerRatingScreenTest, AnEnteredPlayerSeesTheWeeksRowsAndBrowsesWeeksAndLeagues) {
  // League 20, with the same 57 and 40 that the player's own row carries in the standings below.
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{20, 57, 40};
  std::vector<std::string> attacked;
  // Stands in for the attack itself: it notes the id, so the test can see that the row's button
  // passes on the right player, and reports success.
  main.RatingAttack = [&attacked](const std::string& id) {
    attacked.push_back(id);
    return true;
  };
  Open();
  AnswerProfile();
  AnswerScores(R"({"league_id":20})",
               Reply(500, 20,
                     {Score("a", 1, 300, "<b>Bold</b>"), Score("b", 2, 250, "Brannoc"),
                      Score("c", 3, 200, " "), Score("me", 57, 40, "Me"), Score("d", 58, 30, "Dagny")}));
  std::vector<ui::BattlerRatingUIItemData> rows = Rows();
  // Five scores make six rows, because the separator takes index 3. The player's own row therefore
  // stands at 4 and Dagny's at 5.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_TRUE(rows[3].IsSeparator) << "places jump from 3 to 57";
  EXPECT_EQ(rows[0].PlayerName, ui::UIHelper::Literal("<b>Bold</b>")) << "a name shows as written";
  EXPECT_EQ(rows[2].PlayerName, "") << "a blank name";
  EXPECT_TRUE(rows[4].IsOwnRating);
  EXPECT_FALSE(rows[4].CanPotentiallyAttack);
  EXPECT_TRUE(rows[5].CanPotentiallyAttack);
  EXPECT_FALSE(Named("_registerRoot").ActiveSelf());
  EXPECT_EQ(Named("_title").GetComponent<platform::Label>()->Text(), "Silver - Silver League");
  ASSERT_EQ(view->Tabs().size(), 2u);
  // The tabs follow the leagues in order, 10 and then 20, so the second is the player's.
  EXPECT_FALSE(view->Tabs()[0]->OwnerNode().Find("_selectionRoot")->ActiveSelf());
  EXPECT_TRUE(view->Tabs()[1]->OwnerNode().Find("_selectionRoot")->ActiveSelf())
      << "the silver tab is marked";
  ASSERT_TRUE(rows[5].AttackClicked);
  rows[5].AttackClicked("d");
  EXPECT_EQ(attacked, (std::vector<std::string>{"d"}));
  // The picture is taken only when there is a window to draw in; the checks themselves run without
  // one.
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("battler_screen_") + (GetParam() ? "landscape" : "portrait"));

  // Last week is asked by its number and leaves the current week as it was; no attacks there.
  main.RatingMediator.OnWeekButtonClick(false);
  // The week before 500 is 499, and the league stays the one selected.
  AnswerScores(R"({"period":499,"league_id":20})",
               Reply(499, 20, {Score("me", 1, 500, "Me"), Score("b", 2, 400, "B")}));
  EXPECT_EQ(main.RatingMediator.SelectedPeriod, 499);
  EXPECT_EQ(main.RatingMediator.CurrentPeriod, 500);
  EXPECT_TRUE(main.RatingMediator.IsPreviousWeek());
  rows = Rows();
  // Places 1 and 2 follow each other, so no separator is added and two scores give two rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[1].CanPotentiallyAttack);
  EXPECT_TRUE(Named("_nextButton").GetComponent<gui::ActionButton>()->Interactable());

  // Back to this week: rebuilt from what is held, without asking.
  const std::size_t sent = controller.sent.size();
  main.RatingMediator.OnWeekButtonClick(true);
  // An unchanged count of requests shows that the week was rebuilt from memory; the six rows are
  // again the five scores and their separator.
  EXPECT_EQ(controller.sent.size(), sent);
  EXPECT_EQ(Rows().size(), 6u);

  // Another league's tab asks for it.
  view->LeagueClick(10);
  // The request of a tab goes out within this frame, and AnswerScores needs to find it.
  ui.Frames(1);
  AnswerScores(R"({"league_id":10})", Reply(500, 10, {Score("x", 1, 10, "X")}));
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_FALSE(Rows()[0].CanPotentiallyAttack) << "not the player's league";
}

TEST_P(BattlerRatingScreenTest,
       TheRulesLeadToTheLeaguesRewardsWhoseRowsAreReusedAndTheBadgeIsTheFirstPlaces) {
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{20, 57, 40};
  CountedRewards rewards;
  BattlerRewardsMediator& mediator = main.RewardsMediator;
  // The fixture leaves this mediator without services. The rewards object is local, so its count,
  // medal and call counter can be changed and read between two openings of the panel.
  mediator.BattlerConfig = &world.battlerConfig;
  mediator.RatingsHelper = &rewards;
  mediator.Localization = &world.texts;
  mediator.ScreenManager = &screens;
  world.texts.texts.emplace("BATTLER_TITLE_REWARDS", "Rewards");
  Open();
  AnswerProfile();
  AnswerScores(R"({"league_id":20})", Reply(500, 20, {Score("me", 1, 40, "Me")}));
  BattlerRatingRewardsPanel* panel = view->RewardsPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShown());
  // Dispatching the event does what a press on the rules' rewards button would do, and the frame
  // after it lets the panel build its rows.
  view->RulesPanel()->ShowRewardsClicked.Dispatch();
  ui.Frames(1);
  ASSERT_TRUE(panel->IsShown());
  // One opening asks for the rewards once; a second call would add every row twice.
  EXPECT_EQ(rewards.calls, 1);
  ASSERT_EQ(panel->Rows().size(), 3u);
  EXPECT_EQ(panel->Rows()[2]->Title(), "Row 2");
  EXPECT_FALSE(panel->BadgeShown()) << "no first-place medal";
  EXPECT_FALSE(panel->GetButtonShown()) << "no letters wait";
  EXPECT_EQ(Named("_rewardsTitle").GetComponent<platform::Label>()->Text(), "Silver - Rewards");

  // A shorter list keeps the first rows and lets the rest go; the medal of place 1 is the badge.
  ui::WeeklyRatingsRewardUIItem* first = panel->Rows()[0];
  // The next opening gets two rows in place of three, and the medal as well.
  rewards.count = 2;
  rewards.medal = true;
  view->RulesPanel()->ShowRewardsClicked.Dispatch();
  ui.Frames(1);
  ASSERT_EQ(panel->Rows().size(), 2u);
  // Comparing the pointers proves that the row object itself was kept; equal titles alone would
  // also pass with a row built anew.
  EXPECT_EQ(panel->Rows()[0], first);
  EXPECT_TRUE(panel->BadgeShown());
  EXPECT_EQ(Named("_rewardsBadgeTitle").GetComponent<platform::Label>()->Text(), "Champion");
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("battler_rewards_") + (GetParam() ? "landscape" : "portrait"));
  panel->CloseRewardsClicked.Dispatch();
  EXPECT_FALSE(panel->IsShown());
}

TEST_P(BattlerRatingScreenTest, TheLeaguesWaitingRewardLettersAreCountedOnAButtonThatOpensTheMail) {
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{20, 57, 40};
  CountedRewards rewards;
  HeldLetters mail;
  BattlerRewardsMediator& mediator = main.RewardsMediator;
  mediator.BattlerConfig = &world.battlerConfig;
  mediator.RatingsHelper = &rewards;
  mediator.Localization = &world.texts;
  mediator.ScreenManager = &screens;
  // Unlike the test above, this one has a mailbox, so the get button can appear once there are
  // letters to count.
  mediator.MailController = &mail;
  Open();
  AnswerProfile();
  AnswerScores(R"({"league_id":20})", Reply(500, 20, {Score("me", 1, 40, "Me")}));
  BattlerRatingRewardsPanel* panel = view->RewardsPanel();
  ASSERT_NE(panel, nullptr);
  // Only the league's own reward letters count, not the weekly ratings' or a player's.
  mail.Add(model::MailType::WeeklyRatingsMail);
  mail.Add(model::MailType::PrivateMail);
  // The rewards stand in their frame down to the buttons, with or without the get button, and no
  // picture of the league stands under them.
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* frame = panel->OwnerNode().Find("_rewardsDialog/_rewardsScroller");
  platform::Node* back = panel->OwnerNode().Find("_rewardsDialog/Row/_backButton");
  ASSERT_TRUE(frame != nullptr && back != nullptr);
  EXPECT_EQ(panel->OwnerNode().Find("_underRewards"), nullptr);
  view->RulesPanel()->ShowRewardsClicked.Dispatch();
  ui.Frames(1);
  // Two letters lie in the mailbox by now, but neither is of the league's type, so the button
  // stays hidden.
  EXPECT_FALSE(panel->GetButtonShown());
  // The bounds are kept by value from the opening without the get button, to be compared with
  // those of the opening that shows it.
  const platform::Rect whole = bounds(*frame);
  // World y grows upward: a rect's y is its lower edge and Top() its upper one. The frame's lower
  // edge may thus lie from 1 below to just under 30 above the top of the back button.
  EXPECT_GE(whole.y, bounds(*back).Top() - 1) << "the frame stands over the buttons";
  EXPECT_LT(whole.y - bounds(*back).Top(), 30) << "the frame runs down to the buttons";
  for (int i = 0; i < 3; ++i) mail.Add(model::MailType::BattlerRatingsMail);
  view->RulesPanel()->ShowRewardsClicked.Dispatch();
  ui.Frames(1);
  ASSERT_TRUE(panel->GetButtonShown());
  EXPECT_NEAR(bounds(*frame).y, whole.y, 1.0F) << "the get button leaves the frame as it stood";
  EXPECT_NEAR(bounds(*frame).height, whole.height, 1.0F);
  // Only the end of the text is compared, so the wording before the number is free. Five letters
  // are held, of which the three of the league's type count.
  EXPECT_EQ(panel->GetButtonText().substr(panel->GetButtonText().size() - 2), " 3");
  panel->GetRewardsClicked.Dispatch();
  ASSERT_FALSE(screens.opened.empty());
  EXPECT_EQ(screens.opened.back(), model::ViewType::MailView);
}

TEST_P(BattlerRatingScreenTest, AForcedRefreshComesAtOnceButARunningRequestDropsIt) {
  me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{10, 2, 10};
  Open();
  AnswerProfile();
  AnswerScores(R"({"league_id":10})", Reply(500, 10, {Score("me", 1, 10, "Me")}));
  main.RatingMediator.ForceUpdateRating = true;
  // No time is moved on by hand: the flag alone makes the screen send its request within these
  // frames.
  ui.Frames(2);
  net::TaskPtr forced = Next();
  ASSERT_TRUE(forced) << "the refresh does not wait its 30 seconds";
  // The flag is cleared as the request goes out; left set, it would ask for another refresh after
  // this one.
  EXPECT_FALSE(main.RatingMediator.ForceUpdateRating);
  // While it runs another asks again: the flag is cleared and nothing more is sent.
  const std::size_t sent = controller.sent.size();
  main.RatingMediator.ForceUpdateRating = true;
  main.RatingMediator.RequestRatingsUpdate(true, true);
  // The forced call is dropped, not put off: nothing is queued to go out when the running request
  // ends.
  EXPECT_EQ(controller.sent.size(), sent);
  EXPECT_FALSE(main.RatingMediator.ForceUpdateRating);
  controller.FailTask(forced);
  ui.Frames(2);
  EXPECT_EQ(Rows().size(), 1u) << "a failed request leaves the list as it was";
}

TEST_P(BattlerRatingScreenTest, AnotherPlayersScreenLoadsNoRatingAndClosingGoesBackToTheGame) {
  model::Player other;
  other.ID = "someone";
  main.SetViewingUser(other);
  Open();
  // The screen was opened for another player with neither a battle log nor a training battle to
  // show, so it hides itself, and no profile or scores are asked for.
  EXPECT_EQ(screens.hidden, (std::vector<model::ViewType>{model::ViewType::Battler}))
      << "another player's screen opens only for a battle log or a training battle";
  EXPECT_TRUE(controller.sent.empty());

  // Closing forgets the viewed player: the next opening is the player's own screen.
  main.Remove();
  Open();
  // That a profile request is there to answer already shows the change: the opening for the other
  // player sent none.
  AnswerProfile();
  EXPECT_TRUE(Next()) << "the player's own screen asks for its rating";
  view->RatingPanel()->BackClick.Dispatch();
  EXPECT_EQ(screens.opened.back(), model::ViewType::GameHUDView);
}

// Bool() yields false and then true, so the portrait run of each test comes before the landscape
// one.
INSTANTIATE_TEST_SUITE_P(Orientations, BattlerRatingScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // The result becomes the end of the test's name, where only letters,
                           // digits and underscores are allowed.
                           return std::string(info.param ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace orvik::features::battler
