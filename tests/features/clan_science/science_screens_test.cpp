// The science list and tree screens in the game's UI root: their rows from the cached points, a row
// opening its tree and a node opening the node screen, with pictures of both in each orientation.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/science/sciences_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/gameplay/gameplay_params.h"
#include "features/clan_science/clan_science_node_ui_mediator.h"
#include "features/clan_science/clan_science_tree_ui_mediator.h"
#include "features/clan_science/clan_science_ui_mediator.h"
#include "features/clan_science/install.h"
#include "features/clan_science/science_upgrades.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_requests.h"
#include "model/events/currency_events.h"
#include "model/events/science_events.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::features::clan_science {
namespace {

using model::ViewType;

// Points and unlocks set by hand; fetches finish at once.
class Sciences final : public model::IScienceRequests {
 public:
  // Without an await the coroutine ends on its first run, so a screen that waits for the fetch is
  // not held up.
  generic::Steps Request(std::int32_t treeId) override {
    requested.push_back(treeId);
    co_return;
  }
  bool IsTreeUnlocked(std::int32_t treeId) const override { return openTrees.contains(treeId); }
  bool IsScienceUnlocked(std::int32_t scienceId) const override { return openSciences.contains(scienceId); }
  std::int64_t GetTreePoints(std::int32_t treeId) const override {
    return trees.contains(treeId) ? trees.at(treeId) : 0;
  }
  std::int64_t GetSciencePoints(std::int32_t scienceId) const override {
    return points.contains(scienceId) ? points.at(scienceId) : 0;
  }
  void RefreshSeed() override {}
  // Inside this method `points` is the parameter and hides the map of the same name. The call is
  // only recorded: no points change and no event is raised, so a test has to do both itself to see
  // progress on screen.
  void UpgradeScience(std::int32_t id, config::LootType type, generic::Quad price, std::uint8_t tier,
                      std::int64_t points) override {
    upgrades.push_back({id, type, static_cast<std::int64_t>(price), tier, points});
  }
  void ResetCooldown(std::int32_t price) override { resets.push_back(price); }

  // The defaulted comparison lets a test check a whole call at once, tier and points included.
  struct Upgrade {
    std::int32_t id;
    config::LootType type;
    std::int64_t price;
    std::uint8_t tier;
    std::int64_t points;
    bool operator==(const Upgrade&) const = default;
  };
  std::vector<Upgrade> upgrades;
  std::vector<std::int32_t> resets;

  // Tree 1 starts open, as the first tree is under the real rules; every science starts closed
  // until a test inserts its id.
  std::set<std::int32_t> openTrees{1}, openSciences;
  std::map<std::int32_t, std::int64_t> trees, points;
  std::vector<std::int32_t> requested;
};

// Seed and cooldown as the node screen reads them. `locked` and `timer` are separate, so a test
// sets both and then raises TimersUpdated to have the screen read them again.
class Controller final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return false; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  // A fixed seed keeps the drawn offers the same in each run, so the test can work them out on its
  // own with ScienceUpgrades::Calculate and compare.
  std::int32_t Seed() const override { return 77; }
  std::int64_t SoulsCostModifier() const override { return 1; }
  bool CanUpgrade() const override { return !locked; }
  double Timer() override { return timer; }
  // Dearer than the 30 bottles that science 102 costs, so one purse of 30 can pay the upgrade and
  // still fall short of the reset.
  std::int32_t CalculateResetCost() const override { return 40; }
  std::int64_t StatisticsPoints() const override { return 0; }

  bool locked = false;
  double timer = 0;
};

// The member's gold and bottles; only the counts are read here.
class Purse final : public model::ILootHelper {
 public:
  // Refuses every spend, so `held` changes only where a test writes to it. A screen that tried to
  // pay here itself would get nowhere.
  bool Spend(config::LootType, generic::Quad, std::int32_t) override { return false; }
  generic::Quad Count(config::LootType type, std::int32_t, model::LootStorageType) const override {
    auto it = held.find(type);
    return it == held.end() ? generic::Quad(0) : generic::Quad(it->second);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  std::map<config::LootType, std::int64_t> held;
};

// Bottles checked against the purse; a shortfall is recorded in place of the bank's popup.
class BottlesCheck final : public model::IMagicBottlesHelper {
 public:
  explicit BottlesCheck(const Purse& purse) : _purse(purse) {}
  // Neither spending call does anything or runs its callback; the check below is the one that
  // works.
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  // Runs the callback at once, inside the call, when the purse covers the price; an exact match is
  // enough. Otherwise the callback is dropped and the price noted.
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    if (static_cast<std::int64_t>(_purse.Count(config::LootType::Bottle, 0, {})) >= price)
      onEnough();
    else
      shortOf.push_back(price);
  }
  std::vector<std::int64_t> shortOf;

