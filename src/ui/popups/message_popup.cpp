/*
 * Shows a text message with an optional title and confirm button, and opens web links tapped
 * inside a label. OnShow fills the widgets and keeps the confirm action for the click, while Show
 * adds the caller's close action behind the handling already held in Closed. The icon variant runs
 * the same showing and then sets its picture. Links take a path of their own, from the pointer
 * position through the label to Open, which checks the address before any opener sees it.
 */
#include "ui/popups/message_popup.h"

#include <utility>

#include "gui/sprites/image_bind.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/system/url_opener.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::ui {

namespace {
MessageLinkOpener::Opener& TheOpener() {
  static MessageLinkOpener::Opener opener;
  return opener;
}
}  // namespace

// Setting an empty opener brings back the platform's own way of opening links.
void MessageLinkOpener::SetOpener(Opener opener) { TheOpener() = std::move(opener); }

bool MessageLinkOpener::Open(const std::string& url) {
  // A link's id comes with the message, which may carry what other players wrote: anything but a web
  // address (a file, a program, a custom scheme) is refused here, whoever opens it.
  if (!platform::IsOpenableUrl(url)) return false;
  if (const Opener& opener = TheOpener()) return opener(url);
  return platform::OpenUrl(url).Ok();
}

void MessageLinkOpener::OnPointerClick(platform::PointerEventData& data) {
  auto* label = OwnerNode().GetComponent<platform::Label>();
  if (!label) return;
  // A tap beside the links yields no id and does nothing.
  if (std::optional<std::string> link = label->LinkAt(data.position)) Open(*link);
}

void MessageLinkOpener::Describe(platform::Fields<MessageLinkOpener>&) {}

void MessagePopup::OnShow(std::shared_ptr<MessagePopupArgs> args) {
  if (!args) args = std::make_shared<MessagePopupArgs>();
  if (platform::Graphic* backdrop = _backdrop.Get()) {
    // Only the alpha changes, so the layout's colour stays. It is set at each showing, or a full
    // alpha from an earlier message would remain.
    platform::Color color = backdrop->GetColor();
    color.a = args->FullAlpha ? 1.0F : _defaultAlpha;
    backdrop->SetColor(color);
  }
  _onConfirm = args->OnConfirm;
  platform::SetActive(_confirmButton, _onConfirm != nullptr);
  // Only a missing title hides the group; a title given as an empty string still shows it. The
  // captions below follow the same rule, so "OK" stands in for a missing one, not for an empty
  // one.
  platform::SetActive(_titleGroup, args->Title.has_value());
  if (args->Title) platform::SetText(_title, *args->Title);
  platform::SetCaption(_closeButton, args->ButtonTitle.value_or("OK"));
  platform::SetCaption(_confirmButton, args->ConfirmButtonTitle.value_or("OK"));
  platform::SetText(_text, args->Text);
  platform::SetText(_text2, args->Text);
  platform::Graphic* backdrop = _backdrop.Get();
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, backdrop != nullptr ? &backdrop->OwnerNode() : nullptr);
  ShowContent(true);
}

void MessagePopup::Show(std::shared_ptr<PopupArgs> args) {
  PopupOf<MessagePopupArgs>::Show(args);
  // The manager sets the close handling afresh at every showing, also when the popup comes back from
  // a suspension: the caller's action is added each time, after it, so that it runs last and is never
  // lost to a popup forced in between.
  auto typed = std::dynamic_pointer_cast<MessagePopupArgs>(args);
  if (!typed || !typed->OnClose) return;
  // Copied out before Closed is replaced, because a function that called Closed itself would call
  // itself without end. Both copies are held by value and do not depend on the arguments living
  // on.
  std::function<void()> managed = Closed;
  std::function<void()> last = typed->OnClose;
  Closed = [managed, last] {
    if (managed) managed();
    last();
  };
}

void MessagePopup::OnCloseClick() {
  if (CurrentState() == State::Opened) Close();
}

void MessagePopup::OnConfirmClick() {
  if (CurrentState() != State::Opened) return;
  std::function<void()> confirm = _onConfirm;
  // The action runs before the close, so the popup is still open while it works. The copy lets it
  // start a new showing that replaces _onConfirm.
  if (confirm) confirm();
  Close();
}

void MessagePopup::Describe(platform::Fields<MessagePopup>& f) {
  f.Optional("_text", &MessagePopup::_text)
      .Optional("_titleGroup", &MessagePopup::_titleGroup)
      .Optional("_title", &MessagePopup::_title)
      .Optional("_text2", &MessagePopup::_text2)
      .Optional("_closeButton", &MessagePopup::_closeButton)
      .Optional("_confirmButton", &MessagePopup::_confirmButton)
      .Optional("_backdrop", &MessagePopup::_backdrop)
      .Optional("_dialog", &MessagePopup::_dialog)
      .Optional("defaultAlpha", &MessagePopup::_defaultAlpha)
      .Method("OnCloseClick", &MessagePopup::OnCloseClick)
      .Method("OnConfirmClick", &MessagePopup::OnConfirmClick)
      .Method("OnBackdropClick", &MessagePopup::OnBackdropClick);
}

// The base call replaces null arguments only in its own copy of the pointer, so they are tested
// again here. A name is set even without a picture, or the previous message's picture would stay.
void MessageWithIconPopup::OnShow(std::shared_ptr<MessagePopupArgs> args) {
  MessagePopup::OnShow(args);
  if (gui::ImageBind* image = _image.Get())
    image->SetSpriteName(args && args->Image ? *args->Image : std::string("<Empty>"));
}

void MessageWithIconPopup::Describe(platform::Fields<MessageWithIconPopup>& f) {
  f.Optional("_image", &MessageWithIconPopup::_image);
}

// The plain form has no title and no confirm button, only the close button with "OK". An empty
// onClose is allowed: Show then leaves the close handling as it is.
void ShowMessagePopup(IPopupManager& popups, std::string message, std::function<void()> onClose) {
  auto args = std::make_shared<MessagePopupArgs>();
  args->Text = std::move(message);
  args->OnClose = std::move(onClose);
  popups.ShowPopup<MessagePopup>(std::move(args));
}

}  // namespace orvik::ui
