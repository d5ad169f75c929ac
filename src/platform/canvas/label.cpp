#include "platform/canvas/label.h"

#include <cmath>
#include <type_traits>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

TextShaper* SharedShaper() { return CanvasResources::Shared().Shaper(); }

}  // namespace

const FontSet* Label::Fonts() const {
  const TextShaper* shaper = SharedShaper();
  return shaper != nullptr ? &shaper->Fonts() : nullptr;
}

void Label::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Changed();
}

void Label::SetStyle(const TextStyle& style) {
  _style = style;
  Changed();
}

void Label::SetFontSize(float size) {
  _style.size = size;
  Changed();
}

void Label::SetAlign(TextAlign align) {
  _style.align = align;
  Changed();
}

void Label::SetOutline(float width, Color color) {
  _style.outlineWidth = width;
  _style.outlineColor = color;
  Changed();
}

void Label::Changed() {
  _layoutValid = false;
  _measured[0] = _measured[1] = Measured{};
  SetVerticesDirty();
  if (HasWoken() && OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(Rectangle());
}

TextStyle Label::Scaled(float scale) const {
  TextStyle s = _style;
  s.color = GetColor();
  s.size *= scale;
  s.minSize *= scale;
  s.outlineWidth *= scale;
  s.characterSpacing *= scale;
  return s;
}

const TextLayout& Label::Layout() {
  float scale = CanvasScale();
  glm::vec2 box = Rectangle().Size() * scale;
  if (_layoutValid && box == _layoutBox && scale == _layoutScale) return _layout;
  _layoutValid = true;
  _layoutBox = box;
  _layoutScale = scale;
  if (TextShaper* shaper = SharedShaper()) {
    _layout = shaper->Layout(_text, Scaled(scale), box);
  } else {
    _layout = TextLayout();
  }
  return _layout;
}

glm::vec2 Label::Measure(float maxWidth) {
  float scale = CanvasScale();
  // One slot for the unwrapped size, one for the last width it was wrapped at.
  Measured& slot = _measured[maxWidth > 0 ? 1 : 0];
  if (slot.maxWidth == maxWidth && slot.scale == scale) return slot.size;
  TextShaper* shaper = SharedShaper();
  glm::vec2 size{0};
  if (shaper != nullptr && !_text.empty())
    size = shaper->Measure(_text, Scaled(scale), maxWidth * scale) / scale;
  slot = {maxWidth, scale, size};
  return size;
}

std::optional<std::string> Label::LinkAt(glm::vec2 world) {
  const TextLayout& layout = Layout();
  const platform::Rect& r = Rectangle().LocalRect();
  glm::vec2 local = Rectangle().WorldToLocal(world);
  glm::vec2 fromTopLeft = (local - glm::vec2(r.x, r.Top())) * _layoutScale;
  if (auto link = layout.LinkAt(fromTopLeft)) return std::string(*link);
  return std::nullopt;
}

void Label::CalculateLayoutInput(RectAxis axis) {
  if (axis == RectAxis::Horizontal) {
    _preferred.x = Measure(0).x;
  } else {
    _preferred.y = Measure(_style.wrap ? Rectangle().Size().x : 0).y;
  }
}

LayoutSizes Label::LayoutInput(RectAxis axis) const {
  return {0, axis == RectAxis::Horizontal ? _preferred.x : _preferred.y, -1};
}

void Label::OnRectChanged() {
  Graphic::OnRectChanged();
  _layoutValid = false;
}

void Label::PopulateMesh(GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  if (_text.empty()) return;
  // The colour is set into the glyphs, so a new colour sets the text again.
  if (GetColor() != _layoutColor) _layoutValid = false;
  _layoutColor = GetColor();
  float scale = CanvasScale();
  const TextLayout& layout = Layout();
  TextMeshOptions options;
  options.effect = Effect();
  BuildTextMesh(layout, Scaled(scale), CanvasResources::Shared().Glyphs(),
                CanvasResources::Shared().TextLookup(), options, out);
  for (auto& part : out.parts) {
    for (Vertex& v : part.mesh.vertices) {
      v.position = {r.x + v.position.x / scale, r.Top() + v.position.y / scale, 0};
    }
  }
}

void Label::Describe(Fields<Label>& f) {
  f.Optional("text", &Label::_text);
  auto style = [](auto* object) -> auto& {
    using L =
        std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(object)>>, const Label, Label>;
    using C = std::conditional_t<std::is_const_v<L>, const Component, Component>;
    return static_cast<L*>(static_cast<C*>(object))->_style;
  };
  auto add = [&]<class V>(std::string name, V TextStyle::* member) {
    FieldSpec spec;
    spec.name = std::move(name);
    spec.load = [style, member](void* object, const TemplateInput& in, LoadContext& context) {
      FieldTraits<V>::Load(style(object).*member, in, context);
    };
    spec.copy = [style, member](void* target, const void* source, const CloneContext& context) {
      FieldTraits<V>::Copy(style(target).*member, style(source).*member, context);
    };
    f.Specs().push_back(std::move(spec));
  };
  add("fontSize", &TextStyle::size);
  add("align", &TextStyle::align);
  add("valign", &TextStyle::verticalAlign);
  add("wrap", &TextStyle::wrap);
  add("rich", &TextStyle::richText);
  add("bold", &TextStyle::bold);
  add("lineSpacing", &TextStyle::lineSpacing);
  add("characterSpacing", &TextStyle::characterSpacing);
  add("outline", &TextStyle::outlineWidth);
  add("outlineColor", &TextStyle::outlineColor);
  add("shrink", &TextStyle::shrinkToFit);
  add("minSize", &TextStyle::minSize);
  add("ellipsis", &TextStyle::ellipsis);
}

}  // namespace orvik::platform
