/*
 * Turns game values into the text the player reads: timers, hero levels, player and clan names,
 * ranks, percentages and Roman numerals. Names take one of two paths. Those of the game's own
 * characters and clans may be localization keys and are looked up, while what players wrote goes
 * through Literal, which keeps it from being read as markup. Clan names and bracketed prefixes
 * share ClanText for that choice. Missing objects and blank names mostly give empty text, so
 * callers can join the pieces without checking first.
 */
#include "ui/models/ui_helper.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/extensions/color_extensions.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "model/heroes/hero_info.h"
#include "ui/models/literal_heard.h"

namespace orvik::ui {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// A key's text when it is a key; the text as it stands otherwise.
std::string KeyOrText(const std::string& text) {
  return Texts().HasKey(text) ? std::string(Texts().Get(text)) : text;
}

}  // namespace

const std::map<ResolvedErrorType, std::string>& UIHelper::ResolvedError() {
  static const std::map<ResolvedErrorType, std::string> map{
      {ResolvedErrorType::NotInClan, "POPUP_RESOLVED_ERROR"},
      {ResolvedErrorType::CantJoinClan, "POPUP_RESOLVED_ERROR"},
      {ResolvedErrorType::ClanNotEmpty, "POPUP_RESOLVED_ERROR"}};
  return map;
}

// Writes at most `positions` units, starting from the largest that applies; minutes are the
// smallest starting unit. With 93,784 seconds (1 day, 2 hours, 3 minutes, 4 seconds) and three
// positions, it gives 1 day, 02 hours and 03 minutes. NaN and infinity count as zero.
std::string UIHelper::FormatTimer(double seconds, int positions, const Lookup& lookup) {
  if (positions < 1) return {};
  // Whole seconds, cut as a time span cuts them.
  auto total = static_cast<std::int64_t>(std::trunc(std::isfinite(seconds) ? seconds : 0));
  std::int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
  std::string out;
  auto add = [&](std::string number, std::string_view unit) {
    if (!out.empty()) out += NonBreakingSpace;
    // Without a lookup the unit's key itself is written after the number.
    out += number + (lookup ? lookup(unit) : std::string(unit));
  };
  int count = 0;
  if (days >= 1) {
    add(std::to_string(days), DaysKey);
    if (positions == 1) return out;
    ++count;
  }
  // Once days are written, hours follow even when they are 00, so no unit is skipped in the
  // middle. Hours left out at the front use up no position.
  if (days > 0 || hours > 0) {
    add(fmt::format("{:02}", hours), HoursKey);
    if (++count >= positions) return out;
  }
  add(fmt::format("{:02}", minutes), MinutesKey);
  // `count` does not yet include the minutes just written, hence the one added here. For 125
  // seconds, one position stops at 02 minutes and two go on to 05 seconds.
  if (count + 1 >= positions) return out;
  add(fmt::format("{:02}", secs), SecondsKey);
  return out;
}

