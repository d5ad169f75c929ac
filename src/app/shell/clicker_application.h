#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/base_application.h"
#include "generic/enums/enums.h"

namespace orvik::app {

class ClickerFacade;

ORVIK_ENUM(ClickerDisplayType, std::int32_t, Standard = 0, Enhanced = 1)

// The game's application object: its one-time set-up once the main scene is loaded, and the start of
// the game, which builds the facade.
class ClickerApplication final : public BaseApplication {
 public:
  ClickerApplication();
  ~ClickerApplication() override;

  static inline ClickerDisplayType Type = ClickerDisplayType::Standard;
  // Logs a warning of the application.
  static void Message(std::string_view message);

  void Init() override;
  generic::Steps StartGame() override;
  void OnQuit() override;

  ClickerFacade* Facade() const { return _facade.get(); }
  // Stops the routines, shuts the facade down, and only then lets it go.
  void Shutdown();

 protected:
  void OnAwake() override;

 private:
  generic::Steps OrientationRoutine();

  std::unique_ptr<ClickerFacade> _facade;
};

}  // namespace orvik::app
