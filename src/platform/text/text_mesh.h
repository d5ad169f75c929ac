#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/vertex.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {

class GlyphCache;
class Texture;

// A label's triangles, one mesh for each texture they use (glyph pages, inline sprites, plain lines),
// drawn in the order of `parts`. What is drawn in layers (outlines under the letters) keeps its order
// when a layer's glyphs lie on several pages: a layer's triangles go into parts of its own.
struct TextMesh {
  struct Part {
    Texture* texture = nullptr;
    Mesh mesh;
  };
  std::vector<Part> parts;

  void Clear() {
    parts.clear();
    _layerStart = 0;
  }
  bool Empty() const { return parts.empty(); }
  // The mesh of the current layer for the texture.
  Mesh& For(Texture* texture);
  // What is added from here draws over everything added before.
  void NextLayer() { _layerStart = parts.size(); }
  void AddTo(DrawList& list, BlendMode blend = BlendMode::Alpha) const;

 private:
  std::size_t _layerStart = 0;  // the first part that the current layer may add to
};

struct TextMeshOptions {
  glm::vec2 origin{0};  // where the layout's box has its top left corner
  float alpha = 1;      // multiplies every colour (group alpha)
  float z = 0;
  VertexEffect effect;
  bool snapToPixels = true;  // whole-pixel pens keep small text crisp at one unit a pixel
};

// Builds the triangles that draw a layout: outlines first, then underlines and strikes, glyphs and
// inline sprites. Glyphs are drawn into `glyphs` as they are first needed.
void BuildTextMesh(const TextLayout& layout, const TextStyle& style, GlyphCache& glyphs,
                   const SpriteLookup& sprites, const TextMeshOptions& options, TextMesh& out);

}  // namespace orvik::platform
