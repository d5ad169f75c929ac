// The PvP item screens on their templates: the item summary and its bonus texts, the item cell's
// ability icons, the details screen's buy button, and the PvP screen's stats, hero actions, upgrade
// step and item rows; and their look in both orientations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../../core/artifacts/artifact_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "engine/preferences/cached_preferences.h"
#include "features/pvp/install.h"
#include "features/pvp/items/pvp_item_expanded_ui.h"
#include "features/pvp/items/pvp_item_infos.h"
#include "features/pvp/items/pvp_ui.h"
#include "framework/events/notifier.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/heroes_events.h"
#include "model/events/pvp_items_events.h"
#include "model/heroes/hero_upgrade_step.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/player_profiles.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::pvp {
namespace {

using config::PVPItemBonusType;
using config::StatType;
using generic::Quad;

// Serves both the templates and english.csv. When ORVIK_SOURCE_DIR is not set, the tests must
// start in the folder that holds content.
std::filesystem::path Root() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Depth first, without matching the root itself. The first hit wins, so names that repeat from row
// to row must be searched from the row's own node. A missing name gives null, which the caller has
// to handle.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// Item 1: tap damage with abilities at 1, 5 and 10; item 2: PvP multiplier with two of 1.1 at 1 and 2;
// item 3: health, two levels at most. The names are long, as another language's may be.
config::testing::FixtureTables ItemTables() {
  // Each pair in the abilities column is a level and an ability id: 10:13 unlocks ability 13 at
  // level 10, and 13 must have a row in the second table. The costs of 100 for an item and 10 for
  // an ability are the figures that the price checks add up. The expendables table has only its
  // header, so there are none.
  config::testing::FixtureTables tables;
  tables
      .Add(config::tables::PVPItemsConfigTable,
           "id;nameid;descrid;iconid;basecost;maxlevel;bonustype;bonusvalue;abilities;ishidden;isenabled\n"
           "1;ITEM_LONG;ITEM_LONG_D;pvp_item_1;100;50;1;0.05;1:11,5:12,10:13;0;1\n"
           "2;ITEM_LONG;ITEM_LONG_D;pvp_item_3;100;50;3;0.2;1:21,2:22;0;1\n"
           "3;ITEM_LONG;ITEM_LONG_D;pvp_item_2;100;2;2;1.5;;0;1\n")
      .Add(config::tables::PVPItemsAbilitiesConfigTable,
           "id;nameid;descrid;iconid;cost;bonustype;bonusvalue;ishidden;isenabled\n"
           "11;ABILITY_LONG;ABILITY_LONG_D;pvp_ability_1;10;1;1.1;0;1\n"
           "12;ABILITY_LONG;ABILITY_LONG_D;pvp_ability_2;10;2;1.2;0;1\n"
           "13;ABILITY_LONG;ABILITY_LONG_D;pvp_ability_7;10;7;3;0;1\n"
           "21;ABILITY_LONG;ABILITY_LONG_D;pvp_ability_3;10;3;1.1;0;1\n"
           "22;ABILITY_LONG;ABILITY_LONG_D;pvp_ability_3;10;3;1.1;0;1\n")
      .Add(config::tables::PVPItemsExpendablesConfigTable,
           "id;nameid;descrid;iconid;lootid;effecttype;effectvalue;timer;ishidden;isenabled\n");
  return tables;
}

// Gold, and nothing else, that the screens count and the buy spends.
struct Purse final : model::ILootHelper {
  Quad gold;
  // Refuses without touching the gold when there is too little; spending exactly what is there
  // succeeds. The loot type is ignored, so any spend is taken from the gold.
  bool Spend(config::LootType, Quad count, std::int32_t) override {
    if (gold < count) return false;
    gold = gold - count;
    return true;
  }
  // Every other loot type counts as zero, so a price checked against the wrong currency would look
  // unaffordable.
  Quad Count(config::LootType type, std::int32_t, model::LootStorageType) const override {
    return type == config::LootType::Gold ? gold : Quad::Zero;
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

struct Stats final : core::fakes::RecordingStats {
  std::map<StatType, Quad> values;
  // A stat that no test has set reads as zero, so a test sets only the ones it checks. The element
  // makes no difference.
  Quad GetStatValue(StatType type, model::Element) const override {
    const auto found = values.find(type);
    return found == values.end() ? Quad::Zero : found->second;
  }
};

// Records the hero events and buys a level of an item as the items controller does.
struct Recorder : generic::Tracked {
  // Hero and item events go into one list, so comparing it checks their order across both
  // notifiers as well.
  std::vector<std::string> events;
  // Buy dereferences this, so it must be set before the first item upgrade is sent; the fixture
  // does so before it subscribes the recorder.
  model::PVPProfile* profile = nullptr;
  void Create(std::int32_t id) { events.push_back("create " + std::to_string(id)); }
  void Activate(std::int32_t id) { events.push_back("activate " + std::to_string(id)); }
  // The step is written as its number, so HeroUpgradeStep::Ten reads x10.
  void Upgrade(std::int32_t id, model::HeroUpgradeStep step) {
    events.push_back("upgrade " + std::to_string(id) + " x" +
                     std::to_string(static_cast<std::int32_t>(step)));
  }
  // Raises the level by one inside the notification, so code that runs after the event already
  // sees it. It neither checks the level cap nor takes any gold.
  void Buy(std::int32_t id) {
    events.push_back("buy " + std::to_string(id));
    profile->SetItemLevel(id, profile->ItemLevel(id) + 1);
  }
};

// The shipped English texts with long ones for the items of the tables above.
class LongTexts {
 public:
  // Reads the English table, appends the long entries, writes the result as a language file in a
  // temporary folder and starts the shared Localization from it. The file must be written with the
  // same key that Init receives.
  LongTexts() {
    std::ifstream file(Root() / "texts" / "english.csv");
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    // The first line is read and dropped, so it never becomes an entry.
    std::getline(file, line);
    while (std::getline(file, line)) {
      // Splits at the first semicolon only, so a text may contain more of them. A line without one
      // is skipped.
      auto split = line.find(';');
      if (split != std::string::npos) entries.emplace_back(line.substr(0, split), line.substr(split + 1));
    }
    entries.emplace_back("ITEM_LONG", "Gauntlets of the Unyielding Ashen Duelist");
    entries.emplace_back("ITEM_LONG_D",
                         "Every blow against a rival lands harder, and harder still as the gauntlets grow.");
    entries.emplace_back("ABILITY_LONG", "Crushing Grip of the Long Marches");
    entries.emplace_back("ABILITY_LONG_D",
                         "Taps strike far harder for the rest of the duel, however long it lasts.");
    // The folder's name depends only on the process id, so an earlier process with the same id may
    // have left files in it.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    const std::vector<std::uint8_t> key = {5, 1, 9};
    // These checks are EXPECT because a fatal ASSERT returns from the function, which gtest does
    // not support in a constructor.
    EXPECT_TRUE(platform::WriteFileAtomically(_folder / localization::Localization::FileNameOf("english"),
                                              localization::MakeLanguageFile(entries, key))
                    .Ok());
    EXPECT_TRUE(localization::Localization::Shared().Init("english", _folder.string() + "/", std::nullopt,
                                                          key, true));
  }
  // Localization is shared by the whole process, so it is cleared here to keep these texts out of
  // later tests.
  ~LongTexts() {
    localization::Localization::Shared().Clear();
    std::filesystem::remove_all(_folder);
  }

 private:
  // The process id keeps test programs that run side by side out of each other's folders. The path
  // is initialised before the constructor's body, which already uses it.
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("orvik_pvp_texts_" + std::to_string(::getpid()));
};

// Width and Height set both the host's screen and the canvas scaler's reference, so the views are
// laid out at their reference size. Both mediators are wired in the constructor but bound only by
// OpenScreen and OpenDetails, which leaves a test free to set levels, gold and stats first.
template <int Width, int Height>
class ScreensFixture : public ::testing::Test {
 public:
  ScreensFixture() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), Root());
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The canvas is a template given as text, because its reference size depends on the fixture's
    // parameters.
    library->AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                          std::to_string(Width) + ", " + std::to_string(Height) +
                                          "\"/></Canvas>");
    canvas = &library->Instantiate("test/canvas", nullptr);
    config::testing::ConfigurePass(items, ItemTables());

