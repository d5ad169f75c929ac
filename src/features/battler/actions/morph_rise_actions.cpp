/*
 * Turns a battle result into the playback of cards that take a new form or enter a slot. Filling
 * reads the result's records and prepares, for the affected cards, new card data and a closure
 * that alters a card's snapshot of a given kind; the routines then play the effects and apply the
 * change to what is shown. Morphs change the cards in the return phase, while rises, summons and
 * spawns change them inside the start, after waiting for the old card's crash. In both, data goes
 * in first, then chance and owner, and the record's opening hit points and stats come last.
 */
#include "features/battler/actions/morph_rise_actions.h"

#include <algorithm>
#include <cctype>

#include "features/battler/actions/lasting_damage_actions.h"
#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::HitResultType;

namespace {

// An empty string counts as blank too, because all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can give for
// bytes above 127.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Maps a blank owner to the model's own empty-owner id, so callers can pass on an absent owner
// without checking it first.
std::string OwnerOrEmpty(const std::string& owner) {
  return Blank(owner) ? model::CardSnapshot::EmptyOwnerId() : owner;
}

// MorphRecords and GetEffect both rely on this list: a type added here is read as a many-card
// result and played with the multiparam effect.
bool IsChangeType(AbilityType type) {
  switch (type) {
    case AbilityType::ChangeRace:
    case AbilityType::ChangeClass:
    case AbilityType::AddRace:
    case AbilityType::AddClass:
    case AbilityType::AddClassToRace:
      return true;
    default:
      return false;
  }
}

// The morph records of a result by its type; none for another kind or when any record is absent.
std::vector<battle_engine::MorphPtr> MorphRecords(const battle_engine::AbilityResultPtr& result,
                                                  std::int32_t* shapeshiftFrom) {
  // Writes through shapeshiftFrom for Shapeshift alone, so the caller must set a starting value
  // and pass a valid pointer.
  if (result == nullptr) return {};
  const AbilityType type = result->GetAbilityType();
  std::vector<battle_engine::MorphPtr> records;
  if (type == AbilityType::Morph || type == AbilityType::Shapeshift) {
    const auto* one = dynamic_cast<const battle_engine::AbstractMorphResult*>(result.get());
    if (one == nullptr) return {};
    // Set before the record is checked, so a Shapeshift without a record still reports its source
    // slot next to an empty list.
    if (type == AbilityType::Shapeshift) *shapeshiftFrom = one->Target;
    records.push_back(one->Data);
  } else if (type == AbilityType::MorphEnemy || type == AbilityType::MorphAlly ||
             type == AbilityType::MorphCustom || IsChangeType(type)) {
    const auto* many = dynamic_cast<const battle_engine::AbstractMorphManyResult*>(result.get());
    if (many == nullptr) return {};
    records = many->MorphedCards;
  }
  // One null drops the whole list, not just that entry. Callers may therefore dereference what
  // they get without a check.
  if (std::any_of(records.begin(), records.end(), [](const auto& r) { return r == nullptr; })) return {};
  return records;
}

// Whose snapshot a morphed card takes its rarity, stars, valor, cap and guild points from.
const BattlerCard* BaseCardOf(AbilityType type, const BattlerCard* self, const BattlerCard* morphed,
                              const BattlerCard* shapeshiftFrom) {
  // Morph and MorphAlly build on the acting card and Shapeshift on the card it names. The
  // remaining kinds, such as MorphEnemy or ChangeRace, keep the morphed card as its own base.
  if (type == AbilityType::Morph || type == AbilityType::MorphAlly) return self;
  if (type == AbilityType::Shapeshift) return shapeshiftFrom;
  return morphed;
}

}  // namespace

// New card data may replace the owner and card id, so callers read both beforehand and hand them
// back here. The icon is refreshed for the Animated kind alone, so altering the Target snapshot
// does not touch it.
void BattlerNewCardSteps::RestoreOwner(BattlerCard& card, const std::string& owner, std::int32_t cardId,
                                       SnapshotType kind) {
  card.SetupOwner(OwnerOrEmpty(owner), {kind});
  card.SetupCardID(cardId, {kind});
  if (kind == SnapshotType::Animated && card.OnUpdateOwnerIcon) card.OnUpdateOwnerIcon();
}

