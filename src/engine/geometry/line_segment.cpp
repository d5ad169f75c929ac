/*
 * Keeps straight segments as a start point, a vector, a direction and a length, and answers
 * projection, side and crossing queries on them. The two Set forms fill these fields together, and
 * the constructors defined here go through Set, so a query can read any of them without
 * recomputing. The crossing tests compare numerators with denominators first and divide last, and
 * they report a miss both by returning false and by a marker point.
 */
#include "engine/geometry/line_segment.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/geometry/vector_utils.h"

namespace orvik::engine {
namespace {

constexpr float Far = std::numeric_limits<float>::max();
constexpr float Tolerance = LineSegment2::Epsilon;

std::string Text(glm::vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string Text(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// Whether the range [from, to] of the other segment, in its own order, lies beyond [min, max].
bool Outside(float from, float to, float min, float max) {
  // A segment may run toward smaller values, so its ends are swapped in the test: from 5 to 2
  // against [0, 1] is outside because 2 > 1.
  if (to < from) return to > max || from < min;
  return from > max || to < min;
}

// The hit tests share one shape: the numerator must lie within the denominator's range.
bool WithinRange(float numerator, float denominator) {
  // A quotient lies within 0 and 1 when its numerator lies between 0 and the denominator, so
  // nothing is divided here. A zero denominator still passes with a numerator near 0, which is why
  // the callers check for zero before they divide.
  if (denominator > 0) return !(numerator < -Tolerance || numerator > denominator + Tolerance);
  // A negative denominator turns the range round: -1 over -4 passes, 1 over -4 does not.
  return !(numerator > Tolerance || numerator < denominator - Tolerance);
}

}  // namespace

LineSegment2::LineSegment2(glm::vec2 bgn, glm::vec2 direction, float length) {
  Set(glm::vec3(bgn, 0), glm::vec3(direction, 0), length);
}

LineSegment2::LineSegment2(glm::vec2 bgn, glm::vec2 end) { Set(bgn, end); }

void LineSegment2::Set(glm::vec3 bgn, glm::vec3 direction, float length) {
  _bgn = {bgn.x, bgn.y};
  _direction = {direction.x, direction.y};
  _length = length;
  // Negative lengths end here too. The vector is computed afterwards from the cleared values, so
  // End() then equals Bgn().
  if (length <= Epsilon) {
    _direction = glm::vec2(0.0f);
    _length = 0;
  }
  _vector = _direction * _length;
}

void LineSegment2::Set(glm::vec2 bgn, glm::vec2 end) {
  _bgn = bgn;
  _vector = end - bgn;
  _length = glm::length(_vector);
  if (_length > Epsilon) {
    _direction = _vector / _length;
  } else {
    // Dividing by a length near 0 would give a meaningless direction. The vector keeps its tiny
    // difference, unlike in the other Set.
    _direction = glm::vec2(0.0f);
    _length = 0;
  }
}

float LineSegment2::Projection(glm::vec2 pt) const {
  // The dot product with a unit direction is a distance along the segment; dividing by the length
  // turns it into the parameter Point() takes. With length 4 and a point 1 along, the result is
  // 0.25.
  return _length > 0 ? glm::dot(pt - _bgn, _direction) / _length : 0.0f;
}

float LineSegment2::Cross(glm::vec2 pt) const {
  return _direction.x * (pt.y - _bgn.y) - _direction.y * (pt.x - _bgn.x);
}

bool LineSegment2::Intersection(glm::vec3 linePt, glm::vec3 lineDir, glm::vec2& intersection) const {
  return Intersection(*this, linePt, lineDir, intersection);
}

bool LineSegment2::Intersection(const LineSegment2& s1, glm::vec3 linePt, glm::vec3 lineDir,
                                glm::vec2& intersection) {
  intersection = {Far, Far};
  glm::vec2 a = s1.End() - s1.Bgn();
  glm::vec2 d = s1.Bgn() - glm::vec2(linePt.x, linePt.y);
  // The hit is Bgn + a * n / c. For the segment (0, 0) to (4, 0) and the line through (1, -1)
  // along (0, 1), c is -4 and n is -1, so the parameter is 0.25 and the hit (1, 0).
  float c = lineDir.x * a.y - lineDir.y * a.x;
  float n = lineDir.y * d.x - lineDir.x * d.y;
  if (!WithinRange(n, c)) return false;
  // The comparison is relative, so against 0 it catches practically exact zeros alone and guards
  // the division below.
  if (vector_utils::Approximately(c, 0.0f)) return false;
  intersection = s1.Bgn() + a * n / c;
  return true;
}

bool LineSegment2::Intersection(const LineSegment2& s, glm::vec2& intersection) const {
  return Intersection(*this, s, intersection);
}

bool LineSegment2::Intersection(const LineSegment2& s1, const LineSegment2& s2, glm::vec2& intersection) {
  intersection = {Far, Far};
  glm::vec2 b1 = s1.Bgn(), e1 = s1.End(), b2 = s2.Bgn(), e2 = s2.End();
  // Comparing bounding boxes rejects distant pairs cheaply; the first box is widened by the
  // tolerance so that touching segments stay in.
  if (Outside(b2.x, e2.x, std::min(b1.x, e1.x) - Tolerance, std::max(b1.x, e1.x) + Tolerance)) return false;
  if (Outside(b2.y, e2.y, std::min(b1.y, e1.y) - Tolerance, std::max(b1.y, e1.y) + Tolerance)) return false;
  glm::vec2 a = e1 - b1, b = e2 - b2, d = b1 - b2;
  // e / t is the parameter along s1 and v / t the one along s2; both must lie within 0 and 1. For
  // (0, 0) to (4, 0) and (1, -1) to (1, 3), t is 16 and e and v are 4, so the hit is (1, 0).
  float t = a.x * b.y - a.y * b.x;
  float e = b.x * d.y - b.y * d.x;
  float v = a.x * d.y - a.y * d.x;
  if (!WithinRange(e, t) || !WithinRange(v, t)) return false;
  if (vector_utils::Approximately(t, 0.0f)) return false;
  intersection = b1 + a * e / t;
  return true;
}

std::string LineSegment2::ToString() const { return Text(Bgn()) + "," + Text(End()); }

LineSegment3::LineSegment3(glm::vec3 origin, glm::vec3 direction, float length) {
  Set(origin, direction, length);
}

LineSegment3::LineSegment3(glm::vec3 bgn, glm::vec3 end) { Set(bgn, end); }

void LineSegment3::Set(glm::vec3 origin, glm::vec3 direction, float length) {
  _origin = origin;
  _direction = direction;
  _length = length;
  // The same rule as in the plane: the cleared direction makes the vector zero as well.
  if (length <= LineSegment2::Epsilon) {
    _direction = glm::vec3(0.0f);
    _length = 0;
  }
  _vector = _direction * _length;
}

void LineSegment3::Set(glm::vec3 bgn, glm::vec3 end) {
  _origin = bgn;
  _vector = end - bgn;
  _length = glm::length(_vector);
  if (_length > LineSegment2::Epsilon) {
    _direction = _vector / _length;
  } else {
    _direction = glm::vec3(0.0f);
    _length = 0;
  }
}

float LineSegment3::Projection(glm::vec3 pt) const {
  return _length > 0 ? glm::dot(pt - _origin, _direction) / _length : 0.0f;
}

std::string LineSegment3::ToString() const { return Text(Bgn()) + "," + Text(End()); }

}  // namespace orvik::engine
