/*
 * Drives one tower character's model, number, attack, fall and effects. Init chooses the model
 * variant and then runs the same reset that can later put the character back to its initial
 * number. The attack, fall, blink and effect methods are coroutines that do a little work per
 * frame and hand longer waits to nested steps. They share the current controller, so a variant has
 * to be chosen before animation calls have a model to act on. References are fetched again after a
 * yield, and a null one skips just its own part of the work.
 */
#include "onboarding/tower/tower_character.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/fx/prefab_fx.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::onboarding {

namespace {

// Time comes from the scaled routine clock, so the fall, the blink and the effect delays slow down
// or speed up together.
float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// Counters stand in front of every model of the scene.
constexpr int kOverlayOrder = 1000;

void PlayOnce(engine::PrefabFX& effect) { effect.Play(nullptr, false, 1); }

}  // namespace

void TowerCharacter::Describe(platform::Fields<TowerCharacter>& f) {
  f.Optional("_height", &TowerCharacter::_height)
      .Optional("_size", &TowerCharacter::_size)
      .Optional("_fallRotation", &TowerCharacter::_fallRotation)
      .Optional("_attackDuration", &TowerCharacter::_attackDuration)
      .Optional("_disableDuration", &TowerCharacter::_disableDuration)
      .Optional("_attackEffectsDelay", &TowerCharacter::_attackEffectsDelay)
      .Optional("_counterText", &TowerCharacter::_counterText)
      .Optional("_counterBlink", &TowerCharacter::_counterBlink)
      .Optional("_counterPlate", &TowerCharacter::_counterPlate)
      .Optional("_controllers", &TowerCharacter::_controllers)
      .Optional("_attackEffects", &TowerCharacter::_attackEffects)
      .Optional("_otherEffects", &TowerCharacter::_otherEffects)
      .Optional("_objs", &TowerCharacter::_objs)
      .Optional("_disabled", &TowerCharacter::_disabled)
      .Optional("Type", &TowerCharacter::Type);
}

void TowerCharacter::Init(TowerCharacterType type, int counter, int variant) {
  Type = type;
  _state = TowerCharacterState::Idle;
  // The variant goes first because ResetCharacter ends in Enable, which clears the triggers of the
  // controller chosen here.
  SetVariant(variant);
  for (platform::WorldText* label : {_counterText.Get(), _counterBlink.Get()})
    if (label != nullptr) label->SetSortingOrder(kOverlayOrder);
  // One step below the labels, 999 against 1000, so the plate never covers its number.
  if (platform::SpriteRenderer* plate = _counterPlate.Get()) plate->SetSortingOrder(kOverlayOrder - 1);
  // ResetCharacter copies this into the shown counter, so it must be set before that call.
  InitialCounter = counter;
  ResetCharacter();
}

// With setCounter false the shown number stays as it is, and the new value appears at the next
// ResetCharacter.
void TowerCharacter::SetInitCounter(int value, bool setCounter) {
  InitialCounter = value;
  if (setCounter) SetCounter(value);
}

void TowerCharacter::ResetCharacter() {
  SetCounter(InitialCounter);
  if (platform::WorldText* blink = _counterBlink.Get()) blink->OwnerNode().SetActive(false);
  // WaitAndPlay switches these nodes on and does not switch them off again, so the reset does it.
  for (const auto& effect : _attackEffects)
    if (engine::PrefabFX* fx = effect.Get()) fx->OwnerNode().SetActive(false);
  Enable();
}

void TowerCharacter::SetVariant(int value) {
  if (_controllers.empty()) return;
  // An index outside the list falls back to the first model: with three controllers, both -1 and 3
  // select 0. An empty list has already returned, so entry 0 exists.
  if (value < 0 || value >= static_cast<int>(_controllers.size())) value = 0;
  _controller = _controllers[static_cast<std::size_t>(value)];
  for (std::size_t i = 0; i < _controllers.size(); ++i)
    if (ui::scene::MonsterAnimationController* controller = _controllers[i].Get())
      controller->OwnerNode().SetActive(static_cast<int>(i) == value);
  // Characters that share a model do not animate in step.
  if (ui::scene::MonsterAnimationController* controller = _controller.Get())
    controller->Randomize(generic::random_utils::NextFloat());
}