// Has to run after the other changes, since it sets the opening hit points and buffed stats over
// them. The count is read back from the same snapshot and so stays as it is. A null record, as
// spawned cards have, or one without a simple opening changes nothing.
void BattlerNewCardSteps::FinalAlteration(BattlerCard& card, SnapshotType kind,
                                          const battle_engine::MorphData* record, bool dispatchHitEvent) {
  const auto* opening = record != nullptr ? record->SimpleOpening() : nullptr;
  if (opening == nullptr) return;
  card.UpdateStats(opening->Hp, card.GetCardSnapshot(kind).Count(), opening->BuffedStats, kind, false,
                   std::nullopt, dispatchHitEvent, HitResultType::Damaged, false,
                   battle_engine::Effect::None);
}

// Morph.

void BattlerCardMorphAction::Describe(platform::Fields<BattlerCardMorphAction>& f) {
  f.Optional("_morphEffect", &BattlerCardMorphAction::_morphEffect)
      .Optional("_multiparamEffect", &BattlerCardMorphAction::_multiparamEffect)
      .Optional("_shapeshiftEffect", &BattlerCardMorphAction::_shapeshiftEffect);
}

// Types that are neither Shapeshift nor a race or class change fall back to the morph effect. The
// result may be null, which StartRoutine takes as no separate effect.
SeparateBattlerEffectDescriptor* BattlerCardMorphAction::GetEffect(AbilityType type) const {
  if (type == AbilityType::Shapeshift) return _shapeshiftEffect.Get();
  if (IsChangeType(type)) return _multiparamEffect.Get();
  return _morphEffect.Get();
}

void BattlerCardMorphAction::FillSourcePlayback(BattlerMorphActionSourcePlayback& playback,
                                                const battle_engine::AbilityResultPtr& result,
                                                const CardList& cards) {
  // The base fill goes first, so the flags set below have the last word over whatever it sets.
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  if (result == nullptr) return;
  const AbilityType type = result->GetAbilityType();
  if (type == AbilityType::Morph || type == AbilityType::Shapeshift) {
    // A card that turns into another shows no ability effects of its own.
    playback.ShowReactiveEffects = false;
    playback.ShowNonReactiveEffects = false;
  }
  // Stays -1 for all types but Shapeshift. BaseCardOf ignores the card looked up from it for those
  // types.
  std::int32_t from = -1;
  const auto records = MorphRecords(result, &from);
  playback.ShapeshiftFromCardId = from;
  for (const auto& record : records) {
    BattlerCard* morphed = playback.CardAt(record->Position);
    const BattlerCard* base = BaseCardOf(type, Card(), morphed, playback.CardAt(from));
    // A record whose slot or base card is absent is skipped before either list grows, which keeps
    // Targets and TargetPlaybacks aligned for types other than Shapeshift.
    if (morphed == nullptr || base == nullptr) continue;
    auto data = GenerateCardData(*record, *base, *morphed);
    if (type != AbilityType::Shapeshift) playback.Targets.push_back(record->Position);
    playback.TargetPlaybacks.push_back(GetTargetPlayback(result, cards, record, morphed, std::move(data)));
  }
  // A Shapeshift lists both its slots for the effect, though it has one record. With the record at
  // position 3 and the source at 5, Targets becomes {3, 5} while TargetPlaybacks holds at most one
  // entry, so the two lists must not be walked by a common index here.
  if (type == AbilityType::Shapeshift && !records.empty())
    playback.Targets = {records.front()->Position, from};
}

// Mixes two cards: guild points and the base snapshot come from the base card, the count from the
// card being morphed. Hit points are those of the new config, not the current ones; the record's
// opening can replace them later.
std::shared_ptr<const model::CardData> BattlerCardMorphAction::GenerateCardData(
    const battle_engine::MorphData& record, const BattlerCard& base, const BattlerCard& morphed) {
  const auto& baseSnapshot = base.GetCardSnapshot(SnapshotType::Target);
  return model::CardData::FromNewConfig(
      record.NewConfig, baseSnapshot, record.NewConfig[battle_engine::StatType::HP],
      baseSnapshot.GuildPoints(), morphed.GetCardSnapshot(SnapshotType::Target).Count());
}

