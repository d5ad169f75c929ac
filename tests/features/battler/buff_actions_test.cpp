// Buffs and debuffs: which cards change and when each snapshot does, the looks they show, and the
// crash of a card that a change leaves with nothing.
#include <gtest/gtest.h>

#include "battle_engine/packers.h"
#include "field_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::BuffResult;
using battle_engine::Effect;
using battle_engine::StatType;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// Hp and the attack are what the card is left with, not changes to it. The default attack is for
// tests that don't look at it.
battle_engine::BuffPtr Record(std::int32_t pos, std::int64_t hp, std::int64_t atk = 9) {
  auto record = std::make_shared<BuffResult>();
  record->Position = pos;
  record->Hp = hp;
  record->Stats = battle_engine::StatMap{{StatType::ATK, atk}};
  return record;
}

// Plays to the end in frames of 10 ms; gives the time from the start at which each card was hidden.
std::map<int, double> PlayToEnd(Field& field, IBattlerCardAction& action,
                                battle_engine::AbilityResultPtr result) {
  // One frame passes before the start is read, so that the routine's first step, taken inside Run,
  // has a frame time to count without it entering the measured times.
  field.world.Frame(0.01);
  std::map<int, double> hidden;
  const double start = field.world.clock.UnscaledTime();
  auto routine =
      generic::Routine::Run(action.Play(false, action.SourceInitialize(std::move(result), field.cards)));
  // At most 1000 frames, that is 10 s of play, so a routine that never ends fails the check below
  // instead of hanging the test.
  for (int frame = 0; frame < 1000 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
    // Only the first frame that finds a card hidden is noted, and cards are looked at after a
    // step. Times are therefore rounded up to a frame: a card hidden at the very start is given as
    // 0.01.
    for (std::size_t id = 0; id < field.cards.size(); ++id) {
      if (!field.cards[id]->IsShown() && !hidden.contains(static_cast<int>(id)))
        hidden[static_cast<int>(id)] = field.world.clock.UnscaledTime() - start;
    }
  }
  EXPECT_TRUE(routine->IsFinished());
  return hidden;
}

TEST(BattlerCardBuffStatsActionTest, ASelfBuffPlaysBothSidesOnTheActingCardAndADispelItsOwnLook) {
  for (auto type : {AbilityType::BuffSelfStats, AbilityType::Dispel}) {
    SCOPED_TRACE(generic::EnumToString(type));
    Field field(2);
    auto& action = field.Action<BattlerCardBuffStatsAction>(0);
    const EffectTemplate buff = field.world.Effect(0.1F);
    const EffectTemplate dispel = field.world.Effect(0.1F);
    const EffectTemplate targetStart = field.world.Effect(0.1F);
    // Each card has an action of its own. Both get the same looks, so the counts below hold
    // whichever card's action a look is taken from.
    for (int id : {0, 1}) {
      auto& own = field.Action<BattlerCardBuffStatsAction>(id);
      own._buffEffect = buff;
      own._dispelEffect = dispel;
      own._targetStartPhase._effectsDescriptors.emplace_back(0, std::vector<EffectTemplate>{targetStart});
    }
    // The two results differ in shape: the self buff names no card and means the acting one, while
    // the dispel carries a record for position 0. Both must leave card 0 with 250 and an attack of
    // 33.
    battle_engine::AbilityResultPtr result =
        type == AbilityType::BuffSelfStats
            ? FromLog(battle_engine::BuffSelfSilmpleResult(type, battle_engine::StatMap{{StatType::ATK, 33}},
                                                           250))
            : FromLog(battle_engine::BuffSimpleResult(type, {Record(0, 250, 33)}));
    PlayToEnd(field, action, result);
    EXPECT_EQ(field.Card(0).Hp(), 250);
    // The -1 turns a missing stat into a readable mismatch instead of a null dereference.
    EXPECT_EQ(field.Card(0).AnimatedSnapshot().Stats->Find(StatType::ATK) != nullptr
                  ? *field.Card(0).AnimatedSnapshot().Stats->Find(StatType::ATK)
                  : -1,
              33);
    EXPECT_TRUE(field.Card(0).CheckSnapshotsEquality());
    const auto& taken = field.world.taken;
    EXPECT_NE(std::find(taken.begin(), taken.end(), targetStart.Prototype()), taken.end())
        << "the target start";
    const auto* look = (type == AbilityType::Dispel ? dispel : buff).Prototype();
    const auto* other = (type == AbilityType::Dispel ? buff : dispel).Prototype();
    // Exactly one: the acting card is source and target at once, and its look must not be played
    // for each side.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), look), 1);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), other), 0);
  }
}

