// The camera of the clicker's world: it keeps the game area at most twice as wide as high, centred,
// leaves the panels' offsets free, follows screen changes, shakes on demand, and in portrait switches
// itself off while a full-screen view covers the scene.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/rendering/game_camera.h"
#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "model/gameplay/scene_controller.h"
#include "model/ui/view_type.h"
#include "platform/render/geometry.h"

namespace orvik::framework {
template <class G>
class INotifier;
}

namespace orvik::model {
struct IUIEvent;
}

namespace orvik::platform {
class Animator;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class BaseView;
}

namespace orvik::ui::scene {

class GameCamera final : public engine::BaseGameCamera, public framework::IDependent {
 public:
  // Raised with false when the portrait rule hides the camera and with true when it shows it again.
  static generic::Enevt<bool>& OnToggle();
  static const std::set<model::ViewType>& PortraitFullscreenViews();
  // The game area in pixels of a w x h screen, the offsets of the panels left free.
  static platform::Rect GetRect(float w, float h);
  // How far, in pixels and y up, the middle of the game area lies from the middle of a w x h screen:
  // overlays drawn over the whole screen add it to put things over the scene rather than the panels.
  static glm::vec2 GameAreaCentreOffset(float w, float h);
  // The vertical field of view, in degrees, that shows at least as much across as `baseFov` does at
  // `minAspect`: a narrow (portrait) game area widens its view instead of closing in on the monster.
  // It widens no further than `maxFov` (none when 0), the height the backdrops are drawn to fill; an
  // area narrower still loses some of the scene's sides rather than show past the backdrops.
  static float FieldOfViewFor(float baseFov, float aspect, float minAspect, float maxFov);

  DEPENDENCY(framework::INotifier<model::IUIEvent>, GlobalNotifier);

  // The scene asks for the camera to draw through the render-quality texture.
  bool _useRenderTexture = false;
  generic::Ref<platform::Animator> _cameraAnimator;
  std::vector<std::string> _animatorShakeTriggers{"Mild", "Normal", "Strong"};
  // The narrowest game area, width over height, that still shows the scene's whole width.
  float _minAspect = 1;
  // The same in the wide layout, whose monsters stand further apart; 0 keeps `_minAspect`.
  float _landscapeMinAspect = 0;
  // The widest vertical field of view, in degrees, that the backdrops fill; 0 sets no limit.
  float _maxFieldOfView = 0;

  void Shake() override;
  void UpdateViewport() override;

  void Awake() override;
  void OnInjected() override;
  void OnDispose() override;
  static void Describe(platform::Fields<GameCamera>& f);

 private:
  void OnViewFinishedOpening(BaseView* view);
  void OnViewStartedClosing(BaseView* view);
  void OnResolution(int width, int height);
  void OnScreenScale(float scale);
  void SetupRenderTexture();
  void SetCameraEnabled(bool value);

  float _baseFieldOfView = 0;  // the camera's own, taken when it is first framed
};

}  // namespace orvik::ui::scene
