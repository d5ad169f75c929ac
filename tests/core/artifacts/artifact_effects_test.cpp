/*
 * Checks what artifact effects write to the stat engine, the gameplay parameters and the loot
 * stats when they are applied and removed. The tests put a row into an in-memory catalogue, have
 * the factory build the effect for a level, and compare what reached the recording services. The
 * factory is given the container that holds those services, so a value travels from catalogue row
 * to effect to recorder. Idle effects take another road: applying one writes nothing, and a toggle
 * fed with the idle seconds switches it on and off.
 */
#include "core/artifacts/artifact_effects.h"

#include <gtest/gtest.h>

#include "artifact_fakes.h"
#include "framework/container/container.h"

namespace orvik::core {
namespace {

using config::ArtifactEffectType;
using config::StatType;
using model::ModifierType;
using T = ArtifactEffectType;

// The recorders are members, so the cases inside one test share them: what one case wrote stays
// until it is removed or the log is cleared.
class ArtifactEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each recorder is registered under its interface, so effects write into the fixture's own
    // objects, which the tests then read.
    container.RegisterInstance<model::IClickerStats>(stats)
        .RegisterInstance<model::IGameplayParams>(params)
        .RegisterInstance<model::ILootStats>(lootStats);
    factory.ArtifactsConfig = &catalogue;
    factory.FactoryContainer = &container;
  }

  // The id is fixed at 12, which is why the expected keys begin with artifact_12_. A later call
  // replaces the earlier row in the catalogue.
  std::shared_ptr<model::IArtifactEffect> Effect(ArtifactEffectType type, double value, int level,
                                                 config::Element element = config::Element::Unknown) {
    // Add hands back the stored entry still writable, and the element has to be in place before
    // the factory reads the row.
    catalogue.Add(12, type, value).Element = element;
    return factory.GetEffect(12, level);
  }

  fakes::FakeArtifactsConfig catalogue;
  fakes::RecordingStats stats;
  fakes::RecordingGameplayParams params;
  fakes::RecordingLootStats lootStats;
  framework::Container container;
  ArtifactEffectsFactory factory;
};

TEST_F(ArtifactEffectsTest, StatEffectsSetTheirModifierUnderTheirKey) {
  struct Case {
    ArtifactEffectType type;
    double value;
    int level;
    std::string key;
    StatType stat;
    ModifierType kind;
    double expected;
    config::Element element = config::Element::Neutral;
  };
  const Case cases[] = {
      {T::ClickDamageMultiplier, 0.5, 2, "artifact_12_ClickDamageMultiplierEffect", StatType::ClickDamage,
       ModifierType::Multiplicative, 2},
      {T::ExclusiveDPSMultiplier, 2, 1, "artifact_12_ExclusiveDPSMultiplierEffect", StatType::DPS,
       ModifierType::Multiplicative, 2},
      {T::HeroSoulsDropIncrease, 0.25, 4, "artifact_12_HeroSoulsDropIncreaseEffect",
       StatType::HeroSoulsMultiplier, ModifierType::Additive, 1},
      {T::ClickDamageAdditive, 1.9, 3, "artifact_12_ClickDamageAdditiveEffect", StatType::ClickDamage,
       ModifierType::Additive, 3},
      {T::GoldIncomeIncrease, 0.1, 5, "artifact_12_GoldIncomeIncreaseArtifactEffect",
       StatType::GoldMultiplier, ModifierType::Multiplicative, 1.5},
      {T::ElementalDPSConversion, 0.5, 1, "artifact_12_ElementalDPSConversionEffect", StatType::DPS,
       ModifierType::ConversionNeutral2Element, 0.5, config::Element::Fire},
      {T::DPSToDPCConversion, 0.01, 10, "artifact_12_DPSToDPCConversionEffect", StatType::ClickDamage,
       ModifierType::ConversionDPS2DPC, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto effect = Effect(c.type, c.value, c.level, c.element);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Key(), c.key);
    EXPECT_EQ(effect->Type(), c.type);
    effect->Apply();
    // Asked with contains first, because operator[] on a missing key would insert a default
    // modifier.
    ASSERT_TRUE(stats.modifiers.contains(c.key));
    const model::StatsModifier& set = stats.modifiers[c.key];
    EXPECT_EQ(set.Target, c.stat);
    EXPECT_EQ(set.Type, c.kind);
    EXPECT_EQ(set.Element, c.element);
    EXPECT_EQ(set.Value, generic::Quad(c.expected));
    // Removal erases the map node that the reference above points into, so its fields are read
    // before this step.
    effect->Remove();
    EXPECT_FALSE(stats.modifiers.contains(c.key));
  }
}

