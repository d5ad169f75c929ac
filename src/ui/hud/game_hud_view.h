#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/gameplay/game_mode.h"
#include "model/ui/view_type.h"
#include "platform/canvas/event_handlers.h"
#include "ui/hud/hud_timer_hp_bar.h"
#include "ui/hud/shortcut_types.h"
#include "ui/hud/visual_game_mode.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Animation;
class Button;
class CanvasGroup;
class CanvasImage;
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui

namespace orvik::model {
struct OfferInfo;
}

namespace orvik::ui {

class ChessIndicator;
class GameHUDExpendables;
class GameHUDLeftButtons;
class GameHUDPvpAbilitiesEffects;
class HudAbilityTimers;
class HudOffersUISubview;
class ObstacleStateWidget;
class SidePanelMember;

// The objective icon beside the level's counter or timer.
ORVIK_ENUM(ProgressIconType, std::int32_t, Mob = 0, Boss = 1, Timer = 2)

// The transparent button over the whole scene whose every pointer-down is a tap.
class InvisibleButton : public platform::Component, public platform::IPointerDownHandler {
 public:
  generic::Enevt<glm::vec2> PointerDown;
  void OnPointerDown(platform::PointerEventData& data) override { PointerDown.Dispatch(data.position); }
};

// The screen over the clicker scene: level and objective, the obstacle's name and bars, the player's
// damage, the ability timers, the level buttons and the full-screen tap button. Its mediator pushes
// every value in and hears every press through the events below.
class GameHUDView : public InteractableView {
 public:
  static constexpr std::string_view SecondsLocalizationKey = "TIMER_SECONDS";
  static constexpr std::string_view LevelLocalizationKey = "LEVEL";
  static constexpr std::string_view MobIconName = "UI_MobIcon";
  static constexpr std::string_view BossIconName = "UI_BossIcon";
  static constexpr std::string_view TimerIconName = "UI_TimerIcon";

  generic::Enevt<float, float> Tapped;
  generic::Enevt<> NextLevelButtonClicked;
  generic::Enevt<> BeatBossButtonClicked;
  generic::Enevt<> SurrenderButtonClicked;
  generic::Enevt<model::ViewType> LandscapeTabClicked;
  generic::Enevt<> ToggleLeftPanelClicked;
  generic::Enevt<config::PVPExpendableType> ExpendableButtonClicked;
  generic::Enevt<> BankOrMailButtonClicked;
  generic::Enevt<> LootButtonClicked;
  generic::Enevt<> OffersBtnClick;
  generic::Enevt<> ViewShown;
  generic::Enevt<> ViewHidden;

  HudAbilityTimers* AbilityTimers() const;
  GameHUDLeftButtons* LeftHudButtons() const;
  HudTimerHPBar* TimerHPBar() const;
  GameHUDPvpAbilitiesEffects* PvpEffects() const;
  HudOffersUISubview* HudOffers() const;
  // The slot of the chat preview strip; none while the layout has no chat.
  platform::Node* ChatPreviewStrip() const { return _chatPreview.Get(); }
  ChessIndicator* GetChessIndicator() const;

  // Numbers: each setter keeps its value, so that a change of number format can draw it again.
  void SetClickDamage(generic::Quad value);
  void SetPVPDamage(generic::Quad value);
  void SetDPS(generic::Quad value);
  void UpdateClickDamageValue();
  void UpdatePVPDamageValue();
  void UpdateDpsValue();
  void SetObstacleHealth(generic::Quad current, generic::Quad max);
  void UpdateHealthValue();

  // Level and objective.
  void SetLevel(std::int32_t level, std::string levelName);
  void SetCompletionTimer(double seconds);
  void SetTimer(double value, double maxValue);
  void SetCounter(std::int64_t current, std::int64_t max);
  void SetProgressIcon(ProgressIconType type);
  void SetProgressInfoState(bool visible);

