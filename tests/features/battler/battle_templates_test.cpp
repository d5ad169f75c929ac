/*
 * Checks that the battle templates load with the registered components and that the card built
 * from one of them can find its actions. The component types are registered first, then the
 * library checks its templates, and last a card is instantiated in a fresh world and asked for
 * actions by ability type and id. A type without an action gives null, and some ids lead to an
 * action of their own in place of the type's general one.
 */
#include <gtest/gtest.h>

#include "engine/fx/prefab_fx.h"
#include "features/battler/actions/uniq_actions.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/install.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

TEST(BattleTemplatesTest, EveryBattleTemplateLoadsAndTheCardFindsItsActions) {
  ui::testing::InstallTestComponents();
  // The registry is shared by the whole process, so another test may already have put the hero
  // components in; looking for one of them avoids registering the set twice.
  if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
    heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
  platform::InstallWorldComponents();
  engine::InstallEngineComponents(platform::ComponentRegistry::Global());
  InstallComponents(platform::ComponentRegistry::Global());
  // Declared before the library, which is built over it, so the world is still there when the
  // library is destroyed.
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  library.LoadTheme();
  // The library checks more than the battle templates, so errors are filtered by path and a broken
  // template elsewhere does not fail this test. Each match is added as a failure without stopping,
  // so one run lists them all.
  for (const std::string& error : library.CheckAll()) {
    if (error.find("content/battle/") != std::string::npos ||
        error.find("views/battler") != std::string::npos)
      ADD_FAILURE() << error;
  }
  platform::Scene& scene = world.CreateScene("Battle");
  auto* card = library.Instantiate("battle/card", &scene.CreateRoot("Point")).GetComponent<BattlerCard>();
  ASSERT_NE(card, nullptr);
  card->Initialize(0);
  EXPECT_NE(card->GetAction(battle_engine::AbilityType::PhysicalAttack, 0), nullptr);
  // Null is the regular answer for a type the card has no action for, so callers have to test the
  // result.
  EXPECT_EQ(card->GetAction(battle_engine::AbilityType::RunAway, 0), nullptr);
  // Id 0 asks for the general action of the type. The type's name is printed on failure, as the
  // loop would otherwise not tell which one is missing.
  for (auto type : {battle_engine::AbilityType::AtkBonus,
                    battle_engine::AbilityType::ReflectDamage,
                    battle_engine::AbilityType::AtkAllBonus,
                    battle_engine::AbilityType::AtkvampGrowBonus,
                    battle_engine::AbilityType::AtkBonusBomb,
                    battle_engine::AbilityType::AtkBonusBombAlly,
                    battle_engine::AbilityType::BuffStats,
                    battle_engine::AbilityType::Curse,
                    battle_engine::AbilityType::Effect,
                    battle_engine::AbilityType::HealAll,
                    battle_engine::AbilityType::Revive,
                    battle_engine::AbilityType::GlobalSilence,
                    battle_engine::AbilityType::AddPassive,
                    battle_engine::AbilityType::AddOtherPassive,
                    battle_engine::AbilityType::BreakGuildpoints,
                    battle_engine::AbilityType::Defence,
                    battle_engine::AbilityType::Burn,
                    battle_engine::AbilityType::Corruption,
                    battle_engine::AbilityType::Decay,
                    battle_engine::AbilityType::Devour,
                    battle_engine::AbilityType::Sacrifice,
                    battle_engine::AbilityType::SacrificeAllyStatus,
                    battle_engine::AbilityType::SelfPacked,
                    battle_engine::AbilityType::Morph,
                    battle_engine::AbilityType::Rise})
    EXPECT_NE(card->GetAction(type, 0), nullptr) << generic::EnumToString(type);
  EXPECT_NE(card->TryGetEffectMountpoint(MountPoint::Animated), nullptr);
  EXPECT_NE(card->CrashEffect(), nullptr);
  EXPECT_NE(card->Portrait(), nullptr);

  // The abilities with a look of their own find it by their id; the others of their type keep the
  // type's action.
  using battle_engine::AbilityType;
  // The expected class is kept as its typeid name, which stands for the exact type: an action of a
  // base or derived class does not match.
  struct Case {
    AbilityType type;
    std::int32_t id;
    const char* action;
  };
  // AtkBonus shows the rule: id 24 gets the unique action, while id 1 falls back to the general
  // one.
  const Case cases[] = {
      {AbilityType::AtkBonus, 24, typeid(BattlerCardUniqAtkBonusAction).name()},
      {AbilityType::AtkBonus, 1, typeid(BattlerCardAttackBonusAction).name()},
      {AbilityType::AtkvampBonus, 7, typeid(BattlerCardUniqAtkvampAction).name()},
      {AbilityType::BuffStats, 12, typeid(BattlerCardUniqBuffStatsAction).name()},
      {AbilityType::BuffStats, 22, typeid(BattlerCardBuffStatsAction).name()},
      {AbilityType::DebuffEnemy, 14, typeid(BattlerCardUniqDebuffAction).name()},
      {AbilityType::DebuffEnemy, 4, typeid(BattlerCardDebuffAction).name()},
  };
  for (const Case& c : cases) {
    // The cast moves from the action interface to the component behind it, and gives null both
    // when no action was found and when the action is no component; the assertion below catches
    // either.
    auto* action = dynamic_cast<platform::Component*>(card->GetAction(c.type, c.id));
    ASSERT_NE(action, nullptr) << c.id;
    // The names are compared as text, because equal type names need not share one address.
    EXPECT_STREQ(typeid(*action).name(), c.action) << c.id;
  }
  // The unique action for id 24 is fetched under its own class to read the fields that shape its
  // look; it must also name at least one effect to load ahead.
  auto* wrath = dynamic_cast<BattlerCardUniqAtkBonusAction*>(card->GetAction(AbilityType::AtkBonus, 24));
  ASSERT_NE(wrath, nullptr);
  EXPECT_TRUE(wrath->_separateEffects);
  EXPECT_TRUE(wrath->_delays);
  EXPECT_FALSE(wrath->EffectsToPreload().empty());
}

}  // namespace
}  // namespace orvik::features::battler
