/*
 * Turns the server's mail records into LetterData and keeps the display records and thread
 * summaries up to date. A reply is split into its two lists, each list into letters, and each
 * letter resolves its type and subtype names through the two tables before its other party is
 * chosen. A letter that fails a required check comes back as null and is left out, so one bad
 * record does not cost the rest of the list. LetterInfo then copies what the screens need and
 * keeps a pointer to its source letter.
 */
#include "model/mail/letters.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "config/loot/loot_json.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

// Names must be lower case, since ParseLetter lowers the server's text before the lookup. The
// array size must equal the number of rows: a spare row would have an empty name and would match a
// letter that has no type text.
const std::array<OfflineMailHelper::TypeName, 27> OfflineMailHelper::TypeKeys{
    {{"info", MailType::InfoMail},
     {"pvp_random", MailType::PVPMail},
     {"hero_guilded", MailType::GildedHeroMail},
     {"custom_level", MailType::CustomLevelMail},
     {"pvp_arena", MailType::ArenaMail},
     {"weekly_ratings", MailType::WeeklyRatingsMail},
     {"quests", MailType::DailyTasksMail},
     {"level_reward", MailType::LevelRewardMail},
     {"daily_abil_bonus", MailType::DailyAbilityBonus},
     {"rating_boss", MailType::RatingBoss},
     {"clan_mail", MailType::ClanMail},
     {"private_mail", MailType::PrivateMail},
     {"clan_changes", MailType::ClanChanges},
     {"battler_ratings", MailType::BattlerRatingsMail},
     {"battler_defense", MailType::BattlerDefenseResult},
     {"boss_siege", MailType::BossSiege},
     {"hero_rarity_upgraded", MailType::HeroRarityUpgraded},
     {"system", MailType::System},
     {"clan_mine", MailType::ClanMine},
     {"delayed_purchase", MailType::DelayedPurchase},
     {"dark_castle", MailType::DarkCastle},
     {"realm", MailType::Realm},
     {"autochess", MailType::Chess},
     {"auction", MailType::Market},
     {"npc_private_mail", MailType::NpcPrivateMail},
     {"royal_hunt", MailType::LairSiege},
     {"labyrinth", MailType::Labyrinth}}};

// A name has a meaning only together with its type: "defeat" is 2 for PVPMail but 1 for ArenaMail,
// and "score" is 2 for WeeklyRatingsMail but 0 for Chess.
const std::array<OfflineMailHelper::SubtypeName, 65> OfflineMailHelper::TypeSubtypes{{
    {MailType::InfoMail, "ascension", 1},
    {MailType::InfoMail, "hidden_rarity_migrated", 2},
    {MailType::PVPMail, "victory", 1},
    {MailType::PVPMail, "defeat", 2},
    {MailType::PVPMail, "tracked", 3},
    {MailType::PVPMail, "draw", 4},
    {MailType::CustomLevelMail, "daily_boss_defeat", 2},
    {MailType::ArenaMail, "defeat", 1},
    {MailType::ArenaMail, "draw", 2},
    {MailType::WeeklyRatingsMail, "place", 1},
    {MailType::WeeklyRatingsMail, "score", 2},
    {MailType::WeeklyRatingsMail, "clan_place", 3},
    {MailType::WeeklyRatingsMail, "clan_score", 4},
    {MailType::WeeklyRatingsMail, "member_place", 5},
    {MailType::WeeklyRatingsMail, "member_score", 6},
    {MailType::DailyTasksMail, "quest_reward", 1},
    {MailType::DailyTasksMail, "points_reward", 2},
    {MailType::RatingBoss, "defeat", 1},
    {MailType::RatingBoss, "draw", 2},
    {MailType::ClanChanges, "inactive", 1},
    {MailType::ClanChanges, "lvl_raise", 2},
    {MailType::ClanChanges, "member_joined", 3},
    {MailType::ClanChanges, "member_role_changed", 4},
    {MailType::ClanChanges, "member_kicked", 5},
    {MailType::ClanChanges, "member_left", 6},
    {MailType::ClanChanges, "owner_change_requested", 8},
    {MailType::BattlerDefenseResult, "defeat", 1},
    {MailType::BattlerDefenseResult, "draw", 2},
    {MailType::BattlerDefenseResult, "victory", 3},
    {MailType::BossSiege, "place", 1},
    {MailType::BossSiege, "score", 2},
    {MailType::BossSiege, "clan_place", 3},
    {MailType::BossSiege, "clan_score", 4},
    {MailType::BossSiege, "member_place", 5},
    {MailType::BossSiege, "member_score", 6},
    {MailType::BossSiege, "mvp_reward", 7},
    {MailType::BossSiege, "finder_reward", 8},
    {MailType::BossSiege, "last_hit_reward", 9},
    {MailType::BossSiege, "score_reward", 10},
    {MailType::BossSiege, "escaped", 11},
    {MailType::BossSiege, "score_reward_combo", 12},
    {MailType::LairSiege, "lair_reward", 4},
    {MailType::LairSiege, "member_score", 6},
    {MailType::LairSiege, "escaped", 11},
    {MailType::LairSiege, "score_reward_combo", 12},
    {MailType::Labyrinth, "score", 2},
    {MailType::Labyrinth, "escaped", 11},
    {MailType::Labyrinth, "score_reward_combo", 12},
    {MailType::System, "maintenance_upcoming", 1},
    {MailType::System, "maintenance_finished", 2},
    {MailType::System, "ios_migration_needed", 3},
    {MailType::System, "ios_migration_completed", 4},
    {MailType::System, "brozg_update", 5},
    {MailType::System, "admin_gift", 6},
    {MailType::System, "siege_weeks_changed", 7},
    {MailType::System, "zegan_update", 8},
    {MailType::ClanMine, "clan_mine_created", 0},
    {MailType::ClanMine, "clan_mine_destroyed", 1},
    {MailType::DarkCastle, "horseshoes", 1},
    {MailType::Realm, "units_returned", 1},
    {MailType::Chess, "place", 1},
    {MailType::Chess, "score", 0},
    {MailType::Market, "won", 1},
    {MailType::Market, "sold", 2},
    {MailType::Market, "expired", 3},
}};

