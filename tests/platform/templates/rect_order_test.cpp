#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_input.h"
#include "platform/templates/template_library.h"

namespace orvik::platform {
namespace {

// The rectangle's fields of a template element are applied in the order they are written, so one
// written after another can undo it without a word: a `pos` after `inset` sets the whole anchored
// position and drops the shift of uneven margins, a `pivot` or a `size` after them moves the edges
// they gave, an `anchor` after the rest resets the pivot and the stretched sizes given before it.
// This walks the rectangles as the loader builds them and names every element where that happens.

class NoContext final : public LoadContext {
 public:
  explicit NoContext(TemplateLibrary& library) : _library(library) {}
  void DeferReference(const TemplateInput&, std::string, std::function<void(Node*)>) override {}
  void DeferMethod(const TemplateInput&, std::string,
                   std::function<bool(Component&, const MethodSpec&)>) override {}
  TemplateLibrary& Library() override { return _library; }

 private:
  TemplateLibrary& _library;
};

const FieldSpec* RectField(std::string_view name) {
  for (const FieldSpec& spec : field_detail::RecordFields<RectTransform>())
    if (spec.name == name) return &spec;
  return nullptr;
}

bool Near(float a, float b) { return std::abs(a - b) < 0.01F; }

struct RectState {
  glm::vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
  bool operator==(const RectState&) const = default;
};

// The rectangle's attributes of one element, in the written order.
using Attributes = std::vector<std::pair<std::string, std::string>>;

RectState Load(const Attributes& attributes, LoadContext& context, std::size_t upTo = SIZE_MAX) {
  RectTransform rect;
  for (std::size_t i = 0; i < attributes.size() && i < upTo; ++i) {
    RectField(attributes[i].first)
        ->load(static_cast<Component*>(&rect),
               TemplateInput::FromText(attributes[i].second, nullptr, nullptr), context);
  }
  return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(), rect.SizeDelta()};
}

// What is wrong with one element's rectangle, empty when every field it writes holds.
std::vector<std::string> Faults(const Attributes& attributes, LoadContext& context) {
  std::vector<std::string> faults;
  // The last field of that name: a later one of the element overrides the included template's.
  auto at = [&](std::string_view name) {
    for (std::size_t i = attributes.size(); i-- > 0;)
      if (attributes[i].first == name) return i;
    return SIZE_MAX;
  };
  const RectState written = Load(attributes, context);

  // The anchor setting comes first: written later it resets what came before it.
  if (std::size_t anchor = at("anchor"); anchor != SIZE_MAX && anchor > 0) {
    Attributes first = attributes;
    std::rotate(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(anchor),
                first.begin() + static_cast<std::ptrdiff_t>(anchor) + 1);
    if (!(Load(first, context) == written))
      faults.push_back("anchor after " + attributes[0].first + " resets it");
  }

  // Margins hold to the end: along a stretched side the edges stay where they put them, along
  // another their shift from the anchor stays.
  std::size_t inset = at("inset");
  if (inset == SIZE_MAX) return faults;
  const RectState placed = Load(attributes, context, inset + 1);
  const std::string& text = attributes[inset].second;
  std::vector<float> m;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) m.push_back(std::stof(part));
  if (m.size() == 1) m = {m[0], m[0], m[0], m[0]};
  const glm::vec2 lo(m[0], m[3]);
  const glm::vec2 hi(-m[1], -m[2]);
  const char* axis[2] = {"x", "y"};
  for (int i = 0; i < 2; ++i) {
    std::string by;
    for (std::size_t k = inset + 1; k < attributes.size(); ++k)
      by += (by.empty() ? "" : ", ") + attributes[k].first;
    if (by.empty()) break;
    const bool stretches = placed.anchorMin[i] != placed.anchorMax[i];
    const float p = written.pivot[i];
    if (stretches) {
      const float min = written.pos[i] - written.sizeDelta[i] * p;
      const float max = written.pos[i] + written.sizeDelta[i] * (1 - p);
      if (!Near(min, lo[i]) || !Near(max, hi[i]) || written.anchorMin[i] != placed.anchorMin[i] ||
          written.anchorMax[i] != placed.anchorMax[i])
        faults.push_back(by + " after inset=\"" + text + "\" drops its margins along " + axis[i]);
    } else if (lo[i] != 0 || hi[i] != 0) {
      if (!Near(written.pos[i], lo[i] * (1 - p) + hi[i] * p) || written.anchorMin[i] != placed.anchorMin[i])
        faults.push_back(by + " after inset=\"" + text + "\" drops its margin along " + axis[i]);
    }
  }
  return faults;
}

