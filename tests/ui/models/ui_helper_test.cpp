/*
 * Checks the text helpers that turn game values into what labels show: numerals, hero levels,
 * percentages, player and clan names, icons and ranks. Most tests walk a small table of inputs and
 * expected strings. The name tests build on each other: first how tags are appended, then when a
 * name is looked up as a key, and last that markup typed by players is parsed as plain text. Only
 * the key lookups need the English texts loaded.
 */
#include "ui/models/ui_helper.h"

#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"
#include "model/heroes/hero_info.h"
#include "platform/text/rich_text.h"
#include "ui/support/english_texts.h"

namespace orvik::ui {
namespace {

TEST(UIHelperText, RomanNumeralsAndSpaces) {
  struct Case {
    int value;
    const char* roman;
  };
  // Zero has no numeral and gives an empty string. The others cover the subtractive pairs: 1994
  // splits into M, CM, XC and IV, and 3999 is the largest value tried.
  for (Case c : {Case{0, ""}, Case{4, "IV"}, Case{9, "IX"}, Case{14, "XIV"}, Case{1994, "MCMXCIV"},
                 Case{868, "DCCCLXVIII"}, Case{2444, "MMCDXLIV"}, Case{3999, "MMMCMXCIX"}}) {
    EXPECT_EQ(UIHelper::ToRoman(c.value), c.roman) << c.value;
  }
  // Each space is replaced by itself, so a double space stays two characters wide.
  EXPECT_EQ(UIHelper::UnbreakSpaces("a b  c"), "a\u00A0b\u00A0\u00A0c");
  EXPECT_EQ(UIHelper::UnbreakSpaces(""), "");
}

TEST(UIHelperText, HeroLevelsShowTheRaritysCapExceptWhereThereIsNone) {
  auto rarity = std::make_shared<config::HeroRarityEntry>();
  rarity->MaxHeroLevel = 100;
  struct Case {
    config::HeroType type;
    bool withRarity;
    const char* shown;
  };
  // The cap appears only when the hero has a rarity and its type is one that uses it: DPS with a
  // rarity gives 45/100, the same hero without one gives 45.
  for (Case c : {Case{config::HeroType::DPS, true, "45/100"}, Case{config::HeroType::ClickDamage, true, "45"},
                 Case{config::HeroType::NPC, true, "45"}, Case{config::HeroType::DPS, false, "45"}}) {
    auto entry = std::make_shared<config::HeroConfigEntry>();
    entry->Type = c.type;
    model::HeroInfo hero(entry);
    hero.CurrentLevel = 45;
    if (c.withRarity) hero.Rarity = rarity;
    EXPECT_EQ(UIHelper::GetHeroLevelString(hero), c.shown) << generic::EnumToString(c.type);
    EXPECT_EQ(UIHelper::GetCappedHeroDescription(hero), "") << "no rarity left to reach";
  }
}

TEST(UIHelperText, PercentagesAndBonuses) {
  EXPECT_EQ(UIHelper::CutPercent(0.5F, 1.0F), "50%");
  // One decimal is kept when it is needed: 12.34 shows as 12.3%, while a whole 50 has no decimal
  // part.
  EXPECT_EQ(UIHelper::CutPercent(0.1234F, 1.0F), "12.3%");
  EXPECT_EQ(UIHelper::CutPercent(1.5F, 1.0F), ">100%");
  // The big-number form shows the limit itself, without the sign, when it is passed.
  EXPECT_EQ(UIHelper::CutPercent(generic::Quad(3), 1.0F), "100%");
  EXPECT_EQ(UIHelper::CutPercent(generic::Quad(0.25), 1.0F), "25%");
  // Halves go to the even neighbour: 12.5 shows 12, 37.5 shows 38.
  EXPECT_EQ(UIHelper::GetMultiplierBonusString(5, 1.125), "5 (+12%)");
  // The bonus is the part of the multiplier above 1, so 1.375 adds 0.375, or 37.5 percent before
  // rounding.
  EXPECT_EQ(UIHelper::GetMultiplierBonusString(5, 1.375), "5 (+38%)");
}

TEST(UIHelperText, ClanTagsAreAppendedOnce) {
  EXPECT_EQ(UIHelper::AppendFormattedClanPrefix("Ann", "[WOLF]"), "Ann [WOLF]");
  // Brackets are added only when the tag comes without them, so both spellings end up the same; a
  // blank tag adds nothing, not even a space.
  EXPECT_EQ(UIHelper::AppendFormattedClanPrefix("Ann", "WOLF"), "Ann [WOLF]");
  EXPECT_EQ(UIHelper::AppendFormattedClanPrefix("Ann", "  "), "Ann");
  model::Player player;
  player.Name = "Ann";
  player.Clan = model::ClanBaseData{.Prefix = "WOLF", .Privacy = model::ClanPrivacy::Any};
  EXPECT_EQ(UIHelper::FormattedPlayerName(&player, true), "Ann [WOLF]");
  EXPECT_EQ(UIHelper::FormattedPlayerName(&player, false), "Ann");
  // A clan whose tag is blank reads like no clan at all, with no empty brackets after the name.
  player.Clan->Prefix = " ";
  EXPECT_EQ(UIHelper::FormattedPlayerName(&player, true), "Ann");
  // The plain formatter returns an empty string for a blank name; the fallback text belongs to
  // ShownPlayerName alone.
  EXPECT_EQ(UIHelper::FormattedPlayerName("   ", model::PlayerFlag::None), "");
  // A label never shows a player without a name: it falls back to the unknown hero's.
  EXPECT_EQ(UIHelper::ShownPlayerName("   ", model::PlayerFlag::None), "Unknown Hero");
  EXPECT_EQ(UIHelper::ShownPlayerName("", model::PlayerFlag::Npc), "Unknown Hero");
  EXPECT_EQ(UIHelper::ShownPlayerName("Ann", model::PlayerFlag::None), "Ann");
  // An NPC clan whose name is no key shows its stored name.
  model::ClanBaseData npc{.Name = "Old Guard", .Prefix = "OG", .Privacy = model::ClanPrivacy::Npc};
  EXPECT_EQ(UIHelper::FormattedClanName(&npc, true), "Old Guard [OG]");
}

// The game's own players (its NPCs, and a deleted player, whom the server names by a key) show the
// text of their key; a player who named himself after a key, or a key-typed player with a plain name,
// shows the name as written.
TEST(UIHelperText, TheGamesOwnPlayersShowTheTextOfTheirKey) {
  testing::EnglishTexts texts;
  struct Case {
    const char* name;
    model::PlayerFlag type;
    const char* shown;
  };
  // Two conditions must both hold for a lookup: the player's type is one the game names by key,
  // and the name is a known key. NPC_1 typed Demo fails the first, Ann typed Deleted fails the
  // second, and a blank name stays empty under a looked-up type.
  for (Case c : {Case{"PLAYER_DELETED", model::PlayerFlag::Deleted, "Deleted player"},
                 Case{"NPC_1", model::PlayerFlag::Npc, "The Iron King"},
                 Case{"PLAYER_DELETED", model::PlayerFlag::None, "PLAYER_DELETED"},
                 Case{"NPC_1", model::PlayerFlag::Demo, "NPC_1"},
                 Case{"Ann", model::PlayerFlag::Deleted, "Ann"}, Case{" ", model::PlayerFlag::Deleted, ""}}) {
    EXPECT_EQ(UIHelper::FormattedPlayerName(c.name, c.type), c.shown)
        << c.name << " " << generic::EnumToString(c.type);
  }
  model::Player deleted;
  deleted.Name = "PLAYER_DELETED";
  deleted.PlayerType = model::PlayerFlag::Deleted;
  // True asks for the clan tag, and with no clan set the text ends after the name.
  EXPECT_EQ(UIHelper::FormattedPlayerName(&deleted, true), "Deleted player")
      << "a deleted player has no clan";
  EXPECT_EQ(UIHelper::ShownPlayerName(deleted.Name, deleted.PlayerType), "Deleted player");
}

TEST(UIHelperText, WhatOtherPlayersWroteNeverReadsAsMarkup) {
  model::Player player;
  // The name mixes a paired color tag with a sprite tag, because the two would show up in
  // different parts of the parsed result.
  player.Name = "<color=#ff0000>Admin</color><sprite=gold>";
  player.Clan =
      model::ClanBaseData{.Name = "<b>Bold</b>", .Prefix = "<u>X</u>", .Privacy = model::ClanPrivacy::Any};
  for (const std::string& shown :
       {UIHelper::FormattedPlayerName(&player, true), UIHelper::FormattedClanName(&*player.Clan, true)}) {
    platform::RichText parsed = platform::RichText::Parse(shown);
    EXPECT_TRUE(parsed.sprites.empty()) << shown;
    // Asserted, not just expected, because the next lines read the first run.
    ASSERT_EQ(parsed.runs.size(), 1u) << shown;  // one plain run: no tag took effect
    EXPECT_FALSE(parsed.runs[0].style.color.has_value());
    EXPECT_FALSE(parsed.runs[0].style.bold || parsed.runs[0].style.underline);
  }
  // The visible characters are the ones written.
  std::string plain = platform::RichText::Parse(UIHelper::FormattedPlayerName(&player, false)).plain;
  // This removes just the byte E2, which leads some three-byte UTF-8 characters; continuation
  // bytes would stay. The search text below therefore starts after the opening bracket and stops
  // before the next one, a stretch that must come through unbroken.
  std::erase(plain, '\xE2');
  EXPECT_NE(plain.find("color=#ff0000>Admin"), std::string::npos);
}

TEST(UIHelperText, BonusIconsAndRanks) {
  EXPECT_EQ(UIHelper::GetPVPItemBonusTypeIcon(config::PVPItemBonusType::Dodge), "pvp_dodge_icon");
  EXPECT_EQ(UIHelper::GetPVPItemBonusTypeIcon(config::PVPItemBonusType::ClickDamageMultiplier),
            "click_damage_mult_icon");
  // An undefined bonus type throws, while an unknown clan rank gives an empty text.
  EXPECT_THROW(UIHelper::GetPVPItemBonusTypeIcon(config::PVPItemBonusType::Undefined), std::out_of_range);
  EXPECT_EQ(UIHelper::GetLocalizedClanRank(model::ClanRank::Unknown), "");
  EXPECT_EQ(UIHelper::ResolvedError().at(ResolvedErrorType::ClanNotEmpty), "POPUP_RESOLVED_ERROR");
}

}  // namespace
}  // namespace orvik::ui
