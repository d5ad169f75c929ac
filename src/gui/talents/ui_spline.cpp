/*
 * Builds the mesh of a textured band along a curve. PopulateMesh has the subclass refresh its
 * control points, samples the curve into _vertices, and emits triangles either as one connected
 * strip or, in the Puzzle and Hard modes, as separate segments. For separate segments Decorate
 * derives tiles and places from the seed, and PlaceElement rewrites the uv of vertices already in
 * the mesh. These steps share _vertices, _uvOrigin and _uvSpan, so they rely on what PopulateMesh
 * stored just before.
 */
#include "gui/talents/ui_spline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

// Compared with a squared length, so it stands for a distance of 0.00001.
constexpr float kSameSquared = 1e-10F;

// Turns d a quarter turn, (1, 0) to (0, 1), and scales it to length 1. A d too short to have a
// direction gives zero instead of a division by almost nothing.
glm::vec2 UnitNormal(glm::vec2 d) {
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0.00001F) return glm::vec2(0);
  return glm::vec2(-d.y, d.x) / length;
}

float Distance(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// A remainder that is never negative, so that a tile index always names a tile of the atlas.
int Wrap(double value, int count) {
  // Truncates before taking the remainder: -7.8 with count 8 becomes -7, whose remainder -7 is
  // raised to 1. The count must not be zero, which is why callers clamp theirs to at least 1.
  auto whole = static_cast<long long>(std::trunc(value));
  long long r = whole % count;
  return static_cast<int>(r < 0 ? r + count : r);
}

}  // namespace

void UISpline::SetSeed(int seed) {
  _seed = seed;
  // The other two modes never read the seed, so their mesh stays valid.
  if (_drawMode == DrawMode::Puzzle || _drawMode == DrawMode::Hard) SetVerticesDirty();
}

const platform::Sprite* UISpline::TextureSprite() const {
  // On null, PopulateMesh uses the whole 0 to 1 uv range and no texture.
  return _sprite.empty() ? nullptr : platform::CanvasResources::Shared().FindSprite(_sprite);
}

glm::vec2 UISpline::Corner(glm::vec2 anchorFrom, glm::vec2 anchorTo) const {
  glm::vec2 size = Rectangle().LocalRect().Size();
  // For a 200 by 100 rectangle, from (0, 1) to (1, 0) gives (-100, 50), the corner at the first
  // anchor. An axis on which both anchors agree gives 0, the middle.
  return (anchorFrom - anchorTo) * size / 2.0F;
}

void UISpline::PlaceBetween(glm::vec2 a, glm::vec2 b, glm::vec2& anchorS, glm::vec2& anchorE) {
  platform::RectTransform& rect = Rectangle();
  for (int axis = 0; axis < 2; ++axis) {
    // For a = (10, 80) and b = (210, 30) the start anchor is (0, 1) and the end anchor (1, 0).
    // Passed to Corner, they lead back to a and b. Equal coordinates give 0.5 for both ends.
    anchorS[axis] = a[axis] < b[axis] ? 0.0F : a[axis] > b[axis] ? 1.0F : 0.5F;
    anchorE[axis] = 1.0F - anchorS[axis];
  }
  platform::Node* parent = OwnerNode().Parent();
  glm::vec2 pivot = parent != nullptr ? platform::RectTransform::Of(*parent).Pivot() : glm::vec2(0.5F);
  // Both anchors sit on the parent's pivot, so the size delta is the full size and the position is
  // measured from that pivot.
  rect.SetAnchorMin(pivot);
  rect.SetAnchorMax(pivot);
  rect.SetSizeDelta(glm::abs(a - b));
  // The pivot-relative position of the rectangle's centre is the midpoint.
  rect.SetAnchoredPosition((a + b) * 0.5F + (rect.Pivot() - glm::vec2(0.5F)) * glm::abs(a - b));
  SetVerticesDirty();
}

// The stride must match the mode that filled _vertices: three points per step with a centre row,
// two without, where the centre is the mean of left and right.
glm::vec2 UISpline::CentreAt(int i, bool hard) const {
  auto k = static_cast<std::size_t>(i);
  if (hard) return _vertices[3 * k + 1];
  return (_vertices[2 * k] + _vertices[2 * k + 1]) * 0.5F;
}

// Reads point i + 1 as well, so i must stay below the step count.
float UISpline::SegmentLength(int i, bool hard) const {
  return Distance(CentreAt(i, hard), CentreAt(i + 1, hard));
}

