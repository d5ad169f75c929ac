/*
 * Builds the strings the hero screens show, mostly by looking up a localisation key and falling
 * back to a given text. The functions keep no state of their own, and the name and caption helpers
 * all go through Get.
 */
#include "features/heroes/hero_texts.h"

#include <fmt/core.h>

#include <array>

#include "config/heroes/hero_entries.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"

namespace orvik::features::heroes::texts {

std::string Get(std::string_view key, std::string_view fallback) {
  // An empty translation counts as a missing one, so the fallback replaces both.
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(fallback) : text;
}

std::string WithTags(std::string_view text) { return localization::TagLocalization::ReplaceTags(text); }

std::string NoBreak(std::string text) {
  std::string out;
  // A no-break space takes two bytes in UTF-8 against one for a blank, so the spare 8 bytes cover
  // eight blanks before the string must grow.
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == ' ') {
      out += "\u00A0";
    } else {
      out += c;
    }
  }
  return out;
}

std::string HeroName(const config::HeroConfigEntry& entry) {
  return Get(entry.NameID, fmt::format("Hero {}", entry.ID));
}

std::string RarityName(const config::HeroRarityEntry& rarity) {
  // An untranslated rarity shows its key.
  return NoBreak(Get(rarity.NameID, rarity.NameID));
}

std::string ElementSprite(config::Element element, bool click) {
  switch (element) {
    case config::Element::Fire:
      return click ? "Icon_clickdamage_fire" : "Icon_dps_fire";
    case config::Element::Ice:
      return click ? "Icon_clickdamage_ice" : "Icon_dps_ice";
    default:
      return click ? "Icon_clickdamage_neutral" : "Icon_dps_neutral";
  }
}

std::string DamageShareCaption(config::Element element) {
  switch (element) {
    case config::Element::Fire:
      return Get("HERO_DAMAGE_SHARE_FIRE", "of the fire heroes' damage");
    case config::Element::Ice:
      return Get("HERO_DAMAGE_SHARE_ICE", "of the ice heroes' damage");
    default:
      return Get("HERO_DAMAGE_SHARE", "of all heroes' damage");
  }
}

std::string Format(std::string_view pattern, std::string_view a0, std::string_view a1, std::string_view a2,
                   std::string_view a3) {
  const std::array<std::string_view, 4> args{a0, a1, a2, a3};
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The length test comes first, so a pattern ending in "{" or "{0" is never read past its end.
    // Anything else, such as "{4}", is copied as it stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '3') {
      // Inserted text is not scanned again: an argument that itself contains "{1}" stays literal.
      out += args[static_cast<std::size_t>(pattern[i + 1] - '0')];
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string BonusPercent(double multiplier) {
  // A multiplier of 1.25 gives 25 and one of 1.0 gives 0; no percent sign is added here.
  return generic::BigNumber::ShortenToString((multiplier - 1.0) * 100.0, false, false);
}

}  // namespace orvik::features::heroes::texts
