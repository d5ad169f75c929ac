/*
 * Fills one hero cell and reports taps on it. SetHeroData may be called again for another hero: it
 * sets each part's visibility both ways, so nothing of the previous hero stays on show. OnClick
 * passes on the cell's _id, which comes from the template's fields and is not changed by
 * SetHeroData.
 */
#include "ui/screens/widgets/elite_heroes_item.h"

#include "gui/sprites/image_bind.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/screens/widgets/hero_avatar_setter.h"

namespace orvik::ui {

void EliteHeroesItem::SetHeroData(const std::string& icon, const std::string& ava,
                                  const std::string& availableIcon, const std::string& heroName) {
  platform::SetText(_name, heroName);
  // The reference is tested as well, so a cell without an animated portrait falls back to the icon
  // even when ava is given.
  const bool animated = !ava.empty() && _animatedAvatar;
  if (auto* avatar = _animatedAvatar.Get()) {
    avatar->OwnerNode().SetActive(animated);
    if (animated) avatar->SetAvatar(ava);
  }
  if (auto* image = _icon.Get()) {
    image->OwnerNode().SetActive(!animated);
    if (!animated) image->SetSpriteName(icon);
  }
  if (auto* mark = _available.Get()) {
    mark->OwnerNode().SetActive(!availableIcon.empty());
    if (!availableIcon.empty()) mark->SetSpriteName(availableIcon);
  }
}

void EliteHeroesItem::OnClick() { HeroClicked.Dispatch(_id); }

void EliteHeroesItem::Describe(platform::Fields<EliteHeroesItem>& f) {
  f.Optional("animatedAvatar", &EliteHeroesItem::_animatedAvatar)
      .Optional("icon", &EliteHeroesItem::_icon)
      .Optional("available", &EliteHeroesItem::_available)
      .Optional("name", &EliteHeroesItem::_name)
      .Optional("id", &EliteHeroesItem::_id)
      // The same, for a cell included from its template, where "id" names the node.
      .Optional("heroId", &EliteHeroesItem::_id)
      .Method("OnClick", &EliteHeroesItem::OnClick);
}

}  // namespace orvik::ui