Attributes RectAttributes(pugi::xml_node element) {
  Attributes out;
  for (pugi::xml_attribute a : element.attributes())
    if (RectField(a.name()) != nullptr) out.emplace_back(a.name(), a.value());
  return out;
}

class RectOrder : public testing::Test {
 protected:
  World world;
  TemplateLibrary library{world, std::filesystem::temp_directory_path()};
  NoContext context{library};
  std::vector<std::string> Check(std::string_view xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(std::string(xml).c_str()));
    return Faults(RectAttributes(doc.document_element()), context);
  }
};

TEST_F(RectOrder, AFieldWrittenAfterTheMarginsThatUndoesThemIsNamed) {
  struct Case {
    const char* xml;
    bool faulty;
  } cases[] = {
      // A position after uneven margins along a stretched side drops their shift; even ones have none.
      {R"(<N anchor="top-stretch" inset="128, 200, 0, 0" height="50" pos="0, -14"/>)", true},
      {R"(<N anchor="top-stretch" inset="128, 184, 14, 0" height="50"/>)", false},
      {R"(<N anchor="top-stretch" inset="20, 20, 0, 0" height="50" pos="0, -14"/>)", false},
      // Along a side that does not stretch, the margin's shift is dropped by a position too.
      {R"(<N anchor="top-left" size="40, 40" inset="0, 0, 10, 0" pos="8, 0"/>)", true},
      {R"(<N anchor="top-left" size="40, 40" inset="8, 0, 10, 0"/>)", false},
      // A pivot or a size after the margins moves the edges they gave.
      {R"(<N anchor="stretch" inset="10, 30, 0, 0" pivot="0, 0.5"/>)", true},
      {R"(<N anchor="stretch" pivot="0, 0.5" inset="10, 30, 0, 0"/>)", false},
      {R"(<N anchor="left-stretch" inset="0, 0, 10, 10" height="50"/>)", true},
      // The anchor setting first; after a pivot it resets it.
      {R"(<N pivot="0, 0" anchor="center" size="10, 10"/>)", true},
      {R"(<N anchor="center" pivot="0, 0" size="10, 10"/>)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!Check(c.xml).empty(), c.faulty) << c.xml;
}

// Every shipped template's rectangles keep every field written on them.
TEST(RectOrderShipped, NoShippedTemplateDropsAFieldOfItsRectangles) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  const std::filesystem::path root = std::filesystem::path(source) / "content";
  World world;
  TemplateLibrary library(world, root);
  NoContext context(library);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 100U);
  // An element that includes a template writes its rectangle's fields after those of the included
  // root, so they are read together, the included ones first.
  std::function<Attributes(std::string_view)> included = [&](std::string_view path) {
    pugi::xml_document doc;
    if (!doc.load_file((root / (std::string(path) + ".xml")).c_str())) return Attributes{};
    pugi::xml_node element = doc.document_element();
    Attributes out;
    if (std::string_view(element.name()) == "Use") out = included(element.attribute("template").value());
    for (auto& field : RectAttributes(element)) out.push_back(std::move(field));
    return out;
  };
  auto faultsOf = [&](pugi::xml_node element) {
    Attributes own = RectAttributes(element);
    if (std::string_view(element.name()) != "Use" || own.empty()) return Faults(own, context);
    Attributes all = included(element.attribute("template").value());
    // The included template's own faults are named at its file, and an element that anchors the
    // included root anew places it afresh.
    const bool anchors = std::any_of(own.begin(), own.end(), [](const auto& field) {
      return field.first == "anchor" || field.first == "anchorMin" || field.first == "anchorMax";
    });
    if (all.empty() || anchors || !Faults(all, context).empty()) return Faults(own, context);
    all.insert(all.end(), own.begin(), own.end());
    return Faults(all, context);
  };
  std::vector<std::string> places;
  for (const auto& file : files) {
    std::ifstream stream(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) continue;  // the loading check names a broken file
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node element) {
      std::vector<std::string> faults;
      try {
        faults = faultsOf(element);
      } catch (const TemplateError&) {
        // A field of that name on the element's own component (a particle's `size`) is not the
        // rectangle's.
      }
      for (const std::string& fault : faults) {
        const auto line = 1 + std::count(text.begin(), text.begin() + element.offset_debug(), '\n');
        const pugi::xml_attribute id = element.attribute("id");
        places.push_back(std::filesystem::relative(file, root).string() + ":" + std::to_string(line) + " <" +
                         element.name() + (id ? std::string(" id=") + id.value() : std::string()) +
                         ">: " + fault);
      }
      for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) walk(child);
    };
    walk(doc.document_element());
  }
  std::string list;
  for (const std::string& place : places) list += "\n  " + place;
  EXPECT_TRUE(places.empty()) << places.size() << " places:" << list;
}

}  // namespace
}  // namespace orvik::platform
