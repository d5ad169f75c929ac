#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "platform/animation/animator.h"
#include "platform/audio/audio_components.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

// Every template under content/ loads with the screens' components installed beside those below them.
TEST(AllTemplates, EveryTemplateUnderContentLoadsWithTheScreens) {
  InstallUiComponents();
  platform::InstallWorldComponents();
  platform::InstallAudioComponents();
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    // The features' templates use their components; their tests check them with those installed.
    if (error.find("content/heroes/") != std::string::npos) continue;
    if (error.find("content/artifacts/") != std::string::npos) continue;
    if (error.find("content/craft/") != std::string::npos) continue;
    if (error.find("content/clans/") != std::string::npos) continue;
    if (error.find("views/clans_menu_view") != std::string::npos) continue;
    if (error.find("views/clans_search_ui_view") != std::string::npos) continue;
    if (error.find("views/clans_ratings_view") != std::string::npos) continue;
    if (error.find("views/hero_sharing") != std::string::npos) continue;
    if (error.find("content/loot/") != std::string::npos) continue;
    if (error.find("content/mail/") != std::string::npos) continue;
    if (error.find("views/mail_view") != std::string::npos) continue;
    if (error.find("views/letter_view_portrait") != std::string::npos) continue;
    if (error.find("views/send_letter_view") != std::string::npos) continue;
    if (error.find("views/clan_mail_view") != std::string::npos) continue;
    if (error.find("content/bank/") != std::string::npos) continue;
    if (error.find("views/bank_view") != std::string::npos) continue;
    if (error.find("views/landscape_bank_view") != std::string::npos) continue;
    if (error.find("views/purchase_confirmation") != std::string::npos) continue;
    if (error.find("views/void_shards_progress_view") != std::string::npos) continue;
    if (error.find("views/server_offers") != std::string::npos) continue;
    if (error.find("content/offers/") != std::string::npos) continue;
    if (error.find("content/statistics/") != std::string::npos) continue;
    if (error.find("views/statistics_view") != std::string::npos) continue;
    if (error.find("content/settings/") != std::string::npos) continue;
    if (error.find("content/link_account/") != std::string::npos) continue;
    if (error.find("views/link_account") != std::string::npos) continue;
    if (error.find("views/settings_view") != std::string::npos) continue;
    if (error.find("views/server_list") != std::string::npos) continue;
    if (error.find("content/sieges/") != std::string::npos) continue;
    if (error.find("content/market/") != std::string::npos) continue;
    if (error.find("views/marketplace") != std::string::npos) continue;
    if (error.find("views/boss_siege") != std::string::npos) continue;
    if (error.find("content/battle/") != std::string::npos) continue;
    if (error.find("views/battler") != std::string::npos) continue;
    if (error.find("content/notifications/") != std::string::npos) continue;
    if (error.find("content/pvp/") != std::string::npos) continue;
    if (error.find("views/pvp_") != std::string::npos) continue;
    if (error.find("content/rating_boss/") != std::string::npos) continue;
    if (error.find("views/rating_boss_view") != std::string::npos) continue;
    if (error.find("content/clan_science/") != std::string::npos) continue;
    if (error.find("views/clan_science") != std::string::npos) continue;
    if (error.find("content/tutorial/") != std::string::npos) continue;
    if (error.find("views/tutorial_view") != std::string::npos) continue;
    if (error.find("views/dialogues_view") != std::string::npos) continue;
    if (error.find("content/onboarding/") != std::string::npos) continue;
    if (error.find("content/quests/") != std::string::npos) continue;
    if (error.find("views/daily_tasks_view") != std::string::npos) continue;
    if (error.find("content/achievements/") != std::string::npos) continue;
    if (error.find("content/day_rewards/") != std::string::npos) continue;
    if (error.find("views/daily_bonuses_view") != std::string::npos) continue;
    if (error.find("views/quests") != std::string::npos) continue;
    if (error.find("views/achievements_view") != std::string::npos) continue;
    if (error.find("content/world_map/") != std::string::npos) continue;
    if (error.find("content/ratings/") != std::string::npos) continue;
    if (error.find("views/weekly_ratings_view") != std::string::npos) continue;
    if (error.find("views/world_map_ui_view") != std::string::npos) continue;
    if (error.find("content/chat/") != std::string::npos) continue;
    if (error.find("views/clan_chat_view") != std::string::npos) continue;
    if (error.find("views/blacklist_view") != std::string::npos) continue;
    if (error.find("content/realms/") != std::string::npos) continue;
    if (error.find("content/autochess/") != std::string::npos) continue;
    if (error.find("content/accounts/") != std::string::npos) continue;
    if (error.find("views/chess_lobby") != std::string::npos) continue;
    if (error.find("views/chess_history") != std::string::npos) continue;
    if (error.find("views/chess_profile") != std::string::npos) continue;
    // The shell's developer templates are checked by its own tests.
    if (error.find("content/devtools/") != std::string::npos) continue;
    ADD_FAILURE() << error;
  }
}

