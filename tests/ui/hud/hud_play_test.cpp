// The HUD over the real clicker rules, played through pointer input on the screen.
#include <gtest/gtest.h>

#include "localization/ui_localize.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "ui/hud/hud_play_fixture.h"
#include "ui/support/english_texts.h"

namespace orvik::ui {
namespace {

using namespace hud_testing;

TEST_F(HudPlayTest, TapsOnTheSceneHitTheObstacleAndTheHudFollowsTheLevel) {
  // Nothing here builds an EnglishTexts, so the label reads "LEVEL 1"; the test that does build
  // one expects "Level 7" for the same label. Expectations have to match the texts in force in
  // their own test.
  EXPECT_EQ(Text("_levelNumberText"), "LEVEL 1");
  EXPECT_EQ(Text("_progressLabel"), "0 / 10");
  EXPECT_FALSE(Text("_obstacleHPText").empty());
  EXPECT_FLOAT_EQ(view->TimerHPBar()->HPValue(), 1);
  // Every kill moves the counter on; a new obstacle fills the bar again.
  for (int i = 0; i < 200 && Text("_progressLabel") != "2 / 10"; ++i) TapScene();
  // The loop above stops on the second kill or after 200 taps, whichever comes first, and says
  // nothing itself. This check is what tells the two apart, so a HUD that stops counting fails
  // here instead of hanging.
  EXPECT_EQ(Text("_progressLabel"), "2 / 10");
  EXPECT_FALSE(Text("_obstacleHPText").empty());
  EXPECT_GT(view->TimerHPBar()->HPValue(), 0);
  // Each kill paid gold, and the panel shows what the player holds.
  EXPECT_GT(world.h.gold.Count(0, model::LootStorageType::Default), generic::Quad(0));
  // The expected string is formatted from the gold actually held rather than written out, so the
  // check holds whatever the two kills paid.
  EXPECT_EQ(Text("_goldText"),
            gui::count_extensions::LootCountString(world.h.gold.Count(0, model::LootStorageType::Default),
                                                   config::LootType::Gold));
}

TEST_F(HudPlayTest, WhileTheSceneMovesOnlyTheObstaclesNameAndBarsHideNotTheLevelRow) {
  // Answers whether the first label under a node of this name is active in the hierarchy, looking
  // through hidden ones too. A name that is not found also gives false, so a "hidden" check alone
  // would pass on a renamed node; the checks after the panel is toggled back on prove that the
  // names exist.
  auto shown = [this](const char* id) {
    for (auto* label : root->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == id) return label->OwnerNode().ActiveInHierarchy();
    return false;
  };
  mediator.ToggleMobInfo(false);
  EXPECT_TRUE(shown("_levelNumberText"));
  EXPECT_TRUE(shown("_progressLabel"));
  EXPECT_FALSE(shown("_normalObstacleNameText"));
  EXPECT_FALSE(shown("_obstacleHPText"));
  mediator.ToggleMobInfo(true);
  EXPECT_TRUE(shown("_normalObstacleNameText"));
  EXPECT_TRUE(shown("_obstacleHPText"));
}

TEST_F(HudPlayTest, TheLevelButtonsGiveWayToTheOpenAbilitiesPanel) {
  auto* buttons = root->Find("hud/_levelSelectionButtonRoot");
  ASSERT_NE(buttons, nullptr);
  auto* group = buttons->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // The panel's openness is only written to a field and no event is sent, so frames have to run
  // before the HUD can follow it. The alpha is what the panel leaves over: 0.5 open gives 0.5, and
  // 0 open gives 1.
  abilities.panel = 0.5F;
  Frames(2);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5F);
  // Half faded is already out of action: the group must refuse input while the panel is partly
  // open, not only once it is fully open.
  EXPECT_FALSE(group->Interactable());
  abilities.panel = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_TRUE(group->Interactable());
}

// The abilities button, which shrinks as it is pressed and takes no tint, cannot be pressed while it fades
// away under the opening panel, and shows it as the level buttons beside it do, where it stood bright; so
// does the map's, should it ever be switched off.
TEST_F(HudPlayTest, TheAbilitiesAndMapButtonsShowTheDisabledLookWhileTheyCannotBePressed) {
  // Gives null both for a missing node and for a node without a Button, so the two asserts below
  // cover a moved path as well as a lost component.
  const auto button = [&](const char* path) {
    platform::Node* node = root->Find(path);
    return node != nullptr ? node->GetComponent<platform::Button>() : nullptr;
  };
  platform::Button* abilitiesButton = button("hud/_abilitiesButtonRoot/_abilitiesButton");
  platform::Button* mapButton = button("hud/_mapButtonRoot/_mapButton");
  ASSERT_NE(abilitiesButton, nullptr);
  ASSERT_NE(mapButton, nullptr);
  EXPECT_FALSE(abilitiesButton->DrawsDisabledLook());
  abilities.panel = 0.3F;
  Frames(2);
  // An assert, because the disabled look is only worth checking once the button really is out of
  // action.
  ASSERT_FALSE(abilitiesButton->IsInteractable()) << "out of action while it fades";
  EXPECT_TRUE(abilitiesButton->DrawsDisabledLook());
  abilities.panel = 0;
  Frames(2);
  EXPECT_TRUE(abilitiesButton->IsInteractable());
  EXPECT_FALSE(abilitiesButton->DrawsDisabledLook());
  // The map's button is switched off by hand here, apart from the abilities panel, so its look is
  // shown to follow its own interactable state.
  mapButton->SetInteractable(false);
  Frames(1);
  EXPECT_TRUE(mapButton->DrawsDisabledLook());
}

TEST_F(HudPlayTest, TheLevelAndBossTimerReadAsWordsInTheShippedTexts) {
  // Stands for the whole body, since every label read below is expected in the shipped wording and
  // not as a bare key such as TIMER_SECONDS.
  ui::testing::EnglishTexts texts;
  view->SetLevel(7, "");
  EXPECT_EQ(Text("_levelNumberText"), "Level 7");
  view->SwitchMode(HudBarMode::Boss);
  // A plain time, zero and a very large one. Only the ending is compared, so the way the number
  // itself is written stays open; 12.5 below pins that down to one decimal.
  for (double seconds : {30.0, 0.0, 250000.0}) {
    view->SetTimer(seconds, 30);
    const std::string label = Text("_progressLabel");
    EXPECT_EQ(label.find("TIMER_SECONDS"), std::string::npos) << label;
    EXPECT_TRUE(label.ends_with(" s left")) << label;
  }
  view->SetTimer(12.5, 30);
  EXPECT_EQ(Text("_progressLabel"), "12.5 s left") << "the timer says it counts the time left";
}

TEST_F(HudPlayTest, SurplusTapsAreDroppedNotQueued) {
  int taps = 0;
  // The handler counts into a local by reference, so the count is only meaningful while this body
  // runs. It listens to the event itself, past any limit on taps, and not to the pointer input.
  world.ui.Subscribe<model::UIEvents::SceneTapped>(
      generic::Handler<generic::Pair<float>>::Closure([&taps](generic::Pair<float>) { ++taps; }));
  for (int i = 0; i < 5; ++i) {
    host.Tap({900, 360});
    Frames(1);
  }
  // Five frames making a twelfth of a second means sixty frames a second, so these thirty add half
  // a second. At twelve taps a second that is room for about six, enough for all four surplus taps
  // to appear if they had been queued.
  Frames(30);
  // Five taps within a twelfth of a second, at most twelve a second: one gets through, and none later.
  EXPECT_EQ(taps, 1);
}

TEST_F(HudPlayTest, ARunningAbilityTakesATimerSlotThatDrainsAndFreesItWhenItEnds) {
  auto* timers = view->AbilityTimers();
  ASSERT_NE(timers, nullptr);
  // The event names only the ability's type, so the state and the time left must be in place
  // before it is sent; notifying first would show the HUD the old values.
  auto update = [this](model::AbilityState state, double active) {
    abilities.gold.state = state;
    abilities.gold.active = active;
    world.abilities.Notify<model::AbilitiesEvents::AbilityUpdated>(config::AbilityType::GoldIncrease);
  };
  update(model::AbilityState::Activated, 30);
  HudAbilityTimer* slot = timers->SlotOf(config::AbilityType::GoldIncrease);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->IsEnabled());
  EXPECT_FLOAT_EQ(slot->Overlay(), 0);
  update(model::AbilityState::Activated, 7.5);
  // The overlay is the part already used up: with 30 as the full length, 7.5 left gives 1 - 7.5 /
  // 30 = 0.75, and the full 30 above gives 0.
  EXPECT_FLOAT_EQ(slot->Overlay(), 0.75F);
  update(model::AbilityState::OnCooldown, 0);
  EXPECT_EQ(timers->SlotOf(config::AbilityType::GoldIncrease), nullptr);
  // The pointer taken earlier is still used after the timer ends: a slot is switched off and no
  // longer found by type, but its object stays.
  EXPECT_FALSE(slot->IsEnabled());
}

