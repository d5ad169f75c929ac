/*
 * Flattens the lair's log into timeline records. Each entry's type text is matched first, and the
 * type decides which keys are read: a feeding entry fans out into one record for each user, while
 * clan and portal entries give at most one. An entry of unknown type or without its needed object
 * adds nothing and does not stop the rest.
 */
#include "model/realm/lair_history.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

// Stands in for the name of a user when none is read.
constexpr const char* kNoName = "Непревзойденный Супер-Красавчик!";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Only ASCII letters change, whatever the locale; other bytes pass through untouched.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

LairUpgradeUser LairUpgradeUser::Parse(const std::string& id, const Json& data) {
  return LairUpgradeUser{id, dict::GetInt(data, "exp"),
                         dict::GetText(data, "name", kNoName).value_or(kNoName)};
}

LairUpgradeType ParseLairUpgradeType(std::string_view text) {
  // The digits are one below the enum's values ("0" is Upgrade, which is 1), so they must be
  // looked up, not cast. A new pair needs the array size raised as well.
  static constexpr std::array<std::pair<std::string_view, LairUpgradeType>, 14> kTypes{{
      {"0", LairUpgradeType::Upgrade},
      {"exp_up", LairUpgradeType::Upgrade},
      {"1", LairUpgradeType::Leveled},
      {"level_up", LairUpgradeType::Leveled},
      {"2", LairUpgradeType::Captured},
      {"level_down", LairUpgradeType::Captured},
      {"3", LairUpgradeType::Recaptured},
      {"recapture", LairUpgradeType::Recaptured},
      {"4", LairUpgradeType::Destroyed},
      {"level_destroy", LairUpgradeType::Destroyed},
      {"5", LairUpgradeType::PortalBuild},
      {"portal_build", LairUpgradeType::PortalBuild},
      {"6", LairUpgradeType::PortalDestroy},
      {"portal_destroy", LairUpgradeType::PortalDestroy},
  }};
  const std::string lower = Lower(text);
  for (const auto& [name, type] : kTypes)
    if (lower == name) return type;
  return LairUpgradeType::Undefined;
}

std::vector<LairUpgradeData> ParseLairUpgrades(const Json& list) {
  std::vector<LairUpgradeData> result;
  if (!list.IsArray()) return result;
  for (const Json& entry : list.AsArray()) {
    if (!entry.IsObject()) continue;
    const LairUpgradeType type = ParseLairUpgradeType(dict::GetText(entry, "type", "").value_or(""));
    switch (type) {
      case LairUpgradeType::Upgrade: {
        const Json* upgrades = dict::GetObject(entry, "upgrades");
        if (!upgrades) break;
        std::vector<LairUpgradeUser> users;
        for (const auto& [id, data] : upgrades->AsObject()) users.push_back(LairUpgradeUser::Parse(id, data));
        // Users are ranked within their own entry only, and the id settles ties: a with 50, b with
        // 80 and c with 50 come out as b, a, c. `Time` stays at its default on these records.
        std::ranges::stable_sort(users, [](const LairUpgradeUser& x, const LairUpgradeUser& y) {
          return x.Exp != y.Exp ? x.Exp > y.Exp : x.Id < y.Id;
        });
        for (LairUpgradeUser& user : users)
          result.push_back(LairUpgradeData{.Type = type, .User = std::move(user)});
        break;
      }
      case LairUpgradeType::Leveled:
      case LairUpgradeType::Captured:
      case LairUpgradeType::Recaptured:
      case LairUpgradeType::Destroyed: {
        const Json* info = dict::GetObject(entry, "clan_info");
        // The clan's id stands beside "clan_info" in the entry, not inside it, so it is passed
        // separately. A clan that does not read drops the record.
        if (!info) break;
        std::optional<ClanBaseData> clan =
            ClanBaseData::Parse(dict::GetText(entry, "clan_id", "").value_or(""), *info);
        if (!clan) break;
        result.push_back(
            LairUpgradeData{.Type = type,
                            .Clan = std::move(clan),
                            .Level = dict::GetInt(entry, "level"),
                            .Time = dict::GetUniversalTime(entry, "created_at", DateTime::MaxValue())});
        break;
      }
      case LairUpgradeType::PortalBuild:
      case LairUpgradeType::PortalDestroy:
        // MaxValue marks a record without a creation time, as for the clan records above.
        result.push_back(LairUpgradeData{
            .Type = type, .Time = dict::GetUniversalTime(entry, "created_at", DateTime::MaxValue())});
        break;
      default:
        break;
    }
  }
  return result;
}

}  // namespace orvik::model
