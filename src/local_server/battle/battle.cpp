/*
 * Runs a turn-based card battle between two sides on a BattleState handed in by the caller. Setup
 * turns the input into fighters on slots numbered across both sides, Opening applies the side
 * bonuses and opening abilities, and PlayRound lets the cards act in turn order until the battle
 * is finished or the round limit is reached. Within a turn, lasting effects tick first, then an
 * active ability is tried, and a physical strike follows if none was performed. Strikes and
 * ticking effects go through Wound, which keeps hit points, count and the boss pool in step.
 * Chances are drawn from one random stream in a fixed order, so reordering the rolls changes the
 * outcome of a given seed.
 */
#include "local_server/battle/battle.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "battle_engine/effect_results.h"
#include "battle_engine/field_pos.h"
#include "battle_engine/stats.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/talents/talents_config.h"
#include "local_server/battle/battle_rules.h"
#include "model/formulas/card_stats.h"

namespace orvik::local_server::battle {

using battle_engine::AbilityTrigger;
using battle_engine::AbilityType;
using battle_engine::ArenaWinner;
using battle_engine::CardStatusMask;
using battle_engine::HitResultType;
using battle_engine::StatType;
using generic::Json;

namespace {

constexpr std::int32_t kMostSlots = kMostSideSlots;

// Any overflow gives the largest value whatever the signs, so this suits only factors that are not
// negative. Its callers multiply unit hit points by a count.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::int64_t>::max() : product;
}

// The cards of a side in slot order, first the defenders, last the inconspicuous ones.
int TargetRank(CardStatusMask status) {
  // A card with both flags ranks as a defender because that flag is tested first. TargetFor
  // prefers the lower rank.
  if (battle_engine::HasAnyFlag(status, CardStatusMask::Defender)) return 0;
  if (battle_engine::HasAnyFlag(status, CardStatusMask::Inconspicuous)) return 2;
  return 1;
}

}  // namespace

// The random stream starts from state.random at this moment, so that field must be set before a
// battle is built on the state.
Battle::Battle(BattleState& state, const BattleCatalogue& catalogue)
    : _state(state), _catalogue(catalogue), _random(state.random) {}

Battle::~Battle() = default;

// Fills in the stats, ranks, bonuses and granted abilities, and leaves position, side, owner and
// cell to the caller. An id the catalogue does not know throws before the fighter is touched.
void Battle::Scale(Fighter& fighter, const BattleCardInput& card) const {
  const CardKind* kind = _catalogue.Card(card.configId);
  if (kind == nullptr) throw std::invalid_argument("no battle card " + std::to_string(card.configId));
  const auto scale =
      model::card_stats::ScaleOf(_catalogue, card.rarity, card.stars, card.gild, card.valor, 1);
  const auto growth = model::card_stats::GrowthOf(_catalogue.Growth(), *kind->entry, card.talents, card.cap);
  const auto stats = model::card_stats::Scale(*kind->entry, scale, growth);
  fighter.configId = card.configId;
  // A count or unit hit points below 1 are raised to 1, so a placed card starts with hp above
  // zero. Here unitHp belongs to one unit and hp to the whole stack: 120 hit points and a count of
  // 3 give hp 360.
  fighter.count = std::max<std::int64_t>(card.count, 1);
  fighter.unitHp = std::max<std::int64_t>(stats.hitPoints, 1);
  fighter.hp = SaturatingProduct(fighter.unitHp, fighter.count);
  fighter.attack = stats.attack;
  fighter.wisdom = stats.wisdom;
  fighter.agility = stats.agility;
  fighter.defense = stats.defense;
  fighter.power = stats.power;
  fighter.stars = card.stars;
  fighter.rarity = card.rarity;
  fighter.gild = card.gild;
  fighter.valor = card.valor;
  fighter.cap = card.cap;
  fighter.talents = card.talents;
  fighter.runes = card.runes;
  // The bonus percents stay apart from the stats. HitDamage and the dodge roll apply them at each
  // strike, and ConfigOf writes them as stats of their own.
  fighter.attackBonus = growth.attackBonusPercent;
  fighter.defenseBonus = growth.defenseBonusPercent;
  fighter.dodgeBonus = growth.dodgeBonusPercent;
  fighter.granted = GrantedOf(*kind, card);
}

