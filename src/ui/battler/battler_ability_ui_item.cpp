/*
 * Fills two kinds of list item in the battler interface from model data: an ability row and a
 * clickable bonus hint. The ability row just shows what it is given. The hint also keeps a group
 * number and a callback from Setup, and its button, wired in Awake and unwired in OnDestroy,
 * passes the one to the other.
 */
#include "ui/battler/battler_ability_ui_item.h"

#include "gui/sprites/image_bind.h"
#include "model/battler/battler_hero_ui_info.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

using platform::SetText;

// A null `info` shows placeholders instead of leaving the previous ability's data in place. A
// chance of 25 reads "25%".
void BattlerAbilityUIItem::SetData(const model::BattlerHeroAbilityInfo* info, bool isFirst) {
  if (auto* icon = _icon.Get()) icon->SetSpriteName(info ? info->Icon : "<Empty>");
  SetText(_activation, info ? info->ActivationDescr : " - ");
  SetText(_description, info ? info->Descr : "");
  SetText(_chance, info ? std::to_string(info->Chance) + "%" : " - ");
  if (auto* description = _description.Get()) {
    auto* rect = platform::RectTransform::Find(description->OwnerNode());
    if (rect) {
      const float margin = isFirst ? firstItemDescrRightMargin : notFirstItemDescrRightMargin;
      // Changes just the right side: a margin of 40 sets the maximum x offset to -40 and keeps the
      // rest. It is set at every call, so an item reused at another position gets the margin that
      // fits it.
      rect->SetOffsets(rect->OffsetMin(), {-margin, rect->OffsetMax().y});
    }
  }
}

void BattlerAbilityUIItem::Describe(platform::Fields<BattlerAbilityUIItem>& f) {
  f.Optional("_icon", &BattlerAbilityUIItem::_icon)
      .Optional("_activation", &BattlerAbilityUIItem::_activation)
      .Optional("_chance", &BattlerAbilityUIItem::_chance)
      .Optional("_description", &BattlerAbilityUIItem::_description)
      .Optional("firstItemDescrRightMargin", &BattlerAbilityUIItem::firstItemDescrRightMargin)
      .Optional("notFirstItemDescrRightMargin", &BattlerAbilityUIItem::notFirstItemDescrRightMargin);
}

void BonusHintUIItem::Awake() {
  // A button given by the template wins; otherwise the one on the item's own node is used.
  if (!_button) _button = generic::Ref<platform::Button>(OwnerNode().GetComponent<platform::Button>());
  platform::WireClick(_button, true, this, &BonusHintUIItem::OnClick);
}
// Takes the same arguments as in Awake apart from the flag, so that the button does not keep a
// handler on a destroyed item.
void BonusHintUIItem::OnDestroy() { platform::WireClick(_button, false, this, &BonusHintUIItem::OnClick); }

void BonusHintUIItem::Setup(const model::BattlerHeroBonusInfo& data,
                            std::function<void(std::int32_t)> onClick) {
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  SetText(_description, data.Descr);
  _group = data.Group;
  // Replaces the earlier callback, so Setup can be called again for new data. Whatever the
  // callback captures must stay valid for as long as it is held here.
  _onClick = std::move(onClick);
}

void BonusHintUIItem::OnClick() {
  // Before Setup, or with an empty callback, a click does nothing.
  if (_onClick) _onClick(_group);
}

void BonusHintUIItem::Describe(platform::Fields<BonusHintUIItem>& f) {
  f.Optional("_icon", &BonusHintUIItem::_icon)
      .Optional("_description", &BonusHintUIItem::_description)
      .Optional("_button", &BonusHintUIItem::_button);
}

}  // namespace orvik::ui
