#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/popups/popup.h"

namespace orvik::ui {

// What the rating request shows: the layout by its index, and the two answers.
class RateGameUIPopupArgs : public PopupArgs {
 public:
  std::function<void()> OnOk;
  std::function<void()> OnBack;
  int Variant = 0;
};

// Asks the player to rate the game, in one of several layouts.
class RateGameUIPopup final : public PopupOf<RateGameUIPopupArgs> {
 public:
  void OnOkClick();
  void OnBackClick();
  void OnBackdropClick() { TryClose(); }

  static void Describe(platform::Fields<RateGameUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<RateGameUIPopupArgs> args) override;

 private:
  std::vector<generic::Ref<platform::Node>> _roots;
  std::function<void()> _onOk;
  std::function<void()> _onBack;
};

}  // namespace orvik::ui
