// Loads arbitrary text as a template that may include itself and a good one; it must load or fail
// with a TemplateError, and what loads must clone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/scene_event.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"

namespace {

using namespace orvik::platform;

// Loads the input as a template, clones the result, fires its click events, builds the cells it
// names and clones the clone. Box has fields of many kinds, from numbers and curves to references,
// events and other templates, so that the input can reach the reader of each; Tag adds a required
// reference. Each input gets its own world and library, while the component registry is built once
// and shared.
ORVIK_ENUM(Side, std::uint8_t, Left = 0, Right = 1)

struct Span {
  float from = 0;
  float to = 0;
  static void Describe(Fields<Span>& f) { f.Required("from", &Span::from).Optional("to", &Span::to); }
};

class Box : public Component {
 public:
  std::string text;
  int count = 0;
  Side side = Side::Left;
  glm::vec2 size{0.0F};
  Color color;
  Curve curve;
  std::vector<float> values;
  std::vector<Span> spans;
  Span span;
  orvik::generic::Ref<Node> target;
  orvik::generic::Ref<Box> other;
  SceneEvent<> onClick;
  TemplateRef cell;
  void OnClick() {}
  static void Describe(Fields<Box>& f) {
    // These strings are the names a template writes, and the input can use them all. Box's fields
    // are all optional, so an empty Box is accepted, but a Span must have its from.
    f.Optional("text", &Box::text)
        .Optional("count", &Box::count)
        .Optional("side", &Box::side)
        .Optional("size", &Box::size)
        .Optional("color", &Box::color)
        .Optional("curve", &Box::curve)
        .Optional("values", &Box::values)
        .Optional("spans", &Box::spans)
        .Optional("span", &Box::span)
        .Optional("target", &Box::target)
        .Optional("other", &Box::other)
        .Optional("onClick", &Box::onClick)
        .Optional("cell", &Box::cell)
        .Method("OnClick", &Box::OnClick);
  }
};

class Tag : public Component {
 public:
  orvik::generic::Ref<Box> _box;
  // Required, though the good template below writes a bare Tag; the Box around it carries the id
  // "_box", the same as this field's name.
  static void Describe(Fields<Tag>& f) { f.Required("_box", &Tag::_box); }
};

ComponentRegistry& Registry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.Register<Box>("Box", TemplateForm::Element);
    r.Register<Tag>("Tag");
    return r;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Declared before the library, so it is destroyed after it.
  World world;
  Scene& scene = world.CreateScene("Fuzz");
  TemplateLibrary library(world, "unused", Registry());
  library.AddSource("good", "<Box id=\"_box\" text=\"x\"><Tag/></Box>");
  library.AddSource("theme/styles", "<Theme><Style name=\"big\"><Box count=\"3\"/></Style></Theme>");
  // Called once the styles' source has been added and before the input is loaded, so the input can
  // use the style "big".
  library.LoadTheme();
  library.AddSource("fuzzed", std::string(reinterpret_cast<const char*>(data), size));
  // Only a TemplateError counts as a proper refusal; another exception escapes and ends the run as
  // a crash.
  try {
    const Node& prototype = library.Get("fuzzed");
    Node& copy = Instantiate(prototype, &scene.CreateRoot("into"), Registry());
    for (Box* box : copy.GetComponentsInChildren<Box>(Search::IncludeInactive)) {
      box->onClick.Invoke();
      // An empty cell or one that names the input itself is passed over; another, such as "good",
      // is built under the copy.
      if (box->cell && box->cell.Name() != "fuzzed") box->cell.Instantiate(&copy);
    }
    // Clones a tree that is itself a clone and may have gained cells above, this time without a
    // parent.
    Instantiate(copy, nullptr, Registry());
  } catch (const TemplateError&) {
  }
  return 0;
}