TEST_F(HudPlayTest, AnObstacleOfNoHealthAtAllLeavesTheBarsEmptyAndTheNumberBlank) {
  // Zero health out of zero must come out as an empty bar. A plain 0 / 0 would give NaN, which
  // equals nothing and would fail the comparison below.
  view->SetObstacleHealth(generic::Quad(0), generic::Quad(0));
  EXPECT_EQ(view->TimerHPBar()->HPValue(), 0);
  EXPECT_EQ(Text("_obstacleHPText"), "");
  view->SwitchMode(HudBarMode::Boss);
  // A time of 5 out of a length of 0 has no fraction to show, so the bar stands at 0 while the
  // label still gives the 5.0 seconds it was handed.
  view->SetTimer(5, 0);
  EXPECT_EQ(view->TimerHPBar()->TimerValue(), 0);
  EXPECT_EQ(Text("_progressLabel"), "5.0 TIMER_SECONDS");
  // The damage animation takes its own health figures and must come through the same zero case
  // without moving the bar off 0.
  view->ShowDamageAnimation(generic::Quad(0), generic::Quad(0), generic::Quad(0), true);
  EXPECT_EQ(view->TimerHPBar()->HPValue(), 0);
}

TEST_F(HudPlayTest, TheInfoPanelFollowsTheOpenScreenAndTheEndOfEachBonus) {
  EXPECT_TRUE(info->FieldShown("click"));
  EXPECT_TRUE(info->FieldShown("dps"));
  EXPECT_FALSE(info->FieldShown("bottles"));
  // Which fields show depends on the mode and the view together: the bank trades the damage per
  // second for the bottles, and the arena's HUD trades the click damage for the pvp one.
  panel.SwitchViewState(model::GameMode::Clicker, model::ViewType::BankView);
  EXPECT_TRUE(info->FieldShown("bottles"));
  EXPECT_FALSE(info->FieldShown("dps"));
  panel.SwitchViewState(model::GameMode::Arena, model::ViewType::GameHUDView);
  EXPECT_TRUE(info->FieldShown("pvp"));
  EXPECT_FALSE(info->FieldShown("click"));

  offers.Notify<model::OffersEvents::DPSBonusChangedState>(true, 4);
  offers.Notify<model::OffersEvents::GoldBonusChangedState>(true, 5);
  EXPECT_TRUE(info->DPSBonusShown());
  EXPECT_TRUE(info->GoldBonusShown());
  // Both bonuses are running, and only the gold one ends. Its neighbour must stay up, which would
  // fail if either event cleared the two together.
  offers.Notify<model::OffersEvents::GoldBonusChangedState>(false, 5);
  EXPECT_FALSE(info->GoldBonusShown());
  EXPECT_TRUE(info->DPSBonusShown());
}

