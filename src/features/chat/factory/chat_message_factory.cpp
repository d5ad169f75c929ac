/*
 * Turns a chat message into the record that a chat cell displays, or into null when the line is
 * dropped. Create drives the work: it filters out hidden kinds, maps the kind to a style, reads
 * the sender's card, builds the record for that style and finally copies the message's base fields
 * into it. GetMessage composes the text for most styles, while sieges, recipes, invasions and the
 * realm's places have builders of their own. The table lookups here check their table for null
 * first, so an unset one costs an icon, a name or the whole record.
 */
#include "features/chat/factory/chat_message_factory.h"

#include <fmt/format.h>
#include <cmath>
#include <tuple>

#include "config/arena/clan_arena_config.h"
#include "config/battler/battler_config.h"
#include "config/craft/craft_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/science/sciences_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/titles/titles_config.h"
#include "core/recipes/recipe_controller.h"
#include "features/craft/craft_display.h"
#include "framework/core/logger.h"
#include "generic/numbers/big_number.h"
#include "generic/text/parsing.h"
#include "generic/text/string_extensions.h"
#include "localization/tag_localization.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::chat {

using model::ChatMessage;
using model::ChatMessageType;
using Format = ChatMessageFormat::Format;

namespace {

// Strips only spaces, tabs and line ends: " \thi\n" has its first kept character at 2 and its last
// at 3, which leaves "hi". The early return for blank text matters, because substr throws when it
// starts at npos.
std::string Trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

// What another player wrote reaches a label as literal text, never as markup.
std::string Literal(std::string_view text) { return ui::UIHelper::Literal(text); }

// Returns null as a ChatData, so that Create can log the failure and give the line up in a single
// return statement.
ChatData Unparsed(std::string_view what, ChatMessageStyle style) {
  framework::Logger::LogWarning(
      fmt::format("[ChatMessageFactory] Can not parse {} data for style {}", what, generic::EnumName(style)));
  return nullptr;
}

// The id, state, time and kind every record takes from its line; its data id is its own.
ChatData FillBaseData(ChatData data, const ChatMessage& message) {
  // The record is dereferenced unchecked, so it must not be null; Create returns earlier on each
  // path where no record was built.
  data->Id = message.Id;
  data->State = message.State;
  data->Time = message.Timestamp;
  data->MessageType = message.Type;
  return data;
}

}  // namespace

// The text goes between the tags as it is, so text from a player has to pass through Literal
// before it gets here. Blank text returns early, which keeps empty colour tags out of the composed
// line.
std::string ChatMessageFormat::Apply(std::string_view text, Format format) {
  if (generic::IsBlank(text)) return {};
  switch (format) {
    case Format::NickName:
      return fmt::format("<color=#23C9F3FF>{}</color>", text);
    case Format::Value:
      return fmt::format("<color=#E1D4F4FF>{}</color>", text);
    case Format::Science:
      return fmt::format("<color=#FFFFFFFF>{}</color>", text);
    case Format::EnemyName:
      return fmt::format("<color=#FF952DFF>{}</color>", text);
    case Format::Warning:
      return fmt::format("<color=#F0E438FF>{}</color>", text);
  }
  // Reached only by a value outside the five enumerators, since each case above returns.
  return std::string(text);
}

// The default name stands in only for a null message; a message whose nickname is empty does not
// get it.
std::string ChatMessageFormat::ColoredNickname(const ChatMessage* message) {
  return Apply(message ? Literal(message->Nickname) : std::string(PlayerDefaultName), Format::NickName);
}

// Without a Localization callback each key gives an empty text, since calling an empty
// std::function would throw.
std::string ChatMessageFactory::Localize(std::string_view key) const {
  return Localization ? Localization(key) : "";
}

