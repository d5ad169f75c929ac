/*
 * Builds the network settings from two tables: single numbers come from the constants, and the
 * chat rules come from the chat restrictions table. Configure starts from the defaults and
 * overwrites only what it can read, collecting a report for each required key it can't use. The
 * HTTP/2 idle time is not stored but handed straight to the callback, so that callback must be set
 * before Configure runs.
 */
#include "config/networking/networking_config.h"

#include <optional>
#include <stdexcept>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/debug/debug.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// Maps a chat cell to its kind regardless of case and surrounding blanks, so " Global" gives
// ChatType::Common. Another name gives nullopt, which makes Configure skip the row.
std::optional<ChatType> ChatOf(std::string_view cell) {
  const std::string name = cell_text::Lower(cell_text::Trim(cell));
  if (name == "global") return ChatType::Common;
  if (name == "local") return ChatType::Local;
  if (name == "clanmembers") return ChatType::Clan;
  if (name == "clanleaders") return ChatType::ClanLeaders;
  return std::nullopt;
}

}  // namespace

generic::Steps NetworkingConfig::Configure(bool, ConfigTables tables) {
  _reports.clear();
  networking_detail::Settings& v = Building();
  // Restores the defaults and empties both chat maps, so a required key that can't be used falls
  // back to its default and not to an earlier value.
  v = networking_detail::Settings();
  const auto& constants = static_cast<const ConstantsConfigTable&>(
      SingleTable(tables, tables::ConstantsConfigTable, "Can't find ConstantsConfigTable!"));
  const auto* data = constants.Data();
  // Present: held, an integer, and above 0.
  auto present = [&](std::string_view key) -> std::optional<int32_t> {
    if (data == nullptr) return std::nullopt;
    auto found = data->find(std::string(key));
    if (found == data->end()) return std::nullopt;
    // The non-throwing parse turns malformed text into an empty optional, so "abc", "0" and "-3"
    // are all treated like a missing key.
    std::optional<int32_t> value = generic::try_parse::ToInt(found->second);
    return value && *value > 0 ? value : std::nullopt;
  };
  // Pairs each key with the member it fills, so one loop handles them all; a new required key
  // needs only a line here and a default in Settings.
  const std::pair<const char*, int32_t networking_detail::Settings::*> required[] = {
      {"create_clan_bottles_price", &networking_detail::Settings::CreateClanBottlesPrice},
      {"create_clan_souls_price", &networking_detail::Settings::CreateClanSoulsPrice},
      {"net_timeout", &networking_detail::Settings::ValidationInterval},
      {"net_package", &networking_detail::Settings::ValidationPackage},
      {"net_ping", &networking_detail::Settings::ValidationPing},
      {"net_alive", &networking_detail::Settings::ValidationState}};
  for (const auto& [key, field] : required) {
    if (std::optional<int32_t> value = present(key)) {
      v.*field = *value;
    } else {
      std::string message = "Constants do not contain key " + std::string(key);
      generic::debug::LogError(message);
      _reports.push_back(std::move(message));
    }
  }
  // These keys are optional: the fallback is used without a report.
  v.ConnectionPing = present("net_pong").value_or(15);
  v.PongStatsInterval = present("net_stats").value_or(600);
  v.NewbieRetries = present("net_newbie").value_or(2);
  // Calling an empty std::function throws, so both keys are skipped when no callback was set.
  if (SetHttp2MaxIdleTime) {
    // The ping key drives the same idle time and, read later, wins.
    if (std::optional<int32_t> seconds = present("bhttp_kpl")) SetHttp2MaxIdleTime(*seconds);
    if (std::optional<int32_t> seconds = present("bhttp_png")) SetHttp2MaxIdleTime(*seconds);
  }

  const ConfigTable& chats =
      SingleTable(tables, tables::ChatRestrictionsConfigTable, "Can't find ChatRestrictionsConfigTable");
  const auto header = chats.Header();
  // Columns are found by exact name, so their order in the table doesn't matter; -1 marks an
  // absent one.
  auto column = [&](std::string_view name) {
    for (size_t i = 0; i < header.size(); ++i) {
      if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
  };
  const int chat = column("chat"), level = column("level"), influence = column("influence");
  const int levelUs = column("levelus"), influenceUs = column("influenceus");
  // An absent column (-1) or a row too short to reach it gives 0, so a table without "levelus"
  // still yields a second rule set, with level 0.
  auto number = [](const CsvRow& row, int index) {
    return index >= 0 && static_cast<size_t>(index) < row.size() ? generic::parse::ToInt(row[index]) : 0;
  };
  for (const CsvRow& row : chats.Rows()) {
    if (chat < 0 || static_cast<size_t>(chat) >= row.size()) continue;
    std::optional<ChatType> kind = ChatOf(row[chat]);
    if (!kind) continue;
    // The "us" columns feed the rules that GetChatRestrictions returns for setting 1. A later row
    // for the same chat replaces the earlier one in both maps.
    v.second[*kind] = {number(row, levelUs), number(row, influenceUs)};
    v.general[*kind] = {number(row, level), number(row, influence)};
  }
  co_return;
}

}  // namespace orvik::config