    recorder.profile = &profile;
    // The recorder takes the place of the controllers that would carry out these requests. For
    // heroes it only logs them; for items it also raises the level.
    pvpItems.Subscribe<model::PVPItemsEvents::DoItemUpgrade>(&recorder, &Recorder::Buy);
    heroes.Subscribe<model::HeroesEvents::CreateBaseHero>(&recorder, &Recorder::Create);
    heroes.Subscribe<model::HeroesEvents::DoHeroActivation>(&recorder, &Recorder::Activate);
    heroes.Subscribe<model::HeroesEvents::DoHeroUpgrade>(&recorder, &Recorder::Upgrade);
    details.PvpItemsNotifier = &pvpItems;
    details.CurrencyNotifier = &currency;
    details.PVPItemsConfig = &items;
    details.PVPProfile = &profile;
    details.LootHelper = &purse;
    // The screen and the details share the notifiers, the item table and the purse, so one
    // GoldChanged event concerns both, and both count the same gold.
    screen.ItemExpandedMediator = &details;
    screen.GameplayNotifier = &gameplay;
    screen.PvpItemsNotifier = &pvpItems;
    screen.HeroesNotifier = &heroes;
    screen.CurrencyNotifier = &currency;
    screen.PVPItemsConfig = &items;
    screen.HeroesProfile = &heroProfile;
    screen.LootHelper = &purse;
    screen.ClickerStats = &stats;
    screen.GameSettings = &settings;
  }
  // Unbinds the mediators while the views and notifiers still exist. A test may have opened
  // neither view, so Remove has to work on a mediator that was never initialised.
  ~ScreensFixture() override {
    screen.Remove();
    details.Remove();
  }

  // A failed ASSERT ends only this helper and not the calling test. The frames run after binding
  // so that layout has been done before a test reads bounds.
  void OpenScreen() {
    pvpView = library->Instantiate("pvp/items/pvp_view", canvas).GetComponent<PVPUIView>();
    ASSERT_NE(pvpView, nullptr);
    screen.Initialize({static_cast<ui::BaseView*>(pvpView)});
    host.RunFrames(2);
  }
  // The item travels through the shared preferences, so it must be stored before Initialize. Each
  // call creates another view and leaves the earlier one under the canvas; a test that opens a
  // second item calls details.Remove first.
  void OpenDetails(std::int32_t item) {
    engine::PlayerPrefsWithCache::Shared().SetInt(ExpandedEntryIndexKey, item);
    detailsView =
        library->Instantiate("pvp/items/item_expanded_view", canvas).GetComponent<PVPItemExpandedUIView>();
    ASSERT_NE(detailsView, nullptr);
    details.Initialize({static_cast<ui::BaseView*>(detailsView)});
    host.RunFrames(2);
  }
  // A missing node throws, which gtest reports as a failure carrying the name. The node found must
  // itself carry the label.
  std::string Text(const platform::Node& root, std::string_view name) {
    const platform::Node* found = Deep(root, name);
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not there");
    return std::string(found->GetComponent<platform::Label>()->Text());
  }
  // Collects the cells from the node tree, not from the view's item list. A caller that wants only
  // the cells on show has to check ActiveInHierarchy.
  std::vector<PVPItemUIItem*> Cells() {
    std::vector<PVPItemUIItem*> cells;
    for (auto* cell : pvpView->OwnerNode().template GetComponentsInChildren<PVPItemUIItem>())
      cells.push_back(cell);
    return cells;
  }

  // Declared first, so the texts are loaded before the host and the templates exist and are
  // cleared only after these are gone.
  LongTexts texts;
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* canvas = nullptr;
  config::PVPItemsConfig items;
  model::PVPProfile profile;
  model::HeroesProfile heroProfile;
  model::GameSettings settings;
  Purse purse;
  Stats stats;
  framework::Notifier<model::IPVPItemsEvent> pvpItems;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IHeroesEvent> heroes;
  Recorder recorder;
  // The mediators come after everything they point to, and screen after details, which it refers
  // to, so destruction in reverse order never leaves either with a dangling pointer.
  PVPItemExpandedUIMediator details;
  PVPUIMediator screen;
  PVPUIView* pvpView = nullptr;
  PVPItemExpandedUIView* detailsView = nullptr;
};