// The comparison is exact, so text that has not been lowered, such as "Clan_Mail", finds nothing.
std::optional<MailType> OfflineMailHelper::TypeOf(std::string_view lowered) {
  for (const auto& entry : TypeKeys)
    if (entry.name == lowered) return entry.type;
  return std::nullopt;
}

// None is distinct from 0, because 0 is a real number for "clan_mine_created" and for the Chess
// "score".
std::optional<std::int32_t> OfflineMailHelper::SubtypeOf(MailType type, std::string_view name) {
  for (const auto& entry : TypeSubtypes)
    if (entry.type == type && entry.name == name) return entry.value;
  return std::nullopt;
}

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for bytes above 127.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// A time of the letter: the server writes universal time with its zone.
DateTime ReadTime(const Json& data, std::string_view key, DateTime missing) {
  const Json* value = data.Find(key);
  // Only an absent key gives the caller's fallback; a value that is present but is not text, or
  // does not parse, gives the smallest date instead.
  if (value == nullptr) return missing;
  const std::string* text = value->IfString();
  if (text == nullptr) return DateTime::MinValue();
  return DateTime::TryParse(*text).value_or(DateTime::MinValue());
}

}  // namespace

std::shared_ptr<Player> LetterData::ParseLetterPlayer(const Json& data) {
  auto player = std::make_shared<Player>();
  player->ID = dict::GetText(data, "id").value_or("");
  player->Name = dict::GetText(data, "name").value_or("");
  player->Avatar = dict::GetText(data, "avatar_url").value_or("");
  player->PlayerType = dict::GetEnum(data, "role", PlayerFlag::None);
  if (const Json* member = data.Find("clan_member"); member != nullptr && member->IsObject()) {
    player->Rank = dict::GetEnum(*member, "role", ClanRank::Unknown);
    auto clan = ClanBaseData::Parse(*member);
    // A member record without a usable clan id still sets the rank but leaves Clan null, so the
    // two have to be checked separately.
    if (clan && !clan->ID.empty()) player->Clan = std::move(clan);
  }
  return player;
}