// Replaces every occurrence of a mark, not just the first: "{0} met {1}, {0} won" with "A" and "B"
// becomes "A met B, A won". A mark with no matching argument, such as "{2}" here, stays in the
// text.
std::string ChatMessageFactory::Localize(std::string_view key,
                                         const std::vector<std::string>& arguments) const {
  std::string text = Localize(key);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted argument. Starting again at the same place would loop
    // for ever on an argument that contains its own mark.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arguments[i].size())) {
      text.replace(at, mark.size(), arguments[i]);
    }
  }
  return text;
}

// Two absent texts count as equal, and one absent text differs from any present one, even an empty
// one. Otherwise only blanks at the ends are ignored; letter case and inner spacing still count.
bool ChatMessageFactory::CompareMessages(const std::optional<std::string>& original,
                                         const std::optional<std::string>& translation) {
  if (!original || !translation) return !original && !translation;
  return Trimmed(*original) == Trimmed(*translation);
}

// Create asks this first, so these kinds yield no record even though GetStyle has a style for each
// of them. A kind added later passes here by default, but still needs a style that Create handles.
bool ChatMessageFactory::MessageCanBeShown(const ChatMessage& message) {
  switch (message.Type) {
    case ChatMessageType::JoinedChat:
    case ChatMessageType::LeftChat:
    case ChatMessageType::KickedFromChat:
    case ChatMessageType::DailyBossCompleted:
      return false;
    default:
      return true;
  }
}

ChatMessageStyle ChatMessageFactory::GetStyle(const ChatMessage& message) {
  switch (message.Type) {
    case ChatMessageType::Text:
      // Only players' own text changes sides; the other kinds get the same style whoever sent
      // them.
      return message.OwnMessage ? ChatMessageStyle::Right : ChatMessageStyle::Left;
    case ChatMessageType::JoinedChat:
    case ChatMessageType::LeftChat:
    case ChatMessageType::KickedFromChat:
    case ChatMessageType::ChangedRole:
    case ChatMessageType::JoinedClan:
    case ChatMessageType::LeftClan:
    case ChatMessageType::KickedFromClan:
    case ChatMessageType::UserIgnored:
    case ChatMessageType::ChangedName:
    case ChatMessageType::ChangedTitle:
      return ChatMessageStyle::System;
    case ChatMessageType::DailyBossCompleted:
      return ChatMessageStyle::DailyBossCompleted;
    case ChatMessageType::DarkRitual:
      return ChatMessageStyle::DarkRitualOccured;
    case ChatMessageType::LightRitual:
      return ChatMessageStyle::LightRitualOccured;
    case ChatMessageType::LeagueReached:
      return ChatMessageStyle::LeagueReached;
    case ChatMessageType::HeroActivated:
      return ChatMessageStyle::HeroActivated;
    case ChatMessageType::ScienceCompleted:
      return ChatMessageStyle::ScienceCompleted;
    case ChatMessageType::BossSiege:
    case ChatMessageType::LairSiege:
      return ChatMessageStyle::BossSiege;
    case ChatMessageType::ClanMine:
      return ChatMessageStyle::ClanMine;
    case ChatMessageType::DarkCastle:
      return ChatMessageStyle::DarkCastle;
    case ChatMessageType::Realm:
      return ChatMessageStyle::Realm;
    case ChatMessageType::Recipe:
    case ChatMessageType::BattlerBtlShare:
    case ChatMessageType::Pomodoro:
    case ChatMessageType::Goblins:
    case ChatMessageType::Humans:
    case ChatMessageType::Undead:
    case ChatMessageType::Elves:
    case ChatMessageType::Darks:
    case ChatMessageType::Aino:
    case ChatMessageType::RoyalHunt:
      // The cast carries the number over unchanged, so each of these kinds must have the same
      // number in both enumerations. Renumbering one of them alone would send its lines to another
      // branch of Create, or to none.
      return static_cast<ChatMessageStyle>(static_cast<std::int32_t>(message.Type));
    default:
      break;
  }
  // Create has no branch for this style, so a kind that is not listed above ends as a dropped
  // line.
  return ChatMessageStyle::Undefined;
}

