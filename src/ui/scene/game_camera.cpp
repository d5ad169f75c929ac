/*
 * Frames the clicker's scene in the part of the screen that the panels leave free and widens the
 * lens when that part is narrow. OnInjected subscribes to the screen and view events and frames
 * the camera once; later resolution and screen-scale changes run the same UpdateViewport again.
 * GetRect is the one source of the area, used for the viewport and, through GameAreaCentreOffset,
 * for overlays. The view handlers switch the camera off and on and announce it through a static
 * event.
 */
#include "ui/scene/game_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/device/quality_selector.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/render_quality_service.h"
#include "framework/events/notifier.h"
#include "generic/random/random.h"
#include "model/events/ui_events.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "ui/screens/base_view.h"

namespace orvik::ui::scene {

// One event serves all GameCamera instances; it is made on the first call, so a listener can
// subscribe before a camera exists.
generic::Enevt<bool>& GameCamera::OnToggle() {
  static generic::Enevt<bool> toggled;
  return toggled;
}

const std::set<model::ViewType>& GameCamera::PortraitFullscreenViews() {
  using V = model::ViewType;
  static const std::set<V> views = {V::HeroExpandedView,
                                    V::LeftView,
                                    V::CraftView,
                                    V::RightView,
                                    V::PVPItemExpandedView,
                                    V::WorldMapUIView,
                                    V::ClansMenuView,
                                    V::ClansRatingsView,
                                    V::ClansSearchUIView,
                                    V::ClanProfileView,
                                    V::ClanPlayerProfileView,
                                    V::CreateOrEditClanView,
                                    V::ClanScienceView,
                                    V::ClanScienceTreeView,
                                    V::ClanScienceNodeView,
                                    V::ClanMailView,
                                    V::ManageClanView};
  return views;
}

// The strip at most twice as wide as high is centred first, and the panel offsets are then cut
// from it. On a 2400 x 1000 screen the strip is 2000 wide and starts at 200; a left offset of 300
// and a right one of 100 make the result start at 500 and be 1600 wide.
platform::Rect GameCamera::GetRect(float w, float h) {
  const float width = std::min(w, 2 * h);
  const float left = w > 2 * h ? (w - 2 * h) / 2 : 0;
  const float leftOffset = engine::BaseGameCamera::LeftOffset;
  // A panel open on the right takes its width from the far side, so that the scene stands between them.
  const float free = std::max(0.0F, width - leftOffset - engine::BaseGameCamera::RightOffset);
  return {left + leftOffset, 0, free, std::ceil(h - engine::BaseGameCamera::TopOffset)};
}

glm::vec2 GameCamera::GameAreaCentreOffset(float w, float h) {
  if (!(w > 0) || !(h > 0)) return {0, 0};
  const platform::Rect area = GetRect(w, h);
  // The area is measured from the bottom left, as the camera's viewport is.
  return {area.x + area.width / 2 - w / 2, area.y + area.height / 2 - h / 2};
}

float GameCamera::FieldOfViewFor(float baseFov, float aspect, float minAspect, float maxFov) {
  if (!(aspect > 0) || !(minAspect > 0) || aspect >= minAspect) return baseFov;
  // Half the width seen at distance 1 with the base angle at `minAspect`; dividing it by the real
  // aspect gives the half height that keeps that width. With a base of 60, a minimum of 1 and an
  // aspect of 0.5, 0.577 becomes 1.155 and the angle about 98 degrees.
  const float halfWidth = std::tan(glm::radians(baseFov) / 2) * minAspect;
  const float widened = glm::degrees(2 * std::atan(halfWidth / aspect));
  // The outer max keeps a limit below the base angle from narrowing the view: base 60 with limit
  // 50 stays 60, while 98 with limit 80 gives 80.
  return maxFov > 0 ? std::max(baseFov, std::min(widened, maxFov)) : widened;
}

void GameCamera::Awake() {
  if (Camera() == nullptr) SetCamera(&OwnerNode());
}

void GameCamera::Shake() {
  platform::Animator* animator = _cameraAnimator.Get();
  if (animator == nullptr || _animatorShakeTriggers.empty()) return;
  auto& random = generic::random_utils::Shared();
  const auto& trigger = _animatorShakeTriggers[static_cast<std::size_t>(
      random.Next(0, static_cast<int>(_animatorShakeTriggers.size())))];
  animator->SetTrigger(platform::AnimatorHash(trigger));
}

void GameCamera::UpdateViewport() {
  platform::Camera* camera = Camera();
  glm::vec2 screen = engine::screen::Size();
  if (camera == nullptr || !(screen.x > 0) || !(screen.y > 0)) return;
  // The camera measures its viewport against the screen that the game is laid out for.
  camera->SetScreenSize(screen);
  platform::Rect pixels = GetRect(screen.x, screen.y);
  // The camera's viewport is in parts of its target, from the bottom left; the free top is kept above.
  camera->viewport = {pixels.x / screen.x, 0, pixels.width / screen.x, pixels.height / screen.y};
  // Taken once, before the lens is first changed. Reading it again on later calls would start from
  // an already widened angle, and each resize would widen it further.
  if (_baseFieldOfView <= 0) _baseFieldOfView = camera->fieldOfView;
  // A height of 0 gives aspect 0, which FieldOfViewFor answers with the base angle instead of
  // dividing by it.
  const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 0;
  const float minAspect =
      engine::OR::Landscape() && _landscapeMinAspect > 0 ? _landscapeMinAspect : _minAspect;
  camera->fieldOfView = FieldOfViewFor(_baseFieldOfView, aspect, minAspect, _maxFieldOfView);
}

void GameCamera::OnInjected() {
  if (GlobalNotifier) {
    GlobalNotifier->Please<model::UIEvents::ViewFinishedOpening>(true, this,
                                                                 &GameCamera::OnViewFinishedOpening);
    GlobalNotifier->Please<model::UIEvents::ViewStartedClosing>(true, this,
                                                                &GameCamera::OnViewStartedClosing);
  }
  engine::screen::ResolutionUpdated().Please(true, this, &GameCamera::OnResolution);
  engine::QualitySettingsSelector::ScreenScaleUpdated().Please(true, this, &GameCamera::OnScreenScale);
  UpdateViewport();
  SetupRenderTexture();
}

void GameCamera::SetupRenderTexture() {
  platform::Camera* camera = Camera();
  if (!_useRenderTexture || camera == nullptr) return;
  engine::IRenderQualityService& quality = engine::render_quality::Service();
  quality.AddCamera(camera);
  quality.Setup(true);
}

// Passes false for the same four events and handlers that OnInjected passes true for; a
// subscription added there needs its counterpart here.
void GameCamera::OnDispose() {
  if (GlobalNotifier) {
    GlobalNotifier->Please<model::UIEvents::ViewFinishedOpening>(false, this,
                                                                 &GameCamera::OnViewFinishedOpening);
    GlobalNotifier->Please<model::UIEvents::ViewStartedClosing>(false, this,
                                                                &GameCamera::OnViewStartedClosing);
  }
  engine::screen::ResolutionUpdated().Please(false, this, &GameCamera::OnResolution);
  engine::QualitySettingsSelector::ScreenScaleUpdated().Please(false, this, &GameCamera::OnScreenScale);
}

void GameCamera::OnResolution(int, int) { UpdateViewport(); }

void GameCamera::OnScreenScale(float) { UpdateViewport(); }

void GameCamera::SetCameraEnabled(bool value) {
  if (platform::Camera* camera = Camera()) camera->SetEnabled(value);
  // Nobody may be listening (no world canvas follows the camera yet): that is not an error.
  OnToggle().Dispatch(value);
}

// Hiding waits for the end of the opening and showing comes at the start of the closing, so the
// scene is still drawn behind a view that is moving in or out. Landscape and views outside the set
// change nothing.
void GameCamera::OnViewFinishedOpening(BaseView* view) {
  if (view != nullptr && engine::OR::Portrait() && PortraitFullscreenViews().contains(view->GetViewType()))
    SetCameraEnabled(false);
}

void GameCamera::OnViewStartedClosing(BaseView* view) {
  if (view != nullptr && engine::OR::Portrait() && PortraitFullscreenViews().contains(view->GetViewType()))
    SetCameraEnabled(true);
}

// `_baseFieldOfView` is left out because UpdateViewport takes it from the camera itself.
void GameCamera::Describe(platform::Fields<GameCamera>& f) {
  f.Optional("useRenderTexture", &GameCamera::_useRenderTexture)
      .Optional("animator", &GameCamera::_cameraAnimator)
      .Optional("shakeTriggers", &GameCamera::_animatorShakeTriggers)
      .Optional("minAspect", &GameCamera::_minAspect)
      .Optional("landscapeMinAspect", &GameCamera::_landscapeMinAspect)
      .Optional("maxFieldOfView", &GameCamera::_maxFieldOfView);
}

}  // namespace orvik::ui::scene