  // The obstacle.
  void SetObstacleName(std::string nameOrKey);
  void UpdateTexts();
  void SetPVPOpponentName(const std::string& name);
  // The opponent's flag sprite; none hides the flag.
  void SetFlag(const std::optional<std::string>& flagImageID);
  // The running damage bonus's icon, from its offer; hidden when inactive or the offer has no icon.
  void SetDPSBonusState(bool isActive, const std::shared_ptr<const model::OfferInfo>& offerInfo);
  void SetObstacleArmor(std::int32_t value, std::int32_t maxValue);
  void SetObstacleDodge(double value);
  void ShowDamageAnimation(generic::Quad current, generic::Quad max, generic::Quad prev, bool isCrit);
  void SetWeakElement(config::Element element);
  void SwitchIcons(config::Element element);
  void ToggleMobInfo(bool isOn);

  // Modes and panels.
  void SwitchState(model::GameMode gameMode, const ShortcutStates& leftButtonStates, bool dailyBoss,
                   bool arenaPlayed);
  void SwitchMode(HudBarMode barMode);
  void UpdateNextLevelAndBossButtons(bool showNextLevelButton, bool showBeatBossButton);
  void ToggleShortcutButtons(const ShortcutStates& leftButtonStates);
  // `timer` is the part of the expendable's cooldown still to run.
  void UpdateExpendableButton(config::PVPExpendableType type, bool isButtonEnabled, generic::Quad count,
                              double timer);
  void SetLeftButtonIcon(ShortcutButtonType buttonType, const std::string& icon);
  ShortcutButtonState GetShortcutButtonState(ShortcutButtonType type) const;
  // The indicator of a waiting autochess match stands where the top panel does.
  void ToggleChessIndicator(bool value);
  void ToggleButton(bool value);
  void ToggleSpinner(bool value);
  // The wide layout's side panel, from 0 (closed to its tab column) to 1 (open): slides it there with
  // the area right of it, and gives back how far it stands open beyond the tab column.
  float SetLeftPanelPosition(float position);
  // The wide layout's right panel, open (its width in the canvas's units) or closed (0): the HUD's own
  // area and the chat strip keep to the place between the two panels, so that the panel cuts none of
  // them in half.
  void SetRightPanelWidth(float width);
  // The level buttons and the abilities button fade as the abilities or world-map panel opens over
  // them, and answer only when fully shown.
  void SetBottomButtonsState(float alpha);
  void SetLeftPanelState(model::LeftPanelState state);
  // Whether the side panel's fold arrow takes a tap now: not while the panel is disabled, nor while a
  // screen stands in the panel's place over it.
  bool FoldArrowTakesTaps() const;
  void HideAnimations();
  // Shows the boss banner, and the PvP banner, until HideAnimations takes them away.
  void ShowBossMessage();
  void ShowPVPMessage();
  bool PVPMessageShown() const;

  VisualGameMode CurrentVisualMode() const { return _gameMode; }

  void OnButtonPointerDown(glm::vec2 position) { Tapped.Dispatch(position.x, position.y); }
  void OnNextLevelClick() { NextLevelButtonClicked.Dispatch(); }
  void OnBeatBossClick() { BeatBossButtonClicked.Dispatch(); }
  void OnPVPSurrenderButtonClick() { SurrenderButtonClicked.Dispatch(); }
  void OnBankOrMailButtonClick() { BankOrMailButtonClicked.Dispatch(); }
  void OnLootButtonClick() { LootButtonClicked.Dispatch(); }
  void OnOffersBtnClick() { OffersBtnClick.Dispatch(); }
  void OnToggleLeftPanelCkick() {
    if (FoldArrowTakesTaps()) ToggleLeftPanelClicked.Dispatch();
  }
  void ShowFoldArrowState();
  // A landscape tab acts only for the primary pointer button.
  void OnLandscapeTabClick(int pointerButton, model::ViewType type);