using PvpItemScreensTest = ScreensFixture<720, 1280>;

TEST_F(PvpItemScreensTest, TheSummaryCountsAbilitiesByTheirOwnKind) {
  auto info = BuildItemInfo(items, profile, 2);
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->CurrentLevelBonusValue, 0) << "nothing bought";
  // Level 1 gives 0.2, and ability 21, unlocked at that level, multiplies the whole: 1.2 * 1.1 - 1
  // = 0.32.
  EXPECT_NEAR(info->NextLevelBonusValue, (0.2 + 1) * 1.1 - 1, 1e-12)
      << "the ability at 1 counts for the next";
  // The price of a level includes the ability it unlocks: 100 for the item and 10 for ability 21.
  EXPECT_EQ(info->NextUpgradeCost, Quad(100 + 10));
  profile.SetItemLevel(2, 1);
  // Level 2 gives 2 * 0.2 = 0.4 and unlocks the second ability of 1.1: 1.4 * 1.21 - 1 = 0.694.
  EXPECT_NEAR(BuildItemInfo(items, profile, 2)->NextLevelBonusValue, (0.4 + 1) * 1.1 * 1.1 - 1, 1e-12);
  profile.SetItemLevel(1, 10);
  // Level 10 gives 10 * 0.05 = 0.5. Ability 11 has the item's own kind, so it multiplies one plus
  // the bonus: 1.5 * 1.1 - 1 = 0.65. The health ability multiplies the finished bonus instead:
  // 0.65 * 1.2 = 0.78.
  EXPECT_NEAR(BuildItemInfo(items, profile, 1)->CurrentLevelBonusValue, ((0.5 + 1) * 1.1 - 1) * 1.2, 1e-12)
      << "health multiplies, the active ability changes nothing";
  // No table row has id 99, and the result is then empty.
  EXPECT_FALSE(BuildItemInfo(items, profile, 99));

  // One case for each way of writing a value: a signed percentage, the same rounded to one decimal
  // (0.4521 to 45.2), a plain factor for health, and a percentage without a sign for dodge.
  const struct {
    double value;
    PVPItemBonusType type;
    const char* text;
  } cases[] = {
      {0.25, PVPItemBonusType::ClickDamageMultiplier, "+25%"},
      {0.4521, PVPItemBonusType::PVPMultiplier, "+45.2%"},
      {3, PVPItemBonusType::PVPHealthMultiplier, "x3"},
      {0.075, PVPItemBonusType::Dodge, "7.5%"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStatValue(c.value, c.type), c.text);
  // Undefined has no way of being written, so it throws instead of giving an empty text.
  EXPECT_THROW(FormatStatValue(1, PVPItemBonusType::Undefined), std::out_of_range);
}