void UISpline::PopulateMesh(platform::GraphicMesh& out) {
  out.Clear();
  // Leaves the mesh empty, while _vertices keeps the points of the previous build.
  if (_thickness < 10) return;
  // Must run before the first StartPoint or EndPoint call, which would otherwise answer from old
  // control points.
  CalculatePoints();
  glm::vec2 chord = EndPoint() - StartPoint();
  if (chord.x * chord.x + chord.y * chord.y < kSameSquared) return;
  const platform::Sprite* sprite = TextureSprite();
  _uvOrigin = sprite != nullptr ? sprite->uv.Min() : glm::vec2(0);
  _uvSpan = sprite != nullptr ? sprite->uv.Size() : glm::vec2(1);
  platform::Mesh& mesh = out.For(sprite != nullptr ? sprite->texture : nullptr);
  const float sU = 1, sV = 1;
  int steps = std::max(1, _steps);
  bool hard = _drawMode == DrawMode::Hard;
  int per = hard ? 3 : 2;

  // The band: per step its left point, (centre,) right point, in the rectangle's space.
  glm::vec2 centre = Rectangle().LocalRect().Center();
  _vertices.resize(static_cast<std::size_t>(per * (steps + 1)));
  glm::vec2 c = StartPoint();
  // Each point takes its normal from the direction to the next sample. The last turn has no next
  // point on the curve, so it asks for t beyond 1, 1.1 for 10 steps, only to get a direction.
  for (int i = 0; i <= steps; ++i) {
    glm::vec2 n = Spline(static_cast<float>(i + 1) / static_cast<float>(steps));
    glm::vec2 u = UnitNormal(n - c) * (_thickness / 2);
    auto at = static_cast<std::size_t>(per * i);
    _vertices[at] = centre + c - u;
    if (hard) _vertices[at + 1] = centre + c;
    _vertices[at + per - 1] = centre + c + u;
    c = n;
  }

  platform::Vertex proto;
  proto.color = platform::Rgba8::From(VertexColor());
  proto.effect = Effect();
  auto add = [&](glm::vec2 p, float u, float v) {
    platform::Vertex vertex = proto;
    vertex.position = {p.x, p.y, 0};
    // Callers give u and v as fractions of the sprite; this maps them into the sprite's part of
    // the texture.
    vertex.uv = _uvOrigin + glm::vec2(u, v) * _uvSpan;
    mesh.vertices.push_back(vertex);
  };
  auto left = [&](int i) { return _vertices[static_cast<std::size_t>(per * i)]; };
  auto right = [&](int i) { return _vertices[static_cast<std::size_t>(per * i + per - 1)]; };
  auto mid = [&](int i) { return _vertices[static_cast<std::size_t>(per * i + 1)]; };
  auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, d});
  };

  if (_drawMode == DrawMode::Default || _drawMode == DrawMode::Sliced) {
    for (int i = 0; i <= steps; ++i) {
      // Sliced spreads u over the band, 0.3 at step 3 of 10. Default puts u = 0 on even steps and
      // u = 1 on odd ones, so the texture runs forwards and then mirrored.
      float u0 = _drawMode == DrawMode::Sliced ? static_cast<float>(i) * sU / static_cast<float>(steps) : 0;
      float u1 = _drawMode == DrawMode::Sliced ? u0 : sU;
      if (i % 2 == 0) {
        add(left(i), u0, 0);
        add(right(i), u0, sV);
      } else {
        add(right(i), u1, sV);
        add(left(i), u1, 0);
      }
    }
    for (int i = 0; i < steps; ++i) {
      auto a = static_cast<std::uint32_t>(2 * i);
      // Odd steps store right before left, so the two branches name different indices but yield
      // the same winding and the same diagonal.
      if (i % 2 == 0) {
        tri(a, a + 1, a + 2);
        tri(a + 2, a + 3, a);
      } else {
        tri(a + 3, a + 1, a);
        tri(a + 2, a + 1, a + 3);
      }
    }
    return;
  }

  // The plain segments use the first column at the top of the v range: with 8 by 8 tiles, u from 0
  // to 0.125 and v from 0.875 to 1.
  float tileU = sU / static_cast<float>(std::max(1, _puzzleX));
  float tileV = sV / static_cast<float>(std::max(1, _puzzleY));
  float bandLength = 0;
  for (int i = 0; i < steps; ++i) bandLength += SegmentLength(i, hard);
  for (int i = 0; i < steps; ++i) {
    // Neighbouring segments do not share vertices, so that PlaceElement can retile one without
    // touching the next. Vertex numbers count from 0, so the mesh must hold nothing before the
    // band.
    auto b = static_cast<std::uint32_t>((hard ? 6 : 4) * i);
    if (!hard) {
      add(left(i), 0, sV);
      add(right(i), 0, sV - tileV);
      add(right(i + 1), tileU, sV - tileV);
      add(left(i + 1), tileU, sV);
      // Moves the diagonal to the other pair of corners on odd segments, so that the diagonals
      // alternate along the band.
      std::uint32_t e = b + (i % 2 == 1 ? 1 : 0);
      tri(b, b + 1, e + 2);
      tri(b + 2, b + 3, e);
      continue;
    }
    add(left(i), 0, sV);
    add(mid(i), 0, sV - 0.5F * tileV);
    add(right(i), 0, sV - tileV);
    add(right(i + 1), tileU, sV - tileV);
    add(mid(i + 1), tileU, sV - 0.5F * tileV);
    add(left(i + 1), tileU, sV);
    // On even segments the diagonals of both halves meet at the far centre point, on odd ones at
    // the near centre point. The winding is the same throughout.
    if (i % 2 == 0) {
      tri(b + 1, b + 4, b + 0);
      tri(b + 1, b + 2, b + 4);
      tri(b + 4, b + 5, b + 0);
      tri(b + 2, b + 3, b + 4);
    } else {
      tri(b + 1, b + 4, b + 5);
      tri(b + 1, b + 3, b + 4);
      tri(b + 1, b + 5, b + 0);
      tri(b + 1, b + 2, b + 3);
    }
  }
  Decorate(mesh, hard, bandLength);
}

