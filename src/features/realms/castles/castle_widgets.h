// The small parts of the realm's castle screens: the owner of a castle as the overview and the castle
// scene name it, an owner's icon, the row of member portraits that grows with its list, and the bar
// that weighs two sides' power.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
class RawImage;
class RectTransform;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class HeroAnimatedAvatar;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::realms {

// How one owner shows: a name and, at most one of them on screen, a ready picture, an animated hero
// avatar or a sprite.
struct CastleUserUIData {
  std::string title;
  std::string avatar;
  std::string icon;
  std::shared_ptr<platform::Texture> portrait;

  CastleUserUIData() = default;
  // The name and the avatar's look: a backend or empty avatar brings its picture, any other its icon.
  CastleUserUIData(std::string name, const model::IAvatar* avatar);
};

class CastleUIUserIcon final : public platform::Component {
 public:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::RectTransform> _frame;
  generic::Ref<ui::HeroAnimatedAvatar> _avatar;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::RawImage> _portrait;
  std::vector<generic::Ref<platform::Node>> _actives;
  float _frameWidthLimit = 190;
  // What the frame holds beside the name (the picture before it, a margin after it).
  float _framePadding = 0;

  void SetData(const CastleUserUIData& data);
  void SetOnClick(std::function<void()> onClick) { _onClick = std::move(onClick); }
  void OnClick();
  // Shows or hides the objects that go with an owner.
  void SetActive(bool active);
  static void Describe(platform::Fields<CastleUIUserIcon>& f);

 private:
  std::function<void()> _onClick;
  std::shared_ptr<platform::Texture> _shown;
};

// A row of portraits, the first with a crown; the first item of `_itemsRoot` is the pattern of more.
class PlayerPortraitsList final : public platform::Component {
 public:
  struct Item {
    platform::Node* Object = nullptr;
    generic::Ref<ui::PlayerPortrait> Portrait;
    generic::Ref<platform::Button> Button;
  };

  generic::Ref<platform::Node> _itemsRoot;
  generic::Enevt<std::int32_t> OnClick;

  // Null shows none.
  void Setup(const std::vector<std::shared_ptr<const model::IAvatar>>* players);
  const std::vector<Item>& Items() const { return _items; }
  static void Describe(platform::Fields<PlayerPortraitsList>& f);

 private:
  void Resize(std::size_t count);
  void Adopt(platform::Node& object);

  std::vector<Item> _items;
  bool _collected = false;
};

// The balance of two sides' power: the fill shows the left side's share, half when both are equal.
class PowerSlider final : public platform::Component {
 public:
  generic::Ref<platform::CanvasImage> _fill;
  generic::Ref<platform::Label> _leftText;
  generic::Ref<platform::Label> _rightText;

  void Setup(std::int64_t left, std::int64_t right);
  float Position() const { return _position; }
  static void Describe(platform::Fields<PowerSlider>& f);

 private:
  float _position = 0.5F;
};

}  // namespace orvik::features::realms
