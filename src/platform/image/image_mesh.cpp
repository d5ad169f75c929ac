/*
 * Turns a sprite and a rectangle into triangles appended to a mesh. BuildImageMesh settles the
 * texture area and the final rectangle, then picks by image type a single quad, a partial fill, a
 * nine-part grid or repeated tiles. All of these write through one Builder, which gives each
 * vertex the same colour, depth and effect. Rectangles have y pointing up, and texture rectangles
 * may have a negative height, so the code interpolates between texture edges and doesn't assume
 * which is larger.
 */
#include "platform/image/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace orvik::platform {
namespace {

// Holds references to the caller's options and mesh, so it must not outlive the BuildImageMesh
// call that creates it.
struct Builder {
  const ImageMeshOptions& options;
  Mesh& out;
  Rgba8 color;

  Vertex At(glm::vec2 p, glm::vec2 uv) const {
    Vertex v;
    v.position = {p, options.z};
    v.uv = uv;
    v.color = color;
    v.effect = options.effect;
    return v;
  }

  // Corners go counter-clockwise from the bottom left, each paired with the same corner of `uv`.
  void Quad(const Rect& r, const Rect& uv) {
    out.AddQuad(At(r.Min(), uv.Min()), At({r.Right(), r.y}, {uv.Right(), uv.y}), At(r.Max(), uv.Max()),
                At({r.x, r.Top()}, {uv.x, uv.Top()}));
  }

  // Repeats `uv` over `r` in tiles of `tile` units along the axes asked for, cutting the last tile.
  void Tile(const Rect& r, const Rect& uv, glm::vec2 tile, bool alongX, bool alongY) {
    if (r.Empty()) return;
    // An axis that isn't repeated, or whose tile has no size, gets one step as long as the
    // rectangle, which stretches the texture along it.
    float stepX = alongX && tile.x > 0 ? tile.x : r.width;
    float stepY = alongY && tile.y > 0 ? tile.y : r.height;
    // A limit keeps a tiny tile from producing millions of quads.
    constexpr int kMaxTiles = 4096;
    if ((r.width / stepX) * (r.height / stepY) > kMaxTiles) {
      float scale = std::sqrt((r.width / stepX) * (r.height / stepY) / kMaxTiles);
      stepX *= scale;
      stepY *= scale;
    }
    // The small margin stops rounding in the repeated additions from adding a sliver of a tile at
    // the far edge.
    for (float y = r.y; y < r.Top() - 1e-4f; y += stepY) {
      float h = std::min(stepY, r.Top() - y);
      for (float x = r.x; x < r.Right() - 1e-4f; x += stepX) {
        float w = std::min(stepX, r.Right() - x);
        // A cut tile shows the matching part of the texture instead of squeezing all of it in. A
        // width of 10 with tiles of 4 gives 4, 4 and 2, the last with half of uv.width.
        Quad({x, y, w, h}, {uv.x, uv.y, uv.width * (w / stepX), uv.height * (h / stepY)});
      }
    }
  }

