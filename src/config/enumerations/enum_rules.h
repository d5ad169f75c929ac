// The text forms of the shared enumerations and the rules that classify their values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"

namespace orvik::config {

// The badge of a bank item.
struct BankBadge {
  BadgeType Type = BadgeType::None;
  std::string Value;
  int64_t Count = 0;
};

namespace AchievementTypeExtensions {
// Counted as one value: 1 to 13, 21 to 23 and 26 to 30.
bool IsSingleType(AchievementType type);
// Counted by the client: 4 to 7.
bool IsClientType(AchievementType type);
bool IsDefined(AchievementType type);
// A statistic id's hundreds.
AchievementType ToType(int32_t statId);
}  // namespace AchievementTypeExtensions

namespace BadgeExtensions {
std::string BadgeText(const BankBadge& badge);
std::string BadgeText(BadgeType type, std::string_view value);
// The sprite of the badge's currency, or none.
std::optional<std::string_view> BadgeIcon(const BankBadge& badge);
std::optional<std::string_view> BadgeIcon(BadgeType type);
}  // namespace BadgeExtensions

namespace BankItemTypeExtensions {
bool CanBePurchasedByCash(BankItemType type);
bool CanBePurchasedByNonCash(BankItemType type);
// False only for the four retired kinds; numbers outside the enumeration count as defined.
bool IsDefined(BankItemType type);
}  // namespace BankItemTypeExtensions

namespace TagExtensions {
inline constexpr int32_t ScopeMask = 0xF00;
// Every locale tag, ascending.
std::span<const LocaleTag> Tags();
std::vector<LocaleTag> GetTags(TagScope scope);
}  // namespace TagExtensions

namespace LootPackTypeExtensions {
inline constexpr int32_t PackWeight = 1000000;
float ToFloat(LootPackChance chance);
LootPackChance ToChance(float probability);
// Per-item weights of the extremely rare, rare and common groups that sum to 1 over the given
// counts, each inside its band; false when none is found.
bool Resolve(int numE, int numR, int numC, float& wE, float& wR, float& wC);
}  // namespace LootPackTypeExtensions

namespace OfferTypeExtensions {
bool IsBonus(OfferType type);
bool IsBank(OfferType type);
}  // namespace OfferTypeExtensions

namespace PlayerFlagExtensions {
// Whose player names are shown through localisation.
bool Localizable(PlayerFlag flag);
}  // namespace PlayerFlagExtensions

namespace QuestParsers {
// A defined group's number, else Special.
QuestGroup ParseGroup(std::string_view text);
// A member name in any case, or any number; else Undefined.
QuestType ParseType(std::string_view text);
}  // namespace QuestParsers

namespace QuestRules {
int GetScores(QuestGroup group);
bool IsDaily(QuestGroup group);
// Quest types the client counts itself.
bool IsLocal(QuestType type);
}  // namespace QuestRules

// The location keys of the rate-the-game prompt.
struct RateGameConst {
  static constexpr std::string_view DailyBoss = "daily_boss";
  static constexpr std::string_view Pvp = "pvp";
  static constexpr std::string_view L50 = "l50";
  static constexpr std::string_view Hero = "hero";
  static constexpr std::string_view HeroAurora = "hero_aurora";
  static constexpr std::string_view Restart = "restart";
  static constexpr std::string_view ClickedRate = "clicked_rate";
  static constexpr int LegacyCap = 3;
  static std::string_view ToConst(RateGameLocation location);
};

namespace RealmEntityTypeExtensions {
RealmEntityType Parse(std::string_view text);
}  // namespace RealmEntityTypeExtensions

namespace TitleEnumerations {
TitleAlignment ParseAlignment(std::string_view text);
TitleEffect ParseEffect(std::string_view text);
// "0" for none, "-5%" for a negative number, else "+15%".
std::string MakePercentParam(std::string_view text);
std::array<std::string, 3> ParseParams(std::string_view p1, std::string_view p2, std::string_view p3);
}  // namespace TitleEnumerations

namespace WorldMapEventTypeExtensions {
bool IsCurrencyCave(WorldMapEventType type);
}  // namespace WorldMapEventTypeExtensions

namespace HeroAbilityTypes {
// The kinds that a realm party's heroes are asked about.
inline constexpr std::array<HeroAbilityType, 2> Mobs = {HeroAbilityType::GoldIncrease,
                                                        HeroAbilityType::SoulsIncrease};
}  // namespace HeroAbilityTypes

namespace LootExtensions {
// One loot id per type: 0 to 7, 13, 14, 19, 23, and 28 up except 125 and 225.
bool IsUnique(LootType type);
bool IsCurrency(LootType type);
bool IsStoredOnLoot(LootType type);
}  // namespace LootExtensions

}  // namespace orvik::config
