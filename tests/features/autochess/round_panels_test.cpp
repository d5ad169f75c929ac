/*
 * Checks the auto-chess HUD panels for rounds, outcomes, waiting and final results by running
 * their coroutines against a hand-driven clock in a headless world. A base fixture installs that
 * clock, creates a root node and records the group key of each sound played; derived fixtures add
 * a panel and fill its fields with nodes and labels. Tests pass a panel routine to the fixture's
 * runner, which steps time, engine frames and the routine together and returns the simulated
 * seconds. Texts, active flags, animation delays and sounds are then compared, while a per-step
 * callback catches states that are gone by the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/sound/sound_notifier.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {
namespace {

// The routine clock is set globally, so keep one of these alive at a time: a second would replace
// the first one's clock and, when destroyed, leave it with none.
struct Panels : generic::Tracked {
  // Declared ahead of the host, so it is destroyed after the host and its nodes.
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  platform::Node* root = nullptr;
  std::vector<std::string> sounds;

  Panels() {
    generic::SetRoutineClock(&clock);
    root = &host.GetWorld().CreateScene("Hud").CreateRoot("Hud");
    engine::SoundNotifier::PlaySound().Subscribe(this, &Panels::Record);
  }
  // The body runs before the members are destroyed, so the notifier and the routine code hold no
  // pointer into this object once it goes.
  ~Panels() {
    engine::SoundNotifier::PlaySound().Unsubscribe(this, &Panels::Record);
    generic::SetRoutineClock(nullptr);
  }

  void Record(engine::PlaySoundArgs args) { sounds.push_back(args.GroupKey); }

  platform::Label* Label(platform::Node& parent, const char* name) {
    return &parent.AddChild(name).AddComponent<platform::Label>();
  }
  // A curve animation that plays for `seconds`.
  ui::CurveAnimation* Curve(platform::Node& node, float seconds) {
    auto& curve = node.AddComponent<ui::CurveAnimation>();
    curve._scaleCurve = platform::Curve::Linear(0, 0, seconds, 1);
    return &curve;
  }
  // Drives a routine to its end in steps of 1/60 s and returns the simulated time, so bounds on
  // the result do not depend on how fast the machine is. A routine that does not finish is dropped
  // after about 20 s, and the caller sees that only as a large return value.
  double Run(generic::Steps body, const std::function<void(double)>& each = {}) {
    auto routine = generic::Routine::Run(std::move(body));
    double seconds = 0;
    while (!routine->IsFinished() && seconds < 20) {
      clock.Advance(1.0 / 60);
      seconds += 1.0 / 60;
      // Called after the clock moves but before the frame and the routine's step, so the callback
      // sees what the previous step left behind. A tap made here can take effect within the same
      // step.
      if (each) each(seconds);
      host.RunFrames(1);
      routine->MoveNext();
    }
    return seconds;
  }
};

// Builds the round panel's tree: the title, the income block and the message text sit under one
// round node. Passing false leaves out the curves, and the panel's animation fields then stay
// unset.
struct RoundPanel : Panels {
  ChessRoundPanel* panel = nullptr;
  RoundPanel(bool animated = true) {
    panel = &root->AddComponent<ChessRoundPanel>();
    platform::Node& round = root->AddChild("Round");
    panel->_roundRoot = generic::Ref<platform::Node>(&round);
    if (animated) Curve(round, 0.2F);
    panel->_roundTitle = Label(round, "Title");
    platform::Node& added = round.AddChild("Added");
    panel->_addedRoot = generic::Ref<platform::Node>(&added);
    panel->_textRoot = generic::Ref<platform::Node>(&round.AddChild("TextRoot"));
    panel->_text = Label(*panel->_textRoot, "Text");
    // Adds one income line and writes straight into the panel's own fields through the reference
    // parameters. A null lineRoot means that the panel keeps no separate node for that line, as
    // with the total.
    auto line = [&, animated](const char* name, generic::Ref<platform::Label>& text,
                              generic::Ref<platform::Node>* lineRoot,
                              generic::Ref<ui::CurveAnimation>& curve) {
      platform::Node& node = added.AddChild(name);
      if (lineRoot != nullptr) *lineRoot = generic::Ref<platform::Node>(&node);
      text = Label(node, "Value");
      if (animated) curve = Curve(node, 0.1F);
    };
    line("Coins", panel->_roundCoins, &panel->_roundCoinsRoot, panel->_roundCoinsAnimation);
    line("Streak", panel->_roundStreak, &panel->_roundStreakRoot, panel->_roundStreakAnimation);
    line("Percent", panel->_roundPercent, &panel->_roundPercentRoot, panel->_roundPercentAnimation);
    line("Bonus", panel->_roundBonus, &panel->_roundBonusRoot, panel->_roundBonusAnimation);
    line("Total", panel->_roundTotal, nullptr, panel->_roundTotalAnimation);
    panel->_roundExp = Label(added, "Exp");
    // The gap between one income line and the next; the delays expected below grow by this amount.
    panel->_appearDelay = 0.2F;
  }
};

// With all four incomes above zero (3 + 1 + 2 + 5 = 11) the total is the fifth line, so its delay
// is 0.7 + 4 × 0.2 = 1.5. With none it moves up to the first place and gets 0.7.
TEST(RoundPanelTest, IncomeLinesComeInOneAfterAnotherAndOnlyThoseThatEarnedShow) {
  RoundPanel world;
  auto& panel = *world.panel;
  bool seen = false;
  world.Run(panel.ShowRoundRoutine(4, 3, 1, 2, 5, 11, 2, ""), [&](double) {
    // The panel closes itself at the end, so its having been open can only be noticed while the
    // routine runs.
    if (seen || !panel._roundRoot->ActiveSelf()) return;
    seen = true;
  });
  EXPECT_TRUE(seen);
  EXPECT_FLOAT_EQ(panel._roundCoinsAnimation->Delay(), 0.7F);
  EXPECT_FLOAT_EQ(panel._roundStreakAnimation->Delay(), 0.9F);
  EXPECT_FLOAT_EQ(panel._roundPercentAnimation->Delay(), 1.1F);
  EXPECT_FLOAT_EQ(panel._roundBonusAnimation->Delay(), 1.3F);
  EXPECT_FLOAT_EQ(panel._roundTotalAnimation->Delay(), 1.5F);
  EXPECT_EQ(panel._roundTitle->Text(), "4");
  EXPECT_EQ(panel._roundTotal->Text(), "+11");
  EXPECT_EQ(panel._roundExp->Text(), "2");
  EXPECT_FALSE(panel._roundRoot->ActiveSelf()) << "closed at the end";
  EXPECT_EQ(world.sounds, std::vector<std::string>{"chess_round_prepare"});

  // Reuses the same panel, so lines shown by the first run must be switched off again. The coins
  // text is still written as "+0" although its line is hidden.
  world.Run(panel.ShowRoundRoutine(5, 0, 0, 0, 0, 0, 1, ""));
  EXPECT_EQ(panel._roundCoins->Text(), "+0");
  EXPECT_FALSE(panel._roundCoinsRoot->ActiveSelf());
  EXPECT_FALSE(panel._roundBonusRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(panel._roundTotalAnimation->Delay(), 0.7F);
}

TEST(RoundPanelTest, AMessageStaysNearlyThreeSecondsAndATapClosesItOnlyAfterTheFirst) {
  RoundPanel world;
  auto& panel = *world.panel;
  // A non-empty message replaces the income block, which is why the added node is expected to be
  // inactive.
  const double plain = world.Run(panel.ShowRoundRoutine(1, 0, 0, 0, 0, 0, 0, "The match begins"));
  EXPECT_FALSE(panel._addedRoot->ActiveSelf());
  EXPECT_EQ(panel._text->Text(), "The match begins");
  // The panel's animation in and out around the 2.9 s.
  EXPECT_GT(plain, 2.9);
  // The upper bound leaves room for the 0.2 s curve to play twice: 2.9 + 0.2 + 0.2 = 3.3, plus a
  // few frames.
  EXPECT_LT(plain, 3.4);
  const double tapped = world.Run(panel.ShowRoundRoutine(1, 0, 0, 0, 0, 0, 0, "Again"), [&](double t) {
    // The window is slightly wider than one step of about 0.0167 s, so at least one tick lands in
    // it; the 43rd, at about 0.717, does.
    if (t > 0.7 && t < 0.72) panel.OnRoundResultsClick();
  });
  EXPECT_GE(tapped, 1.0) << "not before the first second";
  // The early tap is kept rather than lost: the message closes once its first second is over,
  // which saves 2.9 - 1.0 = 1.9 s. An ignored tap would give a difference near zero.
  EXPECT_NEAR(plain - tapped, 1.9, 0.25);
}

// An inactive root at the end would also follow from a normal run, which closes the panel. The
// empty sound list and the unwritten total are what show that the routine did nothing.
TEST(RoundPanelTest, WithoutItsAnimationThePanelShowsNothing) {
  RoundPanel world(false);
  world.panel->_roundRoot->SetActive(false);
  // The root was just switched off, so the search has to include inactive nodes; otherwise a null
  // result would not prove that the curve is absent.
  ASSERT_EQ(
      world.panel->_roundRoot->GetComponentInChildren<ui::CurveAnimation>(platform::Search::IncludeInactive),
      nullptr);
  world.Run(world.panel->ShowRoundRoutine(2, 5, 0, 0, 0, 5, 1, ""));
  EXPECT_FALSE(world.panel->_roundRoot->ActiveSelf());
  EXPECT_TRUE(world.sounds.empty());
  EXPECT_EQ(world.panel->_roundTotal->Text(), "");
}

// The lose and spectate nodes carry a 0.2 s curve and the win node has none. That difference is
// what the tests rely on: the first two close by themselves, the last stays open until Hide.
struct Outcome : Panels {
  ChessLoseWinPanel* panel = nullptr;
  Outcome() {
    panel = &root->AddComponent<ChessLoseWinPanel>();
    platform::Node& lose = root->AddChild("Lose");
    Curve(lose, 0.2F);
    panel->_loseRoot = generic::Ref<platform::Node>(&lose);
    panel->_loseValue = Label(lose, "Value");
    panel->_loseOpponent = Label(lose, "Opponent");
    panel->_loseRound = Label(lose, "Round");
    platform::Node& win = root->AddChild("Win");
    panel->_winRoot = generic::Ref<platform::Node>(&win);
    panel->_drawText = Label(win, "Text");
    panel->_drawValue = Label(win, "Value");
    platform::Node& spectate = root->AddChild("Spectate");
    Curve(spectate, 0.2F);
    panel->_spectateRoot = generic::Ref<platform::Node>(&spectate);
    panel->_spectateState = Label(spectate, "State");
    panel->_spectateUser = Label(spectate, "User");
    panel->_spectateValue = Label(spectate, "Value");
  }
};

// The damage shown is the sum of both arguments, 7 + 3 = 10, and each part also appears in its own
// label. The time bound allows the 2 s hold plus the curve in and out, about 2.4 s.
TEST(LoseWinPanelTest, ALossShowsTheDamageTakenForTwoSecondsThenHides) {
  Outcome world;
  auto& panel = *world.panel;
  const double took = world.Run(panel.ShowLose(7, 3));
  EXPECT_GT(took, 2.0);
  EXPECT_LT(took, 2.5);
  EXPECT_EQ(panel._loseValue->Text(), "10");
  EXPECT_EQ(panel._loseOpponent->Text(), "7");
  EXPECT_EQ(panel._loseRound->Text(), "3");
  EXPECT_FALSE(panel._loseRoot->ActiveSelf());
  EXPECT_EQ(world.sounds, std::vector<std::string>{"chess_round_lose"});
}

TEST(LoseWinPanelTest, AWinWithoutAnAnimationStaysUntilTheNextHideAndShowsTheRoundsDamageOnly) {
  Outcome world;
  auto& panel = *world.panel;
  // The last argument is 0, so the value is hidden even though 12 is passed beside it.
  world.Run(panel.ShowWin(false, 12, 0));
  EXPECT_TRUE(panel._winRoot->ActiveSelf());
  EXPECT_FALSE(panel._drawValue->OwnerNode().ActiveSelf());
  // A draw uses the same node and value label as a win, so it must switch the value back on after
  // the win hid it.
  world.Run(panel.ShowDraw(4));
  EXPECT_TRUE(panel._drawValue->OwnerNode().ActiveSelf());
  EXPECT_EQ(world.sounds, (std::vector<std::string>{"chess_round_win", "chess_round_draw"}));
  panel.Hide();
  EXPECT_FALSE(panel._winRoot->ActiveSelf());
}

TEST(LoseWinPanelTest, AWatchedDrawWithoutDamageHidesTheValueAndAWatchedLossShowsIt) {
  Outcome world;
  auto& panel = *world.panel;
  // Starts as true so that the false expected after the first run has to come from the callback;
  // the second run then has to turn it back to true.
  bool valueShown = true;
  world.Run(panel.ShowSpectate(0, "Thrain", 0, 0), [&](double t) {
    // Sampled in the first few ticks, while the panel is up, because the routine hides it before
    // returning.
    if (t < 0.1) valueShown = panel._spectateValue->OwnerNode().ActiveSelf();
  });
  EXPECT_FALSE(valueShown);
  EXPECT_EQ(panel._spectateUser->Text(), "Thrain");
  // The damage is zero again and only the first argument differs, so that argument decides whether
  // the value appears.
  world.Run(panel.ShowSpectate(2, "Thrain", 0, 0), [&](double t) {
    if (t < 0.1) valueShown = panel._spectateValue->OwnerNode().ActiveSelf();
  });
  EXPECT_TRUE(valueShown);
  // Only the number and the space after it are compared, which leaves the wording that follows
  // free to change.
  EXPECT_EQ(panel._spectateValue->Text().substr(0, 2), "0 ");
  EXPECT_FALSE(panel._spectateRoot->ActiveSelf());
}

TEST(InactivePanelTest, RatingChangesReadSignedInTheirColoursAndSurplusSlotsHide) {
  Panels world;
  auto& panel = world.root->AddComponent<ChessInactivePanel>();
  panel._inactiveStateRoot = generic::Ref<platform::Node>(&world.root->AddChild("Overlay"));
  // Three slots for the two changes passed below leave one over, and that one must be hidden.
  for (int i = 0; i < 3; ++i) {
    platform::Node& slot = world.root->AddChild("Slot");
    panel._ratingHintScoreRoots.emplace_back(&slot);
    panel._ratingsHintScoreTexts.emplace_back(world.Label(slot, "Text"));
  }
  panel._ratingsHintOwn = world.Label(*world.root, "Own");
  panel.SetRatingsData(1500, 1480, {0, -12});
  EXPECT_EQ(panel._ratingsHintOwn->Text(), "1,500") << "ratings are written as every other amount";
  // Zero counts as a gain: it gets a plus sign and the win colour.
  EXPECT_EQ(panel._ratingsHintScoreTexts[0]->Text(), "+0");
  EXPECT_EQ(panel._ratingsHintScoreTexts[0]->GetColor(), panel.WinColor());
  EXPECT_EQ(panel._ratingsHintScoreTexts[1]->Text(), "-12");
  EXPECT_EQ(panel._ratingsHintScoreTexts[1]->GetColor(), panel.LoseColor());
  EXPECT_FALSE(panel._ratingHintScoreRoots[2]->ActiveSelf());
}

TEST(InactivePanelTest, TheStateLineShowsOnlyWhereTheLayoutAllowsAndTheWaitPlaysItsSound) {
  Panels world;
  auto& panel = world.root->AddComponent<ChessInactivePanel>();
  panel._inactiveStateRoot = generic::Ref<platform::Node>(&world.root->AddChild("Overlay"));
  platform::Node& state = world.root->AddChild("State");
  auto& group = state.AddComponent<platform::CanvasGroup>();
  panel._stateRoot = generic::Ref<platform::Node>(&state);
  panel._stateText = world.Label(state, "Text");
  panel._waitRoot = generic::Ref<platform::Node>(&world.root->AddChild("Wait"));
  // With this flag off, SetStateVisible leaves the node as it was, here still active. With it on,
  // the same call hides the node.
  panel._showStateRoot = false;
  panel.SetStateVisible(false);
  EXPECT_TRUE(state.ActiveSelf());
  panel._showStateRoot = true;
  panel.SetStateVisible(false);
  EXPECT_FALSE(state.ActiveSelf());
  // The second argument becomes the alpha of the canvas group on the state node. Text and alpha
  // are set even though that node is inactive at this point.
  panel.SetStateText("Waiting for players: 3 / 8", 1);
  EXPECT_EQ(panel._stateText->Text(), "Waiting for players: 3 / 8");
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  panel.SetStateText("Connecting", 0);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  panel.ToggleWaitRoot(true);
  EXPECT_TRUE(panel._waitRoot->ActiveSelf());
  EXPECT_EQ(world.sounds, std::vector<std::string>{"chess_game_prepare"});
  // Hiding the wait node plays nothing, so the count stays at one.
  panel.ToggleWaitRoot(false);
  EXPECT_FALSE(panel._waitRoot->ActiveSelf());
  EXPECT_EQ(world.sounds.size(), 1U);
}

TEST(InactivePanelTest, TheCharactersCameraIsScaledBackToWorldScaleOne) {
  const struct {
    float parent;
    // A parent scale of 0.5 needs a local scale of 1 / 0.5 = 2. The other two keep 1 instead of
    // the exact inverses, about 0.95 and 20, so a parent close to one or close to zero is not
    // compensated.
    float expected;
  } cases[] = {{0.5F, 2}, {1.05F, 1}, {0.05F, 1}};
  for (const auto& c : cases) {
    Panels world;
    auto& panel = world.root->AddComponent<ChessInactivePanel>();
    panel._inactiveStateRoot = generic::Ref<platform::Node>(&world.root->AddChild("Overlay"));
    platform::Node& holder = world.root->AddChild("Holder");
    holder.SetLocalScale(glm::vec3(c.parent));
    panel._girlCamera = &holder.AddChild("Camera").AddComponent<platform::Camera>();
    // No frame runs in this test, so the camera must be rescaled within this call.
    panel.ToggleWaitRoot(true);
    EXPECT_FLOAT_EQ(panel._girlCamera->OwnerNode().LocalScale().y, c.expected) << c.parent;
  }
}

// Both runs use the same curve, so the difference between their durations is the extra time a
// watched result stays up. The three flags are all reversed in the second run, which shows that
// nodes from the first are switched back.
TEST(ResultsPanelTest, AnOwnRatedResultShowsItsButtonsAndScoreAndAWatchedOneStaysThreeSecondsMore) {
  Panels world;
  auto& panel = world.root->AddComponent<ChessResultsPanel>();
  panel._resultsRoot = generic::Ref<platform::Node>(&world.root->AddChild("Results"));
  panel._placeRoot = generic::Ref<platform::Node>(&panel._resultsRoot->AddChild("Place"));
  panel._resultsPlace = world.Label(*panel._placeRoot, "Value");
  panel._resultsScoreRoot = generic::Ref<platform::Node>(&panel._placeRoot->AddChild("Score"));
  panel._resultsScore = world.Label(*panel._resultsScoreRoot, "Value");
  panel._resultsButtonsRoot = generic::Ref<platform::Node>(&panel._placeRoot->AddChild("Buttons"));
  panel._roundLimitRoot = generic::Ref<platform::Node>(&panel._placeRoot->AddChild("Limit"));
  panel._resultsUsersRoot = generic::Ref<platform::Node>(&panel._resultsRoot->AddChild("Users"));
  panel._placeAnimation = world.Curve(*panel._placeRoot, 0.3F);
  const double own = world.Run(panel.ShowResultsRoutine(true, 2, false, true, -14));
  EXPECT_TRUE(panel.ResultsVisible());
  EXPECT_EQ(panel._resultsPlace->Text(), "2");
  EXPECT_EQ(panel._resultsScore->Text(), "-14");
  EXPECT_TRUE(panel._resultsButtonsRoot->ActiveSelf());
  EXPECT_FALSE(panel._roundLimitRoot->ActiveSelf());
  EXPECT_FALSE(panel.UsersResultsVisible());
  const double watched = world.Run(panel.ShowResultsRoutine(false, 5, true, false, 0));
  EXPECT_FALSE(panel._resultsScoreRoot->ActiveSelf());
  EXPECT_FALSE(panel._resultsButtonsRoot->ActiveSelf());
  EXPECT_TRUE(panel._roundLimitRoot->ActiveSelf());
  EXPECT_NEAR(watched - own, 3.0, 0.1);
  // The users list replaces the place node, and with it the score, buttons and limit nodes beneath
  // it.
  world.Run(panel.ShowUsersRoutine());
  EXPECT_TRUE(panel.UsersResultsVisible());
  EXPECT_FALSE(panel._placeRoot->ActiveSelf());
  std::vector<std::string> raised;
  panel.ExitClicked = [&raised] { raised.emplace_back("exit"); };
  panel.OnExitClick();
  // No spectate callback was assigned, so this click must pass without calling anything.
  panel.OnSpectateClick();
  EXPECT_EQ(raised, std::vector<std::string>{"exit"});
}

}  // namespace
}  // namespace orvik::features::autochess
