// The rating boss played through taps against the game's server, in both layouts: the HUD's shortcut
// opens the choice of the step's variants, a free variant is fought and won by the heroes, the next
// step's variants are offered, a paid variant takes its bottles once, the boss's kill attack takes a
// hero during the fight, and a fight lost on the clock shows the lost heroes and leads back to the
// clicker; the climb and the bottles outlast a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/support/refused_routes.h"
#include "config/enumerations/enumerations.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "features/rating_boss/rating_boss_fight.h"
#include "features/rating_boss/rating_boss_ui.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "model/ratings/rating_records.h"
#include "model/ratings/rating_services.h"
#include "model/realm/realms_controller.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using features::rating_boss::RatingBossUIView;
using model::ViewType;

constexpr std::int32_t Bottle = 10;
// A damage hero the player owns: strong, the first step's boss falls to its damage alone; weak, the
// second step's boss outlasts it.
constexpr std::int32_t DamageHero = 2;

class RatingBossPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  RatingBossUIView* View() {
    return dynamic_cast<RatingBossUIView*>(screens->GetView(ViewType::RatingBossView));
  }
  RatingBossUIView::State Panel() {
    RatingBossUIView* view = View();
    return view != nullptr && ViewActive(ViewType::RatingBossView) ? view->CurrentState()
                                                                   : RatingBossUIView::State::None;
  }
  platform::Node& Shown() { return View()->Panel(Panel())->OwnerNode(); }
  features::rating_boss::RatingBossChooseBossPopup* Choice() {
    return dynamic_cast<features::rating_boss::RatingBossChooseBossPopup*>(
        View()->Panel(RatingBossUIView::State::SelectBoss));
  }
  model::IRatingBossClickerController* Fight() {
    return container->Resolve<model::IRatingBossClickerController>();
  }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  // Keeps the fight's clock from running out while the test looks at the fight and taps, however many
  // frames that takes: the fight is lent time while held, and on its release has the time it had.
  void HoldTheFightsClock(bool hold) {
    auto* mechanics = container->Resolve<features::rating_boss::RatingBossMechanicsController>();
    ASSERT_NE(mechanics, nullptr);
    constexpr float Lent = 600;
    if (hold) {
      heldAt = mechanics->Timer();
      mechanics->AddTime(Lent);
    } else {
      mechanics->AddTime(static_cast<float>(heldAt - mechanics->Timer()));
    }
  }
  double heldAt = 0;

  void HireDamageHero(std::int32_t level) { (void)PutHero(DamageHero, level, true); }
  // A player at level 60 with a strong damage hero and 130 bottles, launched in a levels week.
  void LaunchAsAClimber() {
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
    ASSERT_NO_FATAL_FAILURE(HireDamageHero(400));
    ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 130));
    ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek(Screen()));
  }
  // The boss's screen through the HUD's shortcut list.
  void OpenBossScreen() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::RatingBoss);
    ASSERT_NE(button, nullptr)
        << "the rating boss's shortcut shows in a levels week with a damage hero: rating "
        << static_cast<int>(container->Resolve<model::IWeeklyRatingsController>()->CurrentRatingType())
        << ", step " << (container->Resolve<model::IRatingBossController>()->SearchBosses() != nullptr);
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return Panel() != RatingBossUIView::State::None; }, 10));
    ASSERT_TRUE(Settled());
  }
  // Taps the choice cell of the variant and presses Choose.
  void Choose(std::int32_t variant) {
    ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
    auto* choice = Choice();
    features::rating_boss::RatingBossListUiItem* cell = nullptr;
    for (auto* each : choice->Cells())
      if (choice->Bosses()[static_cast<std::size_t>(each->Index)]->ID == variant) cell = each;
    ASSERT_NE(cell, nullptr) << "variant " << variant << " is offered";
    TapOn(cell->OwnerNode());
    ASSERT_TRUE(cell->Selected());
    Press(One(Shown(), "_selectButton"));
    ASSERT_EQ(Panel(), RatingBossUIView::State::StartFight);
    ASSERT_TRUE(Settled());
  }
  platform::Node& Part(std::string_view name) {
    platform::Node* found = testing::NodeNamed(Shown(), std::string(name));
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not on the panel");
    return *found;
  }
  // The caption of a button of the shown panel.
  std::string Caption(std::string_view button) {
    for (auto* label : One(Shown(), button).OwnerNode().GetComponentsInChildren<platform::Label>())
      return std::string(label->Text());
    return {};
  }
};

