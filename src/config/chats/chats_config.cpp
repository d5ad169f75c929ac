/*
 * Joins the chat locales and the realms into one staged set of data: the local chats in order, and
 * each realm's prefix and custom chats by realm id. Choosing a local chat then needs both halves,
 * as the locale picks the chat and the realm must offer it.
 */
#include "config/chats/chats_config.h"

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"

namespace orvik::config {

generic::Steps ChatsConfig::Configure(bool, ConfigTables tables) {
  const auto& locales = GetTableOrThrowEx(tables, tables::ChatLocalesConfigTable);
  const auto& realms = GetTableOrThrowEx(tables, tables::RealmConfigTable);
  chats_detail::Data& data = Building();
  data.localChats = locales.LocalChats();
  for (const RealmConfig& realm : realms.GetAll()) {
    // A later realm with the same id replaces the earlier one.
    data.realms[realm.Id] = {realm.ChatPrefix, realm.CustomChats};
  }
  co_return;
}

LocalChatChoice ChatsConfig::TrySelectLocalChat(int32_t realmId, std::string_view locale) const {
  // The locale is raised to upper case to match the listed ones, so callers may pass it in either
  // case.
  const std::string upper = cell_text::Upper(locale);
  const chats_detail::Data& data = Live();
  for (const LocalChatEntry& chat : data.localChats) {
    if (!chat.Locales.contains(upper)) continue;
    const auto realm = data.realms.find(realmId);
    if (realm != data.realms.end() && realm->second.CustomChats.contains(chat.ChatName)) {
      return {chat.ChatName, chat.Flag};
    }
    break;
  }
  return {};
}

std::string ChatsConfig::GetRealmChatPrefix(int32_t realmId) const {
  const auto realm = Live().realms.find(realmId);
  return realm == Live().realms.end() ? std::string() : realm->second.ChatPrefix;
}

}  // namespace orvik::config
