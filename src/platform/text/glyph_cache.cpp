/*
 * Rasterizes glyphs on demand, packs them into square textures and hands back where each one lies.
 * Get and Keep turn their arguments into a key, look it up in their own map and call Draw on a
 * miss, each with its own list of pages. Pages behind Get are limited in number: when none has
 * room, Draw empties them through Clear, which also raises the generation. Pages behind Keep are
 * not emptied, so places taken from them stay put.
 */
#include "platform/text/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/texture.h"
#include "platform/text/font.h"

namespace orvik::platform {
namespace {
constexpr int kPadding = 1;
// Larger glyphs are drawn at this size and stretched: markup from players may ask for any size.
constexpr float kLargestRasterSize = 256;
}  // namespace

size_t GlyphCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.font);
  h ^= (static_cast<size_t>(k.glyph) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
  h ^=
      (static_cast<size_t>(k.size) << 20 | static_cast<size_t>(k.outline)) + 0x9E3779B9 + (h << 6) + (h >> 2);
  return h;
}

GlyphCache::GlyphCache(int pageSize, int maxPages) : _pageSize(pageSize), _maxPages(std::max(1, maxPages)) {}
GlyphCache::~GlyphCache() = default;

void GlyphCache::Clear() {
  ++_generation;
  _glyphs.clear();
  for (PageEntry& page : _pages) {
    page.packer.Reset();
    if (Image* pixels = page.texture->Pixels()) {
      *pixels = Image(pixels->Width(), pixels->Height());
      page.texture->MarkDirty({0, 0, pixels->Width(), pixels->Height()});
    }
  }
}

GlyphCache::Key GlyphCache::MakeKey(const Font& font, uint32_t glyph, float size, float outline) const {
  // Rounding to quarter pixels lets near sizes share a drawing: 12.1 gives 48, as 12 does, while
  // 12.2 gives 49. A colour font ignores the outline, so its glyphs get one entry whatever width
  // is asked for.
  return {&font, glyph, static_cast<int32_t>(std::lround(size * 4)),
          font.IsColor() ? 0 : static_cast<int32_t>(std::lround(outline * 4))};
}

const CachedGlyph& GlyphCache::Get(const Font& font, uint32_t glyph, float size, float outline) {
  Key key = MakeKey(font, glyph, size, outline);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  // Draw may clear _glyphs, so the entry goes in only afterwards; inserted before, it would be
  // wiped.
  CachedGlyph cached = Draw(key, _pages, true);
  return _glyphs.emplace(key, cached).first->second;
}

const CachedGlyph& GlyphCache::Keep(const Font& font, uint32_t glyph, float size) {
  Key key = MakeKey(font, glyph, size, 0);
  if (auto it = _kept.find(key); it != _kept.end()) return it->second;
  CachedGlyph cached = Draw(key, _keptPages, false);
  return _kept.emplace(key, cached).first->second;
}

CachedGlyph GlyphCache::Draw(const Key& key, std::vector<PageEntry>& pages, bool bounded) {
  CachedGlyph cached;
  float wanted = key.size / 4.0f;
  if (wanted < 0.5f) return cached;
  // A wanted size of 512 gives a stretch of 2: the glyph is rasterized at 256 with half its
  // outline, and its size and offset are doubled below.
  float stretch = wanted > kLargestRasterSize ? wanted / kLargestRasterSize : 1.0f;
  GlyphBitmap bitmap = key.font->Rasterize(key.glyph, wanted / stretch, key.outline / 4.0f / stretch);
  cached.color = bitmap.color;
  if (bitmap.image.Empty()) return cached;
  int w = bitmap.image.Width() + 2 * kPadding, h = bitmap.image.Height() + 2 * kPadding;
  std::optional<PixelRect> rect;
  PageEntry* page = nullptr;
  for (PageEntry& candidate : pages) {
    if ((rect = candidate.packer.Insert(w, h))) {
      page = &candidate;
      break;
    }
  }
  // Every page full: the glyphs of the texts on screen now are drawn again from an empty atlas
  // rather than taking memory without end.
  if (!rect && bounded && static_cast<int>(pages.size()) >= _maxPages) {
    Clear();
    for (PageEntry& candidate : pages) {
      if ((rect = candidate.packer.Insert(w, h))) {
        page = &candidate;
        break;
      }
    }
  }
  // A glyph too big for an ordinary page gets a page of its own size, even when that goes past
  // _maxPages.
  if (!rect) {
    int side = std::max(_pageSize, std::max(w, h));
    Texture::Options options;
    options.dynamic = true;
    pages.push_back({Texture::Empty(side, side, options), SkylinePacker(side, side)});
    page = &pages.back();
    rect = page->packer.Insert(w, h);
  }
  Image* pixels = page->texture->Pixels();
  int x = rect->x + kPadding, y = rect->y + kPadding;
  pixels->Blit(bitmap.image, x, y);
  page->texture->MarkDirty(*rect);
  float side = static_cast<float>(pixels->Width());
  float gw = static_cast<float>(bitmap.image.Width()), gh = static_cast<float>(bitmap.image.Height());
  cached.texture = page->texture.get();
  // The rectangle starts at the glyph's last row and has a negative height, which turns rows
  // stored top down into a quad with y up.
  cached.uv = {x / side, (y + gh) / side, gw / side, -gh / side};
  cached.size = glm::vec2(gw, gh) * stretch;
  // With a bearing of 9 and a height of 12 the bottom edge lies at -3, three pixels under the
  // baseline.
  cached.offset =
      glm::vec2(static_cast<float>(bitmap.bearingX), static_cast<float>(bitmap.bearingY) - gh) * stretch;
  return cached;
}

}  // namespace orvik::platform
