/*
 * Builds the meshes of images that show a sprite turned or flipped, cut into a five by five grid,
 * or sliced and tiled at a pixel density of their own. Setters mark the vertices dirty only on a
 * real change; PopulateMesh then looks the sprite up by name, clears the output and fills the mesh
 * kept for the sprite's texture. Without a sprite the base graphic draws instead. Positions are in
 * the rectangle's local units, while texture coordinates stay inside the sprite's part of its
 * texture. Two helpers at the end serve atlas coordinates and a report on textureless images.
 */
#include "gui/widgets/special_images.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/sprite_atlas.h"
#include "platform/system/log.h"

namespace orvik::gui {
namespace {

constexpr int kMaxVertices = 65000;

// Makes the vertex that the quads are copied from, with the colour already converted. Callers add
// the effect themselves.
platform::Vertex Proto(platform::Color color) {
  platform::Vertex v;
  v.color = platform::Rgba8::From(color);
  return v;
}

// Borders in units, following the rectangle and never overlapping.
void AdjustBorders(glm::vec4& border, glm::vec2 size) {
  for (int axis = 0; axis < 2; ++axis) {
    float& a = border[axis];      // left or bottom
    float& b = border[axis + 2];  // right or top
    float sum = a + b;
    // Borders that do not fit shrink by one factor and so keep their proportion: 30 and 10 on a
    // width of 20 are halved to 15 and 5. The test for a zero sum guards the division.
    if (size[axis] < sum && sum != 0) {
      float k = size[axis] / sum;
      a *= k;
      b *= k;
    }
  }
}

}  // namespace

const platform::Sprite* SpriteGraphic::GetSprite() const {
  // The lookup runs on each call, so no sprite pointer is kept here between calls.
  return _sprite.empty() ? nullptr : platform::CanvasResources::Shared().FindSprite(_sprite);
}

void SpriteGraphic::SetSpriteName(std::string name) {
  if (_sprite == name) return;
  _sprite = std::move(name);
  SetVerticesDirty();
}

float SpriteGraphic::SpritePixelsPerUnit() const {
  const platform::Sprite* sprite = GetSprite();
  // The 1 for a missing sprite keeps the value usable as a divisor.
  return sprite != nullptr ? platform::CanvasResources::Shared().PixelsPerUnit(sprite) : 1.0F;
}

platform::LayoutSizes SpriteGraphic::LayoutInput(platform::RectAxis axis) const {
  const platform::Sprite* sprite = GetSprite();
  if (sprite == nullptr) return {0, 0, -1};
  float size = sprite->size[axis == platform::RectAxis::Horizontal ? 0 : 1] / SpritePixelsPerUnit();
  // The preferred size is the sprite's pixel size over its density: 200 pixels at a density of 2
  // ask for 100 units.
  return {0, size, -1};
}

void SpriteGraphic::AddQuad(platform::Mesh& mesh, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                            const platform::Vertex& proto) {
  // Indices count from the vertices already present, so quads can be appended to one mesh in turn.
  // Corners run from the lower left up and around, and both triangles share the diagonal from `lo`
  // to `hi`.
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  auto at = [&](glm::vec2 p, glm::vec2 uv) {
    platform::Vertex v = proto;
    v.position = {p.x, p.y, 0};
    v.uv = uv;
    mesh.vertices.push_back(v);
  };
  at(lo, uvLo);
  at({lo.x, hi.y}, {uvLo.x, uvHi.y});
  at(hi, uvHi);
  at({hi.x, lo.y}, {uvHi.x, uvLo.y});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void SpriteGraphic::Describe(platform::Fields<SpriteGraphic>& f) {
  f.Optional("sprite", &SpriteGraphic::_sprite);
}

void RotatedSimpleImage::SetRotation(ImageRotation value) {
  if (m_rotation == value) return;
  m_rotation = value;
  SetVerticesDirty();
}

void RotatedSimpleImage::SetFlip(ImageFlip value) {
  if (m_flip == value) return;
  m_flip = value;
  SetVerticesDirty();
}

void RotatedSimpleImage::PopulateMesh(platform::GraphicMesh& out) {
  const platform::Sprite* sprite = GetSprite();
  if (sprite == nullptr) {
    Graphic::PopulateMesh(out);
    return;
  }
  out.Clear();
  platform::Mesh& mesh = out.For(sprite->texture);
  const platform::Rect& r = Rectangle().LocalRect();
  float left = sprite->uv.x, right = sprite->uv.x + sprite->uv.width;
  float bottom = sprite->uv.y, top = sprite->uv.y + sprite->uv.height;
  // The flip swaps texture edges before the turn is chosen, so it acts along the sprite's own
  // axes. Flipped horizontally and then turned by 90 degrees, the sprite appears mirrored top to
  // bottom on screen.
  if (m_flip == ImageFlip::FlipHorizontally) std::swap(left, right);
  if (m_flip == ImageFlip::FlipVertically) std::swap(bottom, top);
  glm::vec2 uv[4];  // bottom-left, top-left, top-right, bottom-right
  switch (m_rotation) {
    case ImageRotation::CounterClockwise90:
      // The corners of the rectangle stay put and only their texture coordinates move. Here the
      // lower left corner shows the sprite's top left, which is where a quarter turn to the left
      // carries it. Width and height are not exchanged, so the sprite stretches to the rectangle
      // as it is.
      uv[0] = {left, top}, uv[1] = {right, top}, uv[2] = {right, bottom}, uv[3] = {left, bottom};
      break;
    case ImageRotation::Clockwise90:
      uv[0] = {right, bottom}, uv[1] = {left, bottom}, uv[2] = {left, top}, uv[3] = {right, top};
      break;
    case ImageRotation::Turn180:
      uv[0] = {right, top}, uv[1] = {right, bottom}, uv[2] = {left, bottom}, uv[3] = {left, top};
      break;
    default:
      uv[0] = {left, bottom}, uv[1] = {left, top}, uv[2] = {right, top}, uv[3] = {right, bottom};
      break;
  }
  platform::Vertex proto = Proto(GetColor());
  proto.effect = Effect();
  glm::vec2 corners[4] = {r.Min(), {r.Min().x, r.Max().y}, r.Max(), {r.Max().x, r.Min().y}};
  for (int i = 0; i < 4; ++i) {
    platform::Vertex v = proto;
    v.position = {corners[i].x, corners[i].y, 0};
    v.uv = uv[i];
    mesh.vertices.push_back(v);
  }
  // Fixed indices are enough here, because this mesh gets just these four vertices.
  mesh.indices = {0, 1, 2, 2, 3, 0};
}

void RotatedSimpleImage::Describe(platform::Fields<RotatedSimpleImage>& f) {
  f.Optional("rotate", &RotatedSimpleImage::m_rotation).Optional("flip", &RotatedSimpleImage::m_flip);
}

void SlicedImage::SetBorderX(glm::vec4 value) {
  glm::vec4 d = value - _borderX;
  // A change shorter than about 1e-5 is ignored, so setting nearly the same border does not
  // rebuild the mesh.
  if (glm::dot(d, d) < 1e-10F) return;
  _borderX = value;
  SetVerticesDirty();
}

void SlicedImage::SetBorderY(glm::vec4 value) {
  glm::vec4 d = value - _borderY;
  if (glm::dot(d, d) < 1e-10F) return;
  _borderY = value;
  SetVerticesDirty();
}

// Finds the six grid positions along one axis. The entries of `b` are fractions of the sprite: 0
// and 1 are measured from the low edge, 2 and 3 from the high edge, with 1 and 2 bounding the
// middle band. For fractions 0.1, 0.4, 0.4, 0.1, a length of 200, a sprite of 100 pixels and a
// density of 1, `f` is 100, both inner cuts are 90 and both outer cuts 10. The result is 0, 10,
// 90, 110, 190, 200: the middle and end bands keep their sprite size and the two between them
// stretch.
void SlicedImage::Cuts(glm::vec4 b, float adjusted, float own, float s, float p, float out[6]) {
  float f = ((b[1] - b[2]) * 0.5F + 0.5F) * adjusted;
  float c0 = (f - (0.5F - b[1]) * s) / p;
  float c1 = (f - (0.5F - b[2]) * s) / p;
  // An outer cut is held at the inner one at most, so that it does not pass it.
  float e0 = std::min(b[0] * s / p, c0);
  float e1 = std::min(b[3] * s / p, c1);
  if (own != 0) {
    float k = adjusted / own;
    c0 *= k, c1 *= k, e0 *= k, e1 *= k;
  }
  float m = adjusted - (c0 + c1);
  if (adjusted < m && m > 0) {
    float k = adjusted / m;
    c0 *= k, c1 *= k, e0 *= k, e1 *= k;
  }
  out[0] = 0;
  out[1] = e0;
  out[2] = c0;
  out[3] = adjusted - c1;
  out[4] = adjusted - e1;
  out[5] = adjusted;
}

void SlicedImage::PopulateMesh(platform::GraphicMesh& out) {
  const platform::Sprite* sprite = GetSprite();
  if (sprite == nullptr) {
    Graphic::PopulateMesh(out);
    return;
  }
  out.Clear();
  platform::Mesh& mesh = out.For(sprite->texture);
  const platform::Rect& r = Rectangle().LocalRect();
  float p = SpritePixelsPerUnit();
  float x[6], y[6];
  Cuts(_borderX, r.width, r.width, sprite->size.x, p, x);
  Cuts(_borderY, r.height, r.height, sprite->size.y, p, y);
  float du = sprite->uv.width, dv = sprite->uv.height;
  float u0 = sprite->uv.x, v0 = sprite->uv.y;
  // These match the positions in `x` index by index, so each band of the rectangle shows the same
  // band of the sprite, whatever its stretch.
  float u[6] = {u0,
                u0 + du * _borderX[0],
                u0 + du * _borderX[1],
                u0 + du - du * _borderX[2],
                u0 + du - du * _borderX[3],
                u0 + du};
  float v[6] = {v0,
                v0 + dv * _borderY[0],
                v0 + dv * _borderY[1],
                v0 + dv - dv * _borderY[2],
                v0 + dv - dv * _borderY[3],
                v0 + dv};
  platform::Vertex proto = Proto(GetColor());
  proto.effect = Effect();
  // Six cuts on each axis give 25 quads, which share no vertices and so take 100.
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      AddQuad(mesh, {r.x + x[i], r.y + y[j]}, {r.x + x[i + 1], r.y + y[j + 1]}, {u[i], v[j]},
              {u[i + 1], v[j + 1]}, proto);
    }
  }
}

