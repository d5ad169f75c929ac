#include "platform/text/text_mesh.h"

#include <cmath>

#include "platform/image/sprite_atlas.h"
#include "platform/text/glyph_cache.h"

namespace orvik::platform {
namespace {

// `slant` moves each corner sideways by its height above `baseline` times the slant.
void AddRect(Mesh& mesh, const Rect& r, const Rect& uv, Rgba8 color, const TextMeshOptions& options,
             float slant = 0, float baseline = 0) {
  Vertex v;
  v.color = color;
  v.effect = options.effect;
  Vertex bl = v, br = v, tr = v, tl = v;
  bl.position = {r.x, r.y, options.z};
  br.position = {r.Right(), r.y, options.z};
  tr.position = {r.Right(), r.Top(), options.z};
  tl.position = {r.x, r.Top(), options.z};
  if (slant != 0) {
    for (Vertex* corner : {&bl, &br, &tr, &tl}) corner->position.x += (corner->position.y - baseline) * slant;
  }
  bl.uv = uv.Min();
  br.uv = {uv.Right(), uv.y};
  tr.uv = uv.Max();
  tl.uv = {uv.x, uv.Top()};
  mesh.AddQuad(bl, br, tr, tl);
}

Rgba8 Faded(Color c, float alpha) { return Rgba8::From(WithAlpha(c, c.a * alpha)); }

}  // namespace

Mesh& TextMesh::For(Texture* texture) {
  for (std::size_t i = _layerStart; i < parts.size(); ++i) {
    if (parts[i].texture == texture) return parts[i].mesh;
  }
  parts.push_back({texture, {}});
  return parts.back().mesh;
}

void TextMesh::AddTo(DrawList& list, BlendMode blend) const {
  for (const Part& part : parts) list.AddMesh(part.texture, blend, part.mesh);
}

namespace {

void Build(const TextLayout& layout, const TextStyle& style, GlyphCache& glyphs, const SpriteLookup& sprites,
           const TextMeshOptions& options, TextMesh& out) {
  out.Clear();
  auto pen = [&](glm::vec2 p) {
    glm::vec2 at = options.origin + p;
    return options.snapToPixels ? glm::vec2(std::round(at.x), std::round(at.y)) : at;
  };
  float outline = layout.OutlineWidth();
  auto drawGlyphs = [&](float outlineWidth, const Color* forcedColor) {
    for (const PlacedGlyph& g : layout.Glyphs()) {
      const CachedGlyph& cached = glyphs.Get(*g.font, g.glyph, g.size, outlineWidth);
      if (!cached.texture) continue;
      if (forcedColor && cached.color) continue;  // colour emoji get no outline
      glm::vec2 at = pen(g.pen) + cached.offset;
      // An outline fades with its letters, so that a text faded out leaves no dark shape behind.
      Color color = forcedColor ? WithAlpha(*forcedColor, forcedColor->a * g.color.a)
                                : (cached.color ? WithAlpha(colors::White, g.color.a) : g.color);
      // Italics without an italic face: a slant of about twelve degrees about the baseline.
      AddRect(out.For(cached.texture), {at.x, at.y, cached.size.x, cached.size.y}, cached.uv,
              Faded(color, options.alpha), options, g.italic ? 0.21f : 0.0f, pen(g.pen).y);
    }
  };
  if (outline > 0) {
    drawGlyphs(outline, &style.outlineColor);
    out.NextLayer();
    // Lines under and through text get their outline too, as a slightly larger box.
    for (const PlacedBox& box : layout.Decorations()) {
      Rect r{options.origin.x + box.rect.x - outline, options.origin.y + box.rect.y - outline,
             box.rect.width + 2 * outline, box.rect.height + 2 * outline};
      AddRect(out.For(nullptr), r, {0, 0, 1, 1}, Faded(style.outlineColor, options.alpha), options);
    }
  }
  for (const PlacedBox& box : layout.Decorations()) {
    Rect r{options.origin.x + box.rect.x, options.origin.y + box.rect.y, box.rect.width, box.rect.height};
    AddRect(out.For(nullptr), r, {0, 0, 1, 1}, Faded(box.color, options.alpha), options);
  }
  out.NextLayer();
  drawGlyphs(0, nullptr);
  for (const PlacedSprite& placed : layout.Sprites()) {
    if (placed.sprite < 0 || static_cast<size_t>(placed.sprite) >= layout.Text().sprites.size() || !sprites)
      continue;
    const Sprite* sprite = sprites(layout.Text().sprites[static_cast<size_t>(placed.sprite)]);
    if (!sprite) continue;
    glm::vec2 at = pen(placed.rect.Min());
    AddRect(out.For(sprite->texture), {at.x, at.y, placed.rect.width, placed.rect.height}, sprite->uv,
            Faded(placed.color, options.alpha), options);
  }
}

}  // namespace

void BuildTextMesh(const TextLayout& layout, const TextStyle& style, GlyphCache& glyphs,
                   const SpriteLookup& sprites, const TextMeshOptions& options, TextMesh& out) {
  std::uint64_t generation = glyphs.Generation();
  Build(layout, style, glyphs, sprites, options, out);
  // The atlas started over while this text was drawn: its first glyphs point at wiped places.
  if (glyphs.Generation() != generation) Build(layout, style, glyphs, sprites, options, out);
}

}  // namespace orvik::platform
