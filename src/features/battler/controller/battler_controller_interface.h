// The service that shows a battle the server computed: it takes the record from a command, plays it
// on the battle scene and hands the screen back through the command's exit callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/battler/controller/battler_reinforcement_settings.h"
#include "features/battler/parties/battler_party_selector.h"
#include "generic/routines/steps.h"
#include "model/battler/battle_state.h"
#include "model/events/battler_events.h"
#include "model/missions/mission_id.h"

namespace orvik::model {
class BattleStep;
struct BattleResult;
struct BattlerBattleData;
}  // namespace orvik::model

namespace orvik::features::battler {

// What a siege or labyrinth battle did to its boss, as the result panel shows it.
struct BossSiegeHitResult {
  std::int64_t Hp = 0;
  float HpPercent = 0;
  std::int64_t HpTotal = 0;
  float HpTotalPercent = 0;
};

class IBattlerController {
 public:
  using ExitCallback = std::function<void()>;
  virtual ~IBattlerController() = default;

  // The kind of battle on screen; Undefined while none is shown.
  virtual model::BattlerBattleType Mode() const = 0;
  // A league match, all its battles in a row; `onExit` runs once when the player skips or leaves.
  virtual void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                               const std::string& selfPlayerId, bool showLocation, ExitCallback onExit) = 0;
  // One siege battle; lair sieges pass the default mode and siege id 8000.
  virtual void ShowBossSiege(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                             BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                             BattlerPartySelector::Mode mode, ExitCallback onExit) = 0;
  virtual void ShowLabyrinth(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                             BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                             ExitCallback onExit) = 0;
  using StepPtr = std::shared_ptr<model::BattleStep>;
  // One step of a live or replayed realm battle; `onContinue` runs once it has been played.
  // `initialStep` sets the battle up and, live, catches up with the time since the step began.
  virtual void ShowRealmBattle(StepPtr step, bool initialStep, const model::MissionId& missionId,
                               std::int32_t realmId, std::optional<BattlerReinforcementSettings> reins,
                               std::function<void()> onContinue, ExitCallback onExit, bool isReplay) = 0;
  // The whole realm battle's result; ends when the player leaves it. `selfSide` is true for the
  // attacking clan, false for the defending one, none for neither.
  virtual generic::Steps ShowRealmBattleFinished(std::optional<bool> selfSide, model::BattleProgress state,
                                                 model::MissionId missionId) = 0;
  // The rewinder's access to the stored steps; both empty switch it off.
  virtual void SetRewindFuncs(std::function<StepPtr(std::int64_t)> getNearestStep,
                              std::function<void(std::int64_t)> resetToStep) = 0;
  // A step the rewinder asked for has arrived.
  virtual void TrySetWaitingSnapshot(StepPtr step) = 0;
  // How far the playback is, 0 to 1.
  virtual float RoundProgress() const = 0;
  virtual void HideBattle() = 0;
  // The scene's fade: with `fadeOut` the black overlay clears over `duration`, else it darkens.
  virtual generic::Steps Fade(bool fadeOut, float duration) = 0;
};

}  // namespace orvik::features::battler
