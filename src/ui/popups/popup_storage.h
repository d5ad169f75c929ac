#pragma once

#include <typeindex>
#include <unordered_map>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::platform {
class World;
}  // namespace orvik::platform

namespace orvik::ui {

// The popups of the loaded scenes by class, built once from their placeholders when injected.
class PopupStorage final : public IPopupStorage, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(platform::World, World);

  Popup* GetPopup(std::type_index type) override;
  const std::unordered_map<std::type_index, generic::Ref<PopupRef>>& Popups() const override {
    return _popups;
  }
  void OnInjected() override;

 private:
  std::unordered_map<std::type_index, generic::Ref<PopupRef>> _popups;
};

}  // namespace orvik::ui
