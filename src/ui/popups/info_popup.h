#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class Button;
class Label;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui

namespace orvik::model {
struct LootUIItemData;
}  // namespace orvik::model

namespace orvik::ui {

// What the information popup shows and does.
class InfoPopupArgs : public PopupArgs {
 public:
  InfoPopupArgs() = default;
  // A text without a title, and what runs when it closes.
  InfoPopupArgs(std::string text, std::function<void()> onClose);
  // A text with an avatar and a button; a back button only when a back title is given.
  InfoPopupArgs(std::string text, std::string icon, std::string buttonTitle, std::string backTitle,
                std::function<void()> onBack);
  // A text with only a back button.
  InfoPopupArgs(std::string text, std::string backTitle, std::function<void()> onBack);

  std::string Title;
  std::string Info;
  bool HideTitle = false;
  // Empty shows "UI_hero03".
  std::string AvatarIconName;
  bool ButtonDisabled = false;
  bool ButtonHidden = false;
  bool ButtonAlt = false;
  // Empty shows the localised "OK".
  std::string ButtonTitle;
  bool BackButton = false;
  // Empty shows the localised "BACK".
  std::string BackButtonTitle;
  std::shared_ptr<const model::LootUIItemData> LootData;
  std::function<void()> ButtonClicked;
  std::function<void()> BackClicked;
  // The buttons do not close the popup.
  bool SkipClose = false;
  // The back key and taps outside do nothing.
  bool TryCloseLocked = false;
  bool ShowTerms = false;
};

// The general information popup: title, text, avatar, a main button (and its copy placed elsewhere),
// an optional back button, one loot item and the terms link.
class InfoPopup final : public PopupOf<InfoPopupArgs> {
 public:
  static constexpr std::string_view DefaultAvatar = "UI_hero03";

  void OnButtonClick();
  void OnBackClick();
  void OnTermsClick();
  void OnBackdropClick() { TryClose(); }
  bool TryClose() override;

  static void Describe(platform::Fields<InfoPopup>& f);

 protected:
  void OnShow(std::shared_ptr<InfoPopupArgs> args) override;

 private:
  generic::Ref<platform::Node> _titleRow;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Node> _termsRow;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Button> _buttonAlt;
  generic::Ref<platform::Node> _buttonAltRoot;
  generic::Ref<gui::ImageBind> _avatar;
  generic::Ref<platform::Button> _backButton;
  generic::Ref<platform::Node> _lootRow;
  generic::Ref<gui::ImageBind> _lootIcon;
  generic::Ref<platform::Label> _lootText;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  PanelPlaceStand _stand;

  std::function<void()> _buttonClicked;
  std::function<void()> _backClicked;
  bool _skipClose = false;
  bool _tryCloseLocked = false;
};

}  // namespace orvik::ui
