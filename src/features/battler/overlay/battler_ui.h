#pragma once
// The overlay drawn over the card battle while it plays: the top panel of the battle's kind, the fade
// curtain, the round banner, the skip and share buttons and the result panel with its emblem. It
// decides nothing; the battle controller calls it in the order of the replay.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/battler/battle_logs.h"
#include "model/battler/battler_party_card_data.h"
#include "model/events/battler_events.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::gui {
class InvisiblePanel;
}
namespace orvik::model {
struct ClanBaseData;
struct PlayerBattleData;
}  // namespace orvik::model
namespace orvik::platform {
struct FontSet;
class Animator;
class Button;
class CanvasGroup;
class CanvasImage;
class CanvasScaler;
class Graphic;
class Label;
class LayoutGroup;
class SizeFitter;
struct PointerEventData;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class BattleBonusGroupMenu;
class BattleBonusMenu;
class BattleBonusScroller;
class BattleBonusShortcut;
}  // namespace orvik::ui

namespace orvik::features::battler {

using ui::BattleBonusGroupMenu;
using ui::BattleBonusMenu;
using ui::BattleBonusScroller;
using ui::BattleBonusShortcut;
class BattleQueueComponent;
class BattleRewinderWidget;

// The title emblem of the result panel: one state a battle kind and result, with a fallback state of
// result Unknown for each kind, and rays for a win.
class BattleEmblemComponent final : public platform::Component {
 public:
  struct State {
    generic::Ref<platform::Node> Root;
    generic::Ref<platform::Label> Title;
    model::BattlerBattleType Type = model::BattlerBattleType::Undefined;
    model::BattlerBattleResult Result = model::BattlerBattleResult::Unknown;
    static void Describe(platform::Fields<State>& f);
  };

  generic::Ref<platform::Node> _rays;
  std::vector<State> _states;

  void Setup(model::BattlerBattleType type, const std::string& text, model::BattlerBattleResult result);
  static void Describe(platform::Fields<BattleEmblemComponent>& f);
};

class BattlerUI final : public platform::Component {
 public:
  // The look of the result panel for one battle result.
  struct ResultTheme {
    model::BattlerBattleResult ResultType = model::BattlerBattleResult::Unknown;
    platform::Color ScoreDiffColor = platform::colors::White;
    std::string ResultLocKey;
    std::string RealmLocKey;
    static void Describe(platform::Fields<ResultTheme>& f);
  };

  static constexpr const char* ClickInfoRewardKey = "BB_BATTLER_RESULT_CLICKINFO_REWARD";
  static constexpr const char* ClickInfoNoRewardKey = "BB_BATTLER_RESULT_CLICKINFO_EMPTY";
  static constexpr const char* BossSiegeScoreKey = "BOSS_SIEGE_RESULT_SCORE";
  static constexpr const char* BossSiegeScoreValueKey = "BOSS_SIEGE_RESULT_SCORE_VALUE";
  static constexpr const char* BossSiegeScoreTotalKey = "BOSS_SIEGE_RESULT_SCORE_TOTAL";
  static constexpr const char* BossSiegeScoreHealKey = "BOSS_SIEGE_RESULT_BOSS_HEAL";

