// Attacks on several cards, the vampiric attack and the bombs: when each struck card takes its hit,
// and what the attacker, the bomber and the thrown allies show.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::AttackSimpleResult;
using battle_engine::StatType;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// Only the position and the hit points differ between tests. The guild points and the count are
// the same in each hit, so a time or value read later can depend on neither.
battle_engine::HitPtr Hit(std::int32_t pos, std::int64_t hp) {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = pos;
  hit->Hp = hp;
  hit->GuildPoints = 40;
  hit->Count = 3;
  return hit;
}

std::vector<battle_engine::HitPtr> Hits(std::initializer_list<std::int32_t> positions, std::int64_t hp = 50) {
  std::vector<battle_engine::HitPtr> hits;
  for (auto pos : positions) hits.push_back(Hit(pos, hp));
  return hits;
}

// Plays an action to its end in frames of 10 ms and gives, for each card, the time from the start at
// which its shown hit points first changed (absent when they never did).
struct Timeline {
  std::map<int, double> changed;
  std::map<int, double> hidden;
  double length = 0;
};

// Gives the action its source and result, steps its routine to the end and notes what the cards
// show after each step. A routine still running after 1000 frames, about ten seconds of the
// field's clock, fails the test instead of hanging it.
Timeline Play(Field& field, IBattlerCardAction& action, battle_engine::AbilityResultPtr result) {
  // A frame first: a wait that steps in a frame of no time counts a still frame's step.
  field.world.Frame(0.01);
  // The hit points are read before the action gets its result, so a change made on the very first
  // step still counts as a change.
  std::map<int, std::int64_t> before;
  for (std::size_t id = 0; id < field.cards.size(); ++id)
    before[static_cast<int>(id)] = field.cards[id]->Hp();
  Timeline line;
  const double start = field.world.clock.UnscaledTime();
  auto routine =
      generic::Routine::Run(action.Play(false, action.SourceInitialize(std::move(result), field.cards)));
  // The clock moves first, then the routine, then the cards are read. Times therefore come in
  // steps of 10 ms, which is why the tests allow one to three frames of slack.
  for (int frame = 0; frame < 1000 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
    const double now = field.world.clock.UnscaledTime() - start;
    for (auto& [id, hp] : before) {
      BattlerCard& card = field.Card(id);
      // Only the first change is kept. A card that changes again, or shows itself again after
      // hiding, keeps its earlier time.
      if (card.Hp() != hp && !line.changed.contains(id)) line.changed[id] = now;
      if (!card.IsShown() && !line.hidden.contains(id)) line.hidden[id] = now;
    }
  }
  EXPECT_TRUE(routine->IsFinished());
  line.length = field.world.clock.UnscaledTime() - start;
  return line;
}

// Builds the result by way of FromLog, so the actions get it in the form they get from a battle
// log. Here hp is the attacker's own hit points after the attack, and killed lists cards that fall
// without being among the hits.
battle_engine::AbilityResultPtr Result(AbilityType type, std::vector<battle_engine::HitPtr> hits,
                                       StatType stat, std::int64_t hp = 0,
                                       std::vector<std::int32_t> killed = {}) {
  AttackSimpleResult result(type, std::move(hits), stat);
  result.Hp = hp;
  result.KilledCards = std::move(killed);
  return FromLog(result);
}

