/*
 * Draws a clan's emblem from a configuration of indices into palettes and sprite lists. UpdateLogo
 * resolves the indices and writes textures, rectangles and colours into the material, from which
 * the graphic's PopulateMesh builds its layers. The material comes from Initialize, so that has to
 * run before a composed emblem can appear. Three pictures share the place: the placeholder for no
 * configuration, the special image for a special one, and the composed emblem otherwise;
 * UpdateLogo switches between them.
 */
#include "ui/clans/clan_logo_image.h"

#include <algorithm>
#include <utility>

#include "generic/random/random.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image_mesh.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

constexpr std::string_view kCopySuffix = "Default Copy";
constexpr std::string_view kDefaultMaterialName = "Default UI Material";

int Id(std::string_view name) { return platform::Material::PropertyId(name); }

// The index into a palette of `count` entries, wrapped round; a negative index counts back from the
// end, so that it never reads outside the palette.
std::optional<std::size_t> Wrap(std::int32_t index, std::size_t count) {
  // An empty palette has no valid index, and the remainder below would divide by zero.
  if (count == 0) return std::nullopt;
  auto n = static_cast<std::int64_t>(count);
  // With five entries, 7 gives 2 and -1 gives 4: the C++ remainder keeps the sign of the index, so
  // the count is added and the remainder taken once more.
  return static_cast<std::size_t>(((static_cast<std::int64_t>(index) % n) + n) % n);
}

// A missing index and one past the end both give null, which the callers treat as a layer or
// picture without a sprite.
const platform::Sprite* FindSprite(const std::vector<std::string>& names, std::optional<std::size_t> index) {
  if (!index || *index >= names.size()) return nullptr;
  // The sprite manager sees the theme's drawn sprites and the icon art alike.
  return gui::SpriteManager::FindSprite(names[*index], false);
}

// A sprite standing for the rectangle (left, right, bottom, top) of a texture.
platform::Sprite SpriteOf(platform::Texture* texture, glm::vec4 coords) {
  platform::Sprite sprite;
  sprite.texture = texture;
  // The rectangle stores a corner and a size, so the differences are taken here; GetSpriteCoords
  // does the reverse. The coordinates (0.25, 0.75, 0, 0.5) give a corner at 0.25, 0 and a size of
  // 0.5 by 0.5.
  sprite.uv = platform::Rect{coords.x, coords.z, coords.y - coords.x, coords.w - coords.z};
  if (texture != nullptr) {
    sprite.size = {sprite.uv.width * static_cast<float>(texture->Width()),
                   sprite.uv.height * static_cast<float>(texture->Height())};
  }
  return sprite;
}

}  // namespace

void ClanEmblemGraphic::SetMaterial(std::shared_ptr<platform::Material> material, std::string name) {
  _material = std::move(material);
  _materialName = std::move(name);
  SetVerticesDirty();
}

// Only the pointer is kept, so the sprite must stay alive for as long as the graphic may draw it.
void ClanEmblemGraphic::SetSprite(const platform::Sprite* sprite) {
  _sprite = sprite;
  SetVerticesDirty();
}

