#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/image/skyline_packer.h"
#include "platform/render/geometry.h"

namespace orvik::platform {

class Font;
class Texture;

// A glyph's place on an atlas page: `offset` is its quad's bottom left corner from the pen, y up.
struct CachedGlyph {
  Texture* texture = nullptr;  // nullptr for glyphs with no pixels (spaces)
  Rect uv;
  glm::vec2 offset{0};
  glm::vec2 size{0};
  bool color = false;
};

// Glyphs drawn on first use into dynamic atlas pages, by font, glyph, size and outline width. When
// `maxPages` pages are full the cache starts over, and its generation tells whoever kept glyphs'
// places to ask for them again.
class GlyphCache {
 public:
  explicit GlyphCache(int pageSize = 1024, int maxPages = 8);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The reference holds until the next call that draws a glyph or clears.
  const CachedGlyph& Get(const Font& font, uint32_t glyph, float size, float outline);
  // A glyph on pages of their own that are never cleared, for sprites that keep its place.
  const CachedGlyph& Keep(const Font& font, uint32_t glyph, float size);

  int PageCount() const { return static_cast<int>(_pages.size()); }
  Texture* Page(int index) const { return _pages[index].texture.get(); }
  size_t GlyphCount() const { return _glyphs.size(); }
  // Forgets every glyph but the kept ones; pages are cleared and reused.
  void Clear();
  // Rises at every clear: glyphs got before it may lie where others are drawn now.
  std::uint64_t Generation() const { return _generation; }

 private:
  struct Key {
    const Font* font;
    uint32_t glyph;
    int32_t size;     // quarter pixels
    int32_t outline;  // quarter pixels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct PageEntry {
    std::unique_ptr<Texture> texture;
    SkylinePacker packer;
  };

  using Glyphs = std::unordered_map<Key, CachedGlyph, KeyHash>;
  Key MakeKey(const Font& font, uint32_t glyph, float size, float outline) const;
  CachedGlyph Draw(const Key& key, std::vector<PageEntry>& pages, bool bounded);

  int _pageSize;
  int _maxPages;
  std::uint64_t _generation = 0;
  std::vector<PageEntry> _pages;
  Glyphs _glyphs;
  std::vector<PageEntry> _keptPages;
  Glyphs _kept;
};

}  // namespace orvik::platform
