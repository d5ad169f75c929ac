// The weekly ratings screen in the game's UI root: the week's standings with the own row, the
// separators where places jump, the tabs, the week switch, the rules and the rewards.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "features/ratings/install.h"
#include "features/ratings/ratings_helper.h"
#include "features/ratings/ratings_reward_panel.h"
#include "features/ratings/ratings_ui_mediator.h"
#include "features/ratings/weekly_ratings_controller.h"
#include "framework/events/notifier.h"
#include "model/clans/clan_profile.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::ratings {
namespace {

using generic::DateTime;
using generic::Json;
using model::ViewType;

// A player without a clan whose id, "me", is the one Reply writes into the own row.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override { return std::nullopt; }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "me";
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// The realm's weeks: week 501 runs rating 2, week 500 ran rating 1.
class Weeks final : public model::IRealmsController {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return current; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return previous; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return none; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return none; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return none; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return none; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return none; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return none; }
  bool SiegesEnabled(std::int32_t) const override { return false; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  // Both questions about ratings follow the one `enabled` flag, so a test closes the ratings by
  // clearing it.
  bool RatingsEnabled(std::int32_t) const override { return enabled; }
  bool AreRatingsUnlocked(std::int32_t) const override { return enabled; }
  // Noon on 8 April lies inside the current week, 6 to 12 April, so the week's timer has time left
  // to show.
  model::ServerTime GetServerTime() const override {
    return model::ServerTime(DateTime(2026, 4, 8, 12, 0), 0);
  }

  bool enabled = true;
  // The two weeks adjoin: the previous one ends a second before the current one starts, and their
  // numbers are consecutive, 500 and 501.
  model::RatingPeriod current{501, 2, DateTime(2026, 4, 6), DateTime(2026, 4, 12, 23, 59, 59)};
  model::RatingPeriod previous{500, 1, DateTime(2026, 3, 30), DateTime(2026, 4, 5, 23, 59, 59)};
  model::RatingPeriod none{0, 0, DateTime(), DateTime()};
};

// Gives back a default realm carrying the id asked for.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// Finds no avatar for anyone, so the rows have to be drawn without one.
class NoAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override {
    return nullptr;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(const std::vector<std::string>&,
                                                                           bool, bool) const override {
    return {};
  }
};

// A reply of `count` players from place 1, the player at `own` (none at 0), places jumping after 10.
std::string Reply(std::int32_t period, std::int32_t count, std::int32_t own) {
  // Unlike a parsed rating, this stays JSON text, since the tests hand it to the fake request and
  // let the controller read it as a server's answer.
  Json scores = Json::MakeArray();
  for (std::int32_t i = 1; i <= count; ++i) {
    // Row 10 has place 10 and row 11 has place 51: one gap, and so one separator in any list
    // longer than ten rows.
    const std::int32_t place = i <= 10 ? i : i + 40;
    Json row = Json::MakeObject();
    // Rows count from 1, so `own` of 0 matches none and the player is left out.
    row.Set("user_id", i == own ? std::string("me") : "p" + std::to_string(i));
    row.Set("rank", place);
    // Points fall with the place: 99963 at place 1, 98113 at place 51.
    row.Set("points", 100000 - place * 37);
    Json info = Json::MakeObject();
    // The second name holds markup, to show that it is displayed as plain text, and is long, to
    // strain the label's width.
    info.Set("name", i == 2 ? std::string("<b>Vex</b> of the Long Hollow Barrows and Beyond")
                            : "Delver " + std::to_string(i));
    info.Set("country", "FIN");
    // Every third row has a clan, the first of them row 3, which is item 2 on the screen.
    if (i % 3 == 0) {
      Json clan = Json::MakeObject();
      clan.Set("id", "c" + std::to_string(i));
      clan.Set("name", "Clan");
      clan.Set("prefix", "GLM");
      info.Set("clan_info", std::move(clan));
    }
    row.Set("user_info", std::move(info));
    scores.Push(std::move(row));
  }
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  // The total is the number of rows, not the last place: 100 rows reach place 140 but count 100.
  // With four rows and no own one, the added row takes place 5.
  reply.Set("total_users", count);
  reply.Set("total_clans", 0);
  reply.Set("scores", std::move(scores));
  reply.Set("clan_scores", Json::MakeArray());
  return generic::WriteJson(reply);
}

// Wires the real controller, helper, mediator and command to fake services and opens the screen
// through the command. The parameter is the screen size, so each TEST_P runs once for every size
// listed at the end.
class WeeklyRatingsScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  WeeklyRatingsScreenTest() : ui(GetParam()) {
    // Components are registered here, before SetUp starts the UI.
    InstallComponents(platform::ComponentRegistry::Global());
    // EXPECT rather than ASSERT, because googletest's fatal assertions return from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables
        .Add(config::tables::WeeklyRatingsConfigTable,
             config::testing::FixtureText("../../../content/tables/ratings.ratings.csv"))
        .Add(config::tables::WeeklyRatingsWeeksConfigTable,
             config::testing::FixtureText("../../../content/tables/ratings.weeks.csv"))
        .Add(config::tables::WeeklyRatingsPlaceRewardsConfigTable,
             config::testing::FixtureText("../../../content/tables/ratings.rewards_place.csv"))
        .Add(config::tables::WeeklyRatingsScoreRewardsConfigTable,
             config::testing::FixtureText("../../../content/tables/ratings.rewards_score.csv"));
    // The loot config is set before the pass that reads the rating tables, so it is there while
    // they are read.
    ratingsConfig.LootConfig = &loot;
    config::testing::ConfigurePass(ratingsConfig, tables);
    // Controller and mediator share the same notifier, player, weeks and config, so a change to
    // `weeks` or `me` reaches both.
    controller.GlobalNotifier = &global;
    controller.UserProfile = &me;
    controller.ClanProfile = &clanProfile;
    controller.RequestController = &requests;
    controller.RatingsConfig = &ratingsConfig;
    controller.RealmsController = &weeks;
    // Pointers first, then OnInjected, as for the mediator below; ScreenManager alone is set
    // later, in SetUp.
    controller.OnInjected();
    helper.LootConfig = &loot;
    helper.LootDescriber = &describer;
    mediator.GlobalNotifier = &global;
    mediator.RealmNotifier = &realmEvents;
    mediator.ClickerNotifier = &clicker;
    mediator.LootConfig = &loot;
    mediator.DateTimeProvider = &clock;
    mediator.RatingsConfig = &ratingsConfig;
    mediator.RealmsConfig = &realms;
    mediator.UserProfile = &me;
    mediator.RatingsController = &controller;
    mediator.RealmsController = &weeks;
    mediator.RoutineExecutor = &ui.routines;
    mediator.RatingsHelper = &helper;
    mediator.LootDescriber = &describer;
    mediator.ProfileHelper = &avatars;
    mediator.OnInjected();
    // The factory returns the fixture's own mediator instead of making one, so the tests can read
    // and set its period, and it is the same object when the screen is opened again.
    ui.map.Add(ViewType::WeeklyRatingsView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    // The art is loaded before the UI starts; a failure here skips the test body.
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // Read from the UI after Start, which is why the mediator is completed and the command wired
    // here and not in the constructor.
    mediator.ScreenManager = ui.screens;
    command.RatingsController = &controller;
    command.RoutineExecutor = &ui.routines;
    command.RealmsController = &weeks;
    command.UserProfile = &me;
    command.RatingsMediator = &mediator;
    command.ScreenManager = ui.screens;
  }
  // Runs while the fixture's members still exist, so the controller can let go of its notifier.
  void TearDown() override { controller.OnDispose(); }

