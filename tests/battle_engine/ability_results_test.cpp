/*
 * Checks that battle-log dictionaries turn into typed ability results and that those results write
 * back to equal JSON. Text goes through Read into the AbilityResultFromDict dispatcher, which
 * picks a reader by "content_type", and As then recovers the concrete class so its fields can be
 * compared. The first test walks the whole kind table with samples built by the fixtures, while
 * the later ones feed small hand-written dictionaries to pin defaults, alternative keys, required
 * lists and the exact error class. AffectedCards is checked along the way, because its order and
 * its removal of repeats are part of what callers get.
 */
#include "battle_engine/ability_results.h"

#include <gtest/gtest.h>

#include "battle_engine/effect_results.h"
#include "log_fixtures.h"

namespace orvik::battle_engine {
namespace {

using testing::J;
using testing::SameJson;

AbilityResultPtr Read(std::string_view text) { return AbstractAbilityResult::AbilityResultFromDict(J(text)); }

// The reference points into the object that r owns, so it lasts only as long as some pointer to
// that object. Calls such as As<T>(Read(...)) are therefore used inside one expression, or a field
// is copied out of them. A wrong class throws, which fails the running test instead of
// dereferencing null.
template <typename T>
const T& As(const AbilityResultPtr& r) {
  auto* typed = dynamic_cast<const T*>(r.get());
  if (!typed) throw std::runtime_error("unexpected result class");
  return *typed;
}

TEST(AbilityTableTest, EveryReadableTypeSurvivesWritingAndReading) {
  // The exact count makes any addition to or removal from the table show up here. A new kind also
  // needs its shape handled in SampleResult, or the loop below has no full sample for it.
  EXPECT_EQ(AbilityKinds().size(), 78u);
  for (const auto& kind : AbilityKinds()) {
    SCOPED_TRACE(NameOrNumber(kind.type));
    // The sample carries _s 2, _t 3 and _i 42 for every kind, which is where Extra, Opening and 42
    // below come from.
    Json sample = testing::SampleResult(kind);
    AbilityResultPtr read = AbstractAbilityResult::AbilityResultFromDict(sample);
    ASSERT_EQ(read->GetAbilityType(), kind.type);
    EXPECT_EQ(read->Source(), AbilitySource::Extra);
    EXPECT_EQ(read->Trigger(), AbilityTrigger::Opening);
    EXPECT_EQ(read->AbilityId(), 42);
    Json written = AbstractAbilityResult::ToDict(*read);
    // SameJson ignores the order of object keys but not a missing or additional key, so a field
    // the reader drops or the writer adds fails here, with both texts printed.
    EXPECT_TRUE(SameJson(written, sample)) << generic::WriteJson(written) << "\n"
                                           << generic::WriteJson(sample);
    auto again = AbstractAbilityResult::AbilityResultFromDict(written);
    EXPECT_EQ(again->AffectedCards(), read->AffectedCards());
  }
}

// Numbers that have no reader end in KeyError, while an unknown name is refused earlier, when the
// type itself is parsed, with its own message.
TEST(AbilityTableTest, TypesWithoutReadersFail) {
  for (int type : {-901, -902, -903, -904, 7})
    EXPECT_THROW(
        AbstractAbilityResult::AbilityResultFromDict(J(R"({"content_type": )" + std::to_string(type) + "}")),
        KeyError)
        << type;
  try {
    Read(R"({"content_type": "Nope"})");
    FAIL();
  } catch (const BattleLogError& e) {
    EXPECT_STREQ(e.what(), "[AbilityTypes] Invalid ability type = Nope!");
  }
}

TEST(DispatcherTest, TypeNamesDefaultsAndCommonKeys) {
  // With no "content_type" the dictionary is read as a physical attack. The missing source becomes
  // Unknown and the missing ability id becomes 0.
  auto plain = Read(R"({"target_card": {"pos": 1}, "attack": {}})");
  EXPECT_EQ(plain->GetAbilityType(), AbilityType::PhysicalAttack);
  EXPECT_EQ(plain->Source(), AbilitySource::Unknown);
  EXPECT_EQ(plain->AbilityId(), 0);
  // A number, the member name and its snake case reach the reader, and the reader's own check
  // accepts each of them.
  for (auto type : {"208", "\"BuffSelfStats\"", "\"buff_self_stats\""}) {
    // Each entry is already JSON text, a bare number or a quoted name, so it is spliced in
    // unchanged. For 208 the reader sees {"content_type": 208, "_t": 2}.
    auto r = Read(std::string(R"({"content_type": )") + type + R"(, "_t": 2})");
    EXPECT_EQ(r->GetAbilityType(), AbilityType::BuffSelfStats) << type;
    EXPECT_EQ(r->Trigger(), AbilityTrigger::Reactive);
    // Absent "buffed_stats" stays an empty optional, which is distinct from a map that is present
    // with no entries.
    EXPECT_FALSE(As<BuffSelfSilmpleResult>(r).BuffedStats.has_value());
    EXPECT_TRUE(r->AffectedCards().empty());
  }
}

TEST(DispatcherTest, ReaderChecksItsOwnType) {
  try {
    // The reader is called directly because the dispatcher would choose the reader that matches
    // 902 and the mismatch could never arise.
    PhysicalAttackResult::Read(J(R"({"content_type": 902})"), *FindAbilityKind(AbilityType::PhysicalAttack));
    FAIL();
  } catch (const WrongContentTypeException<AbilityType>& e) {
    EXPECT_EQ(e.Expected, AbilityType::PhysicalAttack);
    EXPECT_EQ(e.Received, AbilityType::Defence);
    EXPECT_STREQ(e.what(), "Wrong abiltiy type: expected PhysicalAttack, got Defence");
  }
  // A return to the queue reads whatever type the dictionary names, and its unit id defaults to 0.
  auto back = PlainResult::Read(J(R"({"content_type": 5})"), *FindAbilityKind(AbilityType::ReturnToQueue));
  EXPECT_EQ(As<PlainResult>(back).UnitId, 0);
  // A spawn without "unit_id" reports -1, whereas the plain result above reports 0, so the two
  // defaults must not be merged.
  auto queued = Read(R"({"content_type": -101, "config": {"class": 10, "race": 20}})");
  EXPECT_EQ(As<SpawnResult>(queued).UnitId, -1);
}

TEST(DispatcherTest, NestingIsCapped) {
  std::string deep = R"({"target_card": {}, "attack": {}})";
  // Each pass wraps the previous text as the only reaction of a new attack. Forty passes give 41
  // nested results, which must be refused, and the ten below give 11, which must be read, so the
  // limit has to lie between them.
  for (int i = 0; i < 40; ++i) deep = R"({"target_card": {}, "attack": {}, "reaction": [)" + deep + "]}";
  EXPECT_THROW(Read(deep), NestingError);
  std::string fine = R"({"target_card": {}, "attack": {}})";
  for (int i = 0; i < 10; ++i) fine = R"({"target_card": {}, "attack": {}, "reaction": [)" + fine + "]}";
  EXPECT_NO_THROW(Read(fine));
  // The cap counts depth, not results read, so it is released after a failure.
  EXPECT_THROW(Read(deep), NestingError);
  EXPECT_NO_THROW(Read(fine));
}

TEST(StatMapTest, NullAbsentAndDuplicateKeys) {
  // A null pointer means the key was absent and gives an empty optional, while an empty object
  // gives a map that exists and holds nothing.
  EXPECT_FALSE(AbstractAbilityResult::StatsFromDict(nullptr));
  Json empty = J("{}");
  EXPECT_TRUE(AbstractAbilityResult::StatsFromDict(&empty)->empty());
  // Both spellings name the same stat, so the second is a duplicate and fails instead of
  // overwriting the 1 with 2. An unknown name, tested next, is an ArgumentError instead.
  Json twice = J(R"({"ATK": 1, "atk": 2})");
  EXPECT_THROW(AbstractAbilityResult::StatsFromDict(&twice), KeyError);
  Json unknown = J(R"({"atkb": 1})");
  EXPECT_THROW(AbstractAbilityResult::StatsFromDict(&unknown), ArgumentError);
  Json::Array bad{Json(true), Json("x")};
  EXPECT_THROW(AbstractAbilityResult::EffectsFromList(&bad), ArgumentError);
}

TEST(HitResultTest, AlternativeKeysAndDefaults) {
  // Each value arrives under an alternative key: the position as "target_card", the count as
  // "count_ah". With both "corr_hp" 120 and "hit_hp" 80 present, "corr_hp" wins.
  auto h = HitResult::FromDict(
      J(R"({"target_card": 4, "corr_hp": 120, "hit_hp": 80, "count_ah": 3, "hit_type": "dodged"})"));
  EXPECT_EQ(h.CardPos, 4);
  EXPECT_EQ(h.Hp, 120);
  EXPECT_EQ(h.Count, 3);
  EXPECT_EQ(h.Type, HitResultType::Dodged);
  // The primary keys take precedence over the alternatives, so position 1 beats 4 and 7 hit points
  // beat 120.
  auto both = HitResult::FromDict(J(R"({"pos": 1, "target_card": 4, "hp": 7, "corr_hp": 120})"));
  EXPECT_EQ(both.CardPos, 1);
  EXPECT_EQ(both.Hp, 7);
  // An empty record is legal: position -1 stands for no card, the count is 1 and the type is
  // Damaged.
  auto none = HitResult::FromDict(J("{}"));
  EXPECT_EQ(none.CardPos, -1);
  EXPECT_EQ(none.Count, 1);
  EXPECT_EQ(none.Type, HitResultType::Damaged);
  // Effects take part in equality, so a record with one effect differs from the empty one. Stats
  // are compared without regard to key order.
  auto withEffects = HitResult::FromDict(J(R"({"efcts": [10]})"));
  EXPECT_FALSE(withEffects.Equals(none));
  EXPECT_TRUE(HitResult::FromDict(J(R"({"stats": {"ATK": 1, "DEF": 2}})"))
                  .Equals(HitResult::FromDict(J(R"({"stats": {"DEF": 2, "ATK": 1}})"))));
}

TEST(AttackResultsTest, AffectedCardsAndRequiredLists) {
  // The target comes first and the cards touched by the nested reaction follow in list order,
  // giving 1, then 2 and 5.
  auto physical = Read(R"({"target_card": {"pos": 1}, "attack": {},
                           "reaction": [{"content_type": 207, "buffed_cards": [{"pos": 2}, {"pos": 5}]}]})");
  EXPECT_EQ(physical->AffectedCards(), (std::vector{1, 2, 5}));
  EXPECT_FALSE(As<PhysicalAttackResult>(Read(R"({"target_card": {}, "attack": {}})")).ReactiveAbilityResult);
  // "target_card" is required even though an empty object is accepted for it, as the line before
  // shows.
  EXPECT_THROW(Read(R"({"attack": {}})"), NullValueError);

