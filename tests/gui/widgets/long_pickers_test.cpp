/*
 * Builds small rows of widgets from markup and drives two number pickers, one with buttons and a
 * label, the other with a slider as well, through simulated presses and passing time. A test first
 * calls a Make method, which loads the row, stores its node in the fixture's root and returns the
 * picker. From then on the path helpers can find labels and buttons below that root. Input goes in
 * as pointer events or as direct calls on the picker, and results are read back as the value, the
 * shown text and the buttons' state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gui/widgets/gui_components.h"
#include "gui/widgets/long_selector.h"
#include "gui/widgets/long_slider.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class LongPickerTest : public platform::testing::WidgetTest {
 protected:
  LongPickerTest() { InstallGuiComponents(); }

  // The given text is pasted into the tag as attributes, so it has to be well-formed markup.
  LongSelector& MakeSelector(const std::string& fields) {
    root = &Load(R"(<Row anchor="center" size="400, 60">
        <LongSelector )" +
                 fields + R"(/>
        <Graphic id="_decreaseButton" preferredWidth="60"><Button/></Graphic>
        <Label id="_label" preferredWidth="200"/>
        <Graphic id="_increaseButton" preferredWidth="60"><Button/></Graphic>
      </Row>)");
    return Get<LongSelector>(*root);
  }
  LongSlider& MakeSlider() {
    root = &Load(R"(<Row anchor="center" size="500, 60">
        <LongSlider counterValues="1; 2; 5; 10; 25; 50; 100; 0"/>
        <Graphic id="_decreaseButton" preferredWidth="60"><Button/></Graphic>
        <Graphic id="_slider" preferredWidth="300"><Slider/></Graphic>
        <Label id="_valueText" preferredWidth="100"/>
        <Graphic id="_increaseButton" preferredWidth="60"><Button/></Graphic>
      </Row>)");
    return Get<LongSlider>(*root);
  }
  std::string Shown(const std::string& path) {
    return std::string(root->Find(path)->GetComponent<platform::Label>()->Text());
  }
  // Puts the pointer down and leaves it there, so the button counts as held until Release is
  // called for the same path.
  void Press(const std::string& path) { host.PointerDown(CenterOf(*root->Find(path))); }
  void Release(const std::string& path) { host.PointerUp(CenterOf(*root->Find(path))); }

  // Null until a Make method has run, which must come before any of the path helpers.
  platform::Node* root = nullptr;
};

TEST_F(LongPickerTest, AValueListJumpsToItsFirstEntryFromAValueOffTheList) {
  LongSelector& selector = MakeSelector(R"(values="5; 10; 20")");
  selector.SetValue(7);
  EXPECT_EQ(selector.Value(), 7);
  // 7 lies between 5 and 10, yet both directions land on 5, the first entry. The value is put back
  // to 7 in each round because the round before left it at 5.
  for (bool up : {true, false}) {
    selector.SetValue(7);
    selector.StartPress(up);
    selector.EndPress();
    EXPECT_EQ(selector.Value(), 5);
  }
  selector.StartPress(true);
  selector.EndPress();
  EXPECT_EQ(selector.Value(), 10);
  // 20 is the last entry, so a step up stays there and does not wrap round to 5.
  selector.SetValue(20);
  selector.StartPress(true);
  selector.EndPress();
  EXPECT_EQ(selector.Value(), 20);
}

TEST_F(LongPickerTest, StepRangesStepUpWithTheirOwnStepAndDownWithTheOneBelow) {
  LongSelector& selector = MakeSelector(R"(maxValue="1000")");
  // Each pair is a start value and the step used from there on. At exactly 100, going up takes 50
  // and gives 150, while going down takes the 10 of the range below and gives 90.
  selector._steps = {{0, 10}, {100, 50}};
  selector.SetValue(100);
  selector.StartPress(true);
  selector.EndPress();
  EXPECT_EQ(selector.Value(), 150);
  selector.SetValue(100);
  selector.StartPress(false);
  selector.EndPress();
  EXPECT_EQ(selector.Value(), 90);
  selector.SetValue(1000);
  EXPECT_EQ(Shown("_label"), "1,000") << "written as every amount is";
}

TEST_F(LongPickerTest, HoldingTheButtonRepeatsFasterAndStopsAtTheMaximum) {
  LongSelector& selector = MakeSelector("");
  std::vector<std::int64_t> seen;
  // Subscribed before the first SetValue, so that its 0 is recorded as the first event.
  selector.ValueChanged.Subscribe(
      generic::Handler<std::int64_t>::Closure([&](std::int64_t v) { seen.push_back(v); }));
  selector.SetValue(0);
  EXPECT_FALSE(root->Find("_decreaseButton")->GetComponent<platform::Button>()->Interactable());
  Press("_increaseButton");
  host.RunFrames(1);
  EXPECT_EQ(selector.Value(), 1);  // one step at once
  host.Advance(0.3);
  EXPECT_EQ(selector.Value(), 1);  // nothing before the hold threshold
  host.Advance(0.1);
  std::int64_t atHold = selector.Value();
  // Asks only that repeating has begun; the checks that follow count frames from the value read
  // above.
  EXPECT_GT(atHold, 1);
  host.RunFrames(3);
  EXPECT_EQ(selector.Value(), atHold + 3);  // one a frame for the first second
  host.Advance(1.0);
  std::int64_t later = selector.Value();
  host.RunFrames(2);
  EXPECT_EQ(selector.Value(), later + 4);  // two a frame past 1.35 s
  host.Advance(2.0);
  EXPECT_EQ(selector.Value(), 100);
  EXPECT_EQ(Shown("_label"), "100");
  EXPECT_FALSE(root->Find("_increaseButton")->GetComponent<platform::Button>()->Interactable());
  Release("_increaseButton");
  host.RunFrames(1);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
}

TEST_F(LongPickerTest, LargeValuesSnapExactly) {
  LongSelector& selector = MakeSelector("");
  selector.MaxValue = std::numeric_limits<std::int64_t>::max();
  selector._step = 3;
  selector.SetValue(9007199254740993);  // 2^53 + 1, not a float and not a double
  // The number is an exact multiple of 3, so snapping must return it unchanged. A trip through
  // double would turn it into 9007199254740992, which no longer snaps to the same result.
  EXPECT_EQ(selector.Value(), 9007199254740993 / 3 * 3);
  selector._step = 0;
  // A step of 0 has to yield 0 without reaching an integer division by it, which would be
  // undefined.
  selector.SetValue(55);
  EXPECT_EQ(selector.Value(), 0);
}

TEST_F(LongPickerTest, SliderPositionsAreTheSortedCountsBetweenMinimumAndMaximum) {
  LongSlider& slider = MakeSlider();
  std::vector<std::int64_t> seen;
  slider.OnValueChanged.Subscribe(
      generic::Handler<std::int64_t>::Closure([&](std::int64_t v) { seen.push_back(v); }));
  slider.Set(37, 120, 1, 5);
  // With 5 as the last argument, the counts 1 and 2 are not in the list.
  EXPECT_EQ(slider.Sorted(), (std::vector<std::int32_t>{0, 5, 10, 25, 50, 100}));
  auto& widget = *root->Find("_slider")->GetComponent<platform::Slider>();
  EXPECT_EQ(widget.MinValue(), 1);
  EXPECT_EQ(widget.MaxValue(), 6);
  // Position 4 is index 4 of the sorted list, which holds 50. So 37 moves up to the next count,
  // although 25 is nearer.
  EXPECT_EQ(widget.Value(), 4);
  EXPECT_EQ(Shown("_valueText"), "50/120");
  EXPECT_EQ(seen, (std::vector<std::int64_t>{50}));

  widget.SetValue(6);
  // The two end positions show the maximum and the minimum, 120 and 1, and neither number is in
  // the sorted list.
  EXPECT_EQ(Shown("_valueText"), "120/120");
  EXPECT_FALSE(root->Find("_increaseButton")->GetComponent<platform::Button>()->Interactable());
  widget.SetValue(1);
  EXPECT_EQ(Shown("_valueText"), "1/120");

  // The buttons step whole positions.
  Press("_increaseButton");
  // A frame between down and up lets the press be handled before the release arrives.
  host.RunFrames(1);
  Release("_increaseButton");
  host.RunFrames(1);
  // One step from position 1 leads to position 2, and index 2 of the sorted list holds 10.
  EXPECT_EQ(Shown("_valueText"), "10/120");
}

}  // namespace
}  // namespace orvik::gui