TEST(BattlerCardBuffStatsActionTest, AChanceBuffSetsTheChanceAloneAndRaisesNoHit) {
  Field field(3);
  int hits = 0;
  // Listens on the two cards the buff names, where a hit would be raised if a chance were treated
  // like a change of stats.
  for (int id : {1, 2})
    field.Card(id).OnHit.Please(
        true, generic::Handler<BattlerCard*, CardHit>::Closure([&hits](BattlerCard*, CardHit) { ++hits; }));
  battle_engine::CardMap<double> chances;
  chances.Set(1, 0.35);
  chances.Set(2, 0.6);
  PlayToEnd(field, field.Action<BattlerCardBuffStatsAction>(0),
            FromLog(battle_engine::AbstractAbilityChanceResult(AbilityType::BuffAbilityChance, chances)));
  for (auto [id, chance] : {std::pair{1, 0.35}, std::pair{2, 0.6}}) {
    // The chance has to reach the end state as well as the shown one, or the two would disagree
    // after the play.
    EXPECT_DOUBLE_EQ(field.Card(id).Proc(), chance);
    EXPECT_DOUBLE_EQ(field.Card(id).TargetSnapshot().ProcChanse, chance);
    // Hit points and count still have the values the field gave them.
    EXPECT_EQ(field.Card(id).Hp(), 300);
    EXPECT_EQ(field.Card(id).Count(), 3);
  }
  EXPECT_EQ(hits, 0);
}

TEST(BattlerCardBuffStatsActionTest, NothingLeftCrashesHalfASecondAfterABuffAndAtOnceAfterADebuff) {
  for (bool debuff : {false, true}) {
    SCOPED_TRACE(debuff);
    Field field(2);
    // The times are set on both cards' actions, so the expected ones don't depend on whose is
    // read.
    for (int id : {0, 1}) {
      field.Action<BattlerCardBuffStatsAction>(id)._buffEffect = field.world.Effect(0.2F);
      field.Action<BattlerCardDebuffAction>(id)._targetHitPhase._minDuration = 0.2F;
    }
    IBattlerCardAction& action =
        debuff ? static_cast<IBattlerCardAction&>(field.Action<BattlerCardDebuffAction>(0))
               : field.Action<BattlerCardBuffStatsAction>(0);
    // Record(1, 0) leaves card 1 with no hit points, which is what makes it crash.
    const auto hidden =
        PlayToEnd(field, action,
                  FromLog(battle_engine::BuffSimpleResult(
                      debuff ? AbilityType::DebuffEnemy : AbilityType::BuffStats, {Record(1, 0)})));
    ASSERT_TRUE(hidden.contains(1));
    // For the buff, 0.2 s of look and the half second after it make 0.7. The debuff's hit phase
    // also lasts at least 0.2 s, but the crash doesn't wait for it. The tolerance of 0.035 allows
    // for a few frames of 10 ms.
    EXPECT_NEAR(hidden.at(1), debuff ? 0.0 : 0.7, 0.035);
    EXPECT_EQ(field.Card(1).Count(), 0);
  }
}

TEST(BattlerCardBuffStatsActionTest, APackedOpeningBuffChangesEachCardOfItsMapAndLeavesTheEmptyListsEmpty) {
  Field field(3);
  for (int id : {0, 1, 2})
    field.Action<BattlerCardBuffStatsAction>(id)._buffEffect = field.world.Effect(0.1F);
  // The packer merges the opening buffs of a round into one result a card; the log never carries it.
  auto packed = std::make_shared<battle_engine::TargetPackedAbilityResult>();
  packed->BuffedCards.Set(2, Record(2, 300, 21));
  packed->BuffedCards.Set(1, Record(1, 0));
  // Card 0 only acts: it is not in the map, so it must come out neither changed nor hidden.
  auto& action = field.Action<BattlerCardBuffStatsAction>(0);
  const auto playback = action.SourceInitialize(packed, field.cards);
  // This playback serves only to count the records. PlayToEnd initializes the same result again
  // and plays that one.
  ASSERT_EQ(playback->TargetsPlaybacks().size(), 2U) << "one record a card of the map";
  const auto hidden = PlayToEnd(field, action, packed);
  EXPECT_EQ(field.Card(2).Hp(), 300);
  EXPECT_EQ(*field.Card(2).AnimatedSnapshot().Stats->Find(StatType::ATK), 21);
  EXPECT_TRUE(hidden.contains(1)) << "a card the buff leaves with nothing crashes";
  EXPECT_FALSE(hidden.contains(0));
  // Every result's list starts from the shared empty lists; none may have grown them.
  PlayToEnd(field, field.Action<BattlerCardDebuffAction>(0),
            FromLog(battle_engine::BuffSimpleResult(AbilityType::DebuffEnemy, {Record(2, 200)})));
  // These lists belong to the classes, not to one action, so an entry added by any result would
  // turn up in later ones. Both kinds of action have played by now, which gives each the chance to
  // have grown its list.
  EXPECT_TRUE(BattlerCardBuffStatsAction::EmptyBuffedCards.empty());
  EXPECT_TRUE(BattlerCardDebuffAction::EmptyDebuffedCards.empty());
}