// Builds the record of one morphed card and the closure that changes it. The data, record and
// target must not be null, as all three are dereferenced straight away.
std::shared_ptr<IBattlerMorphActionTargetPlayback> BattlerCardMorphAction::GetTargetPlayback(
    const battle_engine::AbilityResultPtr& result, const CardList& cards, battle_engine::MorphPtr record,
    BattlerCard* target, std::shared_ptr<const model::CardData> data) {
  auto playback = std::make_shared<BattlerMorphActionTargetPlayback>();
  // The chance and lasting effects the card has now stay with it in its new form.
  const auto& before = target->GetCardSnapshot(SnapshotType::Target);
  // Captured now because the closure sets new card data before it writes these back; read
  // afterwards, they could already be those of the new form.
  const double chance = before.ProcChanse;
  const auto effects = before.Effects;
  FillTargetPlayback(*playback, result, cards, Card(), data->BaseStats());
  playback->MorphedData = data;
  playback->Target = generic::Ref<BattlerCard>(target);
  playback->MorphedHp = record->HpAfterMorph;
  const generic::Ref<BattlerCard> ref(target);
  // The closure takes the stats and not the playback: a playback holding a closure that shares
  // ownership of it would never be freed.
  const auto stats = playback->Stats;
  // Runs once for each snapshot kind it is given. Owner and card id are read before OnSetData and
  // restored after it; stats, chance, status mask and effects follow. The opening comes last, so
  // that its hit points are not overwritten by the plain stats, and here it sends no hit event.
  playback->SnapshotAlterationAction = [ref, data, record, chance, effects, stats](SnapshotType kind) {
    BattlerCard* card = ref.Get();
    if (card == nullptr) return;
    const std::string owner = card->GetCardSnapshot(kind).OwnerId;
    const std::int32_t cardId = card->GetCardSnapshot(kind).CardID;
    if (card->OnSetData) card->OnSetData(data, kind);
    BattlerNewCardSteps::RestoreOwner(*card, owner, cardId, kind);
    card->AlterStats(stats, kind);
    card->AlterProc(chance, kind);
    card->SetStatus(record->MaskAfterMorph, kind);
    if (effects != nullptr) card->SetEffects(*effects, kind);
    BattlerNewCardSteps::FinalAlteration(*card, kind, record.get(), false);
  };
  return playback;
}

// Starts the separate effect on the card's executor and goes straight on to the start phase, so
// the phase does not wait for the effect to end. The cards keep their old form until
// ReturnRoutine.
generic::Steps BattlerCardMorphAction::StartRoutine(SourceView pl) {
  if (pl->AbilityResult != nullptr) {
    if (SeparateBattlerEffectDescriptor* effect = GetEffect(pl->AbilityResult->GetAbilityType())) {
      SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
      for (std::int32_t slot : pl->Targets) settings.Targets.emplace_back(pl->CardAt(slot));
      BattlerLastingDamageActions::StartOn(
          Card(), effect->Play(std::move(settings), effect->GetDelaysObj(pl->Targets)));
    }
  }
  co_yield PlayPhase(pl->StartEffect);
}

// Puts the change of all morphed cards and the return phase into one set, so the cards change
// alongside the phase and not one after another.
generic::Steps BattlerCardMorphAction::ReturnRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& target : pl->TargetPlaybacks) set->Add(TargetReturnRoutine(target));
  set->Add(PlayPhase(pl->ReturnEffect));
  co_yield set;
}

// Applies the closure to the Target snapshot and then to the Animated one, so the logical state is
// in place before the visible one changes.
generic::Steps BattlerCardMorphAction::TargetReturnRoutine(TargetView pl) {
  if (pl->SnapshotAlterationAction) {
    pl->SnapshotAlterationAction(SnapshotType::Target);
    pl->SnapshotAlterationAction(SnapshotType::Animated);
  }
  co_yield generic::NextFrame();
  // A card left with at least 1 hit point is done here. With MorphedHp at 0 it goes on, waits one
  // more frame and the crash delay, and then crashes in its new form.
  if (pl->MorphedHp >= 1) co_return;
  co_yield generic::NextFrame();
  co_yield BattleWait::Seconds(CrashDelay);
  BattlerCard* card = pl->Target.Get();
  if (card != nullptr && card->CrashEffect() != nullptr)
    co_yield card->CrashEffect()->Crash(generic::Ref<BattlerCard>(card));
}

// Rise.

void BattlerCardRiseAction::Describe(platform::Fields<BattlerCardRiseAction>& f) {
  f.Optional("_cardShowDelay", &BattlerCardRiseAction::_cardShowDelay);
}

