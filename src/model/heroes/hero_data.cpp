/*
 * Converts heroes between the server's JSON and HeroData. The state text is read first, because it
 * decides which mission or death fields are looked at, and ToJson writes those fields under
 * matching conditions. Lists of full heroes are read strictly, while lists of ids skip what they
 * cannot use.
 */
#include "model/heroes/hero_data.h"

#include <string>

#include "config/enumerations/enum_rules.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

// The position of a text is the numeric value of its HeroState, since Parse and ToText cast
// between the two. Reordering this table or the enum alone would change the meaning of every
// state.
constexpr std::string_view kStateTexts[] = {
    "inactive", "active",        "mining",       "mining_inactive",
    "dead",     "dead_inactive", "realm_entity", "realm_entity_inactive"};

std::string_view EntityTypeText(config::RealmEntityType type) {
  switch (type) {
    case config::RealmEntityType::ClanMine:
      return "ClanMine::Mine";
    case config::RealmEntityType::DarkCastle:
      return "Realm::DarkCastle";
    case config::RealmEntityType::Lair:
      return "RoyalHunt::Lair";
    default:
      return "";
  }
}

// An item that does not convert becomes 0 instead of being dropped, so the later items keep their
// positions.
void ReadIntList(const Json& list, std::vector<std::int32_t>& target) {
  target.clear();
  for (const Json& item : list.AsArray()) target.push_back(dict::ToInt(item).value_or(0));
}

}  // namespace

namespace hero_state {

// Matches without regard to ASCII case: "MINING" is lowered, found at index 2 and cast to that
// state. Unknown text gives Inactive.
HeroState Parse(std::string_view text) {
  std::string lower;
  for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  for (std::size_t i = 0; i < std::size(kStateTexts); ++i) {
    if (lower == kStateTexts[i]) return static_cast<HeroState>(i);
  }
  return HeroState::Inactive;
}

std::string_view ToText(HeroState state) {
  // A negative value turns into a huge index here, so the one upper bound check covers both ends
  // and falls back to "inactive".
  auto index = static_cast<std::size_t>(state);
  return index < std::size(kStateTexts) ? kStateTexts[index] : kStateTexts[0];
}

bool IsOnMission(HeroState state) {
  return state == HeroState::Mining || state == HeroState::MiningInactive || state == HeroState::Entiting ||
         state == HeroState::EntitingInactive;
}

}  // namespace hero_state

std::optional<HeroData> HeroData::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  const Json* stateValue = dict.Find("state");
  // A hero without the "state" key is refused, but a state that is present and not a string
  // matches no table entry and reads as Inactive.
  if (stateValue == nullptr) return std::nullopt;
  HeroData hero;
  hero.ConfigId = dict::GetInt(dict, "config_id");
  hero.Level = dict::GetInt(dict, "level");
  hero.Rarity = dict::GetInt(dict, "rarity");
  hero.Gild = dict::GetInt(dict, "guild_rank");
  if (const Json* share = dict::GetObject(dict, "hero_share")) {
    const Json* id = share->Find("id");
    // Only a non-null id marks the hero as shared; its value is not kept.
    hero.Shared = id != nullptr && !id->IsNull();
  }
  hero.State = hero_state::Parse(stateValue->IsString() ? *stateValue->IfString() : std::string());
  switch (hero.State) {
    case HeroState::Mining:
    case HeroState::MiningInactive: {
      // MaxValue stands for no end time, so MissionTill stays empty in that case and ToJson leaves
      // the key out.
      DateTime till = dict::GetUniversalTime(dict, "mine_till", DateTime::MaxValue());
      if (till != DateTime::MaxValue()) hero.MissionTill = till;
      hero.MisssionId = MissionId::Mine(dict::GetInt(dict, "mine_id"));
      break;
    }
    case HeroState::Entiting:
    case HeroState::EntitingInactive:
      hero.MisssionId =
          MissionId::Realm(dict::GetText(dict, "entity_id", std::string()).value_or(std::string()),
                           config::RealmEntityTypeExtensions::Parse(
                               dict::GetText(dict, "entity_type", std::string()).value_or(std::string())));
      break;
    case HeroState::Dead:
      // Unlike MissionTill, the fallback is stored here: a dead hero whose time is missing has
      // DeadUntil set to MaxValue.
      hero.DeadUntil = dict::GetUniversalTime(dict, "dead_till", DateTime::MaxValue());
      break;
    default:
      break;
  }
  hero.Stars = dict::GetInt(dict, "stars");
  DateTime gem = dict::GetUniversalTime(dict, "infinity_gem_at", DateTime::MinValue());
  // MinValue is the marker for a hero without the gem, so the optional is set only for another
  // time.
  if (gem != DateTime::MinValue()) hero.InfinityGemSince = gem;
  hero.Valor = dict::GetInt(dict, "valor_rank");
  hero.Cap = dict::GetInt(dict, "cap");
  if (const Json* runes = dict::GetList(dict, "runes")) ReadIntList(*runes, hero.Runes);
  if (const Json* talents = dict::GetList(dict, "talents")) ReadIntList(*talents, hero.Talents);
  return hero;
}

