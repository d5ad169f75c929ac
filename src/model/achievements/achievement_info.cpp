/*
 * Builds the progress text of one achievement, empty without an entry.
 */
#include "model/achievements/achievement_info.h"

#include <algorithm>

#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"

namespace orvik::model {

std::string AchievementInfo::ToString() const {
  if (!Entry) return {};
  generic::Quad shown = std::min(Progress, Entry->Value);
  // Progress 250 towards 200 is held at 200 and gives 100.0%; a target of zero or less gives 0 and
  // avoids the division.
  double share = Entry->Value > generic::Quad::Zero ? static_cast<double>(shown / Entry->Value) * 100 : 0;
  return generic::BigNumber::ShortenToString(shown) + "/" +
         generic::BigNumber::ShortenToString(Entry->Value) + " (" + generic::FormatDouble(share, "#0.0") +
         "%)";
}

}  // namespace orvik::model
