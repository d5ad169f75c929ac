#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "generic/enums/enums.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/layout.h"
#include "platform/image/image_mesh.h"
#include "platform/render/geometry.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
struct Sprite;
}

namespace orvik::gui {

ORVIK_ENUM(ImageRotation, std::int32_t, None = 0, CounterClockwise90 = 1, Clockwise90 = 2, Turn180 = 3)
ORVIK_ENUM(ImageFlip, std::int32_t, None = 0, FlipHorizontally = 1, FlipVertically = 2)

// The part that the toolkit's own images share: a theme sprite by name, its density, and the
// layout size of the sprite. Without a sprite each draws a plain box of its colour.
class SpriteGraphic : public platform::Graphic, public platform::ILayoutElement {
 public:
  std::string _sprite;

  const platform::Sprite* GetSprite() const;
  void SetSpriteName(std::string name);
  // Sprite pixels a canvas unit of the sprite's atlas.
  float SpritePixelsPerUnit() const;
  platform::LayoutSizes LayoutInput(platform::RectAxis axis) const override;
  static void Describe(platform::Fields<SpriteGraphic>& f);

 protected:
  // A quad from (min x, min y) to (max x, max y) with texture corners, as the toolkit's images add them.
  static void AddQuad(platform::Mesh& mesh, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                      const platform::Vertex& proto);
};

// A sprite drawn as one quad turned by a multiple of 90 degrees and optionally mirrored.
class RotatedSimpleImage final : public SpriteGraphic {
 public:
  ImageRotation m_rotation = ImageRotation::None;
  ImageFlip m_flip = ImageFlip::None;
  ImageRotation rotation() const { return m_rotation; }
  void SetRotation(ImageRotation value);
  ImageFlip flip() const { return m_flip; }
  void SetFlip(ImageFlip value);
  static void Describe(platform::Fields<RotatedSimpleImage>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;
};

// A frame sprite cut into 5 by 5 cells: the outer borders and a central ornament keep their size,
// the bands between them stretch. The fractions are of the sprite, per axis.
class SlicedImage final : public SpriteGraphic {
 public:
  glm::vec4 _borderX{0.1F, 0.3F, 0.3F, 0.1F};
  glm::vec4 _borderY{0.1F, 0.3F, 0.3F, 0.1F};
  void SetBorderX(glm::vec4 value);
  void SetBorderY(glm::vec4 value);
  // The six cut positions along one axis, from the rectangle's start.
  static void Cuts(glm::vec4 border, float adjusted, float own, float spriteSize, float pixelsPerUnit,
                   float out[6]);
  static void Describe(platform::Fields<SlicedImage>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;
};

// An image whose sliced borders and tiles are drawn at a density set on it, in sprite pixels per
// reference unit, instead of the sprite's own.
class CustomPPIImage final : public SpriteGraphic {
 public:
  static constexpr float ReferencePixelsPerUnit = 100;
  float m_CustomPixelsPerUnit = 0;
  platform::ImageType _type = platform::ImageType::Sliced;
  bool _fillCenter = true;

  // The density the mesh uses: the custom one over the canvas's reference, or the sprite's own.
  float customPixelsPerUnit() const;
  void SetCustomPixelsPerUnit(float value);
  static void Describe(platform::Fields<CustomPPIImage>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;

 private:
  void Sliced(const platform::Sprite& sprite, platform::Mesh& mesh, const platform::Vertex& proto);
  void Tiled(const platform::Sprite& sprite, platform::Mesh& mesh, const platform::Vertex& proto);
};

namespace SpriteExtensions {
// The sprite's rectangle in its texture as left, top, right, bottom texture coordinates.
glm::vec4 GetAtlasCoords(const platform::Sprite* sprite);
}  // namespace SpriteExtensions

namespace ImageExtensions {
// The canvas's list of images waiting for their sprite's texture.
const std::vector<platform::CanvasImage::TexturelessImage>* TrackedTexturelessImages();
// Logs as one warning, starting "TexturelessImages:", a line for every listed image that no longer
// exists, and gives the text.
std::string TrackTexturelessImages();
}  // namespace ImageExtensions

}  // namespace orvik::gui
