// The abilities panel over the real abilities' rules, played through pointer input on the screen:
// an ability that a hero unlocks is used by a tap, runs, cools down and becomes ready again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../core/support/fixture_heroes.h"
#include "../../core/support/hero_world.h"
#include "config/abilities/ability_configs.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_items_config.h"
#include "core/abilities/abilities_controller.h"
#include "engine/orientation/orientation.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/events/abilities_events.h"
#include "model/events/bank_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/stat_events.h"
#include "model/players/user_profile.h"
#include "model/stats/loot_stats.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/color.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/templates/template_library.h"
#include "ui/hud/abilities/abilities_ui_mediator.h"
#include "ui/hud/abilities/abilities_ui_view.h"
#include "ui/hud/abilities/ability_button.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

using config::AbilityType;
using model::AbilityState;
using model::ViewType;

// Falls back to the working directory when the variable is not set, so a run by hand has to start
// from the source root.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Answers every loot type with the same bonus of 0.25 and ignores changes, so nothing shown on the
// panel depends on real loot rules.
class NoLootStats final : public model::ILootStats {
 public:
  void NeedRecalculate() override {}
  void SetPVPHPMultiplier(const std::string&, double) override {}
  void SetDPSMultiplier(const std::string&, config::Element, double) override {}
  generic::Quad LootBonus(config::LootType) const override { return generic::Quad(0.25); }
};

// Hero 1 of the fixtures grants the crit ability from level 25.
core::testing::FixtureHeroes& Roster() {
  // Built on first use and shared by all tests of this binary. Each HeroWorld takes pointers to
  // its configs, so it has to outlive them, and a test must not change it.
  static core::testing::FixtureHeroes roster;
  return roster;
}

// Joins the real AbilitiesController, mediator and view over a faked hero world and a headless
// host. A tap goes through the host to the view and mediator, then to the rules; their changes
// come back over abilityEvents. The panel is not open after construction: a test calls Open
// itself, so that it can change the world or the mediator first.
class AbilitiesPanelTest : public ::testing::Test {
 protected:
  // The orientation decides the screen size, the canvas reference and the template suffix
  // together; if they differed, taps would be aimed at another layout than the one tested.
  explicit AbilitiesPanelTest(bool landscape = true)
      : landscape(landscape),
        world(&Roster().heroes, &Roster().abilities),
        host(landscape ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    std::string suffix = landscape ? "" : "_portrait";
    // HUD, info panel and abilities panel share one canvas under fixed ids. The tests find nodes
    // by paths that begin with such an id, as in abilities/_buttonsPanel.
    library->AddSource("test/abilities_canvas",
                       std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                           (landscape ? "1280, 720" : "720, 1280") + "\"/><Use template=\"hud/game_hud_view" +
                           suffix + "\" id=\"hud\"/><Use template=\"hud/info_panel_view" + suffix +
                           "\" id=\"info\"/><Use template=\"hud/abilities_view" + suffix +
                           "\" id=\"abilities\"/></Canvas>");
    host.GetWorld().CreateScene("UI");
    root = &library->Instantiate("test/abilities_canvas", nullptr);
    // Inactive nodes are searched too, since a view may start hidden and would otherwise not be
    // found.
    hud = root->GetComponentInChildren<GameHUDView>(platform::Search::IncludeInactive);
    hud->Initialize();
    view = root->GetComponentInChildren<AbilitiesUIView>(platform::Search::IncludeInactive);
    static_cast<BaseView*>(view)->Initialize();

    auto& data = core::testing::HeroWorld::Data();
    rules.NetworkingNotifier = &world.networking;
    // The rules and the mediator get the same notifier. With two separate ones the rules would
    // still change state, but the panel would not hear of it.
    rules.AbilitiesNotifier = &abilityEvents;
    rules.HeroesNotifier = &world.heroesEvents;
    rules.GlobalNotifier = &world.globalEvents;
    rules.QuestsNotifier = &quests;
    rules.OffersNotifier = &offers;
    rules.GameplayNotifier = &world.gameplayEvents;
    rules.MobsNotifier = &mobs;
    rules.HeroesProfile = &world.profile;
    rules.ClickerStats = &world.stats;
    rules.GameplayParams = &world.params;
    rules.GameplayController = &world.gameplay;
    rules.OffersConfig = &data.Config<config::IOffersConfig>();
    rules.AbilitiesConfig = &data.Config<config::IActiveAbilitiesConfig>();
    rules.HeroAbilitiesConfig = &world.heroAbilities;
    rules.PVPItemsConfig = &data.Config<config::IPVPItemsConfig>();
    rules.LootConfig = &world.lootConfig;
    rules.LootController = &world.lootController;
    rules.DateTimeProvider = &world.serverTime;
    rules.RequestController = &world.requests;
    rules.RoutineExecutor = &world.runner;
    // Comes after every dependency above is set and is paired with OnDispose in the destructor.
    rules.OnInjected();
    // One level below the 25 that grants the crit ability, so it starts locked and UnlockCrit
    // needs a single step.
    world.profile.ActivateHero(1, 24);
    // An empty snapshot stands for a session in which no ability was used, so the rules start with
    // nothing running or cooling.
    world.networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::AbilitiesSnapshot>>(
        model::AbilitiesSnapshot{});

    mediator.AbilitiesNotifier = &abilityEvents;
    mediator.GameplayNotifier = &world.gameplayEvents;
    mediator.UserProfile = &user;
    mediator.HeroesProfile = &world.profile;
    mediator.AbilitiesController = &rules;
    mediator.LootStats = &lootStats;
    mediator.ScreenManager = &screens;
    mediator.GameplayController = &world.gameplay;
    mediator.HeroesConfig = &world.heroes;
    mediator.HeroAbilitiesConfig = &world.heroAbilities;
    mediator.DateTimeProvider = &world.serverTime;
    mediator.LootHelper = &world.lootHelper;
    mediator.RoutineExecutor = &world.runner;
    mediator.GlobalConfig = &world.global;
    Frames(2);
  }
  // The mediator lets go first because it still refers to the rules; both do so while the world
  // and its notifiers are alive.
  ~AbilitiesPanelTest() override {
    mediator.Remove();
    rules.OnDispose();
  }

