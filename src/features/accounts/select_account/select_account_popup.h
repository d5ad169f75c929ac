// The choice between two game accounts: a card for the player's account and one for the account that
// already carries the identity being linked, and a confirmation before the choice counts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "model/players/player_records.h"
#include "model/players/profile_helper.h"
#include "platform/scene/component.h"
#include "ui/popups/popup.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PlayerPortrait;
}

namespace orvik::features::accounts {

// The summary of one account, as the card shows it.
struct SelectAccountData {
  model::PlayerInfo PlayerInfo;
  model::Player Player;
  // The VIP level's name key and icon, for a VIP status of 1 or more.
  std::optional<std::string> VipName;
  std::optional<std::string> VipIcon;
  std::string RealmName;
  // How many game profiles the account has.
  std::int32_t AccountCount = 1;
};

class SelectAccountPopupArgs final : public ui::PopupArgs {
 public:
  SelectAccountData CurrentAccount;
  SelectAccountData OtherAccount;
  // True when the player keeps the current account.
  std::function<void(bool keepCurrent)> Result;
};

// One account's card.
class SelectAccountPopupElement final : public platform::Component {
 public:
  static constexpr const char* RealmNameKey = "POPUP_SELECT_PROFILE_REALM_NAME";
  static constexpr const char* AccountProfilesKey = "POPUP_SELECT_PROFILE_ACCOUNT_PROFILES";

  void SetupData(const SelectAccountData& data, bool current, std::function<void()> onSelect);
  // "{won} ({percent:0.0}%)": the battles won and the share of those fought.
  static std::string BattlesText(std::int32_t won, std::int32_t fought);
  void OnCardClick();
  static void Describe(platform::Fields<SelectAccountPopupElement>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _nickname;
  generic::Ref<gui::ImageBind> _flag;
  generic::Ref<platform::Label> _realmName;
  generic::Ref<platform::Node> _profilesGroup;
  generic::Ref<platform::Label> _profilesText;
  generic::Ref<platform::Node> _vipGroup;
  generic::Ref<platform::Label> _vipLabel;
  generic::Ref<gui::ImageBind> _vipIcon;
  generic::Ref<platform::Label> _level;
  generic::Ref<platform::Label> _ascensions;
  generic::Ref<platform::Label> _battles;
  std::function<void()> _onSelect;
};

class SelectAccountPopup final : public ui::PopupOf<SelectAccountPopupArgs> {
 public:
  // The player's choice cannot be dismissed: the back key does nothing here.
  bool TryClose() override { return false; }
  void OnYesClick();
  void OnNoClick();
  // A card pressed: 0 the current account, 1 the other one.
  void Choose(int index);
  static void Describe(platform::Fields<SelectAccountPopup>& f);

 protected:
  void OnShow(std::shared_ptr<SelectAccountPopupArgs> args) override;
  void OnClose() override;

 private:
  generic::Ref<platform::Node> _content;
  generic::Ref<SelectAccountPopupElement> _currentCard;
  generic::Ref<SelectAccountPopupElement> _otherCard;
  generic::Ref<platform::Node> _confirmation;
  std::function<void(bool)> _result;
  // The card the confirmation asks about; none while it is hidden.
  std::optional<int> _pending;
};

}  // namespace orvik::features::accounts
