// The cards of the realm's places and of invasions: what a clan mine's, a castle's, a lair's and an
// invasion's record says, and their texts.
#include <fmt/format.h>

#include "config/realms/realms_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/lair_siege_config.h"
#include "features/chat/factory/chat_message_factory.h"
#include "framework/core/logger.h"
#include "generic/text/string_extensions.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::chat {

using model::ChatMessage;
using model::ChatMessageType;
using Format = ChatMessageFormat::Format;

namespace {

// LairOf falls back to this text when a record carries no lair id.
constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";
// A string rather than a char, because U+00A0 takes two bytes in UTF-8; FormatSpace and
// GetLairName use it to keep words on one line of the label.
constexpr const char* kNoBreakSpace = "\u00A0";

void Report(const std::string& text) { framework::Logger::LogWarning("[ChatMessageFactory] " + text); }

// An absent user gives an empty text, so the message builders pass data.User on without testing it
// first.
std::string UserName(const std::optional<model::PlayerBaseData>& user) {
  return user ? ui::UIHelper::FormattedPlayerName(user->Name, user->PlayerType) : std::string();
}

std::string ClanName(const model::ClanBaseData& clan) {
  return ui::UIHelper::FormattedClanName(&clan, false);
}

// A missing or non-object "clan" gives a default record instead of dropping the card;
// CreateClanMine is stricter and returns null in that case.
model::ClanBaseData ClanOf(const generic::Json& arguments) {
  const generic::Json* clan = model::dict::GetObject(arguments, "clan");
  return clan && clan->IsObject() ? model::ClanBaseData::ParseBaseData(*clan) : model::ClanBaseData{};
}

// Unlike in ClanOf, absence stays visible to the caller as nullopt.
std::optional<model::PlayerBaseData> UserOf(const generic::Json& arguments) {
  const generic::Json* user = model::dict::GetObject(arguments, "user");
  if (user == nullptr || !user->IsObject()) return std::nullopt;
  return model::PlayerBaseData::ParseBase(*user);
}

model::MissionId LairOf(const generic::Json& arguments) {
  return model::MissionId::ForRealm(model::dict::GetText(arguments, "lair_id").value_or(kEmptyGuid),
                                    config::RealmEntityType::Lair, false);
}

// Reads the subtype in either form: text is matched against the enumerator names, so
// "main_captured" gives main_captured, and a number such as 7 goes through EnumFromRaw to the same
// value. Renaming or renumbering an enumerator therefore changes which records are understood.
// Nullopt means that the key is missing or its value fits neither form.
template <class E>
std::optional<E> SubtypeOf(const generic::Json& arguments) {
  const generic::Json* value = arguments.Find(ChatMessageKeys::SubtypeKey);
  if (value == nullptr) return std::nullopt;
  if (const std::string* name = value->IfString()) return generic::TryParseEnum<E>(*name);
  if (auto number = model::dict::ToInt(*value)) return generic::EnumFromRaw<E>(*number);
  return std::nullopt;
}

// Both words end localization keys of castle and lair texts, so changing one here means renaming
// those keys as well.
const char* Suffix(bool positive) { return positive ? "ALLY" : "ENEMY"; }

}  // namespace

