// The clan arena screen in the game's UI root: the league and standing, the cooldown with its reset,
// the attack, the league table, and the chests driven through the real chests' controller, with
// pictures in each orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/arena/clan_arena_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_base.h"
#include "config/pvp/pvp_items_config.h"
#include "features/arena/install.h"
#include "features/arena/pending_chests_controller.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_mediator.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/ads_events.h"
#include "model/events/heroes_events.h"
#include "model/events/influence_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/sound_events.h"
#include "model/heroes/hero_services.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::features::arena {
namespace {

using generic::DateTime;
using model::PendingChest;
using model::ViewType;

// The round on the screen does not come from here: the tests see round 4 because the fixture puts
// it in the clan profile.
constexpr const char* kRounds = "id;difficulty;abilitieschance;ishidden;isenabled\n1;1;0.1;0;1\n";
// The limits are 0, 100 and 400 points, so the default 150 stands in the second league with 400 as
// the next goal, and 500 is past the last. The second league's special chest is number 4 and needs
// 3 wins, which gives the "2 / 3" of the special chest's test.
constexpr const char* kLeagues =
    "id;nameid;descrid;iconid;nobilityid;nobilityicon;bonusmultiplier;pointsrequired;specialchestid;"
    "specialchestwins;ishidden;isenabled\n"
    "1;ARENA_LEAGUE_SQUIRE;ARENA_LEAGUE_SQUIRE_DESCR;league_copper;NOBILITY_SQUIRE;league_copper;1;0;0;0;0;"
    "1\n"
    "2;ARENA_LEAGUE_KNIGHT;ARENA_LEAGUE_KNIGHT_DESCR;league_silver;NOBILITY_KNIGHT;league_silver;1.5;100;4;3;"
    "0;1\n"
    "3;ARENA_LEAGUE_BARON;ARENA_LEAGUE_BARON_DESCR;league_gold;NOBILITY_BARON;league_gold;0.25;400;4;8;0;1\n";
// Opening times are in seconds: 3600 is one hour and 10800 three. At the 10 bottles an hour set in
// the fixture's constants, the whole times cost 10 and 30. Chest 4 has no opening time, since it
// fills with wins.
constexpr const char* kChests =
    "id;nameid;descrid;iconid;openingtime;packweights;ishidden;isenabled\n"
    "1;ARENA_CHEST_WOODEN;ARENA_CHEST_WOODEN_DESCR;chest_0;3600;1:1;0;1\n"
    "2;ARENA_CHEST_IRON;ARENA_CHEST_IRON_DESCR;chest_closed;10800;1:2;0;1\n"
    "4;ARENA_CHEST_SPECIAL;ARENA_CHEST_SPECIAL_DESCR;arena_chest_champion;0;1:1;0;1\n";

// The member's influence and arena lock, set by hand.
class Influence final : public model::IInfluenceController {
 public:
  std::int64_t Points() const override { return points; }
  bool CanFight() const override { return canFight; }
  std::int32_t BattlesFought() const override { return 12; }
  std::int32_t BattlesWon() const override { return 9; }
  double Timer() override { return timer; }
  // The price rises by 10 with each reset made: 20 for the first and 30 after one, the same
  // figures as the constants in the fixture.
  std::int32_t CalculateResetCooldownPrice() const override { return 20 + 10 * resetsMade; }
  // Records the price and leaves `canFight`, `timer` and `resetsMade` alone. A test that wants the
  // rest to end changes those itself.
  void ResetCooldown(std::int32_t price) override { resets.push_back(price); }
  std::int64_t points = 150;
  bool canFight = true;
  double timer = 0;
  int resetsMade = 0;
  std::vector<std::int32_t> resets;
};

// The screen's tests turn on one answer, whether there is a damage hero. The other methods return
// neutral values.
class Heroes final : public model::IHeroesHelper {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return {}; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return anyDps; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  std::set<std::int32_t> SelectLostHeroes(std::int32_t, std::int32_t, bool,
                                          const std::vector<std::int32_t>&) override {
    return {};
  }
  model::DiscordHeroState GetDiscordHeroState() const override { return model::DiscordHeroState::Disabled; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
  bool anyDps = true;
};

// The member's bottles; a shortfall is recorded in place of the bank's popup.
class Purse final : public model::IMagicBottlesHelper,
                    public model::ILootHelper,
                    public model::ILootController {
 public:
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    // The action runs inside the call when the bottles suffice, an exact match included. Otherwise
    // the price is noted and the action dropped, so a test can tell a refused payment from one
    // that was not tried.
    if (bottles >= price)
      onEnough();
    else
      shortOf.push_back(price);
  }
  bool Spend(config::LootType, generic::Quad count, std::int32_t) override {
    // The amount is checked before it is taken, so the count cannot go below zero. The loot type
    // is ignored: whatever is spent comes from the bottles.
    if (generic::Quad(bottles) < count) return false;
    bottles -= static_cast<std::int64_t>(count);
    return true;
  }
  generic::Quad Count(config::LootType, std::int32_t, model::LootStorageType) const override {
    return generic::Quad(bottles);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  // Every item issued is a handful of bottles, as the chest's answer named it.
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    // Each item gives one record that keeps its id and count but has the bottle type, so the
    // chest's prize can be any id without a loot table behind it.
    std::vector<std::optional<model::LootIssuedData>> records;
    for (const config::LootData& item : loot)
      records.emplace_back(model::LootIssuedData(
          std::make_shared<config::LootBaseData>(item.Id(), config::LootType::Bottle, 0, false, false),
          item.Count(), generic::Quad(0), item.Count()));
    return model::IssuedLootCollection(std::move(records), source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
  // Empty at the start, so an action with a price above zero falls short until a test fills it.
  std::int64_t bottles = 0;
  std::vector<std::int64_t> shortOf;
};

// Describes any item as bottles with the bottle's icon.
class Describer final : public model::ILootDescriber {
 public:
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t, bool, bool) override {}
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  // Id and count pass through, while icon and title are fixed. That is why the prize popup names
  // "Magic bottles" for the answer's item 10.
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    data->SmallIcon = "currency_bottle";
    data->Title = "Magic bottles";
    return data;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                config::LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

// Counts what the screen sends out: the attack, the interstitials and the sounds, the last by
// their group key in the order played.
struct Counter : generic::Tracked {
  int attacks = 0, interstitials = 0;
  std::vector<std::string> sounds;
  void OnAttack() { ++attacks; }
  void OnInterstitial() { ++interstitials; }
  void OnSound(model::PlaySoundArgs args) { sounds.push_back(args.GroupKey); }
};

// The defaults describe an ordinary chest that nobody has begun to open. A special chest passes
// the victories it still lacks as `progress`: 1 left of 3 reads "2 / 3", and 0 means full.
PendingChest Chest(std::string id, std::int32_t config, DateTime created,
                   DateTime unlocked = DateTime::MinValue(), std::int32_t progress = 2147483647) {
  PendingChest chest;
  chest.ID = std::move(id);
  chest.ConfigID = config;
  chest.CreatedAt = created;
  chest.UnlockedAt = unlocked;
  chest.ProgressLeft = progress;
  return chest;
}

// The parameter is the screen's size, so each test runs once for each screen in the list at the
// end of the file.
class ClanArenaScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ClanArenaScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    // The constants set the cooldown's reset price to 20 and 10 and a chest's price to 10 bottles.
    // The last table has a header and no rows.
    tables.Add(config::tables::ClanArenaRoundsConfigTable, kRounds)
        .Add(config::tables::ClanArenaLeaguesConfigTable, kLeagues)
        .Add(config::tables::ClanArenaChestsConfigTable, kChests)
        .Add(config::tables::ConstantsConfigTable,
             "key;value\npvp_cooldown_reset_base;20\npvp_cooldown_reset_factor;10\nchest_bottles_price;10\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(arena, tables);
    config::testing::ConfigurePass(global, tables);
    // The chests' controller is the real one, with the server, the clocks and the purse faked, so
    // the chest tests cover the path from a click on the screen to the request and back.
    controller.GlobalNotifier = &globalEvents;
    controller.PVPNotifier = &pvp;
    controller.ClanArenaConfig = &arena;
    controller.GlobalConfig = &global;
    controller.RequestController = &requests;
    // Chest times are measured on this clock, which the tests move through Pass. The device's
    // clock is a separate object that stays where it was set.
    controller.DateTimeProvider = &server;
    // The purse is also the loot helper and the bottles' helper, so the price check, the payment
    // and the prize work on one object.
    controller.LootController = &purse;
    controller.LootHelper = &purse;
    controller.ClanProfile = &profile;
    controller.Clock = &device;
    controller.OnInjected();
    auto& chests = mediator.Chests();
    chests.AdsNotifier = &ads;
    chests.PVPNotifier = &pvp;
    chests.SoundNotifier = &sound;
    chests.ClanArenaConfig = &arena;
    chests.PVPItemsConfig = &items;
    chests.InfluenceController = &influence;
    chests.LootDescriber = &describer;
    // The screen and the requests meet here: the chests' mediator calls the same controller that
    // Restore feeds through the notifier.
    chests.PendingChestsController = &controller;
    chests.MagicBottlesHelper = &purse;
    chests.DateTimeProvider = &server;
    mediator.UINotifier = &uiEvents;
    mediator.PVPNotifier = &pvp;
    mediator.HeroesNotifier = &heroEvents;
    mediator.ClanArenaConfig = &arena;
    mediator.ClanProfile = &profile;
    mediator.InfluenceController = &influence;
    mediator.MagicBottlesHelper = &purse;
    mediator.HeroesHelper = &heroes;
    // The screen is given the fixture's own mediator, so the tests can call it directly and know
    // it is the one behind the open view.
    ui.map.Add(ViewType::ClanArenaView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
    model::ClanArenaSnapshot standing;
    standing.SetRound(4);
    standing.SetRoundRecord(7);
    profile.SetArena(standing);
    uiEvents.Subscribe<model::UIEvents::SwitchToArenaButtonClicked>(&counter, &Counter::OnAttack);
    ads.Subscribe<model::AdsEvents::CockInterstitial>(&counter, &Counter::OnInterstitial);
    sound.Subscribe<model::SoundEvents::PlaySound>(&counter, &Counter::OnSound);
  }
  // Runs before the members are destroyed, so the notifiers the controller was given still exist
  // when it is disposed.
  ~ClanArenaScreenTest() override { controller.OnDispose(); }
  void SetUp() override {
    // A fatal assertion cannot stand in a constructor, so the loading that may fail is here. If it
    // does, the test's body is not run.
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.RoutineExecutor = &ui.routines;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  // Gives the frames a chance to build and fill the view before it is read. The result is null
  // when there is no view or it has another type, so the tests assert it first.
  ClanArenaUIView* Open() {
    ui.Open(ViewType::ClanArenaView);
    ui.Frames(3);
    return dynamic_cast<ClanArenaUIView*>(ui.screens->GetView(ViewType::ClanArenaView));
  }
  // Hands the controller a whole list of chests, as the server's data would, each copied into a
  // shared object of its own. It works with the screen closed too, and the tests use it both
  // before and after Open.
  void Restore(std::vector<PendingChest> list) {
    std::vector<std::shared_ptr<const PendingChest>> shared;
    for (auto& chest : list) shared.push_back(std::make_shared<const PendingChest>(chest));
    pvp.Notify<model::PVPChestsEvents::Restore>(std::move(shared));
  }
  // Moves the server's clock and the frames together.
  void Pass(double seconds) {
    // The clock jumps by the whole span while the UI runs two frames. Pass(45 * 60) takes 45
    // minutes off a chest's timer but plays almost nothing of an animation.
    server.now = server.now.AddSeconds(seconds);
    ui.Frames(2);
  }
  // A negative number gives a time in the past: At(-30) is half an hour before the server's
  // present.
  DateTime At(int minutes) const { return server.now.AddMinutes(minutes); }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    // Lets layout and pictures settle, so the capture shows the state the test has just set.
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    // The screen's name is part of the file's name, so the runs for different orientations do not
    // write over each other.
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{}) << name;
    // Walks the active nodes and fails once for each label whose text does not fit, with the
    // node's path, so one run lists the clipped texts of this screen together.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IAdsEvent> ads;
  framework::Notifier<model::ISoundEvent> sound;
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::IHeroesEvent> heroEvents;
  config::ClanArenaConfig arena;
  config::GlobalConfig global;
  config::PVPItemsConfig items;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock server;
  generic::VirtualClock device{DateTime(2026, 4, 1, 14, 0)};
  model::ClanProfile profile;
  Influence influence;
  Heroes heroes;
  Purse purse;
  Describer describer;
  Counter counter;
  PendingChestsController controller;
  // Declared after what it points to, so it is destroyed first, ahead of the controller, the fakes
  // and the UI.
  ClanArenaUIMediator mediator;
};

// The node of that name under `under`, itself included, or null.
platform::Node* Named(platform::Node& under, std::string_view name) {
  // Searches depth first and returns the first match in child order, so a name used twice under
  // the same node gives the earlier one.
  if (under.Name() == name) return &under;
  for (std::size_t i = 0; i < under.ChildCount(); ++i)
    if (auto* found = Named(under.Child(i), name)) return found;
  return nullptr;
}

TEST(ClanArenaTemplates, TheArenaScreenLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  // The library checks its whole content. Errors from other screens' templates are passed over
  // here, and those whose text names the arena's paths fail the test.
  for (const std::string& error : library.CheckAll())
    if (error.find("content/clans/arena/") != std::string::npos ||
        error.find("content/views/clan_arena") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_P(ClanArenaScreenTest, TheStandingShowsAndTheAttackWaitsForAFighterAndTheOpenArena) {
  ClanArenaUIView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->InfluenceText(), "150 / 400") << "the points towards the next league";
  EXPECT_EQ(view->RoundText(), "4");
  EXPECT_TRUE(view->AttackInteractable());
  EXPECT_FALSE(view->TimerHintVisible());
  EXPECT_EQ(view->TimerTextsAlpha(), 0.0F);
  EXPECT_FALSE(view->TimerShown()) << "no rest, no room for it";
  // The chests arrive after the screen was opened, then Setup is called again before the picture
  // is taken.
  Restore({Chest("a", 1, At(-30)), Chest("b", 2, At(-20))});
  mediator.Setup();
  Look("clan_arena");

  view->OnAttackClick();
  EXPECT_EQ(counter.attacks, 1);

  // Without a damage hero the attack is off, and a running timer is red even while fighting is allowed.
  heroes.anyDps = false;
  influence.timer = 90;
  // The fakes announce nothing when their fields change, so the test sends the event that makes
  // the screen read them again.
  pvp.Notify<model::InfluenceEvents::TimersUpdated>();
  ui.Frames(2);
  EXPECT_FALSE(view->AttackInteractable());
  EXPECT_EQ(view->TimerColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_FALSE(view->TimerHintVisible()) << "fighting is not locked";
  // The click goes straight to the view's handler, past the button's own state, and must still not
  // count as an attack.
  view->OnAttackClick();
  EXPECT_EQ(counter.attacks, 1);
  heroes.anyDps = true;
  heroEvents.Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{2});
  ui.Frames(2);
  EXPECT_TRUE(view->AttackInteractable());
  // The timer is still at 90 here. What turned it from red to white is the return of a damage
  // hero.
  EXPECT_EQ(view->TimerColor(), (platform::Color{1, 1, 1, 1}));

  // At the last league the points stand alone.
  influence.points = 500;
  influence.timer = 0;
  pvp.Notify<model::InfluenceEvents::TimersUpdated>();
  // Read with no frame in between, so the event's handler writes the text itself. 500 is past the
  // last limit of 400, and with no next league there is no goal to show.
  EXPECT_EQ(view->InfluenceText(), "500");
}

TEST_P(ClanArenaScreenTest, ALostFightsRestIsResetForItsRisingPriceAndItsEndFadesTheTimer) {
  // Set before the screen opens, so the test covers a rest that is already running at the first
  // look. The reset, the price and the end of the rest follow on the same open view.
  influence.canFight = false;
  influence.timer = 600;
  ClanArenaUIView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->AttackInteractable());
  EXPECT_TRUE(view->TimerHintVisible());
  EXPECT_EQ(view->TimerTextsAlpha(), 1.0F);
  EXPECT_EQ(view->AttackButtonY(), ClanArenaUIView::AttackButtonRise) << "raised while the rest runs";
  EXPECT_EQ(view->TimerText(), "0:10:00");
  EXPECT_TRUE(view->TimerShown()) << "the rest's texts take their room over the button";
  // The rest's reset stands whole over the raised attack button, where it covered the button's top.
  ui.Frames(2);
  {
    platform::Node* button = Named(view->OwnerNode(), "_timerResetButton");
    ASSERT_NE(button, nullptr);
    const platform::Rect resetAt = platform::RectTransform::Of(*button).WorldBounds();
    const platform::Rect attackAt =
        platform::RectTransform::Of(view->AttackButton()->OwnerNode()).WorldBounds();
    // Heights grow upwards, so `y` is the lower edge and Top the upper. The reset's foot may lie
    // at most half a pixel under the button's top, which leaves room for rounding.
    EXPECT_GE(resetAt.y, attackAt.Top() - 0.5F)
        << "the reset's foot " << resetAt.y << " stands under the raised button's top " << attackAt.Top();
  }

  // The click opens a popup with the price and pays nothing. The payment is tried when
  // ResetCooldown is dispatched.
  view->OnTimerResetClick();
  ASSERT_TRUE(view->InfoPopup()->Shown());
  EXPECT_NE(view->InfoPopup()->PriceText().find("20"), std::string::npos);
  Look("clan_arena_reset");
  view->ResetCooldown.Dispatch();
  EXPECT_TRUE(influence.resets.empty()) << "no bottles, nothing sent";
  // The price of 20 went through the bottles' check and fell short. The popup stays open, so the
  // player can try again once he has bottles.
  EXPECT_EQ(purse.shortOf, (std::vector<std::int64_t>{20}));
  EXPECT_TRUE(view->InfoPopup()->Shown());
  purse.bottles = 100;
  // One reset made puts the price at 20 + 10 = 30, and 100 bottles cover it. The amount sent is
  // worked out at the payment and is not the 20 the popup was opened with.
  influence.resetsMade = 1;
  view->ResetCooldown.Dispatch();
  EXPECT_EQ(influence.resets, (std::vector<std::int32_t>{30})) << "the price counts the resets made";
  EXPECT_FALSE(view->InfoPopup()->Shown());

  // The rest ends while the screen is open: the attack comes back and the texts fade in a quarter second.
  influence.canFight = true;
  influence.timer = 0;
  // No event is sent here: the open screen notices the end of the rest by itself as the frames
  // run.
  ui.Frames(2);
  EXPECT_TRUE(view->AttackInteractable());
  EXPECT_FALSE(view->TimerHintVisible());
  // Two frames into the fade the texts are still partly visible, which shows that they fade and
  // are not switched off.
  EXPECT_GT(view->TimerTextsAlpha(), 0.0F);
  ui.Frames(30);
  EXPECT_EQ(view->TimerTextsAlpha(), 0.0F);
  EXPECT_EQ(view->AttackButtonY(), 0.0F) << "lowered again";
  EXPECT_FALSE(view->TimerShown()) << "no empty band of the rest's room stands over the button";
}

TEST_P(ClanArenaScreenTest, TheLeagueTableMarksTheReachedLeaguesAndReopensWhereItWasLeft) {
  ClanArenaUIView* view = Open();
  ASSERT_NE(view, nullptr);
  view->OnLeaguesClick();
  ClanArenaLeaguesInfoPopup* leagues = view->LeaguesInfo();
  ASSERT_TRUE(leagues->IsLeaguesInfoVisible());
  // One item for each league of the table. With 150 points the second, from 100, is reached and
  // the third, from 400, is not.
  ASSERT_EQ(leagues->Items().size(), 3u);
  EXPECT_TRUE(leagues->Items()[1]->Reached());
  EXPECT_FALSE(leagues->Items()[2]->Reached());
  EXPECT_EQ(leagues->Items()[1]->BonusText(), "150%");
  // The multiplier is shown as a percentage: 1.5 reads 150% and 0.25 reads 25%.
  EXPECT_EQ(leagues->Items()[2]->BonusText(), "25%");
  Look("clan_arena_leagues");
  // The table is as tall as its leagues: its way back stands close under the last, where a dialog of
  // fixed height left an empty band over the button under three leagues.
  {
    platform::Node* back = Named(leagues->OwnerNode(), "_leaguesBack");
    ASSERT_NE(back, nullptr);
    const platform::Rect last =
        platform::RectTransform::Of(leagues->Items().back()->OwnerNode()).WorldBounds();
    const platform::Rect button = platform::RectTransform::Of(*back).WorldBounds();
    // The limit is a share of the button's height, so it holds at each screen's scale. For a
    // button 62 pixels tall it is 21.7 + 60, about 82 pixels.
    EXPECT_LE(last.y - button.Top(), 0.35F * button.height + 60.0F * button.height / 62.0F)
        << "an empty band of " << last.y - button.Top() << " pixels stands over the way back";
  }
  leagues->SetScrollPosition(0.25F);
  // Read back and not taken as 0.25, so the comparison holds even where the list settles at
  // another position.
  const float left = leagues->ScrollPosition();
  leagues->Hide();
  view->OnLeaguesClick();
  // Three items and not six: the second opening shows the table made by the first.
  EXPECT_EQ(leagues->Items().size(), 3u) << "made once";
  EXPECT_FLOAT_EQ(leagues->ScrollPosition(), left);
}

TEST_P(ClanArenaScreenTest, AChestOpensInTurnCracksForItsTimeLeftAndIsCollectedWithItsPrize) {
  // The chests come before the screen exists, so opening it has to read what the controller
  // already holds.
  Restore({Chest("a", 1, At(-30)), Chest("b", 2, At(-20))});
  ClanArenaUIView* view = Open();
  ASSERT_NE(view, nullptr);
  std::vector<ClanArenaChest*> slots = view->Chests();
  // The row has four slots whatever the number of chests; those without one report it through
  // HasChest.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_TRUE(slots[0]->HasChest());
  EXPECT_TRUE(slots[1]->HasChest());
  EXPECT_FALSE(slots[2]->HasChest());
  EXPECT_TRUE(slots[0]->SelectionShown()) << "nothing is being opened";

  // The first chest starts its hour.
  view->ChestClicked.Dispatch(0);
  // One popup serves the whole row. The same pointer is used for the second chest, the prize and
  // the closing further down.
  ClanArenaChestPopup* popup = view->ChestPopup();
  ASSERT_TRUE(popup->IsChestRootVisible());
  EXPECT_EQ(popup->ButtonText(), "Open");
  EXPECT_TRUE(popup->ButtonGreen());
  // The popup has one main button whose meaning follows the chest's state: it starts the opening,
  // pays for a crack, collects, or closes the prize.
  popup->OnChest.Dispatch();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/pvp/pending_chests/a/start_unlock");
  // The request has not been answered, and the popup shows the running timer after a single frame.
  ui.Frames(1);
  EXPECT_TRUE(popup->TimeRowShown()) << "the popup turns to the running timer";
  EXPECT_FALSE(popup->ButtonGreen());
  EXPECT_NE(popup->ButtonText().find("10"), std::string::npos) << "an hour at 10 bottles";
  Look("clan_arena_chest_opening");
  popup->OnCancel.Dispatch();
  EXPECT_FALSE(popup->IsChestRootVisible());
  EXPECT_FALSE(slots[1]->SelectionShown()) << "no highlight while a chest is opening";

  // The second offers a crack at its whole three hours while the first counts down.
  view->ChestClicked.Dispatch(1);
  // Three hours at 10 bottles make 30: the second chest has not begun to open, so its price does
  // not fall while the first counts down.
  EXPECT_NE(popup->ButtonText().find("30"), std::string::npos);
  EXPECT_FALSE(popup->ButtonGreen());
  popup->OnChest.Dispatch();
  EXPECT_EQ(requests.sent.size(), 1u) << "no bottles, nothing sent";
  EXPECT_EQ(purse.shortOf.back(), 30);
  popup->OnCancel.Dispatch();

  // The first one's price falls with its time; once it has run out, on the next frame, it is collected.
  view->ChestClicked.Dispatch(0);
  Pass(45 * 60);
  // 15 minutes at 10 bottles an hour are 2.5, charged as 3. The popup was open during the jump, so
  // its text follows the time without being opened again.
  EXPECT_NE(popup->ButtonText().find("3"), std::string::npos) << "a quarter hour left, rounded up";
  EXPECT_NE(slots[0]->TimerText().find("15:00"), std::string::npos);
  // One second past the hour, so the chest is clearly over its time and not exactly at the limit.
  Pass(15 * 60 + 1);
  EXPECT_EQ(popup->ButtonText(), "Collect");
  EXPECT_TRUE(popup->ButtonGreen());
  popup->OnChest.Dispatch();
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->ShortUrl, "/pvp/pending_chests/a/unlock");
  // Counted before the request is answered, so the interstitial goes with the click to collect and
  // not with the prize.
  EXPECT_EQ(counter.interstitials, 1);
  // The answer names item 10 with a count of 25. The purse turns it into an issued record, and the
  // describer gives that record its name and icon.
  requests.Answer(requests.sent[1], R"({"loot": {"10": 25}})");
  // The second chest has moved up into the first slot, so a slot's number is not a chest's
  // identity. After a chest leaves, index 0 means another one.
  EXPECT_TRUE(slots[0]->HasChest());
  EXPECT_FALSE(slots[1]->HasChest()) << "the collected chest left the row";
  ASSERT_TRUE(popup->IsChestRootVisible()) << "one prize shows on the popup";
  EXPECT_EQ(popup->TitleText(), "Your prize");
  EXPECT_EQ(popup->PrizeNameText(), "Magic bottles") << "the prize names what was won beside its amount";
  EXPECT_EQ(counter.sounds, (std::vector<std::string>{ClanArenaChestsUIMediator::PrizeSound}));
  Look("clan_arena_prize");
  popup->OnChest.Dispatch();
  EXPECT_FALSE(popup->IsChestRootVisible()) << "OK finds no chest and closes";
}

TEST_P(ClanArenaScreenTest, TheSpecialChestFillsWithVictoriesAndIsCollectedOnceFull) {
  // One victory is missing of the three that the 150 points' league asks for, so the chest starts
  // at 2 of 3.
  Restore({Chest("s", 4, At(-60), DateTime::MinValue(), 1)});
  ClanArenaUIView* view = Open();
  ASSERT_NE(view, nullptr);
  ClanArenaSpecialChest* special = view->SpecialChest();
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->ProgressText(), "2 / 3");
  EXPECT_FALSE(special->ButtonEnabled());
  EXPECT_EQ(special->ButtonX(), ClanArenaSpecialChest::ButtonOffset);
  // Dispatched past the disabled button, so this checks that the handler itself refuses a chest
  // that is not full.
  special->OnSpecial.Dispatch();
  EXPECT_TRUE(requests.sent.empty()) << "not full yet";

