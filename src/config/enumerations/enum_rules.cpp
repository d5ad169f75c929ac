/*
 * Sorts the values of the shared enumerations into classes and converts them to and from text,
 * icons and probabilities. The functions keep no state between calls, so they can be called in any
 * order. The text parsers fall back to a neutral member where a cell is not recognised, so a
 * caller cannot tell a mistyped cell from one that names that member. Several tests compare raw
 * numbers and not members, which means they also answer for numbers the enumeration does not name.
 * Resolve is the one real computation: a search for drop weights that add up to 1.
 */
#include "config/enumerations/enum_rules.h"

#include <cmath>

#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// The auto parameter lets one helper serve all the enumerations. They are declared over int32_t,
// so the cast loses nothing.
int32_t Raw(auto value) { return static_cast<int32_t>(value); }

}  // namespace

namespace AchievementTypeExtensions {
bool IsSingleType(AchievementType type) {
  const int32_t t = Raw(type);
  return (t >= 1 && t <= 13) || (t >= 21 && t <= 23) || (t >= 26 && t <= 30);
}
bool IsClientType(AchievementType type) { return Raw(type) >= 4 && Raw(type) <= 7; }
// Narrower than the enumeration itself: Undefined (0) and HeroActivated (14) have names but give
// false here. A member added above 30 stays undefined until the range is widened.
bool IsDefined(AchievementType type) {
  const int32_t t = Raw(type);
  return (t >= 1 && t <= 13) || (t >= 20 && t <= 30);
}
// Integer division drops the last two digits: 2105 gives 21, HeroCount, and 1299 gives 12,
// HeroMaxLevel. Ids from 0 to 99 give Undefined. The result is not checked, so 9900 becomes the
// unnamed value 99; IsDefined tells such a result apart.
AchievementType ToType(int32_t statId) { return static_cast<AchievementType>(statId / 100); }
}  // namespace AchievementTypeExtensions

namespace BadgeExtensions {
std::string BadgeText(const BankBadge& badge) { return BadgeText(badge.Type, badge.Value); }
// Only the two currencies get a plus sign: Bottles with "50" reads "+50", while String passes its
// text through unchanged. None and Limited give an empty string whatever the value holds, and a
// badge's Count plays no part.
std::string BadgeText(BadgeType type, std::string_view value) {
  switch (type) {
    case BadgeType::String:
      return std::string(value);
    case BadgeType::Bottles:
    case BadgeType::Souls:
      return "+" + std::string(value);
    default:
      return {};
  }
}
std::optional<std::string_view> BadgeIcon(const BankBadge& badge) { return BadgeIcon(badge.Type); }
// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
std::optional<std::string_view> BadgeIcon(BadgeType type) {
  if (type == BadgeType::Bottles) return "currency_bottle";
  if (type == BadgeType::Souls) return "currency_soul";
  return std::nullopt;
}
}  // namespace BadgeExtensions

namespace BankItemTypeExtensions {
bool CanBePurchasedByCash(BankItemType type) {
  return type == BankItemType::VIP || type == BankItemType::Packs;
}
// Not the opposite of CanBePurchasedByCash: VIP and Packs pass both tests, so a caller must not
// infer one answer from the other.
bool CanBePurchasedByNonCash(BankItemType type) {
  switch (type) {
    case BankItemType::TimeWarp:
    case BankItemType::SoulsTransfer:
    case BankItemType::CooldownsReset:
    case BankItemType::VIP:
    case BankItemType::GoldPack:
    case BankItemType::Packs:
      return true;
    default:
      return false;
  }
}
// This is an exclusion list, so Undefined (0) also counts as defined. A caller that wants to rule
// it out tests for it separately.
bool IsDefined(BankItemType type) {
  return type != BankItemType::AdsOff && type != BankItemType::NovicePack &&
         type != BankItemType::ScienceButtonRefresh && type != BankItemType::SpecialOffer;
}
}  // namespace BankItemTypeExtensions

namespace TagExtensions {
std::span<const LocaleTag> Tags() { return generic::EnumValues<LocaleTag>(); }
std::vector<LocaleTag> GetTags(TagScope scope) {
  std::vector<LocaleTag> tags;
  for (LocaleTag tag : Tags()) {
    // A tag carries its scope in the bits under the mask and its own number below them.
    // BattlerAbilParam1 is 257, or 0x101; masked with 0xF00 it leaves 0x100, which is 256,
    // BattlerAbils. None masks to 0 and so stays out of that scope. A new scope needs a value that
    // lies wholly within the mask, or nothing will match it.
    if ((Raw(tag) & ScopeMask) == Raw(scope)) tags.push_back(tag);
  }
  return tags;
}
}  // namespace TagExtensions

