/*
 * Draws sprites and whole textures as canvas graphics. A CanvasImage holds either a sprite given
 * by code or a name, which GetSprite looks up on demand and caches until the canvas resources
 * change generation; layout, native size and mesh all go through that one lookup. When the base
 * class rebuilds the mesh, PopulateMesh turns the sprite and the fill settings into options for
 * BuildImageMesh, and updates a list, shared by all images, of those whose sprite has no texture
 * yet. RawImage skips sprites and lays one texture over its rectangle as a single quad.
 */
#include "platform/canvas/image_graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::platform {

void CanvasImage::SetSpriteName(std::string name) {
  if (name == _spriteName && _resolved) return;
  _spriteName = std::move(name);
  _resolved = false;
  _byCode = false;
  _warned = false;
  SetVerticesDirty();
  // The preferred size comes from the sprite, so a new one can move the neighbours as well as
  // change the triangles.
  if (OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(Rectangle());
}

void CanvasImage::SetSprite(const Sprite* sprite) {
  _sprite = sprite;
  // The name is kept in step because PopulateMesh reads it: a null sprite with an empty name is a
  // plain box, while a null sprite with a name draws nothing.
  _spriteName = sprite != nullptr ? sprite->name : std::string();
  _resolved = true;
  _byCode = true;
  SetVerticesDirty();
  if (OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(Rectangle());
}

const Sprite* CanvasImage::GetSprite() const {
  if (_byCode) return _sprite;
  const CanvasResources& resources = CanvasResources::Shared();
  // An atlas added later may bring the sprite, or a newer one of the name.
  if (!_resolved || _generation != resources.Generation()) {
    // Set even when the lookup fails, so a missing name is searched for once per generation and
    // not on every call. _warned outlives the generations, which keeps the log to one line for
    // each name set.
    _resolved = true;
    _generation = resources.Generation();
    _sprite = _spriteName.empty() ? nullptr : resources.FindSprite(_spriteName);
    if (_sprite == nullptr && !_spriteName.empty() && !_warned) {
      _warned = true;
      EngineLog::Warning("[CanvasImage] No sprite \"" + _spriteName + "\" for " + OwnerNode().Path());
    }
  }
  return _sprite;
}

void CanvasImage::SetType(ImageType type) {
  _type = type;
  SetVerticesDirty();
}

void CanvasImage::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0F, 1.0F);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}

void CanvasImage::SetFillMethod(FillMethod method) {
  _fillMethod = method;
  SetVerticesDirty();
}

void CanvasImage::SetFillOrigin(int origin) {
  _fillOrigin = origin;
  SetVerticesDirty();
}

void CanvasImage::SetFillClockwise(bool clockwise) {
  _fillClockwise = clockwise;
  SetVerticesDirty();
}

void CanvasImage::SetPreserveAspect(bool keep) {
  _preserveAspect = keep;
  SetVerticesDirty();
}

void CanvasImage::SetPixelsPerUnit(float pixelsPerUnit) {
  // Zero and negative values become 1, since this factor ends up in a divisor.
  _pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  SetVerticesDirty();
}

float CanvasImage::PixelsPerUnit() const {
  // A setting of 2 on an atlas of density 2 gives 4, so a sprite 100 pixels wide has a native
  // width of 25 units.
  return _pixelsPerUnit * CanvasResources::Shared().PixelsPerUnit(GetSprite());
}

glm::vec2 CanvasImage::NativeSize() const {
  const Sprite* sprite = GetSprite();
  return sprite != nullptr ? sprite->size / PixelsPerUnit() : glm::vec2(0);
}

void CanvasImage::SetNativeSize() { Rectangle().SetSize(NativeSize()); }

LayoutSizes CanvasImage::LayoutInput(RectAxis axis) const {
  const Sprite* sprite = GetSprite();
  if (sprite == nullptr) return {0, 0, -1};
  int i = static_cast<int>(axis);
  if (_type == ImageType::Sliced || _type == ImageType::Tiled) {
    // A sliced image needs its borders and is happy at any larger size.
    float borders = axis == RectAxis::Horizontal ? sprite->border.left + sprite->border.right
                                                 : sprite->border.top + sprite->border.bottom;
    // Borders of 12 and 8 pixels at 2 pixels a unit ask for 10 units, whatever the size of the
    // sprite's middle.
    return {0, borders / PixelsPerUnit(), -1};
  }
  return {0, sprite->size[i] / PixelsPerUnit(), -1};
}

// Only linear fills are tested against their filled part; a radial fill that is partly full is hit
// anywhere in the rectangle. On a box 200 wide filled to 0.25, a point 40 from the left has t =
// 0.2 and hits with origin 0, but with origin 1 it would need t of 0.75 or more.
bool CanvasImage::HitTest(glm::vec2 local) const {
  if (_type != ImageType::Filled || _fillAmount >= 1) return true;
  if (_fillAmount <= 0) return false;
  const platform::Rect& r = Rectangle().LocalRect();
  if (_fillMethod == FillMethod::Horizontal) {
    float t = r.width > 0 ? (local.x - r.x) / r.width : 0;
    return _fillOrigin == 1 ? t >= 1 - _fillAmount : t <= _fillAmount;
  }
  if (_fillMethod == FillMethod::Vertical) {
    float t = r.height > 0 ? (local.y - r.y) / r.height : 0;
    return _fillOrigin == 1 ? t >= 1 - _fillAmount : t <= _fillAmount;
  }
  return true;
}

namespace {

std::vector<CanvasImage::TexturelessImage>& Textureless() {
  static std::vector<CanvasImage::TexturelessImage> images;
  return images;
}

}  // namespace

