#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/players/player_records.h"
#include "platform/render/color.h"

namespace orvik::model {
class HeroInfo;
class IClanPrefixData;
class IClanBaseData;
}  // namespace orvik::model

namespace orvik::ui {

// The kinds of clan request failure whose message the clan error handlers look up.
ORVIK_ENUM(ResolvedErrorType, std::int32_t, None = 0, NotInClan = 1, CantJoinClan = 2, ClanNotEmpty = 3)

// Texts that many screens show alike: timers, names with clan tags, percentages, colour tags, roman
// numerals, and the shared keys and sprite names.
class UIHelper {
 public:
  using Lookup = std::function<std::string(std::string_view key)>;

  static constexpr std::string_view NonBreakingSpace = "\u00A0";
  static constexpr std::string_view MaxRarityCappedLevelKey = "RARITY_MAX";
  static constexpr std::string_view DaysKey = "DAYS";
  static constexpr std::string_view HoursKey = "HOURS";
  static constexpr std::string_view MinutesKey = "MINUTES";
  static constexpr std::string_view SecondsKey = "SECONDS";
  static constexpr std::string_view Lorem = "Lorem ipsum dolor sit amet";
  static constexpr std::string_view LoremIpsum =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore "
      "et "
      "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
      "aliquip "
      "ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore "
      "eu "
      "fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia "
      "deserunt "
      "mollit anim id est laborum.";
  static constexpr std::string_view RatingsTimeoutKey = "POPUP_RATINGS_TIMEOUT";
  static constexpr std::string_view RatingsNotLoadedKey = "POPUP_RATINGS_NO_LEADERBOARDS";
  static constexpr std::string_view RatingScoresNotLoadedKey = "POPUP_RATINGS_TIMEOUT";
  static constexpr std::string_view CurrencyCavePopupHeaderSpriteName = "artifact_cave_entrance";
  static constexpr std::string_view CurrencyCavePopupGoldSpriteName = "bank_gold2";
  static constexpr std::string_view CurrencyCavePopupBottlesSpriteName = "bank_bottles2";
  static constexpr std::string_view CurrencyCavePopupTitleLocKey = "MAP_CAVE_CURRENCY_TITLE";
  static constexpr std::string_view CurrencyCavePopupGoldLocKey = "MAP_CAVE_CURRENCY_GOLD_DESCRIPTION";
  static constexpr std::string_view CurrencyCavePopupBottlesBodyLocKey =
      "MAP_CAVE_CURRENCY_BOTTLES_DESCRIPTION";

  // The message key of each clan request failure.
  static const std::map<ResolvedErrorType, std::string>& ResolvedError();

  // A duration in at most `positions` parts, the largest first, each number followed by its unit
  // ("DAYS", "HOURS", "MINUTES", "SECONDS" through `lookup`), the parts joined by a no-break space.
  static std::string FormatTimer(double seconds, int positions, const Lookup& lookup);
  // Every blank becomes a no-break space.
  static std::string UnbreakSpaces(std::string_view s);
  // Throws std::out_of_range naming "bonusType" for a kind without an icon.
  static std::string GetPVPItemBonusTypeIcon(config::PVPItemBonusType bonusType);
  // The level alone for the clicking hero, NPC heroes and a hero without a rarity; else the level
  // over the rarity's highest level ("45/100").
  static std::string GetHeroLevelString(const model::HeroInfo& info);
  // Which rarity a hero at its level cap must reach to go on; empty when none is left to reach.
  static std::string GetCappedHeroDescription(const model::HeroInfo& info);

  // Text that other players wrote, made safe to put into rich text: it shows exactly as written and
  // can never open a tag of its own.
  static std::string Literal(std::string_view text);
  // A country as its caption shows it: the code the player chose, or, for the world's flag that stands
  // for no country ("WOR") and for none, the world as the game names it.
  static std::string CountryName(std::string_view code);

  // A player's name as shown: the text of its key for NPC and deleted players, else the name as
  // written. Names are always literal.
  static std::string FormattedPlayerName(std::string_view name, model::PlayerFlag type);
  static std::string FormattedPlayerName(const model::Player* player, bool withPrefix);
  static std::string FormattedPlayerName(const model::Player& player, const model::IClanPrefixData* clan);
  // The name a label shows for a player: FormattedPlayerName, or the unknown hero's name for a player
  // who has none yet, so that no row or title is left without one.
  static std::string ShownPlayerName(std::string_view name, model::PlayerFlag type);
  static constexpr const char* UnknownPlayerName = "Unknown Hero";
  static std::string FormattedClanName(const model::IClanBaseData* clan, bool withPrefix);
  static std::string FormattedClanName(const model::ClanBaseData* clan, bool withPrefix);
  // "[" + tag + "]", or empty for no clan or a blank tag.
  static std::string FormattedClanPrefix(const model::IClanPrefixData* clan);
  // `to` with the prefix after a blank, bracketed unless it already is.
  static std::string AppendFormattedClanPrefix(std::string_view to, std::string_view prefix);
  static std::string GetLocalizedClanRank(model::ClanRank rank);

  // "{quantity} (+{bonus}%)", both in the short big-number form; the bonus rounds half to even.
  static std::string GetMultiplierBonusString(double quantity, double currentMultiplier);
  static std::string CutPercent(float value, float limit);
  static std::string CutPercent(generic::Quad value, float limit);
  static std::string AddColor(std::string_view s, platform::Color col);
  // 0 to 3999; 0 gives the empty text.
  static std::string ToRoman(int value);

 private:
  static constexpr std::string_view IncreaseRarityKey = "RARITY_NEEDS_UPGRADE";

  static std::string Tag(const std::string& prefix, model::ClanPrivacy privacy);
  static std::string ClanText(const std::string& text, model::ClanPrivacy privacy);
};

}  // namespace orvik::ui
