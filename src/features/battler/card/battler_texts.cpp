/*
 * Turns hits, misses and cures into pooled text objects that rise over a card. The card routines
 * choose words, colours and place, AddText and AddTexts drop blank texts and set the timing, and
 * TextFade takes an object from the pool, plays it and gives it back. The Shown set, when there is
 * one, records who still owes an object to the pool, so a clearing battle and a running TextFade
 * do not both return it. CardStrong drives the card's strong effect, and ReleaseAllEffects empties
 * the table of handed-out effects.
 */
#include "features/battler/card/battler_texts.h"

#include <vector>

#include "engine/fx/prefab_fx.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/card_text.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_queue.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"

namespace orvik::features::battler::battler_utils {

namespace {

// A hit's or a change's amount in decimal digits, as the card's hit points beside it are written.
std::string Amount(std::int64_t value) { return std::to_string(value); }
constexpr float kTextSize = 5;
constexpr float kTextPause = 0.2F;
constexpr float kTextDuration = 1.5F;
constexpr float kTextSpeed = 2;
// Where a text's middle starts above the card's centre, in the card's own units (the frame's top
// edge is at 1). A text stands over the card's picture and rises a little from there, so that it
// stays inside the frame: the status marks above the frame and the bar under it stay readable, and
// the rows leave no band between them for a text of this size.
constexpr float kTextLift = 0.25F;

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

// Returns a sprite tag, not a colour. Heal gives an empty string and the default case gives
// nullopt; in MakeHitTexts both leave the number without a tag.
std::optional<std::string> EffectColor(battle_engine::Effect effect) {
  switch (effect) {
    case battle_engine::Effect::Burn:
      return "<sprite=\"status_burn_c\" index=0>";
    case battle_engine::Effect::Decay:
      return "<sprite=\"status_decay_c\" index=0>";
    case battle_engine::Effect::Bleed:
      return "<sprite=\"status_bleed_c\" index=0>";
    case battle_engine::Effect::Poison:
      return "<sprite=\"status_poison_c\" index=0>";
    case battle_engine::Effect::Heal:
      return std::string();
    default:
      return std::nullopt;
  }
}

float TextSize(const BattlerCard& card) { return kTextSize * card.Scale; }

glm::vec3 TextPosition(const BattlerCard& card) {
  // The lift grows with the card like the text size does: at Scale 0.8 a text has size 4 and
  // starts 0.2 above the initial position.
  return card.InitialPosition() + glm::vec3(0, kTextLift * card.Scale, 0);
}

// First is the damage and Second the change of the limit. A limit change of -50 gives "-50" in
// debuffColor, +50 gives "50" without a plus sign in buffColor, and 0 leaves Second empty.
HitTexts MakeHitTexts(const battler::CardHit& hit) {
  HitTexts texts;
  if (hit.HpLimitChange < 0) {
    texts.Second = Amount(hit.HpLimitChange);
    texts.SecondColor = debuffColor;
  } else {
    texts.Second = hit.HpLimitChange == 0 ? std::string() : Amount(hit.HpLimitChange);
    texts.SecondColor = buffColor;
  }
  // A real hit that took nothing still shows "0", while a plain stat update with no loss shows no
  // number. A gain shows none in either case.
  if ((hit.IsHit && hit.HpChange < 1) || (!hit.IsHit && hit.HpChange < 0)) texts.First = Amount(hit.HpChange);
  // The tag goes only after a number; without this check a burn with no damage to show would rise
  // as a lone mark.
  if (!Blank(texts.First)) {
    if (auto tag = EffectColor(hit.Effect)) texts.First += *tag;
  }
  return texts;
}

// The parameters are taken by value because the coroutine may run after its caller has returned.
// The struct is written battler::CardHit since this function hides its name inside the namespace.
generic::Steps CardHit(BattleTextSource source, generic::Ref<BattlerCard> card, battler::CardHit hit) {
  if (!card) co_return;
  const HitTexts texts = MakeHitTexts(hit);
  co_yield AddTexts(source, texts.First, texts.Second, hitColor, texts.SecondColor, TextPosition(*card),
                    TextSize(*card), kTextPause);
}

generic::Steps CardMiss(BattleTextSource source, generic::Ref<BattlerCard> card) {
  if (!card) co_return;
  co_yield AddTexts(source, "MISS", "", hitColor, hitColor, TextPosition(*card), TextSize(*card), kTextPause);
}

generic::Steps CardCure(BattleTextSource source, generic::Ref<BattlerCard> card, std::int64_t amount) {
  if (!card) co_return;
  // The plus sign is added by hand, as std::to_string writes only a minus.
  co_yield AddText(source, "+" + Amount(amount), TextPosition(*card), cureColor, TextSize(*card));
}

generic::Steps CardStrong(generic::Ref<BattlerCard> card, SnapshotType type, std::optional<float> delay) {
  if (!card || card->SkipEffects()) co_return;
  auto* strong = card->StrongEffect();
  if (strong == nullptr) co_return;
  // The Target state starts the effect, with the delay passed on, and the other state stops it.
  // Neither happens while the card skips effects.
  if (type == SnapshotType::Target) {
    co_yield strong->Play(delay);
  } else {
    co_yield strong->Stop();
  }
}

generic::Steps AddText(BattleTextSource source, std::string text, glm::vec3 position, platform::Color color,
                       float size) {
  if (Blank(text)) co_return;
  co_yield TextFade(source, std::move(text), position, color, size);
}

generic::Steps AddTexts(BattleTextSource source, std::string text, std::string secondText,
                        platform::Color color, platform::Color secondColor, glm::vec3 position, float size,
                        float pause) {
  if (Blank(text) && Blank(secondText)) co_return;
  // With no second text there is nothing to stagger, so the first rises at once, without the
  // pause.
  if (Blank(secondText)) {
    co_yield TextFade(source, std::move(text), position, color, size);
    co_return;
  }
  // The change of the limit rises first, the damage follows after the pause.
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(TextFade(source, std::move(secondText), position, secondColor, size));
  // The queue puts the pause before the damage alone; placed directly in the set, the wait would
  // not hold the text back. If the damage text is empty, its TextFade ends at once and only the
  // limit change is seen.
  auto queue = std::make_shared<generic::RoutinesQueue>();
  queue->Enqueue(WaitSeconds(pause));
  queue->Enqueue(TextFade(source, std::move(text), position, color, size));
  set->Add(queue);
  co_yield set;
}

generic::Steps TextFade(BattleTextSource source, std::string text, glm::vec3 position, platform::Color color,
                        float size) {
  if (text.empty() || source.Template == nullptr || source.Pool == nullptr) co_return;
  auto pooled = source.Pool->Pop(source.Template->OwnerNode(), glm::vec3(0), source.Root.Get(), true);
  platform::Node* node = pooled != nullptr ? pooled->Instance() : nullptr;
  auto* label = node != nullptr ? node->GetComponent<BattlerCardText>() : nullptr;
  if (label == nullptr) co_return;
  const generic::Ref<platform::Node> held(node);
  // Entered before the first yield, so a battle cleared while the text rises can find the object.
  if (source.Shown != nullptr) source.Shown->insert(held);
  label->SetData(text, color, size);
  co_yield label->Appear(position, kTextDuration, kTextSpeed);
  // A cleared battle may have taken the text back already.
  if (source.Shown != nullptr && source.Shown->erase(held) == 0) co_return;
  // The node may have been destroyed during the animation, so the reference is tested again before
  // the push.
  if (held) source.Pool->Push(*pooled, true);
}

void ReleaseAllEffects(PoppedEffects& effects, generic::IRoutineExecutor& executor,
                       engine::IPoolManager& pool, platform::Node* root) {
  for (auto& [card, set] : effects) {
    for (const auto& instance : set) {
      auto* effect = instance.Get();
      if (effect == nullptr) continue;
      // The effect is reset before it goes back, so the pool does not receive one whose routines
      // are still with the executor.
      effect->ResetEffect(executor);
      pool.Push(effect->OwnerNode(), true);
    }
  }
  // Cleared only after the loops, which walk these same sets. A null root skips just the stopping
  // of the players below; the effects have been returned by then.
  effects.clear();
  if (root == nullptr) return;
  for (auto* fx : root->GetComponentsInChildren<engine::PrefabFX>(platform::Search::IncludeInactive))
    fx->Stop(true);
}

}  // namespace orvik::features::battler::battler_utils