  static void Describe(platform::Fields<GameHUDView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;
  void LateUpdate(const platform::FrameTime& time) override;

 private:
  void SetObstacleText();
  void SetLevelText();
  void OnExpendableClicked(config::PVPExpendableType type) { ExpendableButtonClicked.Dispatch(type); }
  static ObstacleStateWidget* ActivateWidget(const std::vector<generic::Ref<ObstacleStateWidget>>& widgets,
                                             VisualGameMode mode);

  generic::Ref<InvisibleButton> _button;
  generic::Ref<platform::Node> _levelNumberRoot, _levelNameRoot, _progressRoot, _nameAndHPRoot;
  generic::Ref<platform::Label> _levelNumberText, _levelNameText, _progressLabel;
  generic::Ref<gui::ImageBind> _levelObjectiveIcon;
  generic::Ref<platform::Node> _normalObstacleNameRoot, _pvpObstacleNameRoot;
  generic::Ref<platform::Label> _normalObstacleNameText, _pvpObstacleNameText, _obstacleHPText;
  std::vector<generic::Ref<ObstacleStateWidget>> _armorWidgets, _dodgeWidgets;
  generic::Ref<platform::Node> _clickDamageRoot, _pvpDamageRoot, _mobInfoPanel;
  generic::Ref<gui::ImageBind> _clickDamageIcon, _dpsIcon, _DPSBonusImage, _flag;
  generic::Ref<platform::Label> _clickDamageText, _pvpDamageText, _dpsText;
  generic::Ref<HudTimerHPBar> _hudTimerHPBar;
  generic::Ref<HudAbilityTimers> _hudAbilityTimers;
  generic::Ref<GameHUDPvpAbilitiesEffects> _pvpEffects;
  generic::Ref<GameHUDExpendables> _expendables;
  generic::Ref<HudOffersUISubview> _hudOffersUISubview;
  generic::Ref<platform::Node> _chatPreview;
  generic::Ref<ChessIndicator> _chessIndicator;
  generic::Ref<platform::Node> _topPanel;
  generic::Ref<GameHUDLeftButtons> _leftHudButtons;
  generic::Ref<platform::Node> _leftPanelButtonRoot, _rightPanelButtonRoot, _levelSelectionButtonRoot,
      _abilitiesButtonRoot, _pvpSurrenderButtonRoot, _spinner;
  generic::Ref<platform::CanvasGroup> _bossMessageCanvasGroup, _pvpMessageCanvasGroup;
  generic::Ref<platform::Button> _nextLevelButton, _beatBossButton;
  generic::Ref<platform::Node> _landscapeLeftPanelRoot, _landscapeRightPanelRoot, _obstacleInfoArea;
  generic::Ref<platform::Animation> _landscapeLeftPanelAnimator;
  generic::Ref<gui::ActionButton> _hideLeftPanelButton;
  generic::Ref<platform::Node> _hideLeftPanelButtonIcon;
  generic::Ref<platform::CanvasImage> _hideLeftPanelImage;
  // The pieces of the side panel on other canvases (its frame, its screens' slots), which slide with it.
  std::vector<generic::Ref<SidePanelMember>> _sidePanelMembers;
  float _leftPanelAuthoredX = 0;
  model::LeftPanelState _leftPanelState = model::LeftPanelState::Visible;
  bool _panelPlaceCovered = false;
  void LayOutBesideRightPanel();
  void LayOutChatStrip();
  float _rightPanelWidth = 0;
  // The chat strip's offsets as authored: its height and its right end clear of the bank button.
  std::optional<std::pair<glm::vec2, glm::vec2>> _chatPreviewAuthored;
  // The top edge of the level's and obstacle's area as authored, below the top bar's plate.
  std::optional<float> _obstacleInfoTopAuthored;

  VisualGameMode _gameMode = VisualGameMode::None;
  generic::Quad _cachedHealth, _cachedDps, _cachedClickDamage, _cachedPVPDamage;
  ObstacleStateWidget* _curArmorWidget = nullptr;
  ObstacleStateWidget* _curDodgeWidget = nullptr;
  ShortcutStates _leftButtonStates;
  std::string _obstacleKey;
  std::int32_t _level = 0;
  std::string _levelName;
};

}  // namespace orvik::ui
