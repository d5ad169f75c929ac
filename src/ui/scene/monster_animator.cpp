/*
 * Builds two animator state machines in code and registers each under a fixed name. Both follow
 * one pattern: a looping rest state, one-shot states entered from the any-state list when a
 * parameter is set, and transitions that lead back to rest. Each controller is filled completely
 * before it is registered.
 */
#include "ui/scene/monster_animator.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "platform/animation/animator.h"

namespace orvik::ui::scene {

void RegisterMonsterAnimator() {
  using platform::AnimatorController;
  using platform::AnimatorParameterType;
  // A second call returns here and keeps the controller already registered.
  if (AnimatorController::Find("monster")) return;
  auto controller = std::make_shared<AnimatorController>();
  auto state = [](const char* name, float length, bool loop, const char* clip) {
    AnimatorController::State s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.clip = clip;
    return s;
  };
  // No condition, only an exit time: the state is left once its clip has played through.
  AnimatorController::Transition backToIdle{.to = "Idle", .exitTime = 1.0F};
  controller->states.push_back(state("Idle", 1.6F, true, "monster_idle"));
  auto hit = state("Hit", 0.3F, false, "monster_hit");
  hit.transitions.push_back(backToIdle);
  controller->states.push_back(hit);
  auto attack = state("Attack", 0.7F, false, "monster_attack");
  // Needs both the end of the clip and a lowered attack bool, so a bool raised for just one frame
  // still plays the whole attack.
  attack.transitions.push_back({.to = "Idle", .conditions = {{"attack", false}}, .exitTime = 1.0F});
  controller->states.push_back(attack);
  auto taunt = state("Taunt", 0.55F, false, "monster_taunt");
  taunt.transitions.push_back(backToIdle);
  controller->states.push_back(taunt);
  // Death has no exit time: the model stays down until the death bool is lowered, which
  // ResetTriggers does.
  auto death = state("Death", 0.8F, false, "monster_death");
  // A monster taken again from its pool stands up.
  death.transitions.push_back({.to = "Idle", .conditions = {{"death", false}}});
  controller->states.push_back(death);
  // Death first: the killing blow also sets the hit trigger.
  controller->anyState = {
      {.to = "Death", .conditions = {{"death", true}}},
      {.to = "Hit", .conditions = {{"hit", true}, {"death", false}}},
      {.to = "Attack", .conditions = {{"attack", true}}},
      {.to = "Taunt", .conditions = {{"taunt", true}}},
  };
  // These names must match the ones MonsterAnimationController hashes. No transition here tests
  // atk_num or taunt_num, so every attack or taunt number plays the same clip.
  controller->parameters = {
      {.name = "hit", .type = AnimatorParameterType::Trigger},
      {.name = "death", .type = AnimatorParameterType::Bool},
      {.name = "attack", .type = AnimatorParameterType::Bool},
      {.name = "atk_num", .type = AnimatorParameterType::Int},
      {.name = "taunt_num", .type = AnimatorParameterType::Int},
      {.name = "taunt", .type = AnimatorParameterType::Trigger},
  };
  AnimatorController::Register("monster", controller);
}

void RegisterCameraShakeAnimator() {
  using platform::AnimatorController;
  using platform::AnimatorParameterType;
  if (AnimatorController::Find("camera_shake")) return;
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController::State still;
  still.name = "Still";
  still.loop = true;
  controller->states.push_back(still);
  // Each name serves as state, trigger and, in lower case, the end of the clip name, so the three
  // cannot drift apart.
  const std::pair<const char*, float> shakes[] = {{"Mild", 0.18F}, {"Normal", 0.26F}, {"Strong", 0.36F}};
  for (const auto& [trigger, length] : shakes) {
    AnimatorController::State shake;
    shake.name = trigger;
    shake.length = length;
    std::string clip = std::string("camera_shake_") + trigger;
    // "camera_shake_Mild" becomes "camera_shake_mild". The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (char& c : clip) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    shake.clip = clip;
    shake.transitions.push_back({.to = "Still", .exitTime = 1.0F});
    controller->states.push_back(shake);
    controller->anyState.push_back({.to = trigger, .conditions = {{trigger, true}}});
    controller->parameters.push_back({.name = trigger, .type = AnimatorParameterType::Trigger});
  }
  AnimatorController::Register("camera_shake", controller);
}

}  // namespace orvik::ui::scene
