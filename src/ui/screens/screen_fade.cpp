/*
 * Runs timed darkenings and clearings of the fade layers as routines. A routine waits while a
 * layer covering its kind is moving, takes or gives up the owner's hold through StartFading, then
 * waits until no layer moves. Update drives the motion through Step, so a fade with a time above
 * zero advances only while updates arrive. Each layer's locker decides whether a request moves it
 * at all.
 */
#include "ui/screens/screen_fade.h"

#include <algorithm>
#include <cmath>

#include "generic/routines/wait.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/frame/frame_time.h"
#include "platform/templates/fields.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

namespace {

int Bits(FadeType type) { return static_cast<int>(type); }

// The linear-light curve that the fade's alpha follows.
float ToLinear(float v) { return v <= 0.0031308F ? 12.92F * v : 1.055F * std::pow(v, 1 / 2.4F) - 0.055F; }

}  // namespace

float ScreenFade::Fade::Alpha() const {
  const platform::CanvasGroup* layer = group.Get();
  return layer ? layer->Alpha() : 0;
}

bool ScreenFade::Fade::Blocking() const {
  const platform::CanvasGroup* layer = group.Get();
  return layer && layer->BlocksRaycasts();
}

void ScreenFade::Fade::Describe(platform::Fields<Fade>& f) {
  f.Required("type", &Fade::type).Required("group", &Fade::group);
}

void ScreenFade::SetBlocking(Fade& fade, bool blocking) {
  if (platform::CanvasGroup* layer = fade.group.Get()) layer->SetBlocksRaycasts(blocking);
}

void ScreenFade::Toggle(bool value) {
  for (Fade& fade : _fades) {
    if (platform::CanvasGroup* layer = fade.group.Get()) layer->OwnerNode().SetActive(value);
  }
}

bool ScreenFade::OnTransactionFadeEnabled() const {
  const platform::Graphic* overlay = _onTransactionFade.Get();
  return overlay && overlay->Enabled();
}

void ScreenFade::SetOnTransactionFadeEnabled(bool value) {
  if (platform::Graphic* overlay = _onTransactionFade.Get()) overlay->SetEnabled(value);
}

bool ScreenFade::IsFading() const {
  return std::any_of(_fades.begin(), _fades.end(), [](const Fade& fade) { return fade.isFading; });
}

bool ScreenFade::AnyFading(FadeType covering) const {
  return std::any_of(_fades.begin(), _fades.end(), [&](const Fade& fade) {
    return fade.isFading && (Bits(fade.type) & Bits(covering)) == Bits(covering);
  });
}

void ScreenFade::StartFading(const generic::Tracked* owner, FadeType type, bool fadeOut, float seconds) {
  for (Fade& fade : _fades) {
    // A layer takes part only when its bits all lie within the requested type: All (3) reaches
    // layers of 1, 2 and 3, while InGameScreen (1) skips a layer of 2, since 2 & ~1 is 2.
    if ((Bits(fade.type) & ~Bits(type)) != 0) continue;
    if (!fadeOut) {
      // An owner already holding the layer does not darken it again, so a repeated call leaves its
      // progress untouched.
      if (fade.locker.IsLockedBy(owner) || !fade.locker.Lock(owner)) continue;
    } else {
      if (!fade.locker.IsLockedBy(owner) || !fade.locker.Unlock(owner)) continue;
    }
    SetBlocking(fade, true);
    fade.isFading = true;
    if (platform::CanvasGroup* layer = fade.group.Get()) layer->SetAlpha(0);
    fade.transitionTime = seconds;
    fade.elapsedTime = 0;
    fade.lerpParameter = 0;
    fade.fadeOut = fadeOut;
  }
  // With no time to run, this step ends the fade within the call, without waiting for Update.
  if (seconds <= 0) Step(0);
}

void ScreenFade::Step(float seconds) {
  for (Fade& fade : _fades) {
    if (!fade.isFading) continue;
    // A zero time counts as finished, which also avoids dividing by it.
    float p = fade.transitionTime <= 0 ? 1 : fade.elapsedTime / fade.transitionTime;
    fade.lerpParameter = p;
    float v = std::clamp(p, 0.0F, 1.0F);
    if (fade.fadeOut) v = 1 - v;
    if (platform::CanvasGroup* layer = fade.group.Get()) layer->SetAlpha(ToLinear(v));
    // Time advances after drawing, so a 1 second fade stepped by 0.5 has progress 0, 0.5 and 1,
    // and ends on the third step.
    fade.elapsedTime += seconds;
    if (fade.lerpParameter >= 1) {
      // A finished darkening goes on blocking; a finished clearing lets the pointers through.
      SetBlocking(fade, !fade.fadeOut);
      fade.isFading = false;
    }
  }
}

void ScreenFade::Update(const platform::FrameTime& time) { Step(static_cast<float>(time.delta)); }

generic::Steps ScreenFade::FadeIn(const generic::Tracked* owner, FadeType type, float seconds) {
  co_yield generic::Wait::While([this, type] { return AnyFading(type); });
  StartFading(owner, type, false, seconds);
  // Waits for every layer, including those another owner set moving.
  co_yield generic::Wait::While([this] { return IsFading(); });
}

generic::Steps ScreenFade::FadeOut(const generic::Tracked* owner, FadeType type, float seconds) {
  co_yield generic::Wait::While([this, type] { return AnyFading(type); });
  StartFading(owner, type, true, seconds);
  co_yield generic::Wait::While([this] { return IsFading(); });
}

generic::Steps ScreenFade::FadeInOnTopOfWindows(float seconds) {
  // The fade is its own owner here, so repeated calls share one hold.
  return FadeIn(this, FadeType::InGameScreen, seconds);
}
generic::Steps ScreenFade::FadeOutOnTopOfWindows(float seconds) {
  return FadeOut(this, FadeType::InGameScreen, seconds);
}

generic::Steps ScreenFade::FadeIn(const generic::Tracked* owner) {
  // The kind is picked at the call itself, not when the returned routine first runs.
  FadeType type = ScreenManager::IsInGameScreen() ? FadeType::InGameScreen : FadeType::InOtherScreen;
  return FadeIn(owner, type, ScreenManager::ScreenTransitionTime());
}

generic::Steps ScreenFade::FadeOut(const generic::Tracked* owner) {
  return FadeOut(owner, FadeType::All, ScreenManager::ScreenTransitionTime());
}

generic::Steps ScreenFade::FadeInOnTopOfWindows(bool now) {
  return FadeInOnTopOfWindows(now ? 0.0F : ScreenManager::ScreenTransitionTime());
}

generic::Steps ScreenFade::FadeOutOnTopOfWindows(bool now) {
  return FadeOutOnTopOfWindows(now ? 0.0F : ScreenManager::ScreenTransitionTime());
}

void ScreenFade::ResetFade() {
  for (Fade& fade : _fades) {
    fade.isFading = false;
    SetBlocking(fade, false);
    if (platform::CanvasGroup* layer = fade.group.Get()) layer->SetAlpha(0);
    // A fresh locker drops the holds, so a later FadeOut by a former holder leaves the layer
    // alone.
    std::destroy_at(&fade.locker);
    std::construct_at(&fade.locker, "ScreenFade");
  }
}

void ScreenFade::Start() {
  SetOnTransactionFadeEnabled(false);
  ResetFade();
}

void ScreenFade::Describe(platform::Fields<ScreenFade>& f) {
  f.Optional("fades", &ScreenFade::_fades).Optional("_onTransactionFade", &ScreenFade::_onTransactionFade);
}

}  // namespace orvik::ui
