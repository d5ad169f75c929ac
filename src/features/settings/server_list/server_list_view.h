// The server list: the realms of the player's group, where the player has a hero and who rules each,
// with the confirmation of a move to another realm.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/definitions/processed_tables.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/players/player_records.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::model {
class IAvatar;
struct RealmInfo;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PlayerPortrait;
}

namespace orvik::features::settings {

// One row of the list.
struct ServerListItemData {
  std::string ServerName;
  std::string UserInfo;
  std::string UserLvlInfo;
  bool HasAccount = false;
  bool CurrentServer = false;
  std::int32_t RealmId = 0;
  std::optional<model::Player> King;
  std::shared_ptr<const model::IAvatar> KingAvatar;
  std::optional<model::ClanBaseData> KingClan;
};

class ServerListScrollItem final : public platform::RecyclingCell {
 public:
  static constexpr const char* NoKingAvatar = "mail_icon_unknown";

  // The row's create (true) or switch (false) button, with the row's realm.
  std::function<void(std::int32_t realmId, bool createNew)> ActionClick;

  void SetData(const ServerListItemData& data);
  std::int32_t RealmId() const { return _realmId; }
  void Awake() override;
  static void Describe(platform::Fields<ServerListScrollItem>& f);

 private:
  void OnCreateClick();
  void OnSwitchClick();

  generic::Ref<platform::Label> _serverName;
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _kingName;
  generic::Ref<platform::Label> _accountText;
  generic::Ref<platform::Button> _createButton;
  generic::Ref<platform::Button> _switchButton;
  generic::Ref<platform::CanvasImage> _background;
  platform::Color _normalColor = platform::ColorFromBytes(107, 37, 26, 119);
  platform::Color _currentColor = platform::ColorFromBytes(181, 53, 22, 119);
  std::int32_t _realmId = 0;
};

// Asks whether to start anew on a realm or to move to the hero already there.
class ServerListActionPopup final : public platform::Component {
 public:
  generic::Enevt<bool> MakeAction;

  void Show(bool createNew);
  void Hide();
  bool Shown() const;
  bool CreatesNew() const { return _actionType; }
  void OnActionClick() { MakeAction.Dispatch(_actionType); }
  void OnBackClick() { Hide(); }
  static void Describe(platform::Fields<ServerListActionPopup>& f);

 private:
  generic::Ref<platform::Label> _header;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _actionCaption;
  bool _actionType = false;
};

class ServerListView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr const char* PlayerLevelTxtKey = "SERVER_LIST_USER_LEVEL";

  generic::Enevt<std::int32_t, bool> MakeAction;
  generic::Enevt<> Close;

  // The rows of the realms in the given order, the current one named in the header; `leaders` holds
  // each ruler's portrait by the ruler's id.
  void SetData(std::int32_t curRealm, const std::vector<model::RealmInfo>& realms,
               const std::function<config::RealmConfig(std::int32_t)>& config,
               const std::map<std::string, std::shared_ptr<const model::IAvatar>>& leaders);
  const std::vector<ServerListItemData>& Rows() const { return _scrollData; }
  std::int32_t SelectedServerId() const { return _selectedServerId; }
  ServerListActionPopup* ActionPopup() const { return _actionPopup.Get(); }

  void OnItemAction(std::int32_t realmId, bool createNew);
  void OnBackClick() { Close.Dispatch(); }

  int NumberOfCells(platform::RecyclingList&) override { return static_cast<int>(_scrollData.size()); }
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  static void Describe(platform::Fields<ServerListView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnPopupAction(bool createNew) { MakeAction.Dispatch(_selectedServerId, createNew); }

  generic::Ref<platform::Label> _currentServerName;
  generic::Ref<platform::Label> _currentServerUser;
  generic::Ref<platform::RecyclingList> _scroller;
  platform::TemplateRef _itemPrefab;
  generic::Ref<ServerListActionPopup> _actionPopup;
  std::vector<ServerListItemData> _scrollData;
  float _itemSize = -1;
  // A realm's row in the wide layout, where the list is drawn larger and its row sets its ruler under its
  // name across its whole width; none given keeps the template's height.
  float _wideItemSize = 0;
  std::int32_t _selectedServerId = 0;
};

// The row's texts: the name with the clan's tag, as players wrote them.
std::string ServerListPlayerName(const model::Player& player);

}  // namespace orvik::features::settings
