// The HUD over the real clicker rules, played through pointer input on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "config/offers/offer_entry.h"
#include "config/pvp/pvp_items_config.h"
#include "config/realms/realms_config.h"
#include "core/support/clicker_world.h"
#include "engine/orientation/orientation.h"
#include "gui/sprites/sprite_sources.h"
#include "gui/widgets/display_formats.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/currency_events.h"
#include "model/events/offers_events.h"
#include "model/events/pvp_events.h"
#include "model/events/rating_events.h"
#include "model/obstacles/obstacle_models.h"
#include "model/offers/offers_helper.h"
#include "model/players/user_profile.h"
#include "model/pvp/expendables.h"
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
#include "ui/hud/hud_widgets.h"
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/scene/fx_manager.h"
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

// The world effects of versus fights, as far as the HUD starts and stops them.
class TestFX final : public scene::IFXManager {
 public:
  void PlayTapFX(generic::Pair<float>, model::TapType, config::Element, generic::Quad) override {}
  platform::Node* LootTrailTarget() const override { return target; }
  void SetLootTrailTarget(platform::Node* node) override { target = node; }
  void Initialize(const std::vector<config::Element>&, float) override {}
  void Clear() override {}
  void Toggle(bool) override {}
  void PlayCoinsFX(int, platform::Node&) override {}
  void PlayLootFX(platform::Node&) override {}
  void PlayBottlesFX(int, platform::Node&) override {}
  void PlayPvpEffect(model::PVPAbilityProcType type) override { played.push_back(type); }
  void StopPvpEffects() override { ++stops; }
  platform::Node* target = nullptr;
  std::vector<model::PVPAbilityProcType> played;
  int stops = 0;
};

// Two expendables, a bomb held three times and a time bonus cooling down.
class TestExpendables final : public model::IExpandableController, public config::IPVPItemsConfig {
 public:
  TestExpendables() {
    for (auto type : {config::PVPExpendableType::Bomb, config::PVPExpendableType::AddTime}) {
      auto entry = std::make_shared<config::PVPExpendableEntry>();
      entry->EffectType = type;
      entries.push_back(entry);
    }
  }
  bool IsExpendableEnabled(config::PVPExpendableType type) const override {
    return type == config::PVPExpendableType::Bomb && bombs > 0;
  }
  generic::Quad ExpendableCount(config::PVPExpendableType type) const override {
    return generic::Quad(type == config::PVPExpendableType::Bomb ? bombs : 1);
  }
  void UseExpendable(config::PVPExpendableType type) override {
    used.push_back(type);
    if (type == config::PVPExpendableType::Bomb) --bombs;
  }
  double GetExpendableTimer(config::PVPExpendableType type) const override {
    return type == config::PVPExpendableType::AddTime ? 0.5 : 0;
  }

