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

// Glyphs drawn on first use into dynamic atlas pages, by font, glyph, size and outline width.
class GlyphCache {
 public:
  explicit GlyphCache(int pageSize = 1024);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  const CachedGlyph& Get(const Font& font, uint32_t glyph, float size, float outline);

  int PageCount() const { return static_cast<int>(_pages.size()); }
  Texture* Page(int index) const { return _pages[index].texture.get(); }
  size_t GlyphCount() const { return _glyphs.size(); }
  // Forgets every glyph; pages are cleared and reused.
  void Clear();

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

  int _pageSize;
  std::vector<PageEntry> _pages;
  std::unordered_map<Key, CachedGlyph, KeyHash> _glyphs;
};

}  // namespace orvik::platform