// Lists the ability ids that talents and runes add, talents first. The order counts: AbilitiesOf
// appends the rules in this order, and searches such as TryActive stop at the first one that
// succeeds.
std::vector<std::int32_t> Battle::GrantedOf(const CardKind& kind, const BattleCardInput& card) const {
  std::vector<std::int32_t> granted;
  // Only a hero learns talents, as only a hero grows by them.
  const config::ITalentsConfig* talents = _catalogue.Growth().talents;
  if (talents != nullptr && kind.entry->Type == battle_engine::CardType::Hero) {
    for (std::int32_t id : card.talents) {
      const auto node = talents->GetNode(id);
      if (!node || !node->Talent) continue;
      // An ability given by two talents is listed once. The rune abilities further down are
      // appended without this test, so an id can appear again there.
      for (std::int32_t ability : node->Talent->Abilities)
        if (std::ranges::find(granted, ability) == granted.end()) granted.push_back(ability);
    }
  }
  std::vector<std::int32_t> seen;
  for (std::int32_t lootId : card.runes) {
    if (lootId < 1) continue;
    // Repeats are judged by loot id. With runes 7, 0, 7 the 0 is skipped, and the second 7 adds
    // nothing unless the catalogue allows same runes. If it does, the abilities of 7 are listed
    // twice and each copy gets its own chance roll.
    const bool repeated = std::ranges::find(seen, lootId) != seen.end();
    seen.push_back(lootId);
    if (repeated && !_catalogue.AllowSameRunes()) continue;
    const std::optional<RuneGrant> rune = _catalogue.Rune(lootId);
    if (!rune) continue;
    granted.insert(granted.end(), rune->abilities.begin(), rune->abilities.end());
    // This reads the mode from the state, so Setup has to store the mode before it scales any
    // card.
    if (_state.mode == BattleMode::Boss)
      granted.insert(granted.end(), rune->siegeAbilities.begin(), rune->siegeAbilities.end());
  }
  return granted;
}

// Prefers the catalogue's ready rule and otherwise builds one from the raw entry, once per id. An
// unknown id is remembered as null, so callers must test the result. Each built rule sits behind
// its own pointer, so its address stays good for the lists in AbilitiesOf while more rules are
// added.
const AbilityRule* Battle::RuleOf(std::int32_t id) const {
  if (const AbilityRule* rule = _catalogue.Ability(id)) return rule;
  auto found = _grantedRules.find(id);
  if (found == _grantedRules.end()) {
    const auto entry = _catalogue.AbilityEntry(id);
    found =
        _grantedRules.emplace(id, entry ? std::make_unique<AbilityRule>(AbilityRule::From(*entry)) : nullptr)
            .first;
  }
  return found->second.get();
}

// Builds the starting state with the attacker as side 0 and the defender as side 1. Positions run
// on from one side to the next: with 5 attacking slots, the defender's first slot is position 5.
// Oversized sides and unknown cards throw.
BattleState Battle::Setup(const BattleInput& input, const BattleCatalogue& catalogue) {
  BattleState state;
  state.mode = input.mode;
  state.roundLimit = input.roundLimit;
  state.random = input.seed;
  // Distance narrows the width to eight bits, where 256 would turn into 0, hence the upper bound
  // of 255.
  state.boardWidth = std::clamp(input.boardWidth, 1, 255);
  Battle battle(state, catalogue);
  std::int32_t pos = 0;
  for (const BattleSide* side : {&input.attacker, &input.defender}) {
    // A side of more slots than any field holds is a caller's mistake, not a battle to allocate.
    if (side->slots > kMostSlots || side->cards.size() > static_cast<std::size_t>(kMostSlots))
      throw std::invalid_argument("a side of more than " + std::to_string(kMostSlots) + " slots");
    SideState& placed = state.sides.emplace_back();
    // More cards than declared slots widen the side: 3 slots with 5 cards become 5. The resize
    // below then makes room for every index the card loop uses.
    placed.slots = std::max<std::int32_t>(side->slots, static_cast<std::int32_t>(side->cards.size()));
    placed.cards.resize(static_cast<std::size_t>(placed.slots));
    placed.queue.assign(side->queue.begin(), side->queue.end());
    placed.unlocked = side->unlockedAlliances;
    for (std::size_t i = 0; i < side->cards.size(); ++i) {
      // An empty entry leaves its slot empty but still uses up the position, so the cards after it
      // do not shift.
      if (!side->cards[i]) continue;
      Fighter fighter;
      fighter.pos = pos + static_cast<std::int32_t>(i);
      fighter.side = static_cast<std::int32_t>(state.sides.size() - 1);
      fighter.owner = side->cards[i]->owner;
      fighter.unitId = side->cards[i]->unitId;
      fighter.partyId = side->cards[i]->partyId;
      // The list of cells may be shorter than the list of cards. A card beyond its end keeps the
      // fighter's default cell.
      if (i < side->cells.size()) fighter.cell = side->cells[i];
      battle.Scale(fighter, *side->cards[i]);
      placed.cards[i] = std::move(fighter);
    }
    pos += placed.slots;
  }
  if (state.mode == BattleMode::Boss && !state.sides[1].cards.empty() && state.sides[1].cards.front()) {
    // The boss shows the shared pool as its own hit points; its escorts keep theirs.
    Fighter& boss = *state.sides[1].cards.front();
    // A pool of zero or less in the input means the boss starts with its own scaled hit points.
    const std::int64_t pool = input.bossPool > 0 ? input.bossPool : boss.hp;
    state.bossPool = state.bossPoolStart = pool;
    // CountAfter normally turns hit points and unit size into a count. Here the count stands in
    // for the unit size, so the result is the hit points per unit that match the pool, never less
    // than 1.
    boss.unitHp = std::max<std::int64_t>(rules::CountAfter(pool, boss.count), 1);
    boss.hp = pool;
  }
  return state;
}