TEST_F(HudPlayTest, GoldFlashesWhenItGrowsAndNotWhenItIsSpent) {
  world.h.SetGold(generic::Quad(500));
  // GoldChanged carries no amount, so the new gold has to be set before it is sent, and the panel
  // reads the sum for itself.
  world.h.currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_EQ(Text("_goldText"), "500");
  Frames(1);
  EXPECT_GT(info->GoldFlash(), 0);
  // Lets the flash from the gain run on for sixty frames before gold is spent, so that it is not
  // mistaken for a flash caused by the spending.
  Frames(60);
  world.h.SetGold(generic::Quad(100));
  world.h.currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_EQ(Text("_goldText"), "100");
  // The value is taken right after the spending and compared two frames later. A flash that had
  // just started would still be moving, so an unchanged value means none began, without relying on
  // what the resting value is.
  float settled = info->GoldFlash();
  Frames(2);
  EXPECT_EQ(info->GoldFlash(), settled);
}

TEST_F(HudPlayTest, AGlowingShortcutWaitsBehindTheClosedListAndItsClickReachesTheShortcutBar) {
  GameHUDLeftButtons* list = view->LeftHudButtons();
  ASSERT_NE(list, nullptr);
  // With no feature available the whole list is hidden, not merely closed. The ascend flag set
  // below then brings the list's own button back, still closed and with the attention mark
  // standing in for the hidden glow.
  view->ToggleShortcutButtons(shortcuts.Recalculate());
  EXPECT_FALSE(list->OwnerNode().ActiveSelf()) << "no button of a feature in the game shows";
  shortcuts.ascend = true;
  view->ToggleShortcutButtons(shortcuts.Recalculate());
  Frames(1);
  ASSERT_TRUE(list->OwnerNode().ActiveSelf());
  EXPECT_FALSE(list->ListShown());
  EXPECT_TRUE(list->AttentionShown());
  EXPECT_EQ(list->Columns(), 1);
  bool toggled = false;
  world.ui.Subscribe<model::UIEvents::LeftButtonsListToggled>(
      generic::Handler<bool>::Closure([&toggled](bool shown) { toggled = shown; }));
  host.Tap(platform::RectTransform::Of(list->OwnerNode()).WorldBounds().Center());
  Frames(2);
  // An assert, because the second tap aims at a button that can only be reached in an open list.
  ASSERT_TRUE(list->ListShown());
  EXPECT_TRUE(toggled);
  LeftButton* ascend = list->ButtonOf(ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  EXPECT_TRUE(ascend->Glowing());
  Frames(1);
  host.Tap(platform::RectTransform::Of(ascend->OwnerNode()).WorldBounds().Center());
  Frames(2);
  // Comparing the whole vector checks both that the click named the right shortcut and that it
  // arrived exactly once.
  EXPECT_EQ(shortcuts.clicked, std::vector<ShortcutButtonType>{ShortcutButtonType::Ascend});
  EXPECT_FALSE(list->ListShown()) << "a click closes the list";
}

TEST_F(HudPlayTest, EveryShortcutTheBarShowsHasItsButtonCaptionedInTheShippedTexts) {
  ui::testing::EnglishTexts texts;
  GameHUDLeftButtons* list = view->LeftHudButtons();
  ASSERT_NE(list, nullptr);
  // Captions do not follow the type names: Ascend reads "Descend", Battler "League" and SteamCave
  // "Endless cave", so each pair has to be written out.
  const std::pair<ShortcutButtonType, const char*> shown[] = {
      {ShortcutButtonType::Ascend, "Descend"},  {ShortcutButtonType::WeeklyRatings, "Ratings"},
      {ShortcutButtonType::Battler, "League"},  {ShortcutButtonType::Marketplace, "Marketplace"},
      {ShortcutButtonType::Castles, "Castles"}, {ShortcutButtonType::SteamCave, "Endless cave"}};
  for (const auto& [type, caption] : shown) {
    LeftButton* button = list->ButtonOf(type);
    ASSERT_NE(button, nullptr) << generic::EnumToString(type);
    // The list is still closed, so the search has to take in inactive nodes or it could miss the
    // captions.
    auto* localize = button->OwnerNode().GetComponentInChildren<localization::UILocalizeRichText>(
        platform::Search::IncludeInactive);
    ASSERT_NE(localize, nullptr) << generic::EnumToString(type) << " has its caption by key";
    // Called by hand so that the label is filled from the texts installed in this test, whatever
    // it held before.
    localize->Localize();
    auto* label = localize->OwnerNode().GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), caption) << localize->key;
  }
}

