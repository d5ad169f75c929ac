// Which local chat a player of a realm and locale joins, and the prefix of a realm's chat channels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/definitions/processed_tables.h"
#include "config/tables/configurable.h"

namespace orvik::config {

// A local chat's name and flag; both absent when no local chat applies.
using LocalChatChoice = std::pair<std::optional<std::string>, std::optional<std::string>>;

class IChatsConfig {
 public:
  virtual ~IChatsConfig() = default;
  virtual LocalChatChoice TrySelectLocalChat(int32_t realmId, std::string_view locale) const = 0;
  // Empty for a realm the tables do not know.
  virtual std::string GetRealmChatPrefix(int32_t realmId) const = 0;
};

namespace chats_detail {
struct RealmChats {
  std::string ChatPrefix;
  std::unordered_set<std::string> CustomChats;
};
struct Data {
  std::vector<LocalChatEntry> localChats;
  std::unordered_map<int32_t, RealmChats> realms;
};
}  // namespace chats_detail

class ChatsConfig final : public StagedConfigurable<chats_detail::Data>, public IChatsConfig {
 public:
  // Fails when the chat locales or the realms table is missing.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  // Only the first local chat that lists the locale is considered, even when the realm offers a later one.
  LocalChatChoice TrySelectLocalChat(int32_t realmId, std::string_view locale) const override;
  std::string GetRealmChatPrefix(int32_t realmId) const override;
};

}  // namespace orvik::config
