// The end of a match: the final place with the rating score of a rated match and the reason the match
// ended, then the final players list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class CurveAnimation;
}

namespace orvik::features::autochess {

class ChessUser;
struct ChessUserData;

class ChessResultsPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _resultsRoot;
  generic::Ref<platform::Node> _placeRoot;
  generic::Ref<platform::Label> _resultsPlace;
  generic::Ref<platform::Label> _resultsScore;
  generic::Ref<platform::Node> _resultsScoreRoot;
  generic::Ref<platform::Label> _resultsReasonText;
  generic::Ref<platform::Node> _resultsUsersRoot;
  generic::Ref<platform::Node> _resultsButtonsRoot;
  std::vector<generic::Ref<ChessUser>> _users;
  generic::Ref<ui::CurveAnimation> _rootAnimation;
  generic::Ref<ui::CurveAnimation> _placeAnimation;
  generic::Ref<ui::CurveAnimation> _placeTextAnimation;
  generic::Ref<ui::CurveAnimation> _placeButtonsAnimation;
  generic::Ref<ui::CurveAnimation> _usersAnimation;
  generic::Ref<platform::Node> _roundLimitRoot;

  std::function<void()> ExitClicked;
  std::function<void()> SpectateClicked;

  bool ResultsVisible() const;
  bool UsersResultsVisible() const;

  // The place; a result that is not the player's own shows without its buttons and stays 3 s more.
  generic::Steps ShowResultsRoutine(bool rated, std::int32_t place, bool roundLimit, bool interactive,
                                    std::int32_t score);
  generic::Steps ShowUsersRoutine();
  generic::Steps HidePlaceRoutine();
  void ShowResults();
  void HideResults();
  void TogglePlace(bool value);
  // The rows in the order given, none marked as in battle; a row's button shows while its player plays.
  void UpdateUsers(const std::vector<ChessUserData>& rows, std::function<void(std::string)> onClick);
  void OnExitClick();
  void OnSpectateClick();

  static void Describe(platform::Fields<ChessResultsPanel>& f);
};

}  // namespace orvik::features::autochess