// Removing a gameplay effect writes the same key again with a value that changes nothing: 1 for
// the boss HP factor, 0 for the other rows. The boss timer multiplies and then truncates, 1.5 x 3
// = 4.5 to 4, while starting level and mob count truncate first, 1.9 to 1, and then give 1 x 3 =
// 3.
TEST_F(ArtifactEffectsTest, GameplayEffectsWriteANeutralValueOnRemoval) {
  struct Case {
    ArtifactEffectType type;
    double value;
    int level;
    std::string applied, removed;
  };
  const Case cases[] = {
      {T::BossHPDecrease, 0.1, 3, "bosshp artifact_12_BossHPDecreaseEffect=0.7",
       "bosshp artifact_12_BossHPDecreaseEffect=1"},
      {T::BossTimerIncrease, 1.5, 3, "bosstimer artifact_12_BossTimerIncreaseEffect=4",
       "bosstimer artifact_12_BossTimerIncreaseEffect=0"},
      {T::StartingLevelIncrease, 1.9, 3, "startlevel artifact_12_StartingLevelModifierEffect=3",
       "startlevel artifact_12_StartingLevelModifierEffect=0"},
      {T::LevelMobCountReduction, 1.9, 3, "mobcount artifact_12_LevelMobCountReductionArtifactEffect=3",
       "mobcount artifact_12_LevelMobCountReductionArtifactEffect=0"},
      {T::TreasureChestHPIncrease, 0.5, 2, "chesthp artifact_12_TreasureChestHPIncrease=1",
       "chesthp artifact_12_TreasureChestHPIncrease=0"},
      {T::HeroesPriceReduction, 0.01, 5, "heroprice artifact_12_HeroesPriceReductionArtifactEffect=0.05",
       "heroprice artifact_12_HeroesPriceReductionArtifactEffect=0"},
  };
  for (const Case& c : cases) {
    // The exact comparison below expects just this case's two writes, so those of the case before
    // must go.
    params.log.clear();
    auto effect = Effect(c.type, c.value, c.level);
    ASSERT_NE(effect, nullptr);
    effect->Apply();
    effect->Remove();
    EXPECT_EQ(params.log, (std::vector<std::string>{c.applied, c.removed}));
  }
}

// The arithmetic has to stay in float until the recorder widens it. 1 - 10 x 0.01 in float widens
// to about 0.89999998, which an exact comparison tells apart from the double 0.9.
TEST_F(ArtifactEffectsTest, FloatRowsMultiplyInSinglePrecision) {
  Effect(T::AbilitiesCooldownReduction, 0.01, 10)->Apply();
  const float expected = 1.0f - 10.0f * 0.01f;
  EXPECT_EQ(params.last["cooldown artifact_12_AbilitiesCooldownReductionEffect"],
            static_cast<double>(expected));
  Effect(T::GoldCritChance, 0.1, 3)->Apply();
  EXPECT_EQ(params.last["goldcrit artifact_12_GoldCritChanceArtifactEffect"],
            static_cast<double>(3.0f * 0.1f));
  auto gild = Effect(T::GildMultiplierIncrease, 0.1, 1);
  EXPECT_TRUE(gild->NeedRecalculateHeroStats());
  EXPECT_FALSE(Effect(T::CritChanceIncrease, 0.1, 1)->NeedRecalculateHeroStats());
}

