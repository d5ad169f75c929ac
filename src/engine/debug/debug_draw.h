// Developer drawing of lines and simple shapes through a chosen back end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "platform/render/color.h"
#include "platform/render/geometry.h"

namespace orvik::platform {
class BoxCollider;
class Material;
class World;
}  // namespace orvik::platform

namespace orvik::engine {

// Builds each shape as points and hands them to the back end's line or triangle renderer.
class DebugDraw {
 public:
  ORVIK_MEMBER_ENUM(RendererType, std::int32_t, GL = 0, GL2D = 1, DEBUG = 2, GIZMO = 3)

  // Lines get the points and whether the last joins the first; triangles get a fan's points.
  using LineRenderer = std::function<void(std::span<const glm::vec3> points, bool closed)>;
  using TriangleRenderer = std::function<void(std::span<const glm::vec3> points)>;

  // One segment as a back end received it, for the views that draw them.
  struct Segment {
    glm::vec3 from{0};
    glm::vec3 to{0};
    platform::Color color;
    double expires = 0;  // seconds of the frame clock; only debug lines outlive their frame
    bool screen = false;
    bool depthTest = true;
    // The material the line back ends selected; none draws with the plain one.
    std::shared_ptr<const platform::Material> material;
  };

  static DebugDraw& Instance();

  platform::Color Color = platform::colors::White;
  std::int32_t EdgeCount = 16;
  float Duration = 0.1f;
  bool DepthTest = true;

  RendererType Type() const { return _type; }
  // The debug and gizmo back ends draw no filled shapes: those throw std::logic_error.
  void SetRendererType(RendererType type);
  // Replaces the back end's renderers, for tools that draw elsewhere.
  void SetRenderers(LineRenderer lines, TriangleRenderer triangles);

  // What the built-in back ends recorded; the views take and clear it each frame.
  std::vector<Segment>& Segments() { return _segments; }
  // The clock that debug lines expire by.
  void SetTime(double seconds) { _time = seconds; }
  double Time() const { return _time; }

  // Takes its drawing material from the first DebugDrawSettings of the world, inactive ones included:
  // the settings' material, else a new one of their shader. Once a material is found it stays.
  void InitRenderers(const platform::World& world);
  // The depth-tested material while depth testing is on and there is one, else the other; none
  // before the settings gave one.
  const std::shared_ptr<const platform::Material>& SelectMaterial() const;
  // Forgets the materials found, for tests and tools.
  void ResetRenderers();

  // Editor-style outlines in the gizmo colour, whatever back end is in use.
  void GizmoLines(std::span<const glm::vec3> points, bool closed);

  void Line(glm::vec3 start, glm::vec3 end);
  void PolyLine(std::span<const glm::vec3> points, bool closed);
  void Polygon(std::span<const glm::vec3> points);
  void Circle(glm::vec3 position, glm::quat rotation, float radius);
  void CircleFilled(glm::vec3 position, glm::quat rotation, float radius);
  void StarFilled(glm::vec3 position, glm::quat rotation, float minRadius, float maxRadius);
  void Rectangle(glm::vec3 position, glm::quat rotation, const platform::Rect& rect);
  void RectangleFilled(glm::vec3 position, glm::quat rotation, const platform::Rect& rect);
  void Box(glm::vec3 position, glm::quat rotation, glm::vec3 center, glm::vec3 extents);
  void BoxCollider(const platform::BoxCollider& collider);
  void Sphere(glm::vec3 position, glm::quat rotation, float radius);
  void CapsuleProjection(glm::vec3 position, glm::quat rotation, float radius, float height);
  void Capsule(glm::vec3 position, glm::quat rotation, float radius, float height, int direction);
  void Cross(glm::vec3 position, glm::quat rotation, float halfsize);

 private:
  DebugDraw();
  void Record(std::span<const glm::vec3> points, bool closed, bool screen, platform::Color color,
              bool withMaterial);
  std::vector<glm::vec3> CirclePoints(glm::vec3 position, glm::quat rotation, float radius) const;
  std::vector<glm::vec3> RectPoints(glm::vec3 position, glm::quat rotation, const platform::Rect& rect) const;

  RendererType _type = RendererType::GL;
  LineRenderer _lines;
  TriangleRenderer _triangles;
  std::vector<Segment> _segments;
  double _time = 0;
  std::shared_ptr<const platform::Material> _material;
  std::shared_ptr<const platform::Material> _noDepthMaterial;
};

}  // namespace orvik::engine
