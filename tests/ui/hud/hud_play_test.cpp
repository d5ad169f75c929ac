// The HUD over the real clicker rules, played through pointer input on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/support/clicker_world.h"
#include "engine/orientation/orientation.h"
#include "gui/sprites/sprite_sources.h"
#include "gui/widgets/display_formats.h"
#include "model/events/abilities_events.h"
#include "model/events/currency_events.h"
#include "model/events/offers_events.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/color.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/hud/game_hud_mediator.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/hud_timer_hp_bar.h"
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// One ability whose state and timers the test sets.
class TestAbility final : public model::IActiveAbility {
 public:
  explicit TestAbility(std::shared_ptr<const config::AbilityEntry> entry) : entry(std::move(entry)) {}
  const config::AbilityEntry& Entry() const override { return *entry; }
  bool Locked() const override { return false; }
  model::AbilityState State() const override { return state; }
  bool Doubled() const override { return false; }
  double Duration() const override { return entry->Duration; }
  double Cooldown() const override { return entry->Cooldown; }
  double ActiveTimer() const override { return active; }
  double CooldownTimer() const override { return 0; }

  std::shared_ptr<const config::AbilityEntry> entry;
  model::AbilityState state = model::AbilityState::Default;
  double active = 0;
};

// The player's abilities as the HUD reads them: a gold boost of 30 s.
class TestAbilities final : public model::IAbilitiesController, public IAbilitiesUIMediator {
 public:
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(config::PVPExpendableType) override {}
  model::IActiveAbility* operator[](config::AbilityType type) const override {
    return type == gold.Entry().Type ? const_cast<TestAbility*>(&gold) : nullptr;
  }
  std::vector<model::IActiveAbility*> Abilities() const override { return {const_cast<TestAbility*>(&gold)}; }

  float NormalizedPanelPosition() const override { return 0; }
  void ShowAscendTheWorldDialogue(bool, bool) override {}
  std::optional<model::AbilityInfo> GetAbilityInfo(config::AbilityType type) const override {
    if (type != gold.Entry().Type) return std::nullopt;
    return model::AbilityInfo(gold.entry, gold);
  }

  TestAbility gold{std::make_shared<config::AbilityEntry>(config::AbilityType::GoldIncrease, "ABILITY_4",
                                                          "ABILITY_4_D", "ability_4", 30.0F, 3600.0F, 2,
                                                          false, true)};
};

// The shortcut bar's decisions: the ascension shortcut only, glowing once the test asks for it.
class TestShortcuts final : public IShortcutsHelper {
 public:
  ShortcutStates Recalculate() const override {
    if (!ascend) return {};
    return {{ShortcutButtonType::Ascend, ShortcutButtonState::Glow}};
  }
  void Click(ShortcutButtonType type) override { clicked.push_back(type); }
  void UpdateShortcuts() override {}
  bool ascend = false;
  std::vector<ShortcutButtonType> clicked;
};

