/*
 * Passes play calls on to the animation components wired into a template, and publishes its fields
 * and methods by name.
 */
#include "ui/client/animation_player.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void AnimationPlayer::PlayAnimation(platform::Animation* anim) {
  // An empty slot is an ordinary case here, so it is passed over without a log entry.
  if (anim != nullptr) anim->Play();
}

void AnimationPlayer::PlayAnimator(platform::Animator* anim, const std::string& state) {
  if (anim == nullptr) {
    platform::LogError("Null Animator");
    return;
  }
  anim->Play(state);
}

void AnimationPlayer::Describe(platform::Fields<AnimationPlayer>& f) {
  // The strings are the names by which a template reaches these members, so renaming one breaks
  // the templates that use it. The fields are optional, so a template fills just the slots it
  // needs.
  f.Optional("animation1", &AnimationPlayer::Animation1)
      .Optional("animation2", &AnimationPlayer::Animation2)
      .Optional("animation3", &AnimationPlayer::Animation3)
      .Optional("animation4", &AnimationPlayer::Animation4)
      .Optional("animator1", &AnimationPlayer::Animator1)
      .Method("PlayAnimation1", &AnimationPlayer::PlayAnimation1)
      .Method("PlayAnimation2", &AnimationPlayer::PlayAnimation2)
      .Method("PlayAnimation3", &AnimationPlayer::PlayAnimation3)
      .Method("PlayAnimation4", &AnimationPlayer::PlayAnimation4)
      .Method("PlayAnimator1", &AnimationPlayer::PlayAnimator1);
}

}  // namespace orvik::ui