std::string UIHelper::UnbreakSpaces(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Going byte by byte is sound for UTF-8, since a space byte never occurs inside a longer
  // character.
  for (char c : s) {
    if (c == ' ') {
      out += NonBreakingSpace;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UIHelper::GetHeroLevelString(const model::HeroInfo& info) {
  // The cap comes from the rarity, so a hero without one shows the bare level; otherwise level 12
  // of 50 reads "12/50".
  if (info.IsClickDamageHero() || info.IsNPC() || !info.Rarity) return std::to_string(info.CurrentLevel);
  return std::to_string(info.CurrentLevel) + "/" + std::to_string(info.Rarity->MaxHeroLevel);
}

std::string UIHelper::GetCappedHeroDescription(const model::HeroInfo& info) {
  if (!info.NextUpgradableRarity) return {};
  // The rarity's name gets non-breaking spaces so that it does not split across lines inside the
  // sentence.
  return Texts().Format(IncreaseRarityKey,
                        {UnbreakSpaces(Texts().GetOrKey(info.NextUpgradableRarity->NameID))});
}

std::string UIHelper::GetPVPItemBonusTypeIcon(config::PVPItemBonusType bonusType) {
  using T = config::PVPItemBonusType;
  switch (bonusType) {
    case T::ClickDamageMultiplier:
      return "click_damage_mult_icon";
    case T::PVPHealthMultiplier:
      return "pvp_health_icon";
    case T::PVPMultiplier:
      return "pvp_mult_icon";
    case T::Armor:
      return "pvp_armor_icon";
    case T::Dodge:
      return "pvp_dodge_icon";
    default:
      // A bonus type without an icon throws rather than giving an empty name, so a new type needs
      // its own case above.
      throw std::out_of_range("bonusType");
  }
}

std::function<void(std::string_view)> LiteralHeard;

std::string UIHelper::Literal(std::string_view text) {
  // The listener gets the text before any joiner is added. It is tested first because calling an
  // empty std::function throws.
  if (LiteralHeard) LiteralHeard(text);
  // A word joiner after every '<' keeps the bracket and what follows it from ever reading as a tag;
  // it has no width, so the text looks exactly as written.
  std::string out;
  // Only a lower bound: each '<' adds three more bytes, so "a<b" grows from three to six. The
  // result therefore no longer equals its source and should not serve as a key, nor be passed
  // through here again.
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '<') out += "\u2060";
  }
  return out;
}

std::string UIHelper::CountryName(std::string_view code) {
  if (generic::IsBlank(code) || code == "WOR") return Texts().Get("COUNTRY_WORLD");
  return Literal(code);
}

std::string UIHelper::FormattedPlayerName(std::string_view name, model::PlayerFlag type) {
  if (generic::IsBlank(name)) return {};
  std::string text(name);
  // The lookup is limited to these two types, so a player whose chosen name happens to match a
  // text key still sees it as typed.
  if ((type == model::PlayerFlag::Npc || type == model::PlayerFlag::Deleted) && Texts().HasKey(text))
    return Texts().Get(text);
  return Literal(text);
}

std::string UIHelper::ShownPlayerName(std::string_view name, model::PlayerFlag type) {
  std::string shown = FormattedPlayerName(name, type);
  return generic::IsBlank(shown) ? std::string(UnknownPlayerName) : shown;
}

// A game clan whose text is not a key goes through Literal as well, like a player's clan.
std::string UIHelper::ClanText(const std::string& text, model::ClanPrivacy privacy) {
  // Only the game's own clans carry keys; a player's clan shows what its players wrote.
  return privacy == model::ClanPrivacy::Npc && Texts().HasKey(text) ? KeyOrText(text) : Literal(text);
}

// The leading space lets the result be added straight to a name, as in " [ABC]"; a blank prefix
// adds nothing, not even empty brackets.
std::string UIHelper::Tag(const std::string& prefix, model::ClanPrivacy privacy) {
  if (generic::IsBlank(prefix)) return {};
  return " [" + ClanText(prefix, privacy) + "]";
}

std::string UIHelper::FormattedPlayerName(const model::Player* player, bool withPrefix) {
  if (!player) return {};
  std::string name = FormattedPlayerName(player->Name, player->PlayerType);
  if (withPrefix && player->Clan) name += Tag(player->Clan->Prefix, player->Clan->Privacy);
  return name;
}

std::string UIHelper::FormattedPlayerName(const model::Player& player, const model::IClanPrefixData* clan) {
  std::string name = FormattedPlayerName(player.Name, player.PlayerType);
  if (clan) name += Tag(clan->Prefix(), clan->Privacy());
  return name;
}

std::string UIHelper::FormattedClanName(const model::IClanBaseData* clan, bool withPrefix) {
  if (!clan) return {};
  std::string name = generic::IsBlank(clan->Name()) ? std::string() : ClanText(clan->Name(), clan->Privacy());
  if (withPrefix) name += Tag(clan->Prefix(), clan->Privacy());
  return name;
}

// Builds the same text as the overload for the interface, here from plain fields; a change to one
// belongs in both.
std::string UIHelper::FormattedClanName(const model::ClanBaseData* clan, bool withPrefix) {
  if (!clan) return {};
  std::string name = generic::IsBlank(clan->Name) ? std::string() : ClanText(clan->Name, clan->Privacy);
  if (withPrefix) name += Tag(clan->Prefix, clan->Privacy);
  return name;
}

// Unlike Tag, this has no leading space, because the prefix stands alone.
std::string UIHelper::FormattedClanPrefix(const model::IClanPrefixData* clan) {
  if (!clan || generic::IsBlank(clan->Prefix())) return {};
  return "[" + ClanText(clan->Prefix(), clan->Privacy()) + "]";
}

// Accepts a prefix with or without its brackets: "Ann" with "ABC" or "[ABC]" gives "Ann [ABC]".
// Neither part goes through Literal here, so the output of FormattedClanPrefix fits as it is.
std::string UIHelper::AppendFormattedClanPrefix(std::string_view to, std::string_view prefix) {
  std::string out(to);
  if (generic::IsBlank(prefix)) return out;
  if (prefix.starts_with('[') && prefix.ends_with(']') && prefix.size() >= 2)
    return out + " " + std::string(prefix);
  return out + " [" + std::string(prefix) + "]";
}

std::string UIHelper::GetLocalizedClanRank(model::ClanRank rank) {
  static constexpr std::array<std::string_view, 6> keys{"CLAN_ROLE_LEADER",  "CLAN_ROLE_ADMIN",
                                                        "CLAN_ROLE_WARRIOR", "CLAN_ROLE_ELDER",
                                                        "CLAN_ROLE_MEMBER",  "CLAN_ROLE_NOVICE"};
  // Ranks with a name count from 1 while the array counts from 0. Rank 0 becomes -1 and, like a
  // rank past the end, gives empty text.
  auto index = static_cast<std::int32_t>(rank) - 1;
  if (index < 0 || index >= static_cast<std::int32_t>(keys.size())) return {};
  return Texts().Get(keys[static_cast<std::size_t>(index)]);
}

std::string UIHelper::GetMultiplierBonusString(double quantity, double currentMultiplier) {
  // nearbyint follows the default rounding mode: half to even.
  double bonus = std::nearbyint((currentMultiplier - 1) * 100);
  return generic::BigNumber::ShortenToString(quantity) + " (+" + generic::BigNumber::ShortenToString(bonus) +
         "%)";
}

std::string UIHelper::CutPercent(float value, float limit) {
  // Only a value strictly above the limit is cut: with a limit of 0.5, 0.6 reads ">50%" and 0.5
  // reads "50%".
  if (value > limit) return ">" + fmt::format("{}", limit * 100) + "%";
  // "0.#": one decimal at most, halves away from zero, no trailing zero.
  double tenths = std::round(static_cast<double>(value * 100) * 10);
  auto whole = static_cast<std::int64_t>(tenths);
  std::string text = std::to_string(whole / 10);
  // Integer division drops the sign of a value between -1% and 0, so it is put back: -4 tenths
  // reads "-0.4%".
  if (whole < 0 && whole / 10 == 0) text = "-0";
  if (whole % 10 != 0) text += "." + std::to_string(std::abs(whole % 10));
  if (text == "-0") text = "0";
  return text + "%";
}

std::string UIHelper::CutPercent(generic::Quad value, float limit) {
  // The comparison is made in Quad, before anything is narrowed to float.
  if (value <= generic::Quad(static_cast<double>(limit)))
    return CutPercent(static_cast<float>(static_cast<double>(value)), limit);
  return CutPercent(limit, limit);
}

std::string UIHelper::AddColor(std::string_view s, platform::Color col) {
  return engine::color_extensions::Colorize(s, col);
}

std::string UIHelper::ToRoman(int value) {
  // Four thousand would need a fourth M, so the range ends at 3999. Zero passes this check but has
  // no letters and also comes out empty.
  if (value < 0 || value > 3999) return {};
  // Each decimal place is written with its own one, five and ten letters by the same rule.
  auto place = [](int digit, char one, char five, char ten) {
    // Nine and four are written by subtraction and must be caught before the general rule, which
    // would repeat the one letter four times.
    if (digit == 9) return std::string{one, ten};
    if (digit == 4) return std::string{one, five};
    std::string letters = digit >= 5 ? std::string(1, five) : std::string();
    // What remains after the five letter is repeated ones: 7 gives "V" and then "II".
    return letters.append(static_cast<std::size_t>(digit % 5), one);
  };
  // For 1994 the parts are "M", "CM", "XC" and "IV", giving "MCMXCIV"; a zero digit adds nothing.
  return std::string(static_cast<std::size_t>(value / 1000), 'M') + place(value / 100 % 10, 'C', 'D', 'M') +
         place(value / 10 % 10, 'X', 'L', 'C') + place(value % 10, 'I', 'V', 'X');
}

}  // namespace orvik::ui
