// The service that shows a battle the server computed: it takes the record from a command, plays it
// on the battle scene and hands the screen back through the command's exit callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "generic/routines/steps.h"
#include "model/events/battler_events.h"

namespace orvik::model {
struct BattlerBattleData;
}

namespace orvik::features::battler {

class IBattlerController {
 public:
  using ExitCallback = std::function<void()>;
  virtual ~IBattlerController() = default;

  // The kind of battle on screen; Undefined while none is shown.
  virtual model::BattlerBattleType Mode() const = 0;
  // A league match, all its battles in a row; `onExit` runs once when the player skips or leaves.
  virtual void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                               const std::string& selfPlayerId, bool showLocation, ExitCallback onExit) = 0;
  // How far the playback is, 0 to 1.
  virtual float RoundProgress() const = 0;
  virtual void HideBattle() = 0;
  // The scene's fade: with `fadeOut` the black overlay clears over `duration`, else it darkens.
  virtual generic::Steps Fade(bool fadeOut, float duration) = 0;
};

}  // namespace orvik::features::battler
