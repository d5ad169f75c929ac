#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/text/text_layout.h"
#include "platform/text/text_mesh.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {

// Text standing in the world: laid out in a box of `box` world units centred on its node, with the
// canvas's fonts and tags, at `pixelsPerUnit` glyph pixels a world unit; with `shrink` a text too wide
// for its box is set smaller until it fits, and without `wrap` it keeps to one line.
class WorldText final : public WorldRenderable {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  TextStyle& Style() { return _style; }
  // Call after changing the style in place.
  void MarkDirty() { _dirty = true; }
  glm::vec2 Box() const { return _box; }
  void SetBox(glm::vec2 box);
  float pixelsPerUnit = 100;

  void Append(DrawList& list, double seconds) override;
  void Awake() override;
  static void Describe(Fields<WorldText>& f);

 private:
  void Rebuild();

  std::string _text;
  TextStyle _style{.size = 32, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle};
  float _fontSize = 32;
  Color _color = colors::White;
  TextAlign _align = TextAlign::Center;
  float _outline = 0;
  bool _shrink = false;
  bool _wrap = true;
  glm::vec2 _box{4, 1};
  TextMesh _mesh;
  bool _dirty = true;
  float _builtScale = 0;
  std::uint64_t _builtGlyphs = 0;  // the glyph cache's generation the mesh was built at
};

}  // namespace orvik::platform