namespace LootPackTypeExtensions {
float ToFloat(LootPackChance chance) {
  switch (chance) {
    case LootPackChance::Extremely:
      return 0.05f;
    case LootPackChance::Rare:
      return 0.075f;
    case LootPackChance::Common:
      return 0.5f;
    case LootPackChance::Guaranteed:
      return 1.0f;
    default:
      return 0;
  }
}

// Sorts by bands: below 0.06 is Extremely, from 0.06 to 0.1 Rare, above that Common, and from 1 up
// Guaranteed. The four values that ToFloat gives for named chances map back to the same chance.
// Undefined does not survive the round trip: it becomes 0, which lands in Extremely.
LootPackChance ToChance(float probability) {
  if (probability <= 0) return LootPackChance::Extremely;
  if (probability >= 1) return LootPackChance::Guaranteed;
  if (probability <= 0.1f) return probability < 0.06f ? LootPackChance::Extremely : LootPackChance::Rare;
  return LootPackChance::Common;
}

// Finds the weights by bisection. The weighted sum is linear, so on a line between a point whose
// sum is at most 1 and one whose sum is at least 1 there is a point where it equals 1. With counts
// 0, 0 and 2 the first corner sums to 0.24 and the fifth to 1.8, and halving between them brings
// wC to about 0.5, with wE 0.02 and wR 0.062. A group with a count of 0 still receives a weight.
bool Resolve(int numE, int numR, int numC, float& wE, float& wR, float& wC) {
  // Cleared before any exit, so a false result leaves all three weights at 0.
  wE = wR = wC = 0;
  struct Point {
    float e, r, c;
  };
  const auto f = [&](const Point& w) {
    return w.e * static_cast<float>(numE) + w.r * static_cast<float>(numR) + w.c * static_cast<float>(numC) -
           1.0f;
  };
  // The eight corners of the box of allowed weights: 0.02 to 0.05, 0.062 to 0.098 and 0.12 to 0.9.
  // The box is convex, so each midpoint of two points in it also lies inside, and the search needs
  // no clamping.
  const Point corners[] = {{0.02f, 0.062f, 0.12f}, {0.02f, 0.098f, 0.12f}, {0.05f, 0.062f, 0.12f},
                           {0.05f, 0.098f, 0.12f}, {0.02f, 0.062f, 0.9f},  {0.02f, 0.098f, 0.9f},
                           {0.05f, 0.062f, 0.9f},  {0.05f, 0.098f, 0.9f}};
  Point low{0, 0, 0};
  Point high{0, 0, 0};
  bool hasLow = false;
  bool hasHigh = false;
  for (const Point& corner : corners) {
    if (!hasLow && f(corner) <= 0) low = corner, hasLow = true;
    if (!hasHigh && f(corner) >= 0) high = corner, hasHigh = true;
  }
  const auto size = [](const Point& p) { return std::fabs(p.e) + std::fabs(p.r) + std::fabs(p.c); };
  // A corner's components add up to at least 0.202, so a size near 0 can only mean that no corner
  // was taken. That happens when the sum cannot reach 1: a single common item gets at most 0.9,
  // and nine of them already need 1.08.
  if (size(low) < 0.00001f || size(high) < 0.00001f) return false;
  Point found{};
  bool done = false;
  for (int step = 0; step < 50 && !done; ++step) {
    if (std::fabs(f(low)) < 0.00001f) {
      found = low;
      done = true;
    } else if (std::fabs(f(high)) < 0.00001f) {
      found = high;
      done = true;
    } else {
      // The midpoint replaces the end on its own side of 1, which keeps f(low) at or below 0 and
      // f(high) at or above 0. Swapping the two ends would lose the crossing.
      const Point middle{(low.e + high.e) / 2, (low.r + high.r) / 2, (low.c + high.c) / 2};
      (f(middle) <= 0 ? low : high) = middle;
    }
  }
  if (!done) return false;
  wE = found.e;
  wR = found.r;
  wC = found.c;
  return true;
}
}  // namespace LootPackTypeExtensions

namespace OfferTypeExtensions {
// BankItem and MultiplyOfflineGold belong to neither this class nor IsBank, so the two tests do
// not split the offers between them.
bool IsBonus(OfferType type) { return type == OfferType::DpsBonus || type == OfferType::GoldBonus; }
bool IsBank(OfferType type) {
  return type == OfferType::TimeWarp || type == OfferType::CooldownsReset || type == OfferType::GoldPack;
}
}  // namespace OfferTypeExtensions

namespace PlayerFlagExtensions {
bool Localizable(PlayerFlag flag) { return flag == PlayerFlag::Npc || flag == PlayerFlag::Deleted; }
}  // namespace PlayerFlagExtensions

namespace QuestParsers {
// Accepts numbers only: "3" gives DailyClan, while "DailyClan" and an unnamed number such as "9"
// both give Special.
QuestGroup ParseGroup(std::string_view text) {
  std::optional<int32_t> number = generic::try_parse::ToInt(text);
  if (!number) return QuestGroup::Special;
  const auto group = static_cast<QuestGroup>(*number);
  return generic::IsNamedEnumValue(group) ? group : QuestGroup::Special;
}
QuestType ParseType(std::string_view text) {
  if (cell_text::IsBlank(text)) return QuestType::Undefined;
  // Numbers are tried before names and are not checked against the enumeration, so "999" comes
  // back as an unnamed value and not as Undefined. ParseGroup does make that check.
  if (std::optional<int32_t> number = generic::try_parse::ToInt(text)) return static_cast<QuestType>(*number);
  return generic::TryParseEnum<QuestType>(cell_text::Trim(text), true).value_or(QuestType::Undefined);
}
}  // namespace QuestParsers