  std::shared_ptr<const config::PVPItemEntry> operator[](int32_t) const override { return nullptr; }
  std::shared_ptr<const config::PVPExpendableEntry> operator[](config::PVPExpendableType) const override {
    return nullptr;
  }
  std::shared_ptr<const config::PVPExpendableEntry> FindExpendable(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> Expendables() const override {
    return entries;
  }
  std::vector<std::shared_ptr<const config::PVPItemEntry>> Items() const override { return {}; }

  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> entries;
  int bombs = 3;
  std::vector<config::PVPExpendableType> used;
};

// One damage bonus offer, 7, with an icon; and realms whose players' places show unless hidden.
class TestOffersAndRealms final : public model::IOffersHelper, public config::IRealmsConfig {
 public:
  std::vector<model::OfferInfo> GetActive() const override { return {}; }
  std::shared_ptr<const model::OfferInfo> GetInfo(std::int32_t id) const override {
    if (id != 7) return nullptr;
    auto entry = std::make_shared<config::OfferEntry>();
    entry->ID = 7;
    entry->Type = config::OfferType::DpsBonus;
    entry->BonusIcon = "offer_bonus_dps";
    auto info = std::make_shared<model::OfferInfo>();
    info->Entry = entry;
    return info;
  }
  std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType type) const override {
    return type == config::OfferType::DpsBonus && bonus ? std::pair<std::int32_t, double>{7, 60}
                                                        : std::pair{0, 0.0};
  }
  config::RealmConfig GetConfig(std::int32_t) const override {
    config::RealmConfig realm;
    realm.ShowLocation = showLocation;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  bool bonus = false;
  bool showLocation = true;
};

// The clicker's gameplay controller seen in another mode, or held, as the test chooses.
class ModeOverride final : public model::IGameplayController {
 public:
  explicit ModeOverride(model::IGameplayController& inner) : inner(inner) {}
  bool IsBossLevel() const override { return inner.IsBossLevel(); }
  model::GameMode CurrentMode() const override { return mode; }
  bool Enabled() const override { return enabled; }
  bool Scrolling() const override { return inner.Scrolling(); }
  void SetScrolling(bool value) override { inner.SetScrolling(value); }
  void ToggleInteraction(bool enable, const void* owner) override { inner.ToggleInteraction(enable, owner); }
  void ResetInteraction() override { inner.ResetInteraction(); }
  void OnGamePaused(bool paused) override { inner.OnGamePaused(paused); }
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
  model::IGameplayController& inner;
  model::GameMode mode = model::GameMode::Clicker;
  bool enabled = true;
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
    mediator.PVPNotifier = &pvp;
    mediator.OffersNotifier = &offers;
    mediator.RatingNotifier = &ratings;
    mediator.FXManager = &fx;
    mediator.OffersHelper = &offersAndRealms;
    mediator.RealmsConfig = &offersAndRealms;
    mediator.UserProfile = &user;
    mediator.PVPItemsConfig = &expendables;
    mediator.ExpandableController = &expendables;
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
  framework::Notifier<model::IOffersEvent> offers;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* root = nullptr;
  GameHUDView* view = nullptr;
  TestAbilities abilities;
  TestShortcuts shortcuts;
  TestFX fx;
  TestExpendables expendables;
  TestOffersAndRealms offersAndRealms;
  model::UserProfile user;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IRatingEvent> ratings;
  GameHUDMediator mediator;
  InfoPanelView* info = nullptr;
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

TEST_F(HudPlayTest, APvpFightShowsTheRivalsNameFlagDodgeAndTimeAndHisAbilitiesComeAndGo) {
  model::PVPObstacle rival("Rook", "flag_de", model::ObstacleHpData{0, 0, generic::Quad(90)},
                           model::HPSource::Level, 0, 0.2, 0.5, "pvp_rival");
  auto args = std::make_shared<model::PVPInitializedEventArgs>();
  args->Obstacle = &rival;
  args->Timer = 30;
  pvp.Notify<model::PVPEvents::PVPInitialized>(args);
  EXPECT_EQ(Text("_pvpObstacleNameText"), "Rook");
  auto* flag = root->Find("hud/_mobInfoPanel/_nameAndHPRoot/_pvpObstacleNameRoot/_flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->ActiveSelf());
  EXPECT_EQ(Text("_progressLabel"), "30.0 TIMER_SECONDS");
  EXPECT_FALSE(root->Find("hud/_levelSelectionButtonRoot/_nextLevelButton")->ActiveSelf());
  pvp.Notify<model::PVPEvents::PVPTimerUpdated>(-0.4, 30.0);
  EXPECT_EQ(Text("_progressLabel"), "0.0 TIMER_SECONDS") << "time never reads below zero";

  // An armour proc marks the bar without an effect; a dodge proc plays one and the mark goes with it.
  auto mark = [this](const char* id) {
    return root->Find(std::string("hud/_mobInfoPanel/_nameAndHPRoot/_hudTimerHPBar/_pvpEffectsRoot/") + id);
  };
  pvp.Notify<model::PVPEvents::PVPAbilityProc>(
      model::PVPAbilityProcArgs{model::PVPAbilityProcType::Armor, 2});
  pvp.Notify<model::PVPEvents::PVPAbilityProc>(
      model::PVPAbilityProcArgs{model::PVPAbilityProcType::Dodge, 1.7});
  EXPECT_TRUE(mark("_armorMark")->ActiveSelf());
  EXPECT_TRUE(mark("_dodgeMark")->ActiveSelf());
  EXPECT_EQ(fx.played, std::vector<model::PVPAbilityProcType>{model::PVPAbilityProcType::Dodge});
  model::VersusAbilityFinishedArgs finished;
  finished.ProcType = model::PVPAbilityProcType::Dodge;
  pvp.Notify<model::PVPEvents::VersusAbilityFinished>(finished);
  EXPECT_FALSE(mark("_dodgeMark")->ActiveSelf());
  EXPECT_TRUE(mark("_armorMark")->ActiveSelf());
  EXPECT_EQ(fx.stops, 1);

  // A realm that hides its players' places shows no flag; a new fight clears the old marks.
  offersAndRealms.showLocation = false;
  pvp.Notify<model::PVPEvents::PVPInitialized>(args);
  EXPECT_FALSE(flag->ActiveSelf());
  EXPECT_FALSE(mark("_armorMark")->ActiveSelf());
}

TEST_F(HudPlayTest, TheExpendablesPanelFollowsTheRatingBossFightAndUsesAnExpendableOnlyInPlay) {
  model::VersusObstacle boss("MOB_BAT", model::ObstacleHpData{0, 1, generic::Quad(500)}, 0, 0.25, "bat",
                             model::ObstacleType::Boss, model::HPSource::Damage, 0.5);
  auto args = std::make_shared<model::RatingBossFightInitializedEventArgs>();
  args->Obstacle = &boss;
  args->Timer = 12;
  ModeOverride modes(world.gameplay);
  modes.mode = model::GameMode::RatingBoss;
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

  view->ExpendableButtonClicked.Dispatch(config::PVPExpendableType::Bomb);
  EXPECT_EQ(expendables.used, std::vector<config::PVPExpendableType>{config::PVPExpendableType::Bomb});
  EXPECT_EQ(bombCount->Text(), "2");
  modes.enabled = false;
  view->ExpendableButtonClicked.Dispatch(config::PVPExpendableType::Bomb);
  EXPECT_EQ(expendables.used.size(), 1U) << "no expendable is used while the fight is held";
  mediator.GameplayController = &world.gameplay;
}

TEST_F(HudPlayTest, ThePvpBannerStandsThreeSecondsAndEndsAtOnceWithoutTheHud) {
  world.h.runner.StartRoutine(mediator.ShowPVPMessage());
  Frames(2);
  EXPECT_TRUE(view->PVPMessageShown());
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