void SlicedImage::Describe(platform::Fields<SlicedImage>& f) {
  f.Optional("borderX", &SlicedImage::_borderX).Optional("borderY", &SlicedImage::_borderY);
}

// Sizes in pixels are divided by this value, so a larger one makes borders and tiles smaller. A
// custom value of zero or less means the sprite's own density.
float CustomPPIImage::customPixelsPerUnit() const {
  if (m_CustomPixelsPerUnit > 0) return m_CustomPixelsPerUnit / ReferencePixelsPerUnit;
  return SpritePixelsPerUnit();
}

void CustomPPIImage::SetCustomPixelsPerUnit(float value) {
  if (m_CustomPixelsPerUnit == value) return;
  m_CustomPixelsPerUnit = value;
  SetVerticesDirty();
}

void CustomPPIImage::PopulateMesh(platform::GraphicMesh& out) {
  const platform::Sprite* sprite = GetSprite();
  if (sprite == nullptr || (_type != platform::ImageType::Sliced && _type != platform::ImageType::Tiled)) {
    if (sprite == nullptr) {
      Graphic::PopulateMesh(out);
      return;
    }
    out.Clear();
    platform::ImageMeshOptions options;
    options.type = _type;
    platform::Mesh& mesh = out.For(sprite->texture);
    platform::BuildImageMesh(sprite, Rectangle().LocalRect(), options, mesh);
    platform::Rgba8 color = platform::Rgba8::From(GetColor());
    // The other image types use the common builder, where the custom density plays no part. Colour
    // and effect are written over its vertices afterwards.
    for (auto& v : mesh.vertices) v.color = color, v.effect = Effect();
    return;
  }
  out.Clear();
  platform::Mesh& mesh = out.For(sprite->texture);
  platform::Vertex proto = Proto(GetColor());
  proto.effect = Effect();
  if (_type == platform::ImageType::Sliced) {
    Sliced(*sprite, mesh, proto);
  } else {
    Tiled(*sprite, mesh, proto);
  }
}