  // Wired in the layout.
  generic::Ref<platform::Node> _arenaRoot;
  generic::Ref<platform::Node> _siegeRoot;
  generic::Ref<platform::Node> _realmBattleRoot;
  generic::Ref<BattleQueueComponent> _attackerQueue;
  generic::Ref<BattleQueueComponent> _defenderQueue;
  generic::Ref<platform::CanvasScaler> _scaler;
  std::vector<generic::Ref<platform::Label>> _scoreText;
  std::vector<generic::Ref<platform::Label>> _playerText;
  std::vector<generic::Ref<platform::CanvasImage>> _flag;
  std::vector<generic::Ref<platform::Node>> _clanLogoRoot;
  generic::Ref<platform::Label> _siegeRound;
  generic::Ref<platform::Node> _waitingWidget;
  generic::Ref<platform::Node> _battleSendParty;
  generic::Ref<platform::Node> _partyWidget;
  generic::Ref<platform::Node> _skipBattleRoot;
  generic::Ref<platform::Button> _shareBtn;
  platform::Color _disabledBtnColor = platform::Color(0.55F, 0.55F, 0.55F, 1);
  generic::Ref<platform::Graphic> _fade;
  generic::Ref<platform::Node> _fadeRoot;
  generic::Ref<platform::Label> _roundValue;
  generic::Ref<platform::Animator> _roundAnimator;
  generic::Ref<gui::InvisiblePanel> _inputButton;
  generic::Ref<platform::Node> _finishBattleRoot;
  generic::Ref<platform::Animator> _resultAnimator;
  std::vector<ResultTheme> _themes;
  generic::Ref<BattleEmblemComponent> _emblem;
  generic::Ref<platform::Node> _chestRoot;
  generic::Ref<platform::CanvasImage> _rewardChest;
  generic::Ref<platform::Node> _arenaScoreRoot;
  generic::Ref<platform::Label> _newScore;
  generic::Ref<platform::Label> _scoreDiff;
  generic::Ref<platform::Label> _clickToContinueInfo;
  generic::Ref<platform::Node> _trainBtlTxt;
  generic::Ref<platform::Node> _bossSiegeScoreRoot;
  generic::Ref<platform::Label> _bossSiegeHitPoints;
  generic::Ref<platform::Label> _bossSiegeHitPointsValue;
  generic::Ref<platform::Label> _bossSiegeHitPointsTotal;
  generic::Ref<platform::Label> _bossSiegeHeal;
  // The places of the battle's chat panel and of its strip, which the chat fills; the strip's canvas
  // group fades beside the rewinder.
  generic::Ref<platform::Node> _battleChat;
  generic::Ref<platform::CanvasGroup> _chatPreview;
  generic::Ref<BattleBonusShortcut> _bonusShortcut;
  generic::Ref<BattleBonusMenu> _bonusMenu;
  generic::Ref<BattleBonusScroller> _bonusScrollerAttackers;
  generic::Ref<BattleBonusScroller> _bonusScrollerDefenders;
  generic::Ref<BattleBonusGroupMenu> _bonusGroupMenu;
  generic::Ref<BattleRewinderWidget> _rewinder;
  generic::Ref<platform::Label> _debugText;

  // Assigned by the battle client.
  std::function<void()> SkipClicked;
  std::function<void()> ExitClicked;
  std::function<void()> ShareBtlClicked;
  std::function<void(platform::PointerEventData&)> PanelClicked;

  BattlerUI();
  ~BattlerUI() override;

  void Awake() override;

  platform::Node* ArenaRoot() const { return _arenaRoot.Get(); }
  platform::Node* WaitingWidget() const { return _waitingWidget.Get(); }
  platform::Node* SendParty() const { return _battleSendParty.Get(); }
  platform::Node* PartyWidget() const { return _partyWidget.Get(); }
  platform::Node* BattleChat() const { return _battleChat.Get(); }
  platform::Node* ChatPreview() const;
  BattleRewinderWidget* Rewinder() const { return _rewinder.Get(); }
  // The font of the new score's label, which draws every script the main font's fallbacks cover.
  const platform::FontSet* BattlerFont() const;
  BattleBonusShortcut* BonusShortcut() const { return _bonusShortcut.Get(); }
  BattleBonusMenu* BonusMenu() const { return _bonusMenu.Get(); }
  BattleBonusScroller* BonusScrollerAttackers() const { return _bonusScrollerAttackers.Get(); }
  BattleBonusScroller* BonusScrollerDefenders() const { return _bonusScrollerDefenders.Get(); }
  BattleBonusGroupMenu* BonusGroupMenu() const { return _bonusGroupMenu.Get(); }