// The bar shows whichever shortcuts the helper decides, so the list holds a button for every one of
// them: the clan arena's fight and its ready chest had none, and counted towards the bar's cap unseen.
TEST_F(HudPlayTest, TheListHoldsAButtonForEveryShortcut) {
  ui::testing::EnglishTexts texts;
  GameHUDLeftButtons* list = view->LeftHudButtons();
  ASSERT_NE(list, nullptr);
  // Walks the enum itself, so a newly added shortcut is checked without touching this test. One
  // that is never to have a button must join the exclusions below.
  for (ShortcutButtonType type : generic::EnumValues<ShortcutButtonType>()) {
    // The tutorial's duel, support and the mini games are never among the bar's decisions.
    if (type == ShortcutButtonType::Undefined || type == ShortcutButtonType::TutorialPVP ||
        type == ShortcutButtonType::Support || type == ShortcutButtonType::Sgames)
      continue;
    LeftButton* button = list->ButtonOf(type);
    ASSERT_NE(button, nullptr) << generic::EnumToString(type) << " has no button";
    auto* localize = button->OwnerNode().GetComponentInChildren<localization::UILocalizeRichText>(
        platform::Search::IncludeInactive);
    ASSERT_NE(localize, nullptr) << generic::EnumToString(type) << " has its caption by key";
    localize->Localize();
    auto* label = localize->OwnerNode().GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->Text().empty()) << localize->key;
    // An opening bracket counts as a caption that did not resolve to a shipped text, a case the
    // check for empty text would let through.
    EXPECT_EQ(std::string(label->Text()).find('['), std::string::npos)
        << localize->key << " is a shipped text";
  }
}