  // A polygon that is star-shaped from its first point, as a fan.
  void Fan(const std::vector<glm::vec2>& points, const Rect& r, const Rect& uv) {
    if (points.size() < 3) return;
    // The mesh may already hold other shapes, so indices count from the vertices present before
    // this one.
    auto base = static_cast<uint32_t>(out.vertices.size());
    for (glm::vec2 p : points) {
      // Texture coordinates follow each point's position within `r`, so a partial fill uncovers
      // the picture without distorting it.
      glm::vec2 t{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
      out.vertices.push_back(At(p, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}));
    }
    // Each triangle joins the first point to two consecutive later ones: five points make three
    // triangles.
    for (uint32_t i = 1; i + 1 < points.size(); ++i)
      out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
  }
};

// Where a ray from `pivot` at `angle` leaves the rectangle.
glm::vec2 BoundaryPoint(const Rect& r, glm::vec2 pivot, double angle) {
  // The ray leaves at the nearest of the edges it heads towards, provided `pivot` is inside or on
  // the rectangle. The 1e-9 limits leave out an axis the ray runs along: cos(pi / 2) comes out
  // near 6e-17, and dividing by it would be meaningless.
  double dx = std::cos(angle), dy = std::sin(angle);
  double t = 1e30;
  if (dx > 1e-9) t = std::min(t, (r.Right() - pivot.x) / dx);
  if (dx < -1e-9) t = std::min(t, (r.x - pivot.x) / dx);
  if (dy > 1e-9) t = std::min(t, (r.Top() - pivot.y) / dy);
  if (dy < -1e-9) t = std::min(t, (r.y - pivot.y) / dy);
  if (t > 1e29) t = 0;
  return {static_cast<float>(pivot.x + dx * t), static_cast<float>(pivot.y + dy * t)};
}

// The region swept from `start` through `sweep` radians (negative is clockwise) around `pivot`.
std::vector<glm::vec2> Sweep(const Rect& r, glm::vec2 pivot, double start, double sweep) {
  // The outline runs from the pivot to the boundary, round the corners passed, and back to the
  // boundary at the end angle. Starting with the pivot is what lets Fan triangulate it.
  std::vector<glm::vec2> points{pivot, BoundaryPoint(r, pivot, start)};
  std::array<glm::vec2, 4> corners{r.Min(), glm::vec2(r.Right(), r.y), r.Max(), glm::vec2(r.x, r.Top())};
  // Corners met on the way, in the order the sweep reaches them.
  std::vector<std::pair<double, glm::vec2>> passed;
  for (glm::vec2 c : corners) {
    glm::vec2 d = c - pivot;
    // A quarter fill pivots on a corner, which has no direction from itself and is in the outline
    // already.
    if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
    double a = std::atan2(d.y, d.x) - start;
    double twoPi = 2 * std::numbers::pi;
    if (sweep >= 0) {
      // fmod keeps its argument's sign, so a turn is added and the remainder taken again. A corner
      // at -pi / 4 with start 0 becomes 7 * pi / 4, the distance turned to reach it.
      a = std::fmod(std::fmod(a, twoPi) + twoPi, twoPi);
      // Corners right at either end are left out, since BoundaryPoint adds those points itself.
      if (a > 1e-9 && a < sweep - 1e-9) passed.emplace_back(a, c);
    } else {
      a = std::fmod(std::fmod(-a, twoPi) + twoPi, twoPi);
      if (a > 1e-9 && a < -sweep - 1e-9) passed.emplace_back(a, c);
    }
  }
  std::sort(passed.begin(), passed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [angle, corner] : passed) points.push_back(corner);
  points.push_back(BoundaryPoint(r, pivot, start + sweep));
  return points;
}

// Straight fills cut the rectangle and texture by the same share and return early; radial ones
// choose a pivot and a range of angles, then sweep part of it.
void BuildFilled(Builder& b, const Rect& r, const Rect& uv, const ImageMeshOptions& o) {
  float amount = std::clamp(o.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  switch (o.fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * amount, du = uv.width * amount;
      if (o.fillOrigin == 1) {
        b.Quad({r.Right() - w, r.y, w, r.height}, {uv.Right() - du, uv.y, du, uv.height});
      } else {
        b.Quad({r.x, r.y, w, r.height}, {uv.x, uv.y, du, uv.height});
      }
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * amount, dv = uv.height * amount;
      if (o.fillOrigin == 1) {
        b.Quad({r.x, r.Top() - h, r.width, h}, {uv.x, uv.Top() - dv, uv.width, dv});
      } else {
        b.Quad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, dv});
      }
      return;
    }
    default:
      break;
  }
  // A complete radial fill looks the same from any origin or direction, so one quad replaces the
  // fan.
  if (amount >= 1) {
    b.Quad(r, uv);
    return;
  }
  constexpr double kPi = std::numbers::pi;
  glm::vec2 pivot = r.Center();
  double low = 0, range = 2 * kPi;  // counter-clockwise from `low` through `range`
  // Masking keeps the table lookups below in range for any number: 5 acts as 1.
  int origin = o.fillOrigin & 3;
  if (o.fillMethod == FillMethod::Radial90) {
    std::array<glm::vec2, 4> corners{r.Min(), glm::vec2(r.x, r.Top()), r.Max(), glm::vec2(r.Right(), r.y)};
    pivot = corners[origin];
    // The quarter turn that points into the rectangle from each corner. From the top left it runs
    // from -pi / 2, straight down, to 0, straight right.
    low = std::array{0.0, -kPi / 2, kPi, kPi / 2}[origin];
    range = kPi / 2;
  } else if (o.fillMethod == FillMethod::Radial180) {
    std::array<glm::vec2, 4> edges{glm::vec2(r.Center().x, r.y), glm::vec2(r.x, r.Center().y),
                                   glm::vec2(r.Center().x, r.Top()), glm::vec2(r.Right(), r.Center().y)};
    pivot = edges[origin];
    // The half turn facing inwards from the middle of each edge; from the bottom edge it is 0 to
    // pi.
    low = std::array{0.0, -kPi / 2, kPi, kPi / 2}[origin];
    range = kPi;
  } else {
    // A full turn starts on the ray from the centre towards the named edge.
    low = std::array{-kPi / 2, kPi, kPi / 2, 0.0}[origin];
  }
  // A full turn ends where it began, so a clockwise one keeps its start. From the top at 0.25 it
  // goes from pi / 2 down to 0 and fills the top right quarter.
  double sweep = range * amount;
  // Clockwise fills start at the far end of the range and turn the other way.
  std::vector<glm::vec2> points = o.fillClockwise && o.fillMethod != FillMethod::Radial360
                                      ? Sweep(r, pivot, low + range, -sweep)
                                      : Sweep(r, pivot, low, o.fillClockwise ? -sweep : sweep);
  b.Fan(points, r, uv);
}

