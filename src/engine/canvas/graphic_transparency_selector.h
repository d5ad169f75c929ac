// Gives an overlay graphic (a spinner, a dark cover) its standard transparency and fades it in when
// it is shown; an overlay that takes over from another in the same frame shows at once.
#pragma once

#include <cstdint>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Graphic;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

ORVIK_ENUM(GraphicType, std::int32_t, None = 0, Spinner = 1, Dark = 2)

class GraphicTransparencySelector final : public platform::Component {
 public:
  static constexpr float FadeSeconds = 0.25F;

  GraphicType Type = GraphicType::Spinner;
  float Override = 0;  // above 0, the alpha in place of the type's
  // Takes part in the hand-over: shown in the frame another such overlay went away, it skips the fade.
  bool _fastCurrentAnimation = false;

  // Spinner 0.75, Dark 0.85, anything else 1.
  static float GetTransparency(GraphicType t);
  void Show();
  // Fades the graphic's render alpha in over `p` unscaled seconds, along the sRGB curve.
  generic::Steps ShowRoutine(float p);
  void RecordFrameCount();
  // Forgets the last hand-over frame, for tests.
  static void Reset() { _fastFrame = 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<GraphicTransparencySelector>& f);

 private:
  generic::Ref<platform::Graphic> _graphic;
  // The frame in which a hand-over overlay last went away.
  static std::uint64_t _fastFrame;
};

}  // namespace orvik::engine