std::shared_ptr<LetterData> LetterData::ParseLetter(const Json& data, const std::string& playerId,
                                                    bool clanSent) {
  if (!data.IsObject()) return nullptr;
  const Json* id = data.Find(IDKey);
  if (id == nullptr || id->IsNull()) return nullptr;
  auto letter = std::make_shared<LetterData>();
  // The id may arrive as text or as a number; both end as text, so 42 and "42" give the same Id.
  if (const std::string* text = id->IfString()) {
    letter->Id = *text;
  } else if (auto number = dict::ToLong(*id)) {
    letter->Id = std::to_string(*number);
  } else {
    return nullptr;
  }
  // A clan letter the player sent has its type and state fixed here, so the record's own state and
  // type are not read and cannot reject it.
  if (clanSent) {
    letter->Type = MailType::ClanMail;
    letter->State = LetterState::read;
  } else {
    const std::int32_t state = dict::GetInt(data, StateKey);
    // State 0 means no letter, so the record is dropped before its type is looked at.
    if (state == 0) return nullptr;
    letter->State = static_cast<LetterState>(state);
    auto type =
        OfflineMailHelper::TypeOf(Lowered(dict::GetText(data, OfflineMailHelper::TypeKey).value_or("")));
    if (!type) return nullptr;
    letter->Type = *type;
  }
  // The body is JSON held inside a string, so it needs a second parse; a failure there drops this
  // letter alone.
  const Json* body = data.Find(ContentsKey);
  const std::string* bodyText = body ? body->IfString() : nullptr;
  if (bodyText == nullptr) return nullptr;
  Json contents;
  try {
    contents = generic::ParseJson(*bodyText);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!contents.IsObject()) return nullptr;
  // Both forms of a key can be read; where the body already holds the lower-case form, it keeps it.
  std::vector<std::pair<std::string, Json>> copies;
  // Copies are gathered first and added after the loop, because adding keys while walking the
  // object could invalidate the iteration.
  for (const auto& [key, value] : contents.AsObject()) {
    std::string lowered = Lowered(key);
    if (lowered != key) copies.emplace_back(std::move(lowered), value);
  }
  // With "Boss_ID" alone, "boss_id" is added beside it; with both present, the existing "boss_id"
  // stays. If two keys lower to the same form, the first one copied wins.
  for (auto& [key, value] : copies)
    if (!contents.Contains(key)) contents.Set(key, std::move(value));
  letter->Contents = std::move(contents);
  letter->ThreadId = dict::GetText(data, ThreadKey).value_or("");

  const Json* items = data.Find(LootKey);
  // The loot key must be present: null means a letter without loot, while an absent key or another
  // kind of value rejects the letter.
  if (items == nullptr || !(items->IsNull() || items->IsObject())) return nullptr;
  // Loot that does not parse leaves the list empty and keeps the letter.
  if (items->IsObject())
    if (auto loot = config::loot_json::ParseObjDict(*items, false)) letter->Loot = std::move(*loot);

  // An absent time becomes one day after the smallest date, which keeps it apart from an
  // unreadable one, read as the smallest date itself.
  const DateTime missing = DateTime::MinValue() + generic::TimeSpan::FromDays(1);
  letter->CreatedAt = ReadTime(data, CreatedKey, missing);
  letter->UpdatedAt = ReadTime(data, UpdatedKey, missing);
  // The expiry is moved one minute earlier: 12:00:00 is kept as 11:59:00. The tick check stops the
  // subtraction from going below the smallest date; an expiry that is earlier still, or
  // unreadable, leaves the letter without one.
  if (const Json* expires = data.Find(ExpiresKey); expires != nullptr && expires->IfString()) {
    if (auto at = DateTime::TryParse(*expires->IfString());
        at && at->Ticks() >= generic::TimeSpan::TicksPerMinute)
      letter->ExpiresAt = *at - generic::TimeSpan::FromMinutes(1);
  }

  const Json& parsed = letter->Contents;
  // A name goes through the table and falls to 0 when unknown; a number is taken as it is, without
  // a check against the table.
  if (const Json* subtype = parsed.Find(OfflineMailHelper::SubtypeKey)) {
    if (const std::string* name = subtype->IfString()) {
      letter->Subtype = OfflineMailHelper::SubtypeOf(letter->Type, *name).value_or(0);
    } else {
      letter->Subtype = dict::ToInt(*subtype).value_or(0);
    }
  }
  // An empty array gives an empty list, not none, and elements that are not numbers are skipped.
  if (const Json* lost = parsed.Find(OfflineMailHelper::LostHeroesKey); lost != nullptr && lost->IsArray()) {
    std::vector<std::int32_t> heroes;
    for (const Json& hero : lost->AsArray())
      if (auto number = dict::ToInt(hero)) heroes.push_back(*number);
    letter->LostHeroes = std::move(heroes);
  }
  letter->NeedConfirmation = dict::GetBool(parsed, ConfirmationKey);

  // The sender is the other party unless it is the player, and then the receiver is tried. This
  // branch returns early, so a step that every letter needs must come before it.
  if (const Json* sender = data.Find(SenderKey); sender != nullptr && sender->IsObject()) {
    auto party = ParseLetterPlayer(*sender);
    if (party->ID != playerId) {
      letter->Correspondent = std::move(party);
      return letter;
    }
  }
  if (const Json* user = data.Find(ReceiverKey); user != nullptr && user->IsObject()) {
    auto party = ParseLetterPlayer(*user);
    // When both sides are the player the correspondent stays null, except for a sent clan letter,
    // which keeps its receiver whatever the id.
    if (party->ID != playerId || clanSent) letter->Correspondent = std::move(party);
  }
  return letter;
}