// Starts the death without waiting for it; DisableRoutine adds the wait. A listed object that
// carries an effect plays it and stays active, while one without an effect is hidden.
void TowerCharacter::Disable() {
  _state = TowerCharacterState::Disabled;
  for (const auto& object : _disabled) {
    platform::Node* node = object.Get();
    if (node == nullptr) continue;
    if (auto* effect = node->GetComponent<engine::PrefabFX>())
      PlayOnce(*effect);
    else
      node->SetActive(false);
  }
  if (ui::scene::MonsterAnimationController* controller = _controller.Get()) controller->PlayDeath();
}

void TowerCharacter::Enable() {
  OwnerNode().SetActive(true);
  _state = TowerCharacterState::Idle;
  if (ui::scene::MonsterAnimationController* controller = _controller.Get()) controller->ResetTriggers();
}

generic::Steps TowerCharacter::DisableRoutine() {
  Disable();
  co_yield generic::Wait::Seconds(_disableDuration);
}

// Blending raises the attack flag and lets the animator make the transition, at the cost of two
// frames before the effects begin to count their delay. The direct way jumps to the attack state
// and costs one.
generic::Steps TowerCharacter::AttackRoutine(bool blend) {
  if (blend) {
    if (ui::scene::MonsterAnimationController* controller = _controller.Get()) controller->SetAttacking(true);
    // The flag has to last through a frame for the animator to see it; raised and lowered within
    // the same frame it would go unnoticed.
    co_yield generic::NextFrame();
    if (ui::scene::MonsterAnimationController* controller = _controller.Get())
      controller->SetAttacking(false);
    co_yield generic::NextFrame();
  } else {
    Play(StateAttack);
    co_yield generic::NextFrame();
  }
  // The effects and the attack's length run side by side, so the routine lasts as long as the
  // longer of them: a delay of 0.3 with a duration of 1 takes about 1 second, a delay of 1.5 about
  // 1.5.
  std::vector<generic::EnumeratorPtr> parallel;
  for (const auto& effect : _attackEffects)
    parallel.push_back(generic::MakeEnumerator(WaitAndPlay(effect, _attackEffectsDelay)));
  parallel.push_back(generic::MakeEnumerator(generic::Wait::ScaledSeconds(_attackDuration)));
  co_yield generic::Wait::All(std::move(parallel));
}

generic::Steps TowerCharacter::WaitSeconds(float delay) {
  float elapsed = 0;
  while (elapsed < delay) {
    co_yield generic::NextFrame();
    elapsed += FrameTime();
  }
}

generic::Steps TowerCharacter::WaitAndPlay(generic::Ref<engine::PrefabFX> effect, float delay) {
  if (delay > 0) co_yield WaitSeconds(delay);
  // Looked up after the wait, so a reference that has become null in the meantime is skipped.
  if (engine::PrefabFX* fx = effect.Get()) {
    fx->OwnerNode().SetActive(true);
    PlayOnce(*fx);
  }
}

generic::Steps TowerCharacter::WaitAndSpawn(generic::Ref<engine::PrefabFX> effect, glm::vec3 pos,
                                            float delay) {
  if (delay > 0) co_yield WaitSeconds(delay);
  engine::PrefabFX* fx = effect.Get();
  if (fx == nullptr) co_return;
  // The copy stays in the character's own scene, so that it goes when the game's scene is unloaded.
  platform::Node& copy = platform::Instantiate(fx->OwnerNode(), &OwnerNode().OwnerScene().Holder());
  // Placed before it is activated and played, so that the effect does not start at the original's
  // position.
  copy.SetPosition(pos);
  copy.SetActive(true);
  if (auto* spawned = copy.GetComponent<engine::PrefabFX>()) PlayOnce(*spawned);
}

// The first match in list order wins. A missing name gives null, and PlayEffect and SpawnEffect
// then finish without doing anything.
engine::PrefabFX* TowerCharacter::FindEffect(std::string_view name) const {
  for (const auto& effect : _otherEffects)
    if (engine::PrefabFX* fx = effect.Get(); fx != nullptr && fx->OwnerNode().Name() == name) return fx;
  return nullptr;
}

