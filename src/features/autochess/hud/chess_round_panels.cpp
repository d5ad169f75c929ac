/*
 * Runs the match HUD's timed panels as coroutines: a routine fills its labels, plays an animation
 * in, waits, plays it back and hides the root again. The helpers at the top skip empty references,
 * so a template may leave optional parts out. In ChessLoseWinPanel the outcome routines clear all
 * four roots, show their own and hand over to Flash, while the wait list runs until
 * SetRoundStarted(true). That flag has to go back to false before the wait list can show again.
 */
#include "features/autochess/hud/chess_round_panels.h"

#include <fmt/format.h>

#include "engine/sound/sound_notifier.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

// Counted from the end of the entry animation; the entry and the closing animation come on top.
constexpr double kRoundSeconds = 2.9;
constexpr double kLeastSeconds = 1.0;
constexpr float kOutcomeSeconds = 2.0F;

void PlaySound(const char* group) {
  engine::SoundNotifier::Play(
      {group, engine::SoundPlayRule::Unconditional, engine::SoundSetting::Autochess, engine::SoundType::None},
      false);
}

void Write(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

void Show(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

std::string Plus(std::int32_t value) { return fmt::format("+{}", value); }

std::string Text(const char* key) { return localization::Localization::Shared().Get(key); }

// Takes the reference by value because a coroutine may read its parameters after the caller has
// moved on; an empty one ends without playing anything.
generic::Steps Play(generic::Ref<ui::CurveAnimation> curve, bool back) {
  if (auto* c = curve.Get()) co_yield c->PlayRoutine({}, back, {});
}

}  // namespace

// `text` picks between two layouts that share the root, the title and the closing part. With a
// message, the number arguments other than `round` go unused.
generic::Steps ChessRoundPanel::ShowRoundRoutine(std::int32_t round, std::int32_t coins, std::int32_t percent,
                                                 std::int32_t streak, std::int32_t bonus, std::int32_t total,
                                                 std::int32_t experience, std::string text) {
  platform::Node* root = _roundRoot.Get();
  // The root may still be inactive here, as it is switched on only further down, so the search has
  // to include inactive nodes.
  ui::CurveAnimation* panel =
      root != nullptr ? root->GetComponentInChildren<ui::CurveAnimation>(platform::Search::IncludeInactive)
                      : nullptr;
  if (panel == nullptr) co_return;
  // The raw pointers serve only up to the first co_yield; the later steps go through this
  // reference, since the component may be gone by then.
  generic::Ref<ui::CurveAnimation> animation(panel);
  PlaySound("chess_round_prepare");
  root->SetActive(true);
  Write(_roundTitle, fmt::format("{}", round));
  if (text.empty()) {
    Show(_addedRoot, true);
    Show(_textRoot, false);
    Write(_roundCoins, Plus(coins));
    Write(_roundPercent, Plus(percent));
    Write(_roundStreak, Plus(streak));
    Write(_roundBonus, Plus(bonus));
    Write(_roundTotal, Plus(total));
    Write(_roundExp, fmt::format("{}", experience));
    // A line that earned nothing is hidden, while the total has no such switch and can read +0.
    Show(_roundCoinsRoot, coins > 0);
    Show(_roundPercentRoot, percent > 0);
    Show(_roundStreakRoot, streak > 0);
    Show(_roundBonusRoot, bonus > 0);
    // The lines come in one after another, each shown line a further step later.
    float delay = 0.5F;
    // A hidden line adds no step and gets the same delay as the line before it. With the default
    // step of 0.2, coins 5, streak 0, percent 1 and bonus 0 give delays of 0.7, 0.7, 0.9 and 0.9,
    // and the total follows at 1.1.
    if (coins > 0) delay += _appearDelay;
    if (auto* a = _roundCoinsAnimation.Get()) a->SetDelay(delay);
    if (streak > 0) delay += _appearDelay;
    if (auto* a = _roundStreakAnimation.Get()) a->SetDelay(delay);
    if (percent > 0) delay += _appearDelay;
    if (auto* a = _roundPercentAnimation.Get()) a->SetDelay(delay);
    if (bonus > 0) delay += _appearDelay;
    if (auto* a = _roundBonusAnimation.Get()) a->SetDelay(delay);
    if (auto* a = _roundTotalAnimation.Get()) a->SetDelay(delay + _appearDelay);
    std::vector<generic::EnumeratorPtr> all;
    // These are played side by side; the delays set above do the staggering. The panel's own
    // animation is in the list too, so this branch needs no separate Play as the message branch
    // does.
    for (const auto* line : {&_roundCoinsAnimation, &_roundStreakAnimation, &_roundPercentAnimation,
                             &_roundBonusAnimation, &_roundTotalAnimation, &animation}) {
      if (auto* a = line->Get()) all.push_back(generic::MakeEnumerator(a->PlayRoutine({}, false, {})));
    }
    co_yield generic::Wait::All(std::move(all));
  } else {
    Show(_addedRoot, false);
    Show(_textRoot, true);
    Write(_text, std::move(text));
    co_yield Play(animation, false);
  }
  // Reset only after the entry, so a tap made during it does not close the panel.
  _roundResultsSkipClicked = false;
  double waited = 0;
  while (true) {
    // An early tap is kept, not lost: one at 0.4 s closes the panel when 1.0 s is reached, one at
    // 1.5 s closes it on the next pass, and without a tap the loop ends just past 2.9 s.
    if (_roundResultsSkipClicked && waited >= kLeastSeconds) break;
    waited += generic::RoutineClock().ScaledFrameTime();
    if (waited > kRoundSeconds) break;
    co_yield generic::NextFrame();
  }
  co_yield Play(animation, true);
  Show(_roundRoot, false);
}

void ChessRoundPanel::HideRound() { Show(_roundRoot, false); }

void ChessRoundPanel::Describe(platform::Fields<ChessRoundPanel>& f) {
  using Self = ChessRoundPanel;
  f.Required("_roundRoot", &Self::_roundRoot)
      .Optional("_roundTitle", &Self::_roundTitle)
      .Optional("_roundCoins", &Self::_roundCoins)
      .Optional("_roundCoinsRoot", &Self::_roundCoinsRoot)
      .Optional("_roundCoinsAnimation", &Self::_roundCoinsAnimation)
      .Optional("_roundStreak", &Self::_roundStreak)
      .Optional("_roundStreakRoot", &Self::_roundStreakRoot)
      .Optional("_roundStreakAnimation", &Self::_roundStreakAnimation)
      .Optional("_roundPercent", &Self::_roundPercent)
      .Optional("_roundPercentRoot", &Self::_roundPercentRoot)
      .Optional("_roundPercentAnimation", &Self::_roundPercentAnimation)
      .Optional("_roundBonus", &Self::_roundBonus)
      .Optional("_roundBonusRoot", &Self::_roundBonusRoot)
      .Optional("_roundBonusAnimation", &Self::_roundBonusAnimation)
      .Optional("_roundTotal", &Self::_roundTotal)
      .Optional("_roundExp", &Self::_roundExp)
      .Optional("_roundTotalAnimation", &Self::_roundTotalAnimation)
      .Optional("_addedRoot", &Self::_addedRoot)
      .Optional("_textRoot", &Self::_textRoot)
      .Optional("_text", &Self::_text)
      .Optional("_appearDelay", &Self::_appearDelay)
      .Method("OnRoundResultsClick", &Self::OnRoundResultsClick);
}

// ---------------------------------------------------------------------------------------------------

void ChessLoseWinPanel::Hide() {
  Show(_loseRoot, false);
  Show(_winRoot, false);
  Show(_waitRoot, false);
  Show(_spectateRoot, false);
}

namespace {

// Forward, a while, backward and hidden; without an animation the root stays until the next hide.
generic::Steps Flash(ChessLoseWinPanel* panel, generic::Ref<platform::Node> root) {
  ui::CurveAnimation* curve = root ? root->GetComponent<ui::CurveAnimation>() : nullptr;
  if (curve == nullptr) co_return;
  generic::Ref<ui::CurveAnimation> held(curve);
  // The panel may be destroyed during the waits, so a reference is held beside the raw pointer and
  // tested before Hide is called.
  generic::Ref<platform::Component> self(panel);
  co_yield Play(held, false);
  co_yield generic::Wait::Seconds(kOutcomeSeconds);
  co_yield Play(held, true);
  if (self) panel->Hide();
}

}  // namespace

// The main value is the sum: damage 7 and fixed 2 show 9, with 7 and 2 in labels of their own.
generic::Steps ChessLoseWinPanel::ShowLose(std::int32_t damage, std::int32_t fixed) {
  PlaySound("chess_round_lose");
  Hide();
  Show(_loseRoot, true);
  Write(_loseValue, fmt::format("{}", damage + fixed));
  Write(_loseOpponent, fmt::format("{}", damage));
  Write(_loseRound, fmt::format("{}", fixed));
  co_yield Flash(this, _loseRoot);
}

generic::Steps ChessLoseWinPanel::ShowWin(bool draw, std::int32_t damage, std::int32_t fixed) {
  (void)damage;  // a won battle shows no damage
  PlaySound(draw ? "chess_round_draw" : "chess_round_win");
  Hide();
  Show(_winRoot, true);
  Write(_drawText, Text(draw ? "CHESS_DRAW" : "CHESS_WON"));
  if (auto* value = _drawValue.Get()) {
    value->OwnerNode().SetActive(fixed > 0);
    value->SetText(fmt::format("{} {}", fixed, Text("CHESS_LOST_TOTAL")));
  }
  co_yield Flash(this, _winRoot);
}

generic::Steps ChessLoseWinPanel::ShowSpectate(std::int32_t winner, std::string name, std::int32_t damage,
                                               std::int32_t fixed) {
  Hide();
  if (!_spectateRoot) co_return;
  Show(_spectateRoot, true);
  Write(_spectateState, Text(winner == 2 ? "CHESS_LOST" : winner == 1 ? "CHESS_WON" : "CHESS_DRAW"));
  Write(_spectateUser, std::move(name));
  if (auto* value = _spectateValue.Get()) {
    // A loss shows the sum even at 0, a win hides it, and a draw shows it only when there is
    // damage: winner 0 with damage 0 and fixed 2 shows 2, but with both at 0 the label is hidden.
    value->OwnerNode().SetActive(winner == 2 || (winner == 0 && (damage >= 1 || fixed > 0)));
    value->SetText(fmt::format("{} {}", damage + fixed, Text("CHESS_LOST_TOTAL")));
  }
  co_yield Flash(this, _spectateRoot);
}

generic::Steps ChessLoseWinPanel::ShowWait(std::function<std::vector<ChessWaitUserData>()> rows) {
  if (_roundStarted) co_return;
  generic::Ref<platform::Component> self(this);
  // The captured locals live in the coroutine frame beside the lambda, so they last across the
  // waits.
  auto refill = [&] {
    if (self && rows) UpdateUsers(rows());
  };
  Show(_waitRoot, true);
  // Filled before the animation, so the list does not come in with the rows of an earlier wait.
  refill();
  generic::Ref<ui::CurveAnimation> curve = _waitAnimation;
  if (curve) co_yield Play(curve, false);
  // `self` is tested first because reading `_roundStarted` needs a live panel. A round that starts
  // during the entry animation skips the loop and goes straight to the closing one.
  while (self && !_roundStarted) {
    refill();
    co_yield generic::NextFrame();
  }
  if (!self) co_return;
  if (curve) co_yield Play(curve, true);
  if (self) Hide();
}

// With 5 rows on the panel and 3 in the list, rows 3 and 4 get null; list entries past the last
// row are dropped. The pointers lead into the caller's vector, which in ShowWait is a temporary,
// so SetData must not hold on to them.
void ChessLoseWinPanel::UpdateUsers(const std::vector<ChessWaitUserData>& rows) {
  for (std::size_t i = 0; i < _waitUsers.size(); ++i) {
    if (ChessWaitUser* row = _waitUsers[i].Get()) row->SetData(i < rows.size() ? &rows[i] : nullptr);
  }
}

void ChessLoseWinPanel::Describe(platform::Fields<ChessLoseWinPanel>& f) {
  using Self = ChessLoseWinPanel;
  f.Optional("_loseRoot", &Self::_loseRoot)
      .Optional("_loseValue", &Self::_loseValue)
      .Optional("_loseOpponent", &Self::_loseOpponent)
      .Optional("_loseRound", &Self::_loseRound)
      .Optional("_winRoot", &Self::_winRoot)
      .Optional("_drawText", &Self::_drawText)
      .Optional("_drawValue", &Self::_drawValue)
      .Optional("_waitRoot", &Self::_waitRoot)
      .Optional("_waitAnimation", &Self::_waitAnimation)
      .Optional("_waitUsers", &Self::_waitUsers)
      .Optional("_spectateRoot", &Self::_spectateRoot)
      .Optional("_spectateState", &Self::_spectateState)
      .Optional("_spectateUser", &Self::_spectateUser)
      .Optional("_spectateValue", &Self::_spectateValue)
      .Method("OnLoseClick", &Self::OnLoseClick)
      .Method("OnWinClick", &Self::OnWinClick);
}

}  // namespace orvik::features::autochess
