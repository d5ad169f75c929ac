/*
 * Lays text out into a cached mesh in glyph pixels and places a copy of it in the world at each
 * Append. The cache is rebuilt when the text, box or style is marked dirty, when pixelsPerUnit
 * changes, or when the glyph cache's generation moves on. The node's placement, the tint and the
 * effects are applied to the copy, so changing them needs no rebuild.
 */
#include "platform/world/world_text.h"

#include <glm/mat4x4.hpp>

#include "platform/canvas/canvas_resources.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

void WorldText::Describe(Fields<WorldText>& f) {
  f.Optional("text", &WorldText::_text)
      .Optional("fontSize", &WorldText::_fontSize)
      .Optional("color", &WorldText::_color)
      .Optional("align", &WorldText::_align)
      .Optional("outline", &WorldText::_outline)
      .Optional("shrink", &WorldText::_shrink)
      .Optional("wrap", &WorldText::_wrap)
      .Optional("box", &WorldText::_box)
      .Optional("pixelsPerUnit", &WorldText::pixelsPerUnit);
}

// Overwrites these style fields, so changes made to them through Style() before this point are
// lost.
void WorldText::Awake() {
  WorldRenderable::Awake();
  // The template's fields seed the style; code changes the style itself from then on.
  _style.size = _fontSize;
  _style.color = _color;
  _style.align = _align;
  _style.outlineWidth = _outline;
  _style.shrinkToFit = _shrink;
  _style.wrap = _wrap;
  _dirty = true;
}

void WorldText::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void WorldText::SetBox(glm::vec2 box) {
  if (box == _box) return;
  _box = box;
  _dirty = true;
}

void WorldText::Rebuild() {
  _dirty = false;
  _mesh.Clear();
  CanvasResources& resources = CanvasResources::Shared();
  // Recorded before the early return too, so that a text with nothing to build still notes the
  // generation it was checked against.
  _builtGlyphs = resources.Glyphs().Generation();
  TextShaper* shaper = resources.Shaper();
  if (shaper == nullptr || _text.empty() || pixelsPerUnit <= 0) return;
  _builtScale = pixelsPerUnit;
  glm::vec2 box = _box * pixelsPerUnit;
  TextLayout layout = shaper->Layout(_text, _style, box);
  TextMeshOptions options;
  // The origin is the box's top-left corner, which centres the box on the node: a 4 by 1 box at
  // 100 pixels a unit is 400 by 100, with its origin at (-200, 50).
  options.origin = {-box.x / 2, box.y / 2};
  options.snapToPixels = false;
  BuildTextMesh(layout, _style, resources.Glyphs(), resources.TextLookup(), options, _mesh);
  // Read again because building uses the glyph cache: if that moved the generation on, the earlier
  // number would force another rebuild at the next Append.
  _builtGlyphs = resources.Glyphs().Generation();
}

void WorldText::Append(DrawList& list, double seconds) {
  if (_dirty || _builtScale != pixelsPerUnit ||
      _builtGlyphs != CanvasResources::Shared().Glyphs().Generation())
    Rebuild();
  glm::mat4 m = OwnerNode().LocalToWorld();
  float unit = 1 / pixelsPerUnit;
  VertexEffect effect = GetMaterial().EffectAt(seconds);
  Color tint = GetMaterial().Tint();
  Mesh placed;
  for (const TextMesh::Part& part : _mesh.parts) {
    // Copies the part, since the loop below overwrites positions and colours that the cache must
    // keep for the next frame.
    placed.vertices = part.mesh.vertices;
    placed.indices = part.mesh.indices;
    for (Vertex& v : placed.vertices) {
      // Glyph pixels become world units before the node's matrix applies: x = 200 at 100 pixels a
      // unit is 2.
      v.position = glm::vec3(m * glm::vec4(v.position.x * unit, v.position.y * unit, 0, 1));
      v.color = Rgba8::From({v.color.r / 255.0F * tint.r, v.color.g / 255.0F * tint.g,
                             v.color.b / 255.0F * tint.b, v.color.a / 255.0F * tint.a});
      v.effect = effect;
    }
    list.AddMesh(part.texture, GetMaterial().Blend(), placed);
  }
}

}  // namespace orvik::platform
