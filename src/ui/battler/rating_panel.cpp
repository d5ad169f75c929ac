/*
 * Runs a rating list as a passive view: rows are gathered by AddRatingData and reach the screen
 * when UpdateRating reloads the list, which asks the panel for the count, heights and cells.
 * InitRating comes first, as it hands over the clock the shield times are reckoned with; a refill
 * goes ClearRating, AddRatingData for each row, then UpdateRating. While the panel is shown, a
 * routine refreshes the list's active cells once a second. Button clicks leave as events for the
 * owner to act on.
 */
#include "ui/battler/rating_panel.h"

#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::ui {

using platform::SetActive;
using platform::SetText;

namespace {

// Some buttons are optional in the template, so an unset reference is passed over.
void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* found = button.Get()) found->Subscribe(action);
}

// A week arrow stands while it leads to the other week and is gone where it leads nowhere, as every paging
// arrow of the game; greyed, faded and drawn under the disabled look, it was dimmed three times over.
void Enable(const generic::Ref<gui::ActionButton>& button, bool enabled) {
  ShowPagingArrow(button.Get(), enabled);
}

}  // namespace

void BattlerRatingHeader::Awake() {
  Wire(_prevButton, generic::Handler<>(this, &BattlerRatingHeader::OnPrevClick));
  Wire(_nextButton, generic::Handler<>(this, &BattlerRatingHeader::OnNextClick));
}

void BattlerRatingHeader::SetTitle(const std::string& text) { SetText(_title, text); }
void BattlerRatingHeader::SetSubTitle(const std::string& text) { SetText(_subTitle, text); }

// The arrows are opposites: the current week shows only the previous arrow, the previous week only
// the next one. This overrides whatever ToggleButtons set before.
void BattlerRatingHeader::SetIsCurrentWeek(bool value) {
  Enable(_prevButton, value);
  Enable(_nextButton, !value);
  SetSubTitle(localization::Localization::Shared().GetOrKey(value ? "BATTLER_CURRENT_WEEK"
                                                                  : "BATTLER_PREVIOUS_WEEK"));
}

void BattlerRatingHeader::ToggleButtons(bool prev, bool next) {
  Enable(_prevButton, prev);
  Enable(_nextButton, next);
}

void BattlerRatingHeader::Describe(platform::Fields<BattlerRatingHeader>& f) {
  f.Required("_title", &BattlerRatingHeader::_title)
      .Required("_subTitle", &BattlerRatingHeader::_subTitle)
      .Required("_nextButton", &BattlerRatingHeader::_nextButton)
      .Required("_prevButton", &BattlerRatingHeader::_prevButton);
}

void RatingPanel::Awake() {
  Wire(_logsButton, generic::Handler<>::Closure(this, [this] { LogClick.Dispatch(); }));
  Wire(_rulesButton, generic::Handler<>::Closure(this, [this] { RulesClick.Dispatch(); }));
  Wire(_decksButton, generic::Handler<>::Closure(this, [this] { DecksClick.Dispatch(); }));
  Wire(_backButton, generic::Handler<>::Closure(this, [this] { BackClick.Dispatch(); }));
  Wire(_registerButton, generic::Handler<>::Closure(this, [this] { RegisterClick.Dispatch(); }));
}

void RatingPanel::InitRating(Clock clock) {
  if (auto* list = _ratingScroller.Get()) list->SetSource(this);
  if (auto* header = _header.Get()) {
    header->SetTitle("");
    header->SetSubTitle("");
  }
  SetActive(_registerRoot, false);
  _dateTimeProvider = std::move(clock);
}

void RatingPanel::ShowRating() {
  SetActive(_root, true);
  // A second show without a hide would otherwise leave two refresh loops running, since
  // RefreshTimers never ends by itself.
  if (_timerRoutine) StopRoutine(_timerRoutine);
  _timerRoutine = StartRoutine(RefreshTimers());
}

void RatingPanel::HideRating() {
  SetActive(_root, false);
  if (_timerRoutine) StopRoutine(_timerRoutine);
  // Cleared so that the next ShowRating does not stop a routine that is already stopped.
  _timerRoutine = nullptr;
}

bool RatingPanel::IsActive() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Empties the rows without telling the list; the own index goes too, as it would point into the
// old rows.
void RatingPanel::ClearRating() {
  _itemDatas.clear();
  _ownIndex = 0;
}