// Swaps each plain space for the no-break one, so a name such as "Old Oak King" is not wrapped
// between its words. Going byte by byte is fine for UTF-8, since the byte of a space never occurs
// inside a longer character; tabs and line breaks pass through unchanged.
std::string ChatMessageFactory::FormatSpace(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      out += kNoBreakSpace;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A missing profile and a profile without a clan both give an empty text, so a caller can't tell
// the two apart.
std::string ChatMessageFactory::SelfClanId() const {
  return UserProfile ? UserProfile->ClanId().value_or("") : std::string();
}

// Null means no card: the subtype names no event or the clan is missing. The clan is required
// because Ally comes from it, and Ally later picks both the colour and the key in GetClanMineMsg.
std::shared_ptr<ChatMessageClanMineUIData> ChatMessageFactory::CreateClanMine(const ChatMessage& message,
                                                                              const std::string& selfClanId) {
  const std::string subtype =
      model::dict::GetText(message.Arguments, ChatMessageKeys::SubtypeKey).value_or("");
  std::optional<ChatRealmEntityMessageType> type;
  try {
    // The enumerators are in camel case here, while a castle's carry underscores, so the text is
    // converted before the match: "party_sent" has to become PartySent. No match and a throw both
    // leave type empty, and the test below turns either into null.
    type = generic::TryParseEnum<ChatRealmEntityMessageType>(generic::Camelize(subtype));
  } catch (const std::out_of_range&) {
    // A subtype with an empty word between underscores names no event.
  }
  if (!type || *type == ChatRealmEntityMessageType::Undefined) return nullptr;
  const generic::Json* clan = model::dict::GetObject(message.Arguments, "clan");
  if (clan == nullptr || !clan->IsObject()) return nullptr;
  auto data = std::make_shared<ChatMessageClanMineUIData>();
  data->Clan = model::ClanBaseData::ParseBaseData(*clan);
  data->Ally = data->Clan->ID == selfClanId;
  data->Power = model::dict::GetLong(message.Arguments, "power");
  data->User = UserOf(message.Arguments);
  data->Type = *type;
  return data;
}

// Settles PositiveAction once, from the reader's clan; GetDarkCastleMsg later takes its keys and
// actor from that flag, so a new subtype needs a case in both methods. OwnerId stays empty for the
// two party events, whose texts don't depend on an owner.
std::shared_ptr<ChatMessageDarkCastleUIData> ChatMessageFactory::CreateDarkCastle(
    const ChatMessage& message, const std::string& selfClanId) {
  using Subtype = ChatMsgDarkCastleSubtype;
  auto subtype = SubtypeOf<Subtype>(message.Arguments);
  if (!subtype || *subtype == Subtype::none) return nullptr;
  auto data = std::make_shared<ChatMessageDarkCastleUIData>();
  data->Subtype = *subtype;
  data->AtkClan = ClanOf(message.Arguments);
  data->User = UserOf(message.Arguments);
  const std::string owner =
      model::dict::GetText(message.Arguments, ChatMessageDarkCastleUIData::OwnerIdArg).value_or("");
  switch (*subtype) {
    case Subtype::party_to_castle:
    case Subtype::party_to_outpost:
      data->PositiveAction = true;
      break;
    case Subtype::castle_battle_started:
    case Subtype::outpost_battle_started:
      data->OwnerId = owner;
      // A battle is good news unless the reader's clan owns the place. With owner "A", a reader of
      // clan "B" gets true and a text naming the member, while a reader of "A" gets false and a
      // text naming the attacking clan.
      data->PositiveAction = selfClanId != owner;
      break;
    case Subtype::outpost_captured:
    case Subtype::main_captured: {
      data->OwnerId = owner;
      const bool captured = model::dict::GetBool(message.Arguments, "captured");
      // The same event reads the opposite way for the owner: captured = true gives false for the
      // owning clan and true for the others, and captured = false, a freed place, gives true for
      // the owner and false for the others.
      data->PositiveAction = owner == selfClanId ? !captured : captured;
      break;
    }
    case Subtype::outpost_captured_last:
      data->OwnerId = owner;
      // GetDarkCastleMsg picks this event's text by ownership alone, so the flag doesn't affect
      // the wording.
      data->PositiveAction = false;
      break;
    default:
      return nullptr;
  }
  return data;
}

// Follows the same plan as CreateDarkCastle, with PositiveAction fixed here for GetRoyalHuntMsg,
// but also carries what GetLairName needs to name the lair.
std::shared_ptr<ChatMessageRoyalHuntUIData> ChatMessageFactory::CreateRoyalHunt(
    const ChatMessage& message, const std::string& selfClanId) {
  using Subtype = ChatMsgRoyalHuntSubtype;
  auto subtype = SubtypeOf<Subtype>(message.Arguments);
  if (!subtype || *subtype == Subtype::none) return nullptr;
  auto data = std::make_shared<ChatMessageRoyalHuntUIData>();
  data->Subtype = *subtype;
  data->AtkClan = ClanOf(message.Arguments);
  data->User = UserOf(message.Arguments);
  data->LairId = LairOf(message.Arguments);
  // Zero stands for no config: GetLairName looks up ids above zero and otherwise keeps its
  // fallback name.
  data->ConfigId = model::dict::GetInt(message.Arguments, "config_id", 0);
  data->RealmId = model::dict::GetInt(message.Arguments, "realm_id", -1);
  switch (*subtype) {
    case Subtype::party_sent:
      data->PositiveAction = true;
      break;
    case Subtype::owner_changed:
      // The clan in the record is taken as the new owner here, whereas the start of a battle reads
      // the owner from its own argument.
      data->OwnerId = data->AtkClan.ID;
      data->PositiveAction = data->OwnerId == selfClanId;
      break;
    case Subtype::lair_battle_started:
      data->OwnerId =
          model::dict::GetText(message.Arguments, ChatMessageRoyalHuntUIData::OwnerIdArg).value_or("");
      data->PositiveAction = selfClanId != data->OwnerId;
      break;
    default:
      return nullptr;
  }
  return data;
}

// Ally chooses the key's ending and the name's colour together, so a member of the reader's clan
// and an enemy never share a style. For example, PartySent with Ally set gives
// CLAN_CHAT_CLAN_MINE_PARTY_SENT_ALLY with the member in the NickName format. An unhandled type is
// logged and gives an empty text.
std::string ChatMessageFactory::GetClanMineMsg(const ChatMessageClanMineUIData& data) const {
  using Type = ChatRealmEntityMessageType;
  const Format colour = data.Ally ? Format::NickName : Format::EnemyName;
  auto keyed = [&](const char* key) { return std::string(key) + (data.Ally ? "ALLY" : "ENEMY"); };
  const std::string clan = data.Clan ? ClanName(*data.Clan) : std::string();
  const std::string power = ChatMessageFormat::Apply(std::to_string(data.Power), Format::Value);
  switch (data.Type) {
    case Type::OwnerChanged:
      return Localize(keyed("CLAN_CHAT_CLAN_MINE_OWNER_CHANGED_"), {ChatMessageFormat::Apply(clan, colour)});
    case Type::BattleStarted:
      // The first argument changes its meaning with the side: the ally text names the member who
      // acted, the enemy text names the clan.
      return Localize(keyed("CLAN_CHAT_CLAN_MINE_BATTLE_STARTED_"),
                      {ChatMessageFormat::Apply(data.Ally ? UserName(data.User) : clan, colour), power});
    case Type::PartySent:
      return Localize(keyed("CLAN_CHAT_CLAN_MINE_PARTY_SENT_"),
                      {ChatMessageFormat::Apply(UserName(data.User), colour), power});
    case Type::PartyDisbanded:
      return Localize(keyed("CLAN_CHAT_CLAN_MINE_PARTY_DISBANDED_"),
                      {ChatMessageFormat::Apply(UserName(data.User), colour), power});
    case Type::LastDefenderLeft:
      // This text takes no arguments and has no ally or enemy form; the whole line is put in the
      // warning format.
      return ChatMessageFormat::Apply(Localize("CLAN_CHAT_CLAN_MINE_UNPROTECTED"), Format::Warning);
    default:
      Report("Wrong sybtype for clan mine: " + generic::EnumToString(data.Type));
      return {};
  }
}

// Expects the same selfClanId that CreateDarkCastle was given, since ownership is tested again
// here and combined with the stored PositiveAction.
std::string ChatMessageFactory::GetDarkCastleMsg(const ChatMessageDarkCastleUIData& data,
                                                 const std::string& selfClanId) const {
  using Subtype = ChatMsgDarkCastleSubtype;
  const bool own = data.OwnerId == selfClanId;
  const std::string user = ChatMessageFormat::Apply(UserName(data.User), Format::NickName);
  // Good news names the member, bad news names the attacking clan in the enemy colour.
  const std::string actor =
      data.PositiveAction ? user : ChatMessageFormat::Apply(ClanName(data.AtkClan), Format::EnemyName);
  // Turns ownership and PositiveAction back into one of four texts. For the owner a positive event
  // is a freed place and a negative one a captured place; for others it is the reverse, which is
  // why the key order differs between the two returns.
  auto captured = [&](const char* freedKing, const char* capturedKing, const char* capturedOthers,
                      const char* freedOthers) {
    if (own) return Localize(data.PositiveAction ? freedKing : capturedKing);
    return Localize(data.PositiveAction ? capturedOthers : freedOthers);
  };
  switch (data.Subtype) {
    case Subtype::party_to_castle:
      return Localize("CLAN_CHAT_CASTLE_PARTY_SENT_ALLY", {user});
    case Subtype::party_to_outpost:
      return Localize("CLAN_CHAT_CASTLE_OUTPOST_PARTY_SENT_ALLY", {user});
    case Subtype::castle_battle_started:
      return Localize(std::string("CLAN_CHAT_CASTLE_BATTLE_STARTED_") + Suffix(data.PositiveAction), {actor});
    case Subtype::outpost_battle_started:
      return Localize(std::string("CLAN_CHAT_CASTLE_OUTPOST_BATTLE_STARTED_") + Suffix(data.PositiveAction),
                      {actor});
    case Subtype::outpost_captured:
      return captured("CLAN_CHAT_CASTLE_OUTPOST_FREED_KING", "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_KING",
                      "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_OTHERS", "CLAN_CHAT_CASTLE_OUTPOST_FREED_OTHERS");
    case Subtype::main_captured:
      return captured("CLAN_CHAT_CASTLE_MAIN_FREED_KING", "CLAN_CHAT_CASTLE_MAIN_CAPTURED_KING",
                      "CLAN_CHAT_CASTLE_MAIN_CAPTURED_OTHERS", "CLAN_CHAT_CASTLE_MAIN_FREED_OTHERS");
    case Subtype::outpost_captured_last:
      return Localize(own ? "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_KING_LAST"
                          : "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_OTHERS_LAST");
    default:
      Report("Wrong sybtype for dark castle: " + generic::EnumToString(data.Subtype));
      return {};
  }
}

// The clan id goes unused because PositiveAction already holds the outcome of the comparison made
// in CreateRoyalHunt.
std::string ChatMessageFactory::GetRoyalHuntMsg(const ChatMessageRoyalHuntUIData& data,
                                                const std::string&) const {
  using Subtype = ChatMsgRoyalHuntSubtype;
  const std::string lair = GetLairName(data.ConfigId, data.RealmId);
  const std::string user = ChatMessageFormat::Apply(UserName(data.User), Format::NickName);
  const std::string enemy = ChatMessageFormat::Apply(ClanName(data.AtkClan), Format::EnemyName);
  switch (data.Subtype) {
    case Subtype::party_sent:
      return Localize("CLAN_CHAT_LAIRS_PARTY_SENT", {user, lair});
    case Subtype::lair_battle_started:
      return Localize(std::string("CLAN_CHAT_LAIRS_BATTLE_STARTED_") + Suffix(data.PositiveAction),
                      {data.PositiveAction ? user : enemy, lair});
    case Subtype::owner_changed: {
      const std::string key = std::string("CLAN_CHAT_LAIRS_MAIN_CAPTURED_") + Suffix(data.PositiveAction);
      // The ally text takes the lair as its first argument, while the enemy text takes the clan
      // first and the lair second, so the two translations number their arguments differently.
      return data.PositiveAction ? Localize(key, {lair}) : Localize(key, {enemy, lair});
    }
    default:
      return {};
  }
}

// The result already carries the Value format, so callers pass it on as it is. Without a realm id
// the lair's name stands alone, as in the revenge line.
std::string ChatMessageFactory::GetLairName(std::int32_t configId,
                                            std::optional<std::int32_t> realmId) const {
  // Stays as the name when the config id isn't positive, the config isn't set or the lair isn't
  // found in it; it is not looked up as a key.
  std::string name = "Dark Basement";
  if (configId > 0 && RoyalHuntConfig) {
    if (auto lair = RoyalHuntConfig->GetLair(configId)) name = Localize(lair->NameID);
  }
  if (realmId) {
    const std::string realmName =
        RealmsConfig ? Localize(RealmsConfig->GetConfig(*realmId).NameKey) : Localize("");
    // Realm ids are shown counting from one: id 4 in a realm called "North" gives "Dark Basement,
    // North (5)", with a no-break space before the bracket so the number stays with its realm.
    // Widening to 64 bits first keeps the addition from overflowing.
    name = fmt::format("{0}, {1}{3}({2})", name, realmName, static_cast<std::int64_t>(*realmId) + 1,
                       kNoBreakSpace);
  }
  return ChatMessageFormat::Apply(name, Format::Value);
}

// An empty result means that the record lacked something the text needs, and the reason is logged.
// CreateInvasion stores the result without testing it, so such a card still exists but has no
// message.
std::string ChatMessageFactory::GetPomodoroMessage(const ChatMessage& message,
                                                   const std::optional<ChatMessagePlayerUIData>& player,
                                                   ChatMessageStyle style,
                                                   ChatPomodoroMessageType subtype) const {
  switch (subtype) {
    case ChatPomodoroMessageType::Summoned: {
      // The card's name is already what a label shows; an NPC's key was looked up as it was made.
      const std::string name = player ? player->Name : std::string();
      const std::int32_t bossId = model::dict::GetInt(message.Arguments, "boss_id", -1);
      if (bossId < 0) {
        Report("Can not parse invasion bossId!");
        return {};
      }
      // A boss summoned in a lair is one of the lairs' bosses; any other is a boss siege's.
      std::string bossName;
      // The presence of lair_id alone decides which config is asked. A boss not found in the
      // lairs' config is not sought among the boss sieges; it ends in the warning below.
      if (model::dict::GetText(message.Arguments, "lair_id")) {
        if (auto boss = LairSiegeConfig ? LairSiegeConfig->GetBossEntry(bossId) : nullptr)
          bossName = boss->BossName;
      } else if (auto boss = BossSiegeConfig ? BossSiegeConfig->GetBossEntry(bossId) : nullptr) {
        bossName = boss->BossName;
      }
      if (bossName.empty()) {
        Report("Unknown bossId for invasion: " + std::to_string(bossId));
        return {};
      }
      // BossName is a localization key, so it is translated first and its spaces are replaced
      // afterwards.
      return Localize("INVASION_CHAT_FOUND", {name, FormatSpace(Localize(bossName))});
    }
    case ChatPomodoroMessageType::Attacked: {
      const std::int32_t number = model::dict::GetInt(message.Arguments, "msg_no", -1);
      // Turning negative numbers away also keeps the remainders below from being negative, so they
      // always lead to a positive variant.
      if (number < 0) {
        Report("Unknown message id for tomato message");
        return {};
      }
      const char* prefix = nullptr;
      switch (style) {
        case ChatMessageStyle::Goblins:
          prefix = "INVASION_CHAT_GOBL_ATK_0";
          break;
        case ChatMessageStyle::Humans:
          prefix = "INVASION_CHAT_HUM_ATK_0";
          break;
        case ChatMessageStyle::Undead:
          prefix = "INVASION_CHAT_UND_ATK_0";
          break;
        case ChatMessageStyle::Elves:
          prefix = "INVASION_CHAT_ELF_ATK_0";
          break;
        case ChatMessageStyle::Darks:
          prefix = "INVASION_CHAT_DK_ATK_0";
          break;
        case ChatMessageStyle::Aino:
          prefix = "INVASION_CHAT_AINO_ATK_0";
          break;
        default:
          // Styles without a faction prefix rotate through five texts: number 7 gives 7 % 5 + 1 =
          // 3, hence the key ending in ATK_03.
          return Localize("INVASION_CHAT_VEG_ATK_0" + std::to_string(number % 5 + 1));
      }
      // Each faction has three texts, so number 7 gives 7 % 3 + 1 = 2 and a key ending in ATK_02.
      // The prefix already holds the leading zero.
      return Localize(prefix + std::to_string(number % 3 + 1));
    }
    case ChatPomodoroMessageType::Revenge: {
      // The clan is parsed from the arguments themselves here, not from a nested "clan" object as
      // in ClanOf.
      auto clan = model::ClanBaseData::Parse(message.Arguments);
      std::string clanName = clan ? ClanName(*clan) : std::string();
      if (generic::IsBlank(clanName)) clanName = "...";
      const std::string lair =
          GetLairName(model::dict::GetInt(message.Arguments, "config_id", 0), std::nullopt);
      return Localize("INVASION_CHAT_NPC_ATK_LAIR",
                      {ChatMessageFormat::Apply(clanName, Format::Value), lair});
    }
    default:
      Report("Unknown pomodoro subtype: " + generic::EnumToString(subtype));
      return {};
  }
}

// A missing player is logged but doesn't stop the card; it just shows no sender. An unreadable
// subtype does stop it, and null is returned.
std::shared_ptr<ChatMessageInvasionUIData> ChatMessageFactory::CreateInvasion(
    const ChatMessage& message, std::optional<ChatMessagePlayerUIData> player, ChatMessageStyle style) const {
  if (!player) Report("Can not parse pomodoro player!");
  const auto subtype = model::dict::GetEnum(message.Arguments, ChatMessageKeys::SubtypeKey,
                                            ChatPomodoroMessageType::Undefined);
  if (subtype == ChatPomodoroMessageType::Undefined) {
    Report("Can not parse pomodoro subtype!");
    return nullptr;
  }
  auto data = std::make_shared<ChatMessageInvasionUIData>(style);
  data->Subtype = subtype;
  data->LairId = LairOf(message.Arguments);
  data->Message = GetPomodoroMessage(message, player, style, subtype);
  // The attackers' icon depends on the style and replaces the one the player came with. This has
  // to happen before the player is moved into the card.
  if (subtype == ChatPomodoroMessageType::Attacked && player) {
    player->Icon = style == ChatMessageStyle::Aino       ? "currency_rating_event_rocket"
                   : style == ChatMessageStyle::Pomodoro ? "clan_arena_destr"
                                                         : "clan_arena_22";
  }
  // The finder of a boss offers his actions to others; the invaders' and a clan's lines always do.
  const std::string self = UserProfile ? UserProfile->Id() : std::string();
  // The test for a player comes before its id is read, so an absent player is never dereferenced.
  const bool show =
      !message.OwnMessage && player && (subtype != ChatPomodoroMessageType::Summoned || player->Id != self);
  if (show) {
    // Sender, actions and the ignore test are set together or not at all. The move comes last
    // among the uses of player, after the message and the icon.
    data->Player = std::move(player);
    data->Actions = MessageActions;
    data->IsPlayerIgnored = IsPlayerIgnored;
  }
  data->PlayerType = message.PlayerType;
  return data;
}

}  // namespace orvik::features::chat
