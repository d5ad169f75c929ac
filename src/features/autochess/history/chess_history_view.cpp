/*
 * Draws the rows of the match list and switches the screen between the list page and the page of
 * one match. The list hands each row's data to ChessHistoryUIItem, whose click passes the match id
 * to the row's ShowInfo callback; the answer comes back through ShowRoom. Going back from the
 * match page shows the list again, while going back from the list only dispatches CloseClicked and
 * leaves the closing to its subscriber.
 */
#include "features/autochess/history/chess_history_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/orientation/orientation.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_user.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::autochess {

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

void ShowAll(const std::vector<generic::Ref<platform::Node>>& nodes, bool value) {
  for (const auto& node : nodes)
    if (auto* n = node.Get()) n->SetActive(value);
}

void ShowNode(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

// A node without a rect counts as 0 high.
float OwnHeight(const platform::Node& node) {
  auto* rect = platform::RectTransform::Find(node);
  return rect != nullptr ? rect->Size().y : 0;
}

}  // namespace

// The sign is written apart from the number, so a loss is negated first: 1530 to 1515 gives a
// change of -15 and the text "1,515 (-15)". The subtraction is done in 64 bits, so that it cannot
// overflow the ratings' own type.
std::string ChessHistoryUIItem::RatingText(const model::ChessHistoryData& data) {
  const bool lost = data.NewRating < data.OldRating;
  const std::int64_t change = static_cast<std::int64_t>(data.NewRating) - data.OldRating;
  // Grouped as the lobby and the profile write the same rating: 1,515 there beside 1515 here.
  return fmt::format("{} ({}{})", generic::BigNumber::Grouped(static_cast<double>(data.NewRating)),
                     lost ? '-' : '+',
                     generic::BigNumber::Grouped(static_cast<double>(lost ? -change : change)));
}

float ChessHistoryUIItem::GetHeight(const ui::ILoadedUIData&) const { return OwnHeight(OwnerNode()); }

void ChessHistoryUIItem::Awake() {
  if (auto* button = _button.Get())
    button->onClick.Listeners.Subscribe(generic::Handler<>::Closure(this, [this] { OnClick(); }));
}

// Does nothing for a row without a record or without a callback.
void ChessHistoryUIItem::OnClick() {
  if (_data && _data->Data && _data->ShowInfo) _data->ShowInfo(_data->Data->Id);
}

void ChessHistoryUIItem::SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime) {
  // Data of another kind casts to null, which also makes OnClick do nothing.
  _data = std::dynamic_pointer_cast<ChessHistoryUIData>(data);
  if (!_data || !_data->Data) return;
  const model::ChessHistoryData& record = *_data->Data;
  platform::SetText(_type,
                    Localized(record.Private ? "CHESS_HISTORY_GTYPE_PRIVATE" : "CHESS_HISTORY_GTYPE_RANKED"));
  const double seconds = (record.FinishedAt - record.CreatedAt).TotalSeconds();
  // A finish time earlier than the start is shown as a duration of zero.
  platform::SetText(_duration, ui::UIHelper::FormatTimer(seconds > 0 ? seconds : 0, 2, Localized));
  // Positions count from zero, so 0 is shown as place 1. An invalid record shows N/A, and its
  // button is disabled below, so its standings cannot be opened.
  platform::SetText(_place, record.IsValid()
                                ? localization::Localization::Shared().Format(
                                      "CHESS_HISTORY_PLACE", {std::to_string(record.Position + 1)})
                                : std::string("N/A"));
  ShowAll(_ratingGameElements, !record.Private);
  ShowAll(_validElements, record.IsValid());
  if (auto* button = _button.Get()) button->SetInteractable(record.IsValid());
  // A private match has no rating to show; its rating elements were hidden above, so the label can
  // keep its old text.
  if (record.Private) return;
  if (auto* rating = _rating.Get()) {
    // An unchanged rating takes the gain colour, in line with the '+' that RatingText gives it.
    rating->SetColor(record.NewRating < record.OldRating ? _colorRem : _colorAdd);
    rating->SetText(
        RatingText(record) + " " +
        localization::TagLocalization::ReplaceTags(localization::TagLocalization::TagChessRating));
  }
}

