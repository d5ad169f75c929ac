/*
 * Runs the pieces of a memory level: cards that turn, glow, grey out and vanish, an opponent with
 * hit points, shield and armour, coins with their effects, and the set that drives its cards
 * together. A tap enters at the set, which turns the card, raises an event and passes the card to
 * a callback; the counting helpers then turn lists of cards into numbers per type. Each card keeps
 * its own face-up flag beside its animator, and the two must move together through Toggle. The
 * dealing steps are routines spread over frames, so cards can change or go away between two of
 * them.
 */
#include "onboarding/mind/mindgame_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/characters/character_animation.h"
#include "engine/characters/character_utils.h"
#include "engine/fx/prefab_fx.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_clock.h"
#include "platform/animation/animator.h"
#include "platform/frame/frame_time.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_renderable.h"

namespace orvik::onboarding {

namespace {

int GrayscaleId() {
  static const int id = platform::Material::PropertyId("_Grayscale");
  return id;
}

// An effect copied beside its template's owner and played once, removing itself when done.
void PlayCopy(const platform::TemplateRef& effect, platform::Node& parent) {
  // An empty template plays nothing, so callers may pass an optional effect unchecked.
  if (!effect) return;
  platform::Node& copy = effect.Instantiate(&parent);
  copy.SetActive(true);
  if (auto* fx = copy.GetComponent<engine::PrefabFX>())
    fx->StartRoutine(fx->PlayRoutine(0, nullptr, false, 1));
}

}  // namespace

// Builds the state machine of a card in code and registers it by name; a second call finds the
// name and leaves the first controller in place.
void RegisterMindgameAnimators() {
  using platform::AnimatorController;
  using platform::AnimatorParameterType;
  if (AnimatorController::Find("mindgame_card")) return;
  auto controller = std::make_shared<AnimatorController>();
  // With `then` set, the state moves on when its clip has played to the end; with null it stays
  // until something else moves it. So "Show" runs 0.26 seconds and settles in "Shown".
  auto state = [](const char* name, float length, bool loop, const char* clip, const char* then) {
    AnimatorController::State s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.clip = clip;
    if (then) s.transitions.push_back({.to = then, .exitTime = 1.0F});
    return s;
  };
  // Face up first: a card is made face up.
  controller->states = {
      state("Shown", 1, true, "mindgame_card_shown", nullptr),
      state("Hidden", 1, true, "mindgame_card_hidden", nullptr),
      state("Appear", 0.28F, false, "mindgame_card_appear", "Shown"),
      state("Show", 0.26F, false, "mindgame_card_show", "Shown"),
      state("Hide", 0.26F, false, "mindgame_card_hide", "Hidden"),
      state("Use", 0.34F, false, "mindgame_card_use", "Shown"),
      state("Disappear", 0.28F, false, "mindgame_card_disappear", "Gone"),
      state("Gone", 1, true, "mindgame_card_gone", nullptr),
  };
  // Only Show and Hide are entered by trigger, and from whatever state the card is in. Appear,
  // Disappear and Use are entered by name through PlayAction, so their state names must match the
  // strings in Triggers().
  controller->anyState = {
      {.to = "Show", .conditions = {{"Show", true}}},
      {.to = "Hide", .conditions = {{"Hide", true}}},
  };
  for (const char* trigger : {"Appear", "Disappear", "Show", "Hide", "Use"})
    controller->parameters.push_back({.name = trigger, .type = AnimatorParameterType::Trigger});
  AnimatorController::Register("mindgame_card", controller);
}

void EventData::Describe(platform::Fields<EventData>& f) {
  f.Required("Type", &EventData::Type).Optional("Clips", &EventData::Clips);
}

// Cards.

const std::map<CardAction, std::string>& MindgameCard::Triggers() {
  static const std::map<CardAction, std::string> triggers = {{CardAction::Appear, "Appear"},
                                                             {CardAction::Disappear, "Disappear"},
                                                             {CardAction::Show, "Show"},
                                                             {CardAction::Hide, "Hide"},
                                                             {CardAction::Use, "Use"}};
  return triggers;
}

void MindgameCard::Describe(platform::Fields<MindgameCard>& f) {
  f.Required("Type", &MindgameCard::Type)
      .Optional("Blink", &MindgameCard::Blink)
      .Optional("BlinkColor", &MindgameCard::BlinkColor)
      .Optional("UseParts", &MindgameCard::UseParts);
}

void MindgameCard::Awake() {
  // The animator may sit on a child, and an inactive child counts too.
  _animator = OwnerNode().GetComponentInChildren<platform::Animator>(platform::Search::IncludeInactive);
  _renderers.clear();
  for (auto* renderer :
       OwnerNode().GetComponentsInChildren<platform::WorldRenderable>(platform::Search::IncludeInactive)) {
    // The glow is kept out of the list, so greying the card or switching its renderers off does
    // not touch it; UpdBlink alone drives it.
    if (Blink && renderer == Blink.Get()) continue;
    // Each renderer draws with a material of its own that carries the grey amount.
    renderer->GetMaterial().Set(GrayscaleId(), 0.0F);
    _renderers.emplace_back(renderer);
  }
  // Must agree with the animator's first state, "Shown": Toggle compares against this flag only
  // and refuses a turn to the side it already holds.
  _shown = true;
}

void MindgameCard::Update(const platform::FrameTime& time) { UpdBlink(static_cast<float>(time.delta)); }

// Zero in `_blinking` means off, and a positive value is the phase of one flash. The phase grows
// by 3.9 a second and ends past 1, so a flash lasts about 0.26 seconds. Opacity starts near full
// and falls to about 0.77, since cos(1) is 0.54, and then the glow is switched off.
void MindgameCard::UpdBlink(float frameTime) {
  platform::SpriteRenderer* glow = Blink.Get();
  if (!glow) return;
  bool on = _blinking > 0;
  if (glow->OwnerNode().ActiveSelf() != on) glow->OwnerNode().SetActive(on);
  if (!on) return;
  float a = std::clamp(std::cos(_blinking) * 0.5F + 0.5F, 0.0F, 1.0F);
  platform::Color color = BlinkColor;
  color.a *= a;
  glow->color = color;
  _blinking += frameTime * 3.9F;
  // The glow's node is still active here; the next update sees zero and deactivates it.
  if (_blinking > 1) _blinking = 0;
}

// Returns whether the card really turned, which callers use to skip events and waits. Turning face
// down also ends the flash and clears the disabled and activated marks, so the card can count
// afresh; turning face up leaves those marks alone.
bool MindgameCard::Toggle(bool value) {
  if (value == _shown) return false;
  _shown = value;
  if (value) {
    SetAction(CardAction::Show);
  } else {
    _blinking = 0;
    _disabled = false;
    _activated = false;
    SetAction(CardAction::Hide);
  }
  return true;
}

// With `disable` false only the look changes. With it true the grey also decides the disabled
// mark: 0.5 disables the card, 0 enables it again.
void MindgameCard::SetGrayscale(float value, bool disable) {
  if (disable) _disabled = value > 0;
  _grayscale = value;
  for (const auto& r : _renderers) {
    platform::WorldRenderable* renderer = r.Get();
    // A material without the grey property is passed over entirely, so its intensity is not
    // changed either.
    if (!renderer || !renderer->GetMaterial().Has(GrayscaleId())) continue;
    renderer->GetMaterial().Set(GrayscaleId(), value);
    // The platform's shading greys by its desaturation amount.
    renderer->GetMaterial().Set(platform::Material::IntensityId(), value);
  }
}

void MindgameCard::PlayUse() {
  if (UseParts) PlayCopy(UseParts, OwnerNode());
  // A tiny positive phase, because zero would mean no flash.
  _blinking = 0.001F;
  PlayAction(CardAction::Use);
}

// Jumps straight to the state from its beginning, whatever the card was doing, and leaves the
// face-up flag as it was. SetAction goes through a trigger instead.
void MindgameCard::PlayAction(CardAction t) {
  auto found = Triggers().find(t);
  if (found == Triggers().end()) return;
  if (platform::Animator* animator = _animator.Get())
    animator->Play(platform::AnimatorHash(found->second), 0, 0.0F);
}

void MindgameCard::SetAction(CardAction t) {
  auto found = Triggers().find(t);
  if (found == Triggers().end()) {
    framework::Logger::LogError("No action: " + std::string(generic::EnumName(t)));
    return;
  }
  SetTrigger(found->second);
}

void MindgameCard::SetTrigger(const std::string& t) {
  if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(platform::AnimatorHash(t));
}

// Switches the renderers, not the node, so the card keeps receiving updates while it is invisible.
void MindgameCard::SetActive(bool value) {
  for (const auto& r : _renderers)
    if (platform::WorldRenderable* renderer = r.Get()) renderer->SetEnabled(value);
}

void MindgameCard::ResetCard() {
  _blinking = 0;
  _disabled = false;
  _activated = false;
}

// The opponent.

void MindgameOpponent::Describe(platform::Fields<MindgameOpponent>& f) {
  f.Optional("_hpLimit", &MindgameOpponent::_hpLimit)
      .Optional("_shieldLimit", &MindgameOpponent::_shieldLimit)
      .Optional("_armorLimit", &MindgameOpponent::_armorLimit)
      .Optional("_armorAsset", &MindgameOpponent::_armorAsset)
      .Optional("_rigidsLayer", &MindgameOpponent::_rigidsLayer)
      .Optional("_shields", &MindgameOpponent::_shieldObjs)
      .Optional("_shieldPoints", &MindgameOpponent::_shieldPoints)
      .Optional("_armorUp", &MindgameOpponent::_armorUp);
}

void MindgameOpponent::Awake() {
  _shields.clear();
  // Shields and points pair up by index. With three shields and two points the third gets the zero
  // position; surplus points are ignored.
  for (std::size_t i = 0; i < _shieldObjs.size(); ++i)
    _shields.push_back({_shieldObjs[i], i < _shieldPoints.size() ? _shieldPoints[i] : glm::vec3(0)});
  _character = OwnerNode().GetComponent<engine::CharacterAnimationController>();
  if (!_character) {
    framework::Logger::LogError("No character: " + OwnerNode().Name());
    return;
  }
  if (_armorAsset) {
    platform::Node& armor = _armorAsset.Instantiate(&_character->OwnerNode());
    // `_armorUp` packs two settings: z is the uniform scale and y the height above the character.
    armor.SetLocalScale(glm::vec3(_armorUp.z));
    armor.SetLocalPosition({0, _armorUp.y, 0});
    _armorRoot = &armor;
  } else {
    // Missing armour is logged, but the opponent is still reset and usable; a missing character
    // above ends the setup before that.
    framework::Logger::LogError("Null asset");
  }
  Reset();
}

void MindgameOpponent::Start() {
  // Taken once the character stands in the scene: only its renderers that are shown then dissolve.
  if (!_character) return;
  // The call below fills this list, so it is emptied first. Until then Reset has no loose parts to
  // restore.
  _rigids.clear();
  _dissolveRoots = engine::character_utils::GetDissolveRoots(*_character, nullptr, nullptr, &_rigids);
}

// True once the hit points are below 1 and nothing of the body is still drawn. An opponent at 0
// with one renderer enabled has not fallen yet, so this stays false while it dissolves. Lost
// renderers count as not drawn.
bool MindgameOpponent::Fallen() const {
  const auto shown = [](const platform::WorldRenderable* renderer) {
    return renderer != nullptr && renderer->Enabled();
  };
  return _hp < 1 &&
         std::ranges::none_of(
             _dissolveRoots, [&](const auto& root) { return shown(root.Get()); }) &&
         std::ranges::none_of(_rigids, shown);
}

void MindgameOpponent::Reset() {
  _hp = _hpLimit;
  _shield = _shieldLimit;
  _armor = _armorLimit;
  ResetRigids();
  UpdArmor();
}

// Brings back the renderer and collider of the active shield and of each loose part.
void MindgameOpponent::ResetRigids() {
  auto restore = [](platform::SkinnedMeshRenderer* renderer) {
    if (!renderer) return;
    renderer->SetEnabled(true);
    engine::character_utils::ToggleCollider(&renderer->OwnerNode(), true);
  };
  restore(GetShield().first);
  for (platform::SkinnedMeshRenderer* renderer : _rigids) restore(renderer);
}

// The first active shield wins. The renderer can be null even then, when the shield has no skinned
// mesh below it, so callers must check it.
std::pair<platform::SkinnedMeshRenderer*, glm::vec3> MindgameOpponent::GetShield() const {
  for (const OpponentShield& shield : _shields) {
    platform::Node* obj = shield.Obj.Get();
    if (!obj || !obj->ActiveSelf()) continue;
    auto* renderer =
        obj->GetComponentInChildren<platform::SkinnedMeshRenderer>(platform::Search::IncludeInactive);
    return {renderer, shield.Pos};
  }
  return {nullptr, glm::vec3(0)};
}

void MindgameOpponent::ToggleArmor(bool value) {
  platform::Node* armor = _armorRoot.Get();
  if (armor && armor->ActiveSelf() != value) armor->SetActive(value);
}

// Coins.

void MindgameBonus::Describe(platform::Fields<MindgameBonus>& f) {
  f.Required("_renderer", &MindgameBonus::_renderer)
      .Optional("_rigid", &MindgameBonus::_rigid)
      .Optional("_hide", &MindgameBonus::_hide)
      .Optional("_show", &MindgameBonus::_show);
}

void MindgameBonus::Toggle(bool value) {
  if (platform::WorldRenderable* renderer = _renderer.Get()) renderer->SetEnabled(value);
  // A hidden coin is kinematic, so physics stops moving it; showing it hands it back to physics.
  if (platform::Rigidbody* rigid = _rigid.Get()) rigid->isKinematic = !value;
}

void MindgameBonus::Show() { Play(_show); }

void MindgameBonus::Hide() { Play(_hide); }

void MindgameBonus::Play(const platform::TemplateRef& effect) {
  // Checked here as well as in PlayCopy: without a new copy, the last child taken below would be
  // some other node, and it would be moved.
  if (!effect) return;
  // Effects play where the coin is, and stay there as it moves on.
  platform::Node* parent = OwnerNode().Parent();
  if (!parent) return;
  PlayCopy(effect, *parent);
  // PlayCopy returns nothing, so the copy is found as the parent's last child. This relies on new
  // children being appended and on the effect's start adding no sibling after it.
  platform::Node& copy = parent->Child(parent->ChildCount() - 1);
  copy.SetPosition(OwnerNode().Position());
}

// Sets.

void MindgameSet::Describe(platform::Fields<MindgameSet>& f) {
  f.Optional("_cards", &MindgameSet::_cards)
      .Optional("_opponents", &MindgameSet::_opponents)
      .Optional("_tutorialCards", &MindgameSet::_tutorialCards);
}

void MindgameSet::Awake() {
  if (OwnerNode().ChildCount() > 0) _cardsRoot = &OwnerNode().Child(0);
  // Dead entries go first, so a list holding nothing else also falls back to the cards found among
  // the children. The list's order is the order of dealing.
  std::erase_if(_cards, [](const auto& card) { return !card; });
  if (_cards.empty())
    for (MindgameCard* card :
         OwnerNode().GetComponentsInChildren<MindgameCard>(platform::Search::IncludeInactive))
      _cards.emplace_back(card);
}

void MindgameSet::Hide() { OwnerNode().SetActive(false); }

void MindgameSet::Show() { OwnerNode().SetActive(true); }

void MindgameSet::ResetState() {
  // The first call only picks the opponent, which fills its counters in its own Awake; later calls
  // refill the current one.
  if (!_currentOpponent) {
    if (!_opponents.empty()) _currentOpponent = _opponents.front();
  } else {
    _currentOpponent->Reset();
  }
  // The cards are made invisible and turned face up, so the turn is not seen and Appear starts
  // from face-up cards.
  SetCardsActive(false);
  for (const auto& c : _cards) {
    MindgameCard* card = c.Get();
    if (!card || card->Shown()) continue;
    card->Toggle(true);
  }
}

// Turns a face-down card up and returns it; null means the tap changed nothing. A non-null
// `tutorial` allows that card alone. The card component must be on the collider's own node.
MindgameCard* MindgameSet::TryTapCard(const platform::BoxCollider* t, const MindgameCard* tutorial) {
  if (!CanTouchCards || !t) return nullptr;
  auto* card = t->OwnerNode().GetComponent<MindgameCard>();
  if (!card || (tutorial && card != tutorial) || card->Shown()) return nullptr;
  card->Toggle(true);
  Raise(card->Shown() ? MindgameEventType::CardShow : MindgameEventType::CardHide);
  // The callback sees the card already turned, but `Current` not yet raised for this tap.
  if (OnCardToggle) OnCardToggle(card);
  ++Current;
  return card;
}

// Types without a card have no entry, so readers look them up with find rather than expect a zero.
std::map<CardType, int> MindgameSet::GetCount(const std::vector<MindgameCard*>& t) {
  std::map<CardType, int> count;
  for (const MindgameCard* card : t)
    if (card) ++count[card->Type];
  return count;
}

std::map<CardType, int> MindgameSet::GetNonActivated() const {
  std::vector<MindgameCard*> left;
  for (const auto& card : _cards)
    if (card && !card->Activated()) left.push_back(card.Get());
  return GetCount(left);
}

// One card is no attack: a count of 1 gives 0, while a count of 3 gives 3. HasBonus is content
// with a single card.
int MindgameSet::GetAttacks(CardType t, const std::map<CardType, int>& p) {
  auto found = p.find(t);
  return found != p.end() && found->second > 1 ? found->second : 0;
}

bool MindgameSet::HasBonus(CardType t, const std::map<CardType, int>& p) {
  auto found = p.find(t);
  return found != p.end() && found->second > 0;
}

void MindgameSet::ToggleBlinking(bool value) {
  for (const auto& card : _cards)
    if (card) card->SetBlinking(value ? 0.001F : 0);
}

// A value above 0 also marks the cards disabled, and 0 enables them again.
void MindgameSet::SetGrayscale(float value) {
  for (const auto& card : _cards)
    if (card) card->SetGrayscale(value, true);
}

void MindgameSet::SetCardsActive(bool value) {
  for (const auto& card : _cards)
    if (card) card->SetActive(value);
}

void MindgameSet::SetCardsAction(CardAction t) {
  for (const auto& card : _cards)
    if (card) card->SetAction(t);
}

void MindgameSet::PlayCardsAction(CardAction t) {
  for (const auto& card : _cards)
    if (card) card->PlayAction(t);
}

generic::Steps MindgameSet::Wait(float p) {
  float time = 0;
  while (true) {
    co_yield generic::NextFrame();
    time += generic::RoutineClock().ScaledFrameTime();
    if (time >= p) break;
  }
}

// Deals the cards one after another, 0.1 seconds apart, so neighbouring clips of 0.28 seconds
// overlap. Each reference is read anew after a wait, as a card may be gone by then; an empty slot
// still takes its pause.
generic::Steps MindgameSet::Appear() {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    if (MindgameCard* card = _cards[i].Get()) {
      card->SetActive(true);
      card->PlayAction(CardAction::Appear);
      Raise(MindgameEventType::CardAppear);
    }
    co_yield Wait(0.1F);
  }
}

// Ends about 0.1 seconds after the last card starts, before its clip of 0.28 seconds is over; a
// caller that needs an empty table must wait longer. The renderers stay enabled.
generic::Steps MindgameSet::Disappear() {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    if (MindgameCard* card = _cards[i].Get()) {
      card->PlayAction(CardAction::Disappear);
      Raise(MindgameEventType::CardDisappear);
    }
    co_yield Wait(0.1F);
  }
}

generic::Steps MindgameSet::Toggle(bool value) {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    MindgameCard* card = _cards[i].Get();
    // Cards already on the wanted side cost no event and no pause, so a set that is fully turned
    // finishes at once.
    if (!card || !card->Toggle(value)) continue;
    Raise(value ? MindgameEventType::CardShow : MindgameEventType::CardHide);
    co_yield Wait(0.1F);
  }
}

}  // namespace orvik::onboarding