TEST_F(PvpItemScreensTest, TheDetailsBuyAndShowTheNewLevelOrHideTheButtonWhenCapped) {
  purse.gold = Quad(50);
  OpenDetails(3);
  const platform::Node& root = detailsView->OwnerNode();
  EXPECT_EQ(Text(root, "_levelText"), "0/2");
  EXPECT_EQ(Text(root, "_buyCaption"), "Buy");
  EXPECT_TRUE(detailsView->BuyShown());
  EXPECT_FALSE(detailsView->BuyEnabled()) << "50 gold of 100";
  purse.gold = Quad(1000);
  // The purse does not announce its changes, so without this event the button would keep the state
  // it had at 50 gold.
  currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_TRUE(detailsView->BuyEnabled());
  // No frame runs between the click and the checks, so the request, the new level set by
  // Recorder::Buy and the refresh of the view must all happen inside this call.
  detailsView->OnBuyClick();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"buy 3"}));
  EXPECT_EQ(Text(root, "_levelText"), "1/2");
  EXPECT_EQ(Text(root, "_buyCaption"), "Upgrade");
  // Item 3 has a maxlevel of 2, so this buy reaches the cap.
  detailsView->OnBuyClick();
  EXPECT_EQ(Text(root, "_levelText"), "2") << "a capped item shows no maximum";
  EXPECT_FALSE(detailsView->BuyShown());
  EXPECT_FALSE(Deep(root, "_nextBonusRoot")->ActiveSelf());

  details.Remove();
  // Level 5 puts the second ability exactly on its threshold, with the first below it and the
  // third, at 10, still out of reach.
  profile.SetItemLevel(1, 5);
  OpenDetails(1);
  const auto& rows = detailsView->AbilityRows();
  ASSERT_GE(rows.size(), 3U);
  EXPECT_FALSE(rows[0]->Locked());
  EXPECT_FALSE(rows[1]->Locked()) << "an ability at the item's own level is unlocked";
  EXPECT_TRUE(rows[2]->Locked());
  EXPECT_EQ(Text(rows[2]->OwnerNode(), "_levelRequired").find("10") != std::string::npos, true);
  EXPECT_FALSE(rows[3]->OwnerNode().ActiveSelf());
}