TEST(BattlerCardDebuffActionTest, TheEndStateChangesAtOnceAndAnAbsorbingDebuffShowsTheGainBesideTheLoss) {
  Field field(3);
  auto& action = field.Action<BattlerCardDebuffAction>(0);
  // The records are the losses of cards 1 and 2. Buffs and Hp, set below, are the acting card's
  // gain, with 390 the total it ends with, up from 300.
  battle_engine::BuffSimpleResult absorb(AbilityType::DebuffEnemyAbsorb,
                                         {Record(1, 200, 3), Record(2, 150, 4)});
  absorb.Buffs = battle_engine::StatMap{{StatType::ATK, 40}};
  absorb.Hp = 390;
  // Initializing alone moves the end state of the debuffed cards, before anything is played. Code
  // that reads the target snapshot already sees the loss while the shown one still has 300.
  auto playback = action.SourceInitialize(FromLog(absorb), field.cards);
  EXPECT_EQ(field.Card(1).TargetSnapshot().Hp(), 200);
  EXPECT_EQ(field.Card(1).Hp(), 300) << "shown at the hit";
  EXPECT_EQ(field.Card(0).TargetSnapshot().Hp(), 300) << "the gain waits for the hit too";
  // Plays the very playback checked above, so the end state is not applied a second time by
  // another initialization.
  field.world.RunFrames(action.Play(false, playback));
  EXPECT_EQ(field.Card(1).Hp(), 200);
  EXPECT_EQ(field.Card(2).Hp(), 150);
  EXPECT_EQ(field.Card(0).Hp(), 390);
  EXPECT_EQ(field.Card(0).AnimatedSnapshot().Stats->Find(StatType::ATK) != nullptr
                ? *field.Card(0).AnimatedSnapshot().Stats->Find(StatType::ATK)
                : -1,
            40);
  // No card may be left with an end state that differs from the shown one, the acting card
  // included.
  for (int id : {0, 1, 2}) EXPECT_TRUE(field.Card(id).CheckSnapshotsEquality()) << id;

  // The record keeps what was absorbed and yields the acting card's gain after the debuffed cards.
  const auto& absorbed = dynamic_cast<const BattlerDebuffStatsActionSourcePlayback&>(*playback);
  EXPECT_EQ(absorbed.RecoveredHp, std::optional<std::int64_t>(390));
  const auto parts = absorbed.TargetsPlaybacks();
  ASSERT_EQ(parts.size(), 3U);
  EXPECT_EQ(parts[0], absorbed.TargetPlaybacks[0]);
  EXPECT_EQ(parts[1], absorbed.TargetPlaybacks[1]);
  ASSERT_NE(absorbed.SourceBuffPlayback, nullptr);
  // The gain comes last, after the debuffed cards in their own order; whoever reads the parts by
  // index relies on that.
  EXPECT_EQ(parts[2], absorbed.SourceBuffPlayback);

  // A plain debuff recovers nothing, yet still ends its records with the (empty) gain, and its
  // duration is still read from the first debuffed card.
  auto plain = action.SourceInitialize(
      FromLog(battle_engine::BuffSimpleResult(AbilityType::DebuffEnemy, {Record(1, 100, 3)})), field.cards);
  // Being only initialized and never played, this one serves to look at the record.
  const auto& debuffed = dynamic_cast<const BattlerDebuffStatsActionSourcePlayback&>(*plain);
  EXPECT_FALSE(debuffed.RecoveredHp.has_value());
  const auto plainParts = debuffed.TargetsPlaybacks();
  ASSERT_EQ(plainParts.size(), 2U);
  EXPECT_EQ(plainParts[0], debuffed.TargetPlaybacks[0]);
  // The last part is null here, so code that walks the parts has to expect a null entry.
  EXPECT_EQ(plainParts[1], nullptr);
  // Index 0 must still find the debuffed card, although the list ends in a null.
  EXPECT_GT(action.GetDuration(debuffed, 0), 0.0F);
}