void CustomPPIImage::Sliced(const platform::Sprite& sprite, platform::Mesh& mesh,
                            const platform::Vertex& proto) {
  const platform::Rect& r = Rectangle().LocalRect();
  float p = customPixelsPerUnit();
  // The mesh was cleared before this call, so returning here leaves the image undrawn instead of
  // dividing by zero.
  if (p <= 0) return;
  // The order left, bottom, right, top is the one AdjustBorders relies on, with the entries of one
  // axis two apart. A border of 10 pixels at a density of 2 becomes 5 units.
  glm::vec4 border{sprite.border.left / p, sprite.border.bottom / p, sprite.border.right / p,
                   sprite.border.top / p};
  AdjustBorders(border, r.Size());
  float x[4] = {0, border[0], r.width - border[2], r.width};
  float y[4] = {0, border[1], r.height - border[3], r.height};
  glm::vec2 texel = sprite.size.x > 0 && sprite.size.y > 0 ? sprite.uv.Size() / sprite.size : glm::vec2(0);
  // Texture cuts use the full pixel borders even when the drawn ones were shrunk, so a squeezed
  // corner still shows its whole picture, only smaller.
  float u[4] = {sprite.uv.x, sprite.uv.x + sprite.border.left * texel.x,
                sprite.uv.x + sprite.uv.width - sprite.border.right * texel.x, sprite.uv.x + sprite.uv.width};
  float v[4] = {sprite.uv.y, sprite.uv.y + sprite.border.bottom * texel.y,
                sprite.uv.y + sprite.uv.height - sprite.border.top * texel.y, sprite.uv.y + sprite.uv.height};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!_fillCenter && i == 1 && j == 1) continue;
      AddQuad(mesh, {r.x + x[i], r.y + y[j]}, {r.x + x[i + 1], r.y + y[j + 1]}, {u[i], v[j]},
              {u[i + 1], v[j + 1]}, proto);
    }
  }
}

