/*
 * Turns shapes into point lists and passes them to whichever pair of line and triangle renderers
 * is installed. SetRendererType installs the built-in pairs, which end in Record; that splits the
 * points into segments and appends them to one shared list. Outlines go through Line or PolyLine
 * and filled shapes through Polygon, so a new back end needs only the two functions. Colour, depth
 * testing and duration are read when a shape is drawn, so they must be set before the call.
 */
#include "engine/debug/debug_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/debug/debug_draw_settings.h"
#include "engine/debug/gizmos.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/world/physics.h"

namespace orvik::engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

// Built on first use. The language guards only that construction; the shared fields and the
// segment list have no lock.
DebugDraw& DebugDraw::Instance() {
  static DebugDraw instance;
  return instance;
}

DebugDraw::DebugDraw() { SetRendererType(RendererType::GL); }

void DebugDraw::SetRendererType(RendererType type) {
  switch (type) {
    case RendererType::GL:
    case RendererType::GL2D: {
      bool screen = type == RendererType::GL2D;
      // The lambda captures `this` and a copy of `screen`, so a later change of Color applies to
      // the next shape without choosing the back end again.
      _lines = [this, screen](std::span<const glm::vec3> points, bool closed) {
        Record(points, closed, screen, Color, true);
      };
      _triangles = [this, screen](std::span<const glm::vec3> points) {
        // A fan drawn as its outline: the batching renderer takes lines only from here.
        Record(points, true, screen, Color, true);
      };
      break;
    }
    case RendererType::DEBUG:
      _lines = [this](std::span<const glm::vec3> points, bool closed) {
        Record(points, closed, false, Color, false);
      };
      _triangles = [](std::span<const glm::vec3>) {
        // Thrown when a filled shape is drawn, not when the back end is chosen. A polygon of two
        // points does not get here, as Polygon draws it as a line.
        throw std::logic_error("filled shapes are not implemented for this debug renderer");
      };
      break;
    case RendererType::GIZMO:
      _lines = [this](std::span<const glm::vec3> points, bool closed) {
        // Drawn in the gizmo colour, which is this one for the segments and then what it was.
        GizmoColor scope(Color);
        Record(points, closed, false, gizmos::CurrentColor(), false);
      };
      _triangles = [](std::span<const glm::vec3>) {
        throw std::logic_error("filled shapes are not implemented for this debug renderer");
      };
      break;
    default:
      // An unknown type leaves both the renderers and the current type as they were.
      return;
  }
  _type = type;
}

// The type stays as it was, and a later SetRendererType replaces these renderers. An empty
// function switches its kind of drawing off, since callers test it first.
void DebugDraw::SetRenderers(LineRenderer lines, TriangleRenderer triangles) {
  _lines = std::move(lines);
  _triangles = std::move(triangles);
}

void DebugDraw::Record(std::span<const glm::vec3> points, bool closed, bool screen, platform::Color color,
                       bool withMaterial) {
  // At time 10 with Duration 0.1, a debug segment expires at about 10.1, while the other back ends
  // stamp theirs with the current time.
  double expires = _type == RendererType::DEBUG ? _time + Duration : _time;
  std::shared_ptr<const platform::Material> material = withMaterial ? SelectMaterial() : nullptr;
  // Writing i + 1 < size() keeps an empty span from wrapping the unsigned count, as size() - 1
  // would. Four points give three segments, and closing adds a fourth.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    _segments.push_back({points[i], points[i + 1], color, expires, screen, DepthTest, material});
  // Two points are not closed, because that would lay a second segment over the first.
  if (closed && points.size() > 2)
    _segments.push_back({points.back(), points.front(), color, expires, screen, DepthTest, material});
}

void DebugDraw::GizmoLines(std::span<const glm::vec3> points, bool closed) {
  Record(points, closed, false, gizmos::CurrentColor(), false);
}

