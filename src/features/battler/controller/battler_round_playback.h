#pragma once
// The playback of a battle's rounds on the battle scene: each round packed into playable contents,
// each content played by the card action, group or bonus player that shows it, under a skip budget
// that runs actions at once, a pause between actions and a progress value.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "generic/routines/steps.h"

namespace orvik::features::battler {

class BattlerSceneController;

namespace battler_utils {

// Inserts at `index` the openings that the cards `result` brings onto the field use at once, each
// under its card's position; gives the next insertion index.
std::size_t AddOpeningAbilityResults(const battle_engine::AbilityResultPtr& result,
                                     std::vector<battle_engine::AttackResult>* list, std::size_t index,
                                     std::int32_t id);
// Inserts one opening when `abilities` holds any; gives the next insertion index.
std::size_t AddOpeningAbilityResult(std::vector<battle_engine::AttackResult>* list, std::size_t index,
                                    std::int32_t id,
                                    const std::optional<battle_engine::AbilityResultList>& abilities);

}  // namespace battler_utils

class BattlerRoundPlayback {
 public:
  explicit BattlerRoundPlayback(BattlerSceneController& scene) : _scene(&scene) {}

  // Seconds of actions still to run at once; each played action takes off its duration.
  float SkipTime = 0;
  bool Paused = false;
  // Plays a bonus change; set by the battle bonuses.
  std::function<generic::Steps(const battle_engine::BonusResult&)> BonusAction;

  float RoundProgress() const { return _roundProgress; }
  BattlerSceneController* Scene() const { return _scene; }

  generic::Steps BattleRoutine(std::vector<battle_engine::RoundResult> rounds,
                               std::function<void(std::int32_t)> roundStarted = {});
  // Plays `routine` at once when it fits into the skip budget, else over frames, holding while paused.
  generic::Steps PlayWithSkip(std::shared_ptr<generic::IRoutine> routine, float duration);
  generic::Steps AppearCards(bool skipEffects);
  static generic::Steps PlayWithDelay(float delay, generic::Steps routine);
  // Holds, a frame at a time, for as long as the playback is paused.
  generic::Steps WhilePaused();

 private:
  generic::Steps PlayAttack(std::shared_ptr<battle_engine::AttackResult> attack);

  BattlerSceneController* _scene;
  float _roundProgress = 0;
};

}  // namespace orvik::features::battler