// Finds a card by its position across both sides, taking off each side's slots in turn. With 5
// slots a side, position 7 is slot 2 of the second side. An empty slot or a position past the end
// gives null, while a fallen card is still returned, so callers must check Alive themselves.
Fighter* Battle::At(std::int32_t pos) {
  // The neighbour left of the first slot is nobody.
  if (pos < 0) return nullptr;
  for (auto& side : _state.sides) {
    if (pos < side.slots) {
      auto& card = side.cards[static_cast<std::size_t>(pos)];
      return card ? &*card : nullptr;
    }
    pos -= side.slots;
  }
  return nullptr;
}

std::vector<Fighter*> Battle::Standing(std::int32_t side) {
  std::vector<Fighter*> out;
  auto& cards = _state.sides[static_cast<std::size_t>(side)].cards;
  out.reserve(cards.size());
  for (auto& card : cards)
    if (card && card->Alive()) out.push_back(&*card);
  return out;
}

bool Battle::AnyStanding(std::int32_t side) const {
  return std::ranges::any_of(_state.sides[static_cast<std::size_t>(side)].cards,
                             [](const std::optional<Fighter>& card) { return card && card->Alive(); });
}

const CardKind& Battle::KindOf(const Fighter& fighter) const {
  // A card's kind is asked for several times in each of its strikes, so the kind of each slot's card is
  // kept and looked up again only when another card stands there.
  const auto slot = static_cast<std::size_t>(fighter.pos);
  // The config id is compared as well as the slot, since a different card may stand there by now.
  if (fighter.pos >= 0 && slot < _kinds.size() && _kinds[slot].kind != nullptr &&
      _kinds[slot].configId == fighter.configId)
    return *_kinds[slot].kind;
  const CardKind* kind = _catalogue.Card(fighter.configId);
  if (kind == nullptr) throw std::invalid_argument("no battle card " + std::to_string(fighter.configId));
  // Only positions within two full sides are kept, which bounds the cache. For any other position
  // the lookup is simply done each time.
  if (fighter.pos >= 0 && fighter.pos < 2 * kMostSlots) {
    if (slot >= _kinds.size()) _kinds.resize(slot + 1);
    _kinds[slot] = {.configId = fighter.configId, .kind = kind};
  }
  return *kind;
}

// Gives the card's rules for one trigger, its own before the granted ones. The reference leads
// into the catalogue's lists or into the merged lists of this position. A later call that finds
// another card or other grants at the position rewrites those merged lists, so do not hold the
// reference across such a change.
const std::vector<const AbilityRule*>& Battle::AbilitiesOf(const Fighter& fighter,
                                                           AbilityTrigger trigger) const {
  // Static, so that the reference returned for a trigger outside the lists stays valid after the
  // call.
  static const std::vector<const AbilityRule*> kNone;
  const CardKind& kind = KindOf(fighter);
  const auto index = static_cast<std::size_t>(battle_engine::ToUnderlying(trigger));
  if (index >= kind.byTrigger.size()) return kNone;
  const auto& own = _state.mode == BattleMode::Boss ? kind.bossByTrigger : kind.byTrigger;
  if (fighter.granted.empty()) return own[index];
  GrantedLists& lists = _grantedLists[fighter.pos];
  // The merged lists are rebuilt only when the card at this position or its grants differ from
  // those they were made for.
  if (lists.configId != fighter.configId || lists.granted != fighter.granted) {
    lists.configId = fighter.configId;
    lists.granted = fighter.granted;
    // Starting from a copy of the card's own lists puts the granted rules behind them and leaves
    // the catalogue's lists unchanged.
    lists.byTrigger = own;
    for (std::int32_t id : fighter.granted) {
      const AbilityRule* rule = RuleOf(id);
      if (rule == nullptr) continue;
      const auto at = static_cast<std::size_t>(battle_engine::ToUnderlying(rule->trigger));
      if (at < lists.byTrigger.size()) lists.byTrigger[at].push_back(rule);
    }
  }
  return lists.byTrigger[index];
}