  // Runs the command and answers its request.
  WeeklyRatingsUIView* Open(const std::string& reply) {
    // The command does not send its request at once: a frame passes first. After the answer three
    // more frames let the view open and fill. The result is null when nothing was sent or the
    // shown view is of another type.
    command.Execute();
    ui.Frames(1);
    EXPECT_FALSE(requests.sent.empty());
    // The EXPECT above does not stop the function, and back() on an empty vector is undefined.
    if (requests.sent.empty()) return nullptr;
    requests.Answer(requests.sent.back(), reply);
    ui.Frames(3);
    return dynamic_cast<WeeklyRatingsUIView*>(ui.screens->GetView(ViewType::WeeklyRatingsView));
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    // The screen's name is part of the file name, so the two sizes do not overwrite each other.
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // Only active nodes are visited, so a page is checked for clipped text only if it is open when
    // Look is called.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      // The walk hands out const nodes, hence the cast before the label is asked whether it
      // overflows.
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  config::WeeklyRatingsConfig ratingsConfig;
  loot::testing::FewChests loot;
  loot::testing::EveryLootDescriber describer;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IRealmEvent> realmEvents;
  framework::Notifier<model::IClickerEvent> clicker;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock clock;
  Me me;
  model::ClanProfile clanProfile;
  Weeks weeks;
  Realms realms;
  NoAvatars avatars;
  // Declared after the fakes they point to, the controller, helper, mediator and command are
  // destroyed before them.
  WeeklyRatingsController controller;
  RatingsHelper helper;
  RatingsUIMediator mediator;
  ShowRatingsCommand command;
};

// Needs no fixture or screen size: it only loads the templates with this feature's components
// installed.
TEST(WeeklyRatingsTemplates, TheWeeklyRatingsScreenLoads) {
  ui::testing::ExpectFeatureTemplatesLoad(
      &InstallComponents, {"content/ratings/", "content/ui/ratings/", "views/weekly_ratings_view"});
}

// The rewards page's get button stands only while reward letters wait, and the page's frame keeps its
// height either way, with no medal drawn under a few rewards.
void ExpectTheGetButtonOnlyWithLetters(RatingsRewardPanel& panel) {
  // Measured in world space, so the height is the one after layout and not the one written in the
  // template.
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  // Nodes are found by their path in the template, so renaming one there ends the check at the
  // ASSERT below. That returns from this helper only; the calling test goes on.
  platform::Node* frame = panel.OwnerNode().Find("_rewardsDialog/_rewardsScroll");
  platform::Node* get = panel.OwnerNode().Find("_rewardsDialog/Row/_rewardsGetButton");
  ASSERT_TRUE(frame != nullptr && get != nullptr);
  EXPECT_EQ(panel.OwnerNode().Find("_rewardsUnder"), nullptr) << "no picture under the rewards";
  const std::vector<model::WeeklyRatingsRewardUIItemData> rows(2);
  std::optional<float> height;
  // Going from 0 to 3 and back to 0 shows that the button is hidden again too. The height taken on
  // the first round, without the button, is the one the others are held to.
  for (const std::int32_t letters : {0, 3, 0}) {
    panel.Show(rows, {}, {}, {}, letters);
    EXPECT_EQ(get->ActiveInHierarchy(), letters > 0) << letters << " letters";
    if (!height) height = bounds(*frame).height;
    // A tolerance of one unit absorbs rounding in the layout.
    EXPECT_NEAR(bounds(*frame).height, *height, 1) << "the frame keeps its height";
  }
}

TEST_P(WeeklyRatingsScreenTest, TheWeekOpensWithItsRowsTheOwnInTheMiddleAndSeparatorsWherePlacesJump) {
  // The own row is the 36th of 100 and, lying past the jump, has place 76.
  WeeklyRatingsUIView* view = Open(Reply(501, 100, 36));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(mediator.ActualPeriod(), 501);
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"period":501})");
  const auto& items = view->Items();
  // 100 rows and one separator; the separator is item 10, between place 10 at item 9 and place 51
  // at item 11.
  ASSERT_EQ(items.size(), 101u) << "one separator after place 10";
  EXPECT_TRUE(items[10].IsSeparator);
  EXPECT_EQ(items[1].Name, ui::UIHelper::Literal("<b>Vex</b> of the Long Hollow Barrows and Beyond"));
  EXPECT_EQ(items[2].ClanPrefix, "GLM");
  // OwnIndex counts from one while Items counts from zero: 36 rows and one separator make 37,
  // which is items[36].
  EXPECT_EQ(view->OwnIndex(), 37) << "the own row 37th, separator counted";
  EXPECT_TRUE(items[36].IsOwnRating);
  EXPECT_EQ(view->TotalText(), "100");
  EXPECT_TRUE(view->TimerShown());
  ASSERT_NE(view->Header(), nullptr);
  // The own row sits in the middle of the view.
  platform::RecyclingList* list = view->List();
  ASSERT_NE(list, nullptr);
  // The list keeps cells only around what is visible. A cell for item 36 and none for item 0 mean
  // that it has scrolled down to the own row.
  EXPECT_NE(list->ActiveCell(36), nullptr);
  EXPECT_EQ(list->ActiveCell(0), nullptr);
  Look("weekly_ratings");

