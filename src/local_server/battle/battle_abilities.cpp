// The ability handlers of a battle: what each ability type does to the cards, and the result it
// writes into the log.
#include <algorithm>
#include <limits>

#include "battle_engine/stats.h"
#include "local_server/battle/battle.h"
#include "local_server/battle/battle_rules.h"
#include "model/formulas/card_stats.h"

namespace orvik::local_server::battle {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::HitResultType;
using battle_engine::StatType;

namespace {

// Stamps a result with the rule that caused it. It takes and returns the concrete result type, not
// a base, so StrikeAbility and Sacrifice can still fill fields such as Hp on what it gives back.
template <typename R>
std::shared_ptr<R> Marked(std::shared_ptr<R> result, const AbilityRule& rule) {
  result->SetSource(battle_engine::AbilitySource::Config);
  result->SetTrigger(rule.trigger);
  result->SetAbilityId(rule.id);
  return result;
}

// Points into the card itself, so a write through it changes the card. HP maps to unitHp, the hit
// points of one card of the stack, not to hp, the total left. A stat with no slot here gives null,
// which Change skips.
std::int64_t* StatSlot(Fighter& card, StatType stat) {
  switch (stat) {
    case StatType::ATK:
      return &card.attack;
    case StatType::WIS:
      return &card.wisdom;
    case StatType::AGI:
      return &card.agility;
    case StatType::DEF:
      return &card.defense;
    case StatType::HP:
      return &card.unitHp;
    case StatType::POW:
      return &card.power;
    default:
      return nullptr;
  }
}

// Adds `percent` of each named stat (a negative percent takes it off) and gives the new values.
battle_engine::StatMap Change(Fighter& card, StatType stats, std::int64_t percent) {
  battle_engine::StatMap changed;
  for (StatType one : battle_engine::Stats::Enumerate(stats)) {
    std::int64_t* value = StatSlot(card, one);
    // Stats without a slot are left out of the map as well, so the log names only what really
    // changed. The floor on the next line is 0 for most stats and 1 for HP: an attack of 200
    // changed by -150 percent would come to -100 and is stored as 0, while unitHp stays positive
    // because MaxHp and the count depend on it.
    if (value == nullptr) continue;
    *value = std::max<std::int64_t>(*value + rules::Share(*value, percent), one == StatType::HP ? 1 : 0);
    // A raise of HP lifts the hit points left by the same percent as unitHp, so a wounded card
    // stays wounded in proportion. A negative percent is taken as 0 here: it lowers unitHp but
    // leaves hp as it was. The cap at half the 64-bit range leaves room for later additions to hp.
    if (one == StatType::HP)
      card.hp = std::min(card.hp + rules::Share(card.hp, std::max<std::int64_t>(percent, 0)),
                         std::numeric_limits<std::int64_t>::max() / 2);
    changed.Set(one, *value);
  }
  return changed;
}

// Used for pooled cards, whose hit points a buff or debuff must leave alone; the other named stats
// still change.
StatType WithoutHp(StatType stats) {
  return static_cast<StatType>(battle_engine::ToUnderlying(stats) &
                               ~battle_engine::ToUnderlying(StatType::HP));
}

// The full hit points of the whole stack: 4 cards of 50 give 200. A product too large for 64 bits
// becomes the largest value instead of wrapping to a negative one, which would break every cap and
// comparison made against it.
std::int64_t MaxHp(const Fighter& card) {
  std::int64_t product = 0;
  return __builtin_mul_overflow(card.unitHp, card.count, &product) ? std::numeric_limits<std::int64_t>::max()
                                                                   : product;
}

}  // namespace

// Each handler makes its checks before it changes anything, so false means that it altered no card
// and added nothing to `out`; true means that at least one result was added. Keep this when adding
// a handler. A new type needs a case here and in AbilityRule::Fought, which lists the same types
// plus Defence.
bool Battle::Perform(Fighter& card, const AbilityRule& rule, Results& out) {
  switch (rule.type) {
    case AbilityType::AtkBonus:
    case AbilityType::AtkAllBonus:
    case AbilityType::AtkBonusBomb:
    case AbilityType::AtkvampBonus:
    case AbilityType::AtkeffectBonus:
      return StrikeAbility(card, rule, out);
    case AbilityType::Burn:
      return Burn(card, rule, out);
    case AbilityType::DebuffSilence:
      return Silence(card, rule, out);
    case AbilityType::AddPassive:
      return AddPassive(card, rule, out);
    case AbilityType::BreakGuildpoints:
      return BreakGuild(card, rule, out);
    case AbilityType::BuffStats:
      return BuffAllies(card, rule, out);
    case AbilityType::BuffSelfStats:
      return BuffSelf(card, rule, out);
    case AbilityType::DebuffEnemy:
      return Debuff(card, rule, out);
    case AbilityType::HealAll:
      return HealAll(card, rule, out);
    case AbilityType::Revive:
      return Revive(card, rule, out);
    case AbilityType::Rise:
      return Rise(card, rule, out);
    case AbilityType::Summon:
      return Summon(card, rule, out);
    case AbilityType::Morph:
      return Morph(card, rule, out);
    case AbilityType::Sacrifice:
      return Sacrifice(card, rule, out);
    default:
      // Reactions (defence, rage) act inside the hit that sets them off; other types are not fought.
      return false;
  }
}

// Strikes one target, its whole side or the target and its neighbours, depending on the type. All
// wounds land first, then the single result is written, and only then do the upondead abilities of
// the fallen run.
bool Battle::StrikeAbility(Fighter& card, const AbilityRule& rule, Results& out) {
  Fighter* target = TargetFor(card);
  if (target == nullptr) return false;
  std::vector<Fighter*> struck{target};
  if (rule.type == AbilityType::AtkAllBonus) struck = Standing(target->side);
  if (rule.type == AbilityType::AtkBonusBomb) {
    // Positions run on from one side to the next, so the cell beside an edge card can belong to
    // the other side; the side check keeps the blast on the target's own. The target stays first
    // in the list.
    for (std::int32_t pos : {target->pos - 1, target->pos + 1}) {
      Fighter* neighbour = At(pos);
      if (neighbour != nullptr && neighbour->side == target->side && neighbour->Alive())
        struck.push_back(neighbour);
    }
  }
  std::vector<battle_engine::HitPtr> hits;
  std::vector<Fighter*> fallen;
  std::int64_t dealt = 0;
  for (Fighter* victim : struck) {
    // Worked out anew for each victim. With a base of 200 and an amount of 50, an ordinary strike
    // deals 300. AtkAllBonus deals only the share, 100, and the neighbours of a bomb take half of
    // the full strike, 150. The last two are raised to 1 if they come to less.
    const std::int64_t base = HitDamage(card, *victim);
    std::int64_t damage = base + rules::Share(base, rule.amount);
    if (rule.type == AbilityType::AtkAllBonus)
      damage = std::max<std::int64_t>(1, rules::Share(base, rule.amount));
    if (rule.type == AbilityType::AtkBonusBomb && victim != target)
      damage = std::max<std::int64_t>(1, damage / 2);
    const std::int64_t before = victim->hp;
    Wound(*victim, damage, HitResultType::Damaged);
    // Counts the hit points that really left the card rather than the damage asked for, so the
    // vampire's heal below does not grow with damage that took nothing off.
    dealt += before - victim->hp;
    // Only a victim that survived the hit is poisoned. The poison is a share of this hit's damage,
    // bonus included: with 300 damage and a second parameter of 10 it is 30. Both numbers are at
    // least 1, so an empty cell in the config still gives a working effect.
    if (rule.type == AbilityType::AtkeffectBonus && victim->Alive()) {
      victim->effects.push_back({battle_engine::Effect::Poison,
                                 static_cast<std::int32_t>(std::max<std::int64_t>(rule.third, 1)),
                                 std::max<std::int64_t>(1, rules::Share(damage, rule.second))});
    }
    hits.push_back(HitOf(*victim, HitResultType::Damaged));
    if (!victim->Alive()) fallen.push_back(victim);
  }
  auto result = Marked(
      std::make_shared<battle_engine::AttackSimpleResult>(rule.type, std::move(hits), KindOf(card).mainStat),
      rule);
  // The heal is a share of the sum over all victims and stops at the full stack. It has to come
  // after the loop, when `dealt` is complete, and before the result is pushed, which then carries
  // the new total.
  if (rule.type == AbilityType::AtkvampBonus) {
    card.hp = std::min(MaxHp(card), card.hp + rules::Share(dealt, rule.second));
    result->Hp = card.hp;
  }
  out.push_back(std::move(result));
  // Runs after the strike's result is in `out`, so the log shows the blow before what the deaths
  // set off. It also keeps a revival or summoning from changing the slots while the victims are
  // still being struck.
  for (Fighter* victim : fallen) Fallen(*victim, out);
  return true;
}

// Two wounds in one result: the full hit, then a share of it as the burn. With 200 damage and an
// amount of 25 the target loses 200 and then 50.
bool Battle::Burn(Fighter& card, const AbilityRule& rule, Results& out) {
  Fighter* target = TargetFor(card);
  if (target == nullptr) return false;
  const std::int64_t damage = HitDamage(card, *target);
  auto data = std::make_shared<battle_engine::BurnData>();
  // Copies the first wound into the hit part of the burn data, before the second wound changes the
  // target. The AfterBurn fields below are read afterwards and so show the final state.
  static_cast<battle_engine::HitResult&>(*data) = *Wound(*target, damage, HitResultType::Damaged);
  // Immunity spares the target only the burn, not the hit. The result is written all the same,
  // with the AfterBurn fields showing the state the first wound left.
  if (target->Alive() && !Has(*target, CardStatusMask::BurnImmune))
    Wound(*target, std::max<std::int64_t>(1, rules::Share(damage, rule.amount)), HitResultType::Damaged);
  data->HpAfterBurn = target->hp;
  data->CountAfterBurn = static_cast<std::int32_t>(
      std::min<std::int64_t>(target->count, std::numeric_limits<std::int32_t>::max()));
  out.push_back(
      Marked(std::make_shared<battle_engine::BurnResult>(
                 std::vector<std::shared_ptr<const battle_engine::BurnData>>{data}, KindOf(card).mainStat),
             rule));
  if (!target->Alive()) Fallen(*target, out);
  return true;
}

// A target already silenced is refused, so silences neither add up nor extend one another.
bool Battle::Silence(Fighter& card, const AbilityRule& rule, Results& out) {
  Fighter* target = TargetFor(card);
  if (target == nullptr || target->silenced > 0 || Has(*target, CardStatusMask::DebuffImmune)) return false;
  // The counter and the Silent flag are set together and describe the same state. An amount of 0
  // still silences for 1, and the upper bound keeps the value well inside 32 bits.
  target->silenced = static_cast<std::int32_t>(std::clamp<std::int64_t>(rule.amount, 1, 1000));
  target->status = battle_engine::FlagsOr(target->status, CardStatusMask::Silent);
  battle_engine::CardMap<CardStatusMask> statuses;
  statuses.Set(target->pos, StatusOf(*target));
  out.push_back(Marked(
      std::make_shared<battle_engine::StatusMapResult>(AbilityType::DebuffSilence, std::move(statuses)),
      rule));
  return true;
}

// Refusing a status the card already has means the same passive is not logged twice. The result
// carries the card's whole mask, not just the flag added.
bool Battle::AddPassive(Fighter& card, const AbilityRule& rule, Results& out) {
  if (rule.status == CardStatusMask::None || Has(card, rule.status)) return false;
  card.status = battle_engine::FlagsOr(card.status, rule.status);
  out.push_back(Marked(std::make_shared<battle_engine::AddPassiveResult>(StatusOf(card)), rule));
  return true;
}

bool Battle::BreakGuild(Fighter& card, const AbilityRule& rule, Results& out) {
  Fighter* target = TargetFor(card);
  if (target == nullptr || target->gild == 0) return false;
  // The card loses what its gild gave it; buffs and wounds it carries keep their share.
  const auto withGild =
      model::card_stats::ScaleOf(_catalogue, target->rarity, target->stars, target->gild, target->valor, 1);
  const auto without =
      model::card_stats::ScaleOf(_catalogue, target->rarity, target->stars, 0, target->valor, 1);
  const auto& entry = *KindOf(*target).entry;
  const auto before = model::card_stats::Scale(entry, withGild);
  const auto after = model::card_stats::Scale(entry, without);
  // Multiplies before dividing, in 128 bits, so neither precision nor range is lost. A target
  // buffed to 300 attack, whose plain values are 200 with gild and 150 without, drops to 225 and
  // so keeps its buff of one half. If the value with gild is 0 there is no ratio, and the plain
  // value without it is used.
  auto rescale = [](std::int64_t value, std::int64_t from, std::int64_t to) {
    return from <= 0 ? to : static_cast<std::int64_t>(static_cast<__int128>(value) * to / from);
  };
  target->attack = rescale(target->attack, before.attack, after.attack);
  target->wisdom = rescale(target->wisdom, before.wisdom, after.wisdom);
  target->agility = rescale(target->agility, before.agility, after.agility);
  target->defense = rescale(target->defense, before.defense, after.defense);
  // Clearing the gild makes a second break on this card return false. It also lasts: Revive and
  // Become scale from this field, so the card comes back without its gild. Hit points are not
  // rescaled.
  target->gild = 0;
  auto buff = std::make_shared<battle_engine::BuffResult>();
  buff->Position = target->pos;
  buff->Stats = battle_engine::StatMap{{StatType::ATK, target->attack},
                                       {StatType::WIS, target->wisdom},
                                       {StatType::AGI, target->agility},
                                       {StatType::DEF, target->defense}};
  buff->Hp = target->hp;
  out.push_back(Marked(
      std::make_shared<battle_engine::BreakGuildpointsResult>(std::vector<battle_engine::BuffPtr>{buff}),
      rule));
  return true;
}

// The source is among the allies while it stands. Immune cards are passed over one by one, and the
// ability fails only when nobody could be buffed.
bool Battle::BuffAllies(Fighter& card, const AbilityRule& rule, Results& out) {
  std::vector<battle_engine::BuffPtr> buffs;
  for (Fighter* ally : Standing(card.side)) {
    if (Has(*ally, CardStatusMask::BuffImmune)) continue;
    auto buff = std::make_shared<battle_engine::BuffResult>();
    buff->Position = ally->pos;
    buff->Stats = Change(*ally, Pooled(*ally) ? WithoutHp(rule.stats) : rule.stats, rule.amount);
    buff->Hp = ally->hp;
    buffs.push_back(std::move(buff));
  }
  if (buffs.empty()) return false;
  out.push_back(Marked(
      std::make_shared<battle_engine::BuffSimpleResult>(AbilityType::BuffStats, std::move(buffs)), rule));
  return true;
}

bool Battle::BuffSelf(Fighter& card, const AbilityRule& rule, Results& out) {
  if (Has(card, CardStatusMask::BuffImmune)) return false;
  battle_engine::StatMap stats = Change(card, Pooled(card) ? WithoutHp(rule.stats) : rule.stats, rule.amount);
  out.push_back(Marked(std::make_shared<battle_engine::BuffSelfSilmpleResult>(AbilityType::BuffSelfStats,
                                                                              std::move(stats), card.hp),
                       rule));
  return true;
}

// The same change as a buff with the sign turned: an amount of 20 takes an attack of 200 to 160.
bool Battle::Debuff(Fighter& card, const AbilityRule& rule, Results& out) {
  Fighter* target = TargetFor(card);
  if (target == nullptr || Has(*target, CardStatusMask::DebuffImmune)) return false;
  auto buff = std::make_shared<battle_engine::BuffResult>();
  buff->Position = target->pos;
  buff->Stats = Change(*target, Pooled(*target) ? WithoutHp(rule.stats) : rule.stats, -rule.amount);
  buff->Hp = target->hp;
  out.push_back(Marked(std::make_shared<battle_engine::BuffSimpleResult>(
                           AbilityType::DebuffEnemy, std::vector<battle_engine::BuffPtr>{buff}),
                       rule));
  return true;
}

// One amount is worked out from the healer's wisdom and count and given to each ally in full; it
// is not divided among them.
bool Battle::HealAll(Fighter& card, const AbilityRule& rule, Results& out) {
  const std::int64_t heal =
      std::max<std::int64_t>(1, rules::Share(rules::PhysicalDamage(card.wisdom, card.count, 0), rule.amount));
  battle_engine::CardMap<std::int64_t> healed;
  for (Fighter* ally : Standing(card.side)) {
    // Full and pooled cards stay out of the map, so it names just the cards that were healed. It
    // holds their new totals, not the gain: an ally at 90 of 100 healed by 30 is entered as 100.
    if (ally->hp >= MaxHp(*ally) || Pooled(*ally)) continue;
    ally->hp = std::min(MaxHp(*ally), ally->hp + heal);
    healed.Set(ally->pos, ally->hp);
  }
  if (healed.empty()) return false;
  out.push_back(Marked(std::make_shared<battle_engine::HealAllResult>(AbilityType::HealAll, StatType::WIS,
                                                                      std::move(healed), std::nullopt),
                       rule));
  return true;
}

// Raises the first fallen card in slot order and stops, so one use brings back one card. The
// caster is skipped even if it has fallen itself; returning in its own slot is what Rise does.
bool Battle::Revive(Fighter& card, const AbilityRule& rule, Results& out) {
  if (Pooled(card)) return false;
  for (auto& slot : _state.sides[static_cast<std::size_t>(card.side)].cards) {
    if (!slot || slot->Alive() || &*slot == &card) continue;
    Fighter& fallen = *slot;
    // One card of the stack stands up again, as it entered.
    BattleCardInput as{.configId = fallen.configId,
                       .count = 1,
                       .stars = fallen.stars,
                       .rarity = fallen.rarity,
                       .gild = fallen.gild,
                       .valor = fallen.valor,
                       .cap = fallen.cap,
                       .talents = fallen.talents,
                       .runes = fallen.runes};
    // Works from the copy above, since the card being scaled is the one the values came from.
    // Status, effects and silence are cleared separately so that nothing from its former life
    // carries over.
    Scale(fallen, as);
    fallen.status = CardStatusMask::None;
    fallen.effects.clear();
    fallen.silenced = 0;
    auto data = std::make_shared<battle_engine::ReviveData>();
    data->Position = fallen.pos;
    data->Config = ConfigOf(fallen);
    out.push_back(Marked(std::make_shared<battle_engine::ReviveResult>(
                             std::vector<std::shared_ptr<const battle_engine::ReviveData>>{data}),
                         rule));
    return true;
  }
  return false;
}

// Hands on stars, rarity, gild and valor, but not the cap, talents or runes. It sets no position,
// side or owner itself, so Summon fills those in first. Any added status, effect or silence ends
// with the change.
void Battle::Become(Fighter& fighter, std::int32_t configId, std::int64_t count) {
  BattleCardInput as{.configId = configId,
                     .count = count,
                     .stars = fighter.stars,
                     .rarity = fighter.rarity,
                     .gild = fighter.gild,
                     .valor = fighter.valor};
  Scale(fighter, as);
  fighter.status = CardStatusMask::None;
  fighter.effects.clear();
  fighter.silenced = 0;
}

// Reads the fighter as it is now, so call it after Become. Only the earlier hit points must be
// passed in: 0 for a card that rises or is summoned, the old total for a morph.
battle_engine::MorphPtr Battle::MorphOf(const Fighter& fighter, std::int64_t hpBefore) const {
  auto data = std::make_shared<battle_engine::MorphData>();
  data->Position = fighter.pos;
  data->NewConfig = ConfigOf(fighter);
  data->Hp = hpBefore;
  data->HpAfterMorph = fighter.hp;
  data->MaskAfterMorph = StatusOf(fighter);
  return data;
}

// Works only on a card that has already fallen, which returns in its own slot as a single card of
// the kind named by the amount.
bool Battle::Rise(Fighter& card, const AbilityRule& rule, Results& out) {
  if (card.Alive() || Pooled(card) || _catalogue.Card(static_cast<std::int32_t>(rule.amount)) == nullptr)
    return false;
  Become(card, static_cast<std::int32_t>(rule.amount), 1);
  out.push_back(Marked(
      std::make_shared<battle_engine::AbstractMorphResult>(AbilityType::Rise, MorphOf(card, 0)), rule));
  return true;
}

bool Battle::Morph(Fighter& card, const AbilityRule& rule, Results& out) {
  const auto into = static_cast<std::int32_t>(rule.amount);
  // Refusing the kind the card already is stops a repeating trigger from morphing it again and
  // again.
  if (card.configId == into || Pooled(card) || _catalogue.Card(into) == nullptr) return false;
  // Both values must be read before Become overwrites them. A card with 30 of 100 hit points whose
  // new form has 200 at full strength ends with 60. The result is at least 1, so rounding down
  // cannot kill it.
  const std::int64_t before = card.hp;
  const std::int64_t full = MaxHp(card);
  Become(card, into, card.count);
  // The new form keeps the share of hit points the old one had left.
  card.hp = std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<__int128>(MaxHp(card)) * before /
                                                                std::max<std::int64_t>(full, 1)));
  // Become was given the old count to find the new full strength; the count is now brought into
  // line with the hit points actually left.
  card.count = rules::CountAfter(card.hp, card.unitHp);
  out.push_back(Marked(
      std::make_shared<battle_engine::AbstractMorphResult>(AbilityType::Morph, MorphOf(card, before)), rule));
  return true;
}

