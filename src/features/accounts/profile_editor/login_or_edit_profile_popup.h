// The profile editor's popup: the nickname, the avatar and the flag, each with its picker, and the
// price of the rename. In create mode it only confirms; in edit mode it also cancels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class InputField;
class Label;
class Node;
class RawImage;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ChooseFlagUIPopup;
class PVPIconUIPopup;
}  // namespace orvik::ui

namespace orvik::features::accounts {

class LoginOrEditProfilePopupArgs final : public ui::PopupArgs {
 public:
  // The account's picture; none when the account has none.
  std::shared_ptr<platform::Texture> AvatarTexture;
  bool CreateMode = false;
  std::function<void()> OnCancelClicked;
  std::function<void(bool create, const std::string& nickname, const std::string& icon,
                     const std::string& flag, std::int32_t cost)>
      OnResultClicked;
  // Confirming is ignored while this answers false.
  std::function<bool(const std::string& nickname, const std::string& icon, const std::string& flag)>
      CheckResult;
  std::vector<std::string> Icons;
  std::vector<std::string> Flags;
  // The avatar shown: a sprite name or "xel://" and the account id.
  std::string Icon;
  std::string Name;
  std::string Flag;
  // Magic bottles for a rename; 0 when it is free.
  std::int32_t NameChangeCost = 0;
  bool AllowChangeName = true;
  bool AllowChangeIcon = true;
  std::string AccId;
};

class LoginOrEditProfilePopup final : public ui::PopupOf<LoginOrEditProfilePopupArgs> {
 public:
  // The longest nickname the field takes.
  static constexpr int NicknameLimit = 24;

  std::string Nickname() const;
  const std::string& IconName() const { return _iconName; }
  void SetIconName(std::string value);
  std::string FlagName() const;

  bool TryClose() override;
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<LoginOrEditProfilePopup>& f);

  void OnCreateClick();
  void OnEditClick();
  void OnCancelClick();
  void OnAvatarClick();
  void OnFlagClick();

 protected:
  void OnShow(std::shared_ptr<LoginOrEditProfilePopupArgs> args) override;
  void OnClose() override;

 private:
  void Confirm(bool create);
  void SetFlag(const std::string& flag);
  void OnIconPickerClosed();
  void OnFlagCancel();
  void OnFlagConfirm();
  void ShowMain();
  // Stands the editor's dialog and its pickers' over the screen it was opened from, as the common popups
  // stand, all three in one place.
  void StandDialogs();

  generic::Ref<platform::Node> _mainContent;
  generic::Ref<platform::Node> _dim;
  generic::Ref<gui::ImageBind> _internalAvatar;
  generic::Ref<platform::RawImage> _xelAvatar;
  generic::Ref<platform::InputField> _nickname;
  generic::Ref<gui::ImageBind> _flag;
  generic::Ref<platform::Node> _createProfileButton;
  generic::Ref<platform::Node> _editProfileButton;
  generic::Ref<platform::Node> _cancelButton;
  generic::Ref<gui::ActionButton> _flagButton;
  generic::Ref<gui::ActionButton> _avatarButton;
  generic::Ref<ui::ChooseFlagUIPopup> _flagPopup;
  generic::Ref<ui::PVPIconUIPopup> _iconPopup;
  generic::Ref<platform::Node> _costRoot;
  generic::Ref<platform::Label> _costText;
  generic::Ref<platform::Node> _editNameElements;
  generic::Ref<platform::Node> _editIconElements;

  ui::PanelPlaceStand _mainStand, _iconStand, _flagStand;

  std::shared_ptr<LoginOrEditProfilePopupArgs> _args;
  std::shared_ptr<platform::Texture> _avatara;
  std::string _iconName;
  std::string _flagName;
};

}  // namespace orvik::features::accounts
