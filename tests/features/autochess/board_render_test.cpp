/*
 * Instantiates the game's board scene from its template in a headless host, fills the board or a
 * panel of its HUD with long names and full lists, and saves pictures in portrait and landscape.
 * Most tests also measure the result: labels must not overflow, and panels, rows and buttons must
 * stand where their bounds say. The board is captured through a world view and the HUD through the
 * canvases. Layout is brought up to date by host frames, while animations written as routines move
 * when the runner or the test steps them, so measuring comes after both. Without a GL context the
 * whole fixture is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/battler/battler_bonus_entry.h"
#include "config/chess/chess_entries.h"
#include "model/battler/battler_hero_ui_info.h"

#include "engine/fx/prefab_fx.h"
#include "engine/orientation/orientation.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_popup_manager.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_ui_hud.h"
#include "features/autochess/hud/chess_user.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "features/battler/install.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"
#include "platform/world/world_view.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/screens/widgets/effect_components.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::autochess {
namespace {

// The board's scene as the game loads it, drawn in both orientations with cards on both halves of the
// field, a full reserve, a card beyond the limit and a card being lifted.
class BoardRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  // The host's size decides the layout, and the engine's orientation is set from the same size.
  // Component types are registered before the theme is loaded and before SetUp instantiates the
  // scene, whose nodes are built from them.
  BoardRenderTest() : host(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library.LoadTheme();
  }
  // Routines are stopped while the scene they work on still exists. The card loader is static and
  // its lambda captures this fixture, so the former one is put back before the fixture goes.
  ~BoardRenderTest() override {
    runner.StopAll();
    battler::BattlerSceneController::CardTemplateLoader = saved;
  }

  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()));
    // Shared by all tests of the process, so the art is loaded once. A failed load leaves the flag
    // false and the next test tries again.
    static bool artLoaded = false;
    const auto art = ui::testing::ContentRoot().parent_path() / "build/test/content_server/art";
    if (!artLoaded) artLoaded = gui::SpriteSources::Load(ui::testing::ContentRoot(), art).Ok();
    // Kept before it is replaced, since the destructor restores it.
    saved = battler::BattlerSceneController::CardTemplateLoader;
    battler::BattlerSceneController::CardTemplateLoader = [this] { return &library.Get("battle/card"); };
    platform::Scene& scene = host.GetWorld().CreateScene("Chess");
    platform::Node& root =
        platform::Instantiate(library.Get("autochess/board/scene"), &scene.CreateRoot("Match"));
    root.SetActive(true);
    // Inactive nodes are searched too, so the controller is found even if its branch of the scene
    // starts switched off.
    board = root.GetComponentInChildren<ChessSceneController>(platform::Search::IncludeInactive);
    ASSERT_NE(board, nullptr);
    board->Executor = &runner;
    // The camera needs the picture's size before the first frame, and ExpectOnScreen compares its
    // projected points with that same size.
    board->_camera->SetScreenSize(glm::vec2(host.ScreenSize()));
    host.RunFrames(1);
    board->Toggle(true, false);
    ASSERT_NE(board->Location(), nullptr);
  }

  static ChessCardData Card(std::int32_t id, std::int32_t hero, const char* frame) {
    ChessCardData data;
    data.ChessId = id;
    // Hero 7 gets config 1007 and the picture hero_7, so the config id and the portrait agree.
    data.ConfigId = 1000 + hero;
    data.Icon = "hero_" + std::to_string(hero);
    data.Frame = model::HeroFrameData{};
    data.Frame->FrameSpriteName = frame;
    return data;
  }

  void Save(const std::string& name) {
    // Host frames settle the scene, sixty steps carry the board's routines on, and one more host
    // frame brings what they changed into the picture.
    host.RunFrames(2);
    for (int i = 0; i < 60; ++i) runner.Step();
    host.RunFrames(1);
    platform::Renderer renderer;
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(host.ScreenSize()));
    auto image = view.Capture(renderer, host.ScreenSize(), 0, platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok());
    platform::testing::SaveForViewing(image.Value(), name + (GetParam() ? "_landscape" : "_portrait"));
  }

  // Every cell, slot and label of the board is inside the picture.
  void ExpectOnScreen(glm::vec3 world) const {
    // The point itself is tested, not the extent of what is drawn there.
    const platform::Camera& camera = *board->_camera;
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.x, 0);
    EXPECT_LT(screen.x, host.ScreenSize().x);
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, host.ScreenSize().y);
  }

  platform::HeadlessHost host;
  ui::testing::EnglishTexts texts;
  platform::TemplateLibrary library{host.GetWorld(), ui::testing::ContentRoot()};
  generic::RoutineRunner runner;
  // Owned by the scene; null until SetUp has found it.
  ChessSceneController* board = nullptr;
  std::function<const platform::Node*()> saved;
};

TEST_P(BoardRenderTest, AFullReserveAndBothHalvesOfTheField) {
  const char* frames[] = {"portrait-common",    "portrait-rare",   "portrait-epic",
                          "portrait-legendary", "portrait-mythic", "portrait-uncommon"};
  // Slots count from 1 while ids run from 20 to 25 and heroes from 1 to 6, so the six cards differ
  // in picture and each frame style appears once.
  for (int i = 0; i < 6; ++i) board->AddCardSlot(i + 1, 20 + i, Card(20 + i, i + 1, frames[i]));
  board->AddCardParty({0, 0}, 1, Card(1, 7, "portrait-epic"));
  board->AddCardParty({2, 1}, 2, Card(2, 8, "portrait-rare"));
  board->AddCardParty({5, 3}, 3, Card(3, 9, "portrait-legendary"));
  // Three cards stand on the field against a limit of two, so the third one wobbles as a card too
  // many, and the points label below shows 3 of 2.
  board->SetShake(3, true);
  board->Location()->SetCounter(87);
  board->Location()->SetPointsLimit(2);
  board->Location()->SetPoints(3, 2);
  for (int column = 0; column < 6; ++column) {
    // All 48 cells are tested, the opponent's empty half included, because the cards of a battle
    // will stand there.
    for (int row = 0; row < 8; ++row) ExpectOnScreen(board->Geometry().GetPosition({column, row}));
  }
  for (const auto& slot : board->Location()->Slots()) ExpectOnScreen(slot->Position());
  ExpectOnScreen(board->Location()->_counter->OwnerNode().Position());
  Save("chess_board");
}

TEST_P(BoardRenderTest, ARoundsBattleCardsOnBothHalvesWithTheBattleLabels) {
  board->PrepareBattle();
  board->Location()->ToggleBattleData(true);
  board->Location()->SetPlayersData("Morwen the Unyielding of Ashgrave", "Thrain Stonehollow");
  board->Location()->SetRound(12);
  int hero = 1;
  // Indexes below 24 are on the own half. The others are the opponent's: 26 is column 2 of row 4,
  // 31 is column 1 of row 5 and 40 is column 4 of row 6.
  for (int index : {1, 3, 8, 26, 31, 40}) {
    battler::BattlerCard* card = board->GetBattlerCard(index);
    ASSERT_NE(card, nullptr);
    auto config = std::make_shared<battle_engine::CardConfig>();
    config->SetConfigId(1000 + hero);
    config->SetCardType(battle_engine::CardType::Hero);
    config->Set(battle_engine::StatType::HP, 900);
    auto data = std::make_shared<model::CardData>();
    data->SetConfig(config);
    data->HpValue = 900;
    model::CardSnapshot snapshot(data);
    // Health rises from 650 for hero 1 to 900 for hero 6 against a maximum of 900, so the row of
    // cards shows bars from partly filled to full.
    snapshot.HpValue = 600 + 50 * hero;
    snapshot.Stats->Set(battle_engine::StatType::HP, 900);
    model::HeroFrameData frame;
    frame.FrameSpriteName = "portrait-rare";
    // The hero number goes up here, in the last use of the pass, so the config, the health and the
    // picture of one card belong to the same hero.
    card->SetData(snapshot, battler::CardInfo::FromData(nullptr, "hero_" + std::to_string(hero++), "", frame),
                  {battler::SnapshotType::Animated, battler::SnapshotType::Target});
    card->Show();
  }
  Save("chess_battle");
}

TEST_P(BoardRenderTest, TheMatchHudOverTheBoardWithLongNamesAndTheShopOpen) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  // Connected: the cover has faded and the overlay has gone.
  ASSERT_NE(hud->Inactive(), nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessUITopPanel& top = *hud->Top();
  top.SetCoins(1234);
  top.SetHealth(87);
  top.SetLevel(6, 27, 36, 20);
  top.SetRound(17);
  top.ToggleTimer(true);
  top.SetTimer(0.6F, 18);
  top.ToggleReadyBtn(true, true);
  hud->SetLimit(6);
  // One card over the limit, so the counter is drawn in the state of a player who must take a card
  // back.
  hud->SetPointsCount(7, 6);
  hud->SetUserPlace(3);
  hud->BottomButtonsPanel()->ToggleSell(true, 12);
  hud->ToggleShop(true);
  std::vector<ChessShopData> offers(5);
  const char* names[] = {"Morwen the Unyielding", "Thrain", "Ysolde of the Ash Wastes", "", "Brannoc"};
  for (int i = 0; i < 5; ++i) {
    // This offer keeps no card, so the shop shows the place as empty; its blank name in the list
    // is never used.
    if (i == 3) continue;  // bought
    ChessCardData card = Card(0, i + 1, i == 2 ? "portrait-legendary" : "portrait-rare");
    card.Title = names[i];
    card.Price = i + 1;
    card.Stars = 1;
    card.TextColor = i == 2 ? platform::Color{1, 0.7F, 0.25F, 1} : platform::colors::White;
    offers[static_cast<std::size_t>(i)].Card = card;
    // The first two offers can be bought and the others cannot, and the second alone is marked as
    // stacking, so one picture holds the different states of an offer.
    offers[static_cast<std::size_t>(i)].Available = i < 2;
    offers[static_cast<std::size_t>(i)].WillStack = {i == 1, i == 1};
  }
  hud->Shop()->SetShopData(offers, false, 4, 2);
  hud->ShowVersus();
  // The texts are written straight to the labels after the panel is shown, to see the longest
  // titles in it.
  hud->_versusText->SetText("Round 17");
  hud->_versusTitles[0]->SetText("[GLOOM] Morwen the Unyielding of Ashgrave");
  hud->_versusTitles[1]->SetText("Thrain Stonehollow the Patient");
  host.RunFrames(3);
  platform::Renderer renderer;
  // This captures the canvases, where the HUD lives; Save captures the world, where the board and
  // its cards are.
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("chess_hud") + (GetParam() ? "_landscape" : "_portrait"));
  // Hidden panels are passed over: their labels may not have been laid out and are not in the
  // picture.
  for (platform::Label* label : hud->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
}

TEST_P(BoardRenderTest, TheOverlayWhilePlayersAreAwaited) {
  ChessInactivePanel* overlay = board->UI()->Inactive();
  ASSERT_NE(overlay, nullptr);
  overlay->SetHide(0);
  // Here the overlay stays up, unlike in the other HUD tests, which switch it off to uncover what
  // lies below.
  overlay->SetStateVisible(true);
  overlay->SetStateText("Waiting for players: 3 / 8", 1);
  overlay->ToggleWaitRoot(true);
  host.RunFrames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("chess_waiting") + (GetParam() ? "_landscape" : "_portrait"));
  EXPECT_TRUE(overlay->_inactiveStateRoot->ActiveInHierarchy());
  EXPECT_FALSE(overlay->_stateText->Overflows());
}

TEST_P(BoardRenderTest, ThePlayersListWithEightPlayersLongNamesAndFullFields) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  const char* names[] = {"[GLOOM] Morwen the Unyielding of Ashgrave",
                         "Thrain Stonehollow",
                         "Ysolde",
                         "Brannoc the Red",
                         "Ilsabet of the Fen",
                         "Corvin",
                         "Hask",
                         "Old Marrow"};
  std::vector<ChessUserData> rows(8);
  for (int i = 0; i < 8; ++i) {
    ChessUserData& row = rows[static_cast<std::size_t>(i)];
    row.User.ID = "p" + std::to_string(i);
    row.Title = names[i];
    row.Own = i == 2;
    // One row each is the player's own, in battle, and hidden, at indexes 2, 4 and 7, so that each
    // state is in the same picture.
    row.InBattle = i == 4;
    row.Hide = i == 7;
    row.Place = i + 1;
    row.Value = 100 - 11 * i;
    row.Level = 8 - i / 2;
    row.Coins = 250 - 30 * i;
    row.Worth = 90 - 9 * i;
    // Every other player has chosen a hero's picture as his portrait; the rest have none.
    if (i % 2 == 0) row.User.Avatar = "hero_" + std::to_string(1 + i);
    // The fields shrink from eight cards in the first row to one in the last, which shows both the
    // fullest row and a nearly empty one.
    for (int c = 0; c < 8 - i; ++c) {
      // The heroes are shifted by one from row to row and wrap round after 8: row 3 starts with
      // hero 4, and its last card, c = 4, is hero 8.
      const int hero = 1 + (c + i) % 8;
      row.Cards.push_back({hero, 1 + c % 3, c % 6, "hero_" + std::to_string(hero)});
    }
  }
  hud->UpdateUsersData(rows, {});
  hud->ShowUsers();
  host.RunFrames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("chess_players") + (GetParam() ? "_landscape" : "_portrait"));
  for (platform::Label* label : hud->_userList->GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  // The rows of the players who chose a portrait show it; the others show an empty frame.
  ASSERT_EQ(hud->_userRoots.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    platform::Node* icon = hud->_userRoots[i]->OwnerNode().Find("Portrait/PortraitIcon");
    ASSERT_NE(icon, nullptr) << "row " << i << " has a portrait";
    // Rows keep the order of the data, so the even ones have the portrait. For the others the icon
    // has to be switched off, not just left without a picture.
    EXPECT_EQ(icon->ActiveInHierarchy(), i % 2 == 0) << "row " << i;
    if (i % 2 == 0)
      EXPECT_EQ(icon->GetComponent<gui::ImageBind>()->SpriteName(), "hero_" + std::to_string(1 + i));
  }
}

TEST_P(BoardRenderTest, TheFinalPlaceOfARatedMatchAndARoundsLoss) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ASSERT_NE(hud->Results(), nullptr);
  ASSERT_NE(hud->LoseWinPanel(), nullptr);
  // The routine is held here and not given to the runner, so it advances only when this test calls
  // MoveNext, and it is ended by Break below.
  auto loss = generic::Routine::Run(hud->LoseWinPanel()->ShowLose(17, 4));
  // The panel grows in by its curve, stepped to its end before the picture: unstepped, the picture
  // showed it at the curve's first scale.
  platform::Node& lossRoot = *hud->LoseWinPanel()->_loseRoot;
  auto* grow = lossRoot.GetComponent<ui::CurveAnimation>();
  ASSERT_NE(grow, nullptr);
  ASSERT_FALSE(grow->_scaleCurve.Empty());
  // The value of the curve's last key is the scale at which the growth ends, read from the
  // template so that a changed curve does not break the test.
  const float grown = grow->_scaleCurve.Keys().back().value;
  // At most 600 frames: a panel that never reached its size would fail the check below instead of
  // hanging the test.
  for (int frame = 0; frame < 600 && std::abs(lossRoot.LocalScale().x - grown) > 1e-3F; ++frame) {
    host.RunFrames(1);
    // The host's frame and the routine's step go together, since the loss is both a canvas
    // animation and a running routine.
    loss->MoveNext();
  }
  EXPECT_NEAR(lossRoot.LocalScale().x, grown, 1e-3F) << "the loss has grown to its size";
  platform::Renderer renderer;
  auto lost = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(lost.Ok()) << lost.ErrorText();
  platform::testing::SaveForViewing(lost.Value(),
                                    std::string("chess_loss") + (GetParam() ? "_landscape" : "_portrait"));
  // Each figure of the loss says what it counts under it, where three pictures stood beside bare
  // numbers: the health lost, then the share of the heroes left standing and the round's own.
  for (const auto& [figure, caption] :
       {std::pair{hud->LoseWinPanel()->_loseValue.Get(), "Health lost"},
        std::pair{hud->LoseWinPanel()->_loseOpponent.Get(), "By their heroes"},
        std::pair{hud->LoseWinPanel()->_loseRound.Get(), "By the round"}}) {
    ASSERT_NE(figure, nullptr);
    const platform::Rect at = platform::RectTransform::Of(figure->OwnerNode()).WorldBounds();
    bool captioned = false;
    for (platform::Label* label :
         hud->LoseWinPanel()->_loseRoot->GetComponentsInChildren<platform::Label>()) {
      // A caption that overflows is not accepted as one, so a text that is cut off fails the test
      // as a missing one does.
      if (label->Text() != caption || !label->OwnerNode().ActiveInHierarchy() || label->Overflows()) continue;
      const platform::Rect under = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
      // World y grows upwards. For a figure whose lower edge is at 300, the caption's top must be
      // above 280 and at most 301, and the two must overlap sideways; a like-worded label
      // elsewhere in the panel does not count.
      captioned = captioned || (under.Top() <= at.y + 1 && at.y - under.Top() < 20 && under.x < at.Right() &&
                                at.x < under.Right());
    }
    EXPECT_TRUE(captioned) << figure->Text() << " is captioned \"" << caption << "\" under it";
  }
  // The loss is hidden before the results are shown, so that the second picture holds the final
  // place alone.
  hud->LoseWinPanel()->Hide();
  auto results = generic::Routine::Run(hud->Results()->ShowResultsRoutine(true, 2, false, true, 24));
  host.RunFrames(3);
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("chess_results") + (GetParam() ? "_landscape" : "_portrait"));
  EXPECT_TRUE(hud->Results()->ResultsVisible());
  for (platform::Label* label : hud->Results()->_resultsRoot->GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  // Neither routine belongs to the runner, so the fixture's StopAll would not end them.
  loss->Break();
  results->Break();
}

TEST_P(BoardRenderTest, TheLeaveQuestionInTheHudsOwnMessagePopup) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ASSERT_NE(hud->PopupManager(), nullptr);
  int closed = 0;
  ASSERT_TRUE(hud->PopupManager()->ShowMessagePopup(
      "Leave the match? Your place is kept until the end of the round.", [&closed] { ++closed; }));
  // The popup counts as shown at once; the frames after this are for its layout in the picture.
  EXPECT_TRUE(hud->PopupManager()->IsShown<ui::InfoPopup>());
  host.RunFrames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    std::string("chess_message") + (GetParam() ? "_landscape" : "_portrait"));
  EXPECT_TRUE(hud->PopupManager()->Close<ui::InfoPopup>());
  // The callback has run by the time Close returns, as no frame passes between the two, and it has
  // run once.
  EXPECT_EQ(closed, 1);
}

TEST_P(BoardRenderTest, TheLeaveQuestionThroughTheHudPortAsksWithTwoButtons) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  // The port reaches the HUD through Find and starts its routines on the executor, so both are set
  // before Initialize.
  ChessUIHud port;
  port.Find = [this] { return board->UI(); };
  port.RoutineExecutor = &runner;
  port.Initialize();
  std::vector<std::string> answers;
  ChessMessage question;
  question.TitleKey = "Leave the match and give up your place among the eight players?";
  question.Literal = "The battle goes on without you; the place you hold when it ends is your result.";
  question.BackKey = "BACK";
  question.OnOk = [&answers] { answers.emplace_back("leave"); };
  question.OnClose = [&answers] { answers.emplace_back("stay"); };
  port.ShowMessage(question);
  host.RunFrames(3);
  // The popup is looked up under the HUD's own node, which also shows that the question opens
  // there and not in a popup layer of some other screen.
  auto* popup = hud->OwnerNode().GetComponentInChildren<ui::ConfirmationPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(
      image.Value(), std::string("chess_leave_question") + (GetParam() ? "_landscape" : "_portrait"));
  popup->OnYesClick();
  host.RunFrames(3);
  // Agreeing calls OnOk and not OnClose as well, though the popup closes in both cases.
  EXPECT_EQ(answers, std::vector<std::string>{"leave"});
  port.ShowMessage(question);
  host.RunFrames(3);
  // The same question is asked again and then closed by the program instead of by a button; the
  // second answer is the declining one.
  EXPECT_TRUE(port.CloseMessage());
  host.RunFrames(3);
  EXPECT_EQ(answers, (std::vector<std::string>{"leave", "stay"})) << "closed otherwise, it declines";
}

TEST_P(BoardRenderTest, TheRoundBonusPickersAndTheWaitingListWithLongTexts) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ASSERT_NE(hud->BonusAbility(), nullptr);
  ASSERT_NE(hud->BonusRarity(), nullptr);
  // The pickers grow by the routine clock, so a manual one makes each picture show the same moment
  // however fast the machine is.
  generic::ManualRoutineClock clock;
  generic::SetRoutineClock(&clock);
  // Clears the global clock on each way out, including the return of a failed ASSERT. It is
  // declared after the clock and therefore runs before the clock is destroyed.
  struct Reset {
    ~Reset() { generic::SetRoutineClock(nullptr); }
  } reset;
  hud->BonusAbility()->SetData({{"chess_item_banner", 1, "CHESS_ITEM_1", "CHESS_ITEM_1_D"},
                                {"chess_item_whetstone", 2, "CHESS_ITEM_2", "CHESS_ITEM_2_D"},
                                {"chess_item_banner", 3, "The Unbroken Standard of the Ashgrave Host",
                                 "Every hero of the alliance fights on with a tenth more health and strikes "
                                 "a little harder while the standard stands"}});
  auto open = generic::Routine::Run(hud->ShowBonusPanel(2, 2));
  // Takes a root so that each picker is checked alone, right after its picture and before the next
  // panel opens.
  auto check = [&](platform::Node& root) {
    for (platform::Label* label : root.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  };
  const std::string side = GetParam() ? "_landscape" : "_portrait";
  // Half a second of frames with the routine stepped, so that the panel has grown to its size.
  auto shoot = [&](generic::IRoutine& routine, const std::string& name) {
    for (int frame = 0; frame < 30; ++frame) {
      clock.Advance(1.0 / 60);
      // The clock has moved on already, so the canvas frame and the routine's step that follows
      // see the same time.
      host.RunFrames(1);
      routine.MoveNext();
    }
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + side);
  };
  shoot(*open, "chess_bonus_items");
  check(hud->BonusAbility()->OwnerNode());
  // The first picker's routine ends before the second picker is opened, so that two routines never
  // drive the bonus panel at once.
  open->Break();

  std::vector<ChessCardData> cards;
  for (int i = 0; i < 5; ++i)
    cards.push_back(Card(i + 1, i + 1, i == 2 ? "portrait-legendary" : "portrait-rare"));
  // Five cards are set as data, and the panel is then asked for with 3; the cards have to be there
  // before the routine starts to show them.
  hud->BonusRarity()->SetData(cards);
  auto rarity = generic::Routine::Run(hud->ShowBonusPanel(1, 3));
  shoot(*rarity, "chess_bonus_rarity");
  check(hud->BonusRarity()->OwnerNode());
  rarity->Break();
  hud->HideBonuses();

  std::vector<ChessWaitUserData> waiting(8);
  const char* names[] = {"[GLOOM] Morwen the Unyielding of Ashgrave",
                         "Thrain Stonehollow",
                         "Ysolde",
                         "Brannoc the Red",
                         "Ilsabet of the Fen",
                         "Corvin",
                         "Hask",
                         "Old Marrow"};
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    waiting[i].Title = names[i];
    // The first three players are ready, the fourth is inactive and the other four have no mark.
    waiting[i].Icon = i < 3 ? ChessWaitIcon::Ready : i == 3 ? ChessWaitIcon::Inactive : ChessWaitIcon::None;
    waiting[i].Inactive = i == 3;
    waiting[i].ShowSelection = i == 0 || i == 5;
    // Two rows are picked out: the first in the player's own colour and the sixth in the colour of
    // the pair.
    waiting[i].SelectionColor = i == 5 ? hud->CurrentPairColor() : hud->CurrentColor();
  }
  ChessPrepareAlliancesPanel* alliances = hud->PrepareAlliancesPanel();
  ASSERT_NE(alliances, nullptr);
  alliances->SetPrepareAlliances(
      12, {{1, "bonus_2", {2, 4, 6}, 3, 1}, {2, "bonus_3", {3, 6}, 1, 0}, {3, "bonus_4", {2, 4}, 4, 0}});
  alliances->ShowPrepareAlliances();
  // The panel is given a function and not a list, so it can ask again while it waits. The function
  // refers to the local list, which has to live until the routine is broken off.
  auto wait = generic::Routine::Run(hud->LoseWinPanel()->ShowWait([&] { return waiting; }));
  shoot(*wait, "chess_waiting_list");
  // If the layout has no separate root for the waiting list, the labels of the whole HUD are
  // checked instead.
  check(hud->LoseWinPanel()->_waitRoot.Get() ? *hud->LoseWinPanel()->_waitRoot : hud->OwnerNode());
  check(alliances->OwnerNode());
  // One row was made for each alliance of the list.
  EXPECT_EQ(alliances->RowsMade(), 3u);
  wait->Break();
}

// The preparation's alliances with none, a few and more than the panel holds: the panel hangs from the
// top of its place, as tall as the title and the rows, and past its length the rows scroll in it; in the
// wide layout its place runs between the top and the bottom bars.
TEST_P(BoardRenderTest, ThePreparationsAlliancesFitTheirPanelAndScrollPastIt) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessPrepareAlliancesPanel* alliances = hud->PrepareAlliancesPanel();
  ASSERT_NE(alliances, nullptr);
  ASSERT_NE(alliances->_background.Get(), nullptr);
  ASSERT_NE(alliances->_scroller.Get(), nullptr);
  const char* icons[] = {"bonus_warrior", "bonus_mage",   "bonus_beast",
                         "bonus_human",   "bonus_undead", "bonus_alliance"};
  const platform::Color colours[] = {{0.86F, 0.42F, 0.36F, 1}, {0.45F, 0.62F, 0.95F, 1},
                                     {0.5F, 0.8F, 0.4F, 1},    {0.95F, 0.85F, 0.6F, 1},
                                     {0.7F, 0.5F, 0.85F, 1},   {0.9F, 0.75F, 0.3F, 1}};
  auto rows = [&](std::size_t count) {
    // Builds rows that differ in what can be seen: icons and colours repeat after six, and the
    // progress i % 7 runs from 0, nothing yet, to 6, the last of the levels 2, 4 and 6.
    std::vector<ChessAllianceProgress> list;
    for (std::size_t i = 0; i < count; ++i)
      list.push_back({static_cast<std::int32_t>(i + 1),
                      icons[i % 6],
                      {2, 4, 6},
                      static_cast<std::int32_t>(i % 7),
                      0,
                      {colours[i % 6], {0.5F, 0.5F, 0.5F, 1}}});
    return list;
  };
  // World bounds put nodes of different parents into one space, so that they can be compared;
  // Size, used further down for widths, is the node's own.
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const std::string side = GetParam() ? "_landscape" : "_portrait";
  auto shoot = [&](const std::string& name) {
    // Three frames let the rows, the panel's height and the scroller settle before anything is
    // measured or drawn.
    host.RunFrames(3);
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + side);
    for (platform::Label* label : alliances->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  };
  // A few rows: the panel holds the title and every row, and ends a little below the last.
  alliances->SetPrepareAlliances(3, rows(3));
  alliances->ShowPrepareAlliances();
  shoot("chess_prepare_alliances_few");
  // The node of the panel itself is the place it may fill, while _background is what is drawn and
  // follows the rows. The place is taken once and serves as the measure for all the later lists.
  const platform::Rect place = bounds(alliances->OwnerNode());
  if (GetParam()) {
    EXPECT_TRUE(place.Intersect(bounds(hud->Top()->OwnerNode())).Empty()) << "meets the top bar";
    EXPECT_TRUE(place.Intersect(bounds(hud->BottomButtonsPanel()->OwnerNode())).Empty())
        << "meets the bottom bar";
    // In landscape the screen is 720 high, so the place between the two bars must be taller than
    // 432.
    EXPECT_GT(place.height, 0.6F * static_cast<float>(host.ScreenSize().y));
  }
  platform::Node& view = alliances->_scroller->Viewport().OwnerNode();
  platform::Rect panel = bounds(alliances->_background->OwnerNode());
  EXPECT_EQ(panel.Top(), place.Top()) << "the panel hangs from the top of its place";
  EXPECT_LT(panel.height, place.height * 0.75F) << "the panel fits its rows";
  // A smaller y is lower down: the title's lower edge must not fall below the panel's.
  EXPECT_GE(bounds(alliances->_prepareAlliancesRound->OwnerNode()).y, panel.y)
      << "the title stands in the panel";
  for (std::size_t i = 0; i < 3; ++i) {
    const platform::Rect row = bounds(alliances->Row(i)->OwnerNode());
    EXPECT_GE(row.y, panel.y) << "row " << i << " stands in the panel";
    EXPECT_LE(row.Top(), bounds(alliances->_prepareAlliancesRound->OwnerNode()).y)
        << "row " << i << " below the title";
  }
  // Row 2 is the last of three. The space under it is the bottom margin, where a panel of fixed
  // height would leave a wide band.
  EXPECT_LT(bounds(alliances->Row(2)->OwnerNode()).y - panel.y, 16.0F) << "no empty space under the rows";
  // Each row is as wide as its icon and the levels of its bar, standing against the panel's edge at the
  // screen's side, where every row took the panel's whole width over an empty right part.
  for (std::size_t i = 0; i < 3; ++i) {
    ui::BattleBonusItem* item = alliances->Row(i);
    const platform::Rect row = bounds(item->OwnerNode());
    ASSERT_NE(item->Layout(), nullptr);
    // The preferred width is what the row's layout asks for its contents; a row stretched by its
    // parent would be wider.
    EXPECT_NEAR(platform::RectTransform::Of(item->OwnerNode()).Size().x, item->Layout()->preferredWidth, 0.5F)
        << "row " << i;
    // The panel stands at the right of the screen in landscape and at the left in portrait, so the
    // edge that is compared changes with the layout.
    if (GetParam())
      EXPECT_NEAR(row.Right(), bounds(view).Right(), 1.0F) << "row " << i << " at the screen's side";
    else
      EXPECT_NEAR(row.x, bounds(view).x, 1.0F) << "row " << i << " at the screen's side";
  }
  // With nothing to scroll the list is clamped, so a drag cannot pull the rows away; the longer
  // list below becomes elastic.
  EXPECT_EQ(alliances->_scroller->Physics().movement, platform::ScrollMovement::Clamped);

  // More rows than the place holds: the panel is as long as its place, and the last rows, under the
  // view, scroll into it.
  alliances->SetPrepareAlliances(12, rows(14));
  shoot("chess_prepare_alliances_many");
  panel = bounds(alliances->_background->OwnerNode());
  // Fourteen rows would need more than the place has, so the height stops exactly at the limit and
  // the rest is reached by scrolling.
  EXPECT_EQ(panel.height, place.height) << "the panel ends where its place does";
  EXPECT_EQ(alliances->_scroller->Physics().movement, platform::ScrollMovement::Elastic);
  platform::Node& last = alliances->Row(13)->OwnerNode();
  EXPECT_LT(bounds(last).y, bounds(view).y) << "the last row starts out below the view";
  // Position 0 is the bottom of the list and 1 the top.
  alliances->_scroller->SetVerticalNormalizedPosition(0);
  host.RunFrames(2);
  EXPECT_GE(bounds(last).y, bounds(view).y - 0.5F) << "scrolled down, the last row is in the view";
  // The last row must not have gone past the upper edge either, so it is wholly within the view.
  EXPECT_LE(bounds(last).Top(), bounds(view).Top() + 0.5F);
  shoot("chess_prepare_alliances_scrolled");

  // An alliance of one level is a short pill.
  alliances->SetPrepareAlliances(4, {{1, "bonus_mage", {3}, 1, 0, {colours[1], {0.5F, 0.5F, 0.5F, 1}}}});
  // The rows are reused for the new data, so frames have to pass before the narrower width is in
  // force.
  host.RunFrames(2);
  EXPECT_LT(bounds(alliances->Row(0)->OwnerNode()).width, bounds(view).width * 0.6F) << "a one-level pill";
  shoot("chess_prepare_alliances_one_level");

  // Back to one row, then none: the panel shrinks to them again, and none shows the empty mark in it.
  alliances->SetPrepareAlliances(13, rows(1));
  // The list was scrolled to its end earlier. If that position were kept, the single row would
  // stand outside the view.
  host.RunFrames(2);
  EXPECT_LT(bounds(alliances->_background->OwnerNode()).height, place.height * 0.5F);
  EXPECT_GE(bounds(alliances->Row(0)->OwnerNode()).Top(), bounds(view).Top() - 0.5F - 4.0F)
      << "the one row stands at the top of the view again";
  alliances->SetPrepareAlliances(14, {});
  shoot("chess_prepare_alliances_none");
  panel = bounds(alliances->_background->OwnerNode());
  // The mark is checked as active in the whole hierarchy, since a parent that is switched off
  // would hide it too.
  ASSERT_TRUE(alliances->_prepareAlliancesEmpty->ActiveInHierarchy());
  EXPECT_GE(bounds(*alliances->_prepareAlliancesEmpty).y, panel.y) << "the empty mark stands in the panel";
  EXPECT_LT(panel.height, place.height * 0.5F);
}

TEST_P(BoardRenderTest, TheRightPanelItsPagesAndAnAlliancesLevels) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessInventoryPanel* panel = hud->RightPanel();
  ASSERT_NE(panel, nullptr);
  // Makes an entry as the config would hold it, returned as shared and constant, the form in which
  // the panel takes its items.
  auto item = [](std::int32_t id, std::int32_t tier, const char* icon, const char* name, const char* text) {
    auto entry = std::make_shared<config::ChessItemEntry>();
    entry->ID = id;
    entry->Tier = tier;
    entry->IconID = icon;
    entry->NameID = name;
    entry->DescriptionID = text;
    return std::shared_ptr<const config::ChessItemEntry>(entry);
  };
  const auto banner = item(1, 1, "chess_item_banner", "CHESS_ITEM_1", "CHESS_ITEM_1_D");
  const auto whetstone = item(2, 2, "chess_item_whetstone", "CHESS_ITEM_2", "CHESS_ITEM_2_D");
  // The name and the description are long sentences instead of text keys, to try the item card
  // with more text than the others have.
  const auto standard = item(3, 4, "chess_item_banner", "The Unbroken Standard of the Ashgrave Host",
                             "Every hero of the alliance fights on with a tenth more health and strikes a "
                             "little harder while the standard stands on the field");
  // The colours come from the HUD, so the panel draws its tiers as the rest of the HUD does.
  const TierColor tiers = [hud](std::int32_t tier) { return hud->GetTierColor(tier); };
  auto check = [&](platform::Node& root) {
    for (platform::Label* label : root.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  };
  auto shoot = [&](const std::string& name) {
    host.RunFrames(3);
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + (GetParam() ? "_landscape" : "_portrait"));
  };

  panel->Toggle(true);
  // The last item is null: an empty place in the war chest has to be drawn without an entry behind
  // it.
  panel->SetData(
      {{1, "bonus_2", {2, 4, 6}, 3, 1}, {2, "bonus_3", {3, 6}, 1, 0}, {3, "bonus_4", {2, 4}, 4, 0}},
      {banner, whetstone, standard, nullptr}, tiers);
  shoot("chess_right_panel");
  check(panel->OwnerNode());
  // Each alliance's pill is as wide as what it shows, its icon and the levels of its bar, at its cell's
  // left, where every pill took its cell's whole width with a bar of one level in its left third.
  for (std::size_t i = 0; i < 3; ++i) {
    // The rows follow the order of the data, so row 0 is the alliance with the levels 2, 4 and 6,
    // and row 2 the one with 2 and 4.
    ui::BattleBonusItem* row = panel->AllianceRow(i);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Layout(), nullptr);
    const platform::Rect pill = platform::RectTransform::Of(row->OwnerNode()).WorldBounds();
    EXPECT_NEAR(platform::RectTransform::Of(row->OwnerNode()).Size().x, row->Layout()->preferredWidth, 0.5F)
        << "pill " << i;
    // The cell is two levels up from the pill, as another node lies between them; the parent is
    // tested first because it may be null.
    platform::Node* cell =
        row->OwnerNode().Parent() != nullptr ? row->OwnerNode().Parent()->Parent() : nullptr;
    ASSERT_NE(cell, nullptr);
    const platform::Rect place = platform::RectTransform::Of(*cell).WorldBounds();
    EXPECT_NEAR(pill.x, place.x, 0.5F) << "pill " << i << " at its cell's left";
    EXPECT_LT(pill.width, place.width * 0.8F) << "pill " << i << " shorter than its cell";
  }
  // Two levels against three: the widths are compared with each other and not with a number, so
  // the test does not depend on the size of a single level.
  EXPECT_LT(platform::RectTransform::Of(panel->AllianceRow(2)->OwnerNode()).Size().x,
            platform::RectTransform::Of(panel->AllianceRow(0)->OwnerNode()).Size().x)
      << "an alliance of two levels is a shorter pill than one of three";
  {
    // The war chest's frame, the first of the buttons' parents as wide as the panel and taller than half
    // its place, ends close under its ways to the catalogues, where it kept the height of
    // its place, which the ratings of a rated match and the pages over it may take, over an empty band.
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    // The button is found by the text a player reads and not by a node path, so the panel can be
    // rebuilt without changing the test.
    platform::Node* ways = nullptr;
    for (platform::Label* label : panel->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == "All items" && label->OwnerNode().ActiveInHierarchy()) ways = &label->OwnerNode();
    ASSERT_NE(ways, nullptr);
    // Climbs from the label to the button that holds it, because the button's bounds, and not the
    // text's, reach nearest to the frame's edge.
    while (ways->Parent() != nullptr && ways->GetComponent<platform::Button>() == nullptr)
      ways = ways->Parent();
    const platform::Rect place = bounds(panel->OwnerNode());
    platform::Node* frame = ways->Parent();
    while (frame != nullptr &&
           (bounds(*frame).width < place.width * 0.9F || bounds(*frame).height < place.height * 0.5F))
      frame = frame->Parent();
    ASSERT_NE(frame, nullptr);
    // Both values are lower edges, so the difference is the empty band between the buttons and the
    // bottom of the frame.
    EXPECT_LT(bounds(*ways).y - bounds(*frame).y, 40.0F) << "the frame ends under its buttons";
    EXPECT_LT(bounds(*frame).height, place.height * 0.9F) << "shorter than its place";
    // A rated match's stakes by place lengthen the frame within its place.
    panel->SetRatingsData({40, 25, 15, 5, -5, -15, -25, -40}, {1, 0, 0, 1}, {0, 1, 0, 1});
    // The ratings make the frame longer; after the picture the same limits are checked again,
    // along with its staying within the place.
    panel->ToggleRatingsData(true);
    shoot("chess_right_panel_rated");
    EXPECT_LT(bounds(*ways).y - bounds(*frame).y, 40.0F) << "the frame ends under its buttons";
    EXPECT_GE(bounds(*frame).y, place.y - 1) << "within its place";
    EXPECT_LE(bounds(*frame).Top(), place.Top() + 1) << "within its place";
    // Switched off again, so that the later pictures show the panel without the stakes.
    panel->ToggleRatingsData(false);
  }

  // A tier of ten items: across the wide screen the catalogue stands wide, the ten in one line, where
  // it stood in the panel's narrow place six a line; in the tall layout six a line across the screen.
  std::vector<std::shared_ptr<const config::ChessItemEntry>> catalogue{banner, whetstone, standard};
  // Ids 10 to 18 add nine items of tier 2. With the whetstone they are ten, while the banner is in
  // tier 1 and the standard in tier 4.
  for (std::int32_t id = 10; id < 19; ++id)
    catalogue.push_back(item(id, 2, "chess_item_whetstone", "CHESS_ITEM_2", "CHESS_ITEM_2_D"));
  panel->ShowItems(catalogue, tiers, nullptr);
  shoot("chess_items_all");
  check(panel->OwnerNode());
  {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    ChessItemsPanel& items = *panel->Items();
    // The roots are kept by tier from zero, so element 1 is the second tier.
    ASSERT_GE(items._tierRoots.size(), 2u);
    ASSERT_NE(items._tierRoots[1].Get(), nullptr);
    platform::Node& tier = *items._tierRoots[1];
    platform::Node* box = tier.Parent();
    while (box != nullptr && box->Name() != "ItemsBox") box = box->Parent();
    // The box is searched upwards by its name. The loop ends with null if the name is gone, and
    // the test stops here instead of measuring some other node.
    ASSERT_NE(box, nullptr);
    const platform::Rect at = bounds(*box);
    const auto screen = glm::vec2(host.ScreenSize());
    EXPECT_GE(at.x, -1.0F) << "the catalogue on the screen";
    EXPECT_LE(at.Right(), screen.x + 1) << "the catalogue on the screen";
    // The least width is 0.7 * 1280 = 896 in landscape and 0.8 * 720 = 576 in portrait.
    EXPECT_GT(at.width, screen.x * (GetParam() ? 0.7F : 0.8F)) << "the catalogue's width: " << at.width;
    std::vector<float> lines;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < tier.ChildCount(); ++i) {
      // Cells that are switched off do not count: they are neither items of this tier nor part of
      // a line.
      if (!tier.Child(i).ActiveInHierarchy()) continue;
      ++shown;
      const float y = bounds(tier.Child(i)).y;
      // Lower edges less than one unit apart are taken as one line, so rounding in the layout does
      // not make two lines of one.
      if (std::ranges::none_of(lines, [y](float line) { return std::abs(line - y) < 1; })) lines.push_back(y);
      EXPECT_LE(bounds(tier.Child(i)).Right(), at.Right()) << "item " << i << " inside the catalogue";
    }
    EXPECT_EQ(shown, 10u) << "the second tier's items";
    // Ten items at six a line give two lines, 6 + 4, in the tall layout.
    EXPECT_EQ(lines.size(), GetParam() ? 1u : 2u) << "lines of the second tier";
  }
  // Opens the catalogue at one item, the one with the longest texts, coloured for its tier 4.
  panel->ShowItem(*standard, hud->GetTierColor(4));
  shoot("chess_items_catalogue");
  check(panel->OwnerNode());
  // Each page lies over the panel, so it is hidden before the next one opens; otherwise the
  // pictures and label checks would mix them.
  panel->Items()->Hide();

  // Two lists are given, five alliances and then one, so the catalogue is drawn with both of its
  // parts filled.
  panel->Alliances()->SetData({{"bonus_2", 1, "Knights of the Ashen Keep"},
                               {"bonus_3", 2, "Fen Witches"},
                               {"bonus_4", 3, "Mountain Clans"},
                               {"bonus_2", 4, "Gravewardens"},
                               {"bonus_3", 5, "Sunspears"}},
                              {{"bonus_4", 6, "The Drowned Court"}});
  panel->Alliances()->Show();
  shoot("chess_alliances_catalogue");
  check(panel->OwnerNode());
  panel->Alliances()->Hide();

  panel->ShowRules();
  shoot("chess_rules");
  check(panel->OwnerNode());
  // The panel is closed before the menu of levels, which belongs to the HUD and not to this panel,
  // is drawn.
  panel->Toggle(false);

  ASSERT_NE(hud->AlliancesMenu(), nullptr);
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> levels;
  // Three levels of one alliance share an icon and a text; what differs between them is the id.
  for (std::int32_t level = 1; level <= 3; ++level) {
    auto entry = std::make_shared<config::BattlerBonusEntry>();
    entry->ID = level;
    entry->IconID = "bonus_2";
    entry->DescriptionID = "CHESS_ITEM_2_D";
    levels.push_back(entry);
  }
  hud->AlliancesMenu()->Setup(1, levels, "Knights of the Ashen Keep");
  hud->AlliancesMenu()->Show();
  shoot("chess_alliance_levels");
  check(hud->AlliancesMenu()->OwnerNode());
}

TEST_P(BoardRenderTest, TheAlliancesCatalogueFitsItsListUpToThePanelAndScrollsPastIt) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  ChessInventoryPanel* panel = hud->RightPanel();
  ASSERT_NE(panel, nullptr);
  panel->Toggle(true);
  platform::Node& page = panel->Alliances()->OwnerNode();
  platform::Node* root = page.Find("AlliancesPageRoot");
  platform::Node* box = page.Find("AlliancesPageRoot/AlliancesBox");
  platform::Node* viewport = page.Find("AlliancesPageRoot/AlliancesBox/AlliancesViewport");
  platform::Node* content = page.Find("AlliancesPageRoot/AlliancesBox/AlliancesViewport/AlliancesContent");
  // The four nodes lie inside one another, and the heights below are read from them, so a renamed
  // node stops the test here.
  ASSERT_TRUE(root && box && viewport && content);
  auto height = [](platform::Node* node) { return platform::RectTransform::Of(*node).Size().y; };
  auto alliances = [](int count) {
    std::vector<ui::ChessAlliancesBonusData> list;
    for (int i = 0; i < count; ++i) list.push_back({"bonus_2", i + 1, "Knights of the Ashen Keep"});
    return list;
  };

  // A few alliances: the box ends under the last row, well short of the panel, and nothing scrolls.
  panel->Alliances()->SetData(alliances(3), {});
  // The fitted height is known after the content has been laid out, which the frames allow for.
  panel->Alliances()->Show();
  host.RunFrames(3);
  EXPECT_LT(height(box), height(root) * 0.75F);
  // The viewport is as tall as its content, so there is nothing left to scroll.
  EXPECT_NEAR(height(viewport), height(content), 1);
  // The viewport equals the content here, so 184 is the height the box keeps for what lies outside
  // the viewport, whatever the number of rows.
  EXPECT_NEAR(height(box), height(content) + 184, 1);
  panel->Alliances()->Hide();

  // More than the panel holds: the box takes the whole panel and the list scrolls inside it.
  panel->Alliances()->SetData(alliances(24), alliances(6));
  // The page was hidden before the new lists were set, so it is laid out from a fresh opening, as
  // a player would see it.
  panel->Alliances()->Show();
  host.RunFrames(3);
  EXPECT_NEAR(height(box), height(root), 1);
  // The content must exceed the viewport by a clear amount, not by the unit or so that rounding
  // allows.
  EXPECT_GT(height(content), height(viewport) + 100);
  panel->Alliances()->Hide();
  panel->Toggle(false);
}

TEST_P(BoardRenderTest, TheRoundPanelIsAsTallAsTheIncomeOrTheOpeningLine) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessRoundPanel* panel = hud->RoundBonusPanel();
  ASSERT_NE(panel, nullptr);
  platform::Node& root = *panel->_roundRoot;
  // Plays the round panel's routine, saves a picture and returns the panel's height. It returns a
  // value, so ASSERT, which returns nothing, cannot be used inside; a failed capture is recorded
  // by hand and gives 0.
  auto show = [&](std::string text, const std::string& name) -> float {
    runner.StartRoutine(panel->ShowRoundRoutine(4, 5, 1, 2, 1, 9, 2, std::move(text)));
    // The runner's step and the host's frame alternate, so that what the routine sets is laid out
    // before its next step.
    for (int i = 0; i < 20; ++i) {
      runner.Step();
      host.RunFrames(1);
    }
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    if (!image.Ok()) {
      ADD_FAILURE() << image.ErrorText();
      return 0;
    }
    platform::testing::SaveForViewing(image.Value(), name + (GetParam() ? "_landscape" : "_portrait"));
    // The labels are taken from the panel's own root, leaving out the rest of the HUD, which this
    // test does not fill.
    for (platform::Label* label : root.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
    return platform::RectTransform::Of(root).Size().y;
  };

  // The income's five rows under the title, then the one line that opens the match: the panel
  // follows each, so the line does not stand in a box made for the rows.
  const float income = show("", "chess_round_income");
  // The first routine must end and the panel be hidden before the second showing, or the old
  // routine would go on changing the same panel.
  runner.StopAll();
  panel->HideRound();
  const float opening = show("The match begins", "chess_round_opening");
  EXPECT_GT(income, 250);
  // The space between the two limits, 200 and 250, keeps a panel with one height for both uses
  // from passing.
  EXPECT_LT(opening, 200);
  runner.StopAll();
}

TEST_P(BoardRenderTest, TheHeroHintOfAShopOfferWithItsBuyButton) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessHintPanel* hint = hud->HintPanel();
  ASSERT_NE(hint, nullptr);
  model::BattlerHeroUIInfo info;
  info.Class = "Warden";
  info.Race = "Human";
  info.Hp = 1240;
  info.Atk = 96;
  info.Def = 40;
  info.Wisdom = 12;
  info.Agility = 30;
  info.Power = 2210;
  info.Stat = {battle_engine::StatType::HP, battle_engine::StatType::DEF};
  info.Descr = "Stands before the others and takes the first blows.";
  // The name is a long one, so that the title is tried along with the filled table of values.
  hint->Show("Thrain Stonehollow of the Ashgrave Host", &info, 7, 5, "Rare", 3, hud->GetTierColor(2),
             nullptr);
  // The button is set once the hint is shown; its callback is empty, because here only the look of
  // the button matters.
  hint->SetBuy(true, 3, [] {});
  host.RunFrames(3);
  for (platform::Label* label : hint->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(
      image.Value(), std::string("chess_hero_hint") + (GetParam() ? "_landscape" : "_portrait"));
}

// The wide layout lists each fighter's alliances on its side of the board; the tall one eases in a
// shortcut whose tap opens the menu of both sides.
TEST_P(BoardRenderTest, ABattlesAlliancesOnBothSidesOrBehindTheTallLayoutsShortcut) {
  ChessUI* hud = board->UI();
  ASSERT_NE(hud, nullptr);
  hud->Inactive()->SetHide(0);
  hud->Inactive()->_hide->OwnerNode().SetActive(false);
  hud->Inactive()->_inactiveStateRoot->SetActive(false);
  ChessUIHud port;
  port.RoutineExecutor = &runner;
  port.Find = [hud] { return hud; };
  // The groups are the numbers at which an alliance gains a level, so with 2, 4 and 6 a progress
  // of 4 has reached two levels, 3 has reached one and 6 all three.
  auto bonus = [](std::int32_t id, const char* icon, std::int32_t progress, const char* title) {
    ui::BonusData data;
    data.Id = id;
    data.Icon = icon;
    data.Progress = progress;
    data.Groups = {2, 4, 6};
    data.Title = title;
    return data;
  };
  const std::vector<ui::BonusData> own{bonus(11, "bonus_warrior", 4, "Warriors"),
                                       bonus(21, "bonus_mage", 2, "Mages"),
                                       bonus(31, "bonus_beast", 6, "Elves and Dwarves")};
  const std::vector<ui::BonusData> opponent{bonus(41, "bonus_human", 3, "Humans"),
                                            bonus(11, "bonus_warrior", 2, "Warriors")};
  // Each row shown names its alliance, whole, beside its picture and over its bar, within the row,
  // where a picture and a bar stood uncaptioned.
  auto expectNamed = [](const std::vector<generic::Ref<ui::BattleBonusItem>>& items,
                        const std::vector<ui::BonusData>& shown, const std::string& where) {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    std::size_t named = 0;
    // Goes through the made rows and not through the data: spare rows and rows of unknown ids are
    // passed over, and the count at the end makes sure that something was checked.
    for (const auto& ref : items) {
      ui::BattleBonusItem* item = ref.Get();
      if (item == nullptr || !item->OwnerNode().ActiveInHierarchy()) continue;
      // Row and data are matched by id, so the order in which the list shows the alliances does
      // not matter here.
      const auto data = std::ranges::find(shown, item->Id(), &ui::BonusData::Id);
      if (data == shown.end()) continue;
      platform::Label* name = item->Text();
      ASSERT_NE(name, nullptr) << where;
      ASSERT_TRUE(name->OwnerNode().ActiveInHierarchy()) << where << ": " << data->Title << " is named";
      EXPECT_EQ(name->Text(), data->Title) << where;
      EXPECT_FALSE(name->Overflows()) << where << ": " << data->Title << " is whole";
      const platform::Rect row = bounds(item->OwnerNode());
      const platform::Rect text = bounds(name->OwnerNode());
      const platform::Rect icon = bounds(item->_icon->OwnerNode());
      const platform::Rect bar = bounds(item->_progress->OwnerNode());
      EXPECT_GE(text.x, icon.Right() - 1) << where << ": " << data->Title << " beside its picture";
      // y grows upwards, so the lower edge of the name has to be at or above the upper edge of the
      // bar, give or take one unit.
      EXPECT_GE(text.y, bar.Top() - 1) << where << ": " << data->Title << " over its bar";
      EXPECT_GE(text.x, row.x) << where;
      // The measured width of the text is used, as the label's rectangle may be wider than the
      // words in it.
      EXPECT_LE(text.x + name->Measure().x, row.Right() + 1)
          << where << ": " << data->Title << " within its row";
      EXPECT_LE(text.Top(), row.Top() + 1) << where;
      ++named;
    }
    EXPECT_GT(named, 0u) << where << ": rows are shown";
  };
  int opened = 0;
  std::vector<std::int32_t> infos;
  // Subscribed before any tap. The handlers refer to locals of the test, which live as long as the
  // port is used here.
  port.AlliancesShortcutClicked.Subscribe(generic::Handler<>::Closure([&] { ++opened; }));
  port.BattleAllianceClicked.Subscribe(
      generic::Handler<std::int32_t>::Closure([&](std::int32_t id) { infos.push_back(id); }));
  port.SetBattleAlliances(own, opponent);
  // Called in both layouts: the wide one has no shortcut, so there the call must pass without
  // effect.
  port.TogglePortraitAlliances(true);
  auto centre = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds().Center(); };
  auto shoot = [&](const std::string& name) {
    host.RunFrames(3);
    // Host frames come first so that the shortcut is laid out, then the steps carry its ease on,
    // and the last frame shows where it stands.
    for (int i = 0; i < 30; ++i) runner.Step();
    host.RunFrames(1);
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + (GetParam() ? "_landscape" : "_portrait"));
    for (platform::Label* label : hud->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  };
  if (GetParam()) {
    ASSERT_NE(hud->OwnAlliances(), nullptr);
    ASSERT_NE(hud->OpponentAlliances(), nullptr);
    EXPECT_EQ(hud->AllianceShortcut(), nullptr) << "the wide layout has no shortcut";
    EXPECT_TRUE(hud->OwnAlliances()->OwnerNode().ActiveInHierarchy());
    shoot("chess_battle_alliances");
    expectNamed(hud->OwnAlliances()->Items(), own, "the own strip");
    expectNamed(hud->OpponentAlliances()->Items(), opponent, "the opponent's strip");
    // Each strip runs between the bars, as tall as the screen leaves, and its panel is as tall as
    // its rows: three rows stand in a panel shorter than the strip, which holds many more.
    const platform::Rect top = platform::RectTransform::Of(hud->Top()->OwnerNode()).WorldBounds();
    const platform::Rect bottom =
        platform::RectTransform::Of(hud->BottomButtonsPanel()->OwnerNode()).WorldBounds();
    for (ui::BattleBonusScroller* strip : {hud->OwnAlliances(), hud->OpponentAlliances()}) {
      const platform::Rect rect = platform::RectTransform::Of(strip->OwnerNode()).WorldBounds();
      EXPECT_TRUE(rect.Intersect(top).Empty()) << strip->OwnerNode().Path() << " meets the top bar";
      EXPECT_TRUE(rect.Intersect(bottom).Empty()) << strip->OwnerNode().Path() << " meets the bottom bar";
      // The strip has to take more than 432 of the 720 units of height, while the panel drawn in
      // it stays below three quarters of the strip.
      EXPECT_GT(rect.height, 0.6F * static_cast<float>(host.ScreenSize().y)) << strip->OwnerNode().Path();
      const platform::Rect panel = platform::RectTransform::Of(strip->_background->OwnerNode()).WorldBounds();
      // The heights of the rows are added up, without the space between them, so the sum is the
      // least height the panel can have.
      float rows = 0;
      for (const auto& item : strip->Items())
        rows += platform::RectTransform::Of(item->OwnerNode()).WorldBounds().height;
      EXPECT_GE(panel.height, rows);
      EXPECT_LT(panel.height, rect.height * 0.75F) << "the panel fits its rows";
      EXPECT_EQ(panel.Top(), rect.Top()) << "the panel hangs from the strip's top";
      // Each row is as wide as its icon and the levels of its bar, and the panel as wide as the widest
      // row, at the screen's edge on the strip's side, where every row took the strip's whole width.
      const bool own = strip == hud->OwnAlliances();
      float widest = 0;
      for (const auto& item : strip->Items()) {
        ASSERT_NE(item->Layout(), nullptr);
        const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
        EXPECT_NEAR(platform::RectTransform::Of(item->OwnerNode()).Size().x, item->Layout()->preferredWidth,
                    0.5F)
            << strip->OwnerNode().Path();
        // The rows keep 6 units from the strip's outer edge, on the left for the own side and on
        // the right for the opponent's.
        if (own)
          EXPECT_NEAR(row.x, rect.x + 6, 1.0F) << "at the strip's left";
        else
          EXPECT_NEAR(row.Right(), rect.Right() - 6, 1.0F) << "at the strip's right";
        widest = std::max(widest, row.width);
      }
      // The panel may be wider than its widest row by less than 20, which leaves room for the
      // margins on both sides but not for an empty part.
      EXPECT_LT(panel.width, widest + 20) << strip->OwnerNode().Path() << " the panel fits its rows";
      if (own)
        EXPECT_NEAR(panel.x, rect.x, 1.0F);
      else
        EXPECT_NEAR(panel.Right(), rect.Right(), 1.0F);
    }
    const auto& items = hud->OpponentAlliances()->Items();
    ASSERT_GE(items.size(), 2u);
    // The first of the opponent's rows has the id 41. The tap goes through the host at the row's
    // centre, so a node lying over the row would be noticed.
    host.Tap(centre(items[0]->OwnerNode()));
    host.RunFrames(1);
    EXPECT_EQ(infos, (std::vector<std::int32_t>{41})) << "a tap on a strip's row asks for its levels";
    // An alliance of one level is a short row in a panel as narrow, where it took the strip's width
    // with its bar in the row's left third.
    ui::BonusData single = bonus(51, "bonus_mage", 1, "Mages");
    // With one level in place of three the bar is at its shortest, and row and panel have to
    // shrink with it on both sides.
    single.Groups = {3};
    port.SetBattleAlliances({single}, {single});
    host.RunFrames(2);
    for (ui::BattleBonusScroller* strip : {hud->OwnAlliances(), hud->OpponentAlliances()}) {
      const platform::Rect rect = platform::RectTransform::Of(strip->OwnerNode()).WorldBounds();
      ASSERT_FALSE(strip->Items().empty());
      const platform::Rect row = platform::RectTransform::Of(strip->Items()[0]->OwnerNode()).WorldBounds();
      const platform::Rect panel = platform::RectTransform::Of(strip->_background->OwnerNode()).WorldBounds();
      EXPECT_LT(row.width, rect.width * 0.6F) << strip->OwnerNode().Path() << " a one-level row";
      EXPECT_LT(panel.width, rect.width * 0.7F) << strip->OwnerNode().Path() << " its panel";
    }
    shoot("chess_battle_alliances_one_level");
    port.SetBattleAlliances({}, {});
    EXPECT_FALSE(hud->OwnAlliances()->OwnerNode().ActiveSelf()) << "an empty side hides its strip";
    // The rest of the test is about the shortcut and its menu, which the wide layout does not
    // have.
    return;
  }
  ASSERT_NE(hud->AllianceShortcut(), nullptr);
  ASSERT_NE(hud->AlliancesPortraitMenu(), nullptr);
  EXPECT_EQ(hud->OwnAlliances(), nullptr) << "the tall layout has no strips";
  shoot("chess_battle_alliances_shortcut");
  ASSERT_TRUE(hud->AllianceShortcut()->OwnerNode().ActiveInHierarchy());
  // Each refresh of the battling room asks for the shortcut again: the one standing does not ease anew.
  platform::Node& shortcut = hud->AllianceShortcut()->OwnerNode();
  // The ease has to reach a scale of exactly 1; the limit of 60 frames turns an ease that never
  // ends into a failure.
  for (int i = 0; i < 60 && shortcut.LocalScale().x < 1.0F; ++i) host.RunFrames(1);
  ASSERT_EQ(shortcut.LocalScale().x, 1.0F) << "eased in";
  // If the repeated call started the ease again, the scale would fall below 1 after the frame and
  // the step that follow.
  port.TogglePortraitAlliances(true);
  host.RunFrames(1);
  runner.Step();
  EXPECT_EQ(shortcut.LocalScale().x, 1.0F) << "no second ease";
  host.Tap(centre(hud->AllianceShortcut()->OwnerNode()));
  host.RunFrames(1);
  // The tap merely reports the wish. The menu opens when it is given the two lists, which the test
  // does itself on the next line.
  EXPECT_EQ(opened, 1) << "a tap on the shortcut asks for the menu";
  port.ShowBattleAlliancesMenu(own, opponent);
  shoot("chess_battle_alliances_menu");
  EXPECT_TRUE(hud->AlliancesPortraitMenu()->IsShown());
  {
    // The dialog is as tall as the longer side's rows, its way back close under them, where a dialog
    // of fixed height left an empty band of half its height over the button under three rows.
    ui::BattleBonusMenu& menu = *hud->AlliancesPortraitMenu();
    // The references are tested first, as the bounds of both nodes are the base of all the
    // measures below.
    ASSERT_TRUE(menu._attackers && menu._closeButton);
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect rows = bounds(menu._attackers->OwnerNode());
    const platform::Rect close = bounds(menu._closeButton->OwnerNode());
    // The dialog: the first of the way back's parents that spans both sides' rows.
    platform::Node* box = menu._closeButton->OwnerNode().Parent();
    while (box != nullptr && bounds(*box).width < rows.width * 2) box = box->Parent();
    // The width of at least two columns is what tells the dialog from the smaller nodes around the
    // button.
    ASSERT_NE(box, nullptr);
    const platform::Rect dialog = bounds(*box);
    EXPECT_GE(rows.y, close.Top()) << "the way back stands under the rows";
    // The first distance is from the rows down to the button and the second from the button down
    // to the dialog's edge; together they leave no room for an empty band.
    EXPECT_LT(rows.y - close.Top(), 40.0F) << "close under them";
    EXPECT_LT(close.y - dialog.y, 40.0F) << "the dialog ends under its way back";
    EXPECT_GE(rows.x, dialog.x);
    EXPECT_LE(rows.Right(), dialog.Right());
    expectNamed(menu._attackers->Items(), own, "the menu's attackers");
    expectNamed(menu._defenders->Items(), opponent, "the menu's defenders");
    // Each row is as wide as what it shows, in the middle of its side's column.
    for (const auto& item : menu._attackers->Items()) {
      // The row is centred in its column, so its middle is compared with the middle of the list
      // and not with an edge.
      const platform::Rect row = bounds(item->OwnerNode());
      EXPECT_NEAR(row.width, item->Layout()->preferredWidth, 1.0F);
      EXPECT_NEAR(row.Center().x, rows.Center().x, 1.0F);
    }
  }
  // A new bonus reaches the open menu.
  port.SetBattleAlliances(own, {});
  // The menu is still open here. The opponent's list is now empty, so that side must disappear
  // without the menu being opened again.
  host.RunFrames(1);
  EXPECT_FALSE(hud->AlliancesPortraitMenu()->_defenders->OwnerNode().ActiveSelf());
  // One call closes the menu and hides the shortcut, with no frame in between.
  port.HideBattleAlliances();
  EXPECT_FALSE(hud->AlliancesPortraitMenu()->IsShown());
  EXPECT_FALSE(hud->AllianceShortcut()->OwnerNode().ActiveSelf());
  // Eased out: the shortcut hides once its curve has played back.
  port.TogglePortraitAlliances(true);
  // Switched on and off without a frame between, so the ease out begins before the ease in has got
  // anywhere.
  port.TogglePortraitAlliances(false);
  for (int i = 0; i < 120 && hud->AllianceShortcut()->OwnerNode().ActiveSelf(); ++i) {
    host.RunFrames(1);
    // Both clocks have to go on: the host's frames for the curve and the runner's steps for the
    // routine that hides the node at its end.
    runner.Step();
  }
  EXPECT_FALSE(hud->AllianceShortcut()->OwnerNode().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Orientations, BoardRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::autochess
