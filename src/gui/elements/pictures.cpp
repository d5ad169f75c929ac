/*
 * Builds the quads of a picture cut to a share of its rectangle and of a toggle showing one of two
 * sprites. Changes made through the setters are stored and mark the vertices dirty; PopulateMesh
 * later turns the stored state into geometry through AddQuad. Tagged togglers speak through one
 * static event: a click dispatches the tag and the clicked name, and each subscribed toggler, the
 * clicked one included, works out its own state from them.
 */
#include "gui/elements/pictures.h"

#include <algorithm>

#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"

namespace orvik::gui::elements {

namespace {

const platform::Sprite* FindByName(const std::string& name) {
  return name.empty() ? nullptr : SpriteManager::FindSprite(name, true);
}

// One quad over x0..x1 and y0..y1 of a rectangle W by H measured from its top left, y downwards: the
// corners bottom left, top left, top right, bottom right; each texture coordinate is (x / W, 1 - y / H)
// of the sprite's region, so the texture is cut with the quad.
void AddQuad(platform::GraphicMesh& out, const platform::Rect& r, const platform::Sprite* sprite, float x0,
             float x1, float y0, float y1, platform::Color tint, platform::VertexEffect effect) {
  out.Clear();
  platform::Mesh& mesh = out.For(sprite ? sprite->texture : nullptr);
  platform::Rect uv = sprite ? sprite->uv : platform::Rect{0, 0, 1, 1};
  // Both sizes must be positive, since the texture coordinates divide by them; the callers return
  // early otherwise.
  const float w = r.width, h = r.height;
  const glm::vec2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
  platform::Vertex proto;
  proto.color = platform::Rgba8::From(tint);
  proto.effect = effect;
  for (const glm::vec2& c : corners) {
    platform::Vertex v = proto;
    // Flips y from downwards to upwards: in a rectangle with y -20 and height 40, a corner at 0
    // lands at 20, the top, and one at 40 lands at -20, the bottom.
    v.position = {r.x + c.x, r.y + r.height - c.y, 0};
    v.uv = {uv.x + uv.width * (c.x / w), uv.y + uv.height * (1 - c.y / h)};
    mesh.vertices.push_back(v);
  }
  mesh.indices = {0, 1, 2, 2, 3, 0};
}

// Multiplies channel by channel, alpha included: two alphas of 0.5 give 0.25.
platform::Color Tinted(platform::Color a, platform::Color b) {
  return platform::Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

const platform::Sprite* Picture::RevealTexture() const { return _texture; }

void Picture::SetRevealTexture(const platform::Sprite* texture) {
  _texture = texture;
  SetVerticesDirty();
}

void Picture::SetRevealValue(float value) {
  _value = value;
  SetVerticesDirty();
}

void Picture::SetSprite(std::string name) {
  if (const platform::Sprite* found = FindByName(name)) _texture = found;
  _sprite = std::move(name);
  SetVerticesDirty();
}

void Picture::Awake() {
  // A texture already set from code wins over the layout's name.
  if (!_textureName.empty() && !_texture) _texture = FindByName(_textureName);
}

void Picture::PopulateMesh(platform::GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  out.Clear();
  // Without a texture there is nothing to reveal: a picture whose sprite is missing stays empty.
  if (r.width <= 0 || r.height <= 0 || !_texture) return;
  const float w = r.width, h = r.height;
  // NaN reveals nothing.
  const float f = _value == _value ? std::clamp(_value, 0.0F, 1.0F) : 0.0F;
  // Starts from the whole rectangle and moves a single edge. At 200 by 40 with a share of 0.25,
  // LeftRight sets x1 to 50, RightLeft x0 to 150, TopBottom y1 to 10 and BottomTop y0 to 30.
  float x0 = 0, x1 = w, y0 = 0, y1 = h;
  switch (Reveal) {
    case RevealType::LeftRight:
      x1 = w * f;
      break;
    case RevealType::RightLeft:
      x0 = w - w * f;
      break;
    case RevealType::TopBottom:
      y1 = h * f;
      break;
    case RevealType::BottomTop:
      y0 = h - h * f;
      break;
  }
  AddQuad(out, r, _texture, x0, x1, y0, y1, Tinted(RevealColor, GetColor()), Effect());
}

void Picture::Describe(platform::Fields<Picture>& f) {
  f.Optional("reveal-texture", &Picture::_textureName)
      .Optional("reveal-value", &Picture::_value)
      .Optional("reveal-color", &Picture::RevealColor)
      .Optional("reveal-type", &Picture::Reveal);
}

generic::Enevt<std::string, std::string>& Toggler::Toggled() {
  static generic::Enevt<std::string, std::string> toggled;
  return toggled;
}

void Toggler::Awake() {
  // The group's tag is the element's own tag in a layout.
  if (Tag.empty() && OwnerNode().Tag() != "Untagged") Tag = OwnerNode().Tag();
  Toggled().Subscribe(this, &Toggler::OnToggled);
}

void Toggler::OnPointerClick(platform::PointerEventData& /*data*/) {
  if (Tag.empty())
    Switch(!IsActive);
  else
    Toggled().Dispatch(Tag, OwnerNode().Name());
}

void Toggler::OnToggled(std::string tag, std::string name) {
  // Node names tell the members of a group apart, so they must differ within a tag: a click on "B"
  // turns on each member named "B" and turns off the rest.
  if (!Tag.empty() && tag == Tag) Switch(name == OwnerNode().Name());
}

void Toggler::Switch(bool value) {
  // The state is stored before the callback so that the callback can read it. The callback also
  // runs when the value is unchanged, as for group members that were already off.
  IsActive = value;
  if (OnToggle) OnToggle(value);
  SetVerticesDirty();
}

void Toggler::PopulateMesh(platform::GraphicMesh& out) {
  const platform::Rect& r = Rectangle().LocalRect();
  out.Clear();
  if (r.width <= 0 || r.height <= 0) return;
  // The name is looked up at each mesh build, so a changed one takes effect at the next redraw.
  const platform::Sprite* sprite = FindByName(IsActive ? ActiveTexture : InactiveTexture);
  if (!sprite) return;
  AddQuad(out, r, sprite, 0, r.width, 0, r.height, Tinted(IsActive ? ActiveColor : InactiveColor, GetColor()),
          Effect());
}

void Toggler::Describe(platform::Fields<Toggler>& f) {
  // The tag is not among these fields; Awake takes it from the node.
  f.Optional("is-active", &Toggler::IsActive)
      .Optional("active-texture", &Toggler::ActiveTexture)
      .Optional("inactive-texture", &Toggler::InactiveTexture)
      .Optional("active-color", &Toggler::ActiveColor)
      .Optional("inactive-color", &Toggler::InactiveColor);
}

}  // namespace orvik::gui::elements
