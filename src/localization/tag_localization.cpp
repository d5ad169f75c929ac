/*
 * Replaces short tags such as "@heart@" in a text with rich-text sprite markup. The tag table is
 * built once from a fixed list of rows, and ReplaceTags goes through it in order for each text.
 * LocalizeAndReplaceTags feeds it the text of a key from the table of the current language.
 */
#include "localization/tag_localization.h"

#include "localization/localization.h"

namespace orvik::localization {

const std::vector<std::pair<std::string, std::string>>& TagLocalization::LocalizationTags() {
  static const auto tags = [] {
    struct Row {
      const char* tag;
      const char* sprite;
      // Lets two tags share one sprite: "@bottle@" and "@bottle88@" both show currency_bottle, the
      // second with a colour attribute added.
      bool tinted;
    };
    static constexpr Row kRows[] = {
        {"@bottle@", "currency_bottle", false},
        {"@bottle88@", "currency_bottle", true},
        {"@fist@", "Icon_clickdamage_neutral", false},
        {"@fistp@", "Icon_clickdamage_pvp", false},
        {"@fistf@", "Icon_clickdamage_fire", false},
        {"@fisti@", "Icon_clickdamage_ice", false},
        {"@guild@", "Rank_point", false},
        {"@heart@", "currency_heart", false},
        {"@shard@", "currency_shards", false},
        {"@soul@", "currency_soul", false},
        {"@sword@", "Icon_dps_neutral", false},
        {"@swordf@", "Icon_dps_fire", false},
        {"@swordi@", "Icon_dps_ice", false},
        {"@horse@", "currency_horseshoe", false},
        {"@harse@", "currency_horseshoe_a", false},
        {"@inactivesoul@", "currency_soul_inactive", false},
        {"@packbox@", "currency_pack", false},
        {"@horn@", "currency_horn", false},
        {"@bugle@", "currency_horn_small", false},
        {"@starelixir@", "currency_star_elixir", false},
        {"@valorelixir@", "currency_valor_elixir", false},
        {"@siege@", "currency_siege_gun", false},
        {"@halloween@", "currency_rating_halloween", false},
        {"@christmas@", "currency_rating_ny", false},
        {"@coins@", "UI_StatsBar_Icon_Coin", false},
        {"@voidshards@", "void_shards", false},
        {"@voidshards88@", "void_shards", true},
        {"@tomato@", "currency_tomato", false},
        {"@ads@", "currency_ads", false},
        {"@chessscore@", "chess_rating_icon", false},
        {"@doubloon@", "currency_doubloon", false},
        {"@rhscore@", "lair_siege_scores", false},
        {"@42@", "labyrinth_scores", false},
        {"@bober1@", "status_burn", false},
        {"@bober2@", "status_decay", false},
        {"@bober3@", "status_bleed", false},
        {"@bober4@", "status_poison", false},
        {"@kover1@", "status_burn_c", false},
        {"@kover2@", "status_decay_c", false},
        {"@kover3@", "status_bleed_c", false},
        {"@kover4@", "status_poison_c", false},
    };
    std::vector<std::pair<std::string, std::string>> table;
    for (const Row& row : kRows) {
      // The closing bracket is left off until the end so that the colour attribute can still go
      // inside the markup.
      std::string markup = std::string("<sprite=\"") + row.sprite + "\" index=0";
      if (row.tinted) markup += " color=#FFFFFF88";
      table.emplace_back(row.tag, markup + ">");
    }
    return table;
  }();
  return tags;
}

std::string TagLocalization::ReplaceTags(std::string_view text) {
  std::string result(text);
  // Every tag contains "@", so a text without one skips the search through the whole table.
  if (result.find('@') == std::string::npos) return result;
  for (const auto& [tag, markup] : LocalizationTags()) {
    // The search resumes after the inserted markup. In "5 @heart@" the tag is found at 2, its 7
    // characters become 33, and the search goes on from 35. The markup contains no "@", so it
    // can't form a new tag. The "@" at both ends keeps "@fist@" from matching inside "@fistp@",
    // and unknown tags stay as they are.
    for (std::size_t at = result.find(tag); at != std::string::npos;
         at = result.find(tag, at + markup.size()))
      result.replace(at, tag.size(), markup);
  }
  return result;
}

// A missing key gives an empty string. The result is a copy, so it stays valid after a language
// switch but keeps the old language's text.
std::string TagLocalization::LocalizeAndReplaceTags(const Localization& localization, std::string_view key) {
  return ReplaceTags(localization.Get(key));
}

}  // namespace orvik::localization
