// The miniature clicker's screen on the canvas, one class for the tall and the wide layout: coins
// and damage, the level and its progress or boss timer, the monster's hit points, floating tap
// damage, the heroes list with its detail view, the abilities panel, the world map with its castle, the
// chat, the popups and the two fade covers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "platform/animation/curve.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasGroup;
class CanvasImage;
class Label;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui::scene {
class TapDamageUIFX;
}

namespace orvik::onboarding {

class TinyClickerChat;
class TinyClickerHeroExpanded;
class TinyClickerHeroItem;

class TinyClickerCanvas final : public BaseTinyClickerCanvas {
 public:
  generic::Ref<platform::Node> _canvasRoot;
  generic::Ref<platform::CanvasGroup> _fade;
  // The tall layout's blocks that slide in when the screen shows: the buttons sideways, the bars at the
  // top and foot and the level's panel up or down, each from where the layout leaves it to its anchored
  // place (0), along `_posCurve` in a second, while the shade fades in behind them.
  platform::Curve _posCurve;
  generic::Ref<platform::Node> _bottomRoot;
  generic::Ref<platform::Node> _topRoot;
  generic::Ref<platform::Node> _panelRoot;
  generic::Ref<platform::Node> _rightPanelButtonRoot;
  generic::Ref<platform::CanvasGroup> _shade;
  generic::Ref<platform::CanvasGroup> _levelFade;
  generic::Ref<platform::Label> _coins;
  generic::Ref<platform::Node> _coinsIcon;
  platform::Color _coinsBlinkColor = platform::Color{1.0F, 0.85F, 0.35F, 1.0F};
  platform::Color _coinsTextBlinkColor = platform::colors::White;
  generic::Ref<platform::Label> _dps;
  generic::Ref<platform::Label> _dpc;
  generic::Ref<platform::Label> _levelText;
  generic::Ref<platform::Node> _progressRoot;
  generic::Ref<platform::Label> _levelProgressText;
  generic::Ref<gui::ImageBind> _levelProgressIcon;
  std::string _levelSprite = "UI_MobIcon";
  std::string _bossSprite = "UI_TimerIcon";
  generic::Ref<platform::CanvasImage> _bossSlider;
  generic::Ref<platform::Node> _beatBossBtn;
  generic::Ref<platform::Node> _obstacleRoot;
  generic::Ref<platform::Node> _bossRoot;
  generic::Ref<platform::Label> _hpText;
  generic::Ref<platform::CanvasImage> _hpSlider;
  generic::Ref<platform::Label> _obstacleText;
  generic::Ref<platform::Node> _lostEffect;
  generic::Ref<platform::Node> _tapButtonRoot;
  platform::TemplateRef _tapDamagePrefab;
  generic::Ref<platform::Node> _heroesButtonRoot;
  generic::Ref<platform::Button> _heroesButton;
  generic::Ref<platform::Node> _heroesListRoot;
  generic::Ref<platform::ScrollRect> _heroesListScroll;
  platform::TemplateRef _heroItemPrefab;
  generic::Ref<platform::Node> _heroReadyRoot;
  generic::Ref<gui::ImageBind> _heroReadyIconBind;
  std::string _heroReadyOwnableSprite = "UI_StatsBar_Icon_Coin";
  std::string _heroReadyUpgradableSprite = "TabMarker";
  generic::Ref<TinyClickerHeroExpanded> _heroExpanded;
  generic::Ref<platform::Node> _hideLeftPanelRoot;
  generic::Ref<platform::Node> _hideHeroPanelRoot;
  generic::Ref<platform::Node> _leftPanelRoot;
  // The wide layout's block beside the heroes panel, which gives way as the panel slides in.
  generic::Ref<platform::Node> _landscapeRightPanelRoot;
  generic::Ref<platform::Node> _abilitiesButtonRoot;
  generic::Ref<platform::Node> _abilitiesPanelRoot;
  generic::Ref<platform::Node> _worldButtonRoot;
  generic::Ref<platform::Button> _worldButton;
  std::vector<generic::Ref<platform::CanvasImage>> _worldImages;
  generic::Ref<platform::Node> _worldHint;
  generic::Ref<platform::Node> _worldPanelRoot;
  generic::Ref<platform::ScrollRect> _worldPanelScroll;
  // One marker and one caption a level of the scenario, the first level first.
  std::vector<generic::Ref<gui::ImageBind>> _worldPoints;
  std::vector<generic::Ref<platform::Label>> _worldTexts;
  // The castle that crowns the map: a picture, shown while the map is.
  generic::Ref<platform::Node> _castle;
  generic::Ref<TinyClickerChat> _chat;
  generic::Ref<TinyClickerTalkPopup> _talkPopup;
  generic::Ref<TinyClickerEnterPopup> _enterPopup;
  generic::Ref<TinyClickerAccount> _account;
  generic::Ref<TinyClickerTutorial> _tutorial;