TEST_F(ArtifactEffectsTest, LootStatsAndInertEffects) {
  auto dps = Effect(T::ElementalDPSMultiplier, 0.5, 2, config::Element::Ice);
  dps->Apply();
  dps->Remove();
  auto pvp = Effect(T::PVPHpMultiplierIncrease, 0.25, 2);
  pvp->Apply();
  EXPECT_EQ(lootStats.log, (std::vector<std::string>{"dps Ice artifact_12_DPSMultiplierEffect=1",
                                                     "dps Ice artifact_12_DPSMultiplierEffect=0",
                                                     "pvphp artifact_12_PVPHpMultiplierArtifactEffect=0.5"}));
  // These types still get an effect with a key, but applying and removing it must leave the stat
  // and parameter logs empty.
  for (ArtifactEffectType inert : {T::Quest, T::CritResistanceIncrease, T::RestartGoldIncrease}) {
    auto effect = Effect(inert, 5, 5);
    ASSERT_NE(effect, nullptr);
    effect->Apply();
    effect->Remove();
  }
  EXPECT_EQ(Effect(T::Quest, 0, 1)->Key(), "artifact_12_QuestEffect");
  EXPECT_TRUE(stats.log.empty());
  EXPECT_TRUE(params.log.empty());
}

TEST_F(ArtifactEffectsTest, NoEffectForAMissingEntryOrAnUnknownType) {
  EXPECT_EQ(factory.GetEffect(99, 1), nullptr);
  // Here the catalogue does hold the row, so the null comes from the type and not from a failed
  // lookup.
  EXPECT_EQ(Effect(T::Undefined, 1, 1), nullptr);
  EXPECT_EQ(Effect(static_cast<ArtifactEffectType>(33), 1, 1), nullptr);
}

TEST_F(ArtifactEffectsTest, IdleEffectsSwitchAtTheirThresholdsOnly) {
  // The gain per level shrinks as levels rise: 25 levels at a flat 0.05 would make 1.25, yet 1.05
  // is expected, and the next 15 levels add just 0.4.
  EXPECT_DOUBLE_EQ(GetDiminishingEffectValue(0.05, 1), 0.05);
  EXPECT_DOUBLE_EQ(GetDiminishingEffectValue(0.05, 25), 1.05);
  EXPECT_DOUBLE_EQ(GetDiminishingEffectValue(0.05, 40), 1.45);
  EXPECT_EQ(GetDiminishingEffectValue(0.05, 0), 0);

  auto dps = Effect(T::DPSBonusWhileIdle, 0.05, 25);
  ASSERT_TRUE(dps->IsIdle());
  // The toggle points into the object that dps owns, so dps has to stay alive while it is used.
  auto* toggle = dynamic_cast<model::IIdleArtifactEffect*>(dps.get());
  ASSERT_NE(toggle, nullptr);
  dps->Apply();
  EXPECT_TRUE(stats.log.empty()) << "applying an idle effect waits for the idle time";
  toggle->ToggleEffectIfIdle(59.9f);
  EXPECT_TRUE(stats.log.empty());
  toggle->ToggleEffectIfIdle(60);
  // A second call past the threshold must not set the modifier again; the log below holds a single
  // set.
  toggle->ToggleEffectIfIdle(61);
  EXPECT_EQ(stats.modifiers["artifact_12_DPSBonusWhileIdleEffect"].Value, generic::Quad(1.05 + 1));
  toggle->ToggleEffectIfIdle(0);
  EXPECT_EQ(stats.log, (std::vector<std::string>{"set artifact_12_DPSBonusWhileIdleEffect",
                                                 "remove artifact_12_DPSBonusWhileIdleEffect"}));

  auto gold = Effect(T::GoldBonusWhileIdle, 0.5, 2);
  auto* goldToggle = dynamic_cast<model::IIdleArtifactEffect*>(gold.get());
  goldToggle->ToggleEffectIfIdle(5);
  EXPECT_EQ(stats.modifiers["artifact_12_GoldBonusWhileIdleEffect"].Value, generic::Quad(2));
  gold->Remove();
  EXPECT_FALSE(stats.modifiers.contains("artifact_12_GoldBonusWhileIdleEffect"));
  // Were the effect still marked as active after Remove, this call would do nothing and the bonus
  // would stay off.
  goldToggle->ToggleEffectIfIdle(6);
  EXPECT_TRUE(stats.modifiers.contains("artifact_12_GoldBonusWhileIdleEffect")) << "removal clears the flag";
}

}  // namespace
}  // namespace orvik::core