class HudPlayTest : public ::testing::Test {
 protected:
  explicit HudPlayTest(bool landscape = true)
      : landscape(landscape), host(landscape ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ContentRoot()).Ok());
    std::string suffix = landscape ? "" : "_portrait";
    library->AddSource("test/hud_canvas",
                       std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                           (landscape ? "1280, 720" : "720, 1280") + "\"/><Use template=\"hud/game_hud_view" +
                           suffix + "\" id=\"hud\"/><Use template=\"hud/info_panel_view" + suffix +
                           "\" id=\"info\"/></Canvas>");
    host.GetWorld().CreateScene("UI");
    root = &library->Instantiate("test/hud_canvas", nullptr);
    view = root->GetComponentInChildren<GameHUDView>(platform::Search::IncludeInactive);
    view->Initialize();
    info = root->GetComponentInChildren<InfoPanelView>(platform::Search::IncludeInactive);
    info->Initialize();

    mediator.GlobalNotifier = &world.h.globalEvents;
    mediator.UINotifier = &world.ui;
    mediator.GameplayNotifier = &world.h.gameplayEvents;
    mediator.ClickerNotifier = &world.clicker;
    mediator.AbilitiesNotifier = &world.abilities;
    mediator.SettingsNotifier = &world.settingsEvents;
    mediator.GameplayHelper = &world.gameplayHelper;
    mediator.GlobalConfig = &world.h.global;
    mediator.GameplayParams = &world.h.params;
    mediator.GameplayController = &world.gameplay;
    mediator.RoutineExecutor = &world.h.runner;
    mediator.AbilitiesUIMediator = &abilities;
    mediator.AbilitiesController = &abilities;
    mediator.ClickerStats = &world.h.stats;
    mediator.GameSettings = &world.settings;
    mediator.ProgressProfile = &world.progress;
    mediator.ClickerController = &world.controller;
    mediator.ShortcutsHelper = &shortcuts;
    mediator.Initialize({static_cast<BaseView*>(view)});
    panel.GlobalNotifier = &world.h.globalEvents;
    panel.UINotifier = &world.ui;
    panel.ClickerNotifier = &world.clicker;
    panel.GameplayNotifier = &world.h.gameplayEvents;
    panel.CurrencyNotifier = &world.h.currency;
    panel.OffersNotifier = &offers;
    panel.SettingsNotifier = &world.settingsEvents;
    panel.LootNotifier = &world.h.lootEvents;
    panel.ClickerStats = &world.h.stats;
    panel.GameplayController = &world.gameplay;
    panel.LootHelper = &world.h.lootHelper;
    panel.Initialize({static_cast<BaseView*>(info)});
    world.Start();
    Frames(2);
  }
  ~HudPlayTest() override {
    panel.Remove();
    mediator.Remove();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host.RunFrames(1);
      world.Frame(1.0 / 60.0);
    }
  }
  std::string Text(const char* id) const {
    for (auto* label : root->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == id) return std::string(label->Text());
    return "<none>";
  }
  // Taps the middle of the scene once, then lets a tenth of a second pass.
  void TapScene() {
    host.Tap(landscape ? glm::vec2{900, 360} : glm::vec2{360, 700});
    Frames(7);
  }

  bool landscape;
  core::testing::ClickerWorld world;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* root = nullptr;
  GameHUDView* view = nullptr;
  TestAbilities abilities;
  TestShortcuts shortcuts;
  GameHUDMediator mediator;
  InfoPanelView* info = nullptr;
  framework::Notifier<model::IOffersEvent> offers;
  InfoPanelMediator panel;
};

TEST_F(HudPlayTest, TapsOnTheSceneHitTheObstacleAndTheHudFollowsTheLevel) {
  EXPECT_EQ(Text("_levelNumberText"), "LEVEL 1");
  EXPECT_EQ(Text("_progressLabel"), "0 / 10");
  EXPECT_FALSE(Text("_obstacleHPText").empty());
  EXPECT_FLOAT_EQ(view->TimerHPBar()->HPValue(), 1);
  // Every kill moves the counter on; a new obstacle fills the bar again.
  for (int i = 0; i < 200 && Text("_progressLabel") != "2 / 10"; ++i) TapScene();
  EXPECT_EQ(Text("_progressLabel"), "2 / 10");
  EXPECT_FALSE(Text("_obstacleHPText").empty());
  EXPECT_GT(view->TimerHPBar()->HPValue(), 0);
  // Each kill paid gold, and the panel shows what the player holds.
  EXPECT_GT(world.h.gold.Count(0, model::LootStorageType::Default), generic::Quad(0));
  EXPECT_EQ(Text("_goldText"),
            gui::count_extensions::LootCountString(world.h.gold.Count(0, model::LootStorageType::Default),
                                                   config::LootType::Gold));
}

TEST_F(HudPlayTest, SurplusTapsAreDroppedNotQueued) {
  int taps = 0;
  world.ui.Subscribe<model::UIEvents::SceneTapped>(
      generic::Handler<generic::Pair<float>>::Closure([&taps](generic::Pair<float>) { ++taps; }));
  for (int i = 0; i < 5; ++i) {
    host.Tap({900, 360});
    Frames(1);
  }
  Frames(30);
  // Five taps within a twelfth of a second, at most twelve a second: one gets through, and none later.
  EXPECT_EQ(taps, 1);
}

TEST_F(HudPlayTest, ARunningAbilityTakesATimerSlotThatDrainsAndFreesItWhenItEnds) {
  auto* timers = view->AbilityTimers();
  ASSERT_NE(timers, nullptr);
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
  EXPECT_FLOAT_EQ(slot->Overlay(), 0.75F);
  update(model::AbilityState::OnCooldown, 0);
  EXPECT_EQ(timers->SlotOf(config::AbilityType::GoldIncrease), nullptr);
  EXPECT_FALSE(slot->IsEnabled());
}