  // A win while the screen is away: the bar holds the old count, then fills and the button slides in.
  ui.screens->HideView(ViewType::ClanArenaView, true);
  ui.Frames(2);
  // The same chest with no victory left to win. It arrives while the view is hidden, so the change
  // from 2 to 3 has to be shown at the next opening.
  Restore({Chest("s", 4, At(-60), DateTime::MinValue(), 0)});
  view = Open();
  EXPECT_LT(mediator.Chests().SpecialProgressAlpha(), 1.0F) << "the old value is held first";
  // Enough frames to see out the hold, the filling of the bar and the slide of the button, which
  // the checks below expect to be finished.
  ui.Frames(150);
  EXPECT_EQ(special->ProgressText(), "3 / 3");
  EXPECT_TRUE(special->ButtonEnabled());
  EXPECT_FLOAT_EQ(special->ButtonX(), 0.0F);
  Look("clan_arena_special_ready");
  // The full chest's name reads on its glow: a deep gold under the name's light one, where the glow
  // was as light as the name's letters.
  {
    platform::Node* title = Named(special->OwnerNode(), "_specialName");
    platform::Node* glow = Named(special->OwnerNode(), "_specialGlowBack");
    ASSERT_TRUE(title != nullptr && glow != nullptr);
    // Relative luminance as the web's contrast guidelines define it: each channel is made linear,
    // then weighted by how bright the eye sees it, green the most. White gives 1 and black 0.
    const auto luminance = [](generic::Color c) {
      const auto channel = [](float v) {
        return v <= 0.03928F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F);
      };
      return 0.2126F * channel(c.r) + 0.7152F * channel(c.g) + 0.0722F * channel(c.b);
    };
    const generic::Color letters = title->GetComponent<platform::Label>()->GetColor();
    const generic::Color under = glow->GetComponent<platform::Graphic>()->GetColor();
    // The luminance leaves alpha out, so the comparison means something only while the glow is
    // nearly opaque and its own colour is what lies behind the letters.
    EXPECT_GT(under.a, 0.9F) << "the full chest glows";
    // Sorted by brightness, so the ratio below is at least 1 whichever of the two is lighter.
    // Luminances of 0.5 and 0.1 give 0.55 / 0.15, about 3.7, which passes the limit of 3.
    const float light = std::max(luminance(letters), luminance(under));
    const float dark = std::min(luminance(letters), luminance(under));
    EXPECT_GE((light + 0.05F) / (dark + 0.05F), 3.0F) << "the chest's name is lost in its glow";
    // Its picture glows in a rim drawn rounded as its frame is, around it, not in a flat square.
    platform::Node* rim = Named(special->OwnerNode(), "_specialGlow");
    ASSERT_NE(rim, nullptr);
    EXPECT_TRUE(rim->ActiveInHierarchy());
    auto* drawn = rim->GetComponent<platform::CanvasImage>();
    EXPECT_TRUE(drawn != nullptr && drawn->GetSprite() != nullptr) << "the full chest's rim is drawn";
    platform::Node* icon = Named(special->OwnerNode(), "_specialIcon");
    ASSERT_NE(icon, nullptr);
    const platform::Rect around = platform::RectTransform::Of(*rim).WorldBounds();
    // The icon's parent is the frame, so the rim is measured against the frame and not against the
    // picture inside it.
    const platform::Rect frame = platform::RectTransform::Of(*icon->Parent()).WorldBounds();
    EXPECT_LT(around.x, frame.x);
    EXPECT_GT(around.Right(), frame.Right()) << "the rim stands around the chest's frame";
  }
  special->OnSpecial.Dispatch();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/pvp/pending_chests/s/unlock");
  // A single interstitial for the whole test: the click on the chest that was not full did not ask
  // for one.
  EXPECT_EQ(counter.interstitials, 1);
}

// A parameterized suite has no tests to run until it is given values. The name function puts the
// screen into each test's name, so a failure tells the orientation it happened in.
INSTANTIATE_TEST_SUITE_P(Screens, ClanArenaScreenTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::arena