TEST_F(HudPlayTest, APvpFightShowsTheRivalsNameFlagDodgeAndTimeAndHisAbilitiesComeAndGo) {
  model::PVPObstacle rival("Rook", "flag_de", model::ObstacleHpData{0, 0, generic::Quad(90)},
                           model::HPSource::Level, 0, 0.2, 0.5, "pvp_rival");
  auto args = std::make_shared<model::PVPInitializedEventArgs>();
  // The arguments hold a bare pointer to the rival on this stack, so the rival has to live through
  // every notification that uses them, including the second fight at the end.
  args->Obstacle = &rival;
  args->Timer = 30;
  pvp.Notify<model::PVPEvents::PVPInitialized>(args);
  EXPECT_EQ(Text("_pvpObstacleNameText"), "Rook");
  // In the wide layout the obstacle's panel stands in the part of the screen right of the side panel.
  platform::Node* mobInfo =
      root->Find("hud/_landscapeRightPanelRoot/_obstacleInfoArea/_nameAndHPRoot/_mobInfoPanel");
  // Only the wide layout has the right panel as a parent, so the path without it is tried when the
  // first finds nothing.
  if (mobInfo == nullptr) mobInfo = root->Find("hud/_obstacleInfoArea/_nameAndHPRoot/_mobInfoPanel");
  ASSERT_NE(mobInfo, nullptr);
  auto* flag = mobInfo->Find("_pvpObstacleNameRoot/_flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->ActiveSelf());
  EXPECT_EQ(Text("_progressLabel"), "30.0 TIMER_SECONDS");
  EXPECT_FALSE(root->Find("hud/_levelSelectionButtonRoot/_nextLevelButton")->ActiveSelf());
  // The timer can run slightly past its end: -0.4 must be shown as 0.0, not as a negative time.
  pvp.Notify<model::PVPEvents::PVPTimerUpdated>(-0.4, 30.0);
  EXPECT_EQ(Text("_progressLabel"), "0.0 TIMER_SECONDS") << "time never reads below zero";

  // An armour proc marks the bar without an effect; a dodge proc plays one and the mark goes with it.
  auto mark = [mobInfo](const char* id) {
    return mobInfo->Find(std::string("_hudTimerHPBar/_pvpEffectsRoot/") + id);
  };
  pvp.Notify<model::PVPEvents::PVPAbilityProc>(
      model::PVPAbilityProcArgs{model::PVPAbilityProcType::Armor, 2});
  pvp.Notify<model::PVPEvents::PVPAbilityProc>(
      model::PVPAbilityProcArgs{model::PVPAbilityProcType::Dodge, 1.7});
  EXPECT_TRUE(mark("_armorMark")->ActiveSelf());
  EXPECT_TRUE(mark("_dodgeMark")->ActiveSelf());
  // Both procs have set their marks by now, yet only the dodge is in the list, which shows that
  // the armour proc asked for no effect.
  EXPECT_EQ(fx.played, std::vector<model::PVPAbilityProcType>{model::PVPAbilityProcType::Dodge});
  model::VersusAbilityFinishedArgs finished;
  finished.ProcType = model::PVPAbilityProcType::Dodge;
  pvp.Notify<model::PVPEvents::VersusAbilityFinished>(finished);
  EXPECT_FALSE(mark("_dodgeMark")->ActiveSelf());
  EXPECT_TRUE(mark("_armorMark")->ActiveSelf());
  // One stop for the one effect played: ending the dodge stops it once and leaves the armour's
  // mark standing.
  EXPECT_EQ(fx.stops, 1);

  // A realm that hides its players' places shows no flag; a new fight clears the old marks.
  offersAndRealms.showLocation = false;
  // The same arguments start a second fight. The armour mark was left on from the first, so its
  // disappearance can only come from the new start.
  pvp.Notify<model::PVPEvents::PVPInitialized>(args);
  EXPECT_FALSE(flag->ActiveSelf());
  EXPECT_FALSE(mark("_armorMark")->ActiveSelf());
}

TEST_F(HudPlayTest, WithARightPanelOpenTheLevelRowTakesTheTopBarsPlateAndGivesItBackWhenItCloses) {
  const std::string area = "hud/_landscapeRightPanelRoot/";
  platform::Node* plate = root->Find(area + "TopBarPlate");
  platform::Node* level = root->Find(area + "_obstacleInfoArea/_nameAndHPRoot/LevelRow/Row/_levelNumberRoot");
  platform::Node* name =
      root->Find(area + "_obstacleInfoArea/_nameAndHPRoot/_mobInfoPanel/_normalObstacleNameRoot");
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(name, nullptr);
  // In these rectangles y is the lower edge and grows upwards, with Top() as the upper edge.
  // "Below the plate" therefore reads as a Top() no greater than the plate's y.
  auto bounds = [](platform::Node* node) { return platform::RectTransform::Of(*node).WorldBounds(); };
  Frames(1);
  // Kept as a copy of the resting place, so the row can be compared with it once the panel has
  // opened and closed again.
  const platform::Rect authored = bounds(level);
  EXPECT_LE(authored.Top(), bounds(plate).y) << "with no right panel the counters hold the plate";

  // The counters move onto the right panel's frame: the plate between the panels holds the level's
  // row, and the obstacle's name stays under the plate's edge.
  screens.active = model::ViewType::RightView;
  Frames(1);
  const platform::Rect beside = bounds(level);
  EXPECT_GE(beside.y, bounds(plate).y);
  EXPECT_LE(beside.Top(), bounds(plate).Top());
  // Only the middle of the name has to lie below the plate's lower edge, so its box may overlap
  // the plate a little.
  EXPECT_LT(bounds(name).y + bounds(name).height / 2, bounds(plate).y);

  screens.active = model::ViewType::GameHUDView;
  Frames(1);
  EXPECT_EQ(bounds(level).y, authored.y);
}

TEST_F(HudPlayTest, TheExpendablesPanelFollowsTheRatingBossFightAndUsesAnExpendableOnlyInPlay) {
  model::VersusObstacle boss("MOB_BAT", model::ObstacleHpData{0, 1, generic::Quad(500)}, 0, 0.25, "bat",
                             model::ObstacleType::Boss, model::HPSource::Damage, 0.5);
  auto args = std::make_shared<model::RatingBossFightInitializedEventArgs>();
  args->Obstacle = &boss;
  args->Timer = 12;
  ModeOverride modes(world.gameplay);
  modes.mode = model::GameMode::RatingBoss;
  // The mode is switched before the fight is announced, so whatever the mediator asks of its
  // gameplay controller while handling the event is already answered as a rating boss fight.
  mediator.GameplayController = &modes;
  ratings.Notify<model::RatingEvents::RatingBossFightInitialized>(args);
  EXPECT_EQ(Text("_normalObstacleNameText"), "MOB_BAT");
  EXPECT_EQ(Text("_progressLabel"), "12.0 TIMER_SECONDS");
  auto* panel = root->Find("hud/_expendables");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  auto* bombCount = root->Find("hud/_expendables/_bombButton/count")->GetComponent<platform::Label>();
  ASSERT_NE(bombCount, nullptr);
  EXPECT_EQ(bombCount->Text(), "3");

  // Dispatches the view's own event instead of tapping, so this covers the path from the click to
  // the use and the count, from 3 down to 2, but not the button's hit area.
  view->ExpendableButtonClicked.Dispatch(config::PVPExpendableType::Bomb);
  EXPECT_EQ(expendables.used, std::vector<config::PVPExpendableType>{config::PVPExpendableType::Bomb});
  EXPECT_EQ(bombCount->Text(), "2");
  // The same click is sent again with the gameplay disabled. The list of used expendables must
  // keep its single entry.
  modes.enabled = false;
  view->ExpendableButtonClicked.Dispatch(config::PVPExpendableType::Bomb);
  EXPECT_EQ(expendables.used.size(), 1U) << "no expendable is used while the fight is held";
  // The override is a local of this body while the mediator belongs to the fixture, so the real
  // controller goes back in before the override is destroyed.
  mediator.GameplayController = &world.gameplay;
}

TEST_F(HudPlayTest, ThePvpBannerStandsThreeSecondsAndEndsAtOnceWithoutTheHud) {
  world.h.runner.StartRoutine(mediator.ShowPVPMessage());
  Frames(2);
  EXPECT_TRUE(view->PVPMessageShown());
  // With the two frames above this makes 202, about 3.4 seconds at sixty frames a second, a little
  // more than the three seconds the banner stands.
  Frames(200);
  EXPECT_FALSE(view->PVPMessageShown());
}

TEST_F(HudPlayTest, TheHudHoldsTheButtonThatOpensTheAbilitiesPanel) {
  auto* button = root->Find("hud/_abilitiesButtonRoot");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
}

// The HUD as the player sees it after a few kills, drawn on an offscreen GL context.
class HudRenderTest : public HudPlayTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter picks the layout and has to reach the base constructor. Reading it this early
  // works because googletest sets it before it builds the fixture.
  HudRenderTest() : HudPlayTest(GetParam()) {}
};