TEST_F(HudPlayTest, AnObstacleOfNoHealthAtAllLeavesTheBarsEmptyAndTheNumberBlank) {
  view->SetObstacleHealth(generic::Quad(0), generic::Quad(0));
  EXPECT_EQ(view->TimerHPBar()->HPValue(), 0);
  EXPECT_EQ(Text("_obstacleHPText"), "");
  view->SwitchMode(HudBarMode::Boss);
  view->SetTimer(5, 0);
  EXPECT_EQ(view->TimerHPBar()->TimerValue(), 0);
  EXPECT_EQ(Text("_progressLabel"), "5.0 TIMER_SECONDS");
  view->ShowDamageAnimation(generic::Quad(0), generic::Quad(0), generic::Quad(0), true);
  EXPECT_EQ(view->TimerHPBar()->HPValue(), 0);
}

TEST_F(HudPlayTest, TheInfoPanelFollowsTheOpenScreenAndTheEndOfEachBonus) {
  EXPECT_TRUE(info->FieldShown("click"));
  EXPECT_TRUE(info->FieldShown("dps"));
  EXPECT_FALSE(info->FieldShown("bottles"));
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
  offers.Notify<model::OffersEvents::GoldBonusChangedState>(false, 5);
  EXPECT_FALSE(info->GoldBonusShown());
  EXPECT_TRUE(info->DPSBonusShown());
}

TEST_F(HudPlayTest, GoldFlashesWhenItGrowsAndNotWhenItIsSpent) {
  world.h.SetGold(generic::Quad(500));
  world.h.currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_EQ(Text("_goldText"), "500");
  Frames(1);
  EXPECT_GT(info->GoldFlash(), 0);
  Frames(60);
  world.h.SetGold(generic::Quad(100));
  world.h.currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_EQ(Text("_goldText"), "100");
  float settled = info->GoldFlash();
  Frames(2);
  EXPECT_EQ(info->GoldFlash(), settled);
}

TEST_F(HudPlayTest, AGlowingShortcutWaitsBehindTheClosedListAndItsClickReachesTheShortcutBar) {
  GameHUDLeftButtons* list = view->LeftHudButtons();
  ASSERT_NE(list, nullptr);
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
  ASSERT_TRUE(list->ListShown());
  EXPECT_TRUE(toggled);
  LeftButton* ascend = list->ButtonOf(ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  EXPECT_TRUE(ascend->Glowing());
  Frames(1);
  host.Tap(platform::RectTransform::Of(ascend->OwnerNode()).WorldBounds().Center());
  Frames(2);
  EXPECT_EQ(shortcuts.clicked, std::vector<ShortcutButtonType>{ShortcutButtonType::Ascend});
  EXPECT_FALSE(list->ListShown()) << "a click closes the list";
}

TEST_F(HudPlayTest, TheHudHoldsTheButtonThatOpensTheAbilitiesPanel) {
  auto* button = root->Find("hud/_abilitiesButtonRoot");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
}

// The HUD as the player sees it after a few kills, drawn on an offscreen GL context.
class HudRenderTest : public HudPlayTest, public ::testing::WithParamInterface<bool> {
 protected:
  HudRenderTest() : HudPlayTest(GetParam()) {}
};

TEST_P(HudRenderTest, DrawsTheLevelTheBarsAndTheGold) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  for (int i = 0; i < 200 && Text("_progressLabel") != "3 / 10"; ++i) TapScene();
  abilities.gold.state = model::AbilityState::Activated;
  abilities.gold.active = 12;
  world.abilities.Notify<model::AbilitiesEvents::AbilityUpdated>(config::AbilityType::GoldIncrease);
  Frames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), landscape ? "hud_landscape" : "hud_portrait");
  // Ink where the level block and the gold counter stand.
  platform::PixelRect level =
      landscape ? platform::PixelRect{830, 105, 170, 40} : platform::PixelRect{120, 100, 480, 60};
  EXPECT_GT(platform::testing::CountInk(image.Value(), level, platform::Rgba8{27, 36, 48, 255}), 500);
}

INSTANTIATE_TEST_SUITE_P(Orientations, HudRenderTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::ui