  void SetExecutor(generic::IRoutineExecutor* executor) { _executor = executor; }
  // Shows or hides the whole overlay; the result panel is hidden either way.
  void Toggle(bool value);
  void ShowArenaPanel();
  void ShowSieges(std::int32_t roundLimit);
  void ShowRealmBattler();
  // The realm battle's queues, the attackers' when `isAttack`. The add actions are set only where a
  // party may be sent to that side; `iclick` hears the id of a tapped queued card.
  void PrepareBattlerQueues(std::int32_t acount, std::int32_t dcount, std::function<void()> aclick,
                            std::function<void()> dclick, std::function<void(std::int32_t)> iclick,
                            std::function<bool()> skipEffectsFunc);
  void IncrementQueueCount(bool isAttack);
  generic::Steps ReturnCardToQueue(std::optional<model::BattlerPartyCardData> data, bool isAttack);
  generic::Steps EnterCard(std::int32_t cardid, bool isAttack);
  generic::Steps UpdateQueue(std::vector<model::BattlerPartyCardData> datas, bool isAttack,
                             std::int32_t count);
  BattleQueueComponent* Queue(bool isAttack) const;
  void SetScore(std::int32_t leftScore, std::int32_t rightScore);
  void SetPlayers(const model::PlayerBattleData& leftPlayer, const model::PlayerBattleData& rightPlayer,
                  bool showLocation);
  // An anchor shows only for a side that has a clan.
  void SetClans(const model::ClanBaseData* leftClan, const model::ClanBaseData* rightClan);
  void SetSiegeRound(std::int64_t round, std::int64_t limit);
  void ToggleSkipBattle(bool value);
  void SwitchShareBtn(bool enable, bool interactable);
  void SetFade(platform::Color color);
  void SetupDebugText(const std::string&) {}
  void ClearDebugText() {}

  generic::Steps Fade(bool fadeOut, float duration);
  generic::Steps ShowRound(std::string round);
  // `chestIcon` names the chest's sprite; none when the battle earned no chest.
  generic::Steps ShowArenaBattleResult(model::BattlerBattleResult result, model::ScoreChange scoreChange,
                                       std::optional<std::string> chestIcon, bool training);
  generic::Steps ShowBossSiegeResult(battle_engine::ArenaWinner winner, std::int64_t hp, float hpPercent,
                                     std::int64_t hpTotal, float hpTotalPercent);
  generic::Steps ShowRealmBattleResult(model::BattlerBattleResult result, model::BattlerBattleType type);
  generic::Steps ShowBattleResult(model::BattlerBattleResult result, bool gotChests);

  void OnSkipClick();
  void OnExitClick();
  void OnShareClick();
  // Fades the chat preview and the bonus shortcut in while a panel that covers them hides, and out
  // while it shows (portrait only), so that they never overlap.
  void OnCoveringPanelFade(bool hiding);

  static void Describe(platform::Fields<BattlerUI>& f);

 private:
  void OnPanelClick(platform::PointerEventData* data);
  const ResultTheme* Theme(model::BattlerBattleResult result) const;
  void EnableResultLayouts(bool enabled);
  generic::Steps FadeButtons(float target);
  platform::CanvasGroup* ShortcutGroup() const;

  std::map<model::BattlerBattleResult, ResultTheme> _themesDict;
  std::vector<generic::Ref<platform::Component>> _resultLayouts;
  std::int32_t _resetResultAnimTrigger = 0;
  std::int32_t _playResultAnimTrigger = 0;
  std::int32_t _chestResultAnimBool = 0;
  generic::IRoutineExecutor* _executor = nullptr;
  std::shared_ptr<generic::IRoutine> _fadeRoutine;
};

// The round banner's and the result panel's animator controllers, registered once.
void RegisterBattlerUIAnimators();

}  // namespace orvik::features::battler
