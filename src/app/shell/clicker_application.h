#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/base_application.h"
#include "generic/enums/enums.h"

namespace orvik::platform {
struct FontSet;
}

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
  // The font that every text of the game is drawn with, its fallback faces included; null when the
  // installed fonts are missing. Screens with a font of their own take its fallbacks.
  static inline const platform::FontSet* MainFont = nullptr;
  // Logs a warning of the application.
  static void Message(std::string_view message);

  void Init() override;
  generic::Steps StartGame() override;
  void OnQuit() override;

  ClickerFacade* Facade() const { return _facade.get(); }
  // Stops the routines, shuts the facade down, and only then lets it go.
  void Shutdown();

  // Started by `Init`: after a frame, the orientation switch, then the forcing of the game's
  // orientation, twice over.
  static generic::Steps OrientationRoutine();

 protected:
  void OnAwake() override;

 private:
  // The canvases' shared font set: the localisation's font, whose chain already holds the fallback faces.
  const platform::FontSet* _font = nullptr;
  std::unique_ptr<ClickerFacade> _facade;
};

}  // namespace orvik::app