void CustomPPIImage::Tiled(const platform::Sprite& sprite, platform::Mesh& mesh,
                           const platform::Vertex& proto) {
  const platform::Rect& r = Rectangle().LocalRect();
  float p = customPixelsPerUnit();
  if (p <= 0) return;
  const platform::SpriteBorder& b = sprite.border;
  // A tile is the sprite's inner part without its borders, in units: 100 pixels with borders of 10
  // on both sides at a density of 2 give 40.
  glm::vec2 tile{(sprite.size.x - b.left - b.right) / p, (sprite.size.y - b.bottom - b.top) / p};
  glm::vec4 border{b.left / p, b.bottom / p, b.right / p, b.top / p};
  AdjustBorders(border, r.Size());
  glm::vec2 lo{border[0], border[1]}, hi{r.width - border[2], r.height - border[3]};
  glm::vec2 region = hi - lo;
  // If the borders take up the whole sprite along an axis, a single tile spans the region there.
  if (tile.x <= 0) tile.x = region.x;
  if (tile.y <= 0) tile.y = region.y;
  // When the borders leave no room between them, nothing is drawn, not even the borders.
  if (region.x <= 0 || region.y <= 0 || tile.x <= 0 || tile.y <= 0) return;
  glm::vec2 texel = sprite.size.x > 0 && sprite.size.y > 0 ? sprite.uv.Size() / sprite.size : glm::vec2(0);
  glm::vec2 innerLo = sprite.uv.Min() + glm::vec2(b.left, b.bottom) * texel;
  glm::vec2 innerHi = sprite.uv.Max() - glm::vec2(b.right, b.top) * texel;
  bool borders = !b.Empty();

  // Rounded up, because a partly shown last tile needs a quad too: a region of 25 with tiles of 10
  // takes 3.
  auto columns = static_cast<long long>(std::ceil(region.x / tile.x));
  auto rows = static_cast<long long>(std::ceil(region.y / tile.y));
  long long extra = borders ? 2 : 0;
  // Each quad takes four vertices. For 10 by 5 tiles with borders, the filled form has 12 by 7
  // cells and so 336 vertices. The unfilled one has 30 edge quads and 4 corners, so 136.
  long long vertices = _fillCenter ? 4 * (columns + extra) * (rows + extra) : (columns + rows + 2) * 2 * 4;
  // With neither a filled centre nor borders nothing will be drawn, so the count does not matter.
  if ((_fillCenter || borders) && vertices > kMaxVertices) {
    platform::LogError("Too many sprite tiles on Image \"" + OwnerNode().Name() +
                       "\". The tile size will be increased. To remove the limitation, use a larger tile.");
    if (_fillCenter) {
      double ratio = static_cast<double>(columns + extra) / static_cast<double>(rows + extra);
      // The budget is 16250 quads, or 65000 vertices at four each: `side` times `side * ratio`
      // gives that number. Border cells are part of it, hence `extra` is taken off both counts.
      double side = std::sqrt(16250.0 / ratio);
      columns = static_cast<long long>(std::floor(side)) - extra;
      rows = static_cast<long long>(std::floor(side * ratio)) - extra;
    } else {
      double ratio = static_cast<double>(columns) / static_cast<double>(rows);
      // Without the centre the quads grow with the sum of both counts, not their product. Twice
      // that sum may reach 16246, which leaves 4 of the 16250 for the corners.
      double across = std::floor(16246.0 / (2 * (1 + ratio)));
      columns = static_cast<long long>(across);
      rows = static_cast<long long>(std::floor(across * ratio));
    }
    // Rounding down and taking off the borders can leave zero or less, which must not reach the
    // division below.
    columns = std::max<long long>(columns, 1);
    rows = std::max<long long>(rows, 1);
    // The new tile size divides the region evenly, so the enlarged tiles need no cut at the end.
    tile = region / glm::vec2(static_cast<float>(columns), static_cast<float>(rows));
  }
  if (!_fillCenter && !borders) return;

  // One strip of tiles from `from` to `to` along an axis, cut at the end with its texture.
  auto tileRange = [&](float from, float to, float size, auto&& emit) {
    // Counted, not stepped, so that rounding adds no sliver of a tile at the end.
    auto count = static_cast<long long>(std::ceil((to - from) / size - 1e-3F));
    for (long long k = 0; k < count; ++k) {
      float at = from + static_cast<float>(k) * size;
      // The last tile ends exactly on `to`. From 0 to 25 with size 10 the pieces are 0 to 10, 10
      // to 20 and 20 to 25, the last with a share of 0.5. A remainder under a thousandth of a tile
      // is stretched into the last tile, whose share is then just above one.
      float end = k + 1 == count ? to : std::min(at + size, to);
      emit(at, end, (end - at) / size);
    }
  };
  if (_fillCenter) {
    tileRange(lo.y, hi.y, tile.y, [&](float y0, float y1, float fy) {
      tileRange(lo.x, hi.x, tile.x, [&](float x0, float x1, float fx) {
        // Each tile starts at the inner texture's lower left, and the shares cut its far edges. A
        // half tile shows half the picture at full scale.
        glm::vec2 uvHi = innerLo + (innerHi - innerLo) * glm::vec2(fx, fy);
        AddQuad(mesh, r.Min() + glm::vec2(x0, y0), r.Min() + glm::vec2(x1, y1), innerLo, uvHi, proto);
      });
    });
  }
  if (!borders) return;
  glm::vec2 outerLo = sprite.uv.Min(), outerHi = sprite.uv.Max();
  // The left and right borders repeat along the height in step with the centre tiles. Across their
  // width they are stretched to the border's size.
  tileRange(lo.y, hi.y, tile.y, [&](float y0, float y1, float fy) {
    float v1 = innerLo.y + (innerHi.y - innerLo.y) * fy;
    AddQuad(mesh, r.Min() + glm::vec2(0, y0), r.Min() + glm::vec2(lo.x, y1), {outerLo.x, innerLo.y},
            {innerLo.x, v1}, proto);
    AddQuad(mesh, r.Min() + glm::vec2(hi.x, y0), r.Min() + glm::vec2(r.width, y1), {innerHi.x, innerLo.y},
            {outerHi.x, v1}, proto);
  });
  // The bottom and top borders do the same along the width.
  tileRange(lo.x, hi.x, tile.x, [&](float x0, float x1, float fx) {
    float u1 = innerLo.x + (innerHi.x - innerLo.x) * fx;
    AddQuad(mesh, r.Min() + glm::vec2(x0, 0), r.Min() + glm::vec2(x1, lo.y), {innerLo.x, outerLo.y},
            {u1, innerLo.y}, proto);
    AddQuad(mesh, r.Min() + glm::vec2(x0, hi.y), r.Min() + glm::vec2(x1, r.height), {innerLo.x, innerHi.y},
            {u1, outerHi.y}, proto);
  });
  // The four corners are drawn once each, with their full texture even if the borders were shrunk.
  AddQuad(mesh, r.Min(), r.Min() + lo, outerLo, innerLo, proto);
  AddQuad(mesh, r.Min() + glm::vec2(hi.x, 0), r.Min() + glm::vec2(r.width, lo.y), {innerHi.x, outerLo.y},
          {outerHi.x, innerLo.y}, proto);
  AddQuad(mesh, r.Min() + glm::vec2(0, hi.y), r.Min() + glm::vec2(lo.x, r.height), {outerLo.x, innerHi.y},
          {innerLo.x, outerHi.y}, proto);
  AddQuad(mesh, r.Min() + hi, r.Max(), innerHi, outerHi, proto);
}

