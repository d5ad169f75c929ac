/*
 * Fills a hero portrait cell and reports its taps, and adds the deck's value, count, turn, name
 * and owner plates on top of that. Data comes in through the setters and goes straight to the
 * bound parts, each used only when it is present, so one class serves cells with different sets of
 * parts. The wiring of the button waits for Awake; after that a tap runs the action last given to
 * Setup and then dispatches Index to the OnClicked listeners.
 */
#include "features/heroes/portraits/hero_portrait_item.h"

#include <cmath>

#include "features/heroes/hero_cells.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::heroes {

namespace {

// True for an empty text as well as for one of spaces, tabs and line breaks alone: "" and " \n"
// are blank, " 7" is not.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void HeroPortraitItem::Describe(platform::Fields<HeroPortraitItem>& f) {
  f.Required("_portrait", &HeroPortraitItem::_portrait)
      .Optional("_background", &HeroPortraitItem::_background)
      .Optional("_upgradable", &HeroPortraitItem::_upgradable)
      .Optional("_button", &HeroPortraitItem::_button)
      .Optional("_specialIcon", &HeroPortraitItem::_specialIcon)
      .Optional("Index", &HeroPortraitItem::Index);
}

void HeroPortraitItem::Awake() {
  // The mark starts hidden, so a cell that has not been given an upgrade icon shows none.
  if (auto* mark = _upgradable.Get()) mark->OwnerNode().SetActive(false);
  platform::WireClick(_button, true, this, &HeroPortraitItem::OnButtonClick);
}

void HeroPortraitItem::OnButtonClick() {
  // The action may replace itself; the copy runs to its end.
  if (auto click = _onClick) click();
  // Index is read after the action has run, so a change the action makes to it is what the
  // listeners receive.
  OnClicked.Dispatch(Index);
}

void HeroPortraitItem::SetData(const std::optional<std::string>& icon, const std::string& avatar,
                               const model::HeroFrameData& frame, std::optional<std::string> upgIcon,
                               std::function<void()> onClick, bool isDesaturated) {
  // Background and portrait are switched in opposition by the icon's presence alone; an icon that
  // is present but empty still counts as a portrait.
  if (auto* background = _background.Get()) background->SetActive(!icon.has_value());
  if (auto* portrait = _portrait.Get()) {
    portrait->OwnerNode().SetActive(icon.has_value());
    if (icon) portrait->SetData(*icon, avatar, frame);
  }
  Setup(std::move(upgIcon), std::move(onClick), isDesaturated);
}

void HeroPortraitItem::Setup(std::optional<std::string> upgIcon, std::function<void()> onClick,
                             bool isDesaturated) {
  // The mark is touched only when the name changes. The flag covers the first call, where an
  // absent icon would equal the initial absent `_upgIcon` and the mark would be left unset.
  if (!_upgIconSet || upgIcon != _upgIcon) {
    if (auto* mark = _upgradable.Get()) {
      mark->OwnerNode().SetActive(upgIcon.has_value());
      // An empty name keeps the mark's own sprite.
      if (upgIcon && !upgIcon->empty()) mark->SetSpriteName(*upgIcon);
    }
    _upgIcon = std::move(upgIcon);
    _upgIconSet = true;
  }
  // Outside the comparison above, since a new action or tint may come with the same icon.
  _onClick = std::move(onClick);
  if (auto* portrait = _portrait.Get()) portrait->SetDesaturated(isDesaturated);
}

void HeroPortraitItem::SetDisabled(bool disabled) {
  if (auto* portrait = _portrait.Get()) portrait->SetDisabled(disabled);
}

void HeroPortraitItem::SetInteractable(bool interactable) {
  if (auto* button = _button.Get()) button->SetInteractable(interactable);
}

void HeroPortraitItem::SetSpecialIcon(const std::optional<std::string>& icon) {
  auto* image = _specialIcon.Get();
  if (image == nullptr) return;
  const bool shown = icon && !icon->empty();
  image->OwnerNode().SetActive(shown);
  if (shown) image->SetSpriteName(*icon);
}

void HeroPortraitItem::SetupScale(float scale) {
  auto* portrait = _portrait.Get();
  if (portrait == nullptr) return;
  platform::Node& node = portrait->OwnerNode();
  glm::vec3 local = node.LocalScale();
  // Only the sign of `scale` is used, and only on x: a local x of 0.8 with a scale of -2 becomes
  // -0.8, and a later scale of 1 brings back 0.8. Taking the absolute value first keeps repeated
  // calls from flipping it back and forth.
  local.x = std::copysign(std::abs(local.x), scale);
  node.SetLocalScale(local);
}

void BattlerDeckHeroPortraitItem::Describe(platform::Fields<BattlerDeckHeroPortraitItem>& f) {
  f.Optional("_value", &BattlerDeckHeroPortraitItem::_value)
      .Optional("_valueRoot", &BattlerDeckHeroPortraitItem::_valueRoot)
      .Optional("_count", &BattlerDeckHeroPortraitItem::_count)
      .Optional("_countMark", &BattlerDeckHeroPortraitItem::_countMark)
      .Optional("_orderRoot", &BattlerDeckHeroPortraitItem::_orderRoot)
      .Optional("_order", &BattlerDeckHeroPortraitItem::_order)
      .Optional("_nameRoot", &BattlerDeckHeroPortraitItem::_nameRoot)
      .Optional("_name", &BattlerDeckHeroPortraitItem::_name)
      .Optional("_owner", &BattlerDeckHeroPortraitItem::_owner)
      .Optional("_partyOwner", &BattlerDeckHeroPortraitItem::_partyOwner);
}

void BattlerDeckHeroPortraitItem::SetOwners(const model::IAvatar* owner, bool own,
                                            const model::IAvatar* partyOwner, bool marked) {
  const auto show = [](ui::PlayerPortrait* portrait, const model::IAvatar* avatar, bool players) {
    if (!portrait) return;
    portrait->OwnerNode().SetActive(avatar != nullptr);
    // Set up only with an avatar; without one the node has just been hidden and keeps its former
    // picture.
    if (avatar) portrait->Setup(avatar, false, players);
  };
  show(_owner.Get(), owner, own);
  show(_partyOwner.Get(), partyOwner, marked);
}

void BattlerDeckHeroPortraitItem::SetBattlerData(const std::string& value, std::int64_t count,
                                                 bool showCount) {
  platform::SetText(_value, value);
  if (auto* root = _valueRoot.Get()) root->SetActive(!Blank(value));
  SetCount(count, showCount);
}

void BattlerDeckHeroPortraitItem::SetCount(std::int64_t count, bool showCount) {
  if (auto* mark = _countMark.Get()) mark->SetActive(showCount);
  auto* label = _count.Get();
  if (label == nullptr) return;
  // The label itself is disabled, not its node, and its text is still written so that it is
  // current when shown again.
  label->SetEnabled(showCount);
  label->SetText(std::to_string(count));
}

void BattlerDeckHeroPortraitItem::SetupOrder(const std::string& text) {
  platform::SetText(_order, text);
  if (auto* root = _orderRoot.Get()) root->SetActive(!Blank(text));
}

void BattlerDeckHeroPortraitItem::SetName(const std::string& name) {
  platform::SetText(_name, name);
  if (auto* root = _nameRoot.Get()) root->SetActive(!Blank(name));
}

}  // namespace orvik::features::heroes
