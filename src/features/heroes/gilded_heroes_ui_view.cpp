/*
 * Draws the gilded heroes as a pool of reusable cells in a scrolled grid, along with the currency
 * labels and the text on what a gild brings. The pool is filled ahead on initialization, grows
 * when more heroes come and hides its surplus cells instead of destroying them. RefreshHeroes
 * assigns heroes to cells by position and rebuilds the id map, through which RefreshHero later
 * finds a single cell. Taps go from the cell's button through Clicked to HeroButtonClicked, and
 * FollowLayout fits the scroll frame to the height of the grid.
 */
#include "features/heroes/gilded_heroes_ui_view.h"

#include <fmt/core.h>

#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_texts.h"
#include "generic/numbers/double_text.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;

// --- item

void GildedHeroUIItem::Awake() {
  // A second Awake must not add the click listener again, or one tap would be reported twice.
  if (_wired) return;
  _wired = true;
  if (!_button) _button = OwnerNode().GetComponent<platform::Button>();
  if (auto* b = _button.Get()) b->onClick.Listeners.Please(true, this, &GildedHeroUIItem::OnButtonClicked);
}

void GildedHeroUIItem::OnDestroy() {
  if (auto* b = _button.Get()) b->onClick.Listeners.Please(false, this, &GildedHeroUIItem::OnButtonClicked);
}

void GildedHeroUIItem::SetData(const GildedHeroTuple& tuple) {
  _heroId = tuple.entry ? tuple.entry->ID : 0;
  const model::HeroData& hero = tuple.hero;
  if (auto* portrait = _portrait.Get()) {
    // SetHero clears the mission mark and the disabled look, so the hero's state has to be applied
    // after it.
    portrait->SetHero(_heroId, tuple.frame);
    portrait->SetOnMission({});
    // The first match wins: a shared hero shows the shared icon even when it is dead or on a
    // mission.
    if (hero.Shared) {
      portrait->SetOnMission("hero_shared_icon");
    } else if (hero.Dead()) {
      portrait->SetDisabled(true);
    } else if (!hero.MisssionId.IsDefault()) {
      portrait->SetOnMission("mission_wip");
    }
    // SetHero leaves the grey as it was, so this line also clears it when the cell passes from a
    // dead hero to a living one of level 1 or more.
    portrait->SetDesaturated(hero.Level < 1 || hero.Dead());
  }
  SetActive(_rankBadge, hero.Gild > 0);
  if (hero.Gild > 0) {
    SetText(_rankText, fmt::format("{} {}\n(+{}%)", texts::Get(GildedHeroesUIView::RankKey, "Gild"),
                                   hero.Gild, texts::BonusPercent(tuple.multiplier)));
  }
  if (auto* b = _button.Get()) b->SetInteractable(true);
}

void GildedHeroUIItem::OnButtonClicked() {
  // A cell filled without a config entry has id 0 and reports no taps.
  if (_heroId > 0) Clicked.Dispatch(_heroId);
}

void GildedHeroUIItem::Describe(platform::Fields<GildedHeroUIItem>& f) {
  f.Optional("_portrait", &GildedHeroUIItem::_portrait)
      .Optional("_rankBadge", &GildedHeroUIItem::_rankBadge)
      .Optional("_rankText", &GildedHeroUIItem::_rankText)
      .Optional("_button", &GildedHeroUIItem::_button);
}

// --- view

void GildedHeroesUIView::OnInitialize() {
  while (_items.size() < PreloadedItemsCount) {
    GildedHeroUIItem* item = AddItem();
    // Without this exit a missing template or parent would keep the loop running forever, as the
    // pool would not grow.
    if (!item) break;
    item->OwnerNode().SetActive(false);
  }
}

void GildedHeroesUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (auto* scroll = _scroll.Get()) scroll->SetEnabled(isActive);
}

// Returns null, with the pool unchanged, when the parent, the template or the item component is
// missing. A cell joins _items only once its clicks are connected.
GildedHeroUIItem* GildedHeroesUIView::AddItem() {
  auto* parent = _itemsParent.Get();
  if (!parent || !_itemTemplate) return nullptr;
  auto* item = _itemTemplate.Instantiate(parent).GetComponent<GildedHeroUIItem>();
  if (!item) return nullptr;
  if (auto* portrait = item->Portrait()) portrait->AllowCrown = true;
  item->Clicked.Please(true, this, &GildedHeroesUIView::OnHeroClicked);
  _items.push_back(item);
  return item;
}