// Joins the flags every card of this kind has with those this fighter has picked up. Clearing a
// flag on the fighter therefore does not remove one that comes from its kind.
CardStatusMask Battle::StatusOf(const Fighter& fighter) const {
  return battle_engine::FlagsOr(KindOf(fighter).status, fighter.status);
}

bool Battle::Has(const Fighter& fighter, CardStatusMask flag) const {
  return battle_engine::HasAnyFlag(StatusOf(fighter), flag);
}

// True for the boss alone: the first defending slot, whose position equals the number of attacking
// slots. With 6 attacking slots that is position 6. Escorts on the same side keep ordinary hit
// points.
bool Battle::Pooled(const Fighter& fighter) const {
  return _state.mode == BattleMode::Boss && fighter.side == 1 && fighter.pos == _state.sides[0].slots;
}

// A stat type without a case of its own reads as attack. HP means the hit points of one unit, not
// of the stack.
std::int64_t Battle::StatOf(const Fighter& fighter, StatType stat) const {
  switch (stat) {
    case StatType::WIS:
      return fighter.wisdom;
    case StatType::AGI:
      return fighter.agility;
    case StatType::DEF:
      return fighter.defense;
    case StatType::HP:
      return fighter.unitHp;
    case StatType::POW:
      return fighter.power;
    default:
      return fighter.attack;
  }
}

std::vector<Fighter*> Battle::TurnOrder() {
  // Each card's place in the order is worked out once: the hasty first and the lazy last, then the
  // fastest (agility by count), then by slot. The slots tell every card apart, so the order is total.
  _turnKeys.clear();
  for (auto& side : _state.sides) {
    for (auto& card : side.cards) {
      if (!card || !card->Alive()) continue;
      // A card with both flags counts as hasty, because that test comes first.
      const std::int32_t tier = Has(*card, CardStatusMask::Hasty)  ? 0
                                : Has(*card, CardStatusMask::Lazy) ? 2
                                                                   : 1;
      // The product is taken in 128 bits, so two 64-bit factors cannot overflow. In the same tier,
      // agility 30 with count 4 (120) acts before agility 50 with count 2 (100).
      _turnKeys.push_back({.tier = tier,
                           .speed = static_cast<__int128>(card->agility) * card->count,
                           .pos = card->pos,
                           .card = &*card});
    }
  }
  auto before = [](const TurnKey& a, const TurnKey& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.speed != b.speed) return a.speed > b.speed;
    return a.pos < b.pos;
  };
  // A field holds a few cards: an insertion sort, stable as the order asks, takes no buffer.
  for (std::size_t i = 1; i < _turnKeys.size(); ++i) {
    const TurnKey key = _turnKeys[i];
    std::size_t j = i;
    for (; j > 0 && before(key, _turnKeys[j - 1]); --j) _turnKeys[j] = _turnKeys[j - 1];
    _turnKeys[j] = key;
  }
  std::vector<Fighter*> order;
  order.reserve(_turnKeys.size());
  for (const TurnKey& key : _turnKeys) order.push_back(key.card);
  return order;
}

// Diagonal steps count as one, so the larger of the two offsets is the distance: from (1,1) to
// (4,3) it is 3. Outside chess, or when either card has no cell, the distance is 0 and TargetFor
// decides by rank and slot alone.
std::int32_t Battle::Distance(const Fighter& source, const Fighter& target) const {
  if (_state.mode != BattleMode::Chess || source.cell < 0 || target.cell < 0) return 0;
  const auto width = static_cast<std::uint8_t>(_state.boardWidth);
  const auto from = battle_engine::ChessUtils::IndexToFieldPos(source.cell, width);
  const auto to = battle_engine::ChessUtils::IndexToFieldPos(target.cell, width);
  return std::max(std::abs(from.X - to.X), std::abs(from.Y - to.Y));
}

Fighter* Battle::TargetFor(const Fighter& source) {
  // The nearest standing card of the other side (on a chess board; elsewhere all are as near), a
  // defender before the others and an inconspicuous one last, the first in slot order among equals.
  Fighter* best = nullptr;
  std::int32_t bestDistance = 0;
  std::int32_t bestRank = 0;
  // The first candidate's distance and rank are worked out only once a second candidate turns up,
  // so a lone target costs neither.
  bool ranked = false;
  for (auto& card : _state.sides[static_cast<std::size_t>(1 - source.side)].cards) {
    if (!card || !card->Alive()) continue;
    if (best == nullptr) {
      best = &*card;
      continue;
    }
    if (!ranked) {
      bestDistance = Distance(source, *best);
      bestRank = TargetRank(StatusOf(*best));
      ranked = true;
    }
    const std::int32_t distance = Distance(source, *card);
    // Distance outweighs rank: a plain card at distance 1 is chosen over a defender at distance 2.
    if (distance > bestDistance) continue;
    const std::int32_t rank = TargetRank(StatusOf(*card));
    // Both comparisons are strict, so on a full tie the card in the earlier slot stays chosen.
    if (distance < bestDistance || rank < bestRank) {
      best = &*card;
      bestDistance = distance;
      bestRank = rank;
    }
  }
  return best;
}