// Gives none both for a missing card and for a card without a user id. Create tells the two apart:
// it goes on without a card, but drops the line when the card has no id.
std::optional<ChatMessagePlayerUIData> ChatMessageFactory::PlayerOf(const ChatMessage& message) const {
  if (!message.PlayerInfo || message.PlayerInfo->UserId.empty()) return std::nullopt;
  const model::ChatPlayerInfo& card = *message.PlayerInfo;
  ChatMessagePlayerUIData player;
  player.Id = card.UserId;
  // A rank of 0 or less is never looked up, and a league with a blank icon leaves the record's
  // icon as it was.
  if (card.ArenaRank > 0 && ClanArenaConfig) {
    if (auto league = ClanArenaConfig->GetLeagueEntry(card.ArenaRank);
        league && !generic::IsBlank(league->NobilityIcon))
      player.Icon = league->NobilityIcon;
  }
  // The message's own nickname wins when it is not empty, then the card's if it has one, then the
  // default name.
  std::string name = !message.Nickname.empty() ? message.Nickname
                     : card.Nickname           ? *card.Nickname
                                               : std::string(ChatMessageFormat::PlayerDefaultName);
  // Only the lowest bit of the role decides: roles 1 and 3 count as an NPC here, role 2 does not.
  const bool npc = (card.Role & 1) != 0;
  player.Name = npc ? ui::UIHelper::FormattedPlayerName(name, model::PlayerFlag::Npc) : Literal(name);
  player.Level = std::max(0, card.ReachedLevel);
  player.ClanPrefix = card.ClanPrefix;
  player.IsNpc = npc;
  // Stores the title's localisation key, not its text, so whoever displays the record has to
  // localise it.
  if (card.Title > 0 && TitlesConfig) {
    if (auto title = TitlesConfig->GetEntry(card.Title)) player.TitleKey = title->NameID;
  }
  return player;
}

// None means that the cell has nothing to offer beside the message itself. Besides the
// untranslated state, that covers a caller without translation support and a state that none of
// the checks here names.
std::optional<ChatMessageTranslationData> ChatMessageFactory::GetTranslation(const ChatMessage& message,
                                                                             bool supportTranslation,
                                                                             bool showOriginal) const {
  if (!supportTranslation || message.TranslationState == ChatMessage::UNTRANSLATED) return std::nullopt;
  if (message.TranslationState == ChatMessage::TRANSLATED) {
    // A translation that differs from the text only by blanks at its ends gives the reader nothing
    // to switch to, so it is treated as none.
    if (CompareMessages(message.Text, message.Translation)) return std::nullopt;
    ChatMessageTranslationData data;
    // Literal runs first, so it neutralises what came from the message but not what ReplaceTags
    // puts in afterwards.
    data.Text = localization::TagLocalization::ReplaceTags(Literal(message.Translation.value_or("")));
    // Text holds the translation in both states; the original is the record's Message, and State
    // only tells which of the two is meant to be on display.
    data.State = showOriginal ? ChatMessageTranslationData::Satte::Original
                              : ChatMessageTranslationData::Satte::Translated;
    return data;
  }
  // While the translation is pending, only the state is filled in and Text stays at its default.
  if (message.TranslationState == ChatMessage::PENDING) {
    ChatMessageTranslationData data;
    data.State = ChatMessageTranslationData::Satte::Pending;
    return data;
  }
  return std::nullopt;
}

bool ChatMessageFactory::PopupCanBeShown(const ChatMessage& message,
                                         const std::optional<ChatMessagePlayerUIData>& player) const {
  // The player is dereferenced further down, so this check has to come first.
  if (message.OwnMessage || !player) return false;
  // Without a profile the own id is empty. It then matches no player from PlayerOf, which never
  // returns an empty id.
  const std::string self = UserProfile ? UserProfile->Id() : std::string();
  switch (message.Type) {
    case ChatMessageType::Text:
    case ChatMessageType::JoinedClan:
    case ChatMessageType::LeftClan:
    case ChatMessageType::ChangedName:
    case ChatMessageType::ChangedTitle:
      return player->Id != self;
    default:
      return false;
  }
}

