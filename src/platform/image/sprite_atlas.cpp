#include "platform/image/sprite_atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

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

// A picture read from its file and copied onto its page.
struct FilePlacement {
  std::filesystem::path file;
  glm::ivec2 size;
  glm::ivec2 at;  // its top left corner on the page, inside the padding
};

// Reads a picture of the size its header gave; one that can't be read, or has changed since, is
// logged and gives nothing.
Image ReadPicture(const std::filesystem::path& file, glm::ivec2 size) {
  Outcome<Image> read = Image::Load(file);
  if (read && read->Width() == size.x && read->Height() == size.y) return std::move(*read);
  EngineLog::Warning("[SpriteAtlas] " +
                     (read ? file.string() + " is not the size its header gave" : read.ErrorText()));
  return Image();
}

// Draws a page of pictures read from their files, one at a time.
Image DrawFilePage(glm::ivec2 extent, const std::vector<FilePlacement>& pictures, int padding) {
  Image page(extent.x, extent.y);
  for (const FilePlacement& picture : pictures) {
    Image image = ReadPicture(picture.file, picture.size);
    if (!image.Empty()) BlitExtruded(page, image, picture.at.x, picture.at.y, padding);
  }
  return page;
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

void SpriteAtlas::AddDeferred(std::string name, std::filesystem::path file, glm::ivec2 size,
                              std::string group) {
  _pending.push_back({std::move(name), Image(), {}, {0.5F, 0.5F}, size, std::move(file), std::move(group)});
}

Status SpriteAtlas::AddFile(const std::string& path, SpriteBorder border) {
  Outcome<Image> image = Image::Load(path);
  if (!image) return Error{image.ErrorText()};
  Add(std::filesystem::path(path).stem().string(), std::move(*image), border);
  return Status::Success();
}

void SpriteAtlas::Build() {
  if (_pending.empty()) return;
  // Each group's pictures are packed on pages of their own, the groups in the order they were first
  // added; tallest first packs a skyline tightly, and ties keep the order of adding.
  std::vector<std::string> groups;
  std::vector<size_t> groupOf(_pending.size());
  for (size_t i = 0; i < _pending.size(); ++i) {
    auto known = std::ranges::find(groups, _pending[i].group);
    groupOf[i] = static_cast<size_t>(known - groups.begin());
    if (known == groups.end()) groups.push_back(_pending[i].group);
  }
  std::vector<size_t> order(_pending.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (groupOf[a] != groupOf[b]) return groupOf[a] < groupOf[b];
    int ha = _pending[a].size.y, hb = _pending[b].size.y;
    return ha != hb ? ha > hb : a < b;
  });

  std::vector<SkylinePacker> packers;
  std::vector<size_t> packerGroup;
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
      if (packerGroup[page] != groupOf[index]) continue;
      if (packers[page].Width() >= w && packers[page].Height() >= h && (rect = packers[page].Insert(w, h)))
        break;
    }
    if (!rect) {
      packers.emplace_back(pageSize, pageSize);
      packerGroup.push_back(groupOf[index]);
      extents.emplace_back(0, 0);
      page = static_cast<int>(packers.size()) - 1;
      rect = packers.back().Insert(w, h);
    }
    placed.push_back({index, page, *rect});
    extents[page] = glm::max(extents[page], glm::ivec2(rect->Right(), rect->Bottom()));
  }
  // A page of files only is drawn when it is first drawn on screen, through its texture. Any other is
  // drawn now and handed to its texture; each image is let go once it is drawn, and a deferred one is
  // read only then. The texture keeps the pixels only while there is no GL to take them, so the
  // images, the pages and the driver's copies of them are never all held at once.
  Texture::Options options;
  options.mipLevels = MipLevelsFor(_padding);
  std::size_t onDemand = 0;
  std::size_t onDemandBytes = 0;
  for (size_t page = 0; page < packers.size(); ++page) {
    const bool filesOnly = std::ranges::all_of(placed, [&](const Placed& p) {
      return p.page != static_cast<int>(page) || !_pending[p.pending].file.empty();
    });
    if (filesOnly) {
      std::vector<FilePlacement> pictures;
      for (const Placed& p : placed) {
        if (p.page != static_cast<int>(page)) continue;
        const Pending& item = _pending[p.pending];
        pictures.push_back({item.file, item.size, {p.rect.x + _padding, p.rect.y + _padding}});
      }
      const glm::ivec2 extent = extents[page];
      const int padding = _padding;
      _pages.push_back(Texture::OnDemand(extent.x, extent.y, options, [extent, pictures, padding] {
        return DrawFilePage(extent, pictures, padding);
      }));
      ++onDemand;
      onDemandBytes += _pages.back()->Bytes();
      continue;
    }
    Image image(extents[page].x, extents[page].y);
    for (const Placed& p : placed) {
      if (p.page != static_cast<int>(page)) continue;
      Pending& item = _pending[p.pending];
      if (!item.file.empty()) item.image = ReadPicture(item.file, item.size);
      if (item.image.Empty()) continue;
      BlitExtruded(image, item.image, p.rect.x + _padding, p.rect.y + _padding, _padding);
      item.image = Image();
    }
    _pages.push_back(Texture::FromImage(std::move(image), options));
  }
  if (onDemand > 0) {
    EngineLog::Info("[SpriteAtlas] " + _name + ": " + std::to_string(onDemand) + " of " +
                    std::to_string(packers.size()) + " pages drawn when first shown, " +
                    std::to_string(onDemandBytes >> 20) + " MB with their levels");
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

Image SpriteAtlas::PagePixels(int page) const { return _pages[page]->Painted(); }

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : &_sprites[it->second];
}

}  // namespace orvik::platform