TEST_P(RatingBossPlay, AFreeVariantIsWonThenAPaidOneTakesItsBottlesOnceAndIsLostOnTheClock) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsAClimber());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());

  // The first step: a free and a paid variant. Back on a fresh choice returns to the list.
  ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
  // Across the wide screen each of its dialogs is drawn at the wide dialogs' scale, not as the tall
  // dialog shrunk over it.
  if (GetParam()) testing::ExpectReadAtTheWideDialogSize(Shown(), "the choice of the foe");
  ASSERT_NO_FATAL_FAILURE(Choose(2));
  EXPECT_TRUE(Buttons(Shown(), "_attackButton").empty()) << "a paid variant shows only the pay button";
  EXPECT_EQ(Buttons(Shown(), "_payButton").size(), 1U);
  Press(One(Shown(), "_activeBack"));
  ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
  ASSERT_NO_FATAL_FAILURE(Choose(1));
  EXPECT_TRUE(Buttons(Shown(), "_payButton").empty());
  Press(One(Shown(), "_attackButton"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::RatingBoss && Fight()->BattleInProgress(); },
      20))
      << "the fight began";
  EXPECT_EQ(Held(Bottle), generic::Quad(130)) << "a free variant costs nothing";

  // The hero's damage fells the boss before its first kill attack.
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::BossDefeated; }, 240))
      << "the boss fell";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 1)
      << "the server counted the step";
  if (GetParam()) testing::ExpectReadAtTheWideDialogSize(Shown(), "the victory");
  Press(One(Shown(), "_defeatedBack"));
  ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss) << "the next step's variants are offered";
  ASSERT_TRUE(Settled());
  std::vector<std::int32_t> offered;
  for (const auto& boss : Choice()->Bosses()) offered.push_back(boss->ID);
  EXPECT_EQ(offered, (std::vector<std::int32_t>{3, 4}));
  Press(One(Shown(), "_chooseBack"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "leaving the screen after the fight leads back to the clicker";

  // A hero far weaker now, so that the next boss outlasts it.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(EditHero(DamageHero, [](model::HeroData& hero) { hero.Level = 1; }));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());

  // The second step's paid variant: its bottles are taken once.
  ASSERT_NO_FATAL_FAILURE(Choose(4));
  EXPECT_NE(Caption("_payButton").find("100"), std::string::npos) << Caption("_payButton");
  Press(One(Shown(), "_payButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20));
  EXPECT_EQ(Held(Bottle), generic::Quad(30));

  // Its boss outlasts the hero. A kill attack comes only when no other ability keeps it back: the hero
  // it takes shows while the fight goes on, and closing that panel keeps the fight. The fight's clock
  // stands while the panel is looked at and closed, so that a kill in the fight's last second is not
  // overtaken by the clock running out.
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::HeroesLost; }, 240));
  const bool struck = Fight()->BattleInProgress();
  if (struck) {
    ASSERT_NO_FATAL_FAILURE(HoldTheFightsClock(true));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Part("_lostOne").ActiveInHierarchy());
    if (GetParam()) testing::ExpectReadAtTheWideDialogSize(Shown(), "the heroes the boss took");
    Press(One(Shown(), "_failedBack"));
    EXPECT_FALSE(ViewActive(ViewType::RatingBossView));
    EXPECT_EQ(Gameplay()->CurrentMode(), model::GameMode::RatingBoss);
    EXPECT_TRUE(Fight()->BattleInProgress()) << "closing the panel keeps the fight";
    ASSERT_NO_FATAL_FAILURE(HoldTheFightsClock(false));
    ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::HeroesLost; }, 240));
  }

  // The clock runs out: the defeat shows the heroes the boss took, and back leads to the clicker.
  EXPECT_FALSE(Fight()->BattleInProgress());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Part("_lostRoot").ActiveInHierarchy(), struck);
  EXPECT_EQ(Part("_noneLostRoot").ActiveInHierarchy(), !struck);
  if (!struck) {
    // No hero lost: the boss that won stands pictured under the title, as the victory pictures the boss
    // that fell, where the defeat was a title and a line alone.
    ASSERT_TRUE(Part("_failedIcon").ActiveInHierarchy());
    auto* picture = Part("_failedIcon").GetComponent<gui::ImageBind>();
    ASSERT_NE(picture, nullptr);
    const auto boss = container->Resolve<config::IRatingBossConfig>()->GetBossById(4);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(picture->SpriteName(), boss->IconId) << "the boss that won";
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect drawn = bounds(Part("_failedIcon")), title = bounds(Part("_failedTitle"));
    const platform::Rect back = bounds(Part("_failedBack"));
    EXPECT_GE(drawn.height, 100.0F) << "a picture of the boss, no icon";
    EXPECT_LE(drawn.Top(), title.y + 1) << "under the title";
    EXPECT_GE(drawn.y, back.Top() - 1) << "over the button";
  }
  EXPECT_EQ(container->Resolve<model::IHeroesProfile>()->IsHeroDead(DamageHero), struck);
  Press(One(Shown(), "_failedBack"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottle), generic::Quad(30)) << "the server took the bottles once";
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 1);
  EXPECT_EQ(container->Resolve<model::IHeroesProfile>()->IsHeroDead(DamageHero), struck);
}