TEST_F(PvpItemScreensTest, ThePvpScreenShowsStatsRowsAndSendsTheHeroAndItemActions) {
  // This stat is a whole factor, so 1 is taken off before it is shown: 1.25 reads +25%. Dodge is a
  // plain fraction, and 0.1234 reads 12.34% with both decimals.
  stats.values[StatType::PVPMultiplier] = Quad(1.25);
  stats.values[StatType::PVPDodge] = Quad(0.1234);
  profile.SetItemLevel(1, 5);
  purse.gold = Quad(100);
  OpenScreen();
  EXPECT_EQ(pvpView->StatText(StatType::PVPMultiplier), "+25%");
  EXPECT_EQ(pvpView->StatText(StatType::PVPDodge), "12.34%");
  ASSERT_EQ(pvpView->Items().size(), 3U);

  auto cells = Cells();
  ASSERT_FALSE(cells.empty());
  PVPItemUIItem* first = cells.front();
  // Item 1 is at level 5, so its abilities from levels 1 and 5 have icons, while the extra icon
  // names level 10, where the next one unlocks.
  EXPECT_EQ(first->ShownAbilityIcons(), (std::vector<std::string>{"pvp_ability_1", "pvp_ability_2"}));
  EXPECT_EQ(first->ExtraIconLevel(), 10);

  // Hire, activate, then upgrade with the step, which the heroes screen shares.
  pvpView->BuyHeroButtonClicked.Dispatch();
  // The same button sends a different request as the profile changes: create with no hero,
  // activate for a hero whose level is left at its default, and upgrade at level 3. The recorder
  // only logs these, so the test updates the profile itself between clicks.
  model::HeroData hero;
  hero.ConfigId = 1;
  heroProfile.Update({hero});
  pvpView->BuyHeroButtonClicked.Dispatch();
  hero.Level = 3;
  heroProfile.Update({hero});
  // Comes before the third click on the hero button, so that the upgrade carries the new step.
  pvpView->MultiplierButtonClicked.Dispatch();
  pvpView->BuyHeroButtonClicked.Dispatch();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create 1", "activate 1", "upgrade 1 x10"}));
  EXPECT_EQ(settings.MultButtonState(), static_cast<std::int32_t>(model::HeroUpgradeStep::Ten));
  // The count is the length of the full cycle of steps, so adding or removing a step means
  // changing it here.
  for (int i = 0; i < 6; ++i) pvpView->MultiplierButtonClicked.Dispatch();
  EXPECT_EQ(screen.MultButtonState(), model::HeroUpgradeStep::Ten) << "six steps round";

  // A buy refreshes its own row; a gold change refreshes the purchase state of all.
  recorder.events.clear();
  first->OnBuyClick();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"buy 1"}));
  // The level went from 5 to 6 without a new call to OpenScreen, so the item list was refreshed in
  // place.
  EXPECT_EQ(pvpView->Items()[0].Info.CurrentLevel, 6);
  // The first level of item 2 costs 100 plus 10 for the ability it unlocks, and the purse held
  // only 100 before the buy.
  EXPECT_FALSE(pvpView->Items()[1].CanPurchase) << "110 gold needed";
  purse.gold = Quad(1000);
  currency.Notify<model::CurrencyEvents::GoldChanged>();
  EXPECT_TRUE(pvpView->Items()[1].CanPurchase);
}