// For the summoning types the answer depends on whether the acting card's own slot is refilled.
// With own slot 2, summons into 2 and 4 give true, summons into 1 and 4 give false. Other types,
// Rise and Spawn among them, give true, and a missing result gives false.
bool BattlerCardRiseAction::ShouldReactAfterCrash(const battle_engine::AbilityResultPtr& result,
                                                  std::int32_t ownSlot) {
  if (result == nullptr) return false;
  const AbilityType type = result->GetAbilityType();
  const auto at = [ownSlot](const auto& records) {
    return std::any_of(records.begin(), records.end(),
                       [ownSlot](const auto& r) { return r != nullptr && r->Position == ownSlot; });
  };
  if (type == AbilityType::Summon) {
    const auto* summon = dynamic_cast<const battle_engine::SummonResult*>(result.get());
    return summon != nullptr && at(summon->SummonedCards);
  }
  if (type == AbilityType::SummonDead || type == AbilityType::SummonCopy) {
    const auto* many = dynamic_cast<const battle_engine::SummonSpawnResult*>(result.get());
    return many != nullptr && at(many->SpawnedCards);
  }
  return true;
}

// Decides whether the reactive effects are shown; rises and spawns go without them.
bool BattlerCardRiseAction::ShouldPlayStartEffects(AbilityType type) {
  return type == AbilityType::Summon || type == AbilityType::SummonDead || type == AbilityType::SummonCopy;
}

void BattlerCardRiseAction::FillSourcePlayback(BattlerRiseActionSourcePlayback& playback,
                                               const battle_engine::AbilityResultPtr& result,
                                               const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  if (result == nullptr) return;
  BattlerCard* self = Card();
  const std::int32_t ownSlot = self != nullptr ? self->Id : -1;
  const AbilityType type = result->GetAbilityType();
  playback.ReactAfterCrash = ShouldReactAfterCrash(result, ownSlot);
  playback.ShowReactiveEffects = ShouldPlayStartEffects(type);
  playback.ShowNonReactiveEffects = false;

  FillTargets<BattlerCardRiseAction>(playback, result, cards);
}

// Returns pairs of slot and data maker, and appends to records one entry per pair, so both share
// an index if records starts empty. No value means a type not handled here or a result of another
// class; an empty list means a fitting result without usable records. A summon with records A,
// null, B gives two pairs and two records, for A and B.
std::optional<std::vector<std::pair<std::int32_t, ConfigDelegate>>>
BattlerCardRiseAction::GenerateConfigDelegates(const battle_engine::AbilityResultPtr& result,
                                               std::vector<battle_engine::MorphPtr>& records) const {
  if (result == nullptr) return std::nullopt;
  BattlerCard* self = Card();
  const std::int32_t ownSlot = self != nullptr ? self->Id : -1;
  const generic::Ref<BattlerCard> source(self);
  std::optional<std::vector<std::pair<std::int32_t, ConfigDelegate>>> entries;
  // Each case must call entries.emplace() before this, since it writes into the optional without
  // checking it.
  const auto add = [&](std::int32_t slot, ConfigDelegate maker, battle_engine::MorphPtr record) {
    entries->emplace_back(slot, std::move(maker));
    records.push_back(std::move(record));
  };
  switch (result->GetAbilityType()) {
    case AbilityType::Rise:
    case AbilityType::RiseSelf:
      if (const auto* one = dynamic_cast<const battle_engine::AbstractMorphResult*>(result.get())) {
        entries.emplace();
        if (one->Data != nullptr)
          add(one->Data->Position, GenerateRiseDelegate(one->Data, source), one->Data);
      }
      break;
    case AbilityType::Summon:
      if (const auto* summon = dynamic_cast<const battle_engine::SummonResult*>(result.get())) {
        entries.emplace();
        for (const auto& r : summon->SummonedCards)
          if (r != nullptr) add(r->Position, GenerateRiseDelegate(r, source), r);
      }
      break;
    case AbilityType::SummonDead:
    case AbilityType::SummonCopy:
      if (const auto* many = dynamic_cast<const battle_engine::SummonSpawnResult*>(result.get())) {
        entries.emplace();
        for (const auto& r : many->SpawnedCards)
          if (r != nullptr) add(r->Position, GenerateSpawnDelegate(r), r);
      }
      break;
    case AbilityType::Spawn:
    case AbilityType::SpawnFromQueue:
      // A spawned card has no opening record of its own.
      if (const auto* spawn = dynamic_cast<const battle_engine::SpawnResult*>(result.get())) {
        entries.emplace();
        // The null record keeps records in step with the pairs, and FinalAlteration treats it as
        // nothing to apply. The card appears in the acting card's own slot.
        if (spawn->Data != nullptr) add(ownSlot, GenerateSpawnDelegate(spawn->Data), nullptr);
      }
      break;
    default:
      break;
  }
  return entries;
}