// The name is taken by value so that the coroutine owns its copy even if the caller's string is
// gone when it runs.
generic::Steps TowerCharacter::PlayEffect(std::string name, float delay) {
  if (engine::PrefabFX* fx = FindEffect(name)) co_yield WaitAndPlay(fx, delay);
}

generic::Steps TowerCharacter::SpawnEffect(std::string name, glm::vec3 pos, float delay) {
  if (engine::PrefabFX* fx = FindEffect(name)) co_yield WaitAndSpawn(fx, pos, delay);
}

platform::Animator* TowerCharacter::CurrentAnimator() const {
  ui::scene::MonsterAnimationController* controller = _controller.Get();
  return controller != nullptr ? controller->Animator() : nullptr;
}

// With useState the run flag is set and the animator makes its own transition; StopRun lowers that
// same flag. Without it the state is played at once and the flag is left alone.
void TowerCharacter::Run(bool value, bool useState) {
  platform::Animator* animator = CurrentAnimator();
  if (animator == nullptr) return;
  if (useState)
    animator->SetBool(platform::AnimatorHash(StateRun), value);
  else
    animator->Play(value ? StateRun : StateIdle);
}

void TowerCharacter::StopRun() {
  if (platform::Animator* animator = CurrentAnimator())
    animator->SetBool(platform::AnimatorHash(StateRun), false);
}

void TowerCharacter::SetState(std::string_view state, bool value) {
  if (platform::Animator* animator = CurrentAnimator())
    animator->SetBool(platform::AnimatorHash(state), value);
}

void TowerCharacter::Play(std::string_view name) {
  if (platform::Animator* animator = CurrentAnimator()) animator->Play(name);
}

// Moves the model's parent by pos and the model back by the same amount, so the model stays put
// while the parent's turning point shifts. Both local positions are overwritten, so zero is their
// resting place.
void TowerCharacter::SetCenter(glm::vec3 pos) {
  ui::scene::MonsterAnimationController* controller = _controller.Get();
  if (controller == nullptr) return;
  if (platform::Node* parent = controller->OwnerNode().Parent()) parent->SetLocalPosition(pos);
  controller->OwnerNode().SetLocalPosition(-pos);
}

generic::Steps TowerCharacter::FallRoutine(float gravity, std::optional<platform::Curve> d, float s) {
  auto pivot = [this]() -> platform::Node* {
    ui::scene::MonsterAnimationController* controller = _controller.Get();
    return controller != nullptr ? controller->OwnerNode().Parent() : nullptr;
  };
  // Puts the turning point at half height, so the body spins about its middle instead of its feet:
  // a height of 2 raises the pivot to 1 and lowers the model by 1.
  SetCenter({0, _height * 0.5F, 0});
  glm::vec3 angles = pivot() != nullptr ? pivot()->LocalEulerAngles() : glm::vec3(0);
  float curveTime = 0;
  const float startX = OwnerNode().Position().x;
  while (OwnerNode().Position().y > 0) {
    float dt = FrameTime();
    glm::vec3 g(0, -gravity * dt, 0);
    // The speed gains the pull twice a frame, before and after the move.
    _spd += g;
    // With gravity 10, frames of 0.1 and no starting speed, the first two moves are 0.1 and 0.3
    // down, 0.4 in 0.2 seconds. That is gravity times time squared, twice the usual fall, so
    // gravity values must be tuned with this in mind.
    glm::vec3 position = OwnerNode().Position() + _spd * dt;
    _spd += g;
    if (platform::Node* node = pivot()) {
      glm::vec3 turned = node->LocalEulerAngles();
      turned.z += _fallRotation * dt;
      node->SetLocalEulerAngles(turned);
    }
    if (d) {
      // The curve sets x outright from the starting point, replacing any sideways speed: a value
      // of 0.5 with s at 2 stands 1 to the right of startX.
      position.x = startX + d->Evaluate(curveTime) * s;
      position.z = position.y >= 1 ? position.z + (-0.9F - position.z) * 0.5F : position.y;
    }
    OwnerNode().SetPosition(position);
    curveTime += dt;
    co_yield generic::NextFrame();
  }
  SetCenter(glm::vec3(0));
  // The last step usually ends below the ground, so height is set to exactly 0; x keeps where the
  // fall ended.
  OwnerNode().SetPosition({OwnerNode().Position().x, 0, 0});
  if (platform::Node* node = pivot()) node->SetLocalEulerAngles(angles);
}

