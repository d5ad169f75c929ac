// The match HUD's panels that tell how the match goes round by round: the round panel that announces
// the first round and, after each battle, the coins earned; and the outcome of each battle, lost, won,
// drawn, or that of the player being watched.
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

class ChessWaitUser;
struct ChessWaitUserData;

class ChessRoundPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _roundRoot;
  generic::Ref<platform::Label> _roundTitle;
  generic::Ref<platform::Label> _roundCoins;
  generic::Ref<platform::Node> _roundCoinsRoot;
  generic::Ref<ui::CurveAnimation> _roundCoinsAnimation;
  generic::Ref<platform::Label> _roundStreak;
  generic::Ref<platform::Node> _roundStreakRoot;
  generic::Ref<ui::CurveAnimation> _roundStreakAnimation;
  generic::Ref<platform::Label> _roundPercent;
  generic::Ref<platform::Node> _roundPercentRoot;
  generic::Ref<ui::CurveAnimation> _roundPercentAnimation;
  generic::Ref<platform::Label> _roundBonus;
  generic::Ref<platform::Node> _roundBonusRoot;
  generic::Ref<ui::CurveAnimation> _roundBonusAnimation;
  generic::Ref<platform::Label> _roundTotal;
  generic::Ref<platform::Label> _roundExp;
  generic::Ref<ui::CurveAnimation> _roundTotalAnimation;
  generic::Ref<platform::Node> _addedRoot;
  generic::Ref<platform::Node> _textRoot;
  generic::Ref<platform::Label> _text;
  float _appearDelay = 0.2F;

  // The income of the last battle line by line, or a message when `text` is not empty; it closes after
  // 2.9 s, or at a tap once the first second is over. Nothing shows without the panel's animation.
  generic::Steps ShowRoundRoutine(std::int32_t round, std::int32_t coins, std::int32_t percent,
                                  std::int32_t streak, std::int32_t bonus, std::int32_t total,
                                  std::int32_t experience, std::string text);
  void HideRound();
  void OnRoundResultsClick() { _roundResultsSkipClicked = true; }

  static void Describe(platform::Fields<ChessRoundPanel>& f);

 private:
  bool _roundResultsSkipClicked = false;
};

class ChessLoseWinPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _loseRoot;
  generic::Ref<platform::Label> _loseValue;
  generic::Ref<platform::Label> _loseOpponent;
  generic::Ref<platform::Label> _loseRound;
  generic::Ref<platform::Node> _winRoot;
  generic::Ref<platform::Label> _drawText;
  generic::Ref<platform::Label> _drawValue;
  generic::Ref<platform::Node> _waitRoot;
  generic::Ref<ui::CurveAnimation> _waitAnimation;
  std::vector<generic::Ref<ChessWaitUser>> _waitUsers;
  generic::Ref<platform::Node> _spectateRoot;
  generic::Ref<platform::Label> _spectateState;
  generic::Ref<platform::Label> _spectateUser;
  generic::Ref<platform::Label> _spectateValue;

  void Hide();
  // The damage taken from the opponent and the round's fixed damage.
  generic::Steps ShowLose(std::int32_t damage, std::int32_t fixed);
  generic::Steps ShowWin(bool draw, std::int32_t damage, std::int32_t fixed);
  generic::Steps ShowDraw(std::int32_t fixed) { return ShowWin(true, 0, fixed); }
  // The watched player's outcome: 0 a draw, 1 won, 2 lost.
  generic::Steps ShowSpectate(std::int32_t winner, std::string name, std::int32_t damage, std::int32_t fixed);
  // The players still watching their battles, asked for afresh every frame until the next round
  // starts; nothing when it has already started.
  generic::Steps ShowWait(std::function<std::vector<ChessWaitUserData>()> rows);
  // Rows beyond the list hide.
  void UpdateUsers(const std::vector<ChessWaitUserData>& rows);
  void SetRoundStarted(bool value) { _roundStarted = value; }
  bool RoundStarted() const { return _roundStarted; }
  void OnLoseClick() {}
  void OnWinClick() {}

  static void Describe(platform::Fields<ChessLoseWinPanel>& f);

 private:
  bool _roundStarted = false;
};

}  // namespace orvik::features::autochess