  // Twenty frames, a third of a second, let the panel finish sliding in. Taps aim at the buttons'
  // current bounds, so they must have come to rest.
  void Open() {
    mediator.Initialize({static_cast<BaseView*>(view)});
    Frames(20);
  }
  // The host runs first, so input is delivered before the world's time moves on by a sixtieth of a
  // second. A test's count of frames is therefore also its clock.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host.RunFrames(1);
      world.Frame(1.0 / 60.0);
    }
  }
  // Lets time pass in big steps, as a player who leaves the game open.
  void Wait(double seconds) {
    // Steps of at most one second: 2.5 becomes 1, 1 and 0.5. Only the world advances here; the one
    // frame at the end lets the host and the view catch up, and adds a sixtieth of a second.
    for (; seconds > 0; seconds -= 1) world.Frame(std::min(seconds, 1.0));
    Frames(1);
  }
  // Read from the current layout at each call, so the point follows the button if the panel has
  // moved.
  glm::vec2 Center(AbilityType type) const {
    return platform::RectTransform::Of(view->ButtonOf(type)->OwnerNode()).WorldBounds().Center();
  }
  // Two frames pass after the tap, which every countdown below has to allow for.
  void Tap(AbilityType type) {
    host.Tap(Center(type));
    Frames(2);
  }
  // The level is written before the event is sent, because whoever hears the event looks the level
  // up in the profile. The list holds the id of the changed hero.
  void UnlockCrit() {
    world.profile.SetHeroLevel(1, 25);
    world.heroesEvents.Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{1});
    Frames(1);
  }
  // Both accessors dereference without a check, so the type must have a button on the panel and an
  // entry in the rules.
  AbilityButton& Button(AbilityType type) const { return *view->ButtonOf(type); }
  const core::BaseAbility& Ability(AbilityType type) const { return *rules.Find(type); }

  bool landscape;
  // Declared ahead of the rules, host and mediator that point into it. Members are destroyed in
  // reverse order, so it outlives them; the same holds for the notifiers below.
  core::testing::HeroWorld world;
  framework::Notifier<model::IAbilityEvent> abilityEvents;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::IOffersEvent> offers;
  framework::Notifier<model::IMobsEvent> mobs;
  core::AbilitiesController rules;
  model::UserProfile user;
  NoLootStats lootStats;
  testing::RecordingScreens screens;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  // These three point into the node tree made by the library in the host's world and own nothing.
  platform::Node* root = nullptr;
  GameHUDView* hud = nullptr;
  AbilitiesUIView* view = nullptr;
  AbilitiesUIMediator mediator;
};

