/*
 * Builds the one-line text form of a modifier, with enums by name and the value in shortened
 * big-number notation.
 */
#include "model/stats/clicker_stats.h"

#include <fmt/format.h>

#include "generic/enums/enums.h"
#include "generic/numbers/big_number.h"

namespace orvik::model {

std::string StatsModifier::ToString() const {
  return fmt::format("[{}][{}][{}][{}]", generic::EnumToString(Type), generic::EnumToString(Element),
                     generic::EnumToString(Target), generic::BigNumber::ShortenToString(Value));
}

}  // namespace orvik::model