// The second step's paid variant wears twenty plates of armour: the heroes' damage does not reach it
// until taps have broken them, however strong the heroes, and its hit points are drawn from the
// player's own damage, so no level outgrows it. A player who taps breaks the plates in a few seconds,
// and his hero fells it well within the clock; the server counts the step.
TEST_P(RatingBossPlay, TheArmouredPaidVariantStandsAgainstHeroesAloneAndFallsOnceTapsBreakItsArmour) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsAClimber());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(1));
  Press(One(Shown(), "_attackButton"));
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::BossDefeated; }, 240));
  ASSERT_TRUE(Settled());
  Press(One(Shown(), "_defeatedBack"));
  ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
  ASSERT_TRUE(Settled());

  const auto dear = container->Resolve<config::IRatingBossConfig>()->GetBossById(4);
  ASSERT_NE(dear, nullptr);
  ASSERT_GT(dear->Armor, 0) << "the variant is armoured";
  ASSERT_NO_FATAL_FAILURE(Choose(4));
  Press(One(Shown(), "_payButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20));
  auto* loop = container->Resolve<features::rating_boss::RatingBossLoop>();
  auto* mechanics = container->Resolve<features::rating_boss::RatingBossMechanicsController>();
  const model::IObstacle* boss = loop->CurrentObstacle();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Armor(), dear->Armor);

  // Five seconds of the hero's damage alone leave the boss whole.
  const double begun = mechanics->Timer();
  ASSERT_TRUE(Await([&] { return mechanics->Timer() < begun - 5 || !Fight()->BattleInProgress(); }, 20));
  ASSERT_TRUE(Fight()->BattleInProgress());
  EXPECT_EQ(boss->Health(), boss->MaxHealth()) << "no damage reaches a boss in its armour";
  EXPECT_EQ(boss->Armor(), dear->Armor);

  // Taps, one a frame, break the plates, and the hero's damage then fells the boss before the clock.
  const glm::ivec2 size = game->Host().ScreenSize();
  const glm::vec2 point{GetParam() ? size.x * 0.7F : size.x * 0.5F, size.y * 0.45F};
  testing::FightTaps tapped;
  double left = 0;
  ASSERT_TRUE(Await(
      [&] {
        if (Panel() == RatingBossUIView::State::BossDefeated) return true;
        if (Fight()->BattleInProgress()) {
          left = mechanics->Timer();
          tapped.Note(loop->CurrentObstacle(), Gameplay()->Enabled());
          game->Host().Tap(point);
        }
        // A hero the kill attack takes shows while the fight goes on; the player closes it.
        if (Panel() == RatingBossUIView::State::HeroesLost && Fight()->BattleInProgress())
          Press(One(Shown(), "_failedBack"));
        return !Fight()->BattleInProgress() && Panel() == RatingBossUIView::State::HeroesLost;
      },
      120));
  ASSERT_EQ(Panel(), RatingBossUIView::State::BossDefeated) << "the boss fell: " << tapped.Told();
  EXPECT_GT(left, 0) << "within the clock";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 2) << "the server counted it";
  EXPECT_EQ(Held(Bottle), generic::Quad(130 - dear->BottlesCost));
}

