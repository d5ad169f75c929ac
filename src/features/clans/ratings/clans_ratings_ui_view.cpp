/*
 * Draws the ranking rows and turns toggles and row taps into events. The caller clears and adds
 * clans, then calls UpdateItems, and the recycling list asks this view, its source, for the count,
 * the height and the cells. CellAt fills a row from the clan at that index and gives it a handler
 * that leads back to OnRowClick and so to ItemClicked. The four toggles work in two pairs, each
 * pair feeding one bool event.
 */
#include "features/clans/ratings/clans_ratings_ui_view.h"

#include <utility>

#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/row_shade.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

namespace {

// Adds or removes one tap action. Adding goes through the ActionButton, removal through the plain
// button's click listeners, so both calls need a handler of the same object and method.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

// Gives the ending shared by the badge and cap sprite names: places 1 to 3 have their own, and
// from 4 on all use the same one.
const char* PlaceName(int place) {
  switch (place) {
    case 1:
      return "gold";
    case 2:
      return "silver";
    case 3:
      return "bronze";
    default:
      return "metal";
  }
}

}  // namespace

void ClansRatingUIItem::SetData(const model::IClan& data, int index, bool isScienceRating,
                                std::function<void(const std::string&)> onClick) {
  _clanID = data.ID();
  _buttonHandler = std::move(onClick);
  // Shades alternate: index 0 gets 0.7, index 1 gets 1.0, index 2 gets 0.7 again. The shade is set
  // on each fill because a reused row can move from an odd index to an even one.
  float shade = index % 2 == 1 ? 1.0F : 0.7F;
  if (platform::CanvasImage* background = _background.Get())
    gui::SetRowShade(*background, {shade, shade, shade, 1});
  // The index counts from 0 and the place from 1, so index 0 shows 1 with the gold badge and index
  // 3 shows 4 with the metal one.
  int place = index + 1;
  if (platform::Label* text = _placeText.Get()) text->SetText(std::to_string(place));
  if (platform::Label* points = _ratingText.Get()) {
    points->SetText(generic::BigNumber::Grouped(
        static_cast<double>(isScienceRating ? data.SciencePoints() : data.InfluencePoints())));
  }
  if (platform::Label* name = _clanName.Get()) {
    name->SetText(ui::UIHelper::Literal(ui::UIHelper::AppendFormattedClanPrefix(data.Name(), data.Prefix())));
  }
  if (ui::ClanLogoImage* logo = _logoImage.Get()) {
    // The emblem is initialized once per row object, on the first fill that finds it, while
    // UpdateLogo runs on every fill because the clan may differ.
    if (!_initialized) logo->Initialize();
    _initialized = true;
    logo->UpdateLogo(data.Logo(), data.Privacy());
  }
  std::string badge = PlaceName(place);
  if (gui::ImageBind* image = _placeImage.Get()) image->SetSpriteName("clan_rating_item_place_" + badge);
  // The cap is described as optional, so a row may well have none.
  if (gui::ImageBind* cap = _placeImageCap.Get()) cap->SetSpriteName("clan_rating_item_place_cap_" + badge);
  if (gui::ImageBind* type = _ratingType.Get()) {
    // The icon must follow the same flag as the points above, or the number would stand beside the
    // wrong symbol.
    type->SetSpriteName(isScienceRating ? "clan_rating_item_icon_science"
                                        : "clan_rating_item_icon_influence");
  }
}

void ClansRatingUIItem::Awake() {
  Listen(_button, true, generic::Handler<>(this, &ClansRatingUIItem::OnClick));
}

void ClansRatingUIItem::OnDestroy() {
  Listen(_button, false, generic::Handler<>(this, &ClansRatingUIItem::OnClick));
}

void ClansRatingUIItem::OnClick() {
  // The handler is empty until the first SetData, so a tap before that does nothing.
  if (_buttonHandler) _buttonHandler(_clanID);
}

void ClansRatingUIItem::Describe(platform::Fields<ClansRatingUIItem>& f) {
  f.Required("_button", &ClansRatingUIItem::_button)
      .Required("_background", &ClansRatingUIItem::_background)
      .Required("_placeImage", &ClansRatingUIItem::_placeImage)
      .Optional("_placeImageCap", &ClansRatingUIItem::_placeImageCap)
      .Required("_placeText", &ClansRatingUIItem::_placeText)
      .Required("_ratingType", &ClansRatingUIItem::_ratingType)
      .Required("_ratingText", &ClansRatingUIItem::_ratingText)
      .Required("_clanName", &ClansRatingUIItem::_clanName)
      .Required("_logoImage", &ClansRatingUIItem::_logoImage);
}

// Each listener added here has its counterpart in OnDestroy; a new toggle needs a line in both.
void ClansRatingsUIView::Awake() {
  if (platform::Toggle* t = _influenceToggle.Get())
    t->onValueChanged.Listeners.Please(true, this, &ClansRatingsUIView::OnInfluence);
  if (platform::Toggle* t = _scienceToggle.Get())
    t->onValueChanged.Listeners.Please(true, this, &ClansRatingsUIView::OnScience);
  if (platform::Toggle* t = _localToggle.Get())
    t->onValueChanged.Listeners.Please(true, this, &ClansRatingsUIView::OnLocal);
  if (platform::Toggle* t = _globalToggle.Get())
    t->onValueChanged.Listeners.Please(true, this, &ClansRatingsUIView::OnGlobal);
}

