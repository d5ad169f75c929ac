/*
 * Draws the realm list through recycled cells and asks for confirmation before reporting a choice.
 * SetData turns realm records into rows, and the list then pulls them through NumberOfCells and
 * CellAt. A row's button calls OnItemAction, which remembers the realm and opens the popup; the
 * popup's answer carries only the kind of move, so the view joins it with the remembered realm
 * when it dispatches MakeAction.
 */
#include "features/settings/server_list/server_list_view.h"

#include <fmt/format.h>

#include "engine/orientation/orientation.h"
#include "localization/localization.h"
#include "model/players/avatar.h"
#include "model/records/server_records.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::settings {

namespace {

std::string Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

// Switches the button's whole node, not just its clicks, and does nothing when the button is not
// set.
void Show(const generic::Ref<platform::Button>& button, bool shown) {
  if (platform::Button* found = button.Get()) found->OwnerNode().SetActive(shown);
}

}  // namespace

// A clan prefix "ORK" adds " [ORK]" after the name; a player without a clan, or with an empty
// prefix, gets the name alone.
std::string ServerListPlayerName(const model::Player& player) {
  std::string name = ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType);
  if (player.Clan && !player.Clan->Prefix.empty())
    name += " [" + ui::UIHelper::Literal(player.Clan->Prefix) + "]";
  return name;
}

// The handlers read _realmId at the moment of the click, so a reused cell reports the realm of its
// latest SetData.
void ServerListScrollItem::Awake() {
  if (platform::Button* button = _createButton.Get())
    button->onClick.Listeners.Please(true, this, &ServerListScrollItem::OnCreateClick);
  if (platform::Button* button = _switchButton.Get())
    button->onClick.Listeners.Please(true, this, &ServerListScrollItem::OnSwitchClick);
}

void ServerListScrollItem::OnCreateClick() {
  if (ActionClick) ActionClick(_realmId, true);
}

void ServerListScrollItem::OnSwitchClick() {
  if (ActionClick) ActionClick(_realmId, false);
}

// A cell may have shown another realm before, so both outcomes of each choice are written out:
// texts are cleared as well as set, and buttons hidden as well as shown.
void ServerListScrollItem::SetData(const ServerListItemData& data) {
  _realmId = data.RealmId;
  if (platform::Label* name = _serverName.Get()) name->SetText(data.ServerName);
  platform::CanvasImage* background = _background.Get();
  // The normal colour goes on first to wipe a highlight left by an earlier row; the current realm
  // with an account is recoloured below.
  if (background) background->SetColor(_normalColor);
  if (platform::Label* account = _accountText.Get()) {
    account->OwnerNode().SetActive(data.HasAccount);
    account->SetText(data.HasAccount ? data.UserInfo + " " + data.UserLvlInfo : std::string());
  }
  if (data.HasAccount && data.CurrentServer && background) background->SetColor(_currentColor);
  // At most one button shows: switch for an account on another realm, create where there is no
  // account, and neither for an account on the current realm.
  Show(_switchButton, data.HasAccount && !data.CurrentServer);
  Show(_createButton, !data.HasAccount);
  ui::PlayerPortrait* portrait = _portrait.Get();
  if (data.King) {
    std::string king = ServerListPlayerName(*data.King);
    if (platform::Label* label = _kingName.Get())
      label->SetText(localization::Localization::Shared().Format("SERVER_LIST_KING_TXT", {king}));
    // KingAvatar is null here when the map given to the view's SetData had no portrait for this
    // king.
    if (portrait) portrait->Setup(data.KingAvatar.get(), true, false);
  } else {
    if (platform::Label* label = _kingName.Get()) label->SetText("");
    // Built once and shared by all rows without a king. Being static, it outlives the cells, so
    // the pointer given to the portrait stays valid.
    static const model::Avatar unknown = [] {
      model::Avatar made;
      made.icon = NoKingAvatar;
      return made;
    }();
    if (portrait) portrait->Setup(&unknown, false, false);
  }
}

void ServerListScrollItem::Describe(platform::Fields<ServerListScrollItem>& f) {
  f.Required("_serverName", &ServerListScrollItem::_serverName)
      .Optional("_portrait", &ServerListScrollItem::_portrait)
      .Required("_kingName", &ServerListScrollItem::_kingName)
      .Required("_accountText", &ServerListScrollItem::_accountText)
      .Required("_createButton", &ServerListScrollItem::_createButton)
      .Required("_switchButton", &ServerListScrollItem::_switchButton)
      .Optional("_background", &ServerListScrollItem::_background)
      .Optional("normalColor", &ServerListScrollItem::_normalColor)
      .Optional("currentColor", &ServerListScrollItem::_currentColor);
}

// Keeps the kind of move for OnActionClick to dispatch, and fills the texts before the popup
// becomes visible.
void ServerListActionPopup::Show(bool createNew) {
  _actionType = createNew;
  const char* kind = createNew ? "NEW" : "SWITCH";
  // With createNew false, the part "_INFO" gives "SERVER_LIST_POPUP_SWITCH_INFO"; with true it
  // gives "SERVER_LIST_POPUP_NEW_INFO". All eight keys must exist in the localization tables under
  // these composed names, so a text search for a full key will not find its use here.
  auto key = [&](std::string_view part) {
    return std::string("SERVER_LIST_POPUP_") + kind + std::string(part);
  };
  if (platform::Label* label = _header.Get()) label->SetText(Text(key("_HEADER")));
  if (platform::Label* label = _title.Get()) label->SetText(Text(key("_INFO_HEADER")));
  if (platform::Label* label = _text.Get()) label->SetText(Text(key("_INFO")));
  if (platform::Label* label = _actionCaption.Get()) label->SetText(Text(key("_BUTTON")));
  OwnerNode().SetActive(true);
}