TEST_F(AbilitiesPanelTest, AnAbilityUnlockedByItsHeroIsUsedByATapRunsDownCoolsAndIsReadyAgain) {
  Open();
  AbilityButton& crit = Button(AbilityType::CritIncrease);
  // Locked: the plain overlay over a full radial one, no countdown, and a tap does nothing.
  EXPECT_TRUE(Ability(AbilityType::CritIncrease).Locked());
  // The ability exists in the rules while locked, so the button is drawn but takes no input.
  EXPECT_FALSE(crit.Interactable());
  EXPECT_TRUE(crit.PlainOverlayShown());
  EXPECT_TRUE(crit.RadialOverlayShown());
  EXPECT_FLOAT_EQ(crit.RadialFill(), 1);
  EXPECT_FALSE(crit.TimerShown());
  EXPECT_FALSE(crit.LockShown()) << "the lock marks a game mode's ban, not a missing hero";
  Tap(AbilityType::CritIncrease);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Default);

  // The hero reaches the level that grants it: the button is ready.
  UnlockCrit();
  EXPECT_TRUE(crit.Interactable());
  EXPECT_FALSE(crit.PlainOverlayShown());
  EXPECT_FALSE(crit.RadialOverlayShown());

  Tap(AbilityType::CritIncrease);
  ASSERT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Activated);
  // The whole list is compared, so this also proves that the tap on the locked button sent no
  // request.
  EXPECT_EQ(world.requests.Paths(), std::vector<std::string>{"clicker/abilities/3/activate"});
  EXPECT_FALSE(crit.Interactable());
  EXPECT_TRUE(crit.TimerShown());
  // A few hundredths of a second have already run; the text rounds up, so 29.97 still reads 30s.
  EXPECT_EQ(crit.TimerText(), "30s");
  // The overlay turns clockwise while the effect runs and the other way while it cools, which
  // tells the two phases apart.
  EXPECT_TRUE(crit.RadialClockwise());
  ASSERT_NE(hud->AbilityTimers(), nullptr);

  // With the frames around the taps, about 14.95 seconds are left: the text rounds up to 15s and
  // the fill is 14.95 / 30, just under a half. Hence the tolerance.
  Wait(15);
  EXPECT_EQ(crit.TimerText(), "15s");
  EXPECT_NEAR(crit.RadialFill(), 0.5, 0.02) << "half of the effect spent";
  Tap(AbilityType::CritIncrease);
  // The count is still the one request from the first use.
  EXPECT_EQ(world.requests.sent.size(), 1u) << "a running ability cannot be used again";

  // The effect ends and the cooldown counts the rest of the 30 minutes from the activation.
  Wait(16);
  // About 31.1 seconds have passed since the activation, leaving 1800 - 31.1 = 1768.9, which
  // rounds up to 29m 29s.
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::OnCooldown);
  EXPECT_FALSE(crit.RadialClockwise());
  EXPECT_EQ(crit.TimerText(), "29m 29s");
  // The fill is measured against the 1770 seconds that remain after the effect, giving 0.999.
  // Against the full 1800 it would be 0.983 and miss the tolerance.
  EXPECT_NEAR(crit.RadialFill(), 1, 0.01);
  // 1740 seconds later about 28.9 are left, and below a minute the text drops its minutes part.
  Wait(29 * 60);
  EXPECT_EQ(crit.TimerText(), "29s");
  // Runs just past the end, after which the second use shows that no trace of the first one blocks
  // the button.
  Wait(30);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Default);
  EXPECT_TRUE(crit.Interactable());
  EXPECT_FALSE(crit.TimerShown());
  Tap(AbilityType::CritIncrease);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Activated);
}

TEST_F(AbilitiesPanelTest, ALongPressShowsTheCardOnlyPastHalfASecondAndNeverUsesTheAbility) {
  Open();
  UnlockCrit();
  // Taken after the unlock and kept, so that the release lands exactly where the press began.
  glm::vec2 at = Center(AbilityType::CritIncrease);
  host.PointerDown(at);
  Frames(1);
  // The press is delivered with the first frame; thirty more make exactly half a second.
  Frames(29);
  EXPECT_FALSE(view->ItemInfoShown()) << "half a second exactly is not yet long";
  // Three more frames carry the hold clearly past the limit, so rounding in the summed frame times
  // cannot decide the result.
  Frames(3);
  ASSERT_TRUE(view->ItemInfoShown());
  EXPECT_EQ(view->ItemInfo()->Type(), AbilityType::CritIncrease);
  // The release only hides the card. If it also counted as a tap, the unlocked ability would
  // start, which the state and the empty request list below rule out.
  host.PointerUp(at);
  Frames(2);
  EXPECT_FALSE(view->ItemInfoShown());
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Default);
  EXPECT_TRUE(world.requests.sent.empty());
}

