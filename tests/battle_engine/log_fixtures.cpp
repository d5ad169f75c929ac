/*
 * Builds sample JSON for the battle-engine tests and compares JSON values without regard to key
 * order. SampleResult turns one entry of the ability table into a dictionary, choosing the body by
 * the entry's shape and the optional keys by its flags. Small helpers supply the hit, buff and
 * morph records it nests. The samples use the form the writers produce, so that reading and
 * writing one gives back an equal value.
 */
#include "log_fixtures.h"

namespace orvik::battle_engine::testing {

bool SameJson(const Json& a, const Json& b) {
  if (a.IsObject() && b.IsObject()) {
    // Equal sizes are needed because the loop only looks up the keys of a. Without the check,
    // {"x": 1} would equal {"x": 1, "y": 2}.
    if (a.Size() != b.Size()) return false;
    for (const auto& [key, value] : a.AsObject()) {
      const Json* other = b.Find(key);
      if (!other || !SameJson(value, *other)) return false;
    }
    return true;
  }
  if (a.IsArray() && b.IsArray()) {
    if (a.Size() != b.Size()) return false;
    for (size_t i = 0; i < a.Size(); ++i)
      if (!SameJson(a[i], b[i])) return false;
    return true;
  }
  // Reached by scalars and by values of different kinds, such as an object against an array.
  return a == b;
}

// Class and race are names instead of numbers because that is how a config writes them. The base
// and special statuses, 1 and 2, are both given next to the combined 3.
Json SampleCardConfig(int32_t id) {
  return J(R"({"config_id": )" + std::to_string(id) +
           R"(, "class": "Warrior, Mage", "race": "Elf", "card_type": 2, "status": 3, "bs_stat": 1,
              "sp_stat": 2, "atk": 12, "atkb": 4, "abils": [5, 6]})");
}

namespace {

// Fills the optional keys of a hit as well, so that losing one of them in a round trip is noticed.
Json Hit(int32_t pos, int64_t hp) {
  return J(
      R"({"pos": )" + std::to_string(pos) + R"(, "hp": )" + std::to_string(hp) +
      R"(, "gp": 1, "count": 2, "type": 1, "stats": {"ATK": 5, "MAG_DODGE_BONUS": 7}, "efcts": [10, 20]})");
}

Json Buff(int32_t pos) {
  return J(R"({"pos": )" + std::to_string(pos) + R"(, "hp": 30, "stats": {"DEF": 4}})");
}

// The points 40 and 35 differ on purpose of the check: a reader that took one for the other would
// write back a different value. A spawn also carries the card fields added at the end.
Json Morph(int32_t pos, bool spawn) {
  Json m = J(R"({"pos": 0, "hp": 40, "hpam": 35, "maskam": 2,
                 "opening": [{"content_type": 208, "_s": 2, "_t": 3, "buffed_stats": {"HP": 9}, "hp": 41}]})");
  // Replaces the 0 in the template. The config id follows the position, so position 5 gets config
  // 75 and several records in one list stay distinguishable.
  m.Set("pos", pos);
  m.Set("config", SampleCardConfig(70 + pos));
  if (spawn) {
    for (auto [key, value] :
         {std::pair{"rarity", 3}, {"stars", 4}, {"gp", 5}, {"valor_rank", 6}, {"count", 7}, {"cap", 8}})
      m.Set(key, value);
  }
  return m;
}

}  // namespace