// A template marks a graphic as a layer's veil only where the screens would not take it for one by
// itself, a dim that lets the taps through: a translucent fill that takes them is a veil already, and a
// mark on it would tell a reader it means something.
TEST(AllTemplates, OnlyAVeilThatLetsTapsThroughIsMarkedAsOne) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  int marks = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / "content")) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    for (pugi::xpath_node found : doc.select_nodes("//LayerVeil")) {
      ++marks;
      const pugi::xml_node graphic = found.node().parent();
      EXPECT_STREQ(graphic.name(), "Graphic") << entry.path() << ": a mark stands on a graphic";
      EXPECT_EQ(std::string(graphic.attribute("raycastTarget").as_string("true")), "false")
          << entry.path() << ": the veil of colour " << graphic.attribute("color").as_string()
          << " takes the taps, so the screens take it for a veil without a mark";
    }
  }
  EXPECT_GT(marks, 0) << "the parties' plate marks its dim, which lets the taps through";
}

// The veil a layer lays over what stands beneath it is the theme's one colour, the screens' dim, so
// that the game stands as dim under a dialog opened over another layer as under that layer alone: a
// veil is a dark translucent fill over its whole place that takes the taps. Kept apart are what stands
// before the game (the loader and its pages), the screen fade, the developer pages, the tutorial's and
// the first-run game's talk (lighter, over what they point at), the card battle's and autochess's own
// pages over their field, and the fills over a locked item or a loading list. A dialog whose veil
// stands inside a wider one beneath it, over a part of its layer, keeps a deeper shade: it lays only what
// it adds to the wider veil's dim, and in one colour it would add nothing over the layer it stands on;
// the expanded hero under its talents, blessing and valor keeps the lighter one beneath them.
TEST(AllTemplates, EveryLayersVeilIsTheThemesOne) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  const std::filesystem::path content = std::filesystem::path(source) / "content";
  const std::set<std::string> apart = {"loader/loader.xml",
                                       "loader/account_deleted.xml",
                                       "loader/update_waiter.xml",
                                       "ui/screen_fade.xml",
                                       "devtools/sandbox.xml",
                                       "devtools/test_panel.xml",
                                       "tutorial/tutorial_dialog.xml",
                                       "onboarding/talk_popup.xml",
                                       "onboarding/web/achieve.xml",
                                       "onboarding/ability_item.xml",
                                       "pvp/items/ability_row.xml",
                                       "heroes/battle_card/rune_view.xml",
                                       "autochess/hud/alliances_page.xml",
                                       "autochess/hud/items_page.xml",
                                       "autochess/hud/rules_page.xml",
                                       "autochess/hud/chess_ui_portrait.xml",
                                       "battle/bonuses/bonus_group_menu.xml",
                                       "achievements/achievements_view.xml",
                                       "craft/craft_view.xml"};
  const std::set<std::string> inside = {
      "heroes/hero_expanded_view.xml #05030ad8",   "heroes/hero_expanded_view.xml #05030ac8",
      "heroes/talents/talent_popup.xml #05030ad8", "heroes/talents/blessing_popup.xml #05030ad8",
      "heroes/popups/recycle_popup.xml #05030ae0", "chat/battle_chat.xml #000000a0"};
  int veils = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".xml") continue;
    const std::string name = std::filesystem::relative(entry.path(), content).generic_string();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << name;
    for (pugi::xpath_node found : doc.select_nodes("//Graphic[@anchor='stretch']")) {
      const pugi::xml_node graphic = found.node();
      if (std::string(graphic.attribute("style").as_string()) == "veil") {
        ++veils;
        EXPECT_FALSE(graphic.attribute("color")) << name << ": a veil in the theme's colour names another";
        continue;
      }
      const std::string color = graphic.attribute("color").as_string();
      if (color.size() != 9 || color[0] != '#' ||
          graphic.attribute("raycastTarget").as_string("true") == std::string("false"))
        continue;
      const auto byte = [&](std::size_t at) { return std::stoi(color.substr(at, 2), nullptr, 16); };
      const bool dark = byte(1) <= 0x20 && byte(3) <= 0x20 && byte(5) <= 0x20;
      const bool dims = byte(7) >= 0x80 && byte(7) < 0xed;  // nearer opaque it hides what is beneath
      // autochess's pages reach far past their place over the board
      const bool board = std::string(graphic.attribute("inset").as_string()) == "-2000";
      if (!dark || !dims || board || apart.contains(name) || inside.contains(name + " " + color)) continue;
      ADD_FAILURE() << name << ": a veil of colour " << color << " where the theme's is style=\"veil\"";
    }
  }
  EXPECT_GT(veils, 0) << "the screens' and popups' veils take the theme's";
}

}  // namespace
}  // namespace orvik::ui
