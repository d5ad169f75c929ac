// The retained-mode elements that draw their own quad: a picture revealed partly from one side (bars,
// unlock reveals) and a two-state toggle that acts alone or as one of a radio group.
#pragma once

#include <functional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/graphic.h"
#include "platform/image/sprite_atlas.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::gui::elements {

ORVIK_ENUM(RevealType, std::int32_t, LeftRight = 0, RightLeft = 1, TopBottom = 2, BottomTop = 3)

// A picture cut, not squeezed, to the share `RevealValue` of its rectangle from the side its type
// names; its texture is a sprite found by name.
class Picture final : public platform::Graphic {
 public:
  static constexpr int VertexCount = 4;

  platform::Color RevealColor = platform::colors::White;
  RevealType Reveal = RevealType::LeftRight;

  const platform::Sprite* RevealTexture() const;
  void SetRevealTexture(const platform::Sprite* texture);
  float RevealValue() const { return _value; }
  void SetRevealValue(float value);
  // Finds the sprite by name; an unknown name keeps the picture it had. The name is kept either way.
  void SetSprite(std::string name);
  const std::string& Sprite() const { return _sprite; }
  // Draws again with the colour and type as they are now.
  void Upd() { SetVerticesDirty(); }

  void Awake() override;
  static void Describe(platform::Fields<Picture>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;

 private:
  std::string _textureName;
  const platform::Sprite* _texture = nullptr;
  float _value = 1;
  std::string _sprite;
};

// A textured two-state button. Without a tag a click flips it; togglers sharing a tag are a radio group,
// where a click makes the clicked one active and the others inactive.
class Toggler final : public platform::Graphic, public platform::IPointerClickHandler {
 public:
  static constexpr int VertexCount = 4;
  // Raised with the group's tag and the clicked toggler's name; every toggler of the tag hears it.
  static generic::Enevt<std::string, std::string>& Toggled();

  bool IsActive = false;
  std::string ActiveTexture, InactiveTexture;
  platform::Color ActiveColor = platform::colors::White;
  platform::Color InactiveColor = platform::colors::White;
  std::string Tag;
  std::function<void(bool)> OnToggle;

  // Sets the state, tells OnToggle and draws again.
  void Switch(bool value);

  void Awake() override;
  void OnPointerClick(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<Toggler>& f);

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override;

 private:
  void OnToggled(std::string tag, std::string name);
};

// A plain element with no behaviour of its own.
class QuadElement final : public platform::Component {
 public:
  static void Describe(platform::Fields<QuadElement>&) {}
};

}  // namespace orvik::gui::elements