// Each string is the name its field is bound by, so renaming a member alone does not change the
// binding. The optional fields work unset: ShowAll does nothing with an empty list, and the
// colours have defaults.
void ChessHistoryUIItem::Describe(platform::Fields<ChessHistoryUIItem>& f) {
  using Self = ChessHistoryUIItem;
  f.Required("_button", &Self::_button)
      .Optional("_validElements", &Self::_validElements)
      .Required("_type", &Self::_type)
      .Required("_duration", &Self::_duration)
      .Required("_place", &Self::_place)
      .Required("_rating", &Self::_rating)
      .Optional("_ratingGameElements", &Self::_ratingGameElements)
      .Optional("_colorRem", &Self::_colorRem)
      .Optional("_colorAdd", &Self::_colorAdd);
}

float ChessHistoryEmptyUIItem::GetHeight(const ui::ILoadedUIData&) const { return OwnHeight(OwnerNode()); }

void ChessHistoryUIView::Show() {
  OwnerNode().SetActive(true);
  ShowNode(_roomRoot, false);
  ShowNode(_mainRoot, true);
}

// The number of plates is fixed by _users. With 8 plates and 6 participants, plates 0 to 5 are
// filled and 6 and 7 hidden; participants beyond the last plate are not drawn.
void ChessHistoryUIView::ShowRoom(const std::vector<ChessUserData>& participants) {
  OwnerNode().SetActive(true);
  for (std::size_t i = 0; i < _users.size(); ++i) {
    ChessUser* plate = _users[i].Get();
    if (plate == nullptr) continue;
    plate->Toggle(i < participants.size());
    if (i < participants.size()) plate->SetData(participants[i], false, nullptr);
  }
  ShowNode(_roomRoot, true);
  ShowNode(_mainRoot, false);
  ScaleRoom();
}

// Acts only in landscape with a positive _roomWideScale; otherwise the scale is left as it is.
void ChessHistoryUIView::ScaleRoom() {
  platform::Node* room = _roomRoot.Get();
  if (room == nullptr || room->Parent() == nullptr || !engine::OR::Landscape() || _roomWideScale <= 0) return;
  const float width = platform::RectTransform::Of(*room).Size().x;
  // The standings stand over the middle of the screen, clear of the tab columns at its edges.
  const float margin = engine::OR::ReferenceTabPanelWidth + _roomMargin;
  // The margin is taken off twice, once for each side, so the page stays clear of both edges while
  // centred.
  const float place = platform::RectTransform::Of(*room->Parent()).LocalRect().width - 2 * margin;
  // The smaller scale wins: with a wide scale of 1.2, a width of 1000 and 900 free, the page is
  // drawn at 0.9, so it can also shrink. If either size is not positive, the wide scale is used as
  // it stands.
  const float scale = width > 0 && place > 0 ? std::min(_roomWideScale, place / width) : _roomWideScale;
  room->SetLocalScale({scale, scale, 1});
}

// The rows are cleared so that the next opening does not start with the former player's matches.
// Both pages are switched off too, until Show or ShowRoom picks one.
void ChessHistoryUIView::Hide() {
  if (auto* list = _list.Get()) list->Clear();
  ShowNode(_roomRoot, false);
  ShowNode(_mainRoot, false);
  OwnerNode().SetActive(false);
}

ui::LoadedUIList* ChessHistoryUIView::List() const { return _list.Get(); }

// Reads the page's own active flag, not that of its parents; Hide clears it too, so it does not
// stay true on a closed screen.
bool ChessHistoryUIView::RoomShown() const { return _roomRoot.Get() != nullptr && _roomRoot->ActiveSelf(); }

// The two methods are bound by name as well, so the back buttons' handlers must keep these
// strings.
void ChessHistoryUIView::Describe(platform::Fields<ChessHistoryUIView>& f) {
  using Self = ChessHistoryUIView;
  f.Required("_mainRoot", &Self::_mainRoot)
      .Required("_roomRoot", &Self::_roomRoot)
      .Optional("_roomWideScale", &Self::_roomWideScale)
      .Optional("_roomMargin", &Self::_roomMargin)
      .Required("_list", &Self::_list)
      .Optional("_users", &Self::_users)
      .Method("OnBackClick", &Self::OnBackClick)
      .Method("OnBackRoomClick", &Self::OnBackRoomClick);
}

}  // namespace orvik::features::autochess