// The free variant begun a few minutes before the week's end is won after it: the game shows its
// victory and plays on, the new week's climb starts at its first step, and the win's points stand in
// the new week's rating.
TEST_P(RatingBossPlay, AFightBegunBeforeTheWeeksEndIsWonAfterItAndCountsInTheNewWeek) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsAClimber());
  const model::RatingPeriod week = container->Resolve<model::IRealmsController>()->RatingsCurrentPeriod();
  game->ServerClock().Set(week.end - generic::TimeSpan::FromMinutes(1));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(1));
  Press(One(Shown(), "_attackButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20)) << "the fight began";
  ASSERT_LT(game->ServerClock().UtcNow(), week.end) << "the fight began before the week's end";
  const auto variant = container->Resolve<config::IRatingBossConfig>()->GetBossById(1);
  ASSERT_NE(variant, nullptr);
  const std::int64_t winPoints = variant->Points;
  ASSERT_GT(winPoints, 0);

  // The week ends while the boss stands, within the fight's clock: a win past it and the requests' way
  // would be the defeat the game's clock made it.
  game->ServerClock().Set(week.end + generic::TimeSpan::FromSeconds(1));
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::BossDefeated; }, 240))
      << "the victory shows";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 0)
      << "the new week's climb starts at its first step";
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().ConfigId, 0) << "the fight is over";
  Press(One(Shown(), "_defeatedBack"));
  ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss) << "the new week's first step is offered";
  ASSERT_TRUE(Settled());
  Press(One(Shown(), "_chooseBack"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "the game plays on";

  ASSERT_NO_FATAL_FAILURE(Stop());
  auto db = Server();
  auto points = [&](std::int32_t period) {
    auto read = db.Prepare(
        "SELECT points FROM world_standings WHERE board = 'weekly' AND period = ? AND player_id = ?");
    read.Bind(1, static_cast<std::int64_t>(period));
    read.Bind(2, AccountUid());
    return read.Step() ? read.Int(0) : 0;
  };
  // The heroes clear levels on their own besides, which count too.
  EXPECT_GE(points(week.period + 1), winPoints) << "the win counts in the new week's rating";
}

// The server turns down a fight's start and its report: each refusal is told by the game's own words,
// the game stays connected and goes back to the clicker, a refused paid start gives its bottles back,
// and a refused report counts nothing.
class RatingBossRefusedPlay : public RatingBossPlay {
 protected:
  RatingBossRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  // The refusal is told by its own words: what stands after it (`outcome`) behind the common sentence
  // `key`.
  void ToldAndPlaysOn(const char* key, const char* outcome) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, testing::RefusalWords(key, outcome));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await(
        [&] {
          return Message() == nullptr && Gameplay()->CurrentMode() == model::GameMode::Clicker &&
                 Gameplay()->Enabled();
        },
        30))
        << "play goes on in the clicker";
    EXPECT_FALSE(Fight()->BattleInProgress());
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected());
  }

  testing::RefusedRoutes refusals{{{"POST", "/api/pvp/rating/start"}, {"POST", "/api/pvp/rating/finish"}}};
};

TEST_P(RatingBossRefusedPlay, ARefusedStartGivesItsBottlesBackAndARefusedReportCountsNothing) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsAClimber());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();

  // A paid start turned down: no fight, and the bottles the tap spent come back.
  refusals.Refuse("POST", "/api/pvp/rating/start", 409);
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(2));
  Press(One(Shown(), "_payButton"));
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_REQUEST_REFUSED", "REFUSED_RATING_START"));
  EXPECT_EQ(Held(Bottle), generic::Quad(130)) << "the refused start spent nothing";
  // A free start the server fails at.
  refusals.Refuse("POST", "/api/pvp/rating/start", 500);
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(1));
  Press(One(Shown(), "_attackButton"));
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_SERVER_TROUBLE", "REFUSED_RATING_START"));
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/rating/start"), 2);

  // The start goes through, the boss falls, and the report is turned down.
  refusals.Refuse("POST", "/api/pvp/rating/start", 0);
  refusals.Refuse("POST", "/api/pvp/rating/finish", 409);
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(1));
  Press(One(Shown(), "_attackButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20)) << "the fight began";
  ASSERT_TRUE(
      Await([&] { return Message() != nullptr || Panel() == RatingBossUIView::State::BossDefeated; }, 240))
      << "the boss fell";
  EXPECT_NE(Panel(), RatingBossUIView::State::BossDefeated) << "a refused report shows no victory";
  ASSERT_NO_FATAL_FAILURE(ToldAndPlaysOn("POPUP_REQUEST_REFUSED", "REFUSED_RATING_FINISH"));
  EXPECT_EQ(refusals.Refused("POST", "/api/pvp/rating/finish"), 1);
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 0)
      << "the refused report counts no step";
  EXPECT_EQ(Held(Bottle), generic::Quad(130));

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottle), generic::Quad(130)) << "nor did the server spend any";
  EXPECT_EQ(container->Resolve<model::IRatingBossController>()->Data().Killed, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RatingBossRefusedPlay, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("Wide"); });

INSTANTIATE_TEST_SUITE_P(Layouts, RatingBossPlay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

}  // namespace
}  // namespace orvik::app
