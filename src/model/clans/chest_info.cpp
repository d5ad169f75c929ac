/*
 * Works out a chest's state and time left from the clock on each call, so neither value is stored
 * or needs refreshing.
 */
#include "model/clans/chest_info.h"

#include <algorithm>

namespace orvik::model {

ChestState ChestInfo::State() const {
  if (!IsBeingOpened()) return ChestState::Idle;
  // At the exact unlock moment the timer is already 0 but the state is still IsOpening.
  return _clock() > _unlockTime ? ChestState::Open : ChestState::IsOpening;
}

double ChestInfo::Timer() const {
  if (!IsBeingOpened()) return OpeningTime;
  return std::max(0.0, (_unlockTime - _clock()).TotalSeconds());
}

}  // namespace orvik::model