const std::vector<CanvasImage::TexturelessImage>& CanvasImage::TexturelessImages() { return Textureless(); }

// Runs on each build of a rectangle that is not empty, so it adds an image only if it is not
// listed yet. A null sprite counts as not waiting and takes the image off the list.
void CanvasImage::TrackTexture(const Sprite* sprite) {
  auto& images = Textureless();
  auto found = std::find_if(images.begin(), images.end(),
                            [this](const TexturelessImage& entry) { return entry.image.Get() == this; });
  bool waiting = sprite != nullptr && sprite->texture == nullptr;
  if (waiting && found == images.end()) {
    images.push_back({generic::Ref<CanvasImage>(this), OwnerNode().Path(), sprite->name});
  } else if (!waiting && found != images.end()) {
    images.erase(found);
  }
}

void CanvasImage::PopulateMesh(GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  if (r.Empty()) return;
  const Sprite* sprite = GetSprite();
  // Comes before the return below, so that an image whose sprite can no longer be found also
  // leaves the waiting list.
  TrackTexture(sprite);
  if (sprite == nullptr && !_spriteName.empty()) return;
  ImageMeshOptions options;
  options.type = _type;
  options.fillMethod = _fillMethod;
  options.fillOrigin = _fillOrigin;
  options.fillAmount = _fillAmount;
  options.fillClockwise = _fillClockwise;
  options.fillCenter = _fillCenter;
  options.preserveAspect = _preserveAspect;
  options.pixelsPerUnit = PixelsPerUnit();
  options.color = GetColor();
  options.effect = Effect();
  platform::Rect area = r;
  // A linear fill of a sliced sprite keeps its ends: the filled part is drawn sliced.
  bool linear = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical;
  if (_type == ImageType::Filled && linear && sprite != nullptr && !sprite->border.Empty()) {
    if (_fillAmount <= 0) return;
    // Only the options change, not _type, so HitTest still treats the image as filled. With x =
    // -100, width 200 and amount 0.25 the area is 50 wide, starting at -100, or at 50 when filled
    // from the end.
    options.type = ImageType::Sliced;
    bool fromEnd = _fillOrigin == 1;
    if (_fillMethod == FillMethod::Horizontal) {
      area.width = r.width * _fillAmount;
      if (fromEnd) area.x = r.Right() - area.width;
    } else {
      area.height = r.height * _fillAmount;
      if (fromEnd) area.y = r.Top() - area.height;
    }
  }
  BuildImageMesh(sprite, area, options, out.For(sprite != nullptr ? sprite->texture : nullptr));
}

void CanvasImage::Describe(Fields<CanvasImage>& f) {
  // The sprite is described by its name alone, which GetSprite resolves when the sprite is first
  // needed.
  f.Optional("sprite", &CanvasImage::_spriteName)
      .Optional("type", &CanvasImage::_type)
      .Optional("fillMethod", &CanvasImage::_fillMethod)
      .Optional("fillOrigin", &CanvasImage::_fillOrigin)
      .Optional("fillAmount", &CanvasImage::_fillAmount)
      .Optional("fillClockwise", &CanvasImage::_fillClockwise)
      .Optional("fillCenter", &CanvasImage::_fillCenter)
      .Optional("preserveAspect", &CanvasImage::_preserveAspect)
      .Optional("pixelsPerUnit", &CanvasImage::_pixelsPerUnit);
}

void RawImage::SetTexture(Texture* texture) {
  _texture = texture;
  // Without this, setting a null texture would load the old path again on the next build instead
  // of giving a plain box.
  _path.clear();
  SetVerticesDirty();
}

void RawImage::SetUvRect(const platform::Rect& uv) {
  _uv = uv;
  SetVerticesDirty();
}

void RawImage::SetFlipped(bool flipped) {
  _flipped = flipped;
  SetVerticesDirty();
}

void RawImage::PopulateMesh(GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  if (r.Empty()) return;
  // A load that gives null leaves _texture null, so the next build tries again and nothing is
  // drawn until then.
  if (_texture == nullptr && !_path.empty()) _texture = CanvasResources::Shared().LoadTexture(_path);
  if (_texture == nullptr && !_path.empty()) return;
  // The picture's coordinates run from its bottom left; a texture made from an image keeps its top row
  // first, a render target its bottom row.
  bool topFirst = _texture != nullptr && !_flipped;
  // For a part with y 0.25 and height 0.5, a texture with its top row first gets 0.75 at the
  // bottom edge and 0.25 at the top; a flipped one keeps 0.25 and 0.75.
  float bottom = topFirst ? 1 - _uv.y : _uv.y;
  float top = topFirst ? 1 - _uv.Top() : _uv.Top();
  platform::Rect uv = _uv;
  Vertex v;
  v.color = Rgba8::From(GetColor());
  v.effect = Effect();
  auto at = [&](float x, float y, float u, float w) {
    Vertex c = v;
    c.position = {x, y, 0};
    c.uv = {u, w};
    return c;
  };
  out.For(_texture).AddQuad(at(r.x, r.y, uv.x, bottom), at(r.Right(), r.y, uv.Right(), bottom),
                            at(r.Right(), r.Top(), uv.Right(), top), at(r.x, r.Top(), uv.x, top));
}

void RawImage::Describe(Fields<RawImage>& f) {
  f.Optional("texture", &RawImage::_path)
      .Optional("uvRect", &RawImage::_uv)
      .Optional("flipped", &RawImage::_flipped);
}

}  // namespace orvik::platform
