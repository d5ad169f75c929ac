/*
 * Makes the onboarding mini-games' components known to a component registry, pairing a C++ type
 * with the name string it is registered under. One call covers the clicker in both its forms, the
 * tower and pyramid games with their scenarios, the mindgame, and the shared UI components they
 * build on. The presence of TinyClicker in the registry serves as the mark that the whole list has
 * been installed.
 */
#include <typeinfo>

#include "onboarding/clicker/tiny_chat_cell.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_canvas_view.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_hero_views.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/clicker/tiny_web_clicker.h"
#include "onboarding/clicker/tiny_web_panels.h"
#include "onboarding/mind/mindgame.h"
#include "onboarding/mind/mindgame_parts.h"
#include "onboarding/mind/scene_environment.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/pyramid/tiny_pyramid_scenario.h"
#include "onboarding/pyramid/tiny_pyramid_tower.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tiny/tiny_avatars.h"
#include "onboarding/tiny/tiny_localize.h"
#include "onboarding/tiny/tiny_popups.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "onboarding/tower/tiny_tower_scenario.h"
#include "onboarding/tower/tower_character.h"
#include "onboarding/tower/tower_level.h"
#include "platform/templates/component_registry.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {

void InstallTinyClickerComponents(platform::ComponentRegistry& registry) {
  // A repeated call on the same registry returns here, before the UI install and the list below.
  // The test looks at TinyClicker alone, so registering that type by itself elsewhere would make
  // this function skip all the others.
  if (registry.Find(typeid(TinyClicker)) != nullptr) return;
  ui::InstallUiComponents(registry);
  registry.Register<TinyClicker>("TinyClicker");
  registry.Register<TinyClickerTutorial>("TinyClickerTutorial");
  registry.Register<TinyClickerCanvas>("TinyClickerCanvas");
  registry.Register<TinyClickerHeroItem>("TinyClickerHeroItem");
  registry.Register<TinyClickerHeroExpanded>("TinyClickerHeroExpanded");
  registry.Register<TinyClickerAbilityItem>("TinyClickerAbilityItem");
  registry.Register<TinyClickerAccount>("TinyClickerAccount");
  registry.Register<TinyClickerChat>("TinyClickerChat");
  // Where a second type argument is given, it names a more general type next to the concrete one.
  // Here it is the class the cell derives from, the one that declares the SetData it overrides.
  registry.Register<TinyChatMessageLeftUIItem, ui::ChatMessageTextUIItem>("TinyChatMessageLeftUIItem");
  registry.Register<TinyClickerEnterPopup>("TinyClickerEnterPopup");
  registry.Register<TinyClickerTalkPopup>("TinyClickerTalkPopup");
  registry.Register<TinyClickerAvatarItem>("TinyClickerAvatarItem");
  registry.Register<TinyClickerFlagItem>("TinyClickerFlagItem");
  registry.Register<TinyClickerAvatars>("TinyClickerAvatars");
  registry.Register<TinyLocalize>("TinyLocalize");
  registry.Register<TinyClickerAvatarRender>("TinyClickerAvatarRender");
  registry.Register<TinyWebClicker>("TinyWebClicker");
  registry.Register<TinyWebClickerCanvas>("TinyWebClickerCanvas");
  registry.Register<TinyWebClickerChat>("TinyWebClickerChat");
  registry.Register<TinyWebHeroExpanded>("TinyWebHeroExpanded");
  registry.Register<TinyWebClickerHeroItem>("TinyWebClickerHeroItem");
  registry.Register<TinyWebHeroPortrait>("TinyWebHeroPortrait");
  registry.Register<TinyAdsCanvas>("TinyAdsCanvas");
  registry.Register<TowerCharacter>("TowerCharacter");
  registry.Register<TowerLevel>("TowerLevel");
  registry.Register<TinyTowerGame>("TinyTowerGame");
  registry.Register<TinyTowerScenario>("TinyTowerScenario");
  // Scenario variants are paired with TinyTowerScenario, which has its own entry just above; the
  // pyramid variants below follow the same pattern with TinyPyramidScenario.
  registry.Register<TinyTowerScenarioClicker, TinyTowerScenario>("TinyTowerScenarioClicker");
  registry.Register<TinyTowerScenario1, TinyTowerScenario>("TinyTowerScenario1");
  registry.Register<TinyPyramidTower>("TinyPyramidTower");
  registry.Register<TinyPyramidGame>("TinyPyramidGame");
  registry.Register<TinyPyramidScenario>("TinyPyramidScenario");
  registry.Register<TinyClickerPyramid, TinyPyramidScenario>("TinyClickerPyramid");
  registry.Register<TinyPyramidScenario1, TinyPyramidScenario>("TinyPyramidScenario1");
  registry.Register<Mindgame>("Mindgame");
  registry.Register<MindgameSet>("MindgameSet");
  registry.Register<MindgameCard>("MindgameCard");
  registry.Register<MindgameOpponent>("MindgameOpponent");
  registry.Register<MindgameBonus>("MindgameBonus");
  registry.Register<SkinnedMeshRendererToSpawner>("SkinnedMeshRendererToSpawner");
  // This call takes no registry, so its effect lies outside the one passed in. The guard at the
  // top is per registry: installing into a second registry runs this again.
  RegisterMindgameAnimators();
}

}  // namespace orvik::onboarding
