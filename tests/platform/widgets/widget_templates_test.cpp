/*
 * Loads the shipped templates from the checkout's content folder and works them with taps, typing
 * and the wheel, then checks what the widgets hold and show. SetUp prepares the library and its
 * theme, and Make puts a template under the canvas and runs a frame before a test reads any
 * bounds. The tests find parts by node path, so renaming a node in a template can break them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

// The shipped widget templates, driven as a player would drive them.
class WidgetTemplatesTest : public WidgetTest {
 protected:
  void SetUp() override {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // library.
    ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
    shipped = std::make_unique<TemplateLibrary>(host.GetWorld(), std::filesystem::path(source) / "content");
    shipped->LoadTheme();
  }
  Node& Make(const std::string& name) {
    Node& made = shipped->Instantiate(name, &canvas->OwnerNode());
    host.RunFrames(1);
    return made;
  }
  // Separate from the fixture's own library, which Load fills with templates written in the tests.
  std::unique_ptr<TemplateLibrary> shipped;
};

TEST_F(WidgetTemplatesTest, EachWidgetAnswersThePointerAndTheKeyboard) {
  Node& button = Make("widgets/button");
  int clicks = 0;
  Get<Button>(button).onClick.Listeners.Subscribe(generic::Handler<>::Closure([&] { ++clicks; }));
  host.Tap(CenterOf(button));
  EXPECT_EQ(clicks, 1);
  // Each widget is destroyed before the next is made, so it cannot stand in the way of the next
  // tap.
  button.DestroyNow();

  Node& toggle = Make("widgets/toggle");
  EXPECT_TRUE(Get<Toggle>(toggle).IsOn());
  // The tap lands on the caption, not the box: the words must switch the toggle too.
  host.Tap(CenterOf(*toggle.Find("caption")));
  EXPECT_FALSE(Get<Toggle>(toggle).IsOn());
  EXPECT_FALSE(toggle.Find("box/mark")->ActiveSelf());
  toggle.DestroyNow();

  Node& slider = Make("widgets/slider");
  Rect area = R(*slider.Find("area")).WorldBounds();
  // Measured along the area the handle moves in, not the whole widget, so a quarter of its width
  // means a value of 0.25.
  host.Tap({area.x + area.width * 0.25F, area.Center().y});
  EXPECT_NEAR(Get<Slider>(slider).Value(), 0.25F, 1e-3);
  slider.DestroyNow();

  Node& field = Make("widgets/input_field");
  host.Tap(CenterOf(field));
  host.Type("Ash");
  host.RunFrames(1);
  EXPECT_EQ(field.Find("text")->GetComponent<Label>()->Text(), "Ash");
  EXPECT_FALSE(field.Find("placeholder")->ActiveSelf());
  field.DestroyNow();

  Node& drop = Make("widgets/dropdown");
  host.Tap(CenterOf(drop));
  ASSERT_TRUE(Get<Dropdown>(drop).IsExpanded());
  host.RunFrames(1);
  host.Tap(CenterOf(*Get<Dropdown>(drop).Items()[2].Get()));
  EXPECT_EQ(drop.Find("caption")->GetComponent<Label>()->Text(), "Third");
}

TEST_F(WidgetTemplatesTest, TheGallerysListsHoldOnlyTheRowsInViewAndScrollByTheWheel) {
  Node& gallery = Make("gallery");
  host.RunFrames(1);
  auto lists = gallery.GetComponentsInChildren<RecyclingList>();
  ASSERT_EQ(lists.size(), 2U);
  // Picks the long list by its count, so the order of the two in the gallery does not matter.
  RecyclingList& heroes = *(lists[0]->NumberOfCells() == 100000 ? lists[0] : lists[1]);
  ASSERT_EQ(heroes.NumberOfCells(), 100000);
  EXPECT_LE(heroes.ActiveCellCount(), 10);
  EXPECT_EQ(heroes.ActiveCell(0)->OwnerNode().GetComponentInChildren<Label>()->Text(), "Hero 1");
  host.Wheel(CenterOf(heroes.OwnerNode()), {0, -5});
  host.RunFrames(1);
  EXPECT_GT(heroes.ScrollPosition(), 100);
  // An entry out of view has no cell, which ActiveCell reports as null. Entries count from 0 and
  // names from 1, so entry 99999 reads "Hero 100000".
  EXPECT_EQ(heroes.ActiveCell(0), nullptr);
  heroes.JumpToIndex(99999);
  host.RunFrames(1);
  EXPECT_EQ(heroes.ActiveCell(99999)->OwnerNode().GetComponentInChildren<Label>()->Text(), "Hero 100000");
}

}  // namespace
}  // namespace orvik::platform::testing