TEST_F(AbilitiesPanelTest, TheDailyBossForbidsGoldPerTapAndTheAscensionAndPvPOnlyTheAscension) {
  // Gold per tap and the ascension are followed side by side because the modes treat them
  // differently: PVP bans one of them, the daily boss both.
  struct Case {
    model::GameMode mode;
    bool goldLocked, ascensionLocked;
  } cases[] = {{model::GameMode::DailyBoss, true, true},
               {model::GameMode::PVP, false, true},
               {model::GameMode::Clicker, false, false}};
  for (const Case& c : cases) {
    world.gameplay.mode = c.mode;
    // The mediator is attached anew so that the panel is set up under the new mode. In the first
    // round it has not been opened yet, so Remove has to cope with that too.
    mediator.Remove();
    Open();
    EXPECT_EQ(Button(AbilityType::GoldPerClick).LockShown(), c.goldLocked) << static_cast<int>(c.mode);
    EXPECT_EQ(Button(AbilityType::Ascension).LockShown(), c.ascensionLocked) << static_cast<int>(c.mode);
    // With the fixed roster this ability needs no hero, so the mode's ban alone decides whether it
    // can be pressed.
    EXPECT_EQ(Button(AbilityType::GoldPerClick).Interactable(), !c.goldLocked) << static_cast<int>(c.mode);
    // A forbidden button shows only its lock.
    EXPECT_FALSE(Button(AbilityType::Ascension).PlainOverlayShown() && c.ascensionLocked)
        << static_cast<int>(c.mode);
  }
}

TEST_F(AbilitiesPanelTest, TheReducerPointsAtTheLastUsedAbilityWhileItCools) {
  Open();
  Tap(AbilityType::GoldIncrease);
  // One second past the 30 of the effect, so the ability is cooling and has something for the
  // reducer to shorten.
  Wait(31);
  ASSERT_EQ(Ability(AbilityType::GoldIncrease).State(), AbilityState::OnCooldown);
  EXPECT_TRUE(view->CooldownHintShown());
  // The hint uses the small picture of the ability used last, here the gold increase.
  EXPECT_EQ(view->CooldownHintSprite(), "ability_4_mini");
  Tap(AbilityType::CooldownReduction);
  EXPECT_FALSE(view->CooldownHintShown());
}

TEST_F(AbilitiesPanelTest, ARunningOrCoolingAbilityOfNoLengthShowsAnEmptyOverlayAndNoNumberThatIsNot) {
  Open();
  // Shared ownership is what AbilityInfo takes. The stub keeps a plain reference to the same
  // entry, so the entry must outlive every stub below.
  auto entry = std::make_shared<config::AbilityEntry>(AbilityType::DoubleEffect, "ABILITY_8", "ABILITY_8_D",
                                                      "ability_8", 0.0F, 0.0F, 2, false, true);
  // Reports zero for both lengths and both timers, so a share computed as time left over length
  // would be 0 / 0. The real rules are not used, since they would have to supply such an ability.
  struct Stub final : model::IActiveAbility {
    explicit Stub(const config::AbilityEntry& e, AbilityState s) : entry(e), state(s) {}
    const config::AbilityEntry& Entry() const override { return entry; }
    bool Locked() const override { return false; }
    AbilityState State() const override { return state; }
    bool Doubled() const override { return false; }
    double Duration() const override { return 0; }
    double Cooldown() const override { return 0; }
    double ActiveTimer() const override { return 0; }
    double CooldownTimer() const override { return 0; }
    const config::AbilityEntry& entry;
    AbilityState state;
  };
  for (AbilityState state : {AbilityState::Activated, AbilityState::OnCooldown}) {
    Stub stub(*entry, state);
    // Handed straight to the view, past the mediator, so that only the drawing of the state is
    // tested.
    view->SetButtonState(model::AbilityInfo(entry, stub), AbilityType::Undefined, false, false);
    // A NaN is equal to nothing, not even itself, so this comparison fails if the division is not
    // guarded.
    EXPECT_EQ(Button(AbilityType::DoubleEffect).RadialFill(), 0) << static_cast<int>(state);
    EXPECT_EQ(Button(AbilityType::DoubleEffect).TimerText(), "0s") << static_cast<int>(state);
  }
}

