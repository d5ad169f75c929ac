#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "platform/canvas/graphic.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
struct Sprite;
}

namespace orvik::gui {

// How a spline's texture lies on its band: repeated and mirrored per segment, stretched once along
// the band, or as tiles of an atlas with decorative tiles placed by the seed (Hard adds a centre row).
ORVIK_ENUM(DrawMode, std::int32_t, Default = 0, Sliced = 1, Puzzle = 2, Hard = 3)

// A graphic that draws a textured band of `_thickness` units along a curve that a subclass gives.
// Points are in the node's own space, relative to the centre of its rectangle.
class UISpline : public platform::Graphic {
 public:
  std::string _sprite;  // the texture: a sprite by name; none is plain white
  DrawMode _drawMode = DrawMode::Default;
  int _steps = 10;
  float _thickness = 10;
  int _puzzleX = 8, _puzzleY = 8;

  int Seed() const { return _seed; }
  void SetSeed(int seed);

  // The curve's point at t: 0 is the start, 1 the end, and beyond 1 the curve goes on.
  virtual glm::vec2 Spline(float t) const = 0;
  virtual glm::vec2 StartPoint() const = 0;
  virtual glm::vec2 EndPoint() const = 0;
  // Computes the control points from the layout; true when any of them moved.
  virtual bool CalculatePoints() = 0;

  // The band's points of the last build, left and right (and centre, in the Hard mode) per step.
  const std::vector<glm::vec2>& Vertices() const { return _vertices; }

  static void Describe(platform::Fields<UISpline>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;
  virtual platform::Color VertexColor() const { return GetColor(); }
  virtual const platform::Sprite* TextureSprite() const;
  // The corner of the rectangle at an anchor, relative to its centre.
  glm::vec2 Corner(glm::vec2 anchorFrom, glm::vec2 anchorTo) const;
  // Places the rectangle between two points of the parent's space and gives the anchors at which
  // the curve starts and ends there.
  void PlaceBetween(glm::vec2 a, glm::vec2 b, glm::vec2& anchorS, glm::vec2& anchorE);

  int _seed = 1;

 private:
  void Decorate(platform::Mesh& mesh, bool hard, float bandLength);
  void PlaceElement(platform::Mesh& mesh, bool hard, int column, int row, int first);
  float SegmentLength(int i, bool hard) const;
  glm::vec2 CentreAt(int i, bool hard) const;

  std::vector<glm::vec2> _vertices;
  glm::vec2 _uvOrigin{0}, _uvSpan{1};
};

}  // namespace orvik::gui