// For these three kinds the message text is the id of a table entry, and the result is its icon
// with that id. An id that the table lacks keeps its number: "17" without an entry gives an empty
// icon and 17, while text that is no number gives an empty icon and 0.
std::pair<std::string, std::int64_t> ChatMessageFactory::GetData(const ChatMessage& message) const {
  auto number = generic::try_parse::ToLong(message.Text);
  if (!number) return {"", 0};
  switch (message.Type) {
    case ChatMessageType::ScienceCompleted:
      if (SciencesConfig) {
        if (auto science = SciencesConfig->GetEntry(*number)) return {science->IconID, *number};
      }
      return {"", *number};
    case ChatMessageType::HeroActivated:
      if (HeroesConfig) {
        if (auto hero = HeroesConfig->GetHeroEntry(static_cast<std::int32_t>(*number)))
          return {hero->IconID, *number};
      }
      return {"", *number};
    case ChatMessageType::LeagueReached:
      if (ClanArenaConfig) {
        if (auto league = ClanArenaConfig->GetLeagueEntry(static_cast<std::int32_t>(*number)))
          return {league->NobilityIcon, *number};
      }
      return {"", *number};
    default:
      break;
  }
  return {"", 0};
}

// Returns an empty text for kinds whose line is composed elsewhere, such as Realm, Recipe and
// ClanMine, and for a hero or science that cannot be named.
std::string ChatMessageFactory::GetMessage(const ChatMessage& message) const {
  // Players' lines are nearly all of a channel: they need neither the coloured name nor the text.
  if (message.Type == ChatMessageType::Text)
    return localization::TagLocalization::ReplaceTags(Literal(message.Text));
  // Name and text are made literal before colouring. The other way round, the colour tags
  // themselves would be shown as text.
  const std::string nick = ChatMessageFormat::ColoredNickname(&message);
  const std::string text = ChatMessageFormat::Apply(Literal(message.Text), Format::NickName);
  switch (message.Type) {
    case ChatMessageType::ChangedRole: {
      const auto rank = model::dict::GetEnum(message.Arguments, "role", model::ClanRank::Unknown);
      // The order of the arguments is fixed by the marks in the localised text. Here and for a
      // kick from the clan, the message text is "{0}" and the nickname "{1}"; for an ignored user
      // or a changed name it is the reverse.
      return Localize("CLAN_CHAT_CHANGED_ROLE", {text, nick, ui::UIHelper::GetLocalizedClanRank(rank)});
    }
    case ChatMessageType::JoinedClan:
      return Localize("CLAN_CHAT_USER_JOINED_CLAN", {nick});
    case ChatMessageType::LeftClan:
      return Localize("CLAN_CHAT_USER_LEFT_CLAN", {nick});
    case ChatMessageType::KickedFromClan:
      return Localize("CLAN_CHAT_KICK_FROM_CLAN", {text, nick});
    case ChatMessageType::DarkRitual:
    case ChatMessageType::LightRitual: {
      const std::int32_t ritualLevel = model::dict::GetInt(message.Arguments, "level", 0);
      const double souls = model::dict::GetDouble(message.Arguments, "souls", 0);
      // Infinity and NaN must not reach the integer cast, where the result would be undefined, so
      // they take the smallest integer and the clamp below turns it into 0. With the default
      // rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4, while -7.2 gives
      // -7 and is then clamped to 0.
      std::int64_t whole =
          std::isfinite(souls) ? static_cast<std::int64_t>(std::nearbyint(souls)) : INT64_MIN;
      whole = std::max<std::int64_t>(whole, 0);
      const char* key = message.Type == ChatMessageType::DarkRitual ? "CLAN_CHAT_DARK_RITUAL_OCCURED"
                                                                    : "CLAN_CHAT_LIGHT_RITUAL_OCCURED";
      return localization::TagLocalization::ReplaceTags(Localize(
          key, {nick, ChatMessageFormat::Apply(std::to_string(ritualLevel), Format::Value),
                ChatMessageFormat::Apply(generic::BigNumber::ShortenToString(whole), Format::Value)}));
    }
    case ChatMessageType::LeagueReached:
      return Localize("CLAN_CHAT_LEAGUE_REACHED", {nick});
    case ChatMessageType::HeroActivated: {
      auto id = generic::try_parse::ToInt(message.Text);
      // Text that is no number, a missing table and an unknown id all end as null here, so the one
      // check below covers them.
      auto hero = id && HeroesConfig ? HeroesConfig->GetHeroEntry(*id) : nullptr;
      if (!hero || generic::IsBlank(hero->NameID)) return {};
      return Localize("CLAN_CHAT_HERO_ACTIVATED",
                      {nick, ChatMessageFormat::Apply(Localize(hero->NameID), Format::NickName)});
    }
    case ChatMessageType::ScienceCompleted: {
      auto id = generic::try_parse::ToLong(message.Text);
      auto science = id && SciencesConfig ? SciencesConfig->GetEntry(*id) : nullptr;
      // An empty text does not drop the line: Create still builds the icon card around it.
      if (!science || generic::IsBlank(science->NameID)) return {};
      return Localize("CLAN_CHAT_SCIENCE_COMPLETED",
                      {nick, ChatMessageFormat::Apply(Localize(science->NameID), Format::Science)});
    }
    case ChatMessageType::UserIgnored:
      return Localize("CLAN_CHAT_USER_IGNORED", {nick, text});
    case ChatMessageType::BattlerBtlShare:
      return Localize("CLAN_CHAT_SHARE_ARENABATTLE_TXT", {nick});
    case ChatMessageType::BossSiege:
    case ChatMessageType::LairSiege:
      return Localize("CLAN_CHAT_BOSS_SIEGE", {nick});
    case ChatMessageType::ChangedName:
      return Localize("CLAN_CHAT_CHANGED_NAME", {nick, text});
    case ChatMessageType::ChangedTitle: {
      // This kind takes the name from the sender's card and not from the message's nickname; a
      // missing card or a blank name gives the default.
      const auto& card = message.PlayerInfo;
      std::string name = card && card->Nickname && !generic::IsBlank(*card->Nickname)
                             ? ui::UIHelper::FormattedPlayerName(
                                   Literal(*card->Nickname),
                                   (card->Role & 1) ? model::PlayerFlag::Npc : model::PlayerFlag::None)
                             : std::string(ChatMessageFormat::PlayerDefaultName);
      std::string granter =
          Literal(model::dict::GetText(message.Arguments, "granted_by").value_or("The Crown"));
      // Without a card the title looked up is 0. If no entry is found, or its name is blank, the
      // fixed word below takes the place of a localised title.
      auto title = TitlesConfig ? TitlesConfig->GetEntry(card ? card->Title : 0) : nullptr;
      std::string titleName =
          title && !generic::IsBlank(title->NameID) ? Localize(title->NameID) : "OVERROLD";
      return Localize("CHAT_CHANGED_TITLE", {ChatMessageFormat::Apply(name, Format::NickName),
                                             ChatMessageFormat::Apply(granter, Format::NickName),
                                             ChatMessageFormat::Apply(titleName, Format::NickName)});
    }
    default:
      break;
  }
  return {};
}