void CustomPPIImage::Describe(platform::Fields<CustomPPIImage>& f) {
  f.Optional("customPixelsPerUnit", &CustomPPIImage::m_CustomPixelsPerUnit)
      .Optional("type", &CustomPPIImage::_type)
      .Optional("fillCenter", &CustomPPIImage::_fillCenter);
}

// Returns left, top, right, bottom. A sprite at 0.25, 0.5 that is 0.25 wide and high gives 0.25,
// 0.75, 0.5, 0.5; a null sprite gives zeros.
glm::vec4 SpriteExtensions::GetAtlasCoords(const platform::Sprite* sprite) {
  if (sprite == nullptr) return glm::vec4(0);
  return {sprite->uv.x, sprite->uv.y + sprite->uv.height, sprite->uv.x + sprite->uv.width, sprite->uv.y};
}

const std::vector<platform::CanvasImage::TexturelessImage>* ImageExtensions::TrackedTexturelessImages() {
  // Keeps the address of the image class's own list, not a copy, so later calls see entries added
  // since. It is fetched once, on the first call.
  static const std::vector<platform::CanvasImage::TexturelessImage>* tracked =
      &platform::CanvasImage::TexturelessImages();
  return tracked;
}

std::string ImageExtensions::TrackTexturelessImages() {
  std::string text = "TexturelessImages:";
  if (const auto* images = TrackedTexturelessImages()) {
    for (const auto& entry : *images) {
      // Entries whose image reference still holds are left out of the text. The warning is logged
      // even when nothing follows the heading.
      if (entry.image) continue;
      text += "\n" + entry.nodePath + " (CanvasImage) " + entry.nodePath + "  " + entry.spriteName + " " +
              entry.nodePath;
    }
  }
  platform::LogWarning(text);
  return text;
}

}  // namespace orvik::gui
