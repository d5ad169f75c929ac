// Straight segments in the plane and in space, with projection and intersection tests.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvik::engine {

// A plane segment that keeps its vector, unit direction and length; a degenerate one has a zero
// direction and length 0.
class LineSegment2 {
 public:
  static constexpr float Epsilon = 1e-6f;

  LineSegment2() = default;
  // The direction is taken as given, expected to be a unit vector.
  LineSegment2(glm::vec2 bgn, glm::vec2 direction, float length);
  LineSegment2(glm::vec2 bgn, glm::vec2 end);

  void Set(glm::vec3 bgn, glm::vec3 direction, float length);
  void Set(glm::vec2 bgn, glm::vec2 end);

  glm::vec2 Bgn() const { return _bgn; }
  glm::vec2 End() const { return _bgn + _vector; }
  glm::vec2 Center() const { return _bgn + _vector * 0.5f; }
  float Length() const { return _length; }
  glm::vec2 Direction() const { return _direction; }
  glm::vec2 Vector() const { return _vector; }

  // Not clamped: 0 is the start, 1 the end.
  glm::vec2 Point(float t) const { return _bgn + _vector * t; }
  // The parameter of the orthogonal projection of a point; 0 for a degenerate segment.
  float Projection(glm::vec2 pt) const;
  // Positive on the left of the direction, negative on its right.
  float Cross(glm::vec2 pt) const;

  // Against the infinite line through linePt along lineDir (x and y used). Without a hit the
  // intersection is the largest float in both components.
  bool Intersection(glm::vec3 linePt, glm::vec3 lineDir, glm::vec2& intersection) const;
  static bool Intersection(const LineSegment2& s1, glm::vec3 linePt, glm::vec3 lineDir,
                           glm::vec2& intersection);
  // Against another segment; parallel and collinear segments never hit.
  bool Intersection(const LineSegment2& s, glm::vec2& intersection) const;
  static bool Intersection(const LineSegment2& s1, const LineSegment2& s2, glm::vec2& intersection);

  std::string ToString() const;

 private:
  glm::vec2 _bgn{0.0f};
  glm::vec2 _vector{0.0f};
  glm::vec2 _direction{0.0f};
  float _length = 0;
};

// A segment in space.
class LineSegment3 {
 public:
  LineSegment3() = default;
  LineSegment3(glm::vec3 origin, glm::vec3 direction, float length);
  LineSegment3(glm::vec3 bgn, glm::vec3 end);

  void Set(glm::vec3 origin, glm::vec3 direction, float length);
  void Set(glm::vec3 bgn, glm::vec3 end);

  glm::vec3 Bgn() const { return _origin; }
  glm::vec3 End() const { return _origin + _vector; }
  glm::vec3 Center() const { return _origin + _vector * 0.5f; }
  float Length() const { return _length; }
  glm::vec3 Direction() const { return _direction; }
  glm::vec3 Vector() const { return _vector; }

  glm::vec3 Point(float t) const { return _origin + _vector * t; }
  float Projection(glm::vec3 pt) const;
  std::string ToString() const;

 private:
  glm::vec3 _origin{0.0f};
  glm::vec3 _direction{0.0f};
  glm::vec3 _vector{0.0f};
  float _length = 0;
};

}  // namespace orvik::engine