bool Battle::Summon(Fighter& card, const AbilityRule& rule, Results& out) {
  const auto kind = static_cast<std::int32_t>(rule.amount);
  if (Pooled(card) || _catalogue.Card(kind) == nullptr) return false;
  SideState& side = _state.sides[static_cast<std::size_t>(card.side)];
  std::int32_t first = 0;
  // Positions are numbered across all sides, so the slots of the earlier sides come first: with 5
  // slots on side 0, index 2 of side 1 is position 7.
  for (std::size_t s = 0; s < static_cast<std::size_t>(card.side); ++s) first += _state.sides[s].slots;
  for (std::size_t i = 0; i < side.cards.size(); ++i) {
    // A slot is free if it is empty or its card has fallen. With an upondead trigger that can be
    // the summoner's own slot, so the new card is built apart and takes what it needs from `card`
    // before it is moved in.
    if (side.cards[i] && side.cards[i]->Alive()) continue;
    Fighter summoned;
    summoned.pos = first + static_cast<std::int32_t>(i);
    summoned.side = card.side;
    summoned.owner = card.owner;
    summoned.stars = card.stars;
    summoned.rarity = card.rarity;
    summoned.gild = card.gild;
    summoned.valor = card.valor;
    summoned.entered = _state.round;
    Become(summoned, kind, rule.second);
    side.cards[i] = std::move(summoned);
    out.push_back(Marked(std::make_shared<battle_engine::SummonResult>(
                             std::vector<battle_engine::MorphPtr>{MorphOf(*side.cards[i], 0)}),
                         rule));
    return true;
  }
  return false;
}

