// Opens the castles screen on one castle, as a click on a castle's owner asks; closing it then goes
// back to the world map when the map was open.
#pragma once

#include <cstdint>

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"

namespace orvik::model {
class ICastlesMediator;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::realms {

class ShowCastlePopupCommand final : public framework::Command<std::int32_t> {
 public:
  DEPENDENCY(model::ICastlesMediator, Castles);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Execute(std::int32_t index) override;
};

}  // namespace orvik::features::realms