// The ids come in ascending order, that of the map's keys, not in the order of the cells.
std::vector<std::int32_t> GildedHeroesUIView::Heroes() const {
  std::vector<std::int32_t> ids;
  for (const auto& [id, item] : _byId) ids.push_back(id);
  return ids;
}

// With 15 cells in the pool, 20 heroes add 5 more; a later list of 12 hides the last 8 and keeps
// them for reuse.
void GildedHeroesUIView::RefreshHeroes(const std::vector<GildedHeroTuple>& heroes) {
  while (_items.size() < heroes.size()) {
    if (!AddItem()) break;
  }
  for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->OwnerNode().SetActive(i < heroes.size());
  // Cleared before refilling, so that ids from the former list don't lead to cells that now hold
  // other heroes.
  _byId.clear();
  for (std::size_t i = 0; i < heroes.size() && i < _items.size(); ++i) {
    _items[i]->SetData(heroes[i]);
    if (heroes[i].entry) _byId[heroes[i].entry->ID] = _items[i];
  }
  if (auto* under = _underList.Get()) under->SetWanted(!heroes.empty());
}

void GildedHeroesUIView::FollowLayout() {
  auto* scroll = _scroll.Get();
  auto* grid = _itemsParent ? platform::RectTransform::Find(*_itemsParent.Get()) : nullptr;
  auto* frame = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  if (frame == nullptr || grid == nullptr || frame->Size().y <= 0) return;
  // Kept once, before the first fit, because each later fit starts from the template's edge and
  // not from an already fitted one.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  // The grid may be drawn scaled (across the wide screen), so its height is read as drawn, in the
  // frame's own units.
  const float unit = frame->WorldBounds().height / frame->Size().y;
  if (unit <= 0) return;
  // Dividing by unit brings the drawn height back to the frame's units: a frame 800 high drawn at
  // 400 gives 0.5, so a grid drawn at 300 counts as 600.
  ui::FitFrameToContent(*frame, *_fullOffsetMin, *scroll, grid->WorldBounds().height / unit);
}

// A hero without a cell is passed over; adding one takes RefreshHeroes.
void GildedHeroesUIView::RefreshHero(const GildedHeroTuple& hero) {
  if (!hero.entry) return;
  auto found = _byId.find(hero.entry->ID);
  if (found != _byId.end()) found->second->SetData(hero);
}

void GildedHeroesUIView::SetGildPoints(const std::string& value) {
  SetText(_gildPoints, texts::WithTags("@guild@") + " " + value);
}
void GildedHeroesUIView::SetActiveHeroSouls(const std::string& value) { SetText(_activeHeroSouls, value); }
void GildedHeroesUIView::SetHearts(const std::string& value) { SetText(_hearts, value); }
void GildedHeroesUIView::SetShards(const std::string& value) { SetText(_shards, value); }

// Takes a multiplier, not a percentage: 1.05 is shown as 5, with no decimals.
void GildedHeroesUIView::SetGildBonusInTextValue(float value) {
  SetText(_description,
          texts::Format(texts::Get(GildDescriptionMessageKey, "Each gild raises the hero's damage by {0}%."),
                        generic::FormatDouble((static_cast<double>(value) - 1.0) * 100.0, "F0")));
}

void GildedHeroesUIView::Describe(platform::Fields<GildedHeroesUIView>& f) {
  f.Optional("_description", &GildedHeroesUIView::_description)
      .Optional("itemTemplate", &GildedHeroesUIView::_itemTemplate)
      .Optional("_itemsParent", &GildedHeroesUIView::_itemsParent)
      .Optional("_scroll", &GildedHeroesUIView::_scroll)
      .Optional("_gildPoints", &GildedHeroesUIView::_gildPoints)
      .Optional("_activeHeroSouls", &GildedHeroesUIView::_activeHeroSouls)
      .Optional("_hearts", &GildedHeroesUIView::_hearts)
      .Optional("_shards", &GildedHeroesUIView::_shards)
      .Optional("_underList", &GildedHeroesUIView::_underList);
}

}  // namespace orvik::features::heroes