namespace QuestRules {
// The groups that score here are the three that IsDaily accepts. A new daily group has to be added
// to both functions, or it would count as daily and score 0.
int GetScores(QuestGroup group) {
  if (group == QuestGroup::DailyBase || group == QuestGroup::DailyGame) return 10;
  return group == QuestGroup::DailyClan ? 15 : 0;
}
bool IsDaily(QuestGroup group) {
  return group == QuestGroup::DailyBase || group == QuestGroup::DailyGame || group == QuestGroup::DailyClan;
}
bool IsLocal(QuestType type) {
  return type == QuestType::KillMonsters || type == QuestType::KillBosses || type == QuestType::DoTaps ||
         type == QuestType::DoCrits || type == QuestType::UseClickerSkill;
}
}  // namespace QuestRules

// A location without a key gives an empty view. HeroAurora, Restart and ClickedRate are not
// reached from any location; code that wants them uses the constants directly.
std::string_view RateGameConst::ToConst(RateGameLocation location) {
  switch (location) {
    case RateGameLocation::AfterDailyBoss:
      return DailyBoss;
    case RateGameLocation::AfterPVP:
      return Pvp;
    case RateGameLocation::AfterLvl50:
      return L50;
    case RateGameLocation::AfterHeroActivation:
      return Hero;
    default:
      return {};
  }
}

namespace RealmEntityTypeExtensions {
// The compared literals must stay in lower case, because the text is lowered first:
// "RoyalHunt::Lair" matches the third one. All (7) is never a result; it is the sum of the three
// kinds, whose values 1, 2 and 4 are separate bits.
RealmEntityType Parse(std::string_view text) {
  const std::string lower = cell_text::Lower(text);
  if (lower == "clanmine::mine") return RealmEntityType::ClanMine;
  if (lower == "realm::darkcastle") return RealmEntityType::DarkCastle;
  if (lower == "royalhunt::lair") return RealmEntityType::Lair;
  return RealmEntityType::Undefined;
}
}  // namespace RealmEntityTypeExtensions

namespace TitleEnumerations {
TitleAlignment ParseAlignment(std::string_view text) {
  const std::string lower = cell_text::Lower(text);
  if (lower == "good") return TitleAlignment::Good;
  if (lower == "bad") return TitleAlignment::Bad;
  return TitleAlignment::Neutral;
}
TitleEffect ParseEffect(std::string_view text) {
  const std::string lower = cell_text::Lower(text);
  if (lower == "sieges") return TitleEffect::Sieges;
  if (lower == "events") return TitleEffect::Events;
  if (lower == "special") return TitleEffect::Special;
  return TitleEffect::None;
}
// Works on the characters and does not parse a number: only an empty text gives the bare "0",
// while a cell holding "0" becomes "+0%". The empty test has to come first, since front() on an
// empty view is undefined.
std::string MakePercentParam(std::string_view text) {
  if (text.empty()) return "0";
  if (text.front() == '-') return std::string(text) + "%";
  return "+" + std::string(text) + "%";
}
std::array<std::string, 3> ParseParams(std::string_view p1, std::string_view p2, std::string_view p3) {
  return {MakePercentParam(p1), MakePercentParam(p2), MakePercentParam(p3)};
}
}  // namespace TitleEnumerations

namespace WorldMapEventTypeExtensions {
bool IsCurrencyCave(WorldMapEventType type) {
  return type == WorldMapEventType::Gold || type == WorldMapEventType::Bottles;
}
}  // namespace WorldMapEventTypeExtensions

namespace LootExtensions {
// The last range is open, so an unnamed number from 28 up also counts as unique, as do Tomato (77)
// and LeveledGold (111). InappTicket (27) falls just outside it.
bool IsUnique(LootType type) {
  const int32_t t = Raw(type);
  return (t >= 0 && t <= 7) || t == 13 || t == 14 || t == 19 || t == 23 || (t >= 28 && t != 125 && t != 225);
}
// Independent of IsUnique: Cash (6) is unique but no currency here, and InappTicket (27) is a
// currency but not unique.
bool IsCurrency(LootType type) {
  const int32_t t = Raw(type);
  return (t >= 0 && t <= 5) || t == 19 || t == 23 || t == 27 || t == 77;
}
// Only Gold, Cash and Advertisement are excluded. None (-1) gives true, so a caller has to deal
// with it beforehand.
bool IsStoredOnLoot(LootType type) {
  const int32_t t = Raw(type);
  return t != 0 && t != 6 && t != 7;
}
}  // namespace LootExtensions

}  // namespace orvik::config
