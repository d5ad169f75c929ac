#pragma once

#include <cstdint>

#include "generic/enums/enums.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class Tracked;
}  // namespace orvik::generic

namespace orvik::ui {

// Which screens a fade layer covers.
ORVIK_ENUM(FadeType, std::int32_t, None = 0, InGameScreen = 1, InOtherScreen = 2, All = 3)

// The marker under which the screen fade is also registered.
class IFader {
 public:
  virtual ~IFader() = default;
};

// Darkens the screen during transitions and blocks input while it is dark. Holds are counted by
// owner: the screen clears only when the last owner lets go.
class IScreenFade : public IFader {
 public:
  // Shows or hides every layer's input blocker, with the whole UI.
  virtual void Toggle(bool value) = 0;
  virtual bool OnTransactionFadeEnabled() const = 0;
  virtual void SetOnTransactionFadeEnabled(bool value) = 0;
  virtual generic::Steps FadeIn(const generic::Tracked* owner, FadeType type, float seconds) = 0;
  virtual generic::Steps FadeOut(const generic::Tracked* owner, FadeType type, float seconds) = 0;
  virtual generic::Steps FadeInOnTopOfWindows(float seconds) = 0;
  virtual generic::Steps FadeOutOnTopOfWindows(float seconds) = 0;
  // The current screen's kind, over the screen transition time.
  virtual generic::Steps FadeIn(const generic::Tracked* owner) = 0;
  virtual generic::Steps FadeInOnTopOfWindows(bool now) = 0;
  // Every kind the owner holds, over the screen transition time.
  virtual generic::Steps FadeOut(const generic::Tracked* owner) = 0;
  virtual generic::Steps FadeOutOnTopOfWindows(bool now) = 0;
  // Clears everything at once and forgets every holder.
  virtual void ResetFade() = 0;
};

}  // namespace orvik::ui
