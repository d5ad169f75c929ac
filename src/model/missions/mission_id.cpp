#include "model/missions/mission_id.h"

namespace orvik::model {

std::string CanonicalGuid(std::string_view text) {
  static const std::string empty = "00000000-0000-0000-0000-000000000000";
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
    if (i == 8 || i == 12 || i == 16 || i == 20) result.push_back('-');
    result.push_back(c);
  }
  return result;
}

MissionId MissionId::ForRealm(std::string_view serverId, config::RealmEntityType type, bool special) {
  return MissionId{RealmConfigId, CanonicalGuid(serverId), type, special};
}

bool MissionIdLikeLess::operator()(const MissionId& a, const MissionId& b) const {
  return std::tie(a.ConfigId, a.EntityType, a.ServerId) < std::tie(b.ConfigId, b.EntityType, b.ServerId);
}

}  // namespace orvik::model