// Takes the left-hand record, and Create passes system records too, so their type has to stay
// derived from it. Player, actions and the ignore check are set together or not at all, while the
// player type is set in either case.
void ChatMessageFactory::FillSender(ChatMessageLeftUIData& data, const ChatMessage& message,
                                    std::optional<ChatMessagePlayerUIData> player) const {
  // The check reads the player and so has to run before the move inside the block empties it.
  if (PopupCanBeShown(message, player)) {
    data.Player = std::move(player);
    data.Actions = MessageActions;
    data.IsPlayerIgnored = IsPlayerIgnored;
  }
  data.PlayerType = message.PlayerType;
}

// Each branch either leaves a record in result or returns null at once, so the base fields are
// filled in one place at the end.
ChatData ChatMessageFactory::Create(const ChatMessage& message, bool supportTranslation,
                                    bool originalTranslation) const {
  if (!MessageCanBeShown(message)) return nullptr;
  const ChatMessageStyle style = GetStyle(message);
  std::optional<ChatMessagePlayerUIData> player;
  // A line without a card goes on with no player, as some kinds do not need one. A card that names
  // no user drops the line.
  if (message.PlayerInfo) {
    player = PlayerOf(message);
    if (!player) return nullptr;
  }
  ChatData result;
  switch (style) {
    case ChatMessageStyle::Left: {
      auto data = std::make_shared<ChatMessageLeftUIData>();
      data->Message = GetMessage(message);
      data->Translation = GetTranslation(message, supportTranslation, originalTranslation);
      FillSender(*data, message, std::move(player));
      result = data;
      break;
    }
    case ChatMessageStyle::Right: {
      auto data = std::make_shared<ChatMessageRightUIData>();
      // Own lines get the player directly: FillSender would leave it out, because PopupCanBeShown
      // refuses own messages.
      data->Player = std::move(player);
      data->Message = GetMessage(message);
      result = data;
      break;
    }
    case ChatMessageStyle::System: {
      auto data = std::make_shared<ChatMessageSystemUIData>();
      data->Message = GetMessage(message);
      FillSender(*data, message, std::move(player));
      result = data;
      break;
    }
    case ChatMessageStyle::DarkRitualOccured:
    case ChatMessageStyle::LightRitualOccured: {
      auto data = std::make_shared<ChatMessageTextUIData>(style);
      data->Message = GetMessage(message);
      result = data;
      break;
    }
    case ChatMessageStyle::LeagueReached:
    case ChatMessageStyle::HeroActivated:
    case ChatMessageStyle::ScienceCompleted: {
      auto data = std::make_shared<ChatMessageWithIconUIData>(style);
      data->Message = GetMessage(message);
      // Unpacks the pair into the two fields, icon first and then the id of the hero, science or
      // league.
      std::tie(data->IconId, data->DataId) = GetData(message);
      result = data;
      break;
    }
    case ChatMessageStyle::Realm: {
      // A new king cannot be announced without a card, and the check also protects the dereference
      // of PlayerInfo below.
      if (!player || !message.PlayerInfo) {
        framework::Logger::LogWarning("[ChatMessageFactory] Can not parse new king user info");
        return nullptr;
      }
      auto data = std::make_shared<ChatMessageRealmUIData>();
      const auto& card = *message.PlayerInfo;
      data->Message =
          Localize("CHAT_NEW_KING", {ui::UIHelper::FormattedPlayerName(
                                        Literal(card.Nickname.value_or("")),
                                        (card.Role & 1) ? model::PlayerFlag::Npc : model::PlayerFlag::None)});
      result = data;
      break;
    }
    case ChatMessageStyle::BossSiege: {
      auto data = CreateSiege(message);
      if (!data) {
        framework::Logger::LogWarning("[ChatMessageFactory] Can not parse siege data for style " +
                                      std::string(generic::EnumName(style)));
        return nullptr;
      }
      data->Message = GetMessage(message);
      // CreateSiege supplies only the key of the boss's name; the title is localised here, and a
      // blank key gives an empty title.
      data->BossTitle = generic::IsBlank(data->BossTitleKey) ? std::string() : Localize(data->BossTitleKey);
      result = data;
      break;
    }
    case ChatMessageStyle::BattlerSharedBattle: {
      const generic::Json* attack = message.Arguments.Find("attack");
      auto battle = attack
                        ? model::BattlerLogData::Parse(*attack, BattlerConfig,
                                                       UserProfile ? UserProfile->Id() : std::string(), true)
                        : nullptr;
      // A shared battle that is missing or does not parse drops the line without a warning, unlike
      // the siege and recipe branches.
      if (!battle) return nullptr;
      auto data = std::make_shared<ChatMessageBtlShareUIData>();
      data->Message = GetMessage(message);
      data->SenderId = model::dict::GetText(message.Arguments, "sender_id").value_or("");
      // Training must be read before the next line moves the battle away, as the pointer may no
      // longer be used after that.
      data->IconId = battle->Training ? "chat_btl_training" : "chat_btl_league";
      data->BattleData = std::move(battle);
      result = data;
      break;
    }
    case ChatMessageStyle::ClanMine: {
      // The three branches for the realm's places work alike: a static reader makes the record,
      // then the matching message method composes the text from that record rather than from the
      // raw message.
      auto data = CreateClanMine(message, SelfClanId());
      if (!data) return Unparsed("clan mine", style);
      data->Message = GetClanMineMsg(*data);
      result = data;
      break;
    }
    case ChatMessageStyle::DarkCastle: {
      auto data = CreateDarkCastle(message, SelfClanId());
      if (!data) return Unparsed("dark castle", style);
      data->Message = GetDarkCastleMsg(*data, SelfClanId());
      result = data;
      break;
    }
    case ChatMessageStyle::RoyalHunt: {
      auto data = CreateRoyalHunt(message, SelfClanId());
      if (!data) return Unparsed("royal hunt", style);
      data->Message = GetRoyalHuntMsg(*data, SelfClanId());
      result = data;
      break;
    }
    case ChatMessageStyle::Pomodoro:
    case ChatMessageStyle::Goblins:
    case ChatMessageStyle::Humans:
    case ChatMessageStyle::Undead:
    case ChatMessageStyle::Elves:
    case ChatMessageStyle::Darks:
    case ChatMessageStyle::Aino: {
      // The seven invasion kinds share one builder, which gets the style to tell them apart.
      // Message is not set here, so a text has to come from the builder.
      auto data = CreateInvasion(message, std::move(player), style);
      if (!data) return nullptr;
      result = data;
      break;
    }
    case ChatMessageStyle::Recipe: {
      auto data = CreateRecipe(message, RecipeController, CraftUIHelper);
      if (!data) {
        framework::Logger::LogWarning("[ChatMessageFactory] Can not parse craf data for style " +
                                      std::string(generic::EnumName(style)));
        return nullptr;
      }
      // Copied and not moved, because the name is read from the player again just below.
      data->Player = player;
      // The sender's card names him as every other line does.
      data->Message = Localize("CHAT_CRAFT_PLAYER_NAME",
                               {player ? ChatMessageFormat::Apply(player->Name, Format::NickName)
                                       : ChatMessageFormat::ColoredNickname(&message)});
      result = data;
      break;
    }
    default:
      // Ends the styles without a branch, among them Undefined and DailyBossCompleted.
      return nullptr;
  }
  return FillBaseData(result, message);
}