Json SampleResult(const AbilityKind& kind) {
  using namespace extra;
  Json r = Json::MakeObject();
  r.Set("content_type", ToUnderlying(kind.type));
  // These three values are the same for every kind, and the table test expects them as Extra,
  // Opening and 42.
  r.Set("_s", 2);
  r.Set("_t", 3);
  r.Set("_i", 42);
  std::string key(kind.listKey);
  // There is no default branch, so a shape without a case would yield only the four common keys.
  switch (kind.shape) {
    case Shape::PhysicalAttack:
      r.Set("target_card", Hit(2, 90));
      r.Set("attack", J(R"({"src": 1, "dmg": 100, "pmg": 5, "glbr": true, "msc": 3})"));
      r.Set("reaction", J(R"([{"content_type": 902}])"));
      break;
    case Shape::AttackSimple:
      // Both hits name position 1, so the sample also covers a card struck twice, whose records
      // must both be kept.
      r.Set(key, Json(Json::Array{Hit(1, 10), Hit(1, 5)}));
      r.Set("hit_src", 1);
      // A key is added only when the kind's flag declares it. One that the reader does not keep
      // would be missing from the written result and break the size check in SameJson.
      if (kind.Has(kAbsorbStat)) r.Set("absorb_stat", 2);
      if (kind.Has(kHp)) r.Set("hp", 50);
      if (kind.Has(kStats)) r.Set("stats", J(R"({"AGI": 3})"));
      if (kind.Has(kStatuses)) r.Set("statuses", J("[1, 1024]"));
      if (kind.Has(kKilled)) r.Set("killed_cards", J("[7, 8]"));
      break;
    case Shape::DamageOverTime: {
      Json rec = Hit(4, 20);
      // Burn and the other kinds of this shape differ only in their key names. A burn record gets
      // "burn_hp" 15 beside "hp" 20, the others "corr_hp" 15.
      const bool burn = kind.type == AbilityType::Burn;
      rec.Set(burn ? "burn_hp" : "corr_hp", 15);
      rec.Set(burn ? "count_ab" : "count_ac", 2);
      r.Set(key, Json(Json::Array{rec}));
      r.Set("hit_src", 2);
      break;
    }
    case Shape::Decay:
      r.Set(key, J(R"([{"target_card": 3, "target_hp": 11, "target_count": 2, "stats": {"ATK": 1},
                        "stats_t": {"DEF": 2}, "efcts": [70]}])"));
      r.Set("hit_src", 4);
      break;
    case Shape::Devour:
      // The empty effect list is deliberate: it must come back as an empty list, not as a missing
      // key.
      r.Set(key, J(R"([{"target_card": 3, "target_hp": 0, "target_count": 1, "efcts": [], "source_hp": 60,
                        "stats": {"HP": 60}}])"));
      r.Set("hit_src", 16);
      break;
    case Shape::BuffList:
      r.Set(key, Json(Json::Array{Buff(1), Buff(3)}));
      if (kind.Has(kBuffs)) r.Set("buffs", J(R"({"ATK": 2})"));
      if (kind.Has(kHp)) r.Set("hp", 77);
      break;
    case Shape::BuffSelf:
      r.Set("buffed_stats", J(R"({"ATK": 8, "WIS": 1})"));
      r.Set("hp", 12);
      break;
    case Shape::Chance:
      // Both fractions are exact in binary, so they survive being written as text without
      // rounding.
      r.Set(key, J(R"({"3": 0.25, "5": 1.5})"));
      break;
    case Shape::StatusMap:
      // The masks are strings here, which matters because some readers of status maps refuse
      // numbers.
      r.Set(key, J(R"({"2": "1024", "6": "3"})"));
      break;
    case Shape::Heal:
      r.Set("heal_src", 16);
      r.Set(key, J(R"({"1": 100, "2": 50})"));
      // Cards and effect lists are paired by index and must have equal lengths, otherwise the
      // reader drops both. Here card 1 gets the effects 100 and 10.
      r.Set("cards", J("[1]"));
      r.Set("efcts", J("[[100, 10]]"));
      break;
    case Shape::CardList:
      r.Set(key, J("[4, 9]"));
      if (kind.Has(kStats)) r.Set("stats", J(R"({"POW": 6})"));
      if (kind.Has(kHp)) r.Set("hp", 3);
      break;
    case Shape::AddPassive:
      r.Set("status", 2048);
      break;
    case Shape::EffectsMap:
      r.Set("cards", J("[1, 2]"));
      // Two lists for two cards, for the same reason: with a different number the map would be
      // read as absent.
      r.Set("efcts", J("[[10], [30, 60]]"));
      break;
    case Shape::MorphOne:
      r.Set(key, Morph(5, false));
      if (kind.Has(kTarget)) r.Set("target", 8);
      break;
    case Shape::MorphList:
      r.Set(key, Json(Json::Array{Morph(1, false), Morph(2, false)}));
      break;
    case Shape::SpawnList:
      r.Set(key, Json(Json::Array{Morph(3, true)}));
      break;
    case Shape::Revive: {
      Json card = Json::MakeObject();
      card.Set("pos", 6);
      card.Set("config", SampleCardConfig(60));
      // The nested result buffs another position than the revived card, so both sources of
      // affected cards are present.
      card.Set("result", J(R"([{"content_type": 207, "buffed_cards": [{"pos": 1, "hp": 2}]}])"));
      r.Set(key, Json(Json::Array{card}));
      break;
    }
    case Shape::Spawn: {
      Json spawned = Morph(2, true);
      // The spawned card's fields go straight into the result, next to the common keys, instead of
      // under the list key.
      for (const auto& [k, v] : spawned.AsObject()) r.Set(k, v);
      if (kind.Has(kUnitId)) r.Set("unit_id", 12);
      break;
    }
    case Shape::Plain:
      if (kind.Has(kUnitId)) r.Set("unit_id", 12);
      break;
    case Shape::EffectResult:
      // Effect 70 is used with the effects, both hit-point values and the stats. An effect that
      // ignores some of them, as Blind ignores "hpb", could not return the sample intact.
      r.Set("eff", 70);
      r.Set("efcts", J("[70, 10]"));
      r.Set("hpb", 500);
      r.Set("hpa", 450);
      r.Set("stats", J(R"({"ATK": 2})"));
      break;
  }
  return r;
}

}  // namespace orvik::battle_engine::testing