// The data is made when the closure is called, not here, so it reflects the source card's snapshot
// of the requested kind at that moment. It yields null once the source card is gone.
ConfigDelegate BattlerCardRiseAction::GenerateRiseDelegate(battle_engine::MorphPtr record,
                                                           generic::Ref<BattlerCard> source) {
  return [record, source](SnapshotType kind) -> std::shared_ptr<const model::CardData> {
    const BattlerCard* card = source.Get();
    if (card == nullptr || record == nullptr) return nullptr;
    return model::CardData::FromRiseResult(record->NewConfig, card->GetCardSnapshot(kind));
  };
}

// Unlike the rise maker, this one needs no source card and gives the same kind of data for both
// snapshots, built from the spawn record alone.
ConfigDelegate BattlerCardRiseAction::GenerateSpawnDelegate(battle_engine::SpawnPtr record) {
  return [record](SnapshotType) -> std::shared_ptr<const model::CardData> {
    return record != nullptr ? model::CardData::FromSpawnResult(*record) : nullptr;
  };
}

// Copies the lists into the closure, so it does not refer back to the playback. The loop indexes
// data and records by the position in actions, so the three lists must match in length; without
// Data, TargetActions has to be empty as well.
void BattlerCardRiseAction::SetRiseAlteration(BattlerRiseActionSourcePlayback& playback, BattlerCard* self) {
  const auto actions = playback.TargetActions;
  const auto data = playback.Data ? *playback.Data : std::vector<std::pair<std::int32_t, ConfigDelegate>>{};
  const auto records = playback.Records;
  const auto result = playback.AbilityResult;
  const generic::Ref<BattlerCard> source(self);
  playback.SnapshotAlterationAction = [actions, data, records, source, result](SnapshotType kind) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
      BattlerCard* card = actions[i]->Card();
      if (card == nullptr) continue;
      SnapshotAlteration(*card, source.Get(), data[i].second, kind, result);
      BattlerNewCardSteps::FinalAlteration(*card, kind, records[i].get(), true);
    }
  };
}

void BattlerCardRiseAction::SnapshotAlteration(BattlerCard& card, BattlerCard* source,
                                               const ConfigDelegate& maker, SnapshotType kind,
                                               const battle_engine::AbilityResultPtr& result) {
  // Both owners are read before OnSetData. The source can be the very card being replaced, as when
  // a spawn fills the acting card's own slot, so a later read could return the new data's owner.
  const std::string oldOwner = card.GetCardSnapshot(kind).OwnerId;
  const std::string sourceOwner = source != nullptr ? source->GetCardSnapshot(kind).OwnerId : std::string();
  const AbilityType type = result != nullptr ? result->GetAbilityType() : AbilityType::Empty;
  // A card that rises keeps its chance; every other new card starts without one.
  const double chance = type == AbilityType::Rise || type == AbilityType::RiseSelf
                            ? card.GetCardSnapshot(kind).ProcChanse
                            : 0.0;
  if (card.OnSetData) card.OnSetData(maker ? maker(kind) : nullptr, kind);
  card.AlterProc(chance, kind);
  ChangeCardOwner(card, kind, result, oldOwner, sourceOwner);
}

