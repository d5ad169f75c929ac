// The blacklist screen: the players the player has blocked, each with a button that unblocks them
// after a confirmation, and what an empty list says.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/chat/blacklist/blacklist_commands.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IRealmsConfig;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IAvatar;
class IProfileHelper;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class IScreenManager;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::chat {

// What one row shows, worked out in full by the mediator so that the view needs neither the realms
// config nor the localization.
struct BlacklistItemData {
  model::Player PlayerInfo;
  std::string ServerNameKey;  // the realm's name, already localised
  // Shared between copies of the row data, while the portrait is set up from the plain pointer.
  std::shared_ptr<const model::IAvatar> Avatar;
};

// One row of the list. It is reused as the list scrolls, so it holds no reference to its data,
// only the id of the player it shows now.
class BlacklistScrollItem final : public platform::RecyclingCell {
 public:
  // Set by the view when the cell is first made; a click does nothing while it is empty.
  std::function<void(const std::string&)> Unblock;

  void SetData(const BlacklistItemData& data);
  void Awake() override;
  static void Describe(platform::Fields<BlacklistScrollItem>& f);

 private:
  void OnUnblockClick();

  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _playerName;
  generic::Ref<platform::Label> _serverName;
  generic::Ref<platform::Button> _unblockBtn;
  std::string _playerId;
};

// The view is also the list's data source: the list asks it for the number, height and cells of
// the rows, which it reads from _scrollData.
class BlacklistView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  // Goes out only on the popup's confirmation, never straight from a row's button.
  generic::Enevt<std::string> Unblock;
  generic::Enevt<> Close;

  void SetData(std::vector<BlacklistItemData> blockedPlayers);
  // Opens the confirmation for the player, if he is among the rows; nothing is unblocked yet.
  void OnUnblock(const std::string& playerId);
  void OnPopupConfirmClick() { Unblock.Dispatch(_popupPlayerId); }
  void OnPopupCancelClick();
  void OnBackClick() { Close.Dispatch(); }
  bool PopupShown() const;
  const std::vector<BlacklistItemData>& Rows() const { return _scrollData; }

  int NumberOfCells(platform::RecyclingList&) override { return static_cast<int>(_scrollData.size()); }
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  static void Describe(platform::Fields<BlacklistView>& f);

 protected:
  void OnInitialize() override;

 private:
  generic::Ref<platform::RecyclingList> _scroller;
  platform::TemplateRef _blockedUserPrefab;
  generic::Ref<platform::Node> _popupRoot;
  generic::Ref<ui::PlayerPortrait> _popupAvatar;
  generic::Ref<platform::Label> _popupPlayerName;
  generic::Ref<platform::Node> _emptyDescr;
  std::vector<BlacklistItemData> _scrollData;
  // The player the popup was last opened for; cancelling hides the popup but leaves this id.
  std::string _popupPlayerId;
  float _cellHeight = -1;
};

class IBlacklistMediator {
 public:
  virtual ~IBlacklistMediator() = default;
  // Call it before the screen opens: the implementation stores the list and doesn't redraw an open
  // view.
  virtual void SetData(std::vector<BlockedPlayer> blockedList) = 0;
};

class BlacklistMediator final : public ui::BaseMediator<BlacklistView>, public IBlacklistMediator {
 public:
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);

  void SetData(std::vector<BlockedPlayer> blockedList) override { _blockedPlayers = std::move(blockedList); }
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  BlacklistItemData FormViewData(const model::Player& blocked, std::int32_t realmId) const;

 private:
  void Please(bool subscribe);
  void ShowRows();
  void OnPlayerBlockingChanged(std::string playerId, bool blocked);
  void UnblockPlayer(std::string playerId);
  void OnClose();

  // The mediator's own copy of the list, from which ShowRows rebuilds the view's rows after an
  // unblock.
  std::vector<BlockedPlayer> _blockedPlayers;
};

}  // namespace orvik::features::chat