TEST(BattlerCardDebuffActionTest, ATheftShowsNoProcLookAndOneTheftLookAtEachRobbedCard) {
  Field field(3);
  // Given to the acting card so that a theft has a proc look it could show; without it the count
  // of 0 below would prove nothing.
  const EffectTemplate proc = field.world.Effect(0.1F);
  field.Card(0)._abilityProcEffects = {proc};
  auto& action = field.Action<BattlerCardDebuffAction>(0);
  action._stealAbilityEffect = field.world.Effect(0.1F);
  action._baseDebuffEffect = field.world.Effect(0.1F);
  // Puts the theft look off by a while, so the run also covers looks that start late.
  action._targetEffectDelay = 0.2F;
  PlayToEnd(field, action, FromLog(battle_engine::CardListResult(AbilityType::StealAbility, {1, 2})));
  const auto& taken = field.world.taken;
  EXPECT_EQ(std::count(taken.begin(), taken.end(), proc.Prototype()), 0);
  // One for each of the cards 1 and 2. The base debuff look is set too, and its count of 0 shows
  // that the theft look replaces it.
  EXPECT_EQ(std::count(taken.begin(), taken.end(), action._stealAbilityEffect.Prototype()), 2);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), action._baseDebuffEffect.Prototype()), 0);
  EXPECT_EQ(field.Card(1).Hp(), 300);
}

TEST(BattlerCardDebuffActionTest, ACurseChangesOnlyEffectsAndABlessingOfAnotherKindChangesNothing) {
  Field field(2);
  battle_engine::CardMap<battle_engine::EffectList> cursed;
  cursed.Set(1, battle_engine::EffectList{Effect::Poison});
  PlayToEnd(field, field.Action<BattlerCardDebuffAction>(0),
            FromLog(battle_engine::BaseEffectsResult(AbilityType::Curse, cursed)));
  // Checked with an assert because the next line dereferences it.
  ASSERT_NE(field.Card(1).Effects(), nullptr);
  EXPECT_EQ(*field.Card(1).Effects(), battle_engine::EffectList{Effect::Poison});
  EXPECT_EQ(field.Card(1).Hp(), 300);

  auto& buff = field.Action<BattlerCardBuffStatsAction>(0);
  // An ability the buff action has no records for must still give a playback, one without targets,
  // not null.
  auto playback =
      buff.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
  EXPECT_TRUE(playback->TargetsPlaybacks().empty());
}

TEST(BattlerBuffActionsLogTest, TheSeededMatchAndEveryBuffAndDebuffFixturePlayThroughTheirActions) {
  // Made before any field and read at the very end, so it covers the match and all the fixtures.
  ErrorCount errors;
  // PlayRounds gives, for each ability type, the class name of the action that played it, so the
  // expected classes are compared by their typeid names. The table below keeps pointers to these
  // two strings, which must outlive it.
  const std::string buff = typeid(BattlerCardBuffStatsAction).name();
  const std::string debuff = typeid(BattlerCardDebuffAction).name();
  {
    Field field(10);
    const auto played =
        PlayRounds(field, ReadLog("tests/local_server/battle/golden/match.json")["rounds"].AsArray());
    // With at, an ability that the match never played throws and fails the test, where operator[]
    // would compare an empty name.
    EXPECT_EQ(played.at(AbilityType::BuffStats), buff);
    EXPECT_EQ(played.at(AbilityType::BuffSelfStats), buff);
    EXPECT_EQ(played.at(AbilityType::DebuffEnemy), debuff);
  }
  const std::pair<const char*, const std::string*> fixtures[] = {
      {"buff_all_stats", &buff},
      {"buff_race_hunter", &buff},
      {"buff_race_hunter_mult", &buff},
      {"buff_race_stats", &buff},
      {"buff_class_hunter", &buff},
      {"buff_class_stats", &buff},
      {"buff_add_stat_self", &buff},
      {"buff_race_ally", &buff},
      {"buff_stats_relatively", &buff},
      {"buff_team_versus_race", &buff},
      {"buff_team_race", &buff},
      {"buff_team_class", &buff},
      {"buff_ability_chance", &buff},
      {"buff_self_ability_chance", &buff},
      {"dispel", &buff},
      {"bless", &buff},
      {"enchant", &buff},
      {"debuff_all_enemy", &debuff},
      {"debuff_race_enemy", &debuff},
      {"debuff_enemy_absorb", &debuff},
      {"debuff_enemy_relatively", &debuff},
      {"debuff_ability_chance", &debuff},
      {"steal_ability", &debuff},
      {"curse", &debuff},
  };
  for (const auto& [name, expected] : fixtures) {
    SCOPED_TRACE(name);
    Field field(6);
    // A fixture file holds a single round, so it is wrapped in an array to take the same path as
    // the match's rounds.
    const auto played = PlayRounds(
        field,
        generic::Json::Array{ReadLog(std::string("tests/local_server/battle/fixtures/") + name + ".json")});
    // Just one ability type may have been played, which makes begin() the one the fixture is
    // about. The assert also keeps an empty map from being dereferenced.
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played.begin()->second, *expected);
  }
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