void TowerCharacter::SetCounter(int value) {
  // Stored before FitPlate runs, which counts its digits from this field.
  _counter = value;
  std::string text = std::to_string(value);
  if (platform::WorldText* label = _counterText.Get()) {
    // A number of zero or less is hidden.
    label->OwnerNode().SetActive(value > 0);
    label->SetText(text);
  }
  if (platform::WorldText* blink = _counterBlink.Get()) blink->SetText(text);
  FitPlate();
}

void TowerCharacter::FitPlate() {
  platform::SpriteRenderer* plate = _counterPlate.Get();
  platform::WorldText* label = _counterText.Get();
  if (plate == nullptr || label == nullptr) return;
  // A digit of the number's face is about 0.6 of its size wide; the plate leaves a rim at either end,
  // and keeps to the number's room, which a number too long for it is set smaller to fit.
  const float em = label->Style().size / label->pixelsPerUnit;
  const float digits = static_cast<float>(std::to_string(_counter).size());
  // With em 1, plate height 1 and box width 3, two digits give 1.2 + 0.6 = 1.8, while five would
  // give 3.6 and are held to 2.76.
  plate->size.x = std::min(digits * 0.6F * em + plate->size.y * 0.6F, label->Box().x * 0.92F);
}

// The argument is a rate, not a length: 2 makes the blink last about half a second. It must be
// above zero, or p never reaches 1 and the routine does not end.
generic::Steps TowerCharacter::BlinkCounter(float t) {
  if (platform::WorldText* blink = _counterBlink.Get()) blink->OwnerNode().SetActive(true);
  float p = 0;
  while (p < 1) {
    // Capping at 1 makes the last pass leave the number at exactly its normal scale and the copy
    // fully clear.
    p = std::min(1.0F, p + FrameTime() * t);
    // The number swells and shrinks back while a copy of it fades.
    if (platform::WorldText* label = _counterText.Get())
      label->OwnerNode().SetLocalScale(glm::mix(glm::vec3(1.89F), glm::vec3(1), p));
    if (platform::WorldText* blink = _counterBlink.Get()) {
      blink->Style().color.a = 1 - p;
      blink->MarkDirty();
    }
    co_yield generic::NextFrame();
  }
  if (platform::WorldText* blink = _counterBlink.Get()) blink->OwnerNode().SetActive(false);
}

void TowerCharacter::SetCounterWidth(float width) {
  for (platform::WorldText* label : {_counterText.Get(), _counterBlink.Get()})
    if (label != nullptr) label->SetBox({width, label->Box().y});
  // The plate's greatest width follows the box, so it is fitted again.
  FitPlate();
}

float TowerCharacter::CounterWidth() const {
  platform::WorldText* label = _counterText.Get();
  return label != nullptr ? label->Box().x : 0;
}

float TowerCharacter::GetCounterAlpha() const {
  platform::WorldText* label = _counterText.Get();
  return label != nullptr ? label->Style().color.a : 0;
}

// Fades number, blink copy and plate together. A running BlinkCounter writes the copy's alpha
// again on its next frame.
void TowerCharacter::SetCounterAlpha(float value) {
  for (platform::WorldText* label : {_counterText.Get(), _counterBlink.Get()}) {
    if (label == nullptr) continue;
    label->Style().color.a = value;
    label->MarkDirty();
  }
  if (platform::SpriteRenderer* plate = _counterPlate.Get()) plate->color.a = value;
}

void TowerCharacter::Randomize(float value) {
  if (ui::scene::MonsterAnimationController* controller = _controller.Get()) controller->Randomize(value);
}

void TowerCharacter::ToggleObjs(bool value) {
  for (const auto& object : _objs)
    if (platform::Node* node = object.Get()) node->SetActive(value);
}

}  // namespace orvik::onboarding
