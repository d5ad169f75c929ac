/*
 * Drives two small hero widgets by switching their child nodes and filling their portraits and
 * labels. The mission slot listens to its button from Awake to OnDestroy and reports its Index on
 * a click, while the list item only finds its button and adds no listener. Parts may be
 * unassigned, so the portrait, icon and button are tested before use.
 */
#include "features/heroes/hero_slot_items.h"

#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_texts.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;

void MissionHeroItem::Awake() {
  // A repeated Awake must not add the listener twice, or one click would be reported twice.
  if (_wired) return;
  _wired = true;
  // A button assigned through the fields wins; otherwise the one on the slot's own node is taken.
  if (!_button) _button = OwnerNode().GetComponent<platform::Button>();
  if (auto* b = _button.Get()) b->onClick.Listeners.Please(true, this, &MissionHeroItem::Clicked);
}

void MissionHeroItem::OnDestroy() {
  // The listener is bound to this slot, so it has to go before the slot does.
  if (auto* b = _button.Get()) b->onClick.Listeners.Please(false, this, &MissionHeroItem::Clicked);
}

void MissionHeroItem::SetEmpty(bool value) { SetActive(_itemRoot, !value); }

void MissionHeroItem::SetDesaturated(bool value) {
  if (auto* portrait = _portrait.Get()) portrait->SetDesaturated(value);
}

void MissionHeroItem::SetSelected(bool value) {
  _selected = value;
  SetActive(_selectionIcon, value);
}

void MissionHeroItem::SetVisible(bool value) { OwnerNode().SetActive(value); }

// Portrait and shards exclude each other: this call hides the shard group and SetShardData hides
// the portrait, so the later call decides what shows.
void MissionHeroItem::SetPortraitData(std::int32_t heroId, const HeroFrameData& frame) {
  if (auto* portrait = _portrait.Get()) {
    portrait->SetHero(heroId, frame);
    portrait->OwnerNode().SetActive(true);
  }
  SetActive(_shardGroup, false);
}

void MissionHeroItem::SetShardData(const std::string& icon, std::int64_t count, std::int64_t multiplier) {
  if (auto* picture = _shardIcon.Get()) picture->SetSpriteName(icon);
  // A count of 12 with multiplier 3 reads "12x3", and with multiplier 1 just "12". A count of zero
  // or less leaves the label's text untouched.
  if (count > 0) {
    std::string text = std::to_string(count);
    if (multiplier >= 2) text += "x" + std::to_string(multiplier);
    SetText(_shardCount, std::move(text));
  }
  if (auto* portrait = _portrait.Get()) portrait->OwnerNode().SetActive(false);
  SetActive(_shardGroup, true);
}

void MissionHeroItem::Describe(platform::Fields<MissionHeroItem>& f) {
  // The keys repeat the member names, so renaming a member here means keeping its key in step with
  // the stored templates.
  f.Optional("_itemRoot", &MissionHeroItem::_itemRoot)
      .Optional("_selectionIcon", &MissionHeroItem::_selectionIcon)
      .Optional("_shardGroup", &MissionHeroItem::_shardGroup)
      .Optional("_portrait", &MissionHeroItem::_portrait)
      .Optional("_shardIcon", &MissionHeroItem::_shardIcon)
      .Optional("_shardCount", &MissionHeroItem::_shardCount)
      .Optional("_button", &MissionHeroItem::_button);
}

void SelectableHeroListItem::Awake() {
  if (!_button) _button = OwnerNode().GetComponent<platform::Button>();
}

void SelectableHeroListItem::SetData(std::int32_t heroId, const std::string& name,
                                     const HeroFrameData& frame) {
  if (auto* portrait = _portrait.Get()) portrait->SetHero(heroId, frame);
  SetText(_name, name);
}

void SelectableHeroListItem::SetSelected(bool value) {
  // The flag is kept apart from the mark, so Selected() answers even where no mark is assigned.
  _selected = value;
  SetActive(_selectedMark, value);
}

void SelectableHeroListItem::Describe(platform::Fields<SelectableHeroListItem>& f) {
  f.Optional("_portrait", &SelectableHeroListItem::_portrait)
      .Optional("_selectedMark", &SelectableHeroListItem::_selectedMark)
      .Optional("_name", &SelectableHeroListItem::_name)
      .Optional("_button", &SelectableHeroListItem::_button);
}

}  // namespace orvik::features::heroes
