#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Animation;
class Animator;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Plays one of up to four clip players, or a state of an animator, when a clip event or a button of
// its template calls it.
class AnimationPlayer : public platform::Component {
 public:
  void PlayAnimation1() { PlayAnimation(Animation1.Get()); }
  void PlayAnimation2() { PlayAnimation(Animation2.Get()); }
  void PlayAnimation3() { PlayAnimation(Animation3.Get()); }
  void PlayAnimation4() { PlayAnimation(Animation4.Get()); }
  // Plays the player's own clip from its start; nothing without a player.
  static void PlayAnimation(platform::Animation* anim);
  void PlayAnimator1(std::string state) { PlayAnimator(Animator1.Get(), state); }
  // Plays the state on the animator, or logs "Null Animator" without one.
  static void PlayAnimator(platform::Animator* anim, const std::string& state);

  static void Describe(platform::Fields<AnimationPlayer>& f);

  generic::Ref<platform::Animation> Animation1, Animation2, Animation3, Animation4;
  generic::Ref<platform::Animator> Animator1;
};

}  // namespace orvik::ui
