/*
 * Reads, compares, hashes and stores mission ids. GUID text is brought to one lower-case
 * hyphenated form on the way in, by ForRealm and Deserialize, because equality and ordering
 * compare it as plain text. Guid() gives an empty server id the empty GUID's text, so mines and
 * realm entities share one storage form.
 */
#include "model/missions/mission_id.h"

#include <functional>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::model {
namespace {

constexpr std::string_view kEmptyGuid = "00000000-0000-0000-0000-000000000000";

std::optional<bool> ParseBool(std::string_view text) {
  std::string lower;
  for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

// Also orders flags, as false is less than true.
int Sign(auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

std::string CanonicalGuid(std::string_view text) {
  return TryCanonicalGuid(text).value_or(std::string(kEmptyGuid));
}

// Takes 32 bare digits, 36 characters with hyphens, or 38 with matching braces or parentheses
// around the hyphenated form. A mixed pair such as '{' with ')' is not stripped, so its length of
// 38 is refused.
std::optional<std::string> TryCanonicalGuid(std::string_view text) {
  const std::nullopt_t empty = std::nullopt;
  if (text.size() == 38 &&
      ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
    text = text.substr(1, 36);
  std::string digits;
  if (text.size() == 36) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      if (dash) {
        if (text[i] != '-') return empty;
      } else {
        digits.push_back(text[i]);
      }
    }
  } else if (text.size() == 32) {
    digits = std::string(text);
  } else {
    return empty;
  }
  std::string result;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    char c = digits[i];
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return empty;
    // These positions count digits only, while the 8, 13, 18 and 23 above count the hyphens as
    // well.
    if (i == 8 || i == 12 || i == 16 || i == 20) result.push_back('-');
    result.push_back(c);
  }
  return result;
}

const MissionId& MissionId::Default() {
  // Built on the first call, so the reference can be used during static initialisation elsewhere
  // too.
  static const MissionId none;
  return none;
}

std::string MissionId::Guid() const { return ServerId.empty() ? std::string(kEmptyGuid) : ServerId; }

bool MissionId::HasEmptyGuid() const { return ServerId.empty() || ServerId == kEmptyGuid; }

// Ids that are equal, or alike under `like`, get the same hash. Under `like`, two lairs that
// differ only in the flag share a hash as well, and the comparer's Equals tells them apart.
std::size_t MissionId::GetHashCode(bool like) const {
  std::size_t hash = static_cast<std::size_t>(static_cast<std::uint32_t>(ConfigId)) ^
                     std::hash<std::string>()(Guid()) ^ static_cast<std::size_t>(EntityType);
  if (!like && Special) hash ^= 1;
  return hash;
}

int MissionId::CompareTo(const MissionId& other, bool like) const {
  if (const int c = Sign(ConfigId, other.ConfigId)) return c;
  if (const int c = Sign(static_cast<std::int32_t>(EntityType), static_cast<std::int32_t>(other.EntityType)))
    return c;
  // The text comparison may return any negative or positive number, so it is brought down to -1 or
  // 1.
  if (const int c = Guid().compare(other.Guid())) return c < 0 ? -1 : 1;
  return like ? 0 : Sign(Special, other.Special);
}

std::string MissionId::ToString() const {
  if (IsDefault()) return "'Default'";
  if (!IsRealmMission()) return "'" + std::to_string(ConfigId) + "'";
  return "'" + Guid() + "':" + generic::EnumToString(EntityType) + ":" + (Special ? "True" : "False");
}

std::string MissionId::Serialize() const {
  return Guid() + "|" + generic::EnumToString(EntityType) + "|" + (Special ? "True" : "False") + "|" +
         std::to_string(ConfigId);
}

// All four parts must parse, or the whole text gives the default id; parts after the fourth are
// ignored. A mine with config id 12 is stored under the empty GUID and comes back with an empty
// server id, so it equals ForMine(12) again.
MissionId MissionId::Deserialize(std::string_view text) {
  if (text.empty()) return Default();
  std::vector<std::string_view> parts;
  for (std::string_view part : generic::Split(text, '|')) parts.push_back(part);
  if (parts.size() < 4) return Default();
  const auto guid = TryCanonicalGuid(parts[0]);
  const auto type = generic::TryParseEnum<config::RealmEntityType>(parts[1]);
  const auto special = ParseBool(parts[2]);
  const auto configId = generic::try_parse::ToInt(parts[3]);
  if (!guid || !type || !special || !configId) return Default();
  // A mine keeps no server id; a realm entity keeps its GUID's text, the empty one's too.
  std::string serverId = *guid == kEmptyGuid && *configId != RealmConfigId ? std::string() : *guid;
  return MissionId{*configId, std::move(serverId), *type, *special};
}

// The constexpr constructor has both ready before any dynamic initialisation runs.
const MissionIdComparer MissionIdComparer::Default{false};
const MissionIdComparer MissionIdComparer::Like{true};

MissionId MissionId::ForRealm(std::string_view serverId, config::RealmEntityType type, bool special) {
  return MissionId{RealmConfigId, CanonicalGuid(serverId), type, special};
}

// Compares ServerId as stored, so an empty one and the empty GUID's text are different keys here,
// while CompareTo takes them as the same.
bool MissionIdLikeLess::operator()(const MissionId& a, const MissionId& b) const {
  return std::tie(a.ConfigId, a.EntityType, a.ServerId) < std::tie(b.ConfigId, b.EntityType, b.ServerId);
}

}  // namespace orvik::model
