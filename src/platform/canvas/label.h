#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/scene/text_holder.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {

// A text on the canvas, set into its rectangle: wrapping, alignment, outline, shrinking to fit and the
// rich-text tags (colour, size, bold, underline, strike, inline sprites, links). Glyphs are drawn at
// the screen's pixel size, so text stays crisp however the canvas is scaled. Its layout size is the
// text's: the unwrapped width, and the height at the width it is given.
class Label final : public Graphic, public ILayoutElement, public ITextHolder {
 public:
  std::string_view Text() const override { return _text; }
  void SetText(std::string text);

  // The settings; a change sets the text again at the next draw.
  const TextStyle& Style() const { return _style; }
  // The faces the label draws with: the canvases' shared set, whose chain holds every fallback face;
  // null when the installed fonts are missing.
  const FontSet* Fonts() const;
  void SetStyle(const TextStyle& style);
  float FontSize() const { return _style.size; }
  void SetFontSize(float size);
  void SetAlign(TextAlign align);
  void SetOutline(float width, Color color);

  // The text set into the current rectangle, in screen pixels from the rectangle's top left corner
  // (y up); divide by LayoutScale() for canvas units.
  const TextLayout& Layout();
  float LayoutScale() const { return _layoutScale > 0 ? _layoutScale : 1; }
  // True when the text does not fit its rectangle (even shrunk, when it may shrink): clipped text.
  bool Overflows() { return !_text.empty() && Layout().Overflows(); }
  // The size the text needs, wrapped at `maxWidth` when above 0, in canvas units.
  glm::vec2 Measure(float maxWidth = 0);
  // The id of the link under a world point, if any.
  std::optional<std::string> LinkAt(glm::vec2 world);

  void CalculateLayoutInput(RectAxis axis) override;
  LayoutSizes LayoutInput(RectAxis axis) const override;

  void OnRectChanged() override;

  static void Describe(Fields<Label>& f);

 protected:
  void PopulateMesh(GraphicMesh& out) override;

 private:
  // The style drawn at `scale` screen pixels a unit with its type at `size` units.
  TextStyle Scaled(float scale, float size) const;
  // The least size for this label's type, a caption's or running text's, of its canvas or of the nearest
  // `TextFloor` over it, whichever is larger, when it lifts it; else 0.
  float LeastSize(bool running) const;
  // The size in units the label's type is set at before its box is measured: its own, lifted.
  float WantedSize() const;
  // Sets the text at `size` units, or, when the box cannot hold it so, as large as it holds it down to the
  // label's own size.
  void SetAsLargeAsHeld(TextShaper& shaper, float scale, glm::vec2 box, float size);
  void Changed();

  std::string _text;
  TextStyle _style;
  TextLayout _layout;
  bool _layoutValid = false;
  glm::vec2 _layoutBox{-1};
  float _layoutScale = 0;
  glm::vec2 _layoutLeast{0};  // the least sizes, a caption's and running text's, it was set with
  float _layoutSize = 0;      // the size in units the layout is set at
  Color _layoutColor;
  glm::vec2 _preferred{0};
  // The last measure asked for, kept until the text or its settings change: layouts ask often.
  struct Measured {
    float maxWidth = -1;
    float scale = 0;
    float least = 0;
    glm::vec2 size{0};
  };
  Measured _measured[2];
};

}  // namespace orvik::platform