// Reads "id" and "recipe" from the "recipe_share" object, lets the helper build the item, then
// compares the shared recipe with the player's own copy to set IsDiscovered.
std::shared_ptr<ChatMessageRecipeUIData> ChatMessageFactory::CreateRecipe(
    const ChatMessage& message, const core::RecipeController* recipes, craft::ICraftUIHelper* helper) {
  if (recipes == nullptr || helper == nullptr) return nullptr;
  const generic::Json* share = message.Arguments.Find("recipe_share");
  if (share == nullptr || !share->IsObject()) return nullptr;
  const generic::Json* id = share->Find("id");
  if (id == nullptr) return nullptr;
  // An id that is not a JSON string is written out as JSON text, so the number 42 becomes "42".
  const std::string shareId = id->IsString() ? id->AsString() : generic::WriteJson(*id);
  if (generic::IsBlank(shareId)) return nullptr;
  const generic::Json* recipeJson = share->Find("recipe");
  std::optional<config::RecipeData> recipe =
      recipeJson != nullptr ? config::RecipeData::ParseDict(*recipeJson) : std::nullopt;
  if (!recipe) return nullptr;
  std::shared_ptr<craft::RecipeUIItemData> item = helper->Convert(*recipe, false);
  if (!item) return nullptr;
  const config::RecipeData* own = recipes->GetRecipe(recipe->Id);
  item->IsDiscovered = own != nullptr;
  if (own != nullptr) {
    // Ingredients are compared by position. If the shared recipe has its second ingredient set and
    // the player's copy has not, the recipe counts as undiscovered; positions beyond the end of
    // the shared list are ignored.
    for (std::size_t i = 0; i < own->Ingredients.size(); ++i)
      if (i < recipe->Ingredients.size() && recipe->Ingredients[i] && !own->Ingredients[i])
        item->IsDiscovered = false;
  }
  auto data = std::make_shared<ChatMessageRecipeUIData>();
  data->RecipeId = shareId;
  data->Data = item;
  data->IconId = item->Icon;
  data->ExpiresAt = message.Expired;
  return data;
}

