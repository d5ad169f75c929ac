#include "platform/image/sprite_atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numeric>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/image/skyline_packer.h"
#include "platform/render/texture.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

// Copies the image into the page with its edge pixels repeated `pad` pixels outwards, clipped to the
// page. Row by row: the start-up packs every sprite of the game this way.
void BlitExtruded(Image& page, const Image& image, int x, int y, int pad) {
  const int width = image.Width();
  const int height = image.Height();
  if (width <= 0 || height <= 0) return;
  const int left = std::max(x - pad, 0);
  const int right = std::min(x + width + pad, page.Width());
  if (left >= right) return;
  // The columns of the page that take the image's own pixels, and those that repeat its edges.
  const int inner_left = std::clamp(x, left, right);
  const int inner_right = std::clamp(x + width, left, right);
  const auto page_width = static_cast<std::size_t>(page.Width());
  for (int row = -pad; row < height + pad; ++row) {
    const int py = y + row;
    if (py < 0 || py >= page.Height()) continue;
    const std::uint8_t* source =
        image.Data() + static_cast<std::size_t>(std::clamp(row, 0, height - 1)) * width * 4;
    std::uint8_t* line = page.Data() + static_cast<std::size_t>(py) * page_width * 4;
    for (int px = left; px < inner_left; ++px)
      std::memcpy(line + static_cast<std::size_t>(px) * 4, source, 4);
    if (inner_left < inner_right) {
      std::memcpy(line + static_cast<std::size_t>(inner_left) * 4,
                  source + static_cast<std::size_t>(inner_left - x) * 4,
                  static_cast<std::size_t>(inner_right - inner_left) * 4);
    }
    const std::uint8_t* last = source + static_cast<std::size_t>(width - 1) * 4;
    for (int px = inner_right; px < right; ++px)
      std::memcpy(line + static_cast<std::size_t>(px) * 4, last, 4);
  }
}

}  // namespace

Sprite Sprite::WholeTexture(Texture* texture, bool bottomRowFirst) {
  Sprite sprite;
  sprite.texture = texture;
  sprite.uv = bottomRowFirst ? Rect{0, 0, 1, 1} : Rect{0, 1, 1, -1};
  if (texture) sprite.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return sprite;
}

SpriteAtlas::SpriteAtlas(std::string name, int pageSize, int padding)
    : _name(std::move(name)), _pageSize(pageSize), _padding(padding) {}

int SpriteAtlas::MipLevelsFor(int padding) {
  int levels = 0;
  while ((4 << levels) <= padding + 1) ++levels;
  return levels;
}
SpriteAtlas::~SpriteAtlas() = default;
SpriteAtlas::SpriteAtlas(SpriteAtlas&&) noexcept = default;
SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&&) noexcept = default;

void SpriteAtlas::Add(std::string name, Image image, SpriteBorder border, glm::vec2 pivot) {
  glm::ivec2 size{image.Width(), image.Height()};
  _pending.push_back({std::move(name), std::move(image), border, pivot, size, {}});
}

void SpriteAtlas::AddDeferred(std::string name, std::filesystem::path file, glm::ivec2 size) {
  _pending.push_back({std::move(name), Image(), {}, {0.5F, 0.5F}, size, std::move(file)});
}

Status SpriteAtlas::AddFile(const std::string& path, SpriteBorder border) {
  Outcome<Image> image = Image::Load(path);
  if (!image) return Error{image.ErrorText()};
  Add(std::filesystem::path(path).stem().string(), std::move(*image), border);
  return Status::Success();
}

void SpriteAtlas::Build() {
  if (_pending.empty()) return;
  // Tallest first packs a skyline tightly; ties keep the order of adding.
  std::vector<size_t> order(_pending.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int ha = _pending[a].size.y, hb = _pending[b].size.y;
    return ha != hb ? ha > hb : a < b;
  });

  std::vector<SkylinePacker> packers;
  // How far each page's rectangles reach: a page is made only as large as what was packed on it.
  std::vector<glm::ivec2> extents;
  struct Placed {
    size_t pending;
    int page;
    PixelRect rect;
  };
  std::vector<Placed> placed;
  int firstNewPage = static_cast<int>(_pages.size());
  for (size_t index : order) {
    const Pending& item = _pending[index];
    int w = item.size.x + 2 * _padding, h = item.size.y + 2 * _padding;
    int pageSize = std::max(_pageSize, std::max(w, h));  // an oversized image gets a page of its own
    std::optional<PixelRect> rect;
    int page = 0;
    for (; page < static_cast<int>(packers.size()); ++page) {
      if (packers[page].Width() >= w && packers[page].Height() >= h && (rect = packers[page].Insert(w, h)))
        break;
    }
    if (!rect) {
      packers.emplace_back(pageSize, pageSize);
      extents.emplace_back(0, 0);
      page = static_cast<int>(packers.size()) - 1;
      rect = packers.back().Insert(w, h);
    }
    placed.push_back({index, page, *rect});
    extents[page] = glm::max(extents[page], glm::ivec2(rect->Right(), rect->Bottom()));
  }
  // Each page is drawn, handed to its texture and let go; each image is let go once it is drawn, and a
  // deferred one is read only then. The texture keeps the pixels only while there is no GL to take
  // them, so the images, the pages and the driver's copies of them are never all held at once.
  for (size_t page = 0; page < packers.size(); ++page) {
    Image image(extents[page].x, extents[page].y);
    for (const Placed& p : placed) {
      if (p.page != static_cast<int>(page)) continue;
      Pending& item = _pending[p.pending];
      if (!item.file.empty()) {
        Outcome<Image> read = Image::Load(item.file);
        if (read && read->Width() == item.size.x && read->Height() == item.size.y) {
          item.image = std::move(*read);
        } else {
          EngineLog::Warning("[SpriteAtlas] " + (read
                                                     ? item.file.string() + " is not the size its header gave"
                                                     : read.ErrorText()));
          continue;
        }
      }
      if (item.image.Empty()) continue;
      BlitExtruded(image, item.image, p.rect.x + _padding, p.rect.y + _padding, _padding);
      item.image = Image();
    }
    Texture::Options options;
    options.mipLevels = MipLevelsFor(_padding);
    _pages.push_back(Texture::FromImage(std::move(image), options));
  }
  // Sprites keep the order in which they were added.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.pending < b.pending; });
  for (const Placed& p : placed) {
    Pending& item = _pending[p.pending];
    int page = firstNewPage + p.page;
    float pageWidth = static_cast<float>(_pages[page]->Width());
    float pageHeight = static_cast<float>(_pages[page]->Height());
    Sprite sprite;
    sprite.name = item.name;
    sprite.texture = _pages[page].get();
    float x = static_cast<float>(p.rect.x + _padding), y = static_cast<float>(p.rect.y + _padding);
    float w = static_cast<float>(item.size.x), h = static_cast<float>(item.size.y);
    sprite.uv = {x / pageWidth, (y + h) / pageHeight, w / pageWidth, -h / pageHeight};
    sprite.size = {w, h};
    sprite.border = item.border;
    sprite.pivot = item.pivot;
    auto [it, added] = _byName.try_emplace(sprite.name, _sprites.size());
    if (added) {
      _sprites.push_back(std::move(sprite));
    } else {
      _sprites[it->second] = std::move(sprite);  // a later image of the same name wins
    }
  }
  _pending.clear();
}

const Image* SpriteAtlas::PageImage(int page) const { return _pages[page]->KeptPixels(); }

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : &_sprites[it->second];
}

}  // namespace orvik::platform
