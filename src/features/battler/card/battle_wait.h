#pragma once

#include <functional>
#include <memory>

#include "generic/routines/enumerator.h"
#include "generic/routines/steps.h"

namespace orvik::features::battler {

// The battle's own wait: it counts frame time step by step (a tenth of a second for a step whose
// frame time is 0), so a battle driven to its end within one frame still finishes every wait.
class BattleWait final : public generic::IEnumerator {
 public:
  using Predicate = std::function<bool()>;

  static std::shared_ptr<BattleWait> Seconds(float seconds);
  // Ends after `seconds` or as soon as the predicate holds.
  static std::shared_ptr<BattleWait> Timeout(float seconds, Predicate predicate);
  static std::shared_ptr<BattleWait> While(Predicate predicate);
  // One shared wait that has already ended.
  static std::shared_ptr<BattleWait> Null();

  bool MoveNext() override;
  // A battle wait cannot be started again.
  [[noreturn]] void Reset();

  // While set, every timed battle wait ends at its next step; the framework's own drop flag, set
  // while routines are driven to their end within one call, counts the same.
  static bool DropTime;

 private:
  enum class Kind { Predicate, Seconds, Timeout };
  BattleWait(Kind kind, float remaining, Predicate predicate);
  bool Dropping() const;
  void CountDown();

  Kind _kind;
  float _remaining;
  Predicate _predicate;
  bool _ended = false;
};

// A body that waits `seconds` of battle time.
generic::Steps WaitSeconds(float seconds);

}  // namespace orvik::features::battler
