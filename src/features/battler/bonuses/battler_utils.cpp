#include "features/battler/bonuses/battler_utils.h"

#include "localization/localization_interface.h"

namespace orvik::features::battler::battler_utils {

std::string GetAllianceGroupTitle(std::int32_t groupId, const localization::ILocalization& localization) {
  return localization.Get("ALLIANCE_NAME_" + std::to_string(groupId));
}

}  // namespace orvik::features::battler::battler_utils
