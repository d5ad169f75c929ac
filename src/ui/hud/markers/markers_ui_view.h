// The HUD's attention badges over the side-panel toggles, the heroes, achievements and mail tabs and
// the world-map button; each badge is an object whose active flag is its visibility.
#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class CanvasImage;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class MarkersUIView final : public BaseView {
 public:
  // Badges that the layout may leave out, as it does where their button is not on the screen.
  generic::Ref<gui::ImageBind> _leftPanelMarker;
  generic::Ref<gui::ImageBind> _heroPanelMarker;
  generic::Ref<platform::CanvasImage> _achievementsPanelMarker;
  generic::Ref<platform::CanvasImage> _rightPanelMarker;
  generic::Ref<platform::CanvasImage> _mailPanelMarker;
  generic::Ref<platform::CanvasImage> _mapMarker;

  bool LeftPanelMarkerEnabled() const;
  void SetLeftPanelMarkerEnabled(bool value);
  void SetLeftPanelMarkerSpriteName(std::string name);
  bool HeroToggleMarkerEnabled() const;
  void SetHeroToggleMarkerEnabled(bool value);
  void SetHeroToggleMarkerSpriteName(std::string name);
  bool AchievementsToggleMarkerEnabled() const;
  void SetAchievementsToggleMarkerEnabled(bool value);
  bool RightPanelMarkerEnabled() const;
  void SetRightPanelMarkerEnabled(bool value);
  bool MailMarkerEnabled() const;
  void SetMailMarkerEnabled(bool value);
  bool MapMarkerEnabled() const;
  void SetMapMarkerEnabled(bool value);

  // Greys the badges of the left tabs (heroes, achievements) or of the mail tab while a popup of
  // their panel covers them.
  void SetLeftMarkersFade(bool isFaded);
  void SetRightMarkersFade(bool isFaded);

  static void Describe(platform::Fields<MarkersUIView>& f);
};

}  // namespace orvik::ui