// Settles the owner after the data change, by type. Rises get their old owner back and keep the
// card id untouched. Other handled types also set the card id: to 0, or to the unit's id for a
// spawn from the queue.
void BattlerCardRiseAction::ChangeCardOwner(BattlerCard& card, SnapshotType kind,
                                            const battle_engine::AbilityResultPtr& result,
                                            const std::string& oldOwner, const std::string& sourceOwner) {
  if (result == nullptr) return;
  bool changed = true;
  switch (result->GetAbilityType()) {
    case AbilityType::Rise:
    case AbilityType::RiseSelf:
      card.SetupOwner(oldOwner, {kind});
      break;
    case AbilityType::Summon:
    case AbilityType::SummonCopy:
    case AbilityType::Spawn:
      // Without a source card the owner is blank, and OwnerOrEmpty turns it into the empty-owner
      // id.
      card.SetupOwner(OwnerOrEmpty(sourceOwner), {kind});
      card.SetupCardID(0, {kind});
      break;
    case AbilityType::SummonDead:
      // A dead card that is summoned again stays with the owner its slot had, not with the
      // summoner, yet loses its card id.
      card.SetupOwner(oldOwner, {kind});
      card.SetupCardID(0, {kind});
      break;
    case AbilityType::SpawnFromQueue:
      if (const auto* spawn = dynamic_cast<const battle_engine::SpawnResult*>(result.get())) {
        // The owner is looked up from the unit id; with no lookup set, the owner is left as the
        // new data has it, while the card id is still set.
        if (card.SearchOwnerID) card.SetupOwner(card.SearchOwnerID(spawn->UnitId), {kind});
        card.SetupCardID(spawn->UnitId, {kind});
      } else {
        changed = false;
      }
      break;
    default:
      changed = false;
      break;
  }
  if (changed && kind == SnapshotType::Animated && card.OnUpdateOwnerIcon) card.OnUpdateOwnerIcon();
}

// The start phase and the cards' routines go into one set and run side by side. The check on Data
// is needed because CardRoutine dereferences it.
generic::Steps BattlerCardRiseAction::StartRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->StartEffect));
  if (pl->Data) {
    for (std::size_t i = 0; i < pl->TargetActions.size(); ++i) set->Add(CardRoutine(pl, i));
  }
  co_yield set;
}

// Runs on the acting card's action, while the target record and its start belong to the action of
// the card that appears. The wait for the crash must precede the show, or the new card would
// appear while the old one is still falling.
generic::Steps BattlerCardRiseAction::CardRoutine(SourceView pl, std::size_t i) {
  BattlerCardRiseAction* action = pl->TargetActions[i];
  const ConfigDelegate& maker = (*pl->Data)[i].second;
  std::optional<battle_engine::StatMap> stats;
  if (maker) {
    // The maker is called here just for the base stats of the target record; the card itself is
    // altered later, when it is shown.
    if (auto data = maker(SnapshotType::Target)) stats = data->BaseStats();
  }
  auto target = action->TargetInitialize(pl->AbilityResult, {}, Card(), stats);
  const generic::Ref<BattlerCard> card(action->Card());
  co_yield WaitForCardCrashed(card);
  co_yield ShowWithDelayAndStart(pl, i, target);
  co_yield WaitMaybeDeadCard(card);
}

generic::Steps BattlerCardRiseAction::ShowWithDelayAndStart(SourceView pl, std::size_t i, TargetView target) {
  BattlerCardRiseAction* action = pl->TargetActions[i];
  const generic::Ref<BattlerCard> card(action->Card());
  // A delay of zero or below is skipped altogether.
  if (_cardShowDelay > 0) co_yield BattleWait::Seconds(_cardShowDelay);
  if (BattlerCard* c = card.Get()) {
    c->Show();
    // Makes the same two changes as the playback's closure, but for one card and the Animated
    // kind, at the moment that card appears. The opening must follow the new data, which would
    // otherwise overwrite its hit points.
    SnapshotAlteration(*c, Card(), (*pl->Data)[i].second, SnapshotType::Animated, pl->AbilityResult);
    BattlerNewCardSteps::FinalAlteration(*c, SnapshotType::Animated, pl->Records[i].get(), true);
  }
  co_yield action->TargetStartRoutine(target);
}

generic::Steps BattlerCardRiseAction::WaitMaybeDeadCard(generic::Ref<BattlerCard> card) {
  // A card that rises without hit points falls again.
  BattlerCard* c = card.Get();
  // Checked after the opening has been applied and the target's start has played, so a card
  // opening at 0 hit points is first seen and then crashes; one with 1 stays.
  if (c != nullptr && c->Hp() < 1 && c->CrashEffect() != nullptr)
    co_yield c->CrashEffect()->Crash(generic::Ref<BattlerCard>(c));
}

}  // namespace orvik::features::battler
