// The small text helpers the hero screens share: localised texts with a fallback, names with no-break
// blanks, the element glyph of a hero's damage and the stat line of a hero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"

namespace orvik::config {
struct HeroConfigEntry;
struct HeroRarityEntry;
}  // namespace orvik::config
namespace orvik::model {
class HeroInfo;
}

namespace orvik::features::heroes::texts {

// The localised text of `key`; `fallback` while the key has no translation.
std::string Get(std::string_view key, std::string_view fallback = {});
// The localised text with the inline sprite tags such as "@coins@" turned into sprites.
std::string WithTags(std::string_view text);
// Every blank of `text` made a no-break space, so that a rarity name never breaks across lines.
std::string NoBreak(std::string text);
// The localised name of a hero entry; "Hero <id>" while the key has no translation.
std::string HeroName(const config::HeroConfigEntry& entry);
// The localised name of a rarity with no-break blanks.
std::string RarityName(const config::HeroRarityEntry& rarity);
// The sprite of a damage element's drawn mark; the tap's variant for the hero that deals click damage.
std::string ElementSprite(config::Element element, bool click);
// What the bracketed percentage after a hero's damage counts: his share of the damage per second of
// all heroes of his element.
std::string DamageShareCaption(config::Element element);
// "{0}" .. "{3}" replaced by the arguments, as the translated texts write them.
std::string Format(std::string_view pattern, std::string_view a0, std::string_view a1 = {},
                   std::string_view a2 = {}, std::string_view a3 = {});
// (bonus - 1) x 100 in the short form, without scientific notation and without cutting.
std::string BonusPercent(double multiplier);

}  // namespace orvik::features::heroes::texts
