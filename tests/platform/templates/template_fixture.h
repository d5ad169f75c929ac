/*
 * Supplies small components, their registry and a gtest fixture for tests that load templates from
 * XML. The Describe functions list what a template may set or bind, and TestRegistry ties element
 * names such as Label to the types. TemplateTest puts a world, a frame loop, a scene and a library
 * on top, so a test needs only to add sources and instantiate them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/text_holder.h"
#include "platform/scene/world.h"
#include "platform/templates/scene_event.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform::testing {

ORVIK_ENUM(Tint, std::uint8_t, Plain = 0, Gold = 1, Blood = 2)

struct Padding {
  float left = 0;
  float right = 0;
  static void Describe(Fields<Padding>& f) {
    f.Required("left", &Padding::left).Optional("right", &Padding::right);
  }
};

class TestLabel : public Component, public ITextHolder {
 public:
  std::string text;
  float size = 12;
  std::string_view Text() const override { return text; }
  static void Describe(Fields<TestLabel>& f) {
    f.Required("text", &TestLabel::text).Optional("size", &TestLabel::size);
  }
};

class TestButton : public Component {
 public:
  SceneEvent<> onClick;
  std::string key;
  static void Describe(Fields<TestButton>& f) {
    f.Optional("onClick", &TestButton::onClick).Optional("key", &TestButton::key);
  }
};

// Covers the kinds of value a template can hold: an enum, a number, lists, a nested struct, a node
// reference, a colour, curves and a template name.
class TestPanel : public Component {
 public:
  Tint tint = Tint::Plain;
  std::vector<float> sizes;
  std::vector<Padding> rows;
  Padding padding;
  int count = 0;
  generic::Ref<Node> target;
  Color color;
  Curve fade;
  Curve bounce;
  TemplateRef cell;
  static void Describe(Fields<TestPanel>& f) {
    f.Optional("tint", &TestPanel::tint)
        .Optional("cell", &TestPanel::cell)
        .Optional("color", &TestPanel::color)
        .Optional("fade", &TestPanel::fade)
        .Optional("bounce", &TestPanel::bounce)
        .Optional("sizes", &TestPanel::sizes)
        .Optional("rows", &TestPanel::rows)
        .Optional("padding", &TestPanel::padding)
        .Optional("count", &TestPanel::count)
        .Optional("target", &TestPanel::target);
  }
};

class TestPopup : public Component {
 public:
  generic::Ref<TestLabel> _title;
  generic::Ref<TestButton> _okButton;
  // Both counters are left out of Describe: they record calls, not values read from XML.
  int clicks = 0;
  int wakes = 0;
  void Awake() override { ++wakes; }
  void OnOkClick() { ++clicks; }
  // Takes a float, so binding it to the argumentless onClick of TestButton must be refused.
  void OnValue(float) {}
  static void Describe(Fields<TestPopup>& f) {
    f.Required("_title", &TestPopup::_title)
        .Optional("_okButton", &TestPopup::_okButton)
        .Method("OnOkClick", &TestPopup::OnOkClick)
        .Method("OnValue", &TestPopup::OnValue);
  }
};

inline ComponentRegistry& TestRegistry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.Register<TestLabel>("Label", TemplateForm::Element);
    r.Register<TestButton>("Button", TemplateForm::Element);
    r.Register<TestPanel>("Panel", TemplateForm::Element);
    // Popup is registered without the Element form: in the test templates it lands on the node
    // around it, while a Label or a Button gets a node of its own.
    r.Register<TestPopup>("Popup");
    return r;
  }();
  return registry;
}

class TemplateTest : public ::testing::Test {
 protected:
  // World comes first because the members below are built from it, and it is destroyed after them.
  World world;
  FrameLoop loop{world};
  Scene& scene = world.CreateScene("Main");
  TemplateLibrary library{world, "no-such-folder", TestRegistry()};
};

}  // namespace orvik::platform::testing
