/*
 * Puts loot popups and the chest screen through real UI frames, then checks both the captured
 * picture and the node tree behind it. Rarity and Item make the sample data, which a test wraps in
 * a popup's argument object and hands to ui.popups. The live popup is then fetched from the popup
 * storage, its frames are run, and its nodes, labels and sprites are read. Popups are closed
 * between showings because the fixture's single ui serves a whole test. The suite is parameterised
 * by screen size, so expectations have to hold for every size in ui::testing::Screens().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "features/loot/chest_info.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/install.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/loot_popups.h"
#include "features/loot/pack_popups.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/popups/loot_hint_component.h"
#include "ui/popups/popup_storage.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::loot {
namespace {

using generic::Quad;

// Colour and id are independent here: the id goes only into Id and the name key, so id 4 gives
// "LOOT_RARITY_4" whatever colour is passed. Each call makes a new object, so changing one item's
// rarity leaves the others as they were.
std::shared_ptr<model::LootRarityEntry> Rarity(generic::Color color, std::int32_t id) {
  auto rarity = std::make_shared<model::LootRarityEntry>();
  rarity->Id = id;
  rarity->Color = color;
  rarity->Intensity = 0.3F;
  rarity->NameKey = "LOOT_RARITY_" + std::to_string(id);
  return rarity;
}

// The count is stored twice, as the number in Count and as ungrouped digits in Text, so 125000
// gives the text "125000". The rarity picks both the colour and the id of the item's rarity entry,
// and has to lie between 0 and 4.
std::shared_ptr<model::LootUIItemData> Item(std::int32_t id, const char* icon, const char* title,
                                            std::int64_t count,
                                            config::LootType type = config::LootType::Trash, int rarity = 0) {
  // Indexed directly by rarity, with no bounds check, which is why the loops below pass i % 5 or 4
  // - i % 5. A sixth rarity needs a sixth colour here first.
  static const generic::Color colours[] = {{0.78F, 0.77F, 0.8F, 1},
                                           {0.42F, 0.82F, 0.35F, 1},
                                           {0.29F, 0.63F, 0.94F, 1},
                                           {0.69F, 0.42F, 0.94F, 1},
                                           {0.96F, 0.69F, 0.25F, 1}};
  auto item = std::make_shared<model::LootUIItemData>();
  item->Id = id;
  item->Icon = icon;
  item->Title = title;
  item->Count = Quad(count);
  item->Text = std::to_string(count);
  item->Type = type;
  item->Rarity = Rarity(colours[rarity], rarity);
  item->Desc = "Dug out of the crypt's walls. Crafters grind it into their brews.";
  return item;
}

// Every loot popup and the chest screen drawn as the player sees them, in both orientations. Set
// ORVIK_SAVE_RENDERS to a folder to look at the pictures.
class LootPopupsRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  // Registers the components, maps the chest view and loads the theme before SetUp calls
  // ui.Start(). The theme check is an EXPECT because GoogleTest's ASSERT macros return from the
  // function and can't be used in a constructor.
  LootPopupsRenderTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    // The factory hands out the address of the fixture's own member and allocates nothing, so the
    // mediator lives exactly as long as the fixture.
    ui.map.Add(model::ViewType::ChestInfoView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &quiet; });
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  // A skip or a failed ASSERT here keeps the test body from running, so the tests can use renderer
  // without testing it for null. The renderer is made last, once a shared window is known to
  // exist.
  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    renderer = std::make_unique<platform::Renderer>();
  }
  // Runs three frames, captures the whole screen and saves it under the name joined with the
  // screen's. Pictures are checked over all of ui.root, but labels only under the node passed in.
  // The ASSERT on the capture leaves this method only, so the calling test goes on after it.
  void Check(platform::Node& shown, const std::string& what) {
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), what + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << what + "_" + ui::testing::ScreenName(GetParam());
    // The checks inside are EXPECTs, so one run reports every faulty label with its path and text
    // instead of stopping at the first.
    ForEachLabel(shown, [&](platform::Label& label) {
      EXPECT_FALSE(label.Overflows())
          << what << ": " << label.OwnerNode().Path() << " \"" << label.Text() << "\"";
      platform::Rect bounds = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
      // World y grows upwards, so y is a label's foot and y + height its top. Half a pixel is
      // allowed for rounding: on an image 1080 high a top at 1080.4 passes and one at 1081 fails.
      // Left and right edges aren't compared with the image here.
      EXPECT_GE(bounds.y, -0.5F) << what << ": " << label.OwnerNode().Path();
      EXPECT_LE(bounds.y + bounds.height, static_cast<float>(image.Value().Height()) + 0.5F) << what;
    });
  }
  // Depth-first search that starts with the node itself and returns the first exact match, or
  // null. It goes through inactive nodes too, which the bank lot test needs: it looks up hidden
  // parts and then asks whether they are active.
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (platform::Node* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  // An inactive node ends the walk for its whole subtree, so hidden modes and templates are
  // neither measured nor counted. A node's own label is visited before those of its children.
  static void ForEachLabel(platform::Node& node, const std::function<void(platform::Label&)>& visit) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = node.GetComponent<platform::Label>()) visit(*label);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachLabel(node.Child(i), visit);
  }
  // P is named by the caller and A is deduced from the arguments. The popup is closed before
  // returning, so a test that wants to look at its nodes after the picture has to call ShowPopup
  // and Check itself, as the shards test does.
  template <class P, class A>
  void Show(std::shared_ptr<A> args, const std::string& what) {
    ui.popups->ShowPopup<P>(args);
    Check(ui.container.Resolve<ui::IPopupStorage>()->GetPopup<P>()->OwnerNode(), what);
    ui.popups->CloseAllPopups();
  }

  // The chest screen is filled by hand here.
  struct QuietMediator final : framework::IMediator {
    // Empty, so opening the chest view puts no data in it through the mediator; what
    // TheChestScreen draws comes from its own SetData call.
    void Initialize(const std::vector<std::any>&) override {}
    void Remove() override {}
  } quiet;
  // Members are destroyed in reverse order: renderer goes first, then ui, and only then texts and
  // quiet. Moving quiet below ui would leave the view map holding the address of a destroyed
  // mediator while ui is torn down.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
};

// One argument object serves both showings. Data, Count, Title and Message are replaced for the
// gold, while TopIcon keeps "opened_pack" from the first, so the second layout is drawn with a top
// icon set as well.
TEST_P(LootPopupsRenderTest, OneIssuedItemInTheLayoutOfItsKind) {
  auto args = std::make_shared<LootIssuedUIPopupArgs>();
  args->Data = Item(3, "loot_mat_9", "Fine Skull", 12, config::LootType::Trash, 2);
  args->Count = Quad(12);
  args->Title = "New Loot";
  args->Message = "x12\nFine Skull";
  args->TopIcon = "opened_pack";
  Show<LootIssuedUIPopup>(args, "loot_issued_expendable");
  args->Data = Item(1, "loot_0", "Gold", 125000, config::LootType::Gold);
  args->Count = Quad(125000);
  args->Title = "Treasure!";
  args->Message = "It has been added to your stores.";
  Show<LootIssuedUIPopup>(args, "loot_issued_gold");
}

// The same depth-first search as the fixture's Named, here as a free function; null means that no
// node below or at the start has the name.
platform::Node* Descendant(platform::Node& node, std::string_view name) {
  if (node.Name() == name) return &node;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (platform::Node* found = Descendant(node.Child(i), name)) return found;
  return nullptr;
}

// A hero's shards show those held before and after against his price on two gauges over one track: bars
// in their own gold with no knob, where the slider's template drew a knob to drag at each and, as controls
// that could not be used, both grey.
TEST_P(LootPopupsRenderTest, HeroShardsShowTheirGainOnGaugesInTheirOwnColours) {
  auto args = std::make_shared<LootIssuedUIPopupArgs>();
  args->Data = Item(7, "", "Shards of Brother Aldo", 12, config::LootType::HeroShard);
  args->Count = Quad(12);
  // The numbers agree with each other: 30 held plus the 12 given make 42, which against a price of
  // 60 is half before and 70 percent after. Keep the sum right when changing one of them.
  args->CountBefore = Quad(30);
  args->CountAfter = Quad(42);
  args->CountMax = Quad(60);
  args->Title = "Hero Shards";
  args->Message = "Gather 60 to call him.";
  // Shown by hand and not through Show, which would close the popup before its gauges could be
  // inspected.
  ui.popups->ShowPopup<LootIssuedUIPopup>(args);
  platform::Node& popup =
      ui.container.Resolve<ui::IPopupStorage>()->GetPopup<LootIssuedUIPopup>()->OwnerNode();
  Check(popup, "loot_issued_shards");
  int gauges = 0;
  for (const char* name : {"_previousProgress", "_currentProgress"}) {
    platform::Node* node = Descendant(popup, name);
    // Fatal, because the lines below dereference the node and its slider.
    ASSERT_NE(node, nullptr) << name;
    auto* slider = node->GetComponent<platform::Slider>();
    ASSERT_NE(slider, nullptr) << name;
    EXPECT_EQ(slider->Handle(), nullptr) << name << " draws a knob to drag";
    EXPECT_TRUE(slider->IsGauge()) << name;
    // Climbs from the fill up to and including the popup's own node, since a grey look set on a
    // parent would tint the fill as well. The loop stops at the popup's parent, and a node without
    // a RectTransform has no look to test and passes.
    for (const platform::Node* at = slider->Fill(); at != nullptr && at != popup.Parent(); at = at->Parent())
      EXPECT_TRUE(platform::RectTransform::Find(*at) == nullptr ||
                  platform::RectTransform::Find(*at)->Look().Plain())
          << at->Path() << " draws " << name << " grey";
    ++gauges;
  }
  EXPECT_EQ(gauges, 2);
  ui.popups->CloseAllPopups();
}

TEST_P(LootPopupsRenderTest, ManyItemsChestLootCollectedLootAndTheHint) {
  auto many = std::make_shared<MultiplyLootIssuedUIPopupArgs>();
  const char* icons[] = {"loot_mat_0",  "loot_mat_5", "loot_mat_10", "loot_mat_16",
                         "loot_mat_22", "loot_11",    "loot_0"};
  for (int i = 0; i < 7; ++i) {
    auto entry = std::make_shared<LootIssuedUIPopupArgs>();
    // Counts run 3, 10, 17 and on to 45, rarities go 0 to 4 and then 0 and 1 again, and the
    // seventh entry alone is Gold, so one picture holds all five colours and two kinds of loot.
    entry->Data = Item(i + 1, icons[i], "Item", 3 + i * 7,
                       i == 6 ? config::LootType::Gold : config::LootType::Trash, i % 5);
    entry->Count = entry->Data->Count;
    many->Items.push_back(entry);
  }
  many->Count = 7;
  Show<MultiplyLootIssuedUIPopup>(many, "loot_issued_many");

  std::vector<std::shared_ptr<const model::LootUIItemData>> contents;
  // The remainder is taken first, so rarities fall from 4 to 0 and the sixth item starts again at
  // 4. Counts go from 2 to 7, and the gold icon at the end of the list is left out.
  for (int i = 0; i < 6; ++i)
    contents.push_back(Item(i + 1, icons[i], "Item", 2 + i, config::LootType::Trash, 4 - i % 5));
  Show<ChestOpenedUIPopup>(std::make_shared<ChestOpenedUIPopupArgs>(contents, nullptr), "chest_opened");

  auto collected = std::make_shared<model::CollectedLootPopupArgs>();
  // The very items the chest popup has just shown, shared and not copied. The list holds pointers
  // to const, so neither popup can change them through it for the other.
  collected->Loot = contents;
  collected->ShowInfo = true;
  collected->LinesCount = 1;
  Show<CollectedLootUIView>(std::make_shared<CollectedLootUIPopupArgs>(collected), "collected_loot");

  auto hint = std::make_shared<model::LootHintPopupArgs>();
  hint->Icon = "loot_mat_rand_1";
  hint->Title = "Gloom Ember";
  hint->Description = "A coal that burns without light. Any pot takes it, and it never spoils a brew.";
  hint->Count = Quad(17);
  // Built directly because Item's table stops at rarity 4; this one has a colour of its own and
  // the name key "LOOT_RARITY_10".
  hint->Rarity = Rarity({1, 0.35F, 0.48F, 1}, 10);
  Show<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(hint), "loot_hint");
}

// The collected loot takes one place an item, the places centred in their box, as one chest's
// shards do; where the popup asks for more rows than the loot fills, whole rows of empty places
// stand under it.
TEST_P(LootPopupsRenderTest, CollectedLootTakesOnePlaceAnItemCentredInItsBox) {
  struct Case {
    int items;
    std::int32_t fewestRows;
    std::size_t places;
  };
  // A row holds four places. Six items with one row asked for get six places, not eight, so a
  // started row isn't filled up. Four rows asked for give 16 places, both for one item and for
  // nine, which by themselves need three rows.
  const Case cases[] = {{1, 1, 1}, {3, 1, 3}, {4, 1, 4}, {6, 1, 6}, {1, 4, 16}, {9, 4, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, at least " << c.fewestRows << " rows");
    auto args = std::make_shared<model::CollectedLootPopupArgs>();
    for (int i = 0; i < c.items; ++i) args->Loot.push_back(Item(i + 1, "loot_mat_5", "Item", 3));
    args->LinesFillCount = c.fewestRows;
    // Division rounded up to whole rows: 4 items give 7 / 4 = 1, 6 give 9 / 4 = 2 and 9 give 12 /
    // 4 = 3.
    args->LinesCount = (c.items + 3) / 4;
    ui.popups->ShowPopup<CollectedLootUIView>(std::make_shared<CollectedLootUIPopupArgs>(args));
    ui.Frames(3);
    platform::Node& popup =
        ui.container.Resolve<ui::IPopupStorage>()->GetPopup<CollectedLootUIView>()->OwnerNode();
    std::vector<platform::Node*> places;
    platform::Node* box = nullptr;
    // A std::function and not auto, because the lambda has to call itself by name. It returns at
    // inactive nodes, so only places that are really shown are counted.
    std::function<void(platform::Node&)> walk = [&](platform::Node& node) {
      if (!node.ActiveInHierarchy()) return;
      if (node.Name() == "_scrollBox") box = &node;
      if (node.GetComponent<CollectedLootUIItemButton>() != nullptr) places.push_back(&node);
      for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
    };
    walk(popup);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(places.size(), c.places);
    // front() and places[firstRow - 1] below need at least one place; with none, firstRow - 1
    // would wrap round to a huge index.
    if (places.empty()) continue;
    // The first row's places stand in the middle of the box.
    const std::size_t firstRow = std::min<std::size_t>(places.size(), 4);
    const platform::Rect left = platform::RectTransform::Of(*places.front()).WorldBounds();
    const platform::Rect right = platform::RectTransform::Of(*places[firstRow - 1]).WorldBounds();
    const platform::Rect frame = platform::RectTransform::Of(*box).WorldBounds();
    // Compares the middle of the row's outer edges with the middle of the box. A row from 100 to
    // 380 has its middle at 240, and so has a box at 90 that is 300 wide.
    EXPECT_NEAR((left.x + right.x + right.width) / 2, frame.x + frame.width / 2, 1.5F);
    ui.popups->CloseAllPopups();
    ui.Frames(1);
  }
}

// What a chest gave stands in a box as wide as its items and tall enough for their rows, each item
// whole in it: one coin stood at the left of a box across the dialog, its count cut by the box's foot.
TEST_P(LootPopupsRenderTest, AnOpenedChestsItemsStandWholeInABoxAsWideAsThey) {
  // One item, a few, and six, so that a box of fixed width can't satisfy all three.
  for (const int items : {1, 3, 6}) {
    SCOPED_TRACE(testing::Message() << items << " items");
    std::vector<std::shared_ptr<const model::LootUIItemData>> contents;
    for (int i = 0; i < items; ++i) contents.push_back(Item(i + 1, "loot_mat_5", "Item", 50));
    ui.popups->ShowPopup<ChestOpenedUIPopup>(std::make_shared<ChestOpenedUIPopupArgs>(contents, nullptr));
    ui.Frames(3);
    platform::Node& popup =
        ui.container.Resolve<ui::IPopupStorage>()->GetPopup<ChestOpenedUIPopup>()->OwnerNode();
    platform::Node* box = nullptr;
    std::vector<platform::Rect> cells;
    std::function<void(platform::Node&)> walk = [&](platform::Node& node) {
      if (!node.ActiveInHierarchy()) return;
      if (node.Name() == "_scrollBox") box = &node;
      // The component marks a node as an item's cell, so cells are found wherever the layout nests
      // them. Their world bounds can be compared directly with those of the viewport.
      if (node.GetComponent<CraftLootUIItem>() != nullptr)
        cells.push_back(platform::RectTransform::Of(node).WorldBounds());
      for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
    };
    walk(popup);
    ASSERT_NE(box, nullptr);
    // Fatal, since cells.front() is used below and has to exist.
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(items));
    // The items are measured against the viewport inside the scroll box, not against the box
    // itself.
    platform::Node* viewport = box->Find("viewport");
    ASSERT_NE(viewport, nullptr);
    const platform::Rect view = platform::RectTransform::Of(*viewport).WorldBounds();
    // Starts with the edges swapped, left at the view's right side and right at its left side, so
    // that the first cell standing inside the view replaces both.
    float left = view.Right(), right = view.x;
    for (const platform::Rect& cell : cells) {
      // Foot and top are both tested, so a count cut off at the bottom of the box fails here even
      // when the cell's width is right.
      EXPECT_GE(cell.y, view.y - 0.5F) << "a cell's foot stands in the box";
      EXPECT_LE(cell.Top(), view.Top() + 0.5F);
      left = std::min(left, cell.x);
      right = std::max(right, cell.Right());
    }
    // The items' row takes the box's width, at most a cell's gap to spare on either side.
    EXPECT_LT(view.width - (right - left), cells.front().width * 0.2F) << "the box is as wide as its items";
    ui.popups->CloseAllPopups();
    ui.Frames(1);
  }
}

// Loot given at once, as the mines' souls collected together, stands in a box as wide as its widest
// group: one item stood at the left of a box across the whole dialog.
TEST_P(LootPopupsRenderTest, LootGivenAtOnceStandsInABoxAsWideAsItsWidestGroup) {
  for (const int items : {1, 3, 7}) {
    SCOPED_TRACE(testing::Message() << items << " items");
    auto many = std::make_shared<MultiplyLootIssuedUIPopupArgs>();
    // Every item has the default type Trash, so nothing is split by kind and the width under test
    // is that of a single group.
    for (int i = 0; i < items; ++i) {
      auto entry = std::make_shared<LootIssuedUIPopupArgs>();
      entry->Data = Item(i + 1, "loot_mat_5", "Item", 17);
      entry->Count = entry->Data->Count;
      many->Items.push_back(entry);
    }
    many->Count = items;
    ui.popups->ShowPopup<MultiplyLootIssuedUIPopup>(many);
    ui.Frames(3);
    platform::Node& popup =
        ui.container.Resolve<ui::IPopupStorage>()->GetPopup<MultiplyLootIssuedUIPopup>()->OwnerNode();
    platform::Node* box = nullptr;
    std::vector<platform::Rect> cells;
    std::function<void(platform::Node&)> walk = [&](platform::Node& node) {
      if (!node.ActiveInHierarchy()) return;
      if (node.Name() == "_scrollBox") box = &node;
      if (node.GetComponent<LootIssuedRow>() != nullptr)
        cells.push_back(platform::RectTransform::Of(node).WorldBounds());
      for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
    };
    walk(popup);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(items));
    // Valid because the ASSERT above has matched the cells to an item count of at least one. The
    // edges are taken over all cells, so if they stand in several rows the widest row decides.
    float left = cells.front().x, right = cells.front().Right();
    for (const platform::Rect& cell : cells) {
      left = std::min(left, cell.x);
      right = std::max(right, cell.Right());
    }
    const platform::Rect frame = platform::RectTransform::Of(*box).WorldBounds();
    // Measured against the scroll box itself, not its viewport as in the chest test, and with a
    // wider allowance: for cells 100 wide the spare width must stay under 60 instead of 20.
    EXPECT_LT(frame.width - (right - left), cells.front().width * 0.6F) << "the box is as wide as its items";
    ui.popups->CloseAllPopups();
    ui.Frames(1);
  }
}

TEST_P(LootPopupsRenderTest, ManyItemsShowHeroesInTheirFramesShardsWithTheirHeroAndTheRestOnRarityPlates) {
  // One hero object is shared by the hero item and by his shards. The frame sprite and icon set
  // here are the names expected from the rows further down.
  auto hero = std::make_shared<model::HeroLootUIData>();
  hero->HeroId = 20;
  hero->IconId = "hero_20";
  hero->Frame.FrameSpriteName = "portrait-epic";
  auto many = std::make_shared<MultiplyLootIssuedUIPopupArgs>();
  // Takes the item by value and moves it into its entry. The count is passed again because the
  // entry has its own, besides the one in the item.
  auto add = [&](std::shared_ptr<model::LootUIItemData> data, std::int64_t count) {
    auto entry = std::make_shared<LootIssuedUIPopupArgs>();
    entry->Data = std::move(data);
    entry->Count = Quad(count);
    many->Items.push_back(entry);
  };
  auto heroItem = Item(3020, "loot_3020", "Hero", 1, config::LootType::Hero, 3);
  heroItem->HeroData = hero;
  add(heroItem, 1);
  auto shards = Item(2020, "shard_20", "Shards", 4, config::LootType::HeroShard, 1);
  shards->HeroData = hero;
  add(shards, 4);
  // Shards of a hero the describer does not know keep their own picture.
  add(Item(2021, "shard_21", "Shards", 2, config::LootType::HeroShard, 1), 2);
  add(Item(100, "loot_mat_0", "Bone Dust", 3, config::LootType::Trash, 2), 3);
  many->Count = 4;
  // ViewItem writes into this vector by reference, so it has to outlive the popup's clicks.
  std::vector<std::pair<std::int32_t, config::LootType>> pressed;
  many->ViewItem = [&](std::int32_t id, config::LootType type) { pressed.emplace_back(id, type); };
  ui.popups->ShowPopup<MultiplyLootIssuedUIPopup>(many);
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<MultiplyLootIssuedUIPopup>();
  ASSERT_NE(popup, nullptr);
  Check(popup->OwnerNode(), "loot_issued_groups");
  // Group 0 holds heroes, 1 hero shards and 2 everything else. Together they make 1 + 2 + 1 = 4,
  // the number of entries added, so nothing is dropped or shown twice.
  EXPECT_EQ(popup->Shown(0), 1U);
  EXPECT_EQ(popup->Shown(1), 2U);
  EXPECT_EQ(popup->Shown(2), 1U);

  // A null id reads the row's own image, any other the child at that path. A missing node or
  // component gives "-", so a changed template shows up as a failed comparison and not as a null
  // dereference.
  auto sprite = [](platform::Node& row, const char* id) {
    auto* node = id ? row.Find(id) : &row;
    auto* bind = node ? node->GetComponent<gui::ImageBind>() : nullptr;
    return bind ? bind->SpriteName() : std::string("-");
  };
  auto heroes = popup->OwnerNode().GetComponentsInChildren<LootIssuedHeroItem>();
  ASSERT_EQ(heroes.size(), 1U);
  EXPECT_EQ(sprite(heroes[0]->OwnerNode(), nullptr), "portrait-epic") << "the frame of the hero's rarity";
  EXPECT_EQ(sprite(heroes[0]->OwnerNode(), "_icon"), "hero_20");
  auto shardRows = popup->OwnerNode().GetComponentsInChildren<LootIssuedHeroShardItem>();
  ASSERT_EQ(shardRows.size(), 2U);
  // Rows are expected in the order their items were added: first the shards with hero data, which
  // show the hero's icon, then those without.
  EXPECT_EQ(sprite(shardRows[0]->OwnerNode(), "Node/_icon"), "hero_20") << "the shards' hero";
  EXPECT_EQ(sprite(shardRows[1]->OwnerNode(), "Node/_icon"), "shard_21");
  auto others = popup->OwnerNode().GetComponentsInChildren<LootIssuedItem>();
  ASSERT_EQ(others.size(), 1U);
  EXPECT_EQ(sprite(others[0]->OwnerNode(), "_icon"), "loot_mat_0");

  // The callback gets the loot's own id and type, 3020 and not the hero's id 20. Pressing the
  // second shard row and not the first also shows that a row reports its own item.
  heroes[0]->OnClick();
  shardRows[1]->OnClick();
  EXPECT_EQ(pressed, (std::vector<std::pair<std::int32_t, config::LootType>>{
                         {3020, config::LootType::Hero}, {2021, config::LootType::HeroShard}}));
  ui.popups->CloseAllPopups();
}

TEST_P(LootPopupsRenderTest, TheHintOfEachKindWithLongTexts) {
  // Long title and long description together, since Check fails on a label that overflows its
  // frame.
  auto summons = std::make_shared<model::LootHintPopupArgs>();
  summons->LootId = 77;
  summons->Type = config::LootType::SiegeBossSummon;
  summons->Icon = "loot_mat_rand_1";
  summons->Title = "Horn of the Drowned Warlord of the Sunken Bastion";
  summons->Description =
      "Blown at the gates of a besieged keep, it calls the warlord and his drowned host out of the moat. "
      "Each horn summons one boss for the whole clan to fight; the reward grows with the damage dealt.";
  summons->Count = Quad(37);
  summons->IsClanItem = true;
  summons->Rarity = Rarity({0.96F, 0.69F, 0.25F, 1}, 4);
  // Only the drawing is checked here, so the callback is set but does nothing.
  summons->BossSiegeClicked = [](std::int64_t) {};
  Show<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(summons), "loot_hint_summon");

  // The counter over the hint, open at the most a summon may take.
  ui.popups->ShowPopup<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(summons));
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<LootHintPopup>();
  // Calls the click handler directly to open the counter, after which Check looks at the same
  // popup in its new state. The popup had to be shown again because Show closed it.
  popup->OwnerNode().GetComponentInChildren<ui::LootHintComponent>()->OnSummonClick();
  Check(popup->OwnerNode(), "loot_hint_counter");
  ui.popups->CloseAllPopups();

  auto unit = std::make_shared<model::LootHintPopupArgs>();
  unit->Type = config::LootType::Unit;
  unit->Title = "Ironbound Crossbowmen of the Northern March";
  unit->Description = summons->Description;
  unit->Count = Quad(2);
  Show<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(unit), "loot_hint_unit");

  auto none = std::make_shared<model::LootHintPopupArgs>();
  none->Icon = "loot_65";
  none->Title = "Gold";
  none->Type = config::LootType::Gold;
  // The case of holding none of the loot: a count of zero, again without a rarity.
  none->Count = Quad(0);
  Show<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(none), "loot_hint_none");
}

TEST_P(LootPopupsRenderTest, APacksDropsAndItsWheel) {
  auto entry = [](std::int32_t id) {
    return std::make_shared<config::LootBaseData>(id, config::LootType::Trash, 0, false, false);
  };
  std::vector<model::PackInfoUIItemData> lines;
  const char* icons[] = {"loot_mat_3", "loot_mat_8", "loot_mat_13", "loot_mat_18", "loot_mat_23", "loot_65"};
  // The last two arguments are the fewest and the most a line gives, here from 1-3 for the first
  // to 6-13 for the sixth. Line ids are 1 to 6, matching the ids that entry() receives.
  for (int i = 0; i < 6; ++i)
    lines.emplace_back(Item(i + 1, icons[i], "Item", 1, config::LootType::Trash, i % 5),
                       config::PackedLootInfo(entry(i + 1), 0.5F, 1 + i, 3 + i * 2));
  auto info = std::make_shared<PackInfoPopupArgs>();
  info->InfoId = "chestD_501";
  info->TitleString = "What the Pack Holds";
  info->PacksCount = 1;
  info->Data = lines;
  Show<PackInfoUIPopup>(info, "pack_info");

  auto wheel = std::make_shared<LootOpenPackWheelUIPopupArgs>();
  wheel->PackNameKey = "WHEEL_POPUP_DEFAULTPACK";
  wheel->AggregatedLootData = lines;
  // The prize has to agree with the lines: id 3 is the third of them, giving 3 to 7, and 5 lies in
  // that range.
  wheel->LootIssuedData = model::LootIssuedData(entry(3), Quad(5), Quad(0), Quad(5));
  wheel->CurrentIndex = 1;
  wheel->TotalCount = 3;
  Show<LootOpenPackUIPopup>(wheel, "pack_wheel");
}

// One popup in its two modes: a wheel to spin and open all, then, after the last pack of a bank lot,
// the lot offered again with its picture, the packs it opens and its price, closed by its own button.
TEST_P(LootPopupsRenderTest, AfterTheWheelTheBankLotIsOfferedAgain) {
  auto entry = [](std::int32_t id) {
    return std::make_shared<config::LootBaseData>(id, config::LootType::Trash, 0, false, false);
  };
  std::vector<model::PackInfoUIItemData> lines;
  const char* icons[] = {"loot_mat_3", "loot_mat_8", "loot_mat_13", "loot_65"};
  for (int i = 0; i < 4; ++i)
    lines.emplace_back(Item(i + 1, icons[i], "Item", 1, config::LootType::Trash, i),
                       config::PackedLootInfo(entry(i + 1), 0.5F, 1 + i, 3 + i));
  auto lot = std::make_shared<config::BankEntry>();
  lot->Id = 30;
  lot->NameID = "WHEEL_POPUP_DEFAULTPACK";
  lot->IconID = "bank_bottles_flask";
  lot->BankItemType = config::BankItemType::Packs;
  lot->PriceAmount = 300;
  lot->CurrencyId = 10;
  // Three packs and some gold: only the packs are counted.
  lot->Formats = config::PackFormats(
      {{config::LootFormat(true, 4, 3, 0), 1}, {config::LootFormat(false, 1, 100, 0), 1}}, false);
  lot->LootPrice = std::make_shared<config::LootBaseData>(10, config::LootType::Bottle, 0, false, false);
  auto info = std::make_shared<config::BankItemInfo>(lot);

  auto wheel = std::make_shared<LootOpenPackWheelUIPopupArgs>();
  wheel->PackNameKey = "WHEEL_POPUP_DEFAULTPACK";
  wheel->AggregatedLootData = lines;
  // The prize is again one of the lines: id 2 gives 2 to 4, and 2 are won.
  wheel->LootIssuedData = model::LootIssuedData(entry(2), Quad(2), Quad(0), Quad(2));
  wheel->TotalCount = 1;
  ui.popups->ShowPopup<LootOpenPackUIPopup>(wheel);
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<LootOpenPackUIPopup>();
  ASSERT_NE(popup, nullptr);
  // Taken once and read through every later showing in both modes, so the test counts on the popup
  // keeping its nodes after CloseAllPopups.
  platform::Node& root = popup->OwnerNode();
  // False both for a hidden node and for a name that isn't found. Each name asked for is therefore
  // expected to be shown in one of the two modes, which proves that it exists.
  auto shown = [&root](std::string_view name) {
    platform::Node* node = Named(root, name);
    return node != nullptr && node->ActiveInHierarchy();
  };
  auto openAll = [&root] { return Named(root, "_openAllButton")->GetComponent<platform::Button>(); };
  // Opens the wheel mode, checks which parts are on and closes it again. It runs before and after
  // the offer with the same arguments.
  auto showWheel = [&] {
    ui.popups->ShowPopup<LootOpenPackUIPopup>(wheel);
    ui.Frames(3);
    EXPECT_TRUE(shown("_wheelRoot"));
    EXPECT_TRUE(shown("_spinRoot"));
    EXPECT_FALSE(shown("_bankLot"));
    EXPECT_TRUE(shown("_openAllButton"));
    EXPECT_TRUE(openAll()->Interactable());
    EXPECT_FALSE(shown("_closeButton"));
    ui.popups->CloseAllPopups();
  };
  showWheel();

  // Counts presses of the offer's button through a reference, so it has to stay alive while the
  // popup can still call back.
  int bought = 0;
  auto more = std::make_shared<LootOpenPackBuyMoreUIPopupArgs>();
  more->PackNameKey = "WHEEL_POPUP_DEFAULTPACK";
  more->AggregatedLootData = lines;
  more->SourceBankLot = info;
  more->OnBuyLotClicked = [&bought] { ++bought; };
  ui.popups->ShowPopup<LootOpenPackUIPopup>(more);
  Check(root, "pack_buy_more");
  EXPECT_FALSE(shown("_wheelRoot"));
  EXPECT_FALSE(shown("_spinRoot"));
  EXPECT_FALSE(shown("_openAllButton"));
  // Checked apart from its visibility: the hidden button must be disabled too, and the second
  // showWheel expects it enabled again.
  EXPECT_FALSE(openAll()->Interactable());
  EXPECT_TRUE(shown("_closeButton"));
  ASSERT_TRUE(shown("_bankLot"));
  // The sprite is the lot's IconID "bank_bottles_flask" with "_landscape" added, and is expected
  // so on portrait screens too, as the same line runs for every size.
  EXPECT_EQ(Named(root, "lotIcon")->GetComponent<gui::ImageBind>()->SpriteName(),
            "bank_bottles_flask_landscape");
  // The 3 comes from the first format alone. Counting the 100 of the second format as well would
  // read 103.
  EXPECT_EQ(Named(root, "lotText")->GetComponent<platform::Label>()->Text(),
            "Open more packs: 3 in this lot");
  // Looks for the amount inside the text, so whatever else the price label holds doesn't matter.
  EXPECT_NE(std::string(Named(root, "lotPrice")->GetComponent<platform::Label>()->Text()).find("300"),
            std::string::npos);
  // Counts active labels only, and the drops have one label a line, so the four lines must give 4.
  std::size_t drops = 0;
  ForEachLabel(*Named(root, "_drops"), [&drops](platform::Label&) { ++drops; });
  EXPECT_EQ(drops, lines.size()) << "the lot's possible drops stand below the offer";
  Named(root, "_bankLot")->GetComponentInChildren<platform::Button>()->Press();
  EXPECT_EQ(bought, 1);
  ui.popups->CloseAllPopups();

  // Going back from the offer to the wheel: fails if the bank lot or the close button stays on, or
  // the open-all button stays off.
  showWheel();
}

// The wheel's cells write the count a pack gives as the pack's rows under them write theirs, grouped by
// thousands with the comma of the game's other amounts: the winning cell of fifteen hundred reads 1,500
// over the rows' 1,000-2,000, neither in plain digits nor shortened.
TEST_P(LootPopupsRenderTest, TheWheelsCellsWriteTheirCountsAsThePacksRowsDo) {
  auto entry = [](std::int32_t id) {
    return std::make_shared<config::LootBaseData>(id, config::LootType::Trash, 0, false, false);
  };
  std::vector<model::PackInfoUIItemData> lines;
  // All three lines share the range 1,000 to 2,000 and the prize is 1,500, so the text "1,500" can
  // come from the prize but from no row.
  for (int i = 0; i < 3; ++i)
    lines.emplace_back(Item(i + 1, "loot_mat_3", "Item", 1, config::LootType::Trash, i),
                       config::PackedLootInfo(entry(i + 1), 0.5F, 1000, 2000));
  auto wheel = std::make_shared<LootOpenPackWheelUIPopupArgs>();
  wheel->PackNameKey = "WHEEL_POPUP_DEFAULTPACK";
  wheel->AggregatedLootData = lines;
  wheel->LootIssuedData = model::LootIssuedData(entry(2), Quad(1500), Quad(0), Quad(1500));
  wheel->TotalCount = 1;
  ui.popups->ShowPopup<LootOpenPackUIPopup>(wheel);
  ui.Frames(3);
  auto* popup = ui.container.Resolve<ui::IPopupStorage>()->GetPopup<LootOpenPackUIPopup>();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> counts;
  // Keeps the labels that start with a digit, which leaves out titles and names. The cast matters
  // because std::isdigit is undefined for negative char values.
  ForEachLabel(popup->OwnerNode(), [&](platform::Label& label) {
    const std::string text(label.Text());
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) counts.push_back(text);
  });
  EXPECT_NE(std::ranges::find(counts, "1,500"), counts.end()) << "the winning cell reads 1,500";
  EXPECT_NE(std::ranges::find(counts, "1,000-2,000"), counts.end()) << "a row reads 1,000-2,000";
  for (const std::string& count : counts) {
    // Finds the longest run of digits, which a comma or dash resets. "1,000-2,000" gives 3 and
    // passes, "1500" gives 4 and fails; a shortened "1.5K" would pass this and is caught by the
    // search for K.
    std::size_t run = 0, longest = 0;
    for (char c : count)
      longest = std::max(longest, run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0);
    EXPECT_LE(longest, 3U) << "a count in plain digits: " << count;
    EXPECT_EQ(count.find('K'), std::string::npos) << "a shortened count: " << count;
  }
  ui.popups->CloseAllPopups();
}

TEST_P(LootPopupsRenderTest, TheChestScreen) {
  ui.screens->ShowPopup(model::ViewType::ChestInfoView);
  ui.Frames(2);
  // The screen manager returns the view as a general type. The cast gives null for a view of
  // another class as well as for none, and the ASSERT below covers both.
  auto* view = dynamic_cast<ChestInfoView*>(ui.screens->GetView(model::ViewType::ChestInfoView));
  ASSERT_NE(view, nullptr);
  auto chest = Item(501, "chest_1", "Bone Chest", 14, config::LootType::Chest, 2);
  auto key = Item(601, "loot_54", "Fort Key", 3, config::LootType::Trash, 1);
  // The key is passed as a raw pointer, so the local shared pointers are kept until the picture
  // has been taken.
  view->SetData(*chest, key.get(), false);
  view->OnOpenChest();
  Check(view->OwnerNode(), "chest_info");
}

// Makes one copy of each test for each screen size and names it after that size; GetParam()
// returns the size inside the fixture.
INSTANTIATE_TEST_SUITE_P(Screens, LootPopupsRenderTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::loot