TEST(BattlerCardAttackAllActionTest, HitsAreStaggeredByTheHitStatsDelayOrPlayOneAfterAnother) {
  struct Case {
    // The starts are offsets from the first target's hit, not from the start of the action, so any
    // common lead time drops out.
    StatType stat;
    float parallelDefault;
    std::vector<double> starts;
  };
  // Agility has a step of its own: with a default of 0.5 its hits still come 0.2 s apart. Defence
  // has none and takes the default, so its third hit comes at 2 * 0.5 = 1.0 s.
  const Case cases[] = {
      {StatType::AGI, 0.5F, {0, 0.2, 0.4}},
      {StatType::DEF, 0.5F, {0, 0.5, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(generic::EnumToString(c.stat));
    Field field(4);
    auto& action = field.Action<BattlerCardAttackAllAction>(0);
    action._parallelDelayDefault = c.parallelDefault;
    const auto line = Play(field, action, Result(AbilityType::AtkAllBonus, Hits({1, 2, 3}), c.stat));
    for (int id = 1; id <= 3; ++id) {
      ASSERT_TRUE(line.changed.contains(id)) << id;
      EXPECT_NEAR(line.changed.at(id) - line.changed.at(1), c.starts[static_cast<std::size_t>(id - 1)], 0.025)
          << id;
      EXPECT_TRUE(field.Card(id).CheckSnapshotsEquality()) << id;
    }
  }
  // Without a delay each target waits for the one before it, its look's flight included.
  Field field(4, 10, [](BattlerCardAttackAction& attack) {
    // The rule and its one empty group are put in place while the field is being built. The look
    // itself is filled in below, because its template comes from the field's own world and that
    // has to exist first.
    EffectGroupByHitType rule;
    rule._hitType = StatType::DEF;
    rule._effectGroups.emplace_back();
    attack._effectGroupsByHitType.push_back(rule);
  });
  const EffectTemplate look = field.world.Effect(0.1F);
  field.Action<BattlerCardAttackAction>(0)
      ._effectGroupsByHitType.front()
      ._effectGroups.front()
      ._sourceEffect = {look};
  auto& action = field.Action<BattlerCardAttackAllAction>(0);
  // Zero turns the stagger off. Each hit then waits for the 0.1 s look of its own target, so the
  // three land at about 0.1, 0.2 and 0.3 s, and the bound of 0.09 leaves a frame of slack.
  action._parallelDelayDefault = 0;
  const auto line = Play(field, action, Result(AbilityType::AtkAllBonus, Hits({1, 2, 3}), StatType::DEF));
  ASSERT_EQ(line.changed.size(), 3U);
  EXPECT_GE(line.changed.at(1), 0.09);
  EXPECT_GE(line.changed.at(2) - line.changed.at(1), 0.09);
  EXPECT_GE(line.changed.at(3) - line.changed.at(2), 0.09);
}

TEST(BattlerCardAttackAllActionTest, AWisdomHitStrikesEveryTargetAtTheSeparateEffectsModelChange) {
  Field field(3);
  auto& action = field.Action<BattlerCardAttackAllAction>(0);
  // Both looks are set, with delays far enough apart to tell which one was used: 0.3 s for wisdom
  // against 0.8 s for the physical one.
  action._wisAtkEffect = &field.Separate(0.3F, 0.1F);
  action._physAtkEffect = &field.Separate(0.8F, 0);
  const auto line = Play(field, action, Result(AbilityType::AtkAllBonus, Hits({1, 2}), StatType::WIS));
  for (int id : {1, 2}) {
    ASSERT_TRUE(line.changed.contains(id));
    EXPECT_NEAR(line.changed.at(id), 0.3, 0.025) << "the wisdom look's delay, not the physical one's";
  }
  // The action lasts the 0.3 s to the model change plus the 0.1 s after it.
  EXPECT_NEAR(line.length, 0.4, 0.03) << "and its after-effect delay";
  EXPECT_TRUE(field.world.taken.empty()) << "no attack look is drawn";
}

TEST(BattlerCardAtkvampActionTest, TheHealingShowsAfterTheReturnAndASeparateEffectDelaysTheStrike) {
  Field field(2);
  auto& attack = field.Action<BattlerCardAttackAction>(0);
  attack._atkEffect = &field.Separate(0.2F, 0);
  auto& action = field.Action<BattlerCardAtkvampAction>(0);
  action._returnPhase._minDuration = 0.3F;
  // The attacker starts at 120, so that the result's 200 is a change Play can see and time.
  field.Card(0).SetHitPoints(120, 3, testing::A);
  field.Card(0).SetHitPoints(120, 3, testing::T);
  std::vector<std::int64_t> cured;
  field.Card(0).OnCured.Please(true, generic::Handler<BattlerCard*, std::int64_t>::Closure(
                                         [&cured](BattlerCard*, std::int64_t hp) { cured.push_back(hp); }));
  const auto line = Play(field, action, Result(AbilityType::AtkvampBonus, Hits({1}, 60), StatType::ATK, 200));
  ASSERT_TRUE(line.changed.contains(1));
  EXPECT_NEAR(line.changed.at(1), 0.2 + 0.3, 0.025) << "the model change delay and 0.3 s";
  ASSERT_TRUE(line.changed.contains(0));
  // The strike lands at about 0.5 s and the return takes 0.3 s more, so the healing is due on the
  // last frame, near 0.8 s.
  EXPECT_NEAR(line.changed.at(0), line.length, 0.015) << "the attacker heals at the end of the return";
  EXPECT_GE(line.changed.at(0) - line.changed.at(1), 0.29);
  EXPECT_EQ(field.Card(0).Hp(), 200);
  EXPECT_FALSE(cured.empty());
}

TEST(BattlerCardAtkBonusBombActionTest, BlastsAreStaggeredAndTheBomberHidesOnItsOwnDelay) {
  Field field(5);
  auto& action = field.Action<BattlerCardAtkBonusBombAction>(0);
  action._attackEffect = field.world.Effect(0.15F);
  action._attackEffectDelay = 0.2F;
  action._attackEffectInbetweenDelay = 0.1F;
  action._cardHideDelay = 0.05F;
  const auto line = Play(field, action, Result(AbilityType::AtkBonusBomb, Hits({1, 2, 3, 4}), StatType::ATK));
  for (int id = 1; id <= 4; ++id) {
    ASSERT_TRUE(line.changed.contains(id)) << id;
    // Each blast waits for the common delay, its place in the row and the flight: card 1 is hit at
    // 0.2 + 0.15 = 0.35 s and card 4 at 0.35 + 3 * 0.1 = 0.65 s.
    EXPECT_NEAR(line.changed.at(id), 0.2 + 0.15 + 0.1 * (id - 1), 0.035) << id;
  }
  ASSERT_TRUE(line.hidden.contains(0));
  // The bomber is gone well before the first blast lands, so the action has to run on without its
  // source being shown.
  EXPECT_NEAR(line.hidden.at(0), 0.05, 0.025);
  // The result gives the attacker no hit points, and both the shown card and its target snapshot
  // have to end there.
  EXPECT_EQ(field.Card(0).Hp(), 0);
  EXPECT_EQ(field.Card(0).TargetSnapshot().Hp(), 0);
}

TEST(BattlerCardAtkBonusBombAllyActionTest, ThrownAlliesHideAfterTheirDelayWithoutHitEventsAndStrike) {
  Field field(4);
  auto& action = field.Action<BattlerCardAtkBonusBombAllyAction>(0);
  // A separate effect with no delays adds no time, which leaves the hide and hit delays to be
  // measured alone.
  action._casterToAllyEffects = &field.Separate(0, 0);
  action._cardHideDelay = 0.2F;
  action._hitDelay = 0.1F;
  int allyHits = 0;
  field.Card(1).OnHit.Please(true, generic::Handler<BattlerCard*, CardHit>::Closure(
                                       [&allyHits](BattlerCard*, CardHit) { ++allyHits; }));
  // Card 3 is the struck target, and card 1 is the thrown ally, known only from the list of killed
  // cards.
  const auto line =
      Play(field, action, Result(AbilityType::AtkBonusBombAlly, Hits({3}, 0), StatType::ATK, 0, {1}));
  ASSERT_TRUE(line.hidden.contains(1));
  EXPECT_NEAR(line.hidden.at(1), 0.2, 0.025);
  EXPECT_EQ(field.Card(1).Hp(), 0);
  EXPECT_EQ(field.Card(1).TargetSnapshot().Hp(), 0);
  EXPECT_EQ(allyHits, 0) << "the shown card goes to none without a hit";
  ASSERT_TRUE(line.changed.contains(3));
  // The strike at 0.1 s comes before the ally hides at 0.2 s: both delays run from the same start,
  // not one after the other.
  EXPECT_NEAR(line.changed.at(3), 0.1, 0.025);
  // The struck card's fall can outlast the action's own routine, so the world runs on until the
  // executor has nothing left to wait for.
  field.world.RunFrames(field.world.executor->Wait());
  EXPECT_FALSE(field.Card(3).IsShown()) << "the struck card fell and crashed";
}

TEST(BattlerAttackVariantsLogTest, TheSeededMatchAndTheFixturesPlayThroughTheirActions) {
  // Declared outside the scopes below, so one count covers the match and both fixtures.
  ErrorCount errors;
  {
    Field field(10);
    // Maps each ability type to the type name of the action that played it. Reading it with at()
    // also fails the test when the match holds no such attack.
    const auto played =
        PlayRounds(field, ReadLog("tests/local_server/battle/golden/match.json")["rounds"].AsArray());
    EXPECT_EQ(played.at(AbilityType::AtkAllBonus), typeid(BattlerCardAttackAllAction).name());
    EXPECT_EQ(played.at(AbilityType::AtkvampBonus), typeid(BattlerCardAtkvampAction).name());
    EXPECT_EQ(played.at(AbilityType::AtkBonusBomb), typeid(BattlerCardAtkBonusBombAction).name());
  }
  for (auto [name, type] : {std::pair{"atkvamp_grow_bonus", AbilityType::AtkvampGrowBonus},
                            std::pair{"atk_bonus_bomb_ally", AbilityType::AtkBonusBombAlly}}) {
    SCOPED_TRACE(name);
    Field field(6);
    // A fixture file holds a single round, so it is wrapped in an array to take the shape of a
    // match's rounds.
    const auto played = PlayRounds(
        field,
        generic::Json::Array{ReadLog(std::string("tests/local_server/battle/fixtures/") + name + ".json")});
    ASSERT_TRUE(played.contains(type));
    // Any action will do here except BattlerCardTestAction; the match above names the exact ones.
    EXPECT_NE(played.at(type), typeid(BattlerCardTestAction).name());
  }
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