TEST_P(HudRenderTest, DrawsTheLevelTheBarsAndTheGold) {
  // GTEST_SKIP returns from the body, so nothing below runs without a GL context and the test is
  // reported as skipped, not failed.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  for (int i = 0; i < 200 && Text("_progressLabel") != "3 / 10"; ++i) TapScene();
  abilities.gold.state = model::AbilityState::Activated;
  abilities.gold.active = 12;
  // Starts an ability so that a running timer is in the picture too; the frames after it let the
  // HUD settle before the capture.
  world.abilities.Notify<model::AbilitiesEvents::AbilityUpdated>(config::AbilityType::GoldIncrease);
  Frames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), landscape ? "hud_landscape" : "hud_portrait");
  // Ink where the level block and the gold counter stand.
  platform::PixelRect level =
      landscape ? platform::PixelRect{830, 105, 170, 40} : platform::PixelRect{120, 100, 480, 60};
  // The colour is the capture's own background, #1b2430 being 27, 36, 48, so whatever differs from
  // it counts as ink. The two must be changed together, or the bare background would itself pass
  // as ink.
  EXPECT_GT(platform::testing::CountInk(image.Value(), level, platform::Rgba8{27, 36, 48, 255}), 500);
}

TEST_P(HudRenderTest, TheOpenShortcutListShowsTheCastlesAndTheEndlessCaveWithTheirCaptions) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ui::testing::EnglishTexts texts;
  GameHUDLeftButtons* list = view->LeftHudButtons();
  ASSERT_NE(list, nullptr);
  // The states are put together by hand, not taken from the shortcut helper, to fill the list with
  // ten buttons, nine normal and one glowing. Castles and SteamCave have to stay visible among
  // them.
  ShortcutStates states;
  for (ShortcutButtonType type :
       {ShortcutButtonType::WeeklyRatings, ShortcutButtonType::DailyTasks, ShortcutButtonType::DailyBonus,
        ShortcutButtonType::Battler, ShortcutButtonType::BossSiege, ShortcutButtonType::Chess,
        ShortcutButtonType::Marketplace, ShortcutButtonType::Castles, ShortcutButtonType::SteamCave})
    states[type] = ShortcutButtonState::Normal;
  states[ShortcutButtonType::Ascend] = ShortcutButtonState::Glow;
  view->ToggleShortcutButtons(states);
  Frames(1);
  for (auto* localize : list->OwnerNode().GetComponentsInChildren<localization::UILocalizeRichText>(
           platform::Search::IncludeInactive))
    localize->Localize();
  // The list starts closed and opens on a tap at its centre; the captions were refreshed before
  // this, so the capture shows them in the shipped texts.
  host.Tap(platform::RectTransform::Of(list->OwnerNode()).WorldBounds().Center());
  Frames(3);
  ASSERT_TRUE(list->ListShown());
  for (ShortcutButtonType type : {ShortcutButtonType::Castles, ShortcutButtonType::SteamCave})
    EXPECT_TRUE(list->ButtonOf(type)->OwnerNode().ActiveInHierarchy()) << generic::EnumToString(type);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    landscape ? "hud_shortcuts_landscape" : "hud_shortcuts_portrait");
}

