// The overlay that covers the board while a match connects and while its players are awaited, with
// the rating changes at stake in a rated match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Camera;
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::autochess {

class ChessInactivePanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _inactiveStateRoot;
  generic::Ref<platform::Node> _stateRoot;
  generic::Ref<platform::Label> _stateText;
  generic::Ref<platform::Node> _waitRoot;
  bool _showStateRoot = true;
  platform::Color _ratingsLoseColor{1, 0.48F, 0.4F, 1};
  platform::Color _ratingsWinColor{0.56F, 0.88F, 0.48F, 1};
  generic::Ref<platform::Node> _ratingsHintRoot;
  generic::Ref<platform::Label> _ratingsHintOwn;
  generic::Ref<platform::Label> _ratingsHintAvg;
  std::vector<generic::Ref<platform::Node>> _ratingHintScoreRoots;
  std::vector<generic::Ref<platform::Label>> _ratingsHintScoreTexts;
  generic::Ref<platform::CanvasImage> _hide;
  generic::Ref<platform::Camera> _girlCamera;

  platform::Color LoseColor() const { return _ratingsLoseColor; }
  platform::Color WinColor() const { return _ratingsWinColor; }

  void Initialize();
  void SetStateVisible(bool value);
  // The state line's text and its group's alpha.
  void SetStateText(std::string text, float alpha);
  void ToggleWaitRoot(bool value);
  void ToggleRatingsHint(bool value);
  void SetRatingsData(std::int32_t own, std::int32_t average, const std::vector<std::int32_t>& changes);
  void SetHide(float alpha);
  generic::Steps ToggleInactiveState(bool value);
  // One slot a change: "+n" in the win colour from 0 up, the plain negative number in the lose colour;
  // the slots beyond the changes are hidden.
  static void SetRatingsScore(const std::vector<std::int32_t>& changes,
                              const std::vector<generic::Ref<platform::Node>>& slots,
                              const std::vector<generic::Ref<platform::Label>>& texts, platform::Color lose,
                              platform::Color win);

  static void Describe(platform::Fields<ChessInactivePanel>& f);
};

}  // namespace orvik::features::autochess
