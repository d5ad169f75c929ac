/*
 * Converts the session start reply into one ClickerSessionData and later releases parts of it.
 * Parse first checks the required sections, then fills the session field by field, handing each
 * section to its own type's parser. Some sections are looked up in the root first and in the state
 * second. PvP abilities, event states and offers are read strictly and end the parse with
 * SessionReplyError, while the caves map skips pairs it cannot read. Optional fields that stay
 * empty tell an absent section from an empty one.
 */
#include "model/session/clicker_session_data.h"

#include <fmt/core.h>

#include "model/json/dict_reads.h"
#include "model/loot/offers_profile.h"

namespace orvik::model {

using generic::Json;

namespace {

// A key of the root, or of the state when the root lacks it.
const Json& Connected(const Json& root, const Json& state, std::string_view key) {
  // The root wins when both hold the key. The result is a reference, so a key missing from both
  // needs the null value to refer to.
  if (const Json* value = root.Find(key)) return *value;
  if (const Json* value = state.Find(key)) return *value;
  return Json::Null();
}

// Reads names as ability ids and values as counts, so {"4": 2} and {"4": "2"} both give 4 -> 2. A
// value that is neither an integer nor a string leaves the count unset and is refused.
std::map<std::int32_t, std::int32_t> ParsePvpAbilities(const Json& abilities) {
  std::map<std::int32_t, std::int32_t> result;
  for (const auto& [name, value] : abilities.AsObject()) {
    std::optional<std::int32_t> key = dict::ToInt(Json(name));
    if (!key) throw SessionReplyError(fmt::format("A PvP ability is named '{}', not a number", name));
    std::optional<std::int32_t> count;
    if (value.IsInteger()) {
      count = dict::ToInt(value);
    } else if (value.IsString()) {
      count = dict::ToInt(value);
    }
    if (!count) throw SessionReplyError(fmt::format("The PvP ability {} holds no number", name));
    // Duplicates are judged by the parsed number, so two differently spelled names that read as
    // the same id are refused too.
    if (!result.emplace(*key, *count).second) {
      throw SessionReplyError(fmt::format("The PvP ability {} is given twice", *key));
    }
  }
  return result;
}

// Accepts two shapes: {"3": 5} and [{"k": 3, "v": 5}] both give 3 -> 5. Pairs that do not convert
// are skipped and the last of two equal keys wins. None means that the value was absent or of
// another kind; an empty object or list gives an empty map.
std::optional<std::map<std::int32_t, std::int32_t>> ParseIntMap(const Json* value) {
  if (value == nullptr || !(value->IsObject() || value->IsArray())) return std::nullopt;
  std::map<std::int32_t, std::int32_t> result;
  auto add = [&](const Json& key, const Json& item) {
    std::optional<std::int32_t> k = dict::ToInt(key);
    std::optional<std::int32_t> v = dict::ToInt(item);
    if (k && v) result.insert_or_assign(*k, *v);
  };
  if (value->IsObject()) {
    for (const auto& [name, item] : value->AsObject()) add(Json(name), item);
  } else {
    for (const Json& pair : value->AsArray()) {
      if (pair.IsObject()) add(pair["k"], pair["v"]);
    }
  }
  return result;
}

// Walks data, usr_data and cst_l inside the state; a missing step gives an empty map rather than
// an error.
std::map<std::int32_t, WorldMapEventState> ParseEventStates(const Json& state) {
  std::map<std::int32_t, WorldMapEventState> result;
  const Json* data = dict::GetObject(state, "data");
  const Json* user = data ? dict::GetObject(*data, "usr_data") : nullptr;
  const Json* list = user ? dict::GetList(*user, "cst_l") : nullptr;
  if (list == nullptr) return result;
  for (const Json& item : list->AsArray()) {
    // An item that is not an object is read as null rather than skipped, so it still takes an id
    // in the duplicate check below.
    WorldMapEventState event = WorldMapEventState::FromDict(item.IsObject() ? item : Json::Null());
    if (!result.emplace(event.Id, event).second) {
      throw SessionReplyError(fmt::format("The world-map event {} is saved twice", event.Id));
    }
  }
  return result;
}

}  // namespace

// Without an "online" object the map is empty; with one, all four channels are present, and the
// "global" counter goes to Common.
std::map<ChatType, std::int32_t> ClickerSessionData::ParseOnline(const Json& dict) {
  std::map<ChatType, std::int32_t> online;
  const Json* value = dict.Find("online");
  if (value == nullptr || !value->IsObject()) return online;
  online[ChatType::Local] = dict::GetInt(*value, "local");
  online[ChatType::Common] = dict::GetInt(*value, "global");
  online[ChatType::Clan] = dict::GetInt(*value, "clan_members");
  online[ChatType::ClanLeaders] = dict::GetInt(*value, "clan_leaders");
  return online;
}

std::unique_ptr<ClickerSessionData> ClickerSessionData::Parse(const Json& root) {
  if (!root.IsObject()) return nullptr;
  const Json* state = dict::GetObject(root, "state");
  if (state == nullptr) throw SessionReplyError("The session reply holds no state");
  const Json* pvpAbilities = dict::GetObject(root, "pvp_abilities");
  if (pvpAbilities == nullptr) throw SessionReplyError("The session reply holds no PvP abilities");
  const Json* offers = dict::GetList(root, "offers");
  if (offers == nullptr) throw SessionReplyError("The session reply holds no offers");

  auto session = std::make_unique<ClickerSessionData>();
  // Without a profile these six fields stay unset, while the rest of the session is still built.
  if (const Json* profile = dict::GetObject(root, "profile")) {
    session->PlayerRecord = Player::Parse(*profile);
    session->Decks = DecksProfile::FromSession(*profile);
    session->PlayerStats = PlayerServerStatistics::Parse(dict::GetObject(*profile, "stats"));
    session->PlayerData = PlayerPrivateData::Parse(profile);
    session->UserScience = UserScience::ParseScience(dict::GetObject(*profile, "science"));
    session->UserInfluence = UserInfluence::ParseInfluence(dict::GetObject(*profile, "influence"));
  }
  session->Profile = ProfileData::Parse(root);
  session->ScienceModifiers = model::ScienceModifiers::Parse(root.Find("science_modifiers"));
  session->Save = GameSave::Parse(*state);
  if (const Json* realm = dict::GetObject(root, "realm")) session->CurrentRealm = RealmInfo::Parse(*realm);
  session->DailyBoss = DailyBossData::Parse(dict::GetObject(root, "daily_boss"));
  session->DailyBoss.Expire();
  session->Payment = GetPaymentType(root);
  // The key is tested here because ParseOnline returns a map in any case; without the test an
  // absent section would look like an empty one.
  if (root.Contains("online")) session->Online = ParseOnline(root);
  // Offer format errors are turned into SessionReplyError, so a malformed list reaches the caller
  // as the same type as a missing one.
  try {
    session->ServerOffers = ServerOfferParser::ParseList(*offers);
  } catch (const ServerOfferFormatError& error) {
    throw SessionReplyError(error.what());
  }
  if (const Json* quests = dict::GetList(root, "quests")) {
    // Created before the loop so that an empty quest list gives an empty map, not none.
    session->Quests.emplace();
    for (auto& [id, quest] : QuestData::ParseList(*quests)) session->Quests->emplace(id, std::move(quest));
  }
  session->PvpAbilities = ParsePvpAbilities(*pvpAbilities);
  if (const Json* chess = dict::GetObject(root, "autochess")) {
    const Json* token = chess->Find("queue_token_id");
    if (token != nullptr && token->IsString()) session->ChessTokenId = *token->IfString();
  }
  if (const Json* mail = dict::GetObject(root, "mail"))
    session->UnreadMailCount = dict::GetInt(*mail, "unread");
  session->CanSeeLabyrinth = dict::GetBool(root, "can_see_labyrinth");
  session->ServerModifiers = Modifiers::Parse(dict::GetObject(root, "modifiers"));
  session->Gold = GoldData::Parse(&root);
  session->RatingBossData = RatingBossData::Parse(Connected(root, *state, "rating_boss"));
  session->Artifacts = ArtifactData::ParseList(Connected(root, *state, "artifacts"));
  session->ClickerAbilities = AbilitiesSnapshot::Parse(root);
  session->CavesRewarded = ParseIntMap(root.Find("caves"));
  session->DayRewards = DayRewardServerData::Parse(root);
  session->EventStates = ParseEventStates(*state);
  session->ClickerBonuses = offer_entries::DeserializeOffers(root["clicker_bonuses"]);
  session->Chests = PendingChest::ParseList(Connected(root, *state, "pending_chests"));
  return session;
}

// With clearSave false the saved game stays available. The player record, decks, gold, boss data,
// artifacts and bonuses are kept in either case.
void ClickerSessionData::Clear(bool clearSave) {
  if (clearSave && Save) {
    Save->Clear();
    Save.reset();
  }
  Quests.reset();
  ServerOffers.reset();
  PvpAbilities.reset();
  Online.reset();
  ClickerAbilities.reset();
  CavesRewarded.reset();
  EventStates.reset();
  Chests.reset();
  ServerModifiers.reset();
  PlayerStats.reset();
  PlayerData.reset();
  UserScience.reset();
  UserInfluence.reset();
  // Drops only this session's reference; other holders of the shared modifiers keep them.
  ScienceModifiers.reset();
}

}  // namespace orvik::model
