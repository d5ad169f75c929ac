#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/image/image.h"
#include "platform/render/geometry.h"

namespace orvik::platform {

class Texture;

// The fixed edges of a 9-slice sprite in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;

  bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// A named region of a texture. `uv` gives the texture coordinate of the region's bottom left corner
// in (x, y) and spans (width, height) to its top right, in the y-up space of meshes.
struct Sprite {
  std::string name;
  Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  glm::vec2 size{0};  // in pixels
  SpriteBorder border;
  glm::vec2 pivot{0.5f, 0.5f};

  // A sprite covering all of a texture; render targets have their first row at the bottom.
  static Sprite WholeTexture(Texture* texture, bool bottomRowFirst = false);
};

// Named sprites packed onto texture pages with a skyline packer. Add images, then Build once;
// edges are extruded into the padding so that filtering does not bleed the neighbours in. A page is
// as large as what was packed on it, up to the page size, and its pixels live in its texture only.
// Pictures of one group share pages of their own, so that what one screen shows stands on few pages.
// A page of pictures read from files only is drawn when a sprite of it is first drawn, and again
// after the texture's residency let it go; a page holding an image given in memory is drawn at once.
// A page has as many smaller levels for a sprite drawn smaller as its padding keeps clean: each level
// halves the padding, and the filter reads a texel beyond a sprite's edge, so a level is kept only
// while the texels it reads there are the sprite's own extruded edge and never a neighbour's.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = "atlas", int pageSize = 2048, int padding = 2);
  // The smaller levels that a padding of `padding` pixels keeps clean: the texel beside a sprite's
  // edge at level L covers 2^L pixels that begin as much as 2^L pixels out, so 2^(L+1) must not pass
  // the padding and the edge pixel itself. 2 keeps none, 4 one, 8 two, 16 three.
  static int MipLevelsFor(int padding);
  ~SpriteAtlas();
  SpriteAtlas(SpriteAtlas&&) noexcept;
  SpriteAtlas& operator=(SpriteAtlas&&) noexcept;

  const std::string& Name() const { return _name; }

  void Add(std::string name, Image image, SpriteBorder border = {}, glm::vec2 pivot = {0.5f, 0.5f});
  // Adds a PNG or JPEG named after the file without its extension; an error names a broken file.
  Status AddFile(const std::string& path, SpriteBorder border = {});
  // Adds a PNG of `size` pixels that is read when its page is drawn and let go after, so that a large
  // set of pictures is never all in memory at once. One that can't be read then is left empty, and
  // logged. Pictures of one `group` are packed together, away from the others.
  void AddDeferred(std::string name, std::filesystem::path file, glm::ivec2 size, std::string group = {});
  // Packs what was added onto pages and makes their textures. Later adds need another Build.
  void Build();

  const Sprite* Find(std::string_view name) const;
  // Sprites keep their addresses for the atlas's life, across later builds.
  const std::deque<Sprite>& Sprites() const { return _sprites; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  // A page's pixels: drawn now for a page of files, the kept ones before GL has them otherwise, and
  // empty once GL has them.
  Image PagePixels(int page) const;
  Texture* PageTexture(int page) const { return _pages[page].get(); }

 private:
  struct Pending {
    std::string name;
    Image image;
    SpriteBorder border;
    glm::vec2 pivot;
    glm::ivec2 size{0, 0};
    std::filesystem::path file;  // where a deferred image is read from
    std::string group;
  };

  std::string _name;
  int _pageSize;
  int _padding;
  std::vector<Pending> _pending;
  std::deque<Sprite> _sprites;
  std::unordered_map<std::string, size_t> _byName;
  std::vector<std::unique_ptr<Texture>> _pages;
};

}  // namespace orvik::platform
