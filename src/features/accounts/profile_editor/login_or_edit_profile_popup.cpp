/*
 * Shows the nickname, avatar and flag from its arguments, lets the player change them and passes
 * the result to the callbacks in those arguments. The chosen icon and flag live in _iconName and
 * _flagName, while the nickname is read from the input field when needed. Opening a picker hides
 * the main content; leaving it goes through ShowMain and then SetIconName or SetFlag, which keep
 * the preview and the picker's selection equal. Confirming and cancelling close the popup first
 * and call back afterwards. Listeners added in Awake are taken off in OnDestroy.
 */
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"

#include <utility>

#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/pvp/pvp_icon_popup.h"

namespace orvik::features::accounts {

namespace {

// Adding goes through the action button, but removal goes to the click listeners of the plain
// button inside it. A missing button is skipped.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

// An empty reference is ignored, which the optional nodes rely on.
void ShowNode(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

template <class T>
void ActivateOwner(const generic::Ref<T>& part, bool on) {
  if (T* p = part.Get()) p->OwnerNode().SetActive(on);
}

}  // namespace

std::string LoginOrEditProfilePopup::Nickname() const {
  const platform::InputField* field = _nickname.Get();
  return field ? field->Text() : std::string();
}

std::string LoginOrEditProfilePopup::FlagName() const { return _flagName; }

// Takes its value by copy because callers pass _iconName itself, which is then assigned to. Just
// one of the two avatar images is active afterwards: the sprite image, or the raw image that shows
// the account's texture.
void LoginOrEditProfilePopup::SetIconName(std::string value) {
  _iconName = std::move(value);
  const bool picture = ui::IsXelAvatar(_iconName);
  ActivateOwner(_internalAvatar, !picture);
  ActivateOwner(_xelAvatar, picture);
  if (!picture) {
    if (gui::ImageBind* image = _internalAvatar.Get()) image->SetSpriteName(_iconName);
  } else if (platform::RawImage* raw = _xelAvatar.Get()) {
    raw->SetTexture(_avatara.get());
  }
  // Keeps the picker's selection equal to the preview, since closing the picker reads that
  // selection back.
  if (ui::PVPIconUIPopup* picker = _iconPopup.Get()) picker->SetSelectedIcon(_iconName);
}

// The picker is told too, so reopening it or cancelling it starts from the flag in use.
void LoginOrEditProfilePopup::SetFlag(const std::string& flag) {
  _flagName = flag;
  if (gui::ImageBind* image = _flag.Get()) image->SetSpriteName(flag);
  if (ui::ChooseFlagUIPopup* picker = _flagPopup.Get()) picker->SetSelectedFlag(flag);
}

// Sets every visible part again from the arguments, so nothing from an earlier showing, such as an
// open picker, remains. Null arguments leave the nodes as they are, and the click handlers then do
// nothing.
void LoginOrEditProfilePopup::OnShow(std::shared_ptr<LoginOrEditProfilePopupArgs> args) {
  _args = std::move(args);
  if (!_args) return;
  const LoginOrEditProfilePopupArgs& a = *_args;
  ShowNode(_mainContent, true);
  ActivateOwner(_flagPopup, false);
  ActivateOwner(_iconPopup, false);
  ShowNode(_createProfileButton, a.CreateMode);
  ShowNode(_editProfileButton, !a.CreateMode);
  ShowNode(_cancelButton, !a.CreateMode);

  if (ui::ChooseFlagUIPopup* picker = _flagPopup.Get()) picker->InitializeItems(a.Flags);
  // Has to be set before SetIconName runs below, which puts this texture into the account image.
  _avatara = a.AvatarTexture;
  if (ui::PVPIconUIPopup* picker = _iconPopup.Get()) {
    // The pickers receive their items before SetFlag and SetIconName pass them the selection.
    picker->InitializeItems(a.Icons);
    picker->SetupAvatara(_avatara, a.AccId);
  }
  SetFlag(a.Flag);
  SetIconName(a.Icon);
  if (platform::InputField* field = _nickname.Get()) {
    field->SetCharacterLimit(NicknameLimit);
    field->SetText(a.Name, false);
    field->SetInteractable(a.AllowChangeName);
  }

  const localization::Localization& texts = localization::Localization::Shared();
  ShowNode(_costRoot, !a.CreateMode);
  if (platform::Label* cost = _costText.Get()) {
    // The lock is tested before the price, because a locked name arrives from the controller with
    // a price of 0 and would otherwise read as free. With renaming allowed, 50 gives the paid text
    // and 0 the free one.
    if (!a.AllowChangeName) {
      cost->SetText(texts.Get("LOEP_LOCK_CHANGE_TEXT"));
    } else if (a.NameChangeCost > 0) {
      cost->SetText(texts.Format("LOEP_PAY_CHANGE_TEXT",
                                 {generic::BigNumber::Grouped(static_cast<double>(a.NameChangeCost))}));
    } else {
      cost->SetText(texts.Get("LOEP_FREE_CHANGE_TEXT"));
    }
  }
  if (gui::ActionButton* avatar = _avatarButton.Get()) avatar->SetInteractable(a.AllowChangeIcon);
  ShowNode(_editNameElements, a.AllowChangeName);
  ShowNode(_editIconElements, a.AllowChangeIcon);
  StandDialogs();
}

namespace {

// A picker's dim, the child stretched over its whole, and its dialog, the child anchored at its middle.
struct PickerParts {
  // Stays null when no child has the matching anchors; a picker can be placed without a dim but
  // not without a dialog.
  platform::Node* Dim = nullptr;
  platform::Node* Dialog = nullptr;
};

// Recognises the parts by their anchors, not by name: (0,0) to (1,1) is the dim, and both anchors
// at (0.5,0.5) is the dialog. The first match of each kind wins, so the order of the children
// matters, and changing these anchors in the scene would stop the dialog from being placed.
PickerParts PartsOf(platform::Node& picker) {
  PickerParts parts;
  for (std::size_t i = 0; i < picker.ChildCount(); ++i) {
    platform::Node& child = picker.Child(i);
    const platform::RectTransform* rect = platform::RectTransform::Find(child);
    if (rect == nullptr) continue;
    if (rect->AnchorMin() == glm::vec2(0.0F) && rect->AnchorMax() == glm::vec2(1.0F)) {
      if (parts.Dim == nullptr) parts.Dim = &child;
    } else if (rect->AnchorMin() == glm::vec2(0.5F) && rect->AnchorMax() == glm::vec2(0.5F)) {
      if (parts.Dialog == nullptr) parts.Dialog = &child;
    }
  }
  return parts;
}

template <class Picker>
void StandPicker(ui::PanelPlaceStand& stand, const generic::Ref<Picker>& picker) {
  Picker* shown = picker.Get();
  if (shown == nullptr) return;
  platform::Node& root = shown->OwnerNode();
  const PickerParts parts = PartsOf(root);
  // The dim may be null here, so Stand is given a pointer for it and a reference for the dialog.
  if (parts.Dialog != nullptr) stand.Stand(root, *parts.Dialog, parts.Dim);
}

}  // namespace

// The main dialog and the two pickers each have a stand of their own, so placing one does not
// replace what another holds. The main one is skipped unless both the content and the dialog
// exist.
void LoginOrEditProfilePopup::StandDialogs() {
  platform::Node* content = Content();
  if (platform::Node* dialog = _mainContent.Get(); content != nullptr && dialog != nullptr)
    _mainStand.Stand(*content, *dialog, _dim.Get());
  StandPicker(_iconStand, _iconPopup);
  StandPicker(_flagStand, _flagPopup);
}

void LoginOrEditProfilePopup::ShowMain() {
  ActivateOwner(_flagPopup, false);
  ActivateOwner(_iconPopup, false);
  ShowNode(_mainContent, true);
}

void LoginOrEditProfilePopup::OnAvatarClick() {
  // The permission is tested here as well as on the button, so a click arriving another way cannot
  // open the picker.
  if (!_args || !_args->AllowChangeIcon) return;
  // Sends the current icon to the picker again before it is shown and scrolled to that icon.
  SetIconName(_iconName);
  ShowNode(_mainContent, false);
  ActivateOwner(_flagPopup, false);
  ActivateOwner(_iconPopup, true);
  if (ui::PVPIconUIPopup* picker = _iconPopup.Get()) picker->ScrollToPosition(_iconName);
}

// Closing this picker accepts its selection; unlike the flag picker, it has no separate cancel.
void LoginOrEditProfilePopup::OnIconPickerClosed() {
  ui::PVPIconUIPopup* picker = _iconPopup.Get();
  ShowMain();
  if (picker != nullptr) SetIconName(picker->SelectedIcon());
}

void LoginOrEditProfilePopup::OnFlagClick() {
  if (!_args) return;
  SetFlag(_flagName);
  ShowNode(_mainContent, false);
  ActivateOwner(_iconPopup, false);
  ActivateOwner(_flagPopup, true);
  if (ui::ChooseFlagUIPopup* picker = _flagPopup.Get()) picker->ScrollToPosition(_flagName);
}

// _flagName does not change while the player browses, so setting it again returns the picker to
// the flag in use.
void LoginOrEditProfilePopup::OnFlagCancel() {
  ShowMain();
  SetFlag(_flagName);
}

void LoginOrEditProfilePopup::OnFlagConfirm() {
  ui::ChooseFlagUIPopup* picker = _flagPopup.Get();
  ShowMain();
  if (picker != nullptr) SetFlag(picker->SelectedFlag());
}

void LoginOrEditProfilePopup::Confirm(bool create) {
  if (!_args) return;
  // OnClose drops _args, so this copy keeps the callbacks alive past Close.
  std::shared_ptr<LoginOrEditProfilePopupArgs> args = _args;
  const std::string name = Nickname();
  // A refusal leaves the popup open with the player's input intact.
  if (args->CheckResult && !args->CheckResult(name, _iconName, _flagName)) return;
  const std::string icon = _iconName, flag = _flagName;
  // Closing comes before the callback, so whatever the callback starts does not run under an open
  // editor.
  Close();
  // Creating a profile reports a cost of 0 whatever price the arguments carry.
  if (args->OnResultClicked)
    args->OnResultClicked(create, name, icon, flag, create ? 0 : args->NameChangeCost);
}

void LoginOrEditProfilePopup::OnCreateClick() { Confirm(true); }

void LoginOrEditProfilePopup::OnEditClick() { Confirm(false); }

void LoginOrEditProfilePopup::OnCancelClick() {
  if (!_args) return;
  // Held for the same reason as in Confirm: the cancel callback is called after Close.
  std::shared_ptr<LoginOrEditProfilePopupArgs> args = _args;
  if (platform::InputField* field = _nickname.Get()) field->SetText("", false);
  Close();
  if (args->OnCancelClicked) args->OnCancelClicked();
}

// Leaving in edit mode is the same as cancelling. Create mode stays open, yet the answer is true
// in that case too.
bool LoginOrEditProfilePopup::TryClose() {
  if (!_args) return true;
  if (!_args->CreateMode) {
    OnCancelClick();
    return true;
  }
  // A new profile cannot be left, but a picker opened over it can: the back key leaves it as its own
  // back or close button does, where it was lost and the picker stayed over the create button.
  auto open = [](const auto& part) { return part.Get() && part->OwnerNode().ActiveSelf(); };
  // Opening one picker hides the other, so at most one branch applies. Leaving the flag picker
  // this way drops the browsed flag, while leaving the icon picker keeps the selected icon.
  if (open(_flagPopup)) {
    OnFlagCancel();
  } else if (open(_iconPopup)) {
    OnIconPickerClosed();
  }
  return true;
}

// Releases the callbacks with the arguments; confirm, cancel and the picker buttons then do
// nothing until the next OnShow.
void LoginOrEditProfilePopup::OnClose() { _args.reset(); }

void LoginOrEditProfilePopup::Awake() {
  ui::Popup::Awake();
  // The avatar and flag buttons are wired in code, while create, edit and cancel are exposed by
  // name in Describe.
  Listen(_avatarButton, true, generic::Handler<>(this, &LoginOrEditProfilePopup::OnAvatarClick));
  Listen(_flagButton, true, generic::Handler<>(this, &LoginOrEditProfilePopup::OnFlagClick));
  if (ui::PVPIconUIPopup* picker = _iconPopup.Get())
    picker->OnCloseClicked.Please(true, this, &LoginOrEditProfilePopup::OnIconPickerClosed);
  if (ui::ChooseFlagUIPopup* picker = _flagPopup.Get()) {
    picker->OkButtonClicked.Please(true, this, &LoginOrEditProfilePopup::OnFlagConfirm);
    picker->CancelButtonClicked.Please(true, this, &LoginOrEditProfilePopup::OnFlagCancel);
  }
}

// Mirrors Awake entry by entry. Removal uses a newly built handler, so it must name the same
// object and method as the subscription did; a listener added there needs its counterpart here.
void LoginOrEditProfilePopup::OnDestroy() {
  Listen(_avatarButton, false, generic::Handler<>(this, &LoginOrEditProfilePopup::OnAvatarClick));
  Listen(_flagButton, false, generic::Handler<>(this, &LoginOrEditProfilePopup::OnFlagClick));
  if (ui::PVPIconUIPopup* picker = _iconPopup.Get())
    picker->OnCloseClicked.Please(false, this, &LoginOrEditProfilePopup::OnIconPickerClosed);
  if (ui::ChooseFlagUIPopup* picker = _flagPopup.Get()) {
    picker->OkButtonClicked.Please(false, this, &LoginOrEditProfilePopup::OnFlagConfirm);
    picker->CancelButtonClicked.Please(false, this, &LoginOrEditProfilePopup::OnFlagCancel);
  }
}

// The quoted names are what the scene template refers to, so renaming a member here means changing
// the template as well. The optional nodes may be absent, and their uses accept an empty
// reference.
void LoginOrEditProfilePopup::Describe(platform::Fields<LoginOrEditProfilePopup>& f) {
  f.Method("OnCreateClick", &LoginOrEditProfilePopup::OnCreateClick)
      .Method("OnEditClick", &LoginOrEditProfilePopup::OnEditClick)
      .Method("OnCancelClick", &LoginOrEditProfilePopup::OnCancelClick)
      .Required("_mainContent", &LoginOrEditProfilePopup::_mainContent)
      .Required("_internalAvatar", &LoginOrEditProfilePopup::_internalAvatar)
      .Required("_xelAvatar", &LoginOrEditProfilePopup::_xelAvatar)
      .Required("_nickname", &LoginOrEditProfilePopup::_nickname)
      .Required("_flag", &LoginOrEditProfilePopup::_flag)
      .Required("_createProfileButton", &LoginOrEditProfilePopup::_createProfileButton)
      .Required("_editProfileButton", &LoginOrEditProfilePopup::_editProfileButton)
      .Required("_cancelButton", &LoginOrEditProfilePopup::_cancelButton)
      .Required("_flagButton", &LoginOrEditProfilePopup::_flagButton)
      .Required("_avatarButton", &LoginOrEditProfilePopup::_avatarButton)
      .Required("_flagPopup", &LoginOrEditProfilePopup::_flagPopup)
      .Required("_iconPopup", &LoginOrEditProfilePopup::_iconPopup)
      .Required("_costRoot", &LoginOrEditProfilePopup::_costRoot)
      .Required("_costText", &LoginOrEditProfilePopup::_costText)
      .Optional("_dim", &LoginOrEditProfilePopup::_dim)
      .Optional("_editNameElements", &LoginOrEditProfilePopup::_editNameElements)
      .Optional("_editIconElements", &LoginOrEditProfilePopup::_editIconElements);
}

}  // namespace orvik::features::accounts
