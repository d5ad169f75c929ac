#include "ui/screens/veil_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

struct Case {
  const char* name;
  const char* lower;  // the lower layer's veil, a fill named "veil"
  const char* upper;  // the layer opened over it, a fill named "top"
  bool cleared;       // whether the lower veil draws clear under the upper one
};

// Layers on canvases of their own over the wide screen.
class VeilLayers : public ::testing::Test {
 protected:
  VeilLayers() : ui(true) {}

  platform::Graphic& Named(platform::Node& under, const std::string& name) {
    for (auto* graphic : under.GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive))
      if (graphic->OwnerNode().Name() == name) return *graphic;
    throw std::logic_error("no " + name);
  }
  platform::Node& Layer(const std::string& name, int order, const std::string& body) {
    ui.library->AddSource("test/" + name, "<Canvas anchor=\"stretch\" sortOrder=\"" + std::to_string(order) +
                                              "\">" + body + "</Canvas>");
    return ui.library->Instantiate("test/" + name, nullptr);
  }

  UiFixture ui;
};

// The stack of a lower layer on its veil and an upper one opened over it: whether the lower veil gives
// way depends on what each veil is and covers.
class VeilStackTest : public VeilLayers, public ::testing::WithParamInterface<Case> {};

TEST_P(VeilStackTest, TheUpperVeilDimsForTheLowerOneWhereItCoversIt) {
  const Case& c = GetParam();
  platform::Node& lower = Layer("lower", 10, c.lower);
  platform::Node& upper =
      Layer("upper", 20, std::string("<Node id=\"open\" anchor=\"stretch\">") + c.upper + "</Node>");
  ui.Frames(1);
  platform::Graphic& veil = Named(lower, "veil");
  const platform::Color own = veil.GetColor();
  const bool taps = veil.RaycastTarget();
  VeilStack stack;
  std::vector<platform::Node*> layers{&lower, &upper};
  stack.Arrange(layers);
  EXPECT_EQ(veil.GetColor().a, c.cleared ? 0.0F : own.a);
  EXPECT_GT(Named(upper, "top").GetColor().a, 0.0F) << "the upper veil keeps its dim";
  EXPECT_EQ(veil.RaycastTarget(), taps) << "a cleared veil still takes its taps";
  // The upper layer closed, the lower veil dims again in its own colour.
  upper.Child(0).SetActive(false);
  stack.Arrange(layers);
  EXPECT_EQ(veil.GetColor(), own);
}

// A dialog's veil over a part of a panel's place already dimmed lays only the dim it adds, so that the
// game there stands as deep as under the dialog's veil alone, and the place around keeps its own dim.
TEST_F(VeilLayers, AVeilInsideAWiderOneLaysOnlyWhatItAdds) {
  platform::Node& lower =
      Layer("place", 10, R"(<Graphic name="veil" anchor="left-stretch" width="752" color="#05030ac8"/>)");
  platform::Node& upper = Layer("dialog", 20, R"(<Node id="open" anchor="stretch">
      <Graphic name="top" anchor="left-stretch" width="640" pos="112, 0" color="#05030ad8"/></Node>)");
  ui.Frames(1);
  platform::Graphic& place = Named(lower, "veil");
  platform::Graphic& dialog = Named(upper, "top");
  const float own = dialog.GetColor().a, under = place.GetColor().a;
  VeilStack stack;
  std::vector<platform::Node*> layers{&lower, &upper};
  stack.Arrange(layers);
  EXPECT_EQ(place.GetColor().a, under) << "the place keeps its dim";
  EXPECT_NEAR(1 - (1 - place.GetColor().a) * (1 - dialog.GetColor().a), own, 1e-4)
      << "over the dialog's place the game stands as deep as under its own veil";
  EXPECT_LT(dialog.GetColor().a, own);
  upper.Child(0).SetActive(false);
  stack.Arrange(layers);
  EXPECT_EQ(dialog.GetColor().a, own) << "closed, the dialog's veil keeps its own dim for its opening";
}

// The screens make every layer take no taps for a moment, as when a battle is switched to, by the
// group on each layer's canvas: its veils stay veils for those frames, so that the lower one stays
// clear under the upper one and the game is not dimmed twice.
TEST_F(VeilLayers, AVeilStaysOneWhileItsLayerTakesNoTapsForAMoment) {
  platform::Node& lower = Layer("lower", 10, R"(<Graphic name="veil" anchor="stretch" color="#05030ad0"/>)");
  platform::Node& upper = Layer("upper", 20, R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)");
  ui.Frames(1);
  platform::Graphic& veil = Named(lower, "veil");
  const platform::Color own = veil.GetColor();
  VeilStack stack;
  std::vector<platform::Node*> layers{&lower, &upper};
  stack.Arrange(layers);
  ASSERT_EQ(veil.GetColor().a, 0.0F);
  auto taps = [&](bool on) {
    for (platform::Node* layer : layers) {
      auto* group = layer->GetComponent<platform::CanvasGroup>();
      (group != nullptr ? *group : layer->AddComponent<platform::CanvasGroup>()).SetBlocksRaycasts(on);
    }
  };
  taps(false);
  stack.Arrange(layers);
  EXPECT_EQ(veil.GetColor().a, 0.0F) << "the lower veil stays clear while the layers take no taps";
  EXPECT_TRUE(stack.IsOpenVeil(Named(upper, "top")));
  taps(true);
  upper.SetActive(false);
  stack.Arrange(layers);
  EXPECT_EQ(veil.GetColor(), own);
}

INSTANTIATE_TEST_SUITE_P(
    Veils, VeilStackTest,
    ::testing::Values(
        Case{"AScreenUnderAPopup", R"(<Graphic name="veil" anchor="stretch" color="#05030ad0"/>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", true},
        Case{"APanelsPlaceUnderAPopup",
             R"(<Graphic name="veil" anchor="left-stretch" width="640" color="#05030ac8"/>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", true},
        Case{"AWhiteImageUnderAPopup",
             R"(<Image name="veil" anchor="stretch" sprite="white" color="#0c0a10d0"/>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", true},
        Case{"AScreenUnderADialogInAPanelsPlace",
             R"(<Graphic name="veil" anchor="stretch" color="#05030ad0"/>)",
             R"(<Graphic name="top" anchor="left-stretch" width="640" color="#05030ad1"/>)", false},
        Case{"AGroundUnderAPopup", R"(<Graphic name="veil" anchor="stretch" color="#0b0812f4"/>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", false},
        Case{"ATintThatLetsTapsThrough",
             R"(<Graphic name="veil" anchor="stretch" color="#05030ad0" raycastTarget="false"/>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", false},
        Case{"ATintInAGroupThatLetsTapsThrough",
             R"(<Node anchor="stretch"><CanvasGroup blocksRaycasts="false"/>
                  <Graphic name="veil" anchor="stretch" color="#05030ad0"/></Node>)",
             R"(<Graphic name="top" anchor="stretch" color="#05030ad1"/>)", false},
        Case{"AScreenUnderALayerFadedOut", R"(<Graphic name="veil" anchor="stretch" color="#05030ad0"/>)",
             R"(<CanvasGroup alpha="0"/><Graphic name="top" anchor="stretch" color="#05030ad1"/>)", false},
        Case{"AScreenUnderAPictureOverIt", R"(<Graphic name="veil" anchor="stretch" color="#05030ad0"/>)",
             R"(<Image name="top" anchor="stretch" sprite="mark_close" color="#ffffffd0"/>)", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::ui::testing