bool Battle::Sacrifice(Fighter& card, const AbilityRule& rule, Results& out) {
  // Acts only strictly below the given percent: with a maximum of 1000 and an amount of 30 it
  // works at 299 but not at 300. The 128-bit products matter because MaxHp may be the largest
  // 64-bit value.
  if (Pooled(card) ||
      static_cast<__int128>(card.hp) * 100 >= static_cast<__int128>(MaxHp(card)) * rule.amount)
    return false;
  Fighter* victim = nullptr;
  // Picks the standing ally with the fewest hit points; on a tie the first one found stays.
  for (Fighter* ally : Standing(card.side))
    if (ally != &card && (victim == nullptr || ally->hp < victim->hp)) victim = ally;
  if (victim == nullptr) return false;
  // Saved before the victim's hit points are set to 0. The card gains the victim's whole attack
  // with no limit, while the hit points gained stop at its own maximum.
  const std::int64_t taken = victim->hp;
  card.attack += victim->attack;
  card.hp = std::min(MaxHp(card), card.hp + taken);
  victim->hp = 0;
  auto result = Marked(std::make_shared<battle_engine::CardListResult>(
                           AbilityType::Sacrifice, std::vector<std::int32_t>{victim->pos}),
                       rule);
  result->BuffedStats = battle_engine::StatMap{{StatType::ATK, card.attack}};
  result->Hp = card.hp;
  out.push_back(std::move(result));
  Fallen(*victim, out);
  return true;
}

}  // namespace orvik::local_server::battle
