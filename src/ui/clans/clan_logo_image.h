// A clan's emblem on the canvas: a base shape in its colour with a logo picture and its coloured detail
// over it, or one of the special emblems, or a placeholder when the clan has none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "generic/lifetime/ref.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"
#include "platform/canvas/graphic.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class Random;
}  // namespace orvik::generic
namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Material;
class Node;
struct Sprite;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The graphic that composes an emblem from the parameters of its material: the base mask tinted with
// "_MaskColor", the base shape's own picture over it, the logo detail tinted with "_LogoDetailColor" and
// the logo picture on top, all greyed by "_Desaturation". It draws nothing without a material.
class ClanEmblemGraphic final : public platform::Graphic {
 public:
  // The material whose parameters are drawn; shared with the emblem that writes them.
  void SetMaterial(std::shared_ptr<platform::Material> material, std::string name);
  const std::shared_ptr<platform::Material>& GetMaterial() const { return _material; }
  const std::string& MaterialName() const { return _materialName; }
  // The base shape; drawn from the rectangle named by "_SpriteCoord".
  void SetSprite(const platform::Sprite* sprite);
  const platform::Sprite* GetSprite() const { return _sprite; }
  // Marks the mesh for a rebuild after the material's parameters changed.
  void MaterialChanged() { SetVerticesDirty(); }

  static void Describe(platform::Fields<ClanEmblemGraphic>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;

 private:
  std::shared_ptr<platform::Material> _material;
  std::string _materialName;
  const platform::Sprite* _sprite = nullptr;
  float _logoScale = 0.62F;  // of the emblem's side, for the logo picture and its detail
};

class ClanLogoImage final : public platform::Component {
 public:
  // Prepares the emblem's own material under the component's current parent.
  void Initialize();
  // Makes `parent` the component's parent and gives the emblem a material of its own; run once when
  // the row or view is made, before the first UpdateLogo.
  void Initialize(platform::Node& parent);
  // Draws `config`; none shows the placeholder. A dead clan's composed emblem is greyed.
  void UpdateLogo(const std::optional<model::ClanLogo>& config,
                  std::optional<model::ClanPrivacy> privacy = std::nullopt);
  // Shows a random emblem (or, one time in four with `includeEmpty`, none) and returns the last composed
  // configuration.
  std::optional<model::ClanLogo> GetRandomConfig(bool includeEmpty);
  // A random emblem over the palettes, not drawn.
  model::ClanLogo RandomConfig();
  // The sprite's rectangle in its texture, normalised: (left, right, bottom, top).
  static glm::vec4 GetSpriteCoords(const platform::Sprite& sprite);

  // Whether the composed emblem's graphic is enabled.
  bool ImageEnabled() const;
  void SetImageEnabled(bool enabled);
  std::string DefaultImage();
  void SetDefaultImage(std::string spriteName);
  const std::vector<platform::Color>& BaseColors() const { return _baseColors; }
  const std::vector<std::string>& BaseSprites() const { return _baseSprites; }
  const std::vector<platform::Color>& LogoColors() const { return _logoColors; }
  const std::vector<std::string>& LogoSprites() const { return _logoSprites; }
  const std::vector<std::string>& SpecialSprites() const { return _specialSprites; }
  // The last composed configuration.
  const std::optional<model::ClanLogo>& Config() const { return _config; }
  ClanEmblemGraphic* Image() const { return _image.Get(); }
  // The draws of RandomConfig and GetRandomConfig; the shared generator when none is given.
  void SetRandom(generic::Random* random) { _random = random; }

  static void Describe(platform::Fields<ClanLogoImage>& f);

 private:
  std::int32_t Draw(std::int32_t count);

  generic::Ref<ClanEmblemGraphic> _image;
  generic::Ref<gui::ImageBind> _defaultImage;
  generic::Ref<platform::CanvasImage> _specialImage;
  std::vector<platform::Color> _baseColors;
  std::vector<std::string> _baseSprites;
  std::vector<std::string> _baseMasks;
  std::vector<platform::Color> _logoColors;
  std::vector<std::string> _logoSprites;
  std::vector<std::string> _logoDetailSprites;
  std::vector<std::string> _specialSprites;
  std::string _shader;

  std::optional<model::ClanLogo> _config;
  generic::Random* _random = nullptr;
};

}  // namespace orvik::ui
