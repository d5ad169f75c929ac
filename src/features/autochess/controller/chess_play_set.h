// The card actions of a battle round that play side by side on the board: each action either joins
// the set, starting a tenth or a fifth of a second after the one before, or waits until the set has
// played out, so that actions on the same cards never overlap unless they look alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "battle_engine/enums.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutine;
class RoutinesSet;
}  // namespace orvik::generic
namespace orvik::features::battler {
class BattlerActionSourcePlayback;
}
namespace orvik::battle_engine {
class AbstractAbilityResult;
}

namespace orvik::features::autochess {

// What the set reads of one card action.
struct ChessPlayStep {
  enum class Look : std::uint8_t { Other, StatBuff, StatDebuff, SelfPacked, Silence };

  std::int32_t AbilityId = 0;
  battle_engine::AbilityType Type = battle_engine::AbilityType::PhysicalAttack;
  std::int32_t Source = -1;
  std::vector<std::int32_t> Affected;
  Look Kind = Look::Other;
  // The one card the action strikes; -1 when it strikes several or is no attack.
  std::int32_t SingleTarget = -1;

  // The action of `result` played by the card at `source`, as its playback shows it; no playback
  // is an action of no look and no single target.
  static ChessPlayStep Of(const battle_engine::AbstractAbilityResult& result, std::int32_t source,
                          const battler::BattlerActionSourcePlayback* playback);
};

// The position every hit shares; -1 for none or for hits on different cards.
std::int32_t GetIdIfOnlySameTarget(const std::vector<std::int32_t>& positions);

class ChessPlaySet {
 public:
  static constexpr float Step = 0.1F;
  static constexpr float AlikeStep = 0.2F;

  ChessPlaySet();

  // The delay step after which the action starts beside the set; none when the set must play out
  // before it.
  std::optional<float> JoinStep(const ChessPlayStep& step) const;
  // Adds the action's routine behind the delay so far, grown by `delayStep` unless the set is empty.
  // A joined action becomes the latest one; after a play-out there is none.
  void Add(std::shared_ptr<generic::IRoutine> action, const ChessPlayStep& step, float delayStep,
           bool joined);
  // Plays every action of the set to its end, then empties it.
  generic::Steps PlayOut();
  void Clear();

  bool Empty() const { return _count == 0; }
  float Delay() const { return _delay; }
  const std::set<std::int32_t>& Affected() const { return _affected; }

 private:
  std::shared_ptr<generic::RoutinesSet> _set;
  std::set<std::int32_t> _affected;
  std::optional<ChessPlayStep> _latest;
  float _delay = 0;
  std::size_t _count = 0;
};

}  // namespace orvik::features::autochess
