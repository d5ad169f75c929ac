/*
 * Fixes the spelling of the inline tags as compile-time constants and declares the static
 * functions that turn them into markup. The constants view string literals, which live as long as
 * the program, so a view of one may be kept freely.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::localization {

class Localization;

// Replaces the game's inline tags such as "@coins@" in texts by inline sprite markup.
class TagLocalization {
 public:
  static constexpr std::string_view TagBottle = "@bottle@";
  // "@bottle@" does not occur inside "@bottle88@", because "@bottle" is followed there by "8" and
  // not by "@", so neither tag can match part of the other, whichever is replaced first.
  static constexpr std::string_view TagBottle88 = "@bottle88@";
  static constexpr std::string_view TagSword = "@sword@";
  static constexpr std::string_view TagGold = "@coins@";
  static constexpr std::string_view TagSoul = "@soul@";
  static constexpr std::string_view TagHeart = "@heart@";
  static constexpr std::string_view TagGuild = "@guild@";
  static constexpr std::string_view TagShard = "@shard@";
  static constexpr std::string_view TagHorseG = "@horse@";
  // One letter apart from TagHorseG, yet a tag of its own: "@horse@" and "@harse@" do not match
  // each other.
  static constexpr std::string_view TagHorseA = "@harse@";
  static constexpr std::string_view TagPacks = "@packbox@";
  static constexpr std::string_view TagHornSmall = "@bugle@";
  static constexpr std::string_view TagHorn = "@horn@";
  static constexpr std::string_view TagAds = "@ads@";
  static constexpr std::string_view TagVoid = "@voidshards@";
  static constexpr std::string_view TagVoid88 = "@voidshards88@";
  static constexpr std::string_view TagTomato = "@tomato@";
  static constexpr std::string_view TagChessRating = "@chessscore@";
  static constexpr std::string_view TagSiege = "@siege@";
  static constexpr std::string_view TagDoubloon = "@doubloon@";
  static constexpr std::string_view TagLairSiege = "@rhscore@";
  // The constant's name gives no hint of the tag here; texts must carry "@42@" exactly.
  static constexpr std::string_view TagLabyrinth = "@42@";
  static constexpr std::string_view TagStarElixir = "@starelixir@";
  static constexpr std::string_view TagValorElixir = "@valorelixir@";
  static constexpr std::string_view TagInappPrice = "@inapp_price@";

  // Tag to markup, in the order of replacement.
  static const std::vector<std::pair<std::string, std::string>>& LocalizationTags();
  static std::string ReplaceTags(std::string_view text);
  static std::string LocalizeAndReplaceTags(const Localization& localization, std::string_view key);
  static std::string_view GetTagInappPrice() { return TagInappPrice; }
};

}  // namespace orvik::localization