// Follows two links: "config_id" finds the boss in the lair or boss siege table, and that entry's
// BossId, not the config id, finds the battler hero who supplies the icon. A break in either link
// gives null, which Create logs.
std::shared_ptr<ChatMessageSiegeUIData> ChatMessageFactory::CreateSiege(const ChatMessage& message) const {
  const std::optional<std::string> siegeId = model::dict::GetText(message.Arguments, "siege_id");
  if (!siegeId || BattlerConfig == nullptr) return nullptr;
  const auto configId = static_cast<std::int32_t>(model::dict::GetLong(message.Arguments, "config_id"));
  const bool lair = message.Type == ChatMessageType::LairSiege;
  std::string bossName;
  std::int32_t bossId = 0;
  std::int64_t points = 0;
  if (lair) {
    auto boss = LairSiegeConfig != nullptr ? LairSiegeConfig->GetBossEntry(configId) : nullptr;
    if (!boss) return nullptr;
    // The two tables have entries of their own types, so the three shared values are copied out
    // and the rest of the method need not know which table they came from.
    std::tie(bossName, bossId, points) = std::tuple(boss->BossName, boss->BossId, boss->Points);
  } else {
    auto boss = BossSiegeConfig != nullptr ? BossSiegeConfig->GetBossEntry(configId) : nullptr;
    if (!boss) return nullptr;
    std::tie(bossName, bossId, points) = std::tuple(boss->BossName, boss->BossId, boss->Points);
  }
  auto hero = BattlerConfig->GetHeroEntry(bossId);
  if (!hero) return nullptr;
  auto data = std::make_shared<ChatMessageSiegeUIData>();
  data->SiegeId = *siegeId;
  data->Subtype = lair ? ChatSiegesMessageType::Lair : ChatSiegesMessageType::Siege;
  data->BossTitleKey = bossName;
  data->IconId = hero->Icon;
  data->ExpiresAt = message.Expired;
  data->Personal = model::dict::GetBool(message.Arguments, "personal_siege");
  // The points pass through a double, which holds whole numbers exactly up to 9007199254740992 (2
  // to the 53rd).
  data->Score = generic::BigNumber::Grouped(static_cast<double>(points));
  return data;
}

ChatData ChatMessageFactory::CreateErrorMessage() const {
  auto data = std::make_shared<ChatMessageSystemUIData>();
  // There is no message to take an id from, so each call makes a random one and repeated error
  // lines do not share an id.
  data->Id = ostrel::Guid::Random();
  data->Message = Localize("POPUP_NO_SERVER_CONNECTION");
  data->State = model::ChatMessageState::FailedToSend;
  // The largest date-time puts the line last wherever lines are sorted by ascending time.
  data->Time = generic::DateTime::MaxValue();
  return data;
}

}  // namespace orvik::features::chat
