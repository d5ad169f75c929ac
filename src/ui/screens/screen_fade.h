#pragma once

#include <vector>

#include "generic/collections/multi_lock.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::platform {
class CanvasGroup;
class Graphic;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The fade layers of the UI root: each darkens the screens of its kind while any owner holds it, and
// blocks the pointers behind it from the start of a darkening until a clearing has ended.
class ScreenFade final : public platform::Component, public IScreenFade {
 public:
  struct Fade {
    FadeType type = FadeType::None;
    generic::Ref<platform::CanvasGroup> group;  // its alpha darkens; it takes the pointers while it blocks
    generic::MultiLock locker{"ScreenFade"};
    float transitionTime = 1;
    float elapsedTime = 0;
    float lerpParameter = 0;
    bool fadeOut = false;
    bool isFading = false;

    float Alpha() const;
    bool Blocking() const;
    static void Describe(platform::Fields<Fade>& f);
  };

  void Toggle(bool value) override;
  bool OnTransactionFadeEnabled() const override;
  void SetOnTransactionFadeEnabled(bool value) override;
  generic::Steps FadeIn(const generic::Tracked* owner, FadeType type, float seconds) override;
  generic::Steps FadeOut(const generic::Tracked* owner, FadeType type, float seconds) override;
  generic::Steps FadeInOnTopOfWindows(float seconds) override;
  generic::Steps FadeOutOnTopOfWindows(float seconds) override;
  generic::Steps FadeIn(const generic::Tracked* owner) override;
  generic::Steps FadeInOnTopOfWindows(bool now) override;
  generic::Steps FadeOut(const generic::Tracked* owner) override;
  generic::Steps FadeOutOnTopOfWindows(bool now) override;
  void ResetFade() override;

  bool IsFading() const;
  const std::vector<Fade>& Fades() const { return _fades; }

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ScreenFade>& f);

 private:
  void StartFading(const generic::Tracked* owner, FadeType type, bool fadeOut, float seconds);
  void Step(float seconds);
  bool AnyFading(FadeType covering) const;
  static void SetBlocking(Fade& fade, bool blocking);

  std::vector<Fade> _fades;
  generic::Ref<platform::Graphic> _onTransactionFade;
};

}  // namespace orvik::ui