TEST_F(AbilitiesPanelTest, TheCloseButtonSlidesThePanelAwayAndThenReturnsToTheHud) {
  Open();
  // 1 is fully open and 0 fully slid away; the value is read from the mediator, which drives the
  // slide.
  EXPECT_FLOAT_EQ(mediator.NormalizedPanelPosition(), 1);
  host.Tap(platform::RectTransform::Of(*root->Find("abilities/_buttonsPanel/Column/Row/_closeButton"))
               .WorldBounds()
               .Center());
  Frames(20);
  EXPECT_FLOAT_EQ(mediator.NormalizedPanelPosition(), 0);
  // Comparing the whole list shows that the HUD was asked for exactly once.
  EXPECT_EQ(screens.opened, std::vector<ViewType>{ViewType::GameHUDView});
}

// A bank that sells only the cooldown reset, or nothing at all.
class ResetLotBank final : public config::IBankConfig, public model::IBankHelper {
 public:
  // The entry is filled in before it is stored, as the interface hands it out as const. Its id, 8,
  // is what the tests expect in the purchase and click reports.
  ResetLotBank() {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = 8;
    entry->PriceAmount = 40;
    entry->IconID = "loot_10";
    entry->BankItemType = config::BankItemType::CooldownsReset;
    lot = entry;
  }
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t) const override {
    return nullptr;
  }
  // A null lot means that the bank sells nothing, so it is checked before its id is read.
  Entry GetEntry(int32_t id) const override { return lot && id == lot->ID() ? lot : nullptr; }
  Entry FindEntryByProductID(const std::string&) const override { return nullptr; }
  Entry FindEntryByType(config::BankItemType type) const override {
    return lot && lot->BankItemType == type ? lot : nullptr;
  }
  // Stays empty even when there is a lot, so the panel can reach it only by asking for its type or
  // id.
  const std::vector<Entry>& Entries() const override { return none; }
  std::vector<Entry> Products() const override { return {}; }
  bool HasEntry(int32_t id) const override { return GetEntry(id) != nullptr; }

  // Switched by a test to let the bank refuse a lot that it still lists.
  bool BuyButtonIsActive(std::int32_t) const override { return canBuy; }
  bool CheckRestrictions(std::int32_t) const override { return true; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const config::BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const config::BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  generic::Quad GetGoldValueForPurchase(const config::BankEntry&, generic::Quad&) const override { return 0; }
  generic::Quad GetGoldValueForOffer(const config::OfferEntry&, generic::Quad&) const override { return 0; }
  generic::Quad GetGoldValueForReward(std::int64_t) const override { return 0; }
  ItemInfo GetItemInfo(const Entry&) override { return nullptr; }
  ItemInfo GetItemInfo(std::int32_t) override { return nullptr; }
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  std::vector<ItemInfo> GetBankItemInfos() override { return {}; }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return false; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  Entry lot;
  bool canBuy = true;
  // A member, because two of the methods return a reference to an empty list and a local one would
  // be gone by then.
  std::vector<Entry> none;
};

