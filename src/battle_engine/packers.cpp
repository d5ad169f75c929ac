/*
 * Shortens battle results in two ways. Packer walks a list of ability results and merges
 * neighbouring opening buffs into one packed result, while RecursivePacker rebuilds results that
 * carry nested lists and sends those lists back through Packer. Compressor works a level higher,
 * on the contents of a round, and joins neighbouring attacks on the same card into one group.
 * Order is kept throughout, and the rebuilt results are new objects, so the input lists stay as
 * they were.
 */
#include "battle_engine/packers.h"

namespace orvik::battle_engine {

namespace {

// Types listed here must arrive as BuffSelfSilmpleResult, because Merge casts to that class and
// throws otherwise.
bool IsSelfBuffType(AbilityType type) {
  switch (type) {
    case AbilityType::BuffRaceHunter:
    case AbilityType::BuffRaceHunterMult:
    case AbilityType::BuffClassHunter:
    case AbilityType::BuffSelfStats:
    case AbilityType::BuffAddStatSelf:
    case AbilityType::BuffRaceAlly:
      return true;
    default:
      return false;
  }
}

// The counterpart for buffs on other cards; Merge expects these types to be BuffSimpleResult. No
// type is in both lists, so a result has at most one kind of pack.
bool IsTargetBuffType(AbilityType type) {
  switch (type) {
    case AbilityType::BuffAllStats:
    case AbilityType::BuffRaceStats:
    case AbilityType::BuffClassStats:
    case AbilityType::BuffStats:
    case AbilityType::BuffStatsRelatively:
    case AbilityType::BuffTeamVersusRace:
    case AbilityType::BuffTeamRace:
    case AbilityType::BuffTeamClass:
      return true;
    default:
      return false;
  }
}

// Both conditions must hold: a Bonus result with any other trigger stays unmerged.
bool IsOpeningExtra(AbilitySource source, AbilityTrigger trigger) {
  return (source == AbilitySource::Extra || source == AbilitySource::Bonus) &&
         trigger == AbilityTrigger::Opening;
}

// Carries over the fields that the rebuilt results do not get through their constructors; without
// it a packed copy would lose its source, trigger and ability id.
void CopyCommon(const AbstractAbilityResult& from, AbstractAbilityResult& to) {
  to.SetSource(from.Source());
  to.SetTrigger(from.Trigger());
  to.SetAbilityId(from.AbilityId());
}

MorphData PackMorph(const MorphData& data) {
  MorphData packed = data;
  // Replaces the copied openings with their packed form, which is where packing descends a level.
  packed.OpeningAbilityResult = Packer::Pack(data.OpeningAbilityResult);
  return packed;
}

SpawnPtr PackSpawn(const SpawnData& data) {
  auto packed = std::make_shared<SpawnData>(data);
  // Writes the packed morph part over the base of the copy, leaving the spawn's own fields as
  // copied.
  static_cast<MorphData&>(*packed) = PackMorph(data);
  return packed;
}

bool IsGroupableAttack(AbilityType type) {
  switch (type) {
    case AbilityType::PhysicalAttack:
    case AbilityType::AtkAbsorbBonus:
    case AbilityType::AtkBonus:
    case AbilityType::AtkRaceBonus:
    case AbilityType::AtkforkBonus:
    case AbilityType::AtkFixedDamage:
      return true;
    default:
      return false;
  }
}

bool IsHarmlessReaction(AbilityType type) {
  return type == AbilityType::BuffSelfStats || type == AbilityType::Defence;
}

}  // namespace

// Sets the source and trigger that its merged results share. The SelfPacked type is itself not
// mergeable, so packing an already packed list passes this result through.
SelfPackedAbilityResult::SelfPackedAbilityResult() : AbstractAbilityResult(AbilityType::SelfPacked) {
  SetAbilityId(-10);
  SetSource(AbilitySource::Extra);
  SetTrigger(AbilityTrigger::Opening);
}

bool SelfPackedAbilityResult::IsSupported(AbilityType type) {
  return IsSelfBuffType(type) || type == AbilityType::AddPassive;
}
bool SelfPackedAbilityResult::IsSupported(AbilitySource source, AbilityTrigger trigger) {
  return IsOpeningExtra(source, trigger);
}
bool SelfPackedAbilityResult::IsSupported(const AbstractAbilityResult& result) {
  return IsSupported(result.GetAbilityType()) && IsSupported(result.Source(), result.Trigger());
}

// Later results win. Merging Hp 100 with a stat of 10, then Hp 120 without stats, leaves Hp 120
// and the stat still 10. An AddPassive replaces the earlier status and does not combine with it.
void SelfPackedAbilityResult::Merge(const AbstractAbilityResult& result) {
  AbilityType type = result.GetAbilityType();
  if (IsSelfBuffType(type)) {
    if (auto* buff = dynamic_cast<const BuffSelfSilmpleResult*>(&result)) {
      Hp = buff->Hp;
      // A buff without stats names none.
      if (buff->BuffedStats)
        for (const auto& [stat, value] : *buff->BuffedStats) Stats.Set(stat, value);
      // The flags record which parts were supplied. A buff sets both of its flags even when it
      // names no stats.
      PackedHp = true;
      PackedStats = true;
      return;
    }
  } else if (type == AbilityType::AddPassive) {
    if (auto* passive = dynamic_cast<const AddPassiveResult*>(&result)) {
      Status = passive->StatusMask;
      PackedStatus = true;
      return;
    }
  }
  // Reached by an unsupported type and also by a supported type whose object is of another class.
  throw NotImplementedError("[SelfPackedAbilityResult] Can not merge: " + NameOrNumber(type));
}

void SelfPackedAbilityResult::WriteBody(Json&, const AbilityKind&) const {
  throw NotImplementedError("Packed results have no log form");
}

TargetPackedAbilityResult::TargetPackedAbilityResult() : AbstractAbilityResult(AbilityType::TargetPacked) {
  SetAbilityId(-11);
  SetSource(AbilitySource::Extra);
  SetTrigger(AbilityTrigger::Opening);
}

bool TargetPackedAbilityResult::IsSupported(AbilityType type) { return IsTargetBuffType(type); }
bool TargetPackedAbilityResult::IsSupported(AbilitySource source, AbilityTrigger trigger) {
  return IsOpeningExtra(source, trigger);
}
bool TargetPackedAbilityResult::IsSupported(const AbstractAbilityResult& result) {
  return IsSupported(result.GetAbilityType()) && IsSupported(result.Source(), result.Trigger());
}

// Folds the buffs into one record per card position, so a card buffed by several results appears
// once.
void TargetPackedAbilityResult::Merge(const AbstractAbilityResult& result) {
  auto* buffs =
      IsTargetBuffType(result.GetAbilityType()) ? dynamic_cast<const BuffSimpleResult*>(&result) : nullptr;
  if (!buffs)
    throw NotImplementedError("[TargetPackedAbilityResult] Can not merge: " +
                              NameOrNumber(result.GetAbilityType()));
  for (const auto& b : buffs->BuffedCards) {
    BuffPtr* old = BuffedCards.Find(b->Position);
    if (!old) {
      // The first record for a card is shared with its source result, not copied. A second one
      // therefore builds a new record instead of changing the stored one.
      BuffedCards.Set(b->Position, b);
      continue;
    }
    // The newer value wins per stat; a record without stats counts as naming none.
    auto merged = std::make_shared<BuffResult>();
    merged->Position = b->Position;
    merged->Hp = b->Hp;
    if (b->Stats || (*old)->Stats) {
      // Starts from the newer stats and fills the gaps from the older ones: old {a: 5, b: 7} with
      // new {b: 9} gives {b: 9, a: 5}. Hp is taken from the newer record alone. If neither has
      // stats, the merged record has none.
      StatMap stats = b->Stats ? *b->Stats : StatMap{};
      if ((*old)->Stats)
        for (const auto& [stat, value] : *(*old)->Stats)
          if (!stats.Contains(stat)) stats.Set(stat, value);
      merged->Stats = std::move(stats);
    }
    *old = std::move(merged);
  }
}

void TargetPackedAbilityResult::WriteBody(Json&, const AbilityKind&) const {
  throw NotImplementedError("Packed results have no log form");
}

void TargetPackedAbilityResult::AffectedCardsData(std::vector<int32_t>& out) const {
  for (const auto& [pos, buff] : BuffedCards) out.push_back(pos);
}

// Merges only unbroken runs of one kind, since moving a result past another would change the order
// of events. Two self buffs, a target buff and a self buff become SelfPacked, TargetPacked,
// SelfPacked.
AbilityResultList Packer::Pack(const AbilityResultList& results) {
  AbilityResultList out;
  out.reserve(results.size());
  // Only a packed result made by this call takes further merges.
  AbstractAbilityResult* open = nullptr;
  for (AbilityResultPtr r : results) {
    // Tested before the type, so an unpackable result is kept as it is, nested lists included, and
    // also ends the current run.
    if (PackerPolicy::IsUnpackable(r->AbilityId())) {
      out.push_back(std::move(r));
      open = nullptr;
      continue;
    }
    const bool self = SelfPackedAbilityResult::IsSupported(*r);
    if (self || TargetPackedAbilityResult::IsSupported(*r)) {
      AbilityType packType = self ? AbilityType::SelfPacked : AbilityType::TargetPacked;
      if (!open || open->GetAbilityType() != packType) {
        AbilityResultPtr created;
        if (self) {
          created = std::make_shared<SelfPackedAbilityResult>();
        } else {
          created = std::make_shared<TargetPackedAbilityResult>();
        }
        // `out` owns the object and `open` only watches it. Growth of the vector moves the shared
        // pointers, not the result, so the raw pointer stays valid.
        open = created.get();
        out.push_back(std::move(created));
      }
      if (self) {
        // The cast relies on the check above, which guarantees that `open` has the matching pack
        // type.
        static_cast<SelfPackedAbilityResult*>(open)->Merge(*r);
      } else {
        static_cast<TargetPackedAbilityResult*>(open)->Merge(*r);
      }
      continue;
    }
    // `r` is the loop's own copy of the pointer, so replacing it leaves the input list unchanged.
    if (RecursivePacker::IsSupported(*r)) r = RecursivePacker::Pack(r);
    out.push_back(std::move(r));
    open = nullptr;
  }
  return out;
}

// Absent stays absent, so packed data still tells "no list" from "empty list".
std::optional<AbilityResultList> Packer::Pack(const std::optional<AbilityResultList>& results) {
  if (!results) return std::nullopt;
  return Pack(*results);
}

std::shared_ptr<AttackResult> Packer::Pack(const AttackResult& attackResult) {
  return attackResult.Clone([](const AbilityResultList& list) { return Packer::Pack(list); });
}

RoundContentPtr Packer::Pack(const RoundContentPtr& content) {
  if (content->Type() == ContentType::AttackResult)
    if (auto* attack = dynamic_cast<const AttackResult*>(content.get())) return Pack(*attack);
  // Content other than an attack is shared with the original round, not copied.
  return content;
}

std::shared_ptr<RoundResult> Packer::Pack(const RoundResult& roundResult) {
  std::vector<RoundContentPtr> contents;
  contents.reserve(roundResult.Contents().size());
  for (const auto& c : roundResult.Contents()) contents.push_back(Pack(c));
  return std::make_shared<RoundResult>(std::move(contents));
}

// Must agree with the casts in Pack: a type added here without a matching branch there ends in
// NotImplementedError.
bool RecursivePacker::IsSupported(AbilityType type) {
  switch (type) {
    case AbilityType::PhysicalAttack:
    case AbilityType::Morph:
    case AbilityType::MorphEnemy:
    case AbilityType::MorphAlly:
    case AbilityType::MorphCustom:
    case AbilityType::Rise:
    case AbilityType::Shapeshift:
    case AbilityType::Revive:
    case AbilityType::Summon:
    case AbilityType::SummonDead:
    case AbilityType::SummonCopy:
    case AbilityType::Spawn:
    case AbilityType::SpawnFromQueue:
      return true;
    default:
      return false;
  }
}

// Finds the concrete class by casting, rebuilds it with packed nested lists and copies the common
// fields last. Recursion ends at results whose nested lists are absent or empty, or hold nothing
// that nests further.
AbilityResultPtr RecursivePacker::Pack(const AbilityResultPtr& result) {
  AbilityResultPtr packed;
  if (!IsSupported(*result)) {
    packed = nullptr;
  } else if (auto* attack = dynamic_cast<const PhysicalAttackResult*>(result.get())) {
    packed = std::make_shared<PhysicalAttackResult>(attack->Attack, attack->TargetCard,
                                                    Packer::Pack(attack->ReactiveAbilityResult));
  } else if (auto* morph = dynamic_cast<const AbstractMorphResult*>(result.get())) {
    packed = std::make_shared<AbstractMorphResult>(
        morph->GetAbilityType(), std::make_shared<MorphData>(PackMorph(*morph->Data)), morph->Target);
  } else if (auto* many = dynamic_cast<const AbstractMorphManyResult*>(result.get())) {
    std::vector<MorphPtr> cards;
    cards.reserve(many->MorphedCards.size());
    for (const auto& m : many->MorphedCards) cards.push_back(std::make_shared<MorphData>(PackMorph(*m)));
    packed = std::make_shared<AbstractMorphManyResult>(many->GetAbilityType(), std::move(cards));
  } else if (auto* summoned = dynamic_cast<const SummonResult*>(result.get())) {
    std::vector<MorphPtr> cards;
    cards.reserve(summoned->SummonedCards.size());
    for (const auto& m : summoned->SummonedCards) cards.push_back(std::make_shared<MorphData>(PackMorph(*m)));
    packed = std::make_shared<SummonResult>(std::move(cards));
  } else if (auto* revive = dynamic_cast<const ReviveResult*>(result.get())) {
    std::vector<std::shared_ptr<const ReviveData>> cards;
    cards.reserve(revive->RevivedCards.size());
    for (const auto& d : revive->RevivedCards) {
      auto copy = std::make_shared<ReviveData>(*d);
      copy->Openings = Packer::Pack(d->Openings);
      cards.push_back(std::move(copy));
    }
    packed = std::make_shared<ReviveResult>(std::move(cards));
  } else if (auto* summon = dynamic_cast<const SummonSpawnResult*>(result.get())) {
    std::vector<SpawnPtr> cards;
    cards.reserve(summon->SpawnedCards.size());
    for (const auto& s : summon->SpawnedCards) cards.push_back(PackSpawn(*s));
    packed = std::make_shared<SummonSpawnResult>(summon->GetAbilityType(), std::move(cards));
  } else if (auto* spawn = dynamic_cast<const SpawnResult*>(result.get())) {
    packed = std::make_shared<SpawnResult>(PackSpawn(*spawn->Data), spawn->GetAbilityType(), spawn->UnitId);
  }
  // Covers both an unsupported type and a supported type whose object matches none of the classes
  // above.
  if (!packed)
    throw NotImplementedError("[RecursivePacker] Can not pack: " + NameOrNumber(result->GetAbilityType()));
  CopyCommon(*result, *packed);
  return packed;
}

// Returns the position of the card on which an attack may be grouped, or -1 when it must stand
// alone. Pack treats any negative key as not groupable.
int32_t Compressor::Check(const AbstractRoundContent& content) {
  auto* attack =
      content.Type() == ContentType::AttackResult ? dynamic_cast<const AttackResult*>(&content) : nullptr;
  // A group keeps just one ability result per attacker, so an attack with more would lose the
  // rest.
  if (!attack || attack->AbilityResults.size() != 1) return -1;
  const AbstractAbilityResult& x = *attack->AbilityResults.front();
  if (PackerPolicy::IsUnpackable(x.AbilityId()) || !IsGroupableAttack(x.GetAbilityType())) return -1;
  if (x.GetAbilityType() == AbilityType::PhysicalAttack) {
    auto* physical = dynamic_cast<const PhysicalAttackResult*>(&x);
    // An attack without a target card cannot be grouped on one.
    if (!physical || !physical->TargetCard || physical->TargetCard->Hp < 1) return -1;
    if (physical->ReactiveAbilityResult)
      for (const auto& r : *physical->ReactiveAbilityResult)
        if (!IsHarmlessReaction(r->GetAbilityType())) return -1;
    return physical->TargetCard->CardPos;
  }
  auto* simple = dynamic_cast<const AttackSimpleResult*>(&x);
  // Looks at the last hit, so a series that ends with the card at 0 Hp or less stays separate.
  if (!simple || simple->AttackedCards.empty() || simple->AttackedCards.back()->Hp <= 0) return -1;
  int32_t first = simple->AttackedCards.front()->CardPos;
  // All hits must fall on one card: positions 5, 5 give key 5, while 5, 6 give -1.
  for (const auto& h : simple->AttackedCards)
    if (h->CardPos != first) return -1;
  return first;
}

// Computes a key per content, then joins neighbours with equal keys. Keys 3, 3, -1, 3 give one
// group of two followed by the last two contents unchanged.
std::shared_ptr<RoundResult> Compressor::Pack(const std::shared_ptr<RoundResult>& roundResult) {
  const auto& contents = roundResult->Contents();
  std::vector<int32_t> keys;
  keys.reserve(contents.size());
  bool any = false;
  for (const auto& c : contents) {
    keys.push_back(Check(*c));
    any = any || keys.back() >= 0;
  }
  // With no groupable content the same round object is returned, so callers must not count on
  // getting a copy.
  if (!any) return roundResult;

  std::vector<RoundContentPtr> out;
  out.reserve(contents.size());
  size_t i = 0;
  while (i < contents.size()) {
    size_t end = i + 1;
    if (keys[i] >= 0)
      while (end < contents.size() && keys[end] == keys[i]) ++end;
    // A lone attack gains nothing from a group and is passed on as it is.
    if (end - i < 2) {
      out.push_back(contents[i]);
      i = end;
      continue;
    }
    std::vector<int32_t> attackers;
    AbilityResultList attacks;
    for (size_t j = i; j < end; ++j) {
      // Needs no check: a key of 0 or more means that Check already found an AttackResult with
      // exactly one ability result, which also makes front() valid below.
      const auto& attack = static_cast<const AttackResult&>(*contents[j]);
      // Both lists grow together, so the attacker at one index belongs to the attack at the same
      // index.
      attackers.push_back(attack.SourceCardID);
      attacks.push_back(attack.AbilityResults.front());
    }
    auto group = std::make_shared<AttackGroupResult>(std::move(attackers), std::move(attacks));
    // The group takes the index of its first attack; the indexes of the others are not kept in it.
    group->SetIndex(contents[i]->Index());
    out.push_back(std::move(group));
    i = end;
  }
  return std::make_shared<RoundResult>(std::move(out));
}

}  // namespace orvik::battle_engine
