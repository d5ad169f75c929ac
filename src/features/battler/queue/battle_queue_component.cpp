/*
 * Builds twice `_capacity` card slots once and then moves card data between them, so the nodes
 * stay put while their contents change. `UpdateCards` and `EnterCards` play clips on the slots
 * that change, wait for them in `WaitCards`, and finish in `Relayout`, which poses every slot idle
 * and fills it by list position. `ReturnToQueue` reads the list back from the slots and hands it
 * to `UpdateCards`. The slots' data is therefore the record of who waits, and the routines share
 * it across frames, so two of them must not run at once.
 */
#include "features/battler/queue/battle_queue_component.h"

#include <algorithm>

#include "battle_engine/card_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "platform/animation/clip.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::battler {

namespace {

using model::BattlerPartyCardData;

// A kind the rules do not know, as a card of newer content may carry, does not stack.
bool Stackable(battle_engine::CardType type) {
  const auto raw = static_cast<std::int32_t>(type);
  // `Tree` serves as the highest known value: a kind added after it does not stack until this
  // bound moves.
  if (raw <= 0 || raw > static_cast<std::int32_t>(battle_engine::CardType::Tree)) return false;
  return battle_engine::CardTypeRules::Stackable(type);
}

// The slots of `current` that keep their card, matching `wanted` in order: each match moves on to the
// next wanted id, so the ids kept are always a prefix of `wanted`.
std::vector<std::int32_t> IndexesOf(const std::vector<std::int32_t>& current,
                                    const std::vector<std::int32_t>& wanted) {
  std::vector<std::int32_t> found;
  std::size_t next = 0;
  for (std::size_t k = 0; k < current.size() && next < wanted.size(); ++k) {
    // A wanted id that is not found blocks those behind it: current 5, 7 against wanted 9, 7 keeps
    // nothing, though 7 is in both.
    if (current[k] != wanted[next]) continue;
    found.push_back(static_cast<std::int32_t>(k));
    ++next;
  }
  return found;
}

}  // namespace

void BattleQueueComponent::Describe(platform::Fields<BattleQueueComponent>& f) {
  using Q = BattleQueueComponent;
  f.Required("_cardTemplate", &Q::_cardTemplate)
      .Optional("_capacity", &Q::_capacity)
      .Optional("_counter", &Q::_counter)
      .Required("_cardsRoot", &Q::_cardsRoot)
      .Optional("_dist", &Q::_dist)
      .Optional("_addButton", &Q::_addButton)
      .Optional("_addRoot", &Q::_addRoot)
      .Optional("_addingAnimation", &Q::_addingAnimation)
      .Optional("_removingAnimation", &Q::_removingAnimation)
      .Optional("_enteringAnimation", &Q::_enteringAnimation)
      .Optional("_idlingAnimation", &Q::_idlingAnimation)
      .Optional("_mirrorAnimationKey", &Q::_mirrorAnimationKey)
      .Optional("_mirrored", &Q::_mirrored);
}

// Takes plain names: a name that already carries the key would get it twice. The entries of
// `_states` have passed through here and are used as they are.
std::string BattleQueueComponent::Mirrored(const std::string& state) const {
  return _mirrored ? state + _mirrorAnimationKey : state;
}

// The pointer stays good across frames because `_cards` gets its size once, in `Init`. Before that
// there are no slots, and every index gives null.
BattleQueueComponent::Card* BattleQueueComponent::At(std::int32_t index) {
  if (index < 0 || index >= Slots()) return nullptr;
  return &_cards[static_cast<std::size_t>(index)];
}