void ClanEmblemGraphic::PopulateMesh(platform::GraphicMesh& out) {
  // An emblem is square: in a place of another shape it takes the largest square in its middle, so
  // that a row's taller place does not draw it as an oval.
  const platform::Rect r = platform::FitAspect(Rectangle().LocalRect(), glm::vec2(1, 1));
  // The base sprite is required even though the other layers come from the material: without it
  // none of them is drawn.
  if (r.Empty() || !_material || _sprite == nullptr) return;
  const platform::Material& m = *_material;
  platform::ImageMeshOptions options;
  options.preserveAspect = true;
  options.effect = Effect();
  // The material's grey runs from 0 to 1 and the effect's from 0 to 255, so 0.5 becomes 128. The
  // stronger of the two wins, so a graphic already greyed by its own effect is not brightened by a
  // material at 0.
  float grey = std::clamp(m.GetFloat(Id("_Desaturation")), 0.0F, 1.0F);
  options.effect.desaturate =
      std::max(options.effect.desaturate, static_cast<std::uint8_t>(grey * 255.0F + 0.5F));
  // A rectangle the material lacks, or holds as another type, means the whole texture.
  auto coords = [&m](std::string_view name) {
    const platform::Material::Value* value = m.Find(Id(name));
    const auto* v = value != nullptr ? std::get_if<glm::vec4>(value) : nullptr;
    return v != nullptr ? *v : glm::vec4{0, 1, 0, 1};
  };
  // Adds one textured layer, or nothing without a texture. The tint is multiplied with the
  // graphic's own colour, so fading the graphic fades its layers together. The options are shared
  // between layers, and their colour is overwritten on each call.
  auto layer = [&](platform::Texture* texture, glm::vec4 rect, platform::Color tint,
                   const platform::Rect& area) {
    if (texture == nullptr) return;
    platform::Sprite sprite = SpriteOf(texture, rect);
    platform::Color own = GetColor();
    options.color = {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
    platform::BuildImageMesh(&sprite, area, options, out.For(texture));
  };
  platform::Color white = platform::colors::White;
  // The layers are added from the back of the emblem to its front: tinted mask, base sprite,
  // tinted logo detail, logo.
  layer(m.GetTexture(Id("_MaskTex")), coords("_MaskCoord"), m.GetColor(Id("_MaskColor")), r);
  layer(_sprite->texture, coords("_SpriteCoord"), white, r);
  // The logo's area shrinks around the centre: at a scale of 0.6, a square 100 wide gives an area
  // 60 wide that starts 20 further in. Both logo layers use it, so that they stay aligned.
  platform::Rect inner = r;
  inner.width = r.width * _logoScale;
  inner.height = r.height * _logoScale;
  inner.x = r.x + (r.width - inner.width) / 2;
  inner.y = r.y + (r.height - inner.height) / 2;
  layer(m.GetTexture(Id("_LogoDetailTex")), coords("_LogoDetailCoord"), m.GetColor(Id("_LogoDetailColor")),
        inner);
  layer(m.GetTexture(Id("_LogoTex")), coords("_LogoCoord"), white, inner);
}

void ClanEmblemGraphic::Describe(platform::Fields<ClanEmblemGraphic>& f) {
  f.Optional("logoScale", &ClanEmblemGraphic::_logoScale);
}

// Without a parent nothing is set up, and the graphic gets no material.
void ClanLogoImage::Initialize() {
  platform::Node* parent = OwnerNode().Parent();
  if (parent != nullptr) Initialize(*parent);
}

void ClanLogoImage::Initialize(platform::Node& parent) {
  OwnerNode().SetParent(&parent, false);
  ClanEmblemGraphic* image = _image.Get();
  if (image == nullptr) return;
  auto material = std::make_shared<platform::Material>();
  std::string name = std::string(kDefaultMaterialName) + std::string(kCopySuffix);
  if (!_shader.empty()) material->SetShader(_shader);
  // Each emblem draws with a material of its own; one made by an earlier initialisation goes with
  // the graphic's reference to it.
  image->SetMaterial(std::move(material), std::move(name));
}

// Chooses which of the three pictures shows and, for a composed emblem, refreshes the material.
// Each index is wrapped by the length of its own list, so sprites and masks, or logos and their
// details, pair up only while their lists are equally long: with five sprites and four masks,
// index 4 would take sprite 4 and mask 0.
void ClanLogoImage::UpdateLogo(const std::optional<model::ClanLogo>& config,
                               std::optional<model::ClanPrivacy> privacy) {
  ClanEmblemGraphic* image = _image.Get();
  // Off first, so that each early return below leaves the composed emblem hidden; only the last
  // step turns it on again.
  if (image != nullptr) image->SetEnabled(false);
  gui::ImageBind* placeholder = _defaultImage.Get();
  platform::CanvasImage* special = _specialImage.Get();
  if (!config) {
    // A placeholder with no sprite name has no picture to offer, so it is not activated.
    if (placeholder != nullptr && !placeholder->SpriteName().empty())
      placeholder->OwnerNode().SetActive(true);
    if (special != nullptr) special->OwnerNode().SetActive(false);
    return;
  }
  if (placeholder != nullptr) placeholder->OwnerNode().SetActive(false);
  if (config->IsSpecial()) {
    if (special != nullptr) {
      // Special indices are not wrapped: a negative one or one past the end falls back to index 1,
      // so 5 in a list of three shows the second sprite. If the list has no such entry the sprite
      // is null.
      std::int32_t i = config->BaseSpriteIndex;
      std::size_t index =
          i >= 0 && static_cast<std::size_t>(i) < _specialSprites.size() ? static_cast<std::size_t>(i) : 1;
      special->SetSprite(FindSprite(_specialSprites, index));
      special->OwnerNode().SetActive(true);
    }
    return;
  }
  if (special != nullptr) special->OwnerNode().SetActive(false);
  _config = config;
  if (image == nullptr) return;
  const std::shared_ptr<platform::Material>& material = image->GetMaterial();
  // A graphic that was never given a material stays off.
  if (!material) return;
  // An empty palette gives white, which leaves the layer's colours as they are.
  auto color = [](const std::vector<platform::Color>& palette, std::int32_t index) {
    std::optional<std::size_t> at = Wrap(index, palette.size());
    return at ? palette[*at] : platform::colors::White;
  };
  // Texture and rectangle are written together, and a missing sprite clears both, so that nothing
  // of the previous emblem remains in the reused material.
  auto place = [&material](std::string_view tex, std::string_view coord, const platform::Sprite* sprite) {
    material->Set(tex, sprite != nullptr ? sprite->texture : nullptr);
    material->Set(coord, sprite != nullptr ? GetSpriteCoords(*sprite) : glm::vec4{0});
  };
  material->Set("_MaskColor", color(_baseColors, config->BaseColorIndex));
  const platform::Sprite* base = FindSprite(_baseSprites, Wrap(config->BaseSpriteIndex, _baseSprites.size()));
  image->SetSprite(base);
  material->Set("_SpriteCoord", base != nullptr ? GetSpriteCoords(*base) : glm::vec4{0});
  place("_MaskTex", "_MaskCoord", FindSprite(_baseMasks, Wrap(config->BaseSpriteIndex, _baseMasks.size())));
  place("_LogoTex", "_LogoCoord",
        FindSprite(_logoSprites, Wrap(config->LogoSpriteIndex, _logoSprites.size())));
  material->Set("_LogoDetailColor", color(_logoColors, config->LogoColorIndex));
  place("_LogoDetailTex", "_LogoDetailCoord",
        FindSprite(_logoDetailSprites, Wrap(config->LogoSpriteIndex, _logoDetailSprites.size())));
  // The material keeps its values between updates, so the grey is also reset to 0 for a living
  // clan; no privacy given counts as living.
  material->Set("_Desaturation", privacy == model::ClanPrivacy::Dead ? 1.0F : 0.0F);
  // The values above were written straight into the material, past the graphic's own setters, so
  // the graphic has to be told.
  image->MaterialChanged();
  image->SetEnabled(true);
}

// A generator set on this object takes precedence over the shared one. A negative count is treated
// as zero.
std::int32_t ClanLogoImage::Draw(std::int32_t count) {
  generic::Random& random = _random != nullptr ? *_random : generic::random_utils::Shared();
  return random.Next(0, std::max(count, 0));
}

// The draws happen in a fixed order, so for a generator in a given state reordering them yields
// another emblem.
model::ClanLogo ClanLogoImage::RandomConfig() {
  auto size = [](const auto& list) { return static_cast<std::int32_t>(list.size()); };
  model::ClanLogo logo;
  logo.BaseColorIndex = Draw(size(_baseColors));
  logo.BaseSpriteIndex = Draw(size(_baseSprites));
  logo.LogoColorIndex = Draw(size(_logoColors));
  logo.LogoSpriteIndex = Draw(size(_logoSprites));
  return logo;
}

std::optional<model::ClanLogo> ClanLogoImage::GetRandomConfig(bool includeEmpty) {
  if (includeEmpty && Draw(4) == 0) {
    UpdateLogo(std::nullopt);
  } else {
    UpdateLogo(RandomConfig());
  }
  return _config;
}

// Returns left, right, bottom and top, the order SpriteOf expects when the mesh is built.
glm::vec4 ClanLogoImage::GetSpriteCoords(const platform::Sprite& sprite) {
  return {sprite.uv.x, sprite.uv.x + sprite.uv.width, sprite.uv.y, sprite.uv.y + sprite.uv.height};
}

// Also false when there is no graphic at all, and false while the placeholder or the special image
// is shown by UpdateLogo.
bool ClanLogoImage::ImageEnabled() const {
  const ClanEmblemGraphic* image = _image.Get();
  return image != nullptr && image->Enabled();
}

void ClanLogoImage::SetImageEnabled(bool enabled) {
  if (ClanEmblemGraphic* image = _image.Get()) image->SetEnabled(enabled);
}

std::string ClanLogoImage::DefaultImage() {
  gui::ImageBind* placeholder = _defaultImage.Get();
  return placeholder != nullptr ? placeholder->SpriteName() : std::string();
}

// Changes the name only; whether the placeholder is visible is decided by the next UpdateLogo.
void ClanLogoImage::SetDefaultImage(std::string spriteName) {
  if (gui::ImageBind* placeholder = _defaultImage.Get()) placeholder->SetSpriteName(std::move(spriteName));
}

void ClanLogoImage::Describe(platform::Fields<ClanLogoImage>& f) {
  f.Required("_image", &ClanLogoImage::_image)
      .Optional("_defaultImage", &ClanLogoImage::_defaultImage)
      .Optional("_specialImage", &ClanLogoImage::_specialImage)
      .Required("_baseColors", &ClanLogoImage::_baseColors)
      .Required("_baseSprites", &ClanLogoImage::_baseSprites)
      .Required("_baseMasks", &ClanLogoImage::_baseMasks)
      .Required("_logoColors", &ClanLogoImage::_logoColors)
      .Required("_logoSprites", &ClanLogoImage::_logoSprites)
      .Required("_logoDetailSprites", &ClanLogoImage::_logoDetailSprites)
      .Required("_specialSprites", &ClanLogoImage::_specialSprites)
      .Optional("_shader", &ClanLogoImage::_shader);
}

}  // namespace orvik::ui
