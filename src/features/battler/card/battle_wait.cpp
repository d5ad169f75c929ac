/*
 * Implements a wait that is advanced by MoveNext and ends on elapsed time, on a predicate or on
 * whichever comes first. The factories choose the kind and the starting time; each timed step then
 * takes off the frame time and checks the drop flags. Once a step returns false the wait stays
 * ended, and there is no way to restart it.
 */
#include "features/battler/card/battle_wait.h"

#include "generic/debug/errors.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"

namespace orvik::features::battler {

bool BattleWait::DropTime = false;

namespace {
constexpr float kStillFrameStep = 0.1F;
}

BattleWait::BattleWait(Kind kind, float remaining, Predicate predicate)
    : _kind(kind), _remaining(remaining), _predicate(std::move(predicate)) {}

std::shared_ptr<BattleWait> BattleWait::Seconds(float seconds) {
  // The first step normally comes in the frame that made the wait and takes that frame's time off.
  const float delta = generic::RoutineClock().ScaledFrameTime();
  return std::shared_ptr<BattleWait>(new BattleWait(Kind::Seconds, seconds + (delta > 0 ? delta : 0), {}));
}

std::shared_ptr<BattleWait> BattleWait::Timeout(float seconds, Predicate predicate) {
  const float delta = generic::RoutineClock().ScaledFrameTime();
  return std::shared_ptr<BattleWait>(
      new BattleWait(Kind::Timeout, seconds + (delta > 0 ? delta : 0), std::move(predicate)));
}

std::shared_ptr<BattleWait> BattleWait::While(Predicate predicate) {
  return std::shared_ptr<BattleWait>(new BattleWait(Kind::Predicate, 0, std::move(predicate)));
}

std::shared_ptr<BattleWait> BattleWait::Null() {
  // One object can serve every caller because MoveNext returns at `_ended` before it changes
  // anything.
  static const std::shared_ptr<BattleWait> ended = [] {
    auto wait = std::shared_ptr<BattleWait>(new BattleWait(Kind::Predicate, 0, {}));
    wait->_ended = true;
    return wait;
  }();
  return ended;
}

bool BattleWait::Dropping() const { return DropTime || generic::Wait::DropTime; }

void BattleWait::CountDown() {
  const float delta = generic::RoutineClock().ScaledFrameTime();
  // The fixed step keeps a timed wait moving when the clock stands still: 0.25 seconds goes to
  // 0.15, 0.05 and then below 0, so the third step ends it.
  _remaining -= delta > 0 ? delta : kStillFrameStep;
}

bool BattleWait::MoveNext() {
  if (_ended) return false;
  bool goOn = false;
  switch (_kind) {
    case Kind::Predicate:
      // An empty predicate ends this kind at its first step.
      goOn = _predicate && _predicate();
      break;
    case Kind::Seconds:
      CountDown();
      goOn = _remaining > 0 && !Dropping();
      break;
    case Kind::Timeout:
      CountDown();
      // The predicate is asked last, so it is not called on a step where the time has run out or
      // waits are being dropped. Without a predicate only those two can end the wait.
      goOn = _remaining > 0 && !Dropping() && !(_predicate && _predicate());
      break;
  }
  if (!goOn) _ended = true;
  return goOn;
}

generic::Steps WaitSeconds(float seconds) { co_yield BattleWait::Seconds(seconds); }

void BattleWait::Reset() { throw generic::NotSupportedError("BattleWait cannot be restarted"); }

}  // namespace orvik::features::battler