std::int64_t Battle::HitDamage(const Fighter& source, const Fighter& target) const {
  return rules::WithBonuses(
      rules::PhysicalDamage(StatOf(source, KindOf(source).mainStat), source.count, target.defense),
      source.attackBonus, target.defenseBonus);
}

// Records the target as it is at the time of the call, so it must be called after the damage is
// applied. The effects are copied and left unset when there are none.
battle_engine::HitPtr Battle::HitOf(const Fighter& target, HitResultType type) const {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = target.pos;
  hit->Hp = target.hp;
  hit->GuildPoints = target.gild;
  // The result holds a 32-bit count, so a larger stack is reported as the 32-bit maximum while the
  // fighter keeps its real count.
  hit->Count = static_cast<std::int32_t>(
      std::min<std::int64_t>(target.count, std::numeric_limits<std::int32_t>::max()));
  hit->Type = type;
  if (!target.effects.empty()) {
    battle_engine::EffectList effects;
    for (const LastingEffect& effect : target.effects) effects.push_back(effect.effect);
    hit->Effects = std::move(effects);
  }
  return hit;
}

// Takes damage off and reports the state afterwards. Negative damage counts as zero, so this never
// heals. It does not handle death: the caller has to check Alive and call Fallen.
battle_engine::HitPtr Battle::Wound(Fighter& target, std::int64_t damage, HitResultType type) {
  damage = std::max<std::int64_t>(damage, 0);
  if (Pooled(target)) {
    // The boss's hp mirrors the shared pool. Its count stays whole while anything is left in the
    // pool and drops to 0 with the last point, whereas other cards lose units as their hp falls.
    _state.bossPool = std::max<std::int64_t>(_state.bossPool - damage, 0);
    target.hp = _state.bossPool;
    if (target.hp == 0) target.count = 0;
  } else {
    target.hp = std::max<std::int64_t>(target.hp - damage, 0);
    target.count = rules::CountAfter(target.hp, target.unitHp);
  }
  return HitOf(target, type);
}

// Runs the death abilities until one passes its roll and is performed; the later ones are then not
// rolled. A card that dies silenced triggers none of them.
void Battle::Fallen(Fighter& card, Results& out) {
  card.effects.clear();
  card.count = 0;
  if (card.silenced > 0) return;
  for (const AbilityRule* rule : AbilitiesOf(card, AbilityTrigger::Upondead)) {
    if (_random.Percent(rule->chance) && Perform(card, *rule, out)) break;
  }
}

// Resolves one strike in a fixed order: dodge, defence, wound, then the target's buffs if it lives
// or its death abilities if it does not. Whatever the target does is nested inside the strike's
// own result.
void Battle::PhysicalAttack(Fighter& source, Fighter& target, Results& out) {
  battle_engine::Attack attack;
  attack.Source = KindOf(source).mainStat;
  // The attack records the damage before any defence. What was really lost shows in the hit points
  // of the hit.
  attack.Damage = attack.PureDamage = HitDamage(source, target);
  attack.IsGuildBreaker = Has(source, CardStatusMask::GuildBreaker);
  attack.MissChance =
      rules::WithDodgeBonus(rules::DodgeChance(source.agility, target.agility), target.dodgeBonus);
  // A dodge ends the strike before any reaction is rolled, and the hit reports the target
  // unchanged.
  if (_random.Percent(attack.MissChance)) {
    out.push_back(std::make_shared<battle_engine::PhysicalAttackResult>(
        attack, HitOf(target, HitResultType::Dodged), std::nullopt));
    return;
  }
  Results reactions;
  std::int64_t damage = attack.Damage;
  HitResultType type = HitResultType::Damaged;
  if (target.silenced == 0) {
    for (const AbilityRule* rule : AbilitiesOf(target, AbilityTrigger::Reactive)) {
      // The type is tested first, so other reactive rules draw nothing from the random stream
      // here. The first defence that passes its roll is the only one that reduces the damage.
      if (rule->type != AbilityType::Defence || !_random.Percent(rule->chance)) continue;
      damage -= rules::Share(damage, rule->amount);
      type = HitResultType::Protected;
      auto defence = std::make_shared<battle_engine::PlainResult>(AbilityType::Defence);
      defence->SetSource(battle_engine::AbilitySource::Config);
      defence->SetTrigger(AbilityTrigger::Reactive);
      defence->SetAbilityId(rule->id);
      reactions.push_back(std::move(defence));
      break;
    }
  }
  battle_engine::HitPtr hit = Wound(target, damage, type);
  if (target.Alive()) {
    // Unlike defence, every self-buff that passes its roll takes effect, and it comes too late to
    // soften this strike.
    if (target.silenced == 0) {
      for (const AbilityRule* rule : AbilitiesOf(target, AbilityTrigger::Reactive)) {
        if (rule->type == AbilityType::BuffSelfStats && _random.Percent(rule->chance))
          BuffSelf(target, *rule, reactions);
      }
    }
  } else {
    Fallen(target, reactions);
  }
  out.push_back(std::make_shared<battle_engine::PhysicalAttackResult>(
      attack, std::move(hit),
      reactions.empty() ? std::nullopt : std::optional<Results>(std::move(reactions))));
}

