// The one popup of the world map's custom levels: it shows the panel that its arguments' type and
// location choose, and its buttons run the arguments' actions before it closes.
#pragma once

#include <functional>
#include <memory>

#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup_args.h"
#include "generic/lifetime/ref.h"
#include "ui/popups/popup.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::world_map {

class CustomLevelUIPopup final : public ui::PopupOf<CustomLevelPopupArgs> {
 public:
  generic::Ref<CustomLevelUIPopupBoss> _boss;
  generic::Ref<CustomLevelUIPopupSimple> _simple;
  generic::Ref<CustomLevelUIPopupLevelPack> _levelPack;
  generic::Ref<CustomLevelUIPopupTimer> _timer;
  generic::Ref<CustomLevelUIPopupInfo> _info;

  void Init() override;
  static void Describe(platform::Fields<CustomLevelUIPopup>& f);

  WorldMapPopupType Type() const { return _type; }
  void OnOkButtonClick();
  void OnBackButtonClick();
  void OnCancelButtonClick();
  void OnBuyButtonClick();

 protected:
  void OnShow(std::shared_ptr<CustomLevelPopupArgs> args) override;

 private:
  WorldMapPopupType _type = WorldMapPopupType::None;
  std::function<void()> _onOk, _onCancel, _onBuy;
  bool _wired = false;
};

// Queues the custom-level popup; `onAllPopupsClosed` runs once the queue next runs empty.
void ShowCustomLevelPopup(ui::IPopupManager& popups, std::shared_ptr<CustomLevelPopupArgs> args,
                          std::function<void()> onAllPopupsClosed = {});

}  // namespace orvik::features::world_map