void BattleQueueComponent::Init() {
  if (_inited) return;
  _inited = true;
  // With a capacity of 8 there are 16 slots: `UpdateCards` compares and animates 0 to 7, while 8
  // to 15 hold the cards next in line, which move up as nearer ones enter.
  const std::int32_t slots = std::max(0, _capacity) * 2;
  _cards.assign(static_cast<std::size_t>(slots), Card{});
  platform::Node* root = _cardsRoot.Get();
  // The creation order is the drawing order: the plain queue draws its nearest card last, the
  // mirrored one first.
  for (std::int32_t n = 0; n < slots && root != nullptr && _cardTemplate; ++n) {
    const std::int32_t index = _mirrored ? n : slots - 1 - n;
    Card& card = _cards[static_cast<std::size_t>(index)];
    card.i = index;
    platform::Node& node = _cardTemplate.Instantiate(root);
    node.SetName("QueuedCard " + std::to_string(index));
    // At a distance of 160 the plain queue puts slots 0 and 1 at -160 and -320, the mirrored one
    // at 0 and 160.
    const float x = _mirrored ? _dist * static_cast<float>(index) : -_dist * static_cast<float>(index + 1);
    platform::RectTransform::Of(node).SetAnchoredPosition({x, 0});
    card.a = node.GetComponent<platform::Animation>();
    card.c =
        node.GetComponentInChildren<heroes::BattlerDeckHeroPortraitItem>(platform::Search::IncludeInactive);
    if (auto* portrait = card.c.Get()) {
      portrait->SetInteractable(false);
      if (_mirrored) portrait->SetupScale(-1);
      portrait->OnClicked.Please(true, this, &BattleQueueComponent::OnCardClick);
      // The portrait's own transform, not the slot node's: a slide shifts the portrait inside its
      // slot, and setting it to zero brings it home.
      card.t = &platform::RectTransform::Of(portrait->OwnerNode());
      portrait->OwnerNode().SetActive(false);
    }
    if (auto* animation = card.a.Get()) {
      animation->clip.clear();
      animation->playAutomatically = false;
    }
  }
  // Fixed here with the node positions, so `_mirrored` and the clip names must be set before the
  // first `Init`.
  _states = {Mirrored(_addingAnimation), Mirrored(_removingAnimation), Mirrored(_enteringAnimation),
             Mirrored(_idlingAnimation)};
  platform::WireClick(_addButton, true, this, &BattleQueueComponent::OnAddClick);
}

void BattleQueueComponent::Prepare(std::function<bool()> skipEffectsFunc) {
  // Asked again at each check, so effects can be cut short in the middle of a slide or a wait; an
  // empty function lets them play.
  _skipEffects = std::move(skipEffectsFunc);
  Init();
  for (std::int32_t i = 0; i < Slots(); ++i) {
    SampleCardAnimation(i, _idlingAnimation);
    SetupCard(i, std::nullopt);
  }
}

void BattleQueueComponent::SetupCount(std::int32_t count) {
  _count = std::max(0, count);
  // Just the label is capped: 9999 shows as it is, 10000 as "9999+". `_count` keeps the real
  // number for `EnterCards` to count down from.
  platform::SetText(_counter, _count < 10000 ? std::to_string(_count) : std::string("9999+"));
}

void BattleQueueComponent::SetupActions(std::function<void()> add, std::function<void(std::int32_t)> info) {
  _onClickAction = std::move(add);
  _onQueueAction = std::move(info);
  const bool canAdd = static_cast<bool>(_onClickAction);
  if (auto* button = _addButton.Get()) button->SetInteractable(canAdd);
  platform::SetActive(_addRoot, canAdd);
}

void BattleQueueComponent::OnAddClick() {
  // Calls a copy, so a handler that calls `SetupActions` does not destroy the function that is
  // running.
  if (auto add = _onClickAction) add();
}

void BattleQueueComponent::OnCardClick(std::int32_t id) {
  if (auto info = _onQueueAction) info(id);
}