// Applies each lasting effect once and takes a round off it. An effect with 1 round left still
// does its damage now and is then removed. The loop stops as soon as the card dies, and Fallen
// runs once after it.
void Battle::TickEffects(Fighter& card, Results& out) {
  for (std::size_t i = 0; i < card.effects.size() && card.Alive();) {
    LastingEffect& effect = card.effects[i];
    const std::int64_t before = card.hp;
    Wound(card, effect.damage, HitResultType::Damaged);
    // Copied because the erase below can invalidate the reference, while the result still needs
    // the kind.
    const battle_engine::Effect kind = effect.effect;
    if (--effect.rounds <= 0) {
      // The next effect moves into index i after an erase, so the index advances only when the
      // effect stays.
      card.effects.erase(card.effects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
    battle_engine::EffectList left;
    for (const LastingEffect& still : card.effects) left.push_back(still.effect);
    out.push_back(
        std::make_shared<battle_engine::AbstractEffectResult>(kind, before, card.hp, std::move(left)));
  }
  if (!card.Alive()) Fallen(card, out);
}

// Returns true when an active ability was performed, which takes the place of the strike. A
// silenced card returns false and so still strikes.
bool Battle::TryActive(Fighter& card, Results& out) {
  if (card.silenced > 0) {
    // The turn that ends the silence is itself still silent. With silenced at 2, this turn and the
    // next pass without an ability, and the one after may use one.
    if (--card.silenced == 0)
      card.status = static_cast<CardStatusMask>(battle_engine::ToUnderlying(card.status) &
                                                ~battle_engine::ToUnderlying(CardStatusMask::Silent));
    return false;
  }
  for (const AbilityRule* rule : AbilitiesOf(card, AbilityTrigger::Active)) {
    if (_random.Percent(rule->chance) && Perform(card, *rule, out)) return true;
  }
  return false;
}

void Battle::Turn(Fighter& card, Results& out) {
  ++card.rounds;
  TickEffects(card, out);
  // Lasting effects may have killed the card, in which case it does nothing more this turn.
  if (!card.Alive() || TryActive(card, out)) return;
  if (Fighter* target = TargetFor(card)) PhysicalAttack(card, *target, out);
}

void Battle::CheckEnd() {
  if (_state.finished) return;
  auto standing = [this](std::int32_t side) {
    if (AnyStanding(side)) return true;
    // In step mode a side with nobody standing is not beaten while cards still wait in its queue.
    return _state.mode == BattleMode::Step && !_state.sides[static_cast<std::size_t>(side)].queue.empty();
  };
  const bool attackers = standing(0);
  // An empty pool beats the defenders even if escorts are still standing.
  const bool defenders = standing(1) && !(_state.mode == BattleMode::Boss && _state.bossPool <= 0);
  if (attackers && defenders) return;
  _state.finished = true;
  // Reached only when at least one side is out. If both are, nobody wins.
  _state.winner = attackers ? ArenaWinner::Attacker : defenders ? ArenaWinner::Defender : ArenaWinner::None;
}

// At the limit a boss battle goes to the defender and other battles end without a winner. Step
// battles are not ended by the limit.
void Battle::EndAtLimit() {
  if (_state.finished || _state.mode == BattleMode::Step) return;
  _state.finished = true;
  _state.winner = _state.mode == BattleMode::Boss ? ArenaWinner::Defender : ArenaWinner::None;
}

battle_engine::RoundResult Battle::PlayRound() {
  ++_state.round;
  std::vector<battle_engine::RoundContentPtr> contents;
  for (Fighter* card : TurnOrder()) {
    if (_state.finished) break;
    // The order was fixed when the round began, so a card in it may have died since. A card marked
    // as entered in this round sits it out.
    if (!card->Alive() || card->entered == _state.round) continue;
    Results out;
    Turn(*card, out);
    if (!out.empty())
      contents.push_back(std::make_shared<battle_engine::AttackResult>(card->pos, std::move(out)));
    // Checked after every turn, so the remaining cards do not act once the battle is decided.
    CheckEnd();
  }
  // A limit of zero or less means none. With a limit of 10, the tenth round is played through
  // before the battle is ended.
  if (_state.roundLimit > 0 && _state.round >= _state.roundLimit) EndAtLimit();
  // Stored so that the next battle object built on this state continues the stream instead of
  // repeating its rolls.
  _state.random = _random.State();
  return battle_engine::RoundResult(std::move(contents));
}

battle_engine::RoundResult Battle::Opening() {
  std::vector<battle_engine::RoundContentPtr> contents;
  std::vector<battle_engine::BonusDelta> deltas;
  // Bonuses come before the turn order because they may raise agility. They change the stats in
  // place, so running the opening twice would add them twice.
  std::vector<battle_engine::BonusData> datas = Bonuses(deltas);
  if (!datas.empty())
    contents.push_back(std::make_shared<battle_engine::BonusResult>(std::move(datas), std::move(deltas)));
  for (Fighter* card : TurnOrder()) {
    Results out;
    // The loop does not stop at a success: every opening ability gets its own roll.
    for (const AbilityRule* rule : AbilitiesOf(*card, AbilityTrigger::Opening)) {
      if (_random.Percent(rule->chance)) Perform(*card, *rule, out);
    }
    if (!out.empty())
      contents.push_back(std::make_shared<battle_engine::AttackResult>(card->pos, std::move(out)));
  }
  CheckEnd();
  _state.random = _random.State();
  return battle_engine::RoundResult(std::move(contents));
}

// Raises the standing cards' stats by the highest rung each side reaches on each ladder and logs
// the new values. Each share is taken from the current value, so bonuses from several ladders
// compound.
std::vector<battle_engine::BonusData> Battle::Bonuses(std::vector<battle_engine::BonusDelta>& deltas) {
  std::vector<battle_engine::BonusData> datas;
  for (std::int32_t side = 0; side < 2; ++side) {
    std::vector<Fighter*> cards = Standing(side);
    std::vector<std::shared_ptr<const config::BattlerHeroEntry>> entries;
    for (const Fighter* card : cards) entries.push_back(KindOf(*card).entry);
    const std::vector<std::int32_t>& unlocked = _state.sides[static_cast<std::size_t>(side)].unlocked;
    for (const BonusLadder& ladder : _catalogue.Ladders()) {
      const config::BattlerBonusEntry* reached = nullptr;
      std::int32_t progress = 0;
      // A locked alliance opens only for a side whose items unlocked its group.
      const bool open = std::ranges::find(unlocked, ladder.group) != unlocked.end();
      for (const auto& bonus : ladder.bonuses) {
        // The climb ends at the first rung that is locked, has no condition or is not met. If the
        // first two rungs hold and the third fails, only the second one's stats apply, not the sum
        // of both.
        if (!bonus->Condition || (bonus->Locked && !open)) break;
        const auto check = config::BattlerBonusesConfig::CheckCondition(*bonus->Condition, entries, {});
        if (!check.Checked || check.Progress < bonus->Condition->MaxProgress()) break;
        reached = bonus.get();
        progress = check.Progress;
      }
      if (reached == nullptr) continue;
      datas.emplace_back(reached->ID, side, battle_engine::BonusState::Added, progress);
      for (Fighter* card : cards) {
        const CardKind& kind = KindOf(*card);
        const auto* byClass = dynamic_cast<const battle_engine::ClassCondition*>(reached->Condition.get());
        const auto* byRace = dynamic_cast<const battle_engine::RaceCondition*>(reached->Condition.get());
        // A class or race bonus raises only the cards that match it. A bonus with any other kind
        // of condition raises every standing card of the side.
        if (byClass && !kind.klass.Contains(byClass->Value)) continue;
        if (byRace && !kind.race.Contains(byRace->Value)) continue;
        battle_engine::StatMap stats;
        for (const auto& [stat, percent] : reached->Stats) {
          for (StatType one : battle_engine::Stats::Enumerate(stat)) {
            std::int64_t* value = one == StatType::ATK   ? &card->attack
                                  : one == StatType::WIS ? &card->wisdom
                                  : one == StatType::AGI ? &card->agility
                                  : one == StatType::DEF ? &card->defense
                                  : one == StatType::HP  ? &card->unitHp
                                  : one == StatType::POW ? &card->power
                                                         : nullptr;
            // The boss's hit points belong to the shared pool, so a hit point bonus passes it by.
            if (value == nullptr || (one == StatType::HP && Pooled(*card))) continue;
            *value += rules::Share(*value, percent);
            // The stack is refilled from its new unit size: 3 units raised from 100 to 120 have hp
            // 360. Damage taken earlier would be lost, so bonuses belong before the first wound.
            if (one == StatType::HP) card->hp = SaturatingProduct(card->unitHp, card->count);
            stats.Set(one, *value);
          }
        }
        // A card none of whose stats changed gets no delta, though the bonus itself is already
        // logged for the side.
        if (stats.empty()) continue;
        battle_engine::BonusDelta delta;
        delta.Position = card->pos;
        delta.Status = StatusOf(*card);
        delta.Stats = std::move(stats);
        delta.Hp = card->hp;
        deltas.push_back(std::move(delta));
      }
    }
  }
  return datas;
}

// Starts from a copy of the kind's config, or its boss variant, and overwrites it with the
// fighter's present values.
battle_engine::CardConfig Battle::ConfigOf(const Fighter& fighter) const {
  const CardKind& kind = KindOf(fighter);
  battle_engine::CardConfig config = _state.mode == BattleMode::Boss ? kind.bossConfig : kind.config;
  if (!fighter.granted.empty()) {
    // The log lists what the talents and runes give after the card's own abilities.
    Json dict = config.ToDict();
    Json::Array abilities;
    for (std::int32_t id : config.Abilities()) abilities.emplace_back(id);
    for (std::int32_t id : fighter.granted) abilities.emplace_back(id);
    dict.Set("abils", Json(std::move(abilities)));
    config = battle_engine::CardConfig::FromDict(dict);
  }
  // These values are set after the config may have been rebuilt from its dictionary, so that they
  // end up in the final one.
  config.Replace(kind.klass, kind.race, fighter.status);
  if (fighter.attackBonus != 0) config.Set(StatType::ATK_BONUS, fighter.attackBonus);
  if (fighter.defenseBonus != 0) config.Set(StatType::DEF_BONUS, fighter.defenseBonus);
  if (fighter.dodgeBonus != 0) config.Set(StatType::DODGE_BONUS, fighter.dodgeBonus);
  config.Set(StatType::ATK, fighter.attack);
  config.Set(StatType::WIS, fighter.wisdom);
  config.Set(StatType::AGI, fighter.agility);
  config.Set(StatType::DEF, fighter.defense);
  config.Set(StatType::HP, fighter.unitHp);
  config.Set(StatType::POW, fighter.power);
  return config;
}

Json Battle::CardDict(const Fighter& fighter) const {
  Json dict = Json::MakeObject();
  dict.Set("config", ConfigOf(fighter).ToDict());
  dict.Set("stars", fighter.stars);
  dict.Set("guild_rank", fighter.gild);
  dict.Set("rarity", fighter.rarity);
  dict.Set("valor_rank", fighter.valor);
  dict.Set("count", fighter.count);
  // This is the whole stack's hit points; the config above carries those of a single unit.
  dict.Set("current_hp", fighter.hp);
  if (!fighter.owner.empty()) dict.Set("user_id", fighter.owner);
  if (fighter.unitId != 0) dict.Set("unit_id", fighter.unitId);
  return dict;
}

void Battle::WriteSnapshot(generic::JsonWriter& out, const Fighter& fighter) const {
  // Every card of every step of a realm battle is written so: straight to the step's text.
  const auto card = [&](std::string_view key, bool current) {
    // Both objects show the fighter as it is now. They differ only in current_hp, which just the
    // second one has.
    out.Key(key)
        .BeginObject()
        .Member("stars", fighter.stars)
        .Member("guild_rank", fighter.gild)
        .Member("rarity", fighter.rarity)
        .Member("valor_rank", fighter.valor)
        .Member("count", fighter.count);
    if (current) out.Member("current_hp", fighter.hp);
    out.EndObject();
  };
  out.BeginObject().Key("conf");
  ConfigOf(fighter).Write(out);
  card("base", false);
  card("curr", true);
  // The joined mask is written, so flags that come from the card's kind appear too.
  out.Member("status", battle_engine::ToUnderlying(StatusOf(fighter)));
  if (!fighter.owner.empty()) out.Member("user_id", fighter.owner);
  // Written even when it is 0, whereas CardDict leaves the unit id out in that case.
  out.Member("id", fighter.unitId);
  if (!fighter.effects.empty()) {
    out.Key("efcts").BeginArray();
    for (const LastingEffect& effect : fighter.effects) out.Value(battle_engine::ToUnderlying(effect.effect));
    out.EndArray();
  }
  out.Member("atk", fighter.attack)
      .Member("wis", fighter.wisdom)
      .Member("agi", fighter.agility)
      .Member("def", fighter.defense)
      .Member("hp", fighter.unitHp)
      .Member("pow", fighter.power)
      .EndObject();
}

}  // namespace orvik::local_server::battle
