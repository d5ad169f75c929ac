#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class Button;
class Graphic;
class Label;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui

namespace orvik::ui {

class IPopupManager;

// What a message shows and does.
class MessagePopupArgs : public PopupArgs {
 public:
  // The backdrop is drawn fully opaque.
  bool FullAlpha = false;
  // Runs last when the popup closes.
  std::function<void()> OnClose;
  // Shows the confirm button, and runs when it is pressed.
  std::function<void()> OnConfirm;
  std::string Text;
  // A sprite name; only the message with an icon shows it.
  std::optional<std::string> Image;
  // None hides the title row.
  std::optional<std::string> Title;
  // None shows the plain "OK".
  std::optional<std::string> ButtonTitle;
  std::optional<std::string> ConfirmButtonTitle;
  // Named values for popups that list them; the plain message ignores them.
  std::map<std::string, std::string> Params;
};

// Opens the link under a tap on its label in the browser; only web addresses are ever opened.
class MessageLinkOpener final : public platform::Component, public platform::IPointerClickHandler {
 public:
  // Where links go; the browser unless a test or the shell sets another.
  using Opener = std::function<bool(const std::string& url)>;
  static void SetOpener(Opener opener);
  static bool Open(const std::string& url);

  void OnPointerClick(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<MessageLinkOpener>& f);
};

// A message with a title, a close button and an optional confirm button.
class MessagePopup : public PopupOf<MessagePopupArgs> {
 public:
  void Show(std::shared_ptr<PopupArgs> args) override;
  void OnCloseClick();
  void OnConfirmClick();
  void OnBackdropClick() { TryClose(); }

  static void Describe(platform::Fields<MessagePopup>& f);

 protected:
  void OnShow(std::shared_ptr<MessagePopupArgs> args) override;
  void OnClose() override { _onConfirm = nullptr; }

 private:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _titleGroup;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text2;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Button> _confirmButton;
  generic::Ref<platform::Graphic> _backdrop;
  generic::Ref<platform::Node> _dialog;
  float _defaultAlpha = 0.8F;
  // Over a screen in the side panel's place of the wide layout the message stands in that place.
  PanelPlaceStand _stand;
  std::function<void()> _onConfirm;
};

// A message with a picture above it.
class MessageWithIconPopup final : public MessagePopup {
 public:
  static void Describe(platform::Fields<MessageWithIconPopup>& f);

 protected:
  void OnShow(std::shared_ptr<MessagePopupArgs> args) override;

 private:
  generic::Ref<gui::ImageBind> _image;
};

// Queues a plain message, not forced, with no empty-queue action.
void ShowMessagePopup(IPopupManager& popups, std::string message, std::function<void()> onClose = {});

}  // namespace orvik::ui
