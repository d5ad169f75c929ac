/*
 * Turns a message from the chat service, whose body is a JSON object, into a ChatMessage.
 * MessageFromJson reads the known fields, maps the type name through Kinds, builds the player card
 * and leaves the remaining fields in Arguments. ParseExpired then takes the expiry from those
 * Arguments, so it runs after they are filled. A body that cannot be understood yields no line
 * instead of an exception.
 */
#include "features/chat/chat_message_decoding.h"

#include <map>

#include "backend_sdk/core/chats.h"
#include "model/json/dict_reads.h"
#include "model/players/player_records.h"

namespace orvik::features::chat {

using generic::DateTime;
using generic::Json;
using model::ChatMessage;
using model::ChatMessageType;

namespace {

// Built once on first use and then shared. The transparent std::less<> lets MessageTypeOf search
// with a string_view without building a std::string.
const std::map<std::string, ChatMessageType, std::less<>>& Kinds() {
  static const std::map<std::string, ChatMessageType, std::less<>> kinds = {
      {"text", ChatMessageType::Text},
      {"joinedchat", ChatMessageType::JoinedChat},
      {"leftchat", ChatMessageType::LeftChat},
      {"kickedfromchat", ChatMessageType::KickedFromChat},
      {"changedrole", ChatMessageType::ChangedRole},
      {"joinedclan", ChatMessageType::JoinedClan},
      {"leftclan", ChatMessageType::LeftClan},
      {"kickedfromclan", ChatMessageType::KickedFromClan},
      {"dailybosscompleted", ChatMessageType::DailyBossCompleted},
      {"darkritual", ChatMessageType::DarkRitual},
      {"lightritual", ChatMessageType::LightRitual},
      {"newleague", ChatMessageType::LeagueReached},
      {"heroact", ChatMessageType::HeroActivated},
      {"sciencecompl", ChatMessageType::ScienceCompleted},
      {"userignored", ChatMessageType::UserIgnored},
      {"bosssiege", ChatMessageType::BossSiege},
      {"changedname", ChatMessageType::ChangedName},
      {"clan_mine", ChatMessageType::ClanMine},
      {"dark_castle", ChatMessageType::DarkCastle},
      {"realm", ChatMessageType::Realm},
      {"recipe_shared", ChatMessageType::Recipe},
      {"battle_shared", ChatMessageType::BattlerBtlShare},
      {"realm_title", ChatMessageType::ChangedTitle},
      {"pomodoro", ChatMessageType::Pomodoro},
      {"goblins", ChatMessageType::Goblins},
      {"humans", ChatMessageType::Humans},
      {"undead", ChatMessageType::Undead},
      {"elves", ChatMessageType::Elves},
      {"darks", ChatMessageType::Darks},
      {"aino", ChatMessageType::Aino},
      {"royal_hunt_siege", ChatMessageType::LairSiege},
      {"royal_hunt", ChatMessageType::RoyalHunt},
  };
  return kinds;
}

// A string comes back without quotes and any other value as its JSON text; an absent or null value
// gives an empty string.
std::string StringForm(const Json* value) {
  if (value == nullptr || value->IsNull()) return {};
  if (const std::string* text = value->IfString()) return *text;
  return generic::WriteJson(*value);
}

// Both "\r\n" and a lone "\r" become one "\n": "a\r\nb\rc" turns into "a\nb\nc".
std::string WithLineFeeds(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    // Skips the second half of a "\r\n" pair, which would otherwise add a second line break.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

model::ChatPlayerInfo CardOf(const Json& card) {
  namespace dict = model::dict;
  model::ChatPlayerInfo info;
  // Cards come with either key; "userid" wins when both are present, and with neither the id stays
  // empty.
  info.UserId = dict::GetText(card, "userid").value_or(dict::GetText(card, "id").value_or(""));
  info.ClanName = dict::GetText(card, "clanname");
  info.ClanPrefix = dict::GetText(card, "prefix").value_or("");
  info.Nickname = dict::GetText(card, "nickname");
  if (!info.Nickname) info.Nickname = dict::GetText(card, "name");
  // -1 marks a missing value, which keeps it apart from a real 0; the role below falls back to 0
  // instead.
  info.ArenaRank = dict::GetInt(card, "arenarank", -1);
  info.ReachedLevel = dict::GetInt(card, "reachedlevel", -1);
  info.Title = dict::GetInt(card, "realm_title", -1);
  info.Role = dict::GetInt(card, "role", 0);
  return info;
}

}  // namespace

// The match is exact and case-sensitive: "text" is known, "Text" is not. MessageFromJson drops a
// line of an unknown type.
std::optional<ChatMessageType> MessageTypeOf(std::string_view type) {
  auto found = Kinds().find(type);
  if (found == Kinds().end()) return std::nullopt;
  return found->second;
}

std::optional<ChatMessage> MessageFromJson(const ostrel::IChatMessage& source, const std::string& selfId) {
  ChatMessage line;
  line.Id = source.Id();
  line.Timestamp = source.Timestamp();
  line.Translation = source.Translation();
  line.TranslationState = source.TranslationState();
  line.State = model::ChatMessageState::Received;
  std::optional<std::string> text = source.Message();
  if (!text || text->empty()) return std::nullopt;
  // Message keeps the raw JSON body, while Text further down gets only the readable part.
  line.Message = *text;
  Json record;
  try {
    record = generic::ParseJson(*text);
  } catch (const std::exception&) {
    // A body that is not JSON is treated like an empty one: the line is skipped and the caller
    // sees no exception.
    return std::nullopt;
  }
  if (!record.IsObject()) return std::nullopt;
  // This points into the record, so the type has to be resolved before the fields are erased
  // below.
  const std::string* type = record["type"].IfString();
  if (type == nullptr) return std::nullopt;
  auto kind = MessageTypeOf(*type);
  if (!kind) return std::nullopt;
  line.Type = *kind;
  line.Nickname = model::dict::GetText(record, "nickname").value_or("");
  line.Text = WithLineFeeds(StringForm(record.Find("text")));
  line.EventID = model::dict::GetText(record, "eventid");
  // A line without a recognised rank is Default, a Leader becomes King, and any other rank becomes
  // KingClanMember.
  const auto rank = model::dict::GetEnum(record, "realm_role", model::ClanRank::Unknown);
  line.PlayerType = rank == model::ClanRank::Unknown  ? model::ChatPlayerType::Default
                    : rank == model::ClanRank::Leader ? model::ChatPlayerType::King
                                                      : model::ChatPlayerType::KingClanMember;
  auto& fields = record.AsObject();
  // These fields now live in members of the line, so Arguments carries only what is specific to
  // the kind.
  for (const char* key : {"type", "nickname", "text", "eventid"}) fields.Erase(key);
  // The first key that holds an object wins, so "recipient" and "user" matter only when
  // "playerinfo" is missing or is not an object. The card itself also stays in Arguments.
  for (const char* key : {"playerinfo", "recipient", "user"}) {
    const Json* card = record.Find(key);
    if (card != nullptr && card->IsObject()) {
      line.PlayerInfo = CardOf(*card);
      break;
    }
  }
  // The record is empty-handed after this move, so everything read from it has to come earlier.
  line.Arguments = std::move(record);
  line.OwnMessage = line.PlayerInfo && line.PlayerInfo->UserId == selfId;
  // Overrides the Received state set at the top, because a line of the player's own that comes
  // back from the service has been sent.
  if (line.OwnMessage) line.State = model::ChatMessageState::SentSuccessfully;
  line.Expired = ParseExpired(line);
  return line;
}

// MinValue stands for no usable expiry: the field is absent, is not a string, is empty or does not
// parse.
DateTime ParseExpired(const ChatMessage& message) {
  const Json* value = message.Arguments.Find("expires_at");
  if (value == nullptr) return DateTime::MinValue();
  const std::string* text = value->IfString();
  if (text == nullptr || text->empty()) return DateTime::MinValue();
  if (auto parsed = DateTime::TryParse(*text)) return *parsed;
  // "2024-05-01 10:00:00 UTC"
  if (text->size() == 23 && text->ends_with(" UTC")) {
    std::string iso = text->substr(0, 19);
    iso[10] = 'T';
    if (auto parsed = DateTime::TryParse(iso + "Z")) return *parsed;
  }
  return DateTime::MinValue();
}

}  // namespace orvik::features::chat
