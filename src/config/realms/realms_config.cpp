/*
 * Keeps realm rows by id and answers lookups with copies, so a caller's changes do not reach the
 * stored rows.
 */
#include "config/realms/realms_config.h"

#include "config/definitions/table_kinds.h"

namespace orvik::config {

generic::Steps RealmsConfig::Configure(bool, ConfigTables tables) {
  realms_detail::Data& data = Building();
  // Starts from empty, so no row from earlier contents of the data can survive.
  data = realms_detail::Data();
  const auto& table = GetTableOrThrowEx(tables, tables::RealmConfigTable);
  for (RealmConfig& realm : table.GetAll()) data.realms.Set(realm.Id, std::move(realm));
  co_return;
}

RealmConfig RealmsConfig::GetConfig(std::int32_t realmId) const {
  if (const RealmConfig* realm = Live().realms.Find(realmId)) return *realm;
  RealmConfig unknown;
  unknown.Id = realmId;
  return unknown;
}

std::optional<RealmConfig> RealmsConfig::FindConfig(std::int32_t realmId) const {
  if (const RealmConfig* realm = Live().realms.Find(realmId)) return *realm;
  return std::nullopt;
}

bool RealmsConfig::CanSwitchRealmFrom(std::int32_t realmId) const {
  const RealmConfig current = GetConfig(realmId);
  // The realm itself is left out by id, so a realm alone in its group gives false. An unknown id
  // is compared through the default row's group.
  for (const auto& [id, realm] : Live().realms)
    if (id != current.Id && realm.Group == current.Group) return true;
  return false;
}

}  // namespace orvik::config
