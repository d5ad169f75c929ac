// A hero's portrait as a button, and the deck cell built on it with the card's value, count and turn:
// the battle screens, the chess screens and the hero-sharing rows show heroes through these.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::model {
class IAvatar;
struct HeroFrameData;
}  // namespace orvik::model
namespace orvik::ui {
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::heroes {

class HeroPortrait;

class HeroPortraitItem : public platform::Component {
 public:
  generic::Ref<HeroPortrait> _portrait;
  // Shown in place of the portrait for an empty slot.
  generic::Ref<platform::Node> _background;
  generic::Ref<platform::CanvasImage> _upgradable;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::CanvasImage> _specialIcon;

  // Free for the owner's use; the tap reports it.
  std::int32_t Index = 0;
  generic::Enevt<std::int32_t> OnClicked;

  HeroPortrait* Portrait() const { return _portrait.Get(); }
  platform::Node* Background() const { return _background.Get(); }

  // A portrait by its pictures; an absent icon shows the empty look. The special icon is left alone.
  void SetData(const std::optional<std::string>& icon, const std::string& avatar,
               const model::HeroFrameData& frame, std::optional<std::string> upgIcon,
               std::function<void()> onClick, bool isDesaturated);
  void Setup(std::optional<std::string> upgIcon, std::function<void()> onClick, bool isDesaturated);
  void SetDisabled(bool disabled);
  void SetInteractable(bool interactable);
  // Hidden for an empty or absent name.
  void SetSpecialIcon(const std::optional<std::string>& icon);
  // A negative scale mirrors the portrait, keeping its size.
  void SetupScale(float scale);

  void Awake() override;
  static void Describe(platform::Fields<HeroPortraitItem>& f);

 private:
  void OnButtonClick();
  std::optional<std::string> _upgIcon;
  bool _upgIconSet = false;
  std::function<void()> _onClick;
};

// The deck's cell of a card: the portrait with the card's value, count and turn.
class BattlerDeckHeroPortraitItem final : public HeroPortraitItem {
 public:
  generic::Ref<platform::Label> _value;
  generic::Ref<platform::Node> _valueRoot;
  generic::Ref<platform::Label> _count;
  // The units' mark before the count, shown with it.
  generic::Ref<platform::Node> _countMark;
  generic::Ref<platform::Node> _orderRoot;
  generic::Ref<platform::Label> _order;
  // Whose card it is: the hero's or the unit's name, on a plate over the foot of its picture.
  generic::Ref<platform::Node> _nameRoot;
  generic::Ref<platform::Label> _name;
  // The lender's and the party holder's portraits of a camp card; cells without them show neither.
  generic::Ref<ui::PlayerPortrait> _owner;
  generic::Ref<ui::PlayerPortrait> _partyOwner;

  void SetBattlerData(const std::string& value, std::int64_t count, bool showCount);
  void SetCount(std::int64_t count, bool showCount);
  void SetupOrder(const std::string& text);
  // The plate is hidden without a name.
  void SetName(const std::string& name);
  // Each portrait is hidden without its avatar; `own` and `marked` colour them as the player's.
  void SetOwners(const model::IAvatar* owner, bool own, const model::IAvatar* partyOwner, bool marked);

  static void Describe(platform::Fields<BattlerDeckHeroPortraitItem>& f);
};

}  // namespace orvik::features::heroes
