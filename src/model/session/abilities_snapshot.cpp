/*
 * Collects the activation and cooldown times from a session reply, judging entries one by one so
 * that an unusable item costs only itself, and yields an empty snapshot when there is no list.
 */
#include "model/session/abilities_snapshot.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

AbilitiesSnapshot AbilitiesSnapshot::Parse(const Json& sessionData) {
  AbilitiesSnapshot snapshot;
  const Json* list = sessionData.IsObject() ? dict::GetList(sessionData, "clicker_abilities") : nullptr;
  if (list == nullptr) return snapshot;
  for (const Json& item : list->AsArray()) {
    if (!item.IsObject()) continue;
    std::int32_t id = dict::GetInt(item, "config_id");
    if (id == 0) continue;
    DateTime expires = dict::GetUniversalTime(item, "expires_at");
    DateTime created = dict::GetUniversalTime(item, "created_at");
    if (expires == DateTime::MinValue() || created == DateTime::MinValue()) continue;
    // When an ability is listed twice, the later usable entry replaces the earlier.
    snapshot.Data.insert_or_assign(static_cast<config::AbilityType>(id), std::pair{created, expires});
  }
  return snapshot;
}

}  // namespace orvik::model