 private:
  // Read anew at each check, so a test can top up the purse between two clicks.
  const Purse& _purse;
};

// The shipped trees, written out: the forge of four sciences in three levels, then the vaults.
constexpr const char* kSciences =
    "id;nameid;descrid;iconid;baseloottype;basecost;soulscost;bottlescost;maxprogress;effecttype;effectvalue;"
    "requires;ishidden;isenabled\n"
    "101;SCIENCE_101_NAME;SCIENCE_101_DESCR;ability_1;0;5000;2;20;1000;1;5;0;0;1\n"
    "102;SCIENCE_102_NAME;SCIENCE_102_DESCR;currency_soul;0;20000;3;30;2500;7;5;101;0;1\n"
    "103;SCIENCE_103_NAME;SCIENCE_103_DESCR;ability_3;0;20000;3;30;2500;9;10;101;0;1\n"
    "104;SCIENCE_104_NAME;SCIENCE_104_DESCR;ability_lock;0;80000;5;50;5000;2;2;102,103;0;1\n"
    "201;SCIENCE_201_NAME;SCIENCE_201_DESCR;ability_4;0;200000;8;60;5000;3;2;0;0;1\n";
// Tree 2 stands before tree 1, which lets the list test tell the order by id from the order of the
// table. The maxima add up to 11000 for tree 1 and 5000 for tree 2.
constexpr const char* kTrees =
    "id;nameid;descrid;iconid;sciencelist;minclanjoinlvl;ishidden;isenabled\n"
    "2;SCIENCE_TREE_2_NAME;SCIENCE_TREE_2_DESCR;ability_5;201;30;0;1\n"
    "1;SCIENCE_TREE_1_NAME;SCIENCE_TREE_1_DESCR;ability_1;101:102,103:104;0;0;1\n";

// Runs the real list, tree and node mediators against hand-set data, once for each screen size.
// The constructor does the wiring; what depends on a started UI waits for SetUp.
class ScienceScreensTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ScienceScreensTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    // EXPECT and not ASSERT, because googletest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ClanScienceConfigTable, kSciences)
        .Add(config::tables::ClanScienceTreesConfigTable, kTrees)
        .Add(config::tables::ConstantsConfigTable, "key;value\n");
    config::testing::ConfigurePass(config, tables);
    list.ScienceNotifier = &events;
    list.ScienceRequests = &sciences;
    list.SciencesConfig = &config;
    tree.ScienceNotifier = &events;
    tree.ScienceRequests = &sciences;
    tree.ScienceController = &controller;
    tree.SciencesConfig = &config;
    // The mediators form a chain: the tree is given the list, and the node further down is given
    // the tree.
    tree.ClanScienceUIMediator = &list;
    // The factories hand out the fixture's own mediators, so a test can ask `list`, `tree` or
    // `node` directly about what the open screen shows.
    ui.map.Add(ViewType::ClanScienceView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &list; });
    ui.map.Add(ViewType::ClanScienceTreeView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &tree; });
    stats.GlobalConfig = &global;
    stats.OnInjected();
    params.GlobalConfig = &global;
    node.CurrencyNotifier = &currency;
    node.ScienceNotifier = &events;
    node.LootHelper = &purse;
    node.MagicBottlesHelper = &bottles;
    node.ScienceController = &controller;
    node.ScienceRequests = &sciences;
    node.GameplayParams = &params;
    node.ClickerStats = &stats;
    node.SciencesConfig = &config;
    node.ClanScienceTreeUIMediator = &tree;
    ui.map.Add(ViewType::ClanScienceNodeView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &node; });
    // Hooks Record into the opening of the node screen, which is how a test learns whether an
    // opening asked for a fetch first.
    ui.steps.Add(ViewType::ClanScienceNodeView, false,
                 [this](std::shared_ptr<ui::PreloadSession> session) { return Record(std::move(session)); });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    // The screen manager is taken from `ui` only after Start, and no test opens a view before this
    // point.
    ui.Start();
    list.ScreenManager = ui.screens;
    tree.ScreenManager = ui.screens;
    node.RoutineExecutor = &ui.routines;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  // Notes the item id and lets the opening continue. An empty id means that nothing is to be
  // fetched; otherwise it is the science's id as text.
  generic::Steps Record(std::shared_ptr<ui::PreloadSession> session) {
    nodePreloads.push_back(session->ItemId());
    session->Continue();
    co_return;
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    // Goes over the active nodes only, so text on hidden parts of a screen is not reported. The
    // visitor gets const nodes, hence the cast before the label is asked whether it overflows.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::IScienceEvent> events;
  config::SciencesConfig config;
  Sciences sciences;
  Controller controller;
  ClanScienceUIMediator list;
  ClanScienceTreeUIMediator tree;
  config::GlobalConfig global;
  core::ClickerStats stats;
  core::GameplayParams params;
  framework::Notifier<model::ICurrencyEvent> currency;
  Purse purse;
  // Must follow `purse`, whose reference it takes.
  BottlesCheck bottles{purse};
  ClanScienceNodeUIMediator node;
  std::vector<std::string> nodePreloads;
};

