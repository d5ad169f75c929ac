/*
 * Drives the match HUD's port, ChessUIHud, against two bare layouts and checks what it raises and
 * what it shows. Input goes from a panel's click method through the callbacks bound to the layout
 * up to the port's events, which Port records as strings; output goes from a port call down to the
 * nodes and labels of the layout that Find returns at that moment. Timed effects run as routines
 * on a manual clock, so a test has to step frames before it looks at their result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_ui_hud.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::autochess {
namespace {

// One layout of the match HUD on plain nodes.
struct Layout {
  // Plain pointers: the nodes and components belong to the host's world, so a layout must not be
  // used after its host is gone.
  platform::Node* root = nullptr;
  ChessUI* ui = nullptr;
  ChessUITopPanel* top = nullptr;
  ChessBottomButtons* bottom = nullptr;
  ChessShopPanel* shop = nullptr;
  ChessResultsPanel* results = nullptr;
  ChessLoseWinPanel* outcome = nullptr;

  // Fills in just the references these tests need. Other fields, such as the timer's root or the
  // inactive overlay, stay unset until a test assigns them.
  Layout(platform::HeadlessHost& host, const char* name) {
    root = &host.GetWorld().CreateScene(name).CreateRoot(name);
    ui = &root->AddComponent<ChessUI>();
    top = &root->AddChild("Top").AddComponent<ChessUITopPanel>();
    bottom = &root->AddChild("Bottom").AddComponent<ChessBottomButtons>();
    shop = &root->AddChild("Shop").AddComponent<ChessShopPanel>();
    results = &root->AddChild("Results").AddComponent<ChessResultsPanel>();
    outcome = &root->AddChild("Outcome").AddComponent<ChessLoseWinPanel>();
    outcome->_loseRoot = generic::Ref<platform::Node>(&outcome->OwnerNode().AddChild("Lose"));
    outcome->_loseValue = &outcome->_loseRoot->AddChild("Value").AddComponent<platform::Label>();
    outcome->_winRoot = generic::Ref<platform::Node>(&outcome->OwnerNode().AddChild("Win"));
    outcome->_spectateRoot = generic::Ref<platform::Node>(&outcome->OwnerNode().AddChild("Spectate"));
    outcome->_spectateUser = &outcome->_spectateRoot->AddChild("User").AddComponent<platform::Label>();
    ui->_topPanel = top;
    ui->_bottomButtonsPanel = bottom;
    ui->_shop = shop;
    ui->_results = results;
    ui->_loseWinPanel = outcome;
  }
};

// The order of the members matters. The layouts are built from the host, so it has to be declared
// before them, and the clock comes first so that it is destroyed last, after everything that may
// still read it.
struct Port {
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  generic::RoutineRunner routines;
  Layout portrait{host, "Portrait"};
  Layout landscape{host, "Landscape"};
  Layout* current = &portrait;
  ChessUIHud hud;
  std::vector<std::string> raised;

  Port() {
    // The routine clock is a global pointer, so two Ports alive at once would take it from each
    // other.
    generic::SetRoutineClock(&clock);
    hud.RoutineExecutor = &routines;
    // Looks up the layout at the time of the call, so a test changes the orientation just by
    // assigning current.
    hud.Find = [this] { return current->ui; };
    // Makes a handler that records a fixed name. The inner closure keeps the bare pointer, which
    // is enough because the names are string literals and outlive the handlers.
    auto note = [this](const char* name) {
      return generic::Handler<>::Closure([this, name] { raised.emplace_back(name); });
    };
    hud.ReadyClicked.Subscribe(note("ready"));
    hud.SkipClicked.Subscribe(note("skip"));
    hud.AskClicked.Subscribe(note("ask"));
    hud.LockClicked.Subscribe(note("lock"));
    hud.ExpClicked.Subscribe(note("exp"));
    hud.RerollClicked.Subscribe(note("reroll"));
    hud.ShopHintClicked.Subscribe(note("shop hint"));
    hud.RightPanelClicked.Subscribe(note("right panel"));
    hud.ExitClicked.Subscribe(note("exit"));
    hud.SellClicked.Subscribe(note("sell"));
    hud.SellEnter.Subscribe(note("sell enter"));
    hud.SellExit.Subscribe(note("sell exit"));
    hud.ShopClicked.Subscribe(note("shop"));
    hud.UsersClicked.Subscribe(note("users"));
    hud.RightPanelButtonClicked.Subscribe(note("inventory"));
    hud.SpectateExitClicked.Subscribe(note("spectate exit"));
    hud.ResultsExitClicked.Subscribe(note("results exit"));
    hud.ResultsSpectateClicked.Subscribe(note("results spectate"));
    // Events with a slot record its number too, so a wrong index shows up as clearly as a wrong
    // event.
    hud.ShopCardClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
        [this](std::int32_t slot) { raised.push_back("buy " + std::to_string(slot)); }));
    hud.HintClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
        [this](std::int32_t slot) { raised.push_back("hint " + std::to_string(slot)); }));
  }
  ~Port() {
    // Routines are stopped while the clock and the layouts still exist; after that the global
    // pointer is cleared so that it does not outlast the clock it points to.
    routines.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // The clock moves before the routines step, so a step sees the time of its own frame. Frames(2)
  // passes about 0.033 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / 60);
      routines.Step();
    }
  }
};

TEST(ChessUIHudTest, EveryHudButtonRaisesItsOwnPortEventInEitherLayout) {
  Port port;
  for (Layout* layout : {&port.portrait, &port.landscape}) {
    port.current = layout;
    // Without the reset, the second layout's names would be appended to the first's and the
    // comparison would fail.
    port.raised.clear();
    // Binds the callbacks of the layout that is current now. It has to be repeated after the
    // switch, or the clicks on the landscape panels would have no one listening.
    port.hud.Initialize();
    layout->top->OnReadyClicked();
    layout->top->OnSkipClicked();
    layout->top->OnAskClicked();
    layout->ui->OnLockClick();
    layout->ui->OnExpClick();
    layout->ui->OnRerollClick();
    layout->ui->OnShopHintClick();
    layout->ui->OnRightPanelClick();
    layout->ui->OnExitClick();
    layout->bottom->OnSellClick();
    layout->bottom->OnSellEnter();
    layout->bottom->OnSellExit();
    layout->bottom->OnShopClick();
    layout->bottom->OnUsersClick();
    layout->bottom->OnRightPanelButtonClick();
    layout->bottom->OnSpectateExitClick();
    // The slots differ, 2 for buying and 4 for the hint, so that mixing up the two callbacks could
    // not go unnoticed.
    layout->shop->OnShopCardClick(2);
    layout->shop->OnCardHintClick(4);
    layout->results->ExitClicked();
    layout->results->SpectateClicked();
    EXPECT_EQ(port.raised, (std::vector<std::string>{"ready", "skip",   "ask",          "lock",
                                                     "exp",   "reroll", "shop hint",    "right panel",
                                                     "exit",  "sell",   "sell enter",   "sell exit",
                                                     "shop",  "users",  "inventory",    "spectate exit",
                                                     "buy 2", "hint 4", "results exit", "results spectate"}))
        << layout->root->Name();
  }
}

TEST(ChessUIHudTest, TheTimerHidesOnlyWhenShownAndEachLayoutIsBoundAfresh) {
  Port port;
  auto& timer = port.portrait.top->OwnerNode().AddChild("Timer");
  port.portrait.top->_timerRoot = generic::Ref<platform::Node>(&timer);
  // Starts from a hidden node, so the later check proves that ShowTimer itself turned it on.
  timer.SetActive(false);
  EXPECT_FALSE(port.hud.TimerShown());
  port.hud.ShowTimer(0);
  port.Frames(2);
  EXPECT_TRUE(port.hud.TimerShown());
  EXPECT_TRUE(timer.ActiveSelf());
  port.hud.HideTimer(0);
  port.Frames(2);
  EXPECT_FALSE(port.hud.TimerShown());
  EXPECT_FALSE(timer.ActiveSelf());
  port.current = &port.landscape;
  port.portrait.top->_timerRoot->SetActive(true);
  // The landscape bar has no timer root, so this call has no node to turn on, and it must not
  // touch the portrait one either.
  port.hud.ShowTimer(0);
  port.current = &port.portrait;
  // Portrait's own state was already "hidden" after the earlier HideTimer, so this call is ignored
  // and the node that was turned on by hand stays on. A single shown flag shared by both layouts
  // would have hidden it.
  port.hud.HideTimer(0);
  port.Frames(2);
  EXPECT_TRUE(timer.ActiveSelf()) << "the other layout's timer was never shown by this port";
}

TEST(ChessUIHudTest, BattleOutcomesShowTheirPanelAndAWatchedOneNamesThePlayer) {
  Port port;
  ChessLoseWinPanel& panel = *port.portrait.outcome;
  // A lost battle turns on the lose root and turns off the win root; the name is empty because no
  // other player is being watched.
  port.hud.ShowBattleOutcome(ChessBattleOutcome::Lose, model::chess::ArenaWinner::Defender, "", 7, 2);
  port.Frames(2);
  EXPECT_TRUE(panel._loseRoot->ActiveSelf());
  EXPECT_FALSE(panel._winRoot->ActiveSelf());
  // The second outcome follows without any explicit hide in between, so showing it has to clear
  // the first.
  port.hud.ShowBattleOutcome(ChessBattleOutcome::Spectated, model::chess::ArenaWinner::Attacker, "Morwen", 3,
                             1);
  port.Frames(2);
  EXPECT_FALSE(panel._loseRoot->ActiveSelf()) << "one outcome at a time";
  EXPECT_TRUE(panel._spectateRoot->ActiveSelf());
  EXPECT_EQ(panel._spectateUser->Text(), "Morwen");
}

TEST(ChessUIHudTest, WithoutTheirPopupsANoticeConfirmsAndAQuestionDeclines) {
  Port port;
  std::vector<std::string> answers;
  ChessMessage notice{.Literal = "Room closed"};
  // Both handlers write to the same list, so it tells which one ran as well as in what order.
  notice.OnOk = [&answers] { answers.emplace_back("ok"); };
  notice.OnClose = [&answers] { answers.emplace_back("close"); };
  port.hud.ShowMessage(notice);
  // The copy keeps both handlers; the back key alone turns the notice into a question, and with it
  // the default answer changes from "ok" to "close".
  ChessMessage question = notice;
  question.BackKey = "BACK";
  port.hud.ShowMessage(question);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "close"}));
  // No popup was opened for either message, so there is none to close.
  EXPECT_FALSE(port.hud.CloseMessage());
}

TEST(ChessUIHudTest, TheOverlayWithoutAnAnimationUncoversAndCoversAtOnce) {
  Port port;
  auto& inactive = port.portrait.root->AddChild("Inactive").AddComponent<ChessInactivePanel>();
  platform::Node& cover = inactive.OwnerNode().AddChild("Cover");
  inactive._inactiveStateRoot = generic::Ref<platform::Node>(&cover);
  inactive._waitRoot = generic::Ref<platform::Node>(&cover.AddChild("Wait"));
  port.portrait.ui->_inactive = &inactive;
  // The overlay is attached after the layout was built, and Initialize then runs with it in place.
  port.hud.Initialize();
  port.hud.ToggleOverlayWait(true);
  // The later check for an uncovered board means something only if the cover was on to begin with,
  // hence an assertion that ends the test.
  ASSERT_TRUE(cover.ActiveSelf());
  // HideOverlay only returns the steps; they have to be started on the runner that the frames
  // advance.
  auto hide = port.routines.StartRoutine(port.hud.HideOverlay());
  port.Frames(2);
  EXPECT_FALSE(cover.ActiveSelf()) << "the board is playable";
  EXPECT_FALSE(inactive._waitRoot->ActiveSelf());
  auto show = port.routines.StartRoutine(port.hud.FadeOverlayIn());
  port.Frames(2);
  EXPECT_TRUE(cover.ActiveSelf());
}

// The cover fades with the pictures drawn on it (the hall's floor), their own colours kept.
TEST(ChessUIHudTest, TheCoverFadesWithThePicturesDrawnOnIt) {
  Port port;
  auto& inactive = port.portrait.root->AddChild("Inactive").AddComponent<ChessInactivePanel>();
  platform::Node& ground = inactive.OwnerNode().AddChild("Cover");
  auto& cover = ground.AddComponent<platform::CanvasImage>();
  auto& floor = ground.AddChild("Floor").AddComponent<platform::CanvasImage>();
  // The two pictures have clearly different colours, so copying the cover's whole colour onto the
  // floor would show up in the red channel: 0.05 instead of 0.9.
  cover.SetColor(platform::Color{0.05F, 0.04F, 0.06F, 1});
  floor.SetColor(platform::Color{0.9F, 0.8F, 0.7F, 1});
  // Only the cover is wired to the panel. The floor is reached as its child, so pictures added
  // under the cover need no reference of their own.
  inactive._hide = generic::Ref<platform::CanvasImage>(&cover);
  inactive.SetHide(0.25F);
  EXPECT_FLOAT_EQ(cover.GetColor().a, 0.25F);
  EXPECT_FLOAT_EQ(floor.GetColor().a, 0.25F) << "the floor fades with the cover";
  EXPECT_FLOAT_EQ(floor.GetColor().r, 0.9F);
  inactive.SetHide(0);
  EXPECT_FLOAT_EQ(floor.GetColor().a, 0);
}

TEST(ChessUIHudTest, AllianceRowsTakeTheirColourFromTheHudsTableByIcon) {
  Port port;
  auto& table = port.portrait.root->AddChild("Colours").AddComponent<ui::SpriteColorCache>();
  table.colors = {{"bonus_mage", platform::Color{0.5F, 0.7F, 1, 1}}};
  port.portrait.ui->_alliancesColor = &table;
  std::vector<ChessAllianceProgress> rows(2);
  // The first icon has an entry in the table and the second has none, which covers both the lookup
  // and its fallback.
  rows[0].Icon = "bonus_mage";
  rows[1].Icon = "bonus_unknown";
  const auto coloured = ChessUIHud::Coloured(*port.portrait.ui, rows);
  const platform::Color missing{0.5F, 0.5F, 0.5F, 1};
  // The pair holds the colour of the marks reached first and that of the others second; the second
  // is grey whatever the table says.
  EXPECT_EQ(coloured[0].Color.first, (platform::Color{0.5F, 0.7F, 1, 1}));
  EXPECT_EQ(coloured[0].Color.second, missing) << "the marks not reached are grey";
  EXPECT_EQ(coloured[1].Color.first, platform::colors::White) << "an alliance the table lacks";
}

}  // namespace
}  // namespace orvik::features::autochess
