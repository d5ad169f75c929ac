#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

#include "platform/image/sprite_atlas.h"
#include "platform/render/color.h"
#include "platform/render/geometry.h"
#include "platform/render/vertex.h"

namespace orvik::platform {

ORVIK_ENUM(ImageType, uint8_t, Simple = 0, Sliced = 1, Tiled = 2, Filled = 3)
ORVIK_ENUM(FillMethod, uint8_t, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4)

// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0,
// TopLeft 1, TopRight 2, BottomRight 3. Radial180 and Radial360: Bottom 0, Left 1, Top 2, Right 3.
using FillOrigin = int;

struct ImageMeshOptions {
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;       // sliced and tiled: draw the middle
  bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the rectangle
  // Sprite pixels per rectangle unit, for borders and tiles (the canvas's reference pixels per unit).
  float pixelsPerUnit = 1;
  Color color = colors::White;
  VertexEffect effect;
  float z = 0;
};

// Appends the triangles that draw `sprite` (nullptr for a plain colour) into `rect`.
void BuildImageMesh(const Sprite* sprite, const Rect& rect, const ImageMeshOptions& options, Mesh& out);

// The part of `rect` that a sprite of `size` fills when its aspect is kept, centred.
Rect FitAspect(const Rect& rect, glm::vec2 size);

}  // namespace orvik::platform