void DebugDraw::InitRenderers(const platform::World& world) {
  // _noDepthMaterial doubles as the sign that a material was found. Until then each call searches
  // again, so settings that appear later are still picked up.
  if (_noDepthMaterial) return;
  const DebugDrawSettings* settings =
      world.FindObjectOfType<DebugDrawSettings>(platform::Search::IncludeInactive);
  if (settings == nullptr) return;
  std::shared_ptr<const platform::Material> found = settings->material;
  if (!found && !settings->shader.empty()) found = std::make_shared<platform::Material>(settings->shader);
  if (!found) return;
  // Both slots share one material; the depth choice itself travels with each segment as DepthTest.
  _material = found;
  _noDepthMaterial = found;
}

// Returns a reference to a member, which InitRenderers and ResetRenderers change; copy the pointer
// to keep the material, as Record does.
const std::shared_ptr<const platform::Material>& DebugDraw::SelectMaterial() const {
  return DepthTest && _material ? _material : _noDepthMaterial;
}

// Segments already recorded keep their material alive through their own shared pointers.
void DebugDraw::ResetRenderers() {
  _material = nullptr;
  _noDepthMaterial = nullptr;
}

void DebugDraw::Line(glm::vec3 start, glm::vec3 end) {
  glm::vec3 points[] = {start, end};
  if (_lines) _lines(points, false);
}

void DebugDraw::PolyLine(std::span<const glm::vec3> points, bool closed) {
  if (points.size() < 2) return;
  // Two points become a single open line, whatever `closed` says.
  if (points.size() == 2) {
    Line(points[0], points[1]);
    return;
  }
  if (_lines) _lines(points, closed);
}

void DebugDraw::Polygon(std::span<const glm::vec3> points) {
  if (points.size() == 2) {
    Line(points[0], points[1]);
    return;
  }
  if (_triangles) _triangles(points);
}

std::vector<glm::vec3> DebugDraw::CirclePoints(glm::vec3 position, glm::quat rotation, float radius) const {
  std::vector<glm::vec3> points;
  for (int i = 0; i < EdgeCount; ++i) {
    // Starts on the rotated x axis and does not repeat the first point, since the outline is
    // closed later. With 16 edges the points are 22.5 degrees apart; an EdgeCount of 0 or less
    // gives none.
    float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(EdgeCount);
    points.push_back(position + rotation * (glm::vec3(std::cos(a), std::sin(a), 0) * radius));
  }
  return points;
}

void DebugDraw::Circle(glm::vec3 position, glm::quat rotation, float radius) {
  PolyLine(CirclePoints(position, rotation, radius), true);
}

void DebugDraw::CircleFilled(glm::vec3 position, glm::quat rotation, float radius) {
  Polygon(CirclePoints(position, rotation, radius));
}

void DebugDraw::StarFilled(glm::vec3 position, glm::quat rotation, float minRadius, float maxRadius) {
  // A fan: the centre first, then the rim with its first point repeated at the end to close it.
  // With EdgeCount 16 that is 1 + 33 points, even ones at maxRadius and odd ones at minRadius.
  // EdgeCount must not be 0, as the angle is divided by it.
  std::vector<glm::vec3> points{position};
  int tips = 2 * EdgeCount;
  for (int i = 0; i <= tips; ++i) {
    float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(tips);
    float r = i % 2 == 0 ? maxRadius : minRadius;
    points.push_back(position + rotation * (glm::vec3(std::cos(a), std::sin(a), 0) * r));
  }
  Polygon(points);
}

std::vector<glm::vec3> DebugDraw::RectPoints(glm::vec3 position, glm::quat rotation,
                                             const platform::Rect& rect) const {
  // The corners follow the edge of the rectangle in turn; another order would make the closed
  // outline cross itself.
  return {position + rotation * glm::vec3(rect.x, rect.y, 0),
          position + rotation * glm::vec3(rect.Right(), rect.y, 0),
          position + rotation * glm::vec3(rect.Right(), rect.Top(), 0),
          position + rotation * glm::vec3(rect.x, rect.Top(), 0)};
}

void DebugDraw::Rectangle(glm::vec3 position, glm::quat rotation, const platform::Rect& rect) {
  PolyLine(RectPoints(position, rotation, rect), true);
}

void DebugDraw::RectangleFilled(glm::vec3 position, glm::quat rotation, const platform::Rect& rect) {
  Polygon(RectPoints(position, rotation, rect));
}