TEST(ScienceTemplates, TheScienceScreensLoad) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  // CheckAll reports on the whole library, so errors are filtered by path and a broken template
  // elsewhere does not fail this test.
  for (const std::string& error : library.CheckAll())
    if (error.find("content/clan_science/") != std::string::npos ||
        error.find("content/views/clan_science") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_P(ScienceScreensTest, TheTreesListInTreeOrderAndARowOpensItsTree) {
  // 9000 lies above the 5000 that tree 2 can hold, to show that the row keeps the raw number.
  sciences.trees = {{1, 1400}, {2, 9000}};
  ui.Open(ViewType::ClanScienceView);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceUIView*>(ui.screens->GetView(ViewType::ClanScienceView));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->ItemsCount(), 2u);
  EXPECT_EQ(view->Items()[0].ScienceTreeEntry->ID, 1) << "by tree id, not by the table's order";
  EXPECT_TRUE(view->Items()[0].IsUnlocked);
  EXPECT_FALSE(view->Items()[1].IsUnlocked);
  EXPECT_EQ(view->Items()[1].Progress, 9000) << "more than the maximum is kept; the row shows max / max";
  Look("clan_science_list");

  // A fetch of any tree rebuilds the rows, keeping the place when their count stays.
  sciences.openTrees.insert(2);
  // No tree has the id 7, yet the list rebuilds: it takes any TreeUpdated as a reason to read all
  // its rows again.
  events.Notify<model::ScienceEvents::TreeUpdated>(7);
  EXPECT_TRUE(view->Items()[1].IsUnlocked);

  // The locked tree opens like the others.
  view->OnItemClick(2);
  ui.Frames(3);
  EXPECT_EQ(list.SelectedTree(), 2);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::ClanScienceTreeView));
}

TEST_P(ScienceScreensTest, TheTreeShowsItsLevelsAndANodeOpensTheNodeScreen) {
  // 101 is complete at 1000 of 1000 and 102 is under way at 700 of 2500, a difference the preload
  // checks at the end rely on.
  sciences.points = {{101, 1000}, {102, 700}};
  sciences.openSciences = {101, 102, 103};
  list.ShowScienceTree(1);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceTreeUIView*>(ui.screens->GetView(ViewType::ClanScienceTreeView));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Rows().size(), 3u);
  EXPECT_EQ(view->Rows()[1].size(), 2u);
  EXPECT_TRUE(view->Rows()[1][0].IsUnlocked);
  EXPECT_FALSE(view->Rows()[2][0].IsUnlocked);
  EXPECT_TRUE(view->Rows()[2][0].PipeTopStart) << "104 hangs from 102 and 103";
  Look("clan_science_tree");

  // Another tree's update leaves the rows; this tree's or every tree's rebuilds them.
  sciences.openSciences.insert(104);
  events.Notify<model::ScienceEvents::TreeUpdated>(2);
  EXPECT_FALSE(view->Rows()[2][0].IsUnlocked);
  events.Notify<model::ScienceEvents::TreeUpdated>(0);
  EXPECT_TRUE(view->Rows()[2][0].IsUnlocked);

  // From the tree nothing is fetched first; the chat's link fetches unless the science is done.
  view->NodeClicked.Dispatch(102);
  ui.Frames(2);
  EXPECT_EQ(tree.SelectedScience(), 102);
  tree.OpenClanScienceNodeView(1, 101, true);
  ui.Frames(2);
  tree.OpenClanScienceNodeView(1, 102, true);
  ui.Frames(2);
  EXPECT_EQ(nodePreloads, (std::vector<std::string>{"", "", "102"}));
  tree.OpenClanScienceNodeView(1, 999, true);
  EXPECT_EQ(tree.SelectedScience(), 102) << "an unknown science opens nothing";
}

