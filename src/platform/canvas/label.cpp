#include "platform/canvas/label.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_floor.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

TextShaper* SharedShaper() { return CanvasResources::Shared().Shaper(); }

// Whether the text reads as words or figures: a letter or a digit of any script outside its rich-text
// tags. Marks alone (a row of stars, an arrow) are drawn at the size their place was made for.
bool SetsLettersOrDigits(std::string_view text, bool richText) {
  bool inTag = false;
  int32_t at = 0;
  const auto length = static_cast<int32_t>(text.size());
  while (at < length) {
    UChar32 c = 0;
    U8_NEXT(text.data(), at, length, c);
    if (richText && c == '<') inTag = true;
    if (!inTag && c >= 0 && u_isalnum(c)) return true;
    if (richText && c == '>') inTag = false;
  }
  return false;
}

// Whether the text is a sentence or more: six words or more outside its rich-text tags.
bool Sentence(std::string_view text, bool richText) {
  int words = 0;
  bool inWord = false;
  bool inTag = false;
  for (const char c : text) {
    if (richText && c == '<') inTag = true;
    const bool blank = inTag || std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank && !inWord) ++words;
    inWord = !blank;
    if (richText && c == '>') inTag = false;
  }
  return words >= 6;
}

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

float Label::LeastSize(bool running) const {
  const Canvas* canvas = OwnerCanvas();
  if (canvas == nullptr) return 0;
  float least =
      running ? std::max(canvas->LeastTextSize(), canvas->LeastRunningTextSize()) : canvas->LeastTextSize();
  if (const auto* floor = OwnerNode().GetComponentInParent<TextFloor>(Search::IncludeInactive))
    least = std::max(least, floor->Least(running));
  if (least <= 0) return 0;
  // The least size is the screen's: a label under a node drawn larger than the canvas (a panel drawn a
  // fifth larger) is lifted less, so that its type stands as large on the screen. One drawn smaller is
  // lifted as one of the canvas's, its scale often a passing one (a popup growing into place).
  const float scale = CanvasScale();
  const float drawn = scale > 0 ? glm::length(glm::vec3(OwnerNode().LocalToWorld()[1])) / scale : 1;
  if (drawn > 1) least /= drawn;
  return least > _style.size && SetsLettersOrDigits(_text, _style.richText) ? least : 0;
}

float Label::WantedSize() const {
  return std::max({_style.size, LeastSize(false), Sentence(_text, _style.richText) ? LeastSize(true) : 0});
}

TextStyle Label::Scaled(float scale, float size) const {
  TextStyle s = _style;
  s.color = GetColor();
  // The canvas's least size lifts small type only: a label's larger type, its outline and its spacing
  // stand as set, and it still shrinks to fit its box from the size it is drawn at.
  s.size = size * scale;
  s.minSize *= scale;
  s.outlineWidth *= scale;
  s.characterSpacing *= scale;
  return s;
}

void Label::SetAsLargeAsHeld(TextShaper& shaper, float scale, glm::vec2 box, float size) {
  // Held: the box holds the text at that size whole, unshrunk.
  auto held = [&](const TextLayout& set, float at) {
    return !set.Overflows() && set.FontSize() >= at * scale - 0.01F;
  };
  TextLayout set = shaper.Layout(_text, Scaled(scale, size), box);
  if (size <= _style.size || held(set, size)) {
    _layout = std::move(set);
    _layoutSize = size;
    return;
  }
  // The lift gives way where the box cannot hold the larger type: the text is set as large as the box
  // holds it, never smaller than its own size sets it, so that lifting it never cuts or shrinks it.
  float fits = _style.size;
  float over = size;
  TextLayout own = shaper.Layout(_text, Scaled(scale, fits), box);
  if (held(own, fits)) {
    for (int step = 0; step < 5; ++step) {
      const float tried = (fits + over) * 0.5F;
      TextLayout larger = shaper.Layout(_text, Scaled(scale, tried), box);
      if (held(larger, tried)) {
        fits = tried;
        own = std::move(larger);
      } else {
        over = tried;
      }
    }
  }
  _layout = std::move(own);
  _layoutSize = fits;
}

const TextLayout& Label::Layout() {
  float scale = CanvasScale();
  const glm::vec2 least{LeastSize(false), LeastSize(true)};
  glm::vec2 box = Rectangle().Size() * scale;
  if (_layoutValid && box == _layoutBox && scale == _layoutScale && least == _layoutLeast) return _layout;
  _layoutValid = true;
  _layoutBox = box;
  _layoutScale = scale;
  _layoutLeast = least;
  if (TextShaper* shaper = SharedShaper()) {
    const float wanted = WantedSize();
    SetAsLargeAsHeld(*shaper, scale, box, wanted);
    // A text that runs onto lines reads as running text, however few its words.
    if (least.y > wanted && _layoutSize == wanted && _layout.Lines().size() > 1)
      SetAsLargeAsHeld(*shaper, scale, box, least.y);
  } else {
    _layout = TextLayout();
    _layoutSize = _style.size;
  }
  return _layout;
}

glm::vec2 Label::Measure(float maxWidth) {
  float scale = CanvasScale();
  float least = WantedSize();
  // One slot for the unwrapped size, one for the last width it was wrapped at.
  Measured& slot = _measured[maxWidth > 0 ? 1 : 0];
  if (slot.maxWidth == maxWidth && slot.scale == scale && slot.least == least) return slot.size;
  TextShaper* shaper = SharedShaper();
  glm::vec2 size{0};
  if (shaper != nullptr && !_text.empty()) {
    size = shaper->Measure(_text, Scaled(scale, least), maxWidth * scale) / scale;
    // A text that runs onto lines is set at the least size of running text (as `Layout` sets it), so
    // that the place measured for it holds it at that size.
    const float running = maxWidth > 0 ? LeastSize(true) : 0;
    if (running > least && size.y > shaper->Measure(_text, Scaled(scale, least), 0).y / scale + 0.5F)
      size = shaper->Measure(_text, Scaled(scale, running), maxWidth * scale) / scale;
  }
  slot = {maxWidth, scale, least, size};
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
  BuildTextMesh(layout, Scaled(scale, _layoutSize), CanvasResources::Shared().Glyphs(),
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