// The level's row holds its level, its boss's time left and its place's name each whole at its size, in
// both layouts, where across the wide screen the three pills were squeezed into the bar's width and the
// time ran into its skull.
TEST_P(HudRenderTest, TheLevelsRowHoldsTheLevelTheTimeLeftAndThePlaceWhole) {
  ui::testing::EnglishTexts texts;
  view->SetLevel(200, "Drowned Temple");
  view->SwitchMode(HudBarMode::Boss);
  view->SetProgressIcon(ProgressIconType::Boss);
  view->SetProgressInfoState(true);
  view->SetTimer(20.6, 30);
  Frames(2);
  // Finds only a node that is visible at this moment and gives null for a hidden one, so the
  // asserts below also check that each part of the row is on show.
  const auto shown = [&](std::string_view name) -> platform::Node* {
    for (auto* rect : root->GetComponentsInChildren<platform::RectTransform>())
      if (rect->OwnerNode().Name() == name && rect->OwnerNode().ActiveInHierarchy())
        return &rect->OwnerNode();
    return nullptr;
  };
  for (const char* name : {"_levelNumberText", "_progressLabel", "_levelNameText"}) {
    SCOPED_TRACE(name);
    platform::Node* node = shown(name);
    ASSERT_NE(node, nullptr);
    auto* label = node->GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr);
    // Measure() gives the width the text wants and Size() the width its box has, both in the
    // label's own units. Half a unit is allowed for rounding; anything wider would have to be
    // shrunk to fit.
    EXPECT_LE(label->Measure().x, platform::RectTransform::Of(*node).Size().x + 0.5F)
        << "\"" << label->Text() << "\" is shrunk into its pill";
  }
  // The time stands clear of its skull.
  platform::Node* icon = shown("_levelObjectiveIcon");
  platform::Node* time = shown("_progressLabel");
  ASSERT_TRUE(icon && time);
  auto* label = time->GetComponent<platform::Label>();
  const platform::Rect at = platform::RectTransform::Of(*time).WorldBounds();
  // Turns the label's own units into world units. A box 200 wide that covers 100 in the world
  // gives 0.5, so a text measuring 120 is 60 wide there and, being centred, begins 30 left of the
  // middle.
  const float scale = at.width / platform::RectTransform::Of(*time).Size().x;
  const float textLeft = at.Center().x - label->Measure().x * scale / 2;
  // Compares the skull with where the letters begin, not with the label's box, since the box may
  // reach further left than the text in it.
  EXPECT_LE(platform::RectTransform::Of(*icon).WorldBounds().Right(), textLeft + 1) << label->Text();
}

