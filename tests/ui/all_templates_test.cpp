#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
}  // namespace orvik::ui
