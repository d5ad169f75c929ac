#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"

#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/image/image_mesh.h"

namespace orvik::platform {

struct Sprite;
class Texture;

// A sprite on the canvas: simple, nine-sliced, tiled, or filled (linear or radial), optionally keeping
// its shape. With no sprite it is a plain box of its colour. Its layout size is the sprite's.
class CanvasImage final : public Graphic, public ILayoutElement {
 public:
  // An image that was to draw a sprite whose texture was not there yet (an atlas bound late). The
  // names are kept, so that an image destroyed while it waited can still be told.
  struct TexturelessImage {
    generic::Ref<CanvasImage> image;
    std::string nodePath;
    std::string spriteName;
  };
  // The images waiting for their sprite's texture, oldest first; an image leaves the list once it
  // draws with a texture. An image destroyed while it waited stays listed, as a diagnostic.
  static const std::vector<TexturelessImage>& TexturelessImages();

  // By name from the canvas resources; an unknown name draws nothing and logs once.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  // A sprite given by code; it must outlive the image.
  void SetSprite(const Sprite* sprite);
  const Sprite* GetSprite() const;

  ImageType Type() const { return _type; }
  void SetType(ImageType type);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  void SetFillOrigin(int origin);
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool keep);
  // Scales sliced borders and tiles: 2 draws them at half their pixel size.
  void SetPixelsPerUnit(float pixelsPerUnit);

  // The sprite's own size in canvas units, so that the image can be made to fit it.
  glm::vec2 NativeSize() const;
  void SetNativeSize();

  LayoutSizes LayoutInput(RectAxis axis) const override;
  bool HitTest(glm::vec2 local) const override;

  static void Describe(Fields<CanvasImage>& f);

 protected:
  void PopulateMesh(GraphicMesh& out) override;

 private:
  // Sprite pixels a canvas unit: the image's own setting times its atlas's density.
  float PixelsPerUnit() const;
  void TrackTexture(const Sprite* sprite);

  std::string _spriteName;
  mutable const Sprite* _sprite = nullptr;
  mutable bool _resolved = false;
  mutable std::uint64_t _generation = 0;  // of the canvas resources when the name was looked up
  mutable bool _warned = false;
  bool _byCode = false;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  bool _fillCenter = true;
  bool _preserveAspect = false;
  float _pixelsPerUnit = 1;
};

// A whole texture (or a part of it) on the canvas, with no slicing: render targets, photos, avatars.
class RawImage final : public Graphic {
 public:
  Texture* GetTexture() const { return _texture; }
  // The texture must outlive the image.
  void SetTexture(Texture* texture);
  // The part of the texture shown, in texture coordinates from the bottom left.
  const platform::Rect& UvRect() const { return _uv; }
  void SetUvRect(const platform::Rect& uv);
  // Render targets keep their first row at the bottom.
  void SetFlipped(bool flipped);

  static void Describe(Fields<RawImage>& f);

 protected:
  void PopulateMesh(GraphicMesh& out) override;

 private:
  std::string _path;  // a texture under the content folder, loaded on first draw
  Texture* _texture = nullptr;
  platform::Rect _uv{0, 0, 1, 1};
  bool _flipped = false;
};

}  // namespace orvik::platform