void RatingPanel::AddRatingData(BattlerRatingUIItemData row) {
  // CellSize reads this height back, so any height the caller set is replaced by the panel's own
  // for the row's kind.
  row.Height = row.IsSeparator ? _ratingItemSeparatorHeight : _ratingItemHeight;
  // Read before the move below, which gives the row's contents away.
  const bool own = row.IsOwnRating;
  _itemDatas.push_back(std::move(row));
  // Taken after the push, so it is the index plus 1: an own row added third gives 3, and
  // UpdateRating jumps to index 2. With several own rows the last one wins.
  if (own) _ownIndex = static_cast<int>(_itemDatas.size());
}

void RatingPanel::UpdateRating(bool resetPosition, bool isPreviousWeek, bool showRegister,
                               bool showRegisterButton, const std::string& registerText) {
  if (auto* list = _ratingScroller.Get()) {
    list->SetSource(this);
    // A panel shown in this frame has not been laid out yet, and the jump needs the view's length.
    if (auto* rect = platform::RectTransform::Find(OwnerNode()))
      platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
    // However few its rows, the list stands in its frame at the frame's whole height, down to the
    // buttons, with no picture drawn under them as the panel's only one.
    list->ReloadData(!resetPosition);
    // Comes after the reload so that the index is looked up among the new rows; without an own row
    // there is no jump.
    if (resetPosition && _ownIndex > 0) list->JumpToIndex(_ownIndex - 1, 0.5F, 0.0F);
  }
  if (_registerRoot) {
    SetActive(_registerRoot, showRegister);
    if (showRegister) {
      SetText(_registerText, registerText);
      if (auto* button = _registerButton.Get()) button->OwnerNode().SetActive(showRegisterButton);
    }
  }
  if (auto* decks = _decksButton.Get()) decks->SetInteractable(showRegisterButton);
  if (auto* logs = _logsButton.Get()) logs->SetInteractable(showRegisterButton);
  // Sets both arrows again on every update, so a caller that wants them hidden calls the header's
  // DisableButtons after UpdateRating.
  if (auto* header = _header.Get()) header->SetIsCurrentWeek(!isPreviousWeek);
}

void RatingPanel::SetRatingTotal(int total) { SetText(_ratingTotalText, std::to_string(total)); }

generic::Steps RatingPanel::RefreshTimers() {
  while (true) {
    co_yield generic::Wait::Seconds(1.0F);
    if (auto* list = _ratingScroller.Get()) list->RefreshActiveCells();
  }
}

// Seconds left of a row's shield, negative once DefenseTill has passed; 0 without a clock.
double RatingPanel::DefenseSeconds(const BattlerRatingUIItemData& row) const {
  if (!_dateTimeProvider) return 0;
  return (row.DefenseTill - _dateTimeProvider()).TotalSeconds();
}

int RatingPanel::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_itemDatas.size()); }

// The index must be from 0 to below NumberOfCells, as neither this nor CellAt checks it.
float RatingPanel::CellSize(platform::RecyclingList&, int index) {
  return _itemDatas[static_cast<std::size_t>(index)].Height;
}

platform::RecyclingCell& RatingPanel::CellAt(platform::RecyclingList& list, int index) {
  // The cast is unchecked, so the _itemPrefab template must carry a BattlerRatingUIItem.
  auto& cell = static_cast<BattlerRatingUIItem&>(list.TakeCell(_itemPrefab));
  const BattlerRatingUIItemData& row = _itemDatas[static_cast<std::size_t>(index)];
  cell.SetData(row, DefenseSeconds(row));
  return cell;
}

void RatingPanel::Describe(platform::Fields<RatingPanel>& f) {
  f.Required("_header", &RatingPanel::_header)
      .Required("_root", &RatingPanel::_root)
      .Required("_ratingScroller", &RatingPanel::_ratingScroller)
      .Required("_itemPrefab", &RatingPanel::_itemPrefab)
      .Optional("_ratingTotalText", &RatingPanel::_ratingTotalText)
      .Optional("_logsButton", &RatingPanel::_logsButton)
      .Optional("_decksButton", &RatingPanel::_decksButton)
      .Optional("_rulesButton", &RatingPanel::_rulesButton)
      .Optional("_backButton", &RatingPanel::_backButton)
      .Optional("_ratingItemHeight", &RatingPanel::_ratingItemHeight)
      .Optional("_ratingItemSeparatorHeight", &RatingPanel::_ratingItemSeparatorHeight)
      .Optional("_registerRoot", &RatingPanel::_registerRoot)
      .Optional("_registerText", &RatingPanel::_registerText)
      .Optional("_registerButton", &RatingPanel::_registerButton);
}

}  // namespace orvik::ui