TEST_P(ScienceScreensTest, TheNodeOffersUpgradesAndSendsThePaidOne) {
  sciences.points = {{101, 1000}, {102, 700}};
  sciences.openSciences = {101, 102, 103};
  // 50000 gold covers the 20000 of the first tier, while 10 bottles are short of its bottle price
  // of 30.
  purse.held = {{config::LootType::Gold, 50000}, {config::LootType::Bottle, 10}};
  tree.OpenClanScienceNodeView(1, 102, false);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceNodeUIView*>(ui.screens->GetView(ViewType::ClanScienceNodeView));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ProgressText(), "700 / 2,500");
  EXPECT_TRUE(view->RefreshInteractable());
  EXPECT_FALSE(view->ResetCooldownShown());

  // Each slot shows what the seed draws; an empty one reads "???" and cannot be pressed.
  const auto& upgrades = node.Upgrades();
  const auto offers = ScienceUpgrades::Calculate(controller.Seed(), 102);
  for (std::size_t k = 0; k < 3; ++k) {
    auto* button = view->UpgradeButton(k);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(upgrades[k].IsUnlocked, offers[k].has_value());
    EXPECT_EQ(button->Interactable(), offers[k].has_value()) << k;
    if (!offers[k]) EXPECT_EQ(UpgradeButtonText(upgrades[k]), "???");
  }
  ASSERT_EQ(upgrades[0].Currency, config::LootType::Gold) << "the first tier always offers gold";
  EXPECT_EQ(static_cast<std::int64_t>(upgrades[0].Price), 20000);
  Look("clan_science_node");

  // Gold in hand sends the first tier at its price; nothing is spent here.
  view->UpgradeButtonClick.Dispatch(1);
  ASSERT_EQ(sciences.upgrades.size(), 1u);
  EXPECT_EQ(sciences.upgrades[0],
            (Sciences::Upgrade{102, config::LootType::Gold, 20000, 0, upgrades[0].ClanSciencePoints}));
  EXPECT_EQ(static_cast<std::int64_t>(purse.Count(config::LootType::Gold, 0, {})), 50000);

  // Short of gold, the bottle price is offered instead and sent only when the bottles are there.
  purse.held[config::LootType::Gold] = 10;
  std::function<void()> payInBottles;
  struct Listener : generic::Tracked {
    std::function<void()>* out;
    void On(std::tuple<config::LootType, generic::Quad, generic::Quad> price, std::function<void()> act) {
      EXPECT_EQ(static_cast<std::int64_t>(std::get<2>(price)), 30);
      *out = std::move(act);
    }
  } listener;
  listener.out = &payInBottles;
  currency.Subscribe<model::CurrencyEvents::NotEnoughCurrency>(&listener, &Listener::On);
  view->UpgradeButtonClick.Dispatch(1);
  ASSERT_TRUE(payInBottles);
  // The purse is checked when the callback runs, not when it was made, so the same callback fails
  // with 10 bottles and goes through with 30.
  payInBottles();
  EXPECT_EQ(sciences.upgrades.size(), 1u) << "10 bottles do not pay 30";
  purse.held[config::LootType::Bottle] = 30;
  payInBottles();
  ASSERT_EQ(sciences.upgrades.size(), 2u);
  EXPECT_EQ(sciences.upgrades[1].type, config::LootType::Bottle);
  EXPECT_EQ(sciences.upgrades[1].price, 30);

  // The cooldown from the answer: a red timer, no pressable offer, and a reset for bottles.
  controller.locked = true;
  controller.timer = 3599;
  events.Notify<model::ScienceEvents::TimersUpdated>();
  ui.Frames(2);
  EXPECT_EQ(view->TimerColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_TRUE(view->ResetCooldownShown());
  EXPECT_FALSE(view->RefreshInteractable());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_FALSE(view->UpgradeButton(k)->Interactable()) << k;
  Look("clan_science_node_cooldown");
  view->ResetCooldownClicked.Dispatch();
  ASSERT_TRUE(view->InfoPopup()->Shown());
  EXPECT_EQ(view->InfoPopup()->Kind(), ScienceInfoPopup::Type::ResetCooldownInfo);
  Look("clan_science_node_reset");
  view->InfoPopup()->OnResetClick();
  EXPECT_TRUE(sciences.resets.empty()) << "30 bottles do not pay the reset of 40";
  // The list holds 40 alone, so the failed attempt to pay 30 earlier did not go through this
  // helper's check.
  EXPECT_EQ(bottles.shortOf, (std::vector<std::int64_t>{40}));
  purse.held[config::LootType::Bottle] = 40;
  // The popup stayed open after the short attempt, so the same button can be pressed again once
  // the bottles are there.
  view->InfoPopup()->OnResetClick();
  EXPECT_EQ(sciences.resets, (std::vector<std::int32_t>{40}));

  // The skip's answer lifts the lock: the popup closes and the timer texts go.
  controller.locked = false;
  controller.timer = 0;
  events.Notify<model::ScienceEvents::TimersUpdated>();
  EXPECT_FALSE(view->InfoPopup()->Shown());
  EXPECT_FALSE(view->ResetCooldownShown());
  EXPECT_EQ(view->TimerColor().a, 0.0F);
  // The purse still holds only 10 gold against a price of 20000. Whether a button can be pressed
  // follows the offer and the lock, not the money; a shortfall comes up on the click.
  EXPECT_TRUE(view->UpgradeButton(0)->Interactable());
  // The listener is local while the notifier belongs to the fixture, so it is taken off before the
  // test ends.
  currency.Unsubscribe<model::CurrencyEvents::NotEnoughCurrency>(&listener, &Listener::On);
}

