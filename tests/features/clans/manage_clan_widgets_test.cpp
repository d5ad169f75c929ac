// The step slider over its ladder of counts, wired as a template wires it, and the explanation's two
// wordings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/clans/install.h"
#include "features/clans/manage/manage_clan_widgets.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_fixture.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

// Builds the widgets from small templates in place, so that the binding of handlers by name and of
// parts by id is tested along with the behaviour.
class ManageClanWidgetsTest : public platform::testing::WidgetTest {
 protected:
  ManageClanWidgetsTest() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
  }
  // The buttons and the slider name their handlers as text, and these are methods of the
  // SliderWithSteps on the row above them. A renamed method or id would break the wiring here as
  // it would in a shipped template.
  SliderWithSteps& MakeSlider() {
    root = &Load(R"(<Row anchor="center" size="500, 60">
        <SliderWithSteps/>
        <Graphic id="left" preferredWidth="60"><Button onClick="OnLeftButtonClick"/></Graphic>
        <Graphic id="_slider" preferredWidth="300"><Slider onValueChanged="OnSliderChanged"/></Graphic>
        <Graphic id="right" preferredWidth="60"><Button onClick="OnRightButtonClick"/></Graphic>
      </Row>)");
    auto& steps = Get<SliderWithSteps>(*root);
    // Subscribed after loading, so counts holds only what is reported from here on.
    steps.ValueChanged.Subscribe(
        generic::Handler<std::int32_t>::Closure([this](std::int32_t count) { counts.push_back(count); }));
    return steps;
  }
  // Needs MakeSlider first, which sets root; the button is found by its id in the template.
  void Tap(const char* button) { root->Find(button)->GetComponent<platform::Button>()->Press(); }

  platform::Node* root = nullptr;
  std::vector<std::int32_t> counts;
};

// Steps and counts agree up to 10, then the ladder takes larger strides: step 11 is 15 and step 23
// is 100. Limit 12 cuts the ladder after step 10 and adds the limit itself as step 11, so the top
// of the slider always reaches the limit.
TEST_F(ManageClanWidgetsTest, TheStepsRunUpTheLadderAndEndAtTheLimit) {
  SliderWithSteps& steps = MakeSlider();
  platform::Slider& slider = *steps.Slider();
  EXPECT_EQ(steps.Limit(), 100) << "a new slider is limited by the ladder's last count";
  struct Case {
    std::int32_t limit;
    float maxStep;
    std::vector<std::pair<float, std::int32_t>> stepCounts;
  } cases[] = {
      {100, 23, {{0, 0}, {10, 10}, {11, 15}, {23, 100}}},
      {12, 11, {{10, 10}, {11, 12}}},
      {0, 0, {{0, 0}}},
  };
  for (const auto& c : cases) {
    // Init takes the limit and the starting step, not a starting count. A limit of 0 leaves a
    // slider with the single step 0.
    steps.Init(c.limit, 0);
    EXPECT_EQ(slider.MinValue(), 0) << c.limit;
    EXPECT_EQ(slider.MaxValue(), c.maxStep) << c.limit;
    for (const auto& [step, count] : c.stepCounts) {
      slider.SetValue(step);
      EXPECT_EQ(steps.Count(), count) << c.limit << " at " << step;
    }
  }
  // A step that no longer exists under a new limit is pulled back, and its count follows the limit.
  steps.Init(100, 23);
  // Step 23 meant 100 under the old limit. Under 12 the last step is 11, and its count must read
  // 12, not the 15 that step has on the full ladder.
  steps.Init(12, 23);
  EXPECT_EQ(slider.Value(), 11);
  EXPECT_EQ(steps.Count(), 12);
}

TEST_F(ManageClanWidgetsTest, TheButtonsStepOnceATapAndStopAtTheEnds) {
  SliderWithSteps& steps = MakeSlider();
  steps.Init(12, 0);
  // Drops whatever Init reported, so the sizes below count taps only.
  counts.clear();
  Tap("left");
  EXPECT_EQ(steps.Count(), 0);
  // Eleven taps go through 1 to 10 and then 12, so the last stride is two counts wide.
  for (int i = 0; i < 11; ++i) Tap("right");
  EXPECT_EQ(steps.Count(), 12);
  EXPECT_EQ(counts.back(), 12);
  EXPECT_EQ(counts.size(), 11u) << "one count a step, none for the tap past the start";
  Tap("right");
  EXPECT_EQ(steps.Count(), 12);
  EXPECT_EQ(counts.size(), 11u);
  // One step down from 12 is 10, since under this limit no step stands for 11.
  Tap("left");
  EXPECT_EQ(steps.Count(), 10);
}

// The popup fills labels found by id. The wording is set twice on the same popup, so the second
// round also shows that nothing of the first is left.
TEST_F(ManageClanWidgetsTest, TheExplanationIsWordedForWhoMaySendAndItsButtonTells) {
  platform::Node& popup = Load(R"(<Column anchor="center" size="400, 300">
      <ManageClanExplainPopup/>
      <Label id="_title"/>
      <Label id="_info"/>
      <Graphic id="_btn" preferredHeight="60"><Button/><Label id="_btnText"/></Graphic>
    </Column>)");
  auto& explain = Get<ManageClanExplainPopup>(popup);
  int taps = 0;
  explain.BtnClick.Subscribe(generic::Handler<>::Closure([&taps] { ++taps; }));
  const auto& texts = localization::Localization::Shared();
  struct Case {
    bool canSend;
    const char* title;
    const char* info;
    const char* button;
  } cases[] = {
      {true, ManageClanExplainPopup::CanSendTitle, ManageClanExplainPopup::CanSendInfo,
       ManageClanExplainPopup::CanSendBtn},
      {false, ManageClanExplainPopup::CannotSendTitle, ManageClanExplainPopup::CannotSendInfo,
       ManageClanExplainPopup::CannotSendBtn},
  };
  for (const auto& c : cases) {
    explain.SetData(c.canSend);
    EXPECT_EQ(explain.Title()->Text(), texts.Get(c.title));
    EXPECT_EQ(explain.Info()->Text(), texts.Get(c.info));
    EXPECT_EQ(explain.ButtonText()->Text(), texts.Get(c.button));
  }
  // Pressed once after the last wording, for a player who may not send: the popup reports the tap
  // all the same and leaves its meaning to the listener.
  popup.Find("_btn")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(taps, 1);
  explain.Hide();
  EXPECT_FALSE(popup.ActiveSelf());
}

}  // namespace
}  // namespace orvik::features::clans