std::optional<std::vector<HeroData>> HeroData::ParseList(const Json& list) {
  if (!list.IsArray()) return std::nullopt;
  std::vector<HeroData> result;
  result.reserve(list.Size());
  for (const Json& item : list.AsArray()) {
    std::optional<HeroData> hero = Parse(item);
    // One unreadable hero rejects the whole list, so a caller never gets a partial roster; an
    // empty array gives an empty list, not a failure.
    if (!hero) return std::nullopt;
    result.push_back(std::move(*hero));
  }
  return result;
}

std::optional<std::vector<std::int32_t>> HeroData::ParseIds(const Json& list) {
  if (!list.IsArray()) return std::nullopt;
  std::vector<std::int32_t> ids;
  for (const Json& item : list.AsArray()) {
    // Here bad items are passed over, as are ids of 0. Order and duplicates are kept, so the
    // result may be shorter than the input.
    if (!item.IsObject()) continue;
    std::int32_t id = dict::GetInt(item, "config_id");
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

Json HeroData::ToJson() const {
  Json result = Json::MakeObject();
  result.Set("config_id", ConfigId);
  result.Set("state", std::string(hero_state::ToText(State)));
  result.Set("level", Level);
  result.Set("rarity", Rarity);
  result.Set("guild_rank", Gild);
  result.Set("stars", Stars);
  result.Set("valor_rank", Valor);
  result.Set("cap", Cap);
  if (Shared) {
    Json share = Json::MakeObject();
    // The id is a fixed text, as the original one was not stored. Parse tests only that it is not
    // null, so the shared flag survives a round trip.
    share.Set("id", "clan");
    result.Set("hero_share", std::move(share));
  }
  // The mission fields depend on State, not on what MisssionId holds, so a mission left over from
  // an earlier state is not written.
  if (State == HeroState::Mining || State == HeroState::MiningInactive) {
    result.Set("mine_id", MisssionId.ConfigId);
    if (MissionTill) result.Set("mine_till", MissionTill->ToString());
  }
  if (State == HeroState::Entiting || State == HeroState::EntitingInactive) {
    result.Set("entity_id", MisssionId.ServerId);
    result.Set("entity_type", std::string(EntityTypeText(MisssionId.EntityType)));
  }
  if (State == HeroState::Dead && DeadUntil) result.Set("dead_till", DeadUntil->ToString());
  if (InfinityGemSince) result.Set("infinity_gem_at", InfinityGemSince->ToString());
  // Runes and talents are written even when empty, as empty arrays.
  Json runes = Json::MakeArray();
  for (std::int32_t rune : Runes) runes.Push(rune);
  result.Set("runes", std::move(runes));
  Json talents = Json::MakeArray();
  for (std::int32_t talent : Talents) talents.Push(talent);
  result.Set("talents", std::move(talents));
  return result;
}

}  // namespace orvik::model