// Nothing here is random: a seed gives the same tiles on each rebuild, and the band's length can
// only lower their number. Seed 1 gives d = 17.5, so r = 17 % 4 = 1; seed 0 gives 4.5, so r = 0
// and no decoration.
void UISpline::Decorate(platform::Mesh& mesh, bool hard, float bandLength) {
  constexpr double pi = std::numbers::pi;
  double x = std::fabs(_seed / pi);
  double d = x * 1.7453293 + x * (x * 123) + 4.5;
  if (!std::isfinite(d)) return;
  int r = Wrap(d, 4);
  if (r == 0) return;
  // Length 100 and thickness 10 allow ceil(80 / 20) = 4 elements. A band no longer than twice its
  // thickness gets none.
  double limit = std::ceil((bandLength - 2 * _thickness) / (2 * _thickness));
  int count = static_cast<int>(std::min(static_cast<double>(r), limit));
  if (count < 1) return;
  int steps = std::max(1, _steps);
  for (int k = 0; k < count; ++k) {
    double g = std::fabs(static_cast<double>(_seed) * (k + 1) / pi);
    double h = g * 1.7453293 + g * (g * 413) + 5.2;
    double v = g * (g * 775) - g * 1.7453293 - 7.8;
    int column = Wrap(h, std::max(1, _puzzleX));
    int row = Wrap(v, std::max(1, _puzzleY));
    // Spreads the elements over the band: 10 steps and 3 elements start at segments 1, 4 and 6.
    int first = static_cast<int>(std::floor((k + 0.75) * steps / (count + 1)));
    PlaceElement(mesh, hard, column, row, first);
  }
}

void UISpline::PlaceElement(platform::Mesh& mesh, bool hard, int column, int row, int first) {
  int steps = std::max(1, _steps);
  if (first >= steps || _thickness < 0) return;
  float measured = 0;
  int kept = 0;
  // Gathers whole segments until their length is as near to the thickness as it gets, so that the
  // tile looks about square. With thickness 10 and segments of 3, three are kept, as 9 is nearer
  // than 12.
  for (int i = first; i < steps; ++i) {
    float length = SegmentLength(i, hard);
    if (measured + length < _thickness) {
      measured += length;
      ++kept;
      continue;
    }
    if (std::fabs(measured + length - _thickness) < std::fabs(measured - _thickness)) {
      measured += length;
      ++kept;
    }
    break;
  }
  // Also the divisor below. It stays 0 when the first segment is at least twice the thickness, and
  // then no element is drawn.
  if (measured < 1) return;
  float px = static_cast<float>(std::max(1, _puzzleX)), py = static_cast<float>(std::max(1, _puzzleY));
  float before = 0;
  // The covered segments are the measured ones and one more; those past the band's end are left out.
  for (int i = first; i < std::min(first + kept + 1, steps); ++i) {
    float after = before + SegmentLength(i, hard);
    // For column 2 of 8 and two kept segments of 4, u runs from 0.25 to 0.3125 and on to 0.375. In
    // the extra segment both ends are 0.375, the tile's edge.
    float u0 = (static_cast<float>(column) + before / measured) / px;
    float u1 = (static_cast<float>(column) + std::min(measured, after) / measured) / px;
    auto set = [&](std::size_t index, float u, float v) {
      mesh.vertices[index].uv = _uvOrigin + glm::vec2(u, v) * _uvSpan;
    };
    // Rows count up from v = 0, so row 0 of 8 covers 0 to 0.125.
    auto rowV = [&](float k) { return (static_cast<float>(row) + k) / py; };
    if (!hard) {
      auto b = static_cast<std::size_t>(4 * i);
      set(b, u0, rowV(0));
      set(b + 1, u0, rowV(1));
      set(b + 2, u1, rowV(1));
      set(b + 3, u1, rowV(0));
    } else {
      auto b = static_cast<std::size_t>(6 * i);
      set(b, u0, rowV(0));
      set(b + 1, u0, rowV(0.5F));
      set(b + 2, u0, rowV(1));
      set(b + 3, u1, rowV(1));
      set(b + 4, u1, rowV(0.5F));
      set(b + 5, u1, rowV(0));
    }
    before = after;
  }
}

void UISpline::Describe(platform::Fields<UISpline>& f) {
  f.Optional("sprite", &UISpline::_sprite)
      .Optional("drawMode", &UISpline::_drawMode)
      .Optional("steps", &UISpline::_steps)
      .Optional("thickness", &UISpline::_thickness)
      .Optional("puzzleX", &UISpline::_puzzleX)
      .Optional("puzzleY", &UISpline::_puzzleY)
      .Optional("seed", &UISpline::_seed);
}

}  // namespace orvik::gui
