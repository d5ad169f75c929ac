/*
 * Sorts loot into what the popups may show and turns loot kinds or entries into inline sprite
 * text. The entry overload of MakeTextTag hands unique kinds to the kind overload, so the table of
 * tags per kind sits in one place, and both MakeTextSprite overloads end in the same Sprite step.
 * Nothing is kept between calls.
 */
#include "core/loot/loot_popup_extensions.h"

#include "config/enumerations/enum_rules.h"
#include "config/loot/loot_extensions.h"
#include "localization/tag_localization.h"

namespace orvik::core::loot_popup {

using config::LootType;
using localization::TagLocalization;

bool CanBeShownInPopup(LootType type) {
  return config::LootExtensions::IsCurrency(type) || type == LootType::Artifact || type == LootType::Hero ||
         type == LootType::HeroShard || type == LootType::Expendable || type == LootType::Trash ||
         type == LootType::Chest;
}

bool CanBeShownInPopup(const config::ILootBaseEntry* entry) {
  return entry != nullptr && !entry->IsHidden() && CanBeShownInPopup(entry->Type());
}

model::IssuedLootCollection SliceForPopup(const model::IIssuedLootCollection& collection, bool force) {
  return model::IssuedLootCollection::Copy(collection, [force](const model::LootIssuedData& issued) {
    const config::ILootBaseEntry* entry = issued.Entry.get();
    // Forcing adds currencies, artifacts and chests to the kinds let through, yet hidden entries
    // stay out, because the entry overload tests for null and hidden itself.
    if (force) return CanBeShownInPopup(entry);
    // The null test has to come first, as everything below reads the entry.
    if (!entry || entry->IsHidden()) return false;
    const LootType type = entry->Type();
    return type == LootType::Hero || type == LootType::HeroShard || type == LootType::Expendable ||
           type == LootType::Trash;
  });
}

namespace {

// The special trash items that carry a sprite of their own.
constexpr std::int32_t ClanMineItem = 76;
constexpr std::int32_t DarkCastleItem = 78;
constexpr std::int32_t SmallHorn = 55;
constexpr std::int32_t BigHorn = 56;

std::string_view TypeTag(LootType type) {
  switch (type) {
    case LootType::Gold:
      return TagLocalization::TagGold;
    case LootType::Bottle:
      return TagLocalization::TagBottle;
    case LootType::Soul:
      return TagLocalization::TagSoul;
    case LootType::GreenShard:
      return TagLocalization::TagShard;
    case LootType::GildPoint:
      return TagLocalization::TagGuild;
    case LootType::Heart:
      return TagLocalization::TagHeart;
    case LootType::VoidShard:
      return TagLocalization::TagVoid;
    case LootType::Doubloon:
      return TagLocalization::TagDoubloon;
    case LootType::Tomato:
      return TagLocalization::TagTomato;
    default:
      // An empty view stands for "no tag"; Sprite turns it into an empty string.
      return {};
  }
}

std::string Sprite(std::string_view tag, std::int32_t size) {
  if (tag.empty()) return "";
  std::string sprite = TagLocalization::ReplaceTags(tag);
  // With size 24 the sprite is wrapped in a size tag holding 24; zero and negative sizes leave it
  // unwrapped.
  if (size >= 1) sprite = "<size=" + std::to_string(size) + ">" + sprite + "</size>";
  return sprite;
}

}  // namespace

std::string MakeTextTag(LootType type) {
  // This gate comes before the table, so a kind listed in TypeTag yields its tag only if it also
  // counts as unique.
  if (!config::LootExtensions::IsUnique(type)) return "";
  if (config::LootExtensions::IsAdvertisement(type)) return std::string(TagLocalization::TagAds);
  return std::string(TypeTag(type));
}

std::optional<std::string> MakeTextTag(const config::ILootBaseEntry* entry) {
  if (!entry) return std::nullopt;
  const LootType type = entry->Type();
  // A unique kind without a case in TypeTag comes back as an engaged optional holding an empty
  // string, not as nullopt, so a caller that needs visible text has to test for both.
  if (config::LootExtensions::IsUnique(type)) return MakeTextTag(type);
  if (type == LootType::HeroShard) return std::string(TagLocalization::TagPacks);
  if (type == LootType::SiegeGun) return std::string(TagLocalization::TagSiege);
  // The ids below are compared for trash only; an entry of another kind that happens to have id 55
  // has already left with nullopt.
  if (type != LootType::Trash) return std::nullopt;
  switch (entry->ID()) {
    case ClanMineItem:
      return std::string(TagLocalization::TagHorseG);
    case DarkCastleItem:
      return std::string(TagLocalization::TagHorseA);
    case SmallHorn:
      return std::string(TagLocalization::TagHornSmall);
    case BigHorn:
      return std::string(TagLocalization::TagHorn);
    default:
      return std::nullopt;
  }
}

std::string MakeTextSprite(const config::ILootBaseEntry* entry, std::int32_t size) {
  return Sprite(MakeTextTag(entry).value_or(""), size);
}

std::string MakeTextSprite(LootType type, std::int32_t size) { return Sprite(MakeTextTag(type), size); }

}  // namespace orvik::core::loot_popup