TEST_P(ScienceScreensTest, TheNodeRefreshesItsOffersOnceTheNewSeedArrives) {
  sciences.openSciences = {101};
  purse.held = {{config::LootType::Bottle, 100}};
  tree.OpenClanScienceNodeView(1, 101, false);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceNodeUIView*>(ui.screens->GetView(ViewType::ClanScienceNodeView));
  ASSERT_NE(view, nullptr);
  // RefreshSeed does nothing in the fake, so each seed is announced by hand. The click on refresh
  // only arms the popup, the next SeedUpdated shows it and uses that up, and the one after Hide
  // finds nothing armed.
  events.Notify<model::ScienceEvents::SeedUpdated>();
  EXPECT_FALSE(view->InfoPopup()->Shown()) << "a seed nobody paid for shows nothing";
  view->RefreshScienceButtonsClick.Dispatch();
  EXPECT_FALSE(view->InfoPopup()->Shown());
  events.Notify<model::ScienceEvents::SeedUpdated>();
  ASSERT_TRUE(view->InfoPopup()->Shown());
  EXPECT_EQ(view->InfoPopup()->Kind(), ScienceInfoPopup::Type::RefreshInfo);
  view->InfoPopup()->Hide();
  events.Notify<model::ScienceEvents::SeedUpdated>();
  EXPECT_FALSE(view->InfoPopup()->Shown()) << "the popup shows once a paid refresh";

  // A completed science shows its full bar and none of the upgrade controls.
  sciences.points = {{101, 5000}};
  node.UpdateView();
  EXPECT_EQ(view->ProgressText(), "1,000 / 1,000");
  EXPECT_FALSE(view->RefreshInteractable());
  Look("clan_science_node_completed");
}

// Without this line the parameterised tests above would not run at all. Each is repeated for every
// size in Screens(), with the screen's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, ScienceScreensTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::clan_science
