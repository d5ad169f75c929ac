/*
 * Shows the blocked players in a recycling list and takes the player through a confirmation before
 * asking for an unblock. The mediator turns its pairs of player and realm into rows, and the view
 * feeds them to the list's cells on demand. A click goes from the cell to the view's popup, and
 * once confirmed to the mediator, which sends ChangePlayerBlocking. The row itself leaves only
 * when PlayerBlockingChanged comes back, so a refused request leaves the list as it was.
 */
#include "features/chat/blacklist/blacklist_view.h"

#include <algorithm>

#include "config/realms/realms_config.h"
#include "localization/localization_interface.h"
#include "model/events/player_blocking_events.h"
#include "model/players/profile_helper.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::chat {

namespace {

// The name, then the clan's tag in brackets when it has one; both as the players wrote them.
std::string ShownName(const model::Player& player) {
  std::string name = ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType);
  // A clan parsed without a prefix has an empty tag, which would otherwise show as a bare "[]".
  if (player.Clan && !player.Clan->Prefix.empty())
    name += " [" + ui::UIHelper::Literal(player.Clan->Prefix) + "]";
  return name;
}

}  // namespace

void BlacklistScrollItem::Awake() {
  if (platform::Button* button = _unblockBtn.Get())
    button->onClick.Listeners.Please(true, this, &BlacklistScrollItem::OnUnblockClick);
}

void BlacklistScrollItem::OnUnblockClick() {
  if (Unblock) Unblock(_playerId);
}

void BlacklistScrollItem::SetData(const BlacklistItemData& data) {
  if (ui::PlayerPortrait* portrait = _portrait.Get()) portrait->Setup(data.Avatar.get(), false, false);
  if (platform::Label* name = _playerName.Get()) name->SetText(ShownName(data.PlayerInfo));
  if (platform::Label* server = _serverName.Get()) server->SetText(data.ServerNameKey);
  // The cell is reused for other rows, so the id must change with the texts, or a click would name
  // the player shown before.
  _playerId = data.PlayerInfo.ID;
}

void BlacklistScrollItem::Describe(platform::Fields<BlacklistScrollItem>& f) {
  f.Optional("_portrait", &BlacklistScrollItem::_portrait)
      .Required("_playerName", &BlacklistScrollItem::_playerName)
      .Optional("_serverName", &BlacklistScrollItem::_serverName)
      .Required("_unblockBtn", &BlacklistScrollItem::_unblockBtn);
}

void BlacklistView::OnInitialize() {
  if (platform::RecyclingList* list = _scroller.Get()) list->SetSource(this);
  if (platform::Node* popup = _popupRoot.Get()) popup->SetActive(false);
}

void BlacklistView::SetData(std::vector<BlacklistItemData> blockedPlayers) {
  // The rows are replaced before the reload, since the list reads their number and contents back
  // from _scrollData.
  _scrollData = std::move(blockedPlayers);
  if (platform::RecyclingList* list = _scroller.Get()) list->ReloadData(true);
  if (platform::Node* empty = _emptyDescr.Get()) empty->SetActive(_scrollData.empty());
  // An open popup may ask about a player who is no longer in the new rows, so it is closed.
  if (platform::Node* popup = _popupRoot.Get()) popup->SetActive(false);
}

void BlacklistView::OnUnblock(const std::string& playerId) {
  auto row = std::ranges::find(_scrollData, playerId,
                               [](const BlacklistItemData& data) { return data.PlayerInfo.ID; });
  // The click carries an id only; when no row has it, the popup stays as it was.
  if (row == _scrollData.end()) return;
  // Kept apart from the row, so that a confirmation sends the id the popup was opened for.
  _popupPlayerId = playerId;
  if (ui::PlayerPortrait* portrait = _popupAvatar.Get()) portrait->Setup(row->Avatar.get(), false, false);
  if (platform::Label* name = _popupPlayerName.Get()) name->SetText(ShownName(row->PlayerInfo));
  if (platform::Node* popup = _popupRoot.Get()) popup->SetActive(true);
}

void BlacklistView::OnPopupCancelClick() {
  if (platform::Node* popup = _popupRoot.Get()) popup->SetActive(false);
}

bool BlacklistView::PopupShown() const {
  platform::Node* popup = _popupRoot.Get();
  return popup != nullptr && popup->ActiveSelf();
}