void BattleQueueComponent::SetupCard(std::int32_t index, const std::optional<BattlerPartyCardData>& data) {
  Card* card = At(index);
  if (card == nullptr) return;
  // Undoes the offset that `SlideCards` left, for an emptied slot as well.
  if (auto* rect = card->t.Get()) rect->SetAnchoredPosition({0, 0});
  auto* portrait = card->c.Get();
  if (!data) {
    card->d.reset();
    if (portrait != nullptr) {
      portrait->OwnerNode().SetActive(false);
      portrait->SetInteractable(false);
      portrait->Index = -1;
    }
    return;
  }
  card->d = data;
  if (portrait == nullptr) return;
  portrait->OwnerNode().SetActive(true);
  portrait->SetInteractable(true);
  portrait->Index = data->UniqueID;
  const std::string icon = data->Entry ? data->Entry->Icon : data->Icon;
  const std::string avatar = data->Entry ? data->Entry->Avatar : std::string();
  portrait->SetData(icon, avatar, data->Frame.value_or(model::HeroFrameData{}), std::nullopt, nullptr, false);
  // A card without an entry counts as not stackable; the entry is tested first because its type is
  // read through it.
  portrait->SetCount(data->Count, data->Entry && Stackable(data->Entry->Type));
  portrait->SetupOrder("");
}

generic::Steps BattleQueueComponent::PlayCardAnimation(std::int32_t index, std::string state) {
  if (Card* card = At(index); card != nullptr && !SkipEffects()) {
    if (auto* animation = card->a.Get()) animation->Play(Mirrored(state));
  }
  // One frame passes even when the clip is skipped or the slot does not exist, so callers that
  // loop over slots take a frame for each.
  co_yield generic::NextFrame();
}

void BattleQueueComponent::SampleCardAnimation(std::int32_t index, const std::string& state) {
  Card* card = At(index);
  auto* animation = card != nullptr ? card->a.Get() : nullptr;
  // Runs even when effects are skipped, since it sets a pose rather than showing a move. The clip
  // has to be playing before its time can be set and sampled; if it does not start, the pose stays
  // as it was.
  if (animation == nullptr || !animation->Play(Mirrored(state))) return;
  animation->SetTime(0);
  animation->Sample();
  animation->Stop();
}

generic::Steps BattleQueueComponent::WaitCards() {
  for (std::size_t c = 0; c < _cards.size(); ++c) {
    for (std::size_t s = 0; s < _states.size(); ++s) {
      auto running = [this, c, s] {
        auto* animation = _cards[c].a.Get();
        if (animation == nullptr || SkipEffects() || !animation->IsPlaying(_states[s])) return false;
        const platform::AnimationClip* clip = animation->Current();
        // Ends the wait after one clip length even if the clip still reports that it plays. Clips
        // run side by side, so waiting for them in turn lasts about as long as the longest
        // remaining one, not their sum.
        return clip != nullptr && animation->Time() < clip->Length();
      };
      while (running()) co_yield generic::NextFrame();
    }
  }
}

// `velocity` is in slot distances per second of scaled time and must be above 0, or `t` never
// passes 1. At 5 the slide takes about 0.2 seconds. It returns without resetting the offset, which
// is left to `SetupCard`.
generic::Steps BattleQueueComponent::SlideCards(float velocity) {
  float t = 0;
  while (true) {
    if (SkipEffects()) co_return;
    const float x = (_mirrored ? -t : t) * _dist;
    for (const Card& card : _cards) {
      if (auto* rect = card.t.Get()) rect->SetAnchoredPosition({x, 0});
    }
    t += generic::RoutineClock().ScaledFrameTime() * velocity;
    if (t > 1) co_return;
    co_yield generic::NextFrame();
  }
}

void BattleQueueComponent::Relayout(const std::vector<BattlerPartyCardData>& datas) {
  for (std::int32_t i = 0; i < Slots(); ++i) {
    SampleCardAnimation(i, _idlingAnimation);
    const auto index = static_cast<std::size_t>(i);
    SetupCard(i, index < datas.size() ? std::optional<BattlerPartyCardData>(datas[index]) : std::nullopt);
  }
}