  // Position 3 is hit twice but reported once, and the killed card 7 is appended after the
  // attacked ones.
  auto bomb =
      Read(R"({"content_type": 111, "attacked_cards": [{"pos": 3}, {"pos": 3}], "killed_cards": [7]})");
  EXPECT_EQ(bomb->AffectedCards(), (std::vector{3, 7}));
  // For type 111 a missing "killed_cards" is an error even when nothing was attacked. Type 109
  // differs: its absent statuses simply leave the optional empty.
  EXPECT_THROW(Read(R"({"content_type": 111, "attacked_cards": []})"), NullValueError);
  EXPECT_FALSE(As<AttackSimpleResult>(Read(R"({"content_type": 109, "attacked_cards": []})")).Statuses);
  EXPECT_THROW(Read(R"({"content_type": 103, "attacked_cards": [5]})"), InvalidCastError);

  // With only "corr_hp" given, the same 40 serves as both the hit's own points and the points
  // after corruption.
  auto corruption = Read(R"({"content_type": 153, "corrupted": [{"pos": 2, "corr_hp": 40}]})");
  const auto& record = *As<CorruptionResult>(corruption).CorruptedCards.front();
  EXPECT_EQ(record.Hp, 40);
  EXPECT_EQ(record.HpAfterCorruption, 40);
  EXPECT_EQ(record.CountAfterCorruption, 1);
  EXPECT_THROW(Read(R"({"content_type": 151})"), NullValueError);
  // Type 154 tolerates a missing list and affects no cards, unlike type 151 just above. The hit
  // source may also be given by name.
  EXPECT_TRUE(Read(R"({"content_type": 154, "hit_src": "atk"})")->AffectedCards().empty());
  EXPECT_EQ(
      As<DecayResult>(Read(R"({"content_type": 154, "targets": [{}]})")).DecayedCards.front()->TargetCardId,
      -1);
}

TEST(BuffResultsTest, KeysTheServerWrites) {
  // Debuffs list their cards under "buffed_cards", as buffs do.
  EXPECT_EQ(Read(R"({"content_type": 301, "buffed_cards": [{"pos": 4}]})")->AffectedCards(),
            (std::vector{4}));
  EXPECT_THROW(Read(R"({"content_type": 301, "debuffed_cards": [{"pos": 4}]})"), NullValueError);
  // When both keys are present "cards" is the one used, so position 3 is affected and 9 is
  // ignored. Type 251 below shows the fallback to "debuffed_cards" when "cards" is absent.
  auto chance = Read(R"({"content_type": 351, "cards": {"3": 0.25}, "buffed_cards": {"9": 1}})");
  EXPECT_EQ(chance->AffectedCards(), (std::vector{3}));
  EXPECT_DOUBLE_EQ(*As<AbstractAbilityChanceResult>(chance).Cards.Find(3), 0.25);
  EXPECT_EQ(Read(R"({"content_type": 251, "debuffed_cards": {"2": 1}})")->AffectedCards(), (std::vector{2}));
  EXPECT_THROW(Read(R"({"content_type": 251})"), NullValueError);
  EXPECT_THROW(Read(R"({"content_type": 251, "cards": {"x": 1}})"), FormatError);
  // Position keys are parsed as numbers with leading spaces allowed, so "1" and " 1" collide and
  // the duplicate is refused.
  EXPECT_THROW(Read(R"({"content_type": 251, "cards": {"1": 1, " 1": 2}})"), KeyError);
  // The stored list keeps the repeated 4 just as it was logged, and only AffectedCards removes
  // repeats.
  auto sacrifice = Read(R"({"content_type": 901, "killed_cards": [4, 4]})");
  EXPECT_EQ(As<CardListResult>(sacrifice).Cards, (std::vector{4, 4}));
  EXPECT_EQ(sacrifice->AffectedCards(), (std::vector{4}));
  EXPECT_EQ(
      As<BuffSimpleResult>(Read(R"({"content_type": 207, "buffed_cards": [{}]})")).BuffedCards[0]->Position,
      -1);
  // A guild-point break lists its cards under "target_cards".
  auto broken = Read(R"({"content_type": 371, "target_cards": [{"pos": 6, "hp": 3}]})");
  const auto& cards = As<BreakGuildpointsResult>(broken).TargetCards;
  ASSERT_EQ(cards.size(), 1U);
  EXPECT_EQ(cards[0]->Hp, 3);
  EXPECT_EQ(broken->AffectedCards(), (std::vector{6}));
}

TEST(StatusResultsTest, SilencesHealsAndEffectPairs) {
  // Type 361 refuses a mask given as a JSON number, while type 907 below accepts the same 1024 and
  // reads it as Silent.
  EXPECT_THROW(Read(R"({"content_type": 361, "statuses": {"1": 1024}})"), InvalidCastError);
  EXPECT_EQ(*As<StatusMapResult>(Read(R"({"content_type": 907, "statuses": {"1": 1024}})")).Statuses.Find(1),
            CardStatusMask::Silent);
  EXPECT_EQ(As<AddPassiveResult>(Read(R"({"content_type": 904})")).StatusMask, CardStatusMask::None);

  // The return type is deduced by value, so the caller gets a copy of Cards that outlives the
  // temporary result it was taken from.
  auto curse = [](std::string_view lists) {
    return As<BaseEffectsResult>(Read(std::string(R"({"content_type": 908, )") + std::string(lists) + "}"))
        .Cards;
  };
  // Positions and effect lists are paired by index. Two cards with one list cannot be paired, so
  // the whole map is absent instead of partly filled. Two empty lists do pair and give an empty
  // map.
  EXPECT_FALSE(curse(R"("cards": [1, 2], "efcts": [[10]])"));
  EXPECT_EQ(curse(R"("cards": [1, 2], "efcts": [[10], []])")->size(), 2u);
  EXPECT_TRUE(curse(R"("cards": [], "efcts": [])")->empty());
  EXPECT_THROW(Read(R"({"content_type": 909, "cards": []})"), NullValueError);

  auto heal = [](std::string_view rest) {
    return Read(std::string(R"({"content_type": 401, "healed_cards": {"7": 10})") + std::string(rest) + "}");
  };
  EXPECT_FALSE(As<HealAllResult>(heal("")).Effects);
  // A mismatch in the optional pair does not reject the heal: the effects are left out and the
  // healed card 7 is still reported.
  EXPECT_FALSE(As<HealAllResult>(heal(R"(, "cards": [4, 5], "efcts": [[10]])")).Effects);
  EXPECT_EQ(heal(R"(, "cards": [4, 5], "efcts": [[10]])")->AffectedCards(), (std::vector{7}));
  // Position 4 appears twice and the later list wins. Effect 10 reads as Poison elsewhere in these
  // tests, so the Bleed expected here comes from the second list.
  auto repeated = As<HealAllResult>(heal(R"(, "cards": [4, 4], "efcts": [[10], [20]])")).Effects;
  ASSERT_TRUE(repeated);
  EXPECT_EQ(*repeated->Find(4), (EffectList{Effect::Bleed}));
  EXPECT_THROW(Read(R"({"content_type": 401})"), NullValueError);
}

TEST(MorphResultsTest, RecordsOpeningsAndAffectedCards) {
  // Every morph, revived card or spawn below needs a config with a class and a race, so the
  // fragment is shared. The first failure case at the end leaves it out on purpose.
  const char* config = R"("config": {"class": 10, "race": 20})";
  // There is no "hpam" or "maskam", so the points after the morph fall back to "hp" 30 and the
  // mask to None. The opening is a self buff that names no cards, which leaves 6 as the only
  // affected position.
  auto morph = Read(std::string(R"({"content_type": 501, "data": {"pos": 6, "hp": 30, )") + config +
                    R"(, "opening": [{"content_type": 208}]}})");
  const auto& data = *As<AbstractMorphResult>(morph).Data;
  EXPECT_EQ(data.HpAfterMorph, 30);
  EXPECT_EQ(data.MaskAfterMorph, CardStatusMask::None);
  EXPECT_NE(data.SimpleOpening(), nullptr);
  EXPECT_EQ(morph->AffectedCards(), (std::vector{6}));

  // The revived position is reported before the cards touched by its nested result, hence 6, 1, 2.
  // That nested result is a list buff, and SimpleOpening gives null for it.
  auto revive = Read(std::string(R"({"content_type": 551, "revived_cards": [{"pos": 6, )") + config +
                     R"(, "result": [{"content_type": 207, "buffed_cards": [{"pos": 1}, {"pos": 2}]}]}]})");
  EXPECT_EQ(revive->AffectedCards(), (std::vector{6, 1, 2}));
  EXPECT_EQ(As<ReviveResult>(revive).RevivedCards[0]->SimpleOpening(), nullptr);

  auto shift = Read(std::string(R"({"content_type": 531, "data": {"pos": 3, )") + config + "}}");
  // The missing target defaults to -1 and is still reported, so users of AffectedCards must expect
  // a position that is not on the field.
  EXPECT_EQ(shift->AffectedCards(), (std::vector{3, -1}));
  // A spawn keeps its card fields at the top level of the result, not under "data".
  auto spawn = Read(std::string(R"({"content_type": -104, "pos": 2, )") + config + "}");
  EXPECT_EQ(As<SpawnResult>(spawn).Data->Count, 1);
  EXPECT_EQ(spawn->AffectedCards(), (std::vector{2}));
  // A summon reads its own result, the summoned cards under "summoned_cards".
  auto summon = Read(std::string(R"({"content_type": 571, "summoned_cards": [{"pos": 4, "hp": 9, )") +
                     config + R"(}, {"pos": 5, )" + config + "}]}");
  const auto& summoned = As<SummonResult>(summon).SummonedCards;
  ASSERT_EQ(summoned.size(), 2U);
  EXPECT_EQ(summoned[0]->HpAfterMorph, 9);
  EXPECT_EQ(summon->AffectedCards(), (std::vector{4, 5}));
  EXPECT_THROW(Read(R"({"content_type": 501, "data": {"pos": 1}})"), NullValueError);
  EXPECT_THROW(Read(R"({"content_type": 571})"), NullValueError);
  // A list element that is not an object is a cast error, whereas a null element, tested next,
  // counts as a missing value.
  EXPECT_THROW(Read(R"({"content_type": 571, "summoned_cards": [3]})"), InvalidCastError);
  EXPECT_THROW(Read(R"({"content_type": 572, "spawned_cards": [null]})"), NullValueError);
}

TEST(EffectResultsTest, KindsAndTheirKeys) {
  auto poison = Read(R"({"content_type": -905, "eff": 10, "hpb": 500, "hpa": 450})");
  const auto& p = As<AbstractEffectResult>(poison);
  EXPECT_EQ(p.GetEffect(), Effect::Poison);
  EXPECT_EQ(p.HpBefore, 500);
  EXPECT_EQ(p.HpAfter, 450);
  EXPECT_FALSE(p.Effects);
  EXPECT_TRUE(poison->AffectedCards().empty());

  // The hit points before and after belong only to some effects. Blind is not one of them, so the
  // 5 is ignored and HpBefore stays 0. Without "_t" the trigger is Effect.
  auto blind = AbstractEffectResult::EffectFromDict(J(R"({"content_type": -905, "eff": 30, "hpb": 5})"));
  EXPECT_EQ(blind->HpBefore, 0);
  EXPECT_EQ(blind->Trigger(), AbilityTrigger::Effect);
  EXPECT_EQ(blind->GetAbilityType(), AbilityType::Effect);
  EXPECT_EQ(AbstractEffectResult::EffectFromDict(J(R"({"content_type": -905})"))->GetEffect(), Effect::None);
  EXPECT_FALSE(AbstractEffectResult::EffectFromDict(J(R"({"content_type": -905, "eff": 70})"))->Stats);
  try {
    // The number 15 has no effect reader, and the message is just that number.
    AbstractEffectResult::EffectFromDict(J(R"({"content_type": -905, "eff": 15})"));
    FAIL();
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "15");
  }
  // The type must be named here. The general dispatcher would take a missing type for a physical
  // attack, which is not an effect.
  EXPECT_THROW(AbstractEffectResult::EffectFromDict(J(R"({"eff": 10})")),
               WrongContentTypeException<AbilityType>);
}

}  // namespace
}  // namespace orvik::battle_engine