float BlacklistView::CellSize(platform::RecyclingList&, int) {
  // The height is read from the prefab at the first call and kept for every row; the starting -1
  // means not measured yet.
  if (_cellHeight < 0)
    _cellHeight = platform::RectTransform::Of(const_cast<platform::Node&>(_blockedUserPrefab.Prototype()))
                      .SizeDelta()
                      .y;
  return _cellHeight;
}

platform::RecyclingCell& BlacklistView::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  platform::RecyclingCell& cell = list.TakeCell(_blockedUserPrefab, &isNew);
  if (auto* row = dynamic_cast<BlacklistScrollItem*>(&cell)) {
    // A reused cell still has its handler, so only a new one needs it. The handler holds this
    // view, and the row's player is passed by id at the click.
    if (isNew) row->Unblock = [this](const std::string& id) { OnUnblock(id); };
    row->SetData(_scrollData[static_cast<std::size_t>(index)]);
  }
  return cell;
}

void BlacklistView::Describe(platform::Fields<BlacklistView>& f) {
  f.Required("_scroller", &BlacklistView::_scroller)
      .Required("_blockedUserPrefab", &BlacklistView::_blockedUserPrefab)
      .Required("_popupRoot", &BlacklistView::_popupRoot)
      .Optional("_popupAvatar", &BlacklistView::_popupAvatar)
      .Optional("_popupPlayerName", &BlacklistView::_popupPlayerName)
      .Optional("_emptyDescr", &BlacklistView::_emptyDescr)
      .Method("OnPopupConfirmClick", &BlacklistView::OnPopupConfirmClick)
      .Method("OnPopupCancelClick", &BlacklistView::OnPopupCancelClick)
      .Method("OnBackClick", &BlacklistView::OnBackClick);
}

void BlacklistMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  ShowRows();
  Please(true);
}

void BlacklistMediator::Remove() {
  // Done while View is still there, as Please skips the view's events without it.
  Please(false);
  RemoveView();
}

void BlacklistMediator::Please(bool subscribe) {
  BlockNotifier->Please<model::PlayerBlockingEvents::PlayerBlockingChanged>(
      subscribe, this, &BlacklistMediator::OnPlayerBlockingChanged);
  if (View) {
    View->Unblock.Please(subscribe, this, &BlacklistMediator::UnblockPlayer);
    View->Close.Please(subscribe, this, &BlacklistMediator::OnClose);
  }
}

BlacklistItemData BlacklistMediator::FormViewData(const model::Player& blocked, std::int32_t realmId) const {
  BlacklistItemData data;
  data.PlayerInfo = blocked;
  data.Avatar = ProfileHelper->AvatarInfo(&blocked, false);
  auto realm = RealmsConfig->FindConfig(realmId);
  // A realm missing from the config is shown under the text of the "unknown" key.
  data.ServerNameKey = Localization->Get(realm ? realm->NameKey : "unknown");
  return data;
}

void BlacklistMediator::ShowRows() {
  if (!View) return;
  std::vector<BlacklistItemData> rows;
  rows.reserve(_blockedPlayers.size());
  for (const auto& [player, realm] : _blockedPlayers) rows.push_back(FormViewData(player, realm));
  View->SetData(std::move(rows));
}

void BlacklistMediator::OnPlayerBlockingChanged(std::string playerId, bool blocked) {
  // A block adds no row: the event carries an id, not the player and realm a row needs.
  if (blocked || !View) return;
  std::erase_if(_blockedPlayers,
                [&playerId](const BlockedPlayer& entry) { return entry.first.ID == playerId; });
  ShowRows();
}

void BlacklistMediator::UnblockPlayer(std::string playerId) {
  auto found =
      std::ranges::find(_blockedPlayers, playerId, [](const BlockedPlayer& entry) { return entry.first.ID; });
  if (found == _blockedPlayers.end()) return;
  // Only a request to unblock: the entry stays in _blockedPlayers until OnPlayerBlockingChanged
  // removes it.
  BlockNotifier->Notify<model::PlayerBlockingEvents::ChangePlayerBlocking>(found->first.ID, false);
}

void BlacklistMediator::OnClose() { ScreenManager->HideView(model::ViewType::BlacklistView, false); }

}  // namespace orvik::features::chat