// Gives the mediator a bank and records what it announces. Nothing here answers a purchase, so a
// test sees the request alone and not its effect.
class CooldownResetTest : public AbilitiesPanelTest {
 protected:
  // The base constructor has wired the rest but not opened the panel, so the bank is in place
  // before the mediator is initialized.
  CooldownResetTest() {
    mediator.BankConfig = &bank;
    mediator.BankHelper = &bank;
    mediator.BankNotifier = &bankEvents;
    mediator.StatNotifier = &stats;
    // The first argument chooses between subscribing (true) and unsubscribing (false); the
    // destructor repeats both calls with false.
    bankEvents.Please<model::BankEvents::InitialPurchasing>(true, this, &CooldownResetTest::OnPurchasing);
    stats.Please<model::StatEvents::ViewBankLotClick>(true, this, &CooldownResetTest::OnLotClick);
  }
  ~CooldownResetTest() override {
    bankEvents.Please<model::BankEvents::InitialPurchasing>(false, this, &CooldownResetTest::OnPurchasing);
    stats.Please<model::StatEvents::ViewBankLotClick>(false, this, &CooldownResetTest::OnLotClick);
  }
  void OnPurchasing(model::BankEvents::PurchasingParams params) { purchases.push_back(params.LotId); }
  void OnLotClick(std::shared_ptr<const config::BankEntry> entry) { lotClicks.push_back(entry->ID()); }
  // The node of that name under `under`, at any depth.
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    // Depth first, starting with the node itself: the first match wins, so a name used twice gives
    // the earlier one. Returns null when there is none.
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  // Taps a node of the panel by its path, or of the popup by its name.
  void TapNode(std::string_view path) {
    Frames(1);  // lays out what has just been shown
    // The full path from the root is tried first; only if that finds nothing is the text taken as
    // a bare name inside the popup.
    platform::Node* node = root->Find(path);
    if (node == nullptr) node = Named(Popup().OwnerNode(), path);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    ASSERT_NE(node, nullptr) << path;
    host.Tap(platform::RectTransform::Of(*node).WorldBounds().Center());
    Frames(2);
  }
  BankConfirmationUIPopup& Popup() const { return *view->ConfirmationPopup(); }
  // The line that says why the reset cannot be bought now.
  bool Refusal() const { return Named(Popup().OwnerNode(), "_messageText3")->ActiveSelf(); }

  ResetLotBank bank;
  framework::Notifier<model::IBankEvent> bankEvents;
  framework::Notifier<model::IStatEvent> stats;
  std::vector<std::int32_t> purchases, lotClicks;
};

TEST_F(CooldownResetTest, TheResetIsOfferedOnlyWhileTheBankSellsIt) {
  // Taken away before Open, so that the panel is set up without the lot.
  bank.lot = nullptr;
  Open();
  EXPECT_FALSE(view->ResetCooldownsVisible());
  // Called directly because a hidden button cannot be tapped. The handler must hold back by
  // itself, without a popup or a click report.
  view->OnResetCooldownsClick();
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_TRUE(lotClicks.empty());
}

TEST_F(CooldownResetTest, TheResetConfirmsItsPriceAndBuysTheLotOnlyWhileSomethingCools) {
  Open();
  ASSERT_TRUE(view->ResetCooldownsVisible());
  EXPECT_FALSE(Popup().IsShown());

  // Nothing runs or cools: the popup says so and its buy button does nothing.
  TapNode("abilities/_buttonsPanel/Column/Row/_resetCooldownsButton");
  ASSERT_TRUE(Popup().IsShown());
  // Opening the popup already reports the lot, before anything is bought.
  EXPECT_EQ(lotClicks, std::vector<std::int32_t>{8});
  EXPECT_TRUE(Refusal());
  EXPECT_FALSE(Popup().BuyEnabled());
  // The button is tapped although disabled, to show that the press is really ignored and not just
  // drawn grey.
  TapNode("_buyButton");
  EXPECT_TRUE(purchases.empty());
  Popup().OnCancelClick();
  EXPECT_FALSE(Popup().IsShown());

  // A running ability can be reset, but not while the bank refuses the lot.
  UnlockCrit();
  Tap(AbilityType::CritIncrease);
  ASSERT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Activated);
  bank.canBuy = false;
  view->OnResetCooldownsClick();
  // Something is running, so the reason line is gone, yet buying stays off because the bank
  // refuses. The two conditions are separate and both are needed.
  EXPECT_FALSE(Refusal());
  EXPECT_FALSE(Popup().BuyEnabled());

  bank.canBuy = true;
  // The popup was not cancelled in between; asking for it again must read the bank's answer
  // afresh.
  view->OnResetCooldownsClick();
  ASSERT_TRUE(Popup().BuyEnabled());
  TapNode("_buyButton");
  // One purchase in total, so neither the disabled button nor the refused lot left a request
  // behind.
  EXPECT_EQ(purchases, std::vector<std::int32_t>{8});
  EXPECT_FALSE(Popup().IsShown());
  // The purchase is the bank's: only its report of the lot bought resets the abilities.
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Activated);
}