std::optional<LetterData::List> LetterData::ParseList(const Json* data, const std::string& playerId,
                                                      bool clanSent) {
  // None says there was no array at all, while an array whose letters all fail gives an empty
  // list; callers can tell the two apart.
  if (data == nullptr || !data->IsArray()) return std::nullopt;
  List letters;
  for (const Json& element : data->AsArray()) {
    if (!element.IsObject()) continue;
    if (auto letter = ParseLetter(element, playerId, clanSent)) letters.push_back(std::move(letter));
  }
  return letters;
}

std::pair<std::optional<LetterData::List>, std::optional<LetterData::List>> LetterData::ParseDict(
    const Json* dict, const std::string& playerId) {
  if (dict == nullptr) return {};
  // Both lists are read with clanSent false, so even the "sent" letters need their own state and
  // type.
  return {ParseList(dict->Find("inbox"), playerId, false), ParseList(dict->Find("sent"), playerId, false)};
}

// The pointer must not be null. Members are initialised in the order the struct declares them, so
// Data has to stay declared after every member read through the pointer, which is moved from last.
// The subtype comes from the argument, not from the letter.
LetterInfo::LetterInfo(std::shared_ptr<LetterData> data,
                       std::map<std::string, std::string, std::less<>> textData, std::int32_t subtype)
    : ID(data->Id),
      Type(data->Type),
      Subtype(subtype),
      State(data->State),
      CreatedAt(data->CreatedAt),
      UpdatedAt(data->UpdatedAt),
      ExpiresAt(data->ExpiresAt),
      TextData(std::move(textData)),
      NeedConfirmation(data->NeedConfirmation),
      ThreadId(data->ThreadId),
      Data(std::move(data)) {}

// Ids are not compared, so the caller must pair the right letters. The type, subtype,
// correspondent and additions stay as first built, even though Data now points to the newer
// letter.
LetterInfo& LetterInfo::Update(const LetterInfo& upd) {
  State = upd.State;
  FavReqWaiting = upd.FavReqWaiting;
  UpdatedAt = upd.UpdatedAt;
  ExpiresAt = upd.ExpiresAt;
  TextData = upd.TextData;
  Data = upd.Data;
  return *this;
}

// The pointer leads into TextData, so it must not be kept across an Update, which replaces the
// texts.
const std::string* LetterInfo::GetTextByKey(std::string_view id) const {
  auto found = TextData.find(id);
  return found == TextData.end() ? nullptr : &found->second;
}

// Flags are cleared first, so a null or empty list gives a thread with nothing set. The letter
// pointers themselves must not be null.
void ThreadInfo::Recalculate(const std::vector<const LetterInfo*>* threadLetters) {
  ShowAsThread = HasFavorites = HasUnfavorites = false;
  if (threadLetters == nullptr) return;
  int counter = 0;
  for (const LetterInfo* letter : *threadLetters) {
    // Sent letters count towards the thread's size but not towards the favourite flags: one
    // received favourite and one sent letter set ShowAsThread and HasFavorites, and leave
    // HasUnfavorites false.
    ShowAsThread = ++counter > 1;
    if (!letter->Sent) {
      if (letter->State == LetterState::favorite) {
        HasFavorites = true;
      } else {
        HasUnfavorites = true;
      }
    }
    // From here no further letter could change a flag, so the walk stops.
    if (counter >= 2 && HasFavorites && HasUnfavorites) return;
  }
}

}  // namespace orvik::model
