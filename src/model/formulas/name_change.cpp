/*
 * Prices a rename by the earlier ones, testing the cap before narrowing so that huge counts cannot
 * overflow.
 */
#include "model/formulas/name_change.h"

namespace orvik::model::name_change {

std::int32_t Cost(std::int64_t changesMade) {
  if (changesMade <= 0) return 0;
  return changesMade >= kCap / kStep ? kCap : static_cast<std::int32_t>(changesMade) * kStep;
}

}  // namespace orvik::model::name_change
