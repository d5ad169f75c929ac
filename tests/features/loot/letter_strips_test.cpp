/*
 * Checks two loot displays built from the real templates in a headless scene: the strip of items
 * inside a letter and the drop list of a pack. The fixture installs the components, loads the
 * theme and puts one strip under a canvas; the drop list tests then instantiate their list beside
 * that strip or under a hidden node. Tests fill a widget through SetData, read back how many views
 * it shows and how tall it is, and press items by calling OnClick directly. Heights that depend on
 * layout are read after a few frames have run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/loot/install.h"
#include "features/loot/letter_strips.h"
#include "features/loot/loot_list_container.h"
#include "features/loot/pack_popups.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_group.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::loot {
namespace {

// Ids run up from 10. The first item has a count of 1 and the rest 7, so one strip covers both the
// hidden and the shown amount: Loot(2) gives item 10 with 1 and item 11 with 7.
std::vector<std::shared_ptr<const model::LootUIItemData>> Loot(int count) {
  std::vector<std::shared_ptr<const model::LootUIItemData>> loot;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_shared<model::LootUIItemData>();
    item->Id = 10 + i;
    item->Icon = "loot_mat_1";
    item->Count = generic::Quad(i == 0 ? 1 : 7);
    item->Type = config::LootType::Trash;
    loot.push_back(item);
  }
  return loot;
}

class LetterStripsTest : public ::testing::Test {
 protected:
  // Runs before each test, so both installs repeat on the same global registry within one process
  // and have to tolerate that. The assertion at the end is fatal: when the template has no
  // LetterLootWidget, the test body is skipped instead of using a null strip.
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Canvas");
    root.AddComponent<platform::Canvas>();
    strip = library.Instantiate("loot/letter_loot_strip", &root).GetComponent<LetterLootWidget>();
    ASSERT_NE(strip, nullptr);
  }
  // Without ORVIK_SOURCE_DIR the content is looked for under the working directory, so a run by
  // hand has to start at the source root.
  static std::filesystem::path Content() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
  }
  std::vector<LetterLootUIItem*> Items() {
    return strip->OwnerNode().GetComponentsInChildren<LetterLootUIItem>(platform::Search::IncludeInactive);
  }

  // The library is built from the host's world, so the host must be declared first; it is then
  // also destroyed last.
  platform::HeadlessHost host{{1280, 720}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  // Points into the scene the host's world holds and is not owned here; it is set once SetUp has
  // run.
  LetterLootWidget* strip = nullptr;
};

// With a cell of 88 and a spacing of 8 the step is 80: 184 / 80 is 2.3 and 280 / 80 is 3.5,
// expected as 2 and 3, so the fraction is dropped. A cell equal to its spacing makes the step 0,
// which must give no rows rather than a division by zero.
TEST(LetterStripRows, RowsAreTheContentOverTheCellLessItsSpacing) {
  EXPECT_EQ(StripRows(88, 0, 0, 88, 8), 1);
  EXPECT_EQ(StripRows(184, 0, 0, 88, 8), 2);
  EXPECT_EQ(StripRows(280, 0, 0, 88, 8), 3);
  EXPECT_EQ(StripRows(0, 0, 0, 88, 8), 0);
  EXPECT_EQ(StripRows(100, 0, 0, 8, 8), 0) << "no step, no rows";
}

TEST_F(LetterStripsTest, AStripReusesItsItemsAndShowsAmountsOnlyAboveOne) {
  std::vector<std::int32_t> clicked;
  strip->SetData(Loot(5), [&clicked](std::int32_t id) { clicked.push_back(id); });
  EXPECT_EQ(strip->Shown(), 5U);
  strip->SetData(Loot(2), nullptr);
  EXPECT_EQ(strip->Shown(), 2U) << "the first views are reused and the others hidden";
  // The search takes in inactive nodes, so views hidden by the shorter fill may be counted too;
  // hence at least two, not exactly two. The pointers are used again after the next SetData, which
  // relies on the strip keeping its views.
  auto items = Items();
  ASSERT_GE(items.size(), 2U);
  EXPECT_FALSE(items[0]->AmountShown()) << "one of an item shows no number";
  EXPECT_TRUE(items[1]->AmountShown());
  strip->SetData(Loot(1), [&clicked](std::int32_t id) { clicked.push_back(id); });
  items[0]->OnClick();
  EXPECT_EQ(clicked, std::vector<std::int32_t>{10});
}

TEST_F(LetterStripsTest, OneRowKeepsItsHeightAndMoreThanTwoScrollWithinTwoRows) {
  // Two items fill the strip's one row.
  strip->SetData(Loot(2), nullptr);
  host.RunFrames(4);
  EXPECT_FLOAT_EQ(strip->MinHeight(), 96);
  EXPECT_FALSE(strip->Scrolls());
  // Fourteen items must stay at 192, twice the 96 of a single row; what does not fit is reached by
  // scrolling.
  strip->SetData(Loot(14), nullptr);
  host.RunFrames(4);
  EXPECT_FLOAT_EQ(strip->MinHeight(), 192);
  EXPECT_TRUE(strip->Scrolls());
}

struct ClickLog : generic::Tracked {
  std::vector<std::int32_t> ids;
  void On(std::int32_t id, config::LootType) { ids.push_back(id); }
};

TEST_F(LetterStripsTest, APacksDropListReusesItsRowsAndReportsAPressTwice) {
  auto* list = library.Instantiate("loot/loot_list_container", strip->OwnerNode().Parent())
                   .GetComponent<LootListContainer>();
  ASSERT_NE(list, nullptr);
  std::vector<model::PackInfoUIItemData> lines;
  for (std::int32_t id : {5, 6, 7}) {
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    lines.emplace_back(data, config::PackedLootInfo(std::make_shared<config::LootBaseData>(
                                                        id, config::LootType::Trash, 0, false, false),
                                                    1, 1, 3));
  }
  std::vector<std::int32_t> handled;
  ClickLog log;
  list->OnLootClick.Subscribe(&log, &ClickLog::On);
  list->SetData(lines, 300, [&handled](std::int32_t id, config::LootType) { handled.push_back(id); });
  EXPECT_EQ(list->Shown(), 3U);
  // Leaves just the line with id 5, so the second fill has to hide two of the three rows.
  lines.erase(lines.begin() + 1, lines.end());
  list->SetData(lines, 300, [&handled](std::int32_t id, config::LootType) { handled.push_back(id); });
  EXPECT_EQ(list->Shown(), 1U);
  // This search leaves out inactive nodes, so hidden rows do not count and one row is expected.
  auto rows = list->OwnerNode().GetComponentsInChildren<PackInfoUIItem>();
  ASSERT_EQ(rows.size(), 1U);
  rows[0]->OnClick();
  // Both fills pass a callback that writes to the same vector, so a callback left over from the
  // first fill would show up here as a second 5.
  EXPECT_EQ(handled, std::vector<std::int32_t>{5});
  EXPECT_EQ(log.ids, std::vector<std::int32_t>{5});
}

// A list filled while its screen is hidden, before any layout pass, is as tall as its rows of cells and
// the margins round them (the grid's five columns of 104 with 8 between, inside the viewport's 8), up
// to the height it is given.
TEST_F(LetterStripsTest, APacksDropListFilledWhileHiddenIsAsTallAsItsRows) {
  platform::Node& hidden = strip->OwnerNode().Parent()->AddChild("Hidden");
  hidden.SetActive(false);
  auto* list = library.Instantiate("loot/loot_list_container", &hidden).GetComponent<LootListContainer>();
  ASSERT_NE(list, nullptr);
  auto* box = list->OwnerNode().GetComponent<platform::LayoutElement>();
  ASSERT_NE(box, nullptr);
  const struct {
    int items;
    float height;
  } cases[] = {{1, 120}, {5, 120}, {6, 232}, {11, 300}};
  for (const auto& c : cases) {
    std::vector<model::PackInfoUIItemData> lines;
    for (int i = 0; i < c.items; ++i) {
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = i;
      lines.emplace_back(data, config::PackedLootInfo(std::make_shared<config::LootBaseData>(
                                                          i, config::LootType::Trash, 0, false, false),
                                                      1, 1, 3));
    }
    list->SetData(lines, 300, nullptr);
    EXPECT_FLOAT_EQ(box->preferredHeight, c.height) << c.items << " items";
  }
}

}  // namespace
}  // namespace orvik::features::loot