// `extents` are half sizes, and `center` is an offset that turns with the box.
void DebugDraw::Box(glm::vec3 position, glm::quat rotation, glm::vec3 center, glm::vec3 extents) {
  auto corner = [&](float sx, float sy, float sz) {
    return position + rotation * (center + glm::vec3(sx * extents.x, sy * extents.y, sz * extents.z));
  };
  std::vector<glm::vec3> front = {corner(1, 1, 1), corner(1, -1, 1), corner(-1, -1, 1), corner(-1, 1, 1)};
  std::vector<glm::vec3> back = {corner(1, 1, -1), corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1)};
  PolyLine(front, true);
  PolyLine(back, true);
  // Both faces list their corners in the same order, so equal indices join matching corners: 4 + 4
  // + 4 edges in all.
  for (std::size_t i = 0; i < 4; ++i) Line(front[i], back[i]);
}

void DebugDraw::BoxCollider(const platform::BoxCollider& collider) {
  const platform::Node& node = collider.OwnerNode();
  // The 0.5 turns full sizes into half sizes: size (2, 4, 6) at scale (1, 0.5, 1) gives (1, 1, 3).
  Box(node.Position(), node.Rotation(), collider.center, collider.size * node.LocalScale() * 0.5f);
}

void DebugDraw::Sphere(glm::vec3 position, glm::quat rotation, float radius) {
  Circle(position, rotation, radius);
  // The quarter turns about y and x bring the circle into the other two planes, so the three stand
  // at right angles.
  Circle(position, rotation * Turn(90, {0, 1, 0}), radius);
  Circle(position, rotation * Turn(90, {1, 0, 0}), radius);
}

void DebugDraw::CapsuleProjection(glm::vec3 position, glm::quat rotation, float radius, float height) {
  // The straight part between the round ends. A height below two radii leaves 0, and the outline
  // becomes a circle.
  float h = std::max(height - 2 * radius, 0.0f);
  int n = EdgeCount / 2 + 1;
  std::vector<glm::vec3> points;
  for (int i = 0; i < 2 * n; ++i) {
    float a = Pi * static_cast<float>(i) / static_cast<float>(n);
    // The first n points form the upper end and the rest the lower; the jump between the halves
    // draws the long sides. With radius 0.5 and height 2, h is 1 and the ends are moved up and
    // down by 0.5.
    float lift = i < n ? h / 2 : -h / 2;
    points.push_back(position + rotation * glm::vec3(std::cos(a) * radius, std::sin(a) * radius + lift, 0));
  }
  PolyLine(points, true);
}

void DebugDraw::Capsule(glm::vec3 position, glm::quat rotation, float radius, float height, int direction) {
  direction = std::clamp(direction, 0, 2);
  // The outline is built along y, so this turns y onto the chosen axis: 0 is x, 1 is y and 2 is z.
  // Numbers outside that range are clamped to the nearest one.
  glm::quat axis = direction == 0   ? Turn(90, {0, 0, 1})
                   : direction == 2 ? Turn(90, {1, 0, 0})
                                    : glm::quat(1, 0, 0, 0);
  glm::quat q = rotation * axis;
  float h = std::max(height - 2 * radius, 0.0f);
  CapsuleProjection(position, q, radius, height);
  CapsuleProjection(position, q * Turn(90, {0, 1, 0}), radius, height);
  glm::vec3 up = q * glm::vec3(0, 1, 0);
  // A circle lies in its local xy plane, so a quarter turn about x sets it square to the capsule's
  // axis, where a round end meets the straight part.
  Circle(position + up * (h / 2), q * Turn(90, {1, 0, 0}), radius);
  Circle(position - up * (h / 2), q * Turn(90, {1, 0, 0}), radius);
}

void DebugDraw::Cross(glm::vec3 position, glm::quat rotation, float halfsize) {
  // Each line runs both ways from the centre, so the sign of an axis does not matter and its full
  // length is twice `halfsize`.
  for (glm::vec3 axis : {glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)}) {
    glm::vec3 d = rotation * axis * halfsize;
    Line(position - d, position + d);
  }
}

}  // namespace orvik::engine
