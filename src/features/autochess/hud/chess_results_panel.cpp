/*
 * Plays the end of a match in two steps. `ShowResultsRoutine` fills and animates the place, with
 * the users list hidden; `ShowUsersRoutine` then brings that list in while `HidePlaceRoutine`
 * takes the place away. `UpdateUsers` fills the list's rows separately and starts no animation.
 * The exit and spectate buttons are passed on to the callbacks the panel's owner sets.
 */
#include "features/autochess/hud/chess_results_panel.h"

#include <fmt/format.h>

#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_user.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

constexpr float kWatchedResultSeconds = 3.0F;

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

void Write(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

// A curve that the layout lacks adds nothing, so the caller's list may stay empty.
void AddPlay(std::vector<generic::EnumeratorPtr>& all, const generic::Ref<ui::CurveAnimation>& curve,
             bool back) {
  if (auto* c = curve.Get()) all.push_back(generic::MakeEnumerator(c->PlayRoutine({}, back, {})));
}

}  // namespace

bool ChessResultsPanel::ResultsVisible() const { return _resultsRoot && _resultsRoot->ActiveSelf(); }
bool ChessResultsPanel::UsersResultsVisible() const {
  return _resultsUsersRoot && _resultsUsersRoot->ActiveSelf();
}

generic::Steps ChessResultsPanel::ShowResultsRoutine(bool rated, std::int32_t place, bool roundLimit,
                                                     bool interactive, std::int32_t score) {
  // The root is activated before any animation starts, as the nodes animated below are to be seen
  // playing.
  ShowResults();
  SetShown(_roundLimitRoot, roundLimit);
  Write(_resultsReasonText, localization::Localization::Shared().Get(roundLimit ? "CHESS_RESULTS_TEXT_LIMIT"
                                                                                : "CHESS_RESULTS_TEXT"));
  Write(_resultsPlace, fmt::format("{}", place));
  SetShown(_resultsScoreRoot, rated);
  SetShown(_resultsButtonsRoot, interactive);
  // Zero and gains get a plus sign: 12 reads "+12", 0 reads "+0" and -8 reads "-8". In an unrated
  // match the label keeps its old text, since its root was hidden above.
  if (rated) Write(_resultsScore, score >= 0 ? fmt::format("+{}", score) : fmt::format("{}", score));
  // Undoes an earlier `ShowUsersRoutine`, which ends with the place inactive and the users list
  // shown.
  SetShown(_placeRoot, true);
  SetShown(_resultsUsersRoot, false);
  std::vector<generic::EnumeratorPtr> all;
  AddPlay(all, _rootAnimation, false);
  AddPlay(all, _placeAnimation, false);
  AddPlay(all, _placeTextAnimation, false);
  AddPlay(all, _placeButtonsAnimation, false);
  // The curves play together, and the wait is skipped when the layout has none of them.
  if (!all.empty()) co_yield generic::Wait::All(std::move(all));
  // An interactive result ends the routine here with the place still up, leaving its buttons to
  // the player. Any other result has no buttons, so the pause gives time to read it.
  if (!interactive) co_yield generic::Wait::Seconds(kWatchedResultSeconds);
}

generic::Steps ChessResultsPanel::ShowUsersRoutine() {
  SetShown(_resultsUsersRoot, true);
  std::vector<generic::EnumeratorPtr> all;
  // The place leaves while the users list enters, and the routine goes on once both are done. If
  // the place is already hidden, its part ends at once and only the list's animation counts.
  all.push_back(generic::MakeEnumerator(HidePlaceRoutine()));
  AddPlay(all, _usersAnimation, false);
  co_yield generic::Wait::All(std::move(all));
}

generic::Steps ChessResultsPanel::HidePlaceRoutine() {
  // A local reference is kept across the wait below and tested again after it, because the node
  // may be gone by the time the animation ends.
  generic::Ref<platform::Node> place = _placeRoot;
  if (!place || !place->ActiveInHierarchy()) co_return;
  if (auto* curve = _placeAnimation.Get()) co_yield curve->PlayRoutine({}, true, {});
  // Deactivated only after the curve has played backwards; doing it earlier would cut the
  // animation off.
  if (place) place->SetActive(false);
}

void ChessResultsPanel::ShowResults() { SetShown(_resultsRoot, true); }
void ChessResultsPanel::HideResults() { SetShown(_resultsRoot, false); }
void ChessResultsPanel::TogglePlace(bool value) { SetShown(_placeRoot, value); }

void ChessResultsPanel::UpdateUsers(const std::vector<ChessUserData>& rows,
                                    std::function<void(std::string)> onClick) {
  // Walks the row widgets the layout provides, not the data, and makes no new ones. With 8 widgets
  // and 5 rows the last 3 are switched off; with 10 rows the first 8 are shown.
  for (std::size_t i = 0; i < _users.size(); ++i) {
    ChessUser* row = _users[i].Get();
    if (row == nullptr) continue;
    if (i >= rows.size()) {
      row->Toggle(false);
      continue;
    }
    row->Toggle(true);
    // Works on a copy, because the caller's rows are const and `InBattle` has to be cleared for
    // this list.
    ChessUserData data = rows[i];
    data.InBattle = false;
    const std::string id = data.User.ID;
    // The handler owns copies of the callback and the id, since `data` and the parameters are gone
    // when the button is tapped.
    row->SetData(data, data.IsPlaying, [onClick, id] {
      if (onClick) onClick(id);
    });
  }
}

void ChessResultsPanel::OnExitClick() {
  // Tested first because calling an empty `std::function` throws.
  if (ExitClicked) ExitClicked();
}

void ChessResultsPanel::OnSpectateClick() {
  if (SpectateClicked) SpectateClicked();
}

void ChessResultsPanel::Describe(platform::Fields<ChessResultsPanel>& f) {
  using Self = ChessResultsPanel;
  // Only the root is required; the rest may be absent, as the helpers and routines above pass over
  // empty references.
  f.Required("_resultsRoot", &Self::_resultsRoot)
      .Optional("_placeRoot", &Self::_placeRoot)
      .Optional("_resultsPlace", &Self::_resultsPlace)
      .Optional("_resultsScore", &Self::_resultsScore)
      .Optional("_resultsScoreRoot", &Self::_resultsScoreRoot)
      .Optional("_resultsReasonText", &Self::_resultsReasonText)
      .Optional("_resultsUsersRoot", &Self::_resultsUsersRoot)
      .Optional("_resultsButtonsRoot", &Self::_resultsButtonsRoot)
      .Optional("_users", &Self::_users)
      .Optional("_rootAnimation", &Self::_rootAnimation)
      .Optional("_placeAnimation", &Self::_placeAnimation)
      .Optional("_placeTextAnimation", &Self::_placeTextAnimation)
      .Optional("_placeButtonsAnimation", &Self::_placeButtonsAnimation)
      .Optional("_usersAnimation", &Self::_usersAnimation)
      .Optional("_roundLimitRoot", &Self::_roundLimitRoot)
      .Method("OnExitClick", &Self::OnExitClick)
      .Method("OnSpectateClick", &Self::OnSpectateClick);
}

}  // namespace orvik::features::autochess