void BuildNine(Builder& b, const Rect& r, const Rect& uv, const Sprite& sprite, const ImageMeshOptions& o,
               bool tiled) {
  float ppu = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 1;
  // Texture cuts below use these unscaled pixel borders, so a border shrunk to fit still shows all
  // its artwork.
  SpriteBorder px = sprite.border;
  float left = px.left / ppu, right = px.right / ppu, bottom = px.bottom / ppu, top = px.top / ppu;
  // Borders wider than the rectangle shrink in proportion, as a small button keeps its rounded look.
  if (left + right > r.width && left + right > 0) {
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each. The middle column is then
    // empty and gets skipped.
    float s = r.width / (left + right);
    left *= s;
    right *= s;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float s = r.height / (bottom + top);
    bottom *= s;
    top *= s;
  }
  std::array<float, 4> xs{r.x, r.x + left, r.Right() - right, r.Right()};
  std::array<float, 4> ys{r.y, r.y + bottom, r.Top() - top, r.Top()};
  // Texture units per sprite pixel. With a negative uv.height, `sv` is negative too, so `vs` still
  // goes from the sprite's bottom to its top.
  float su = sprite.size.x > 0 ? uv.width / sprite.size.x : 0,
        sv = sprite.size.y > 0 ? uv.height / sprite.size.y : 0;
  std::array<float, 4> us{uv.x, uv.x + px.left * su, uv.Right() - px.right * su, uv.Right()};
  std::array<float, 4> vs{uv.y, uv.y + px.bottom * sv, uv.Top() - px.top * sv, uv.Top()};
  // The size of the sprite's middle in rectangle units, which is one tile's size. If the borders
  // leave no middle, Tile stretches instead.
  glm::vec2 middle{(sprite.size.x - px.left - px.right) / ppu, (sprite.size.y - px.bottom - px.top) / ppu};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !o.fillCenter) continue;
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      Rect cellUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      if (cell.Empty()) continue;
      if (tiled) {
        // Corners are drawn once, edges repeat along their length only, and the centre repeats
        // both ways.
        b.Tile(cell, cellUv, middle, col == 1, row == 1);
      } else {
        b.Quad(cell, cellUv);
      }
    }
  }
}

}  // namespace

// The smaller ratio makes both sides fit. A 50 x 50 sprite in 200 x 100 scales by 2 to 100 x 100,
// with 50 free on either side. A size or rectangle without area gives `rect` back unchanged.
Rect FitAspect(const Rect& rect, glm::vec2 size) {
  if (size.x <= 0 || size.y <= 0 || rect.Empty()) return rect;
  float scale = std::min(rect.width / size.x, rect.height / size.y);
  glm::vec2 fitted = size * scale;
  glm::vec2 c = rect.Center();
  return {c.x - fitted.x * 0.5f, c.y - fitted.y * 0.5f, fitted.x, fitted.y};
}

void BuildImageMesh(const Sprite* sprite, const Rect& rect, const ImageMeshOptions& options, Mesh& out) {
  Builder b{options, out, Rgba8::From(options.color)};
  Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  Rect r = rect;
  bool keepsAspect = options.type == ImageType::Simple || options.type == ImageType::Filled;
  if (sprite && options.preserveAspect && keepsAspect) r = FitAspect(rect, sprite->size);
  // With no area to cover, the mesh is left as it was.
  if (r.Empty()) return;
  switch (options.type) {
    case ImageType::Simple:
      b.Quad(r, uv);
      return;
    case ImageType::Filled:
      BuildFilled(b, r, uv, options);
      return;
    case ImageType::Sliced:
      if (sprite && !sprite->border.Empty()) {
        BuildNine(b, r, uv, *sprite, options, false);
      } else {
        b.Quad(r, uv);
      }
      return;
    case ImageType::Tiled:
      if (!sprite) {
        b.Quad(r, uv);
      } else if (!sprite->border.Empty()) {
        BuildNine(b, r, uv, *sprite, options, true);
      } else {
        float ppu = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 1;
        // The sprite repeats at its own size: 64 pixels at 2 pixels per unit make tiles 32 units
        // wide.
        b.Tile(r, uv, sprite->size / ppu, true, true);
      }
      return;
  }
}

}  // namespace orvik::platform
