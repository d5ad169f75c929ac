/*
 * Shows an information popup laid out from one argument object, whose constructors preset the
 * common layouts. OnShow keeps the two button actions and the two closing switches in fields and
 * writes the rest straight into the widgets, so the click handlers need no arguments later. The
 * widgets are reused between showings, which is why OnShow sets the state of the optional rows
 * each time and shows the content last.
 */
#include "ui/popups/info_popup.h"

#include <utility>

#include "gui/sprites/image_bind.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/popup_texts.h"

namespace orvik::ui {

InfoPopupArgs::InfoPopupArgs(std::string text, std::function<void()> onClose)
    : Info(std::move(text)), HideTitle(true) {
  // Set in the body because the field belongs to the base class, and an initialiser list can name
  // only the class's own members.
  OnCloseCallback = std::move(onClose);
}

InfoPopupArgs::InfoPopupArgs(std::string text, std::string icon, std::string buttonTitle,
                             std::string backTitle, std::function<void()> onBack)
    : Info(std::move(text)), AvatarIconName(std::move(icon)), ButtonTitle(std::move(buttonTitle)) {
  // An empty back title drops the back action too, since no button would be there to run it.
  if (backTitle.empty()) return;
  BackButton = true;
  BackClicked = std::move(onBack);
  BackButtonTitle = std::move(backTitle);
}

InfoPopupArgs::InfoPopupArgs(std::string text, std::string backTitle, std::function<void()> onBack)
    : Info(std::move(text)),
      HideTitle(true),
      ButtonHidden(true),
      BackButton(true),
      BackButtonTitle(std::move(backTitle)),
      BackClicked(std::move(onBack)) {}

void InfoPopup::OnShow(std::shared_ptr<InfoPopupArgs> args) {
  Init();
  // Missing arguments give the defaults: no title, the default avatar and an enabled "OK" button.
  if (!args) args = std::make_shared<InfoPopupArgs>();
  _buttonClicked = args->ButtonClicked;
  _backClicked = args->BackClicked;
  _skipClose = args->SkipClose;
  _tryCloseLocked = args->TryCloseLocked;
  // A popup given no title draws no title row: its rule would stand over nothing.
  const bool titled = !args->HideTitle && !args->Title.empty();
  platform::SetActive(_titleRow, titled);
  if (titled) platform::SetText(_title, args->Title);
  std::string caption = args->ButtonTitle.empty() ? popup_texts::Localized("OK") : args->ButtonTitle;
  platform::SetCaption(_button, caption);
  platform::SetCaption(_buttonAlt, caption);
  platform::SetActive(_backButton, args->BackButton);
  if (args->BackButton)
    platform::SetCaption(
        _backButton, args->BackButtonTitle.empty() ? popup_texts::Localized("BACK") : args->BackButtonTitle);
  platform::SetText(_info, args->Info);
  if (gui::ImageBind* avatar = _avatar.Get())
    avatar->SetSpriteName(args->AvatarIconName.empty() ? std::string(DefaultAvatar) : args->AvatarIconName);
  // Disabling applies to both copies of the button, but ButtonHidden hides only the main one; the
  // copy is shown or hidden by ButtonAlt alone.
  if (platform::Button* button = _button.Get()) button->SetInteractable(!args->ButtonDisabled);
  platform::SetActive(_button, !args->ButtonHidden);
  if (platform::Button* alt = _buttonAlt.Get()) alt->SetInteractable(!args->ButtonDisabled);
  platform::SetActive(_buttonAltRoot, args->ButtonAlt);
  // Without loot the icon and text keep their old content, which the hidden row keeps out of
  // sight.
  platform::SetActive(_lootRow, args->LootData != nullptr);
  if (args->LootData) {
    if (gui::ImageBind* icon = _lootIcon.Get()) icon->SetSpriteName(args->LootData->Icon);
    platform::SetText(_lootText, args->LootData->Text);
  }
  platform::SetActive(_termsRow, args->ShowTerms);
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
  ShowContent(true);
}

void InfoPopup::OnButtonClick() {
  // A click is taken only while the popup is fully open, so one that arrives in any other state
  // runs nothing.
  if (CurrentState() != State::Opened) return;
  // A copy is run, because closing or the action itself may lead to a new showing that overwrites
  // the field. The close comes first, and with _skipClose set the popup stays and the button can
  // be pressed again.
  std::function<void()> clicked = _buttonClicked;
  if (!_skipClose) Close();
  if (clicked) clicked();
}

void InfoPopup::OnBackClick() {
  if (CurrentState() != State::Opened) return;
  std::function<void()> clicked = _backClicked;
  if (!_skipClose) Close();
  if (clicked) clicked();
}

void InfoPopup::OnTermsClick() { NetworkingHelper::ShowTerms(); }

// The lock covers the ways out that pass through here, such as the backdrop; the main and back
// buttons call Close directly and ignore it. The result tells the caller whether a close was asked
// for.
bool InfoPopup::TryClose() {
  if (_tryCloseLocked) return false;
  Close();
  return true;
}

void InfoPopup::Describe(platform::Fields<InfoPopup>& f) {
  f.Optional("_titleRow", &InfoPopup::_titleRow)
      .Optional("_title", &InfoPopup::_title)
      .Optional("_info", &InfoPopup::_info)
      .Optional("_termsRow", &InfoPopup::_termsRow)
      .Optional("_button", &InfoPopup::_button)
      .Optional("_buttonAlt", &InfoPopup::_buttonAlt)
      .Optional("_buttonAltRoot", &InfoPopup::_buttonAltRoot)
      .Optional("_avatar", &InfoPopup::_avatar)
      .Optional("_backButton", &InfoPopup::_backButton)
      .Optional("_lootRow", &InfoPopup::_lootRow)
      .Optional("_lootIcon", &InfoPopup::_lootIcon)
      .Optional("_lootText", &InfoPopup::_lootText)
      .Optional("_dialog", &InfoPopup::_dialog)
      .Optional("_backdrop", &InfoPopup::_backdrop)
      .Method("OnButtonClick", &InfoPopup::OnButtonClick)
      .Method("OnBackClick", &InfoPopup::OnBackClick)
      .Method("OnTermsClick", &InfoPopup::OnTermsClick)
      .Method("OnBackdropClick", &InfoPopup::OnBackdropClick);
}

}  // namespace orvik::ui