void ServerListActionPopup::Hide() { OwnerNode().SetActive(false); }

bool ServerListActionPopup::Shown() const { return OwnerNode().ActiveSelf(); }

void ServerListActionPopup::Describe(platform::Fields<ServerListActionPopup>& f) {
  f.Required("_header", &ServerListActionPopup::_header)
      .Required("_title", &ServerListActionPopup::_title)
      .Required("_text", &ServerListActionPopup::_text)
      .Required("_actionCaption", &ServerListActionPopup::_actionCaption)
      .Method("OnActionClick", &ServerListActionPopup::OnActionClick)
      .Method("OnBackClick", &ServerListActionPopup::OnBackClick);
}

void ServerListView::OnInitialize() {
  // The view is itself the list's source, so the list asks it for the count, size and content of
  // the cells.
  if (platform::RecyclingList* list = _scroller.Get()) list->SetSource(this);
  if (ServerListActionPopup* popup = _actionPopup.Get()) {
    popup->MakeAction.Please(true, this, &ServerListView::OnPopupAction);
    popup->Hide();
  }
}

void ServerListView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // Hidden both on opening and on closing, so a question left unanswered does not come back with
  // the view.
  if (ServerListActionPopup* popup = _actionPopup.Get()) popup->Hide();
  if (!isActive) _selectedServerId = 0;
  if (platform::RecyclingList* list = _scroller.Get())
    if (platform::ScrollRect* scroll = list->Scroll()) scroll->SetEnabled(isActive);
}

void ServerListView::SetData(std::int32_t curRealm, const std::vector<model::RealmInfo>& realms,
                             const std::function<config::RealmConfig(std::int32_t)>& config,
                             const std::map<std::string, std::shared_ptr<const model::IAvatar>>& leaders) {
  // Rows are rebuilt from nothing, so a second call replaces the earlier list instead of adding to
  // it.
  _scrollData.clear();
  _scrollData.reserve(realms.size());
  for (const model::RealmInfo& realm : realms) {
    ServerListItemData row;
    row.RealmId = realm.Id;
    const std::string nameKey = config ? config(realm.Id).NameKey : std::string();
    // Realm 12 without a name key, or with no config function given, is listed as "#12".
    row.ServerName = nameKey.empty() ? "#" + std::to_string(realm.Id) : Text(nameKey);
    if (realm.PlayerProfile) {
      row.HasAccount = true;
      row.UserInfo = ServerListPlayerName(*realm.PlayerProfile);
      row.UserLvlInfo = fmt::format("{0} {1}", realm.PlayerProfile->MaxReachedLevel, Text(PlayerLevelTxtKey));
    }
    // The header labels are written only when a record matches curRealm; otherwise they keep their
    // text.
    if (realm.Id == curRealm) {
      row.CurrentServer = true;
      if (platform::Label* label = _currentServerName.Get()) label->SetText(row.ServerName);
      if (platform::Label* label = _currentServerUser.Get())
        label->SetText(row.HasAccount ? row.UserInfo + " " + row.UserLvlInfo : std::string());
    }
    if (realm.King) {
      row.King = realm.King;
      auto avatar = leaders.find(realm.King->ID);
      if (avatar != leaders.end()) row.KingAvatar = avatar->second;
      row.KingClan = realm.KingClan;
    }
    // The row is moved away here, so the header labels have to take their texts from it earlier in
    // the loop.
    _scrollData.push_back(std::move(row));
  }
  // Comes last, since the list reads its cells back from _scrollData.
  if (platform::RecyclingList* list = _scroller.Get()) list->ReloadData();
}

// The realm is stored before the popup opens because OnPopupAction later reads it from
// _selectedServerId.
void ServerListView::OnItemAction(std::int32_t realmId, bool createNew) {
  _selectedServerId = realmId;
  if (ServerListActionPopup* popup = _actionPopup.Get()) popup->Show(createNew);
}

// A negative _itemSize means not measured yet; the first call fixes one height for all rows and
// later calls return it. In landscape with _wideItemSize 180 the height is 180; in portrait, or
// with _wideItemSize 0, it is the prefab's own height.
float ServerListView::CellSize(platform::RecyclingList&, int) {
  if (_itemSize < 0)
    _itemSize =
        engine::OR::Landscape() && _wideItemSize > 0
            ? _wideItemSize
            : platform::RectTransform::Of(const_cast<platform::Node&>(_itemPrefab.Prototype())).SizeDelta().y;
  return _itemSize;
}

platform::RecyclingCell& ServerListView::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  platform::RecyclingCell& cell = list.TakeCell(_itemPrefab, &isNew);
  if (auto* row = dynamic_cast<ServerListScrollItem*>(&cell)) {
    // A reused cell still has its handler, so only a new one is given it. The handler captures
    // this view and takes the realm from the cell, so it fits whichever row the cell shows later.
    if (isNew)
      row->ActionClick = [this](std::int32_t realm, bool createNew) { OnItemAction(realm, createNew); };
    row->SetData(_scrollData[static_cast<std::size_t>(index)]);
  }
  return cell;
}

void ServerListView::Describe(platform::Fields<ServerListView>& f) {
  f.Optional("_currentServerName", &ServerListView::_currentServerName)
      .Optional("_currentServerUser", &ServerListView::_currentServerUser)
      .Required("_scroller", &ServerListView::_scroller)
      .Required("_itemPrefab", &ServerListView::_itemPrefab)
      .Optional("_wideItemSize", &ServerListView::_wideItemSize)
      .Required("_actionPopup", &ServerListView::_actionPopup)
      .Method("OnBackClick", &ServerListView::OnBackClick);
}

}  // namespace orvik::features::settings