// The panel over the HUD as the player sees it with one ability running and one cooling, drawn on an
// offscreen GL context in both orientations.
class AbilitiesPanelRenderTest : public AbilitiesPanelTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam is static, so it can be called here although the parameter base is constructed after
  // AbilitiesPanelTest.
  AbilitiesPanelRenderTest() : AbilitiesPanelTest(GetParam()) {}
};

TEST_P(AbilitiesPanelRenderTest, DrawsTheButtonsTheirCountdownsAndTheHudTimers) {
  // Only this test needs real drawing; the others work from the layout and the state of the
  // components.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  testing::EnglishTexts texts;
  user.SetNickname("Mara");
  // The HUD as its mediator leaves it on a level of the moss forest, with the timers it is fed.
  hud->SwitchState(model::GameMode::Clicker, {{ShortcutButtonType::Ascend, ShortcutButtonState::Glow}}, false,
                   false);
  hud->SetLevel(12, "SETTING_MOSS");
  hud->SetObstacleName("MOB_102");
  hud->SwitchMode(HudBarMode::NormalMob);
  hud->SetObstacleHealth(generic::Quad(640), generic::Quad(1000));
  hud->SetCounter(4, 10);
  hud->UpdateNextLevelAndBossButtons(true, false);
  // No HUD mediator exists here, so the test passes the updates on to the HUD's timers. It
  // subscribes before any ability is used, or the first changes would be missed.
  abilityEvents.Subscribe<model::AbilitiesEvents::AbilityUpdated>(
      generic::Handler<AbilityType>::Closure([this](AbilityType type) {
        if (auto info = mediator.GetAbilityInfo(type)) hud->AbilityTimers()->OnAbilityUpdated(*info);
      }));
  Open();
  UnlockCrit();
  Tap(AbilityType::GoldIncrease);
  // Longer than the 30 seconds of the gold effect, so that ability is cooling when the next ones
  // are tapped. After the 12 seconds below, crit has about 18 left.
  Wait(40);
  Tap(AbilityType::CritIncrease);
  Tap(AbilityType::DPSIncrease);
  Wait(12);
  Frames(2);
  hud->LeftHudButtons()->ToggleList(true);
  Frames(2);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), landscape ? "abilities_landscape" : "abilities_portrait");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{})
      << (landscape ? "abilities_landscape" : "abilities_portrait");
  platform::Rect panel = platform::RectTransform::Of(*root->Find("abilities/_buttonsPanel")).WorldBounds();
  // The bounds count y from the bottom, the picture from the top. On a 720 high screen a panel
  // with y 10 and height 100 starts at row 720 - 10 - 100 = 610.
  platform::PixelRect area{static_cast<int>(panel.x),
                           static_cast<int>(host.ScreenSize().y - panel.y - panel.height),
                           static_cast<int>(panel.width), static_cast<int>(panel.height)};
  // The colour is the background of the capture, #1b2430, written as decimals. Whatever differs
  // from it counts as drawn, so changing one without the other would make the whole area count.
  EXPECT_GT(platform::testing::CountInk(image.Value(), area, platform::Rgba8{27, 36, 48, 255}), 5000);

  // The list of every ability, and the ascension dialogue that the shortcut opens.
  host.Tap(platform::RectTransform::Of(*root->Find("abilities/_buttonsPanel/Column/Row/_infoButton"))
               .WorldBounds()
               .Center());
  Frames(3);
  ASSERT_TRUE(view->InfoPopup()->Visible());
  auto list = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(list.Ok());
  platform::testing::SaveForViewing(list.Value(),
                                    landscape ? "abilities_list_landscape" : "abilities_list_portrait");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{})
      << (landscape ? "abilities_list_landscape" : "abilities_list_portrait");
  // Closed first, so that the list does not cover the dialogue in the next picture.
  view->SetInfoPanelVisible(false);
  mediator.ShowAscendTheWorldDialogue(true, true);
  Frames(3);
  ASSERT_TRUE(view->GetAscensionPopup()->Shown());
  auto dialogue =
      host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#1b2430").value());
  ASSERT_TRUE(dialogue.Ok());
  platform::testing::SaveForViewing(dialogue.Value(),
                                    landscape ? "ascension_landscape" : "ascension_portrait");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{})
      << (landscape ? "ascension_landscape" : "ascension_portrait");
}

// Bool yields false and true, so the test runs once in portrait and once in landscape, and the
// picture names keep the two runs apart.
INSTANTIATE_TEST_SUITE_P(Orientations, AbilitiesPanelRenderTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::ui
