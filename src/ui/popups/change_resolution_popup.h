#pragma once

#include <memory>

#include "engine/monitor/resolutions.h"
#include "platform/render/color.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class Button;
class Label;
class Toggle;
}  // namespace orvik::platform

namespace orvik::ui {

// The resolution popup takes no arguments of its own.
class ChangeResolutionUIPopupArgs : public PopupArgs {};

// Lets the player of a desktop build step through the display's sizes and choose a window or full screen.
// Asked from the settings, it stands over them in the right panel's place across the wide screen.
class ChangeResolutionUIPopup final : public PopupOf<ChangeResolutionUIPopupArgs> {
 public:
  bool FullScrean = false;
  engine::Resolution SelectedResolution;

  void OnPrevClick();
  void OnNextClick();
  void OnYesClick();
  void OnBackClick();
  void OnBackdropClick() { TryClose(); }
  void OnWindowedChanged(bool windowed);
  // Writes the selected size, in the current size's colour when it is the current one; the arrows stand
  // while there is another size to step to.
  void Refresh();

  static void Describe(platform::Fields<ChangeResolutionUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<ChangeResolutionUIPopupArgs> args) override;

 private:
  generic::Ref<platform::Label> _resolutionText;
  platform::Color _currentColor{1, 1, 1, 1};
  platform::Color _otherColor{1, 1, 1, 1};
  generic::Ref<platform::Toggle> _windowed;
  generic::Ref<platform::Button> _prevButton, _nextButton;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  PanelPlaceStand _stand;
};

// Queues the resolution popup with fresh arguments and no close callback.
void ShowChangeResolutionPopup(class IPopupManager& popups);

}  // namespace orvik::ui