  BaseTinyClickerChat* Chat() const override;
  TinyClickerTalkPopup* TalkPopup() const override { return _talkPopup.Get(); }
  TinyClickerAccount* Account() const override { return _account.Get(); }
  TinyClickerEnterPopup* EnterPopup() const override { return _enterPopup.Get(); }
  TinyClickerTutorial* Tutorial() const override { return _tutorial.Get(); }
  BaseTinyClickerHeroExpanded* HeroExpanded() const override;
  Rect CanvasRect() const override;
  bool IsPortrait() const override;
  Rect TapButtonPos() const override;
  bool LeftPanelVisible() const override;
  bool SceneViewVisible() const override;
  bool HeroPanelVisible() const override;
  bool WorldPanelCovers(const Rect& target) const override;

  void Initialize(TinyClickerAvatars* avatars) override;
  void Toggle(bool value) override { OwnerNode().SetActive(value); }
  void Show(StartRoutineFunc startRoutine, engine::IGameCamera* gameCamera, bool clear) override;
  void PlayLost() override;
  void UpdateHeroesList(const HeroList& heroes, const GetRarityFunc& getRarity) override;
  void BlinkCoins() override;
  void SetCoins(Quad value) override;
  void SetStats(Quad dps, Quad dpc) override;
  void ToggleBeatBoss(bool value) override;
  void ToggleProgress(bool value) override;
  void ToggleHeroButton(bool value) override;
  void ToggleWorldButton(bool value) override;
  void ToggleWorldButtonHint(bool value) override;
  void ToggleHeroesScroll(bool value, bool resetPosition) override;
  void UpdateWorld(int level) override;
  void UpdateBossTimer(float t, float p) override;
  void UpdateCurrentObstacle(const model::IObstacle* obstacle) override;
  void ShowTapDamage(Quad damage) override;
  generic::Steps ShowTalk(std::string text, std::string icon) override;
  void UpdateObstacleCounter(int obstacle, int total) override;
  void UpdateHeroReady(TinyHeroState state) override;
  bool HeroButtonAvailable() const override;
  void SetLevelText(const std::string& text) override;
  Rect GetHeroButton(int configId) const override;
  Rect GetHideLeftPanelButton() const override;
  Rect GetHideHeroPanelButton() const override;
  generic::Steps Fade(bool value, bool instant, float t) override;
  generic::Steps ShowError(std::string text) override;
  generic::Steps ShowEnter(std::string nick, std::string icon, std::string text, std::string flag,
                           std::string avatar, std::vector<std::string> avatars,
                           std::vector<std::string> flags) override;
  generic::Steps ShowEnterText(std::string text) override;

  // Button handlers of the layouts.
  void OnTapButtonClick();
  void OnBeatBossClick();
  void OnShowLeftPanelClick() { ToggleLeftPanel(true); }
  void OnHideLeftPanelClick() { ToggleLeftPanel(false); }
  void OnToggleLeftPanelButtonClick();
  void OnShowAbilitiesClick();
  void OnHideAbilitiesClick();
  void OnShowWorldPanelClick();
  void OnHideWorldPanelClick();
  void OnScrollWorldClick();

  // The tall layout's slide-in is under way.
  bool SlidingIn() const { return _slidingIn; }
  bool AbilitiesVisible() const { return _abilitiesVisible; }
  bool WorldVisible() const { return _worldVisible; }
  // Where the sliding panels of the wide layout stand: 0 hidden, 1 shown.
  float AbilitiesPanelPosition() const { return _abilitiesPanelNormalizedPosition; }
  float WorldPosition() const { return _worldPosition; }
  float LeftPanelPosition() const { return _leftPanelNormalizedPosition; }

  // Both side panels and the world map move at this many units of their position a second.
  static constexpr float LeftPanelSpeed = 5;
  static constexpr float AbilitiesPanelSpeed = 5;

  std::size_t TapDamagePoolSize() const { return _taps.size(); }
  static void Describe(platform::Fields<TinyClickerCanvas>& f);

 private:
  void ToggleLeftPanel(bool value);
  generic::Steps TapDamageRoutine();
  generic::Steps LandscapeRoutine();
  generic::Steps SlideInRoutine();
  generic::Steps ScrollWorldRoutine(int generation);
  void PlaceLandscapePanels();
  void PlaceLandscapeLeftPanel();
  void OnDestroy() override;
  generic::Steps BlinkRoutine(int generation);

  TinyClickerAvatars* _avatars = nullptr;
  std::map<int, generic::Ref<TinyClickerHeroItem>> _heroItems;
  std::vector<generic::Ref<ui::scene::TapDamageUIFX>> _taps;
  StartRoutineFunc _startRoutine;
  int _blinkGeneration = 0;
  int _scrollGeneration = 0;
  bool _leftPanelVisible = false;
  bool _slidingIn = false;
  float _leftPanelNormalizedPosition = 0.1F;
  bool _abilitiesVisible = false;
  float _abilitiesPanelNormalizedPosition = 0.001F;
  bool _worldVisible = false;
  float _worldPosition = 0;
  float _worldPoint = 0;
  int _prevLevel = -1;
};

}  // namespace orvik::onboarding