  // The rules, and the rewards of the week's rating from them.
  view->RulesButtonClicked.Dispatch();
  EXPECT_TRUE(view->RulesShown());
  EXPECT_FALSE(view->RulesText().empty());
  Look("weekly_ratings_rules");
  // The rewards page is reached through the rules, and the two are closed below in the reverse
  // order.
  view->RulesRewardsButtonClicked.Dispatch();
  EXPECT_TRUE(view->RewardsShown());
  ASSERT_NE(view->RewardPanel(), nullptr);
  // These rows come from the content tables, through rating 2 of week 501.
  EXPECT_FALSE(view->RewardPanel()->Rows().empty());
  EXPECT_FALSE(view->RewardPanel()->GetButtonShown()) << "no letters wait";
  Look("weekly_ratings_rewards");
  // Fills the panel with rows of its own, so it comes after the picture and the check of the real
  // rows.
  ExpectTheGetButtonOnlyWithLetters(*view->RewardPanel());
  view->RewardsBackButtonClicked.Dispatch();
  view->RulesBackButtonClicked.Dispatch();
  EXPECT_FALSE(view->RewardsShown());
  EXPECT_FALSE(view->RulesShown());
}

TEST_P(WeeklyRatingsScreenTest, LastWeekIsAskedForAndAnOwnRowNearTheTopKeepsTheListAtTheTop) {
  // Thirty rows with the own one 5th. Centring it would need a scroll above the list's start, so
  // the position stays 0.
  WeeklyRatingsUIView* view = Open(Reply(501, 30, 5));
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 0) << "the own row is 5th";
  // Cleared so that the count below covers only what the click sends.
  requests.sent.clear();
  view->PrevButtonClicked.Dispatch();
  // The period changes with the click itself, before any answer arrives.
  EXPECT_EQ(mediator.ActualPeriod(), 500);
  ASSERT_EQ(requests.sent.size(), 1u) << "not cached: asked for with the spinner";
  // Four rows without the player: the own row follows as place 5, and as 5 comes right after 4 no
  // separator is added.
  requests.Answer(requests.sent[0], Reply(500, 4, 0));
  ui.Frames(2);
  EXPECT_EQ(view->Items().size(), 5u) << "four rows and the own row after them";
  EXPECT_EQ(view->Items().back().Rank, 5);

  // A screen left on last week reopens on it; an older one on the current week.
  ui.screens->HideView(ViewType::WeeklyRatingsView, true);
  ui.Frames(2);
  requests.sent.clear();
  // Week 500 is still the realm's previous week, so the mediator's period is kept, and it is asked
  // for again although a reply for it is already held.
  command.Execute();
  ui.Frames(1);
  ASSERT_FALSE(requests.sent.empty());
  EXPECT_EQ(generic::WriteJson(requests.sent.back()->Params), R"({"period":500})");
  // The request is failed to finish this opening before the next one is tried.
  requests.FailTask(requests.sent.back());
  ui.Frames(2);
  // 400 is neither the current week, 501, nor the previous one, 500, so the command falls back to
  // 501.
  mediator.SetActualPeriod(400);
  command.Execute();
  ui.Frames(1);
  EXPECT_EQ(generic::WriteJson(requests.sent.back()->Params), R"({"period":501})");
}

TEST_P(WeeklyRatingsScreenTest, NothingOpensWhereTheRealmRunsNoRatings) {
  // Cleared before the command runs, which makes the ratings both disabled and locked.
  weeks.enabled = false;
  command.Execute();
  // Open needs one frame before a request appears, so the same frame is given here before checking
  // that none was sent.
  ui.Frames(1);
  EXPECT_TRUE(requests.sent.empty());
}

// One landscape and one portrait screen, the same size turned.
INSTANTIATE_TEST_SUITE_P(Screens, WeeklyRatingsScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::ratings
