/*
 * Fills the hero cells laid out in the template and forwards taps. Init takes the data function
 * and must come before Upd, which asks it about each cell's id; taps then leave through the
 * Clicked and CloseClicked callbacks, which may be empty.
 */
#include "features/heroes/elite/elite_heroes_view.h"

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/elite_heroes_item.h"

namespace orvik::features::heroes {

void EliteHeroesUIView::Init(std::function<EliteHeroDisplay(std::int32_t)> getData) {
  _getData = std::move(getData);
  // Init runs on each opening, so this flag keeps the close button from being wired again.
  if (!_wired) {
    _wired = true;
    platform::WireClick(_closeButton, true, this, &EliteHeroesUIView::OnCloseClick);
  }
  if (_updated) return;
  // Only the first opening starts at the top; later ones keep where the player left the list.
  if (auto* scroll = _scroller.Get()) scroll->SetVerticalNormalizedPosition(1);
  _updated = true;
}

void EliteHeroesUIView::Upd() {
  for (auto* item :
       OwnerNode().GetComponentsInChildren<ui::EliteHeroesItem>(platform::Search::IncludeInactive)) {
    // Without a data function the cell gets four empty strings.
    const EliteHeroDisplay shown = _getData ? _getData(item->Id()) : EliteHeroDisplay{};
    item->SetHeroData(shown.icon, shown.avatar, shown.mark, shown.name);
    item->HeroClicked.Please(true, this, &EliteHeroesUIView::OnItemClicked);
  }
}

void EliteHeroesUIView::OnItemClicked(std::int32_t heroId) {
  // The mediator clears this callback when it is removed, so a late tap must find it empty without
  // failing.
  if (Clicked) Clicked(heroId);
}

void EliteHeroesUIView::OnCloseClick() {
  if (CloseClicked) CloseClicked();
}

void EliteHeroesUIView::OnDestroy() {
  platform::WireClick(_closeButton, false, this, &EliteHeroesUIView::OnCloseClick);
}

void EliteHeroesUIView::Describe(platform::Fields<EliteHeroesUIView>& f) {
  f.Optional("_scroller", &EliteHeroesUIView::_scroller)
      .Optional("_closeButton", &EliteHeroesUIView::_closeButton)
      .Method("OnCloseClick", &EliteHeroesUIView::OnCloseClick);
}

}  // namespace orvik::features::heroes