void ClansRatingsUIView::OnDestroy() {
  if (platform::Toggle* t = _influenceToggle.Get())
    t->onValueChanged.Listeners.Please(false, this, &ClansRatingsUIView::OnInfluence);
  if (platform::Toggle* t = _scienceToggle.Get())
    t->onValueChanged.Listeners.Please(false, this, &ClansRatingsUIView::OnScience);
  if (platform::Toggle* t = _localToggle.Get())
    t->onValueChanged.Listeners.Please(false, this, &ClansRatingsUIView::OnLocal);
  if (platform::Toggle* t = _globalToggle.Get())
    t->onValueChanged.Listeners.Please(false, this, &ClansRatingsUIView::OnGlobal);
}

// Only a toggle that turns on speaks. When the choice moves from science to influence,
// OnScience(false) stays silent and OnInfluence(true) sends false, so one change gives one event
// and one fetch.
void ClansRatingsUIView::OnInfluence(bool on) {
  if (on) ScienceToggleChanged.Dispatch(false);
}

void ClansRatingsUIView::OnScience(bool on) {
  if (on) ScienceToggleChanged.Dispatch(true);
}

void ClansRatingsUIView::OnLocal(bool on) {
  if (on) LocalToggleChanged.Dispatch(true);
}

void ClansRatingsUIView::OnGlobal(bool on) {
  if (on) LocalToggleChanged.Dispatch(false);
}

void ClansRatingsUIView::OnInitialize() {
  // The list takes its count and cells from this view, so the source must be set before
  // UpdateItems reloads it.
  if (platform::RecyclingList* list = _list.Get()) list->SetSource(this);
}

void ClansRatingsUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // Scrolling is switched along with the view, so the list is not dragged while the view is
  // inactive.
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
}

void ClansRatingsUIView::SetToggles(bool science, bool local, const std::string& country) {
  // The second argument keeps onValueChanged quiet. The mediator is already subscribed when it
  // calls this, so a raised event would start another fetch on opening.
  if (platform::Toggle* t = _influenceToggle.Get()) t->SetIsOn(!science, false);
  if (platform::Toggle* t = _scienceToggle.Get()) t->SetIsOn(science, false);
  if (platform::Toggle* t = _globalToggle.Get()) t->SetIsOn(!local, false);
  if (platform::Toggle* t = _localToggle.Get()) t->SetIsOn(local, false);
  // The label is filled in either scope, since it names the country the local toggle offers.
  if (platform::Label* label = _localCountryText.Get()) {
    // The world's code reads as its name, as the clan's own page shows it.
    label->SetText(localization::Localization::Shared().Get(LocalKey) + " " +
                   ui::UIHelper::CountryName(country));
  }
}

void ClansRatingsUIView::UpdateItems() {
  platform::RecyclingList* list = _list.Get();
  if (list == nullptr) return;
  // The reload comes first so that the jump works on the new rows; an empty list has no row 0 to
  // jump to.
  list->ReloadData(false);
  if (!_itemDatas.empty()) list->JumpToIndex(0);
  // A list with no clan says so in its frame, where the frame would stand empty.
  if (platform::Node* line = _emptyText.Get()) line->SetActive(_itemDatas.empty());
}

bool ClansRatingsUIView::EmptyTextShown() const {
  const platform::Node* line = _emptyText.Get();
  return line != nullptr && line->ActiveSelf();
}

void ClansRatingsUIView::OnRowClick(const std::string& clanId) { ItemClicked.Dispatch(clanId); }

int ClansRatingsUIView::NumberOfCells(platform::RecyclingList& /*list*/) {
  return static_cast<int>(_itemDatas.size());
}

float ClansRatingsUIView::CellSize(platform::RecyclingList& /*list*/, int /*index*/) { return ItemHeight; }

platform::RecyclingCell& ClansRatingsUIView::CellAt(platform::RecyclingList& list, int index) {
  // The cast is unchecked, so _itemPrefab must carry a ClansRatingUIItem. The index must lie
  // within the items, which is why the list has to be reloaded after they change.
  auto& cell = static_cast<ClansRatingUIItem&>(list.TakeCell(_itemPrefab));
  cell.SetData(*_itemDatas[static_cast<std::size_t>(index)], index, _sortedByScience,
               [self = generic::Ref<ClansRatingsUIView>(this)](const std::string& id) {
                 // A row may keep this handler longer than the view lives, so it holds a Ref
                 // instead of a bare pointer and does nothing once the view is gone.
                 if (ClansRatingsUIView* view = self.Get()) view->OnRowClick(id);
               });
  return cell;
}

void ClansRatingsUIView::Describe(platform::Fields<ClansRatingsUIView>& f) {
  f.Required("_itemPrefab", &ClansRatingsUIView::_itemPrefab)
      .Required("_list", &ClansRatingsUIView::_list)
      .Required("_scrollRect", &ClansRatingsUIView::_scrollRect)
      .Required("_localCountryText", &ClansRatingsUIView::_localCountryText)
      .Required("_influenceToggle", &ClansRatingsUIView::_influenceToggle)
      .Required("_scienceToggle", &ClansRatingsUIView::_scienceToggle)
      .Required("_globalToggle", &ClansRatingsUIView::_globalToggle)
      .Required("_localToggle", &ClansRatingsUIView::_localToggle)
      .Optional("_emptyText", &ClansRatingsUIView::_emptyText);
}

}  // namespace orvik::features::clans