generic::Steps BattleQueueComponent::EnterCards(std::vector<std::int32_t> ids) {
  Init();
  std::vector<std::int32_t> entered;
  // Looks at the near half alone: an id whose card waits further out is passed over.
  for (std::int32_t i = 0; i < _capacity && i < Slots(); ++i) {
    const Card& card = _cards[static_cast<std::size_t>(i)];
    if (!card.d || card.d->UniqueID < 1 || std::ranges::find(ids, card.d->UniqueID) == ids.end()) continue;
    entered.push_back(i);
    co_yield generic::Wait::All(PlayCardAnimation(i, _enteringAnimation), SlideCards(5));
    SetupCount(_count - 1);
  }
  co_yield WaitCards();
  co_yield generic::NextFrame();
  // Copied out before `Relayout`, which overwrites the slots. Order is kept and gaps close: if
  // slots 0 and 2 entered, the card of slot 1 moves to 0 and that of slot 3 to 1.
  std::vector<BattlerPartyCardData> remaining;
  for (std::int32_t i = 0; i < Slots(); ++i) {
    const Card& card = _cards[static_cast<std::size_t>(i)];
    if (card.d && std::ranges::find(entered, i) == entered.end()) remaining.push_back(*card.d);
  }
  Relayout(remaining);
}

generic::Steps BattleQueueComponent::ReturnToQueue(BattlerPartyCardData card) {
  std::vector<BattlerPartyCardData> datas;
  for (const Card& slot : _cards) {
    if (slot.d) datas.push_back(*slot.d);
  }
  // The card joins at the end, so those already waiting keep their order. The shown count is not
  // touched here.
  datas.push_back(std::move(card));
  co_yield UpdateCards(std::move(datas));
}

generic::Steps BattleQueueComponent::UpdateCards(std::vector<BattlerPartyCardData> datas) {
  Init();
  const std::int32_t visible = std::min(std::max(0, _capacity), Slots());
  std::vector<std::int32_t> wanted;
  for (std::size_t i = 0; i < datas.size() && static_cast<std::int32_t>(i) < visible; ++i)
    wanted.push_back(datas[i].UniqueID);
  std::vector<std::int32_t> current;
  for (std::int32_t i = 0; i < visible; ++i) {
    const Card& card = _cards[static_cast<std::size_t>(i)];
    current.push_back(card.d ? card.d->UniqueID : 0);
  }
  // For example, current 5, 7, 9 and wanted 7, 9, 4 keep slots 1 and 2 and remove slot 0. `last`
  // becomes 2, so slot 3 shows item 2, card 4, with the adding clip, and `Relayout` then moves 7,
  // 9, 4 to slots 0, 1, 2.
  const std::vector<std::int32_t> stayed = IndexesOf(current, wanted);
  std::vector<std::int32_t> removed;
  for (std::int32_t i = 0; i < visible; ++i) {
    if (_cards[static_cast<std::size_t>(i)].d && std::ranges::find(stayed, i) == stayed.end())
      removed.push_back(i);
  }
  std::int32_t last = -1;
  if (!stayed.empty()) last = std::max(last, stayed.back());
  if (!removed.empty()) last = std::max(last, removed.back());
  for (std::int32_t i = visible; i < Slots(); ++i) SetupCard(i, std::nullopt);
  for (std::int32_t index : removed) co_yield PlayCardAnimation(index, _removingAnimation);
  for (std::int32_t slot = last + 1, k = 0; slot < visible; ++slot, ++k) {
    // The kept ids are the first of the list, so the first newcomer sits at `stayed.size()`. When
    // `last` is already the final near slot, the loop does not run and newcomers appear with
    // `Relayout`.
    const std::size_t item = stayed.size() + static_cast<std::size_t>(k);
    SetupCard(slot, item < datas.size() ? std::optional<BattlerPartyCardData>(datas[item]) : std::nullopt);
    co_yield PlayCardAnimation(slot, _addingAnimation);
  }
  co_yield WaitCards();
  co_yield generic::NextFrame();
  // Comes after the wait, as posing the slots earlier would stop the clips still playing. It also
  // refills the far slots emptied above; cards past the last slot are not kept.
  Relayout(datas);
}

}  // namespace orvik::features::battler