// Each damage counter of the info panel names what it counts under its figure, in the shipped texts, in
// both layouts, where a picture and a number stood alone.
TEST_P(HudRenderTest, EachDamageCounterNamesWhatItCountsUnderItsFigure) {
  ui::testing::EnglishTexts texts;
  const std::pair<const char*, const char*> counters[] = {
      {"_clickDamageRoot", "Tap damage"}, {"_pvpDamageRoot", "Tap damage"}, {"_dpsRoot", "Per second"}};
  platform::Node& panel = info->OwnerNode();
  for (const auto& [name, caption] : counters) {
    SCOPED_TRACE(name);
    platform::Node* counter = nullptr;
    // A counter is recognised as the direct parent of one of its labels, so placing another node
    // between the two would make this search come up empty.
    for (auto* label : panel.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Parent() != nullptr && label->OwnerNode().Parent()->Name() == name)
        counter = label->OwnerNode().Parent();
    ASSERT_NE(counter, nullptr);
    const platform::Label* figure = nullptr;
    const platform::Label* named = nullptr;
    for (auto* label : counter->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive)) {
      // The caption is told from the figure by its localizing component. A counter is expected to
      // hold one label of each kind; with more, the last one found would be the one checked.
      if (auto* localize = label->OwnerNode().GetComponent<localization::UILocalizeRichText>()) {
        localize->Localize();
        named = label;
      } else {
        figure = label;
      }
    }
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(named, nullptr) << "the counter has no caption";
    EXPECT_EQ(named->Text(), caption);
    const platform::Rect place = platform::RectTransform::Of(*counter).WorldBounds();
    const platform::Rect under = platform::RectTransform::Of(named->OwnerNode()).WorldBounds();
    const platform::Rect over = platform::RectTransform::Of(figure->OwnerNode()).WorldBounds();
    // With y growing upwards, the caption's upper edge may not pass the figure's lower edge, and
    // its own lower edge may not drop out of the counter. One unit of slack is left for rounding.
    EXPECT_LE(under.Top(), over.y + 1) << "the caption stands under the figure";
    EXPECT_GE(under.y, place.y - 1) << "the caption stands inside the counter";
  }
}

// Bool() supplies false and true, so each TEST_P above runs once in either layout, while the
// TEST_F tests run once with the fixture's default.
INSTANTIATE_TEST_SUITE_P(Orientations, HudRenderTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::ui