// Each item names what its bonus grows beside the bonus's icon, before its value, in its cell of the
// list and in its details, and the details name the level before its figure, where an icon stood before
// a bare "+5%" and the level was a bare "0/2".
TEST_F(PvpItemScreensTest, AnItemsBonusAndLevelAreNamedBeforeTheirFigures) {
  const auto bounds = [](const platform::Node& node) {
    return platform::RectTransform::Find(node)->WorldBounds();
  };
  // The caption ends before the figure starts, on its line.
  const auto before = [&](const platform::Node& caption, const platform::Node& figure) {
    // Across, the caption may reach one unit past the figure's left edge, which allows for
    // rounding: a caption from 10 with width 50 passes for a figure at 60. Up and down, the boxes
    // only need to overlap, so different font sizes on one line still pass.
    const platform::Rect a = bounds(caption);
    const platform::Rect b = bounds(figure);
    return a.x + a.width <= b.x + 1 && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  OpenScreen();
  std::vector<std::string> named;
  for (PVPItemUIItem* cell : Cells()) {
    // Cells that are not on show are passed over, so the list below holds just the names a player
    // would see.
    if (!cell->OwnerNode().ActiveInHierarchy()) continue;
    const platform::Node* caption = Deep(cell->OwnerNode(), "_statCaption");
    const platform::Node* value = Deep(cell->OwnerNode(), "_statValue");
    ASSERT_TRUE(caption != nullptr && value != nullptr);
    named.push_back(Text(cell->OwnerNode(), "_statCaption"));
    EXPECT_TRUE(before(*caption, *value))
        << named.back() << " stands before " << Text(cell->OwnerNode(), "_statValue");
  }
  // Sorted so that the comparison does not depend on the order of the rows.
  std::ranges::sort(named);
  EXPECT_EQ(named, (std::vector<std::string>{"Damage", "Health", "Tap damage"}));
  // The details open under the same canvas, so the list is switched off first.
  pvpView->OwnerNode().SetActive(false);

  for (const auto& [item, name] :
       {std::pair<std::int32_t, const char*>{1, "Tap damage"}, {2, "Damage"}, {3, "Health"}}) {
    // Also runs in the first round, when the details have not been opened yet.
    details.Remove();
    OpenDetails(item);
    const platform::Node& root = detailsView->OwnerNode();
    EXPECT_EQ(Text(root, "_statCaption"), name) << "item " << item;
    EXPECT_TRUE(before(*Deep(root, "_statCaption"), *Deep(root, "_currentBonus"))) << "item " << item;
    EXPECT_EQ(Text(root, "LevelCaption"), "Level");
    EXPECT_TRUE(before(*Deep(root, "LevelCaption"), *Deep(root, "_levelText"))) << "item " << item;
    detailsView->OwnerNode().SetActive(false);
  }
}

// Both orientations share this check. It sets up levels, stats and gold, then shows the list and
// the details one after the other, capturing each and checking its pictures and labels. Capturing
// needs a GL context, so the callers test for one first.
template <int W, int H>
void LooksRight(ScreensFixture<W, H>& f, const std::string& name) {
  platform::Renderer renderer;
  auto look = [&](const platform::Node& root, const std::string& shot) {
    f.host.RunFrames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    // A failed capture leaves only this lambda, so the other view is still checked.
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
    // Asks each visible label whether its text fits, so clipping is found without comparing
    // pictures. The long names and descriptions from LongTexts put the item and ability labels
    // under strain.
    for (platform::Label* label : root.template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  f.stats.values[StatType::PVPMultiplier] = Quad(1.25);
  f.stats.values[StatType::PVPHealth] = Quad(123456789.0);
  f.stats.values[StatType::PVPArmor] = Quad(0.2);
  f.stats.values[StatType::PVPDodge] = Quad(0.0725);
  // The levels put different rows side by side: item 1 has unlocked and locked abilities, item 2
  // has nothing bought, and item 3 is capped at 2. The 120 gold set below covers the 110 that item
  // 2 costs.
  f.profile.SetItemLevel(1, 5);
  f.profile.SetItemLevel(3, 2);
  f.purse.gold = Quad(120);
  f.OpenScreen();
  look(f.pvpView->OwnerNode(), name + "_screen");
  // The capture takes in the whole canvas, so the list must be off before the details are opened
  // or it would be in their picture too.
  f.pvpView->OwnerNode().SetActive(false);
  f.OpenDetails(1);
  look(f.detailsView->OwnerNode(), name + "_details");
  // The details are as tall as what they show: the abilities' frame ends under the last of them, where
  // it ran down the screen's whole height under three rows.
  platform::Node* content = Deep(f.detailsView->OwnerNode(), "_abilitiesContent");
  platform::Node* frame = Deep(f.detailsView->OwnerNode(), "_abilitiesScroll");
  ASSERT_TRUE(content && frame);
  // Starts at the frame's top and moves down to the lowest bottom edge among the active rows. Here
  // y is the bottom edge and Top() the upper one, so lower on the screen means smaller. With no
  // active row it stays at the top, and the gap measured below is the frame's full height.
  float lowest = platform::RectTransform::Of(*frame).WorldBounds().Top();
  for (std::size_t i = 0; i < content->ChildCount(); ++i)
    if (content->Child(i).ActiveSelf())
      lowest = std::min(lowest, platform::RectTransform::Of(content->Child(i)).WorldBounds().y);
  // The gap between the last row and the frame's bottom must stay under 40 units: a row ending at
  // 130 over a frame ending at 100 leaves 30 and passes.
  EXPECT_LT(lowest - platform::RectTransform::Of(*frame).WorldBounds().y, 40.0F)
      << name << ": the abilities' frame stands empty under its rows";
}

TEST_F(PvpItemScreensTest, TheScreensShowWithNothingClipped) {
  // Only the capture needs a GL context, so a machine without one skips this test and still runs
  // the others.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "pvp_items_portrait");
}

using PvpItemScreensLandscapeTest = ScreensFixture<1280, 720>;

TEST_F(PvpItemScreensLandscapeTest, TheScreensShowWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // The name is different from the portrait one, so the saved pictures of the two runs do not
  // overwrite each other.
  LooksRight(*this, "pvp_items_landscape");
}

}  // namespace
}  // namespace orvik::features::pvp
