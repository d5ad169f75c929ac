// The miniature clicker's "web_clicker" variant: a screen of retained elements found by name in one
// layout document, simpler than the canvas screen (no popups, world map, abilities, tap numbers or coin
// blink, and an inert chat), and the scene part that puts the clicker into that scenario.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_web_panels.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
// Declares the web screen of the clicker: a component that switches the scenario, a chat that
// keeps little more than a flag, and a canvas that answers the common canvas interface. The canvas
// owns its panel objects, while the nodes and widgets are held as refs into the scene. Initialize
// has to run before the panel getters can return anything. Calls for features this screen lacks
// have empty bodies, and questions about them get fixed answers, so shared clicker code can make
// them all the same.
class Button;
class Label;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::gui::elements {
class Picture;
class Toggler;
}  // namespace orvik::gui::elements

namespace orvik::onboarding {

class TinyClicker;

// Puts the clicker it stands beside into the tall layout and the "web_clicker" scenario, and logs what a
// start of this variant reports. What it set is put back when it goes.
class TinyWebClicker final : public platform::Component {
 public:
  // Null until the clicker's start callback has run OnStart; Awake does not set it.
  TinyClicker* Clicker() const { return _clicker; }

  void Awake() override;
  void OnDestroy() override;
  void OnStart();
  static void Describe(platform::Fields<TinyWebClicker>&) {}

 private:
  TinyClicker* _clicker = nullptr;
  // As optionals these can save an unset value as well as a set one, so the restore brings back
  // either.
  std::optional<bool> _portrait;
  std::optional<TinyClickerScenario> _scenario;
  std::function<void()> _onStart;
  bool _set = false;
};

// The chat of this screen: it places its layout and shows nothing; nothing polls it here.
class TinyWebClickerChat final : public BaseTinyClickerChat {
 public:
  platform::TemplateRef _panel;

  void Init(platform::Node& root);
  // This answer and the next are constants that do not look at the placed layout: no panel
  // template, or a call to Show, makes no difference to them. Shown() is the one that follows Show
  // and Hide.
  bool RootNull() const override { return false; }
  bool RootActive() const override { return false; }
  bool Shown() const override { return _shown; }
  float ScrollPos() const override { return 0; }
  float BottomPos() const override { return 0; }
  void Hide() override { _shown = false; }
  void Show() override { _shown = true; }
  void SetCountryPic(const std::string&) override {}
  void ToggleChatTab(int, bool) override {}
  void ScrollToBottom(bool) override {}
  void Upd(const std::optional<std::string>&) override {}
  void SetPanelPosition(float) override {}
  static void Describe(platform::Fields<TinyWebClickerChat>& f);

 private:
  bool _shown = false;
};

// The setters are meant for the time after Initialize: before it the label refs are empty and the
// values are dropped, not stored. UpdateHeroesList is different, since it remembers its list and
// the rows are built once the panel exists and is visible.
class TinyWebClickerCanvas final : public BaseTinyClickerCanvas {
 public:
  // The cells in one achievement row. The row template needs child nodes named "1" to "3" to
  // match, so a change here goes together with a change of the template.
  static constexpr int AchieveRow = 3;

  generic::Ref<platform::Node> _canvas;
  platform::TemplateRef _heroItem;
  generic::Ref<TinyWebHeroExpanded> _expanded;
  platform::TemplateRef _artifacts, _artifactRow, _artifactBuy, _achieve, _achieveRow, _pvp;
  generic::Ref<TinyWebClickerChat> _chat;

  BaseTinyClickerChat* Chat() const override { return _chat.Get(); }
  // These popups do not exist on this screen for as long as it lives, so callers have to be ready
  // for null.
  TinyClickerTalkPopup* TalkPopup() const override { return nullptr; }
  TinyClickerAccount* Account() const override { return nullptr; }
  TinyClickerEnterPopup* EnterPopup() const override { return nullptr; }
  TinyClickerTutorial* Tutorial() const override { return nullptr; }
  BaseTinyClickerHeroExpanded* HeroExpanded() const override { return _expanded.Get(); }
  // The panels stay owned by the canvas and callers only borrow them. Each getter gives null
  // before Initialize, and also after it if the layout has no node to hold that panel.
  ITinyArtifactsPanel* ArtifactsPanel() const override { return _artifactsPanelRoot.get(); }
  ITinyBasePanel* HeroPanel() const override { return _heroPanelRoot.get(); }
  ITinyPvpPanel* PvpPanel() const override { return _pvpPanelRoot.get(); }
  ITinyAchievePanel* AchievePanel() const override { return _achievePanelRoot.get(); }
  // Nothing is measured here: the empty rectangles and the false below are constants, so they tell
  // a caller nothing about where an element is or what is open at the moment.
  Rect CanvasRect() const override { return Rect(); }
  bool IsPortrait() const override { return false; }
  Rect TapButtonPos() const override { return Rect(); }
  bool LeftPanelVisible() const override { return false; }
  bool SceneViewVisible() const override { return false; }
  bool HeroPanelVisible() const override { return false; }

  void Initialize(TinyClickerAvatars* avatars) override;
  // Switches the node that carries this component, which need not be the one that Document()
  // returns.
  void Toggle(bool value) override { OwnerNode().SetActive(value); }
  void Show(StartRoutineFunc startRoutine, engine::IGameCamera* gameCamera, bool clear) override;
  generic::Steps Fade(bool value, bool instant, float t) override;
  void PlayLost() override {}
  void UpdateHeroesList(const HeroList& heroes, const GetRarityFunc& getRarity) override;
  void BlinkCoins() override {}
  void SetCoins(Quad value) override;
  void SetStats(Quad dps, Quad dpc) override;
  void ToggleBeatBoss(bool) override {}
  void ToggleProgress(bool) override {}
  void ToggleHeroButton(bool) override {}
  void ToggleWorldButton(bool) override {}
  void ToggleWorldButtonHint(bool) override {}
  void ToggleHeroesScroll(bool, bool) override {}
  void UpdateWorld(int) override {}
  void UpdateBossTimer(float t, float p) override;
  void UpdateCurrentObstacle(const model::IObstacle* obstacle) override;
  void ShowTapDamage(Quad) override {}
  generic::Steps ShowTalk(std::string text, std::string icon) override;
  void UpdateObstacleCounter(int obstacle, int total) override;
  void UpdateHeroReady(TinyHeroState) override {}
  bool HeroButtonAvailable() const override;
  void SetLevelText(const std::string& text) override;
  Rect GetHeroButton(int) const override { return Rect(); }
  Rect GetHideLeftPanelButton() const override { return Rect(); }
  Rect GetHideHeroPanelButton() const override { return Rect(); }
  generic::Steps ShowError(std::string text) override;
  generic::Steps ShowEnter(std::string nick, std::string icon, std::string text, std::string flag,
                           std::string avatar, std::vector<std::string> avatars,
                           std::vector<std::string> flags) override;
  generic::Steps ShowEnterText(std::string text) override;

  void OnTapButtonClick();
  void ToggleLeftPanel(bool value);
  // The heroes' rows are built again while the heroes panel is shown and the list has changed.
  void LateUpdate(const platform::FrameTime& time) override;
  // Keyed by hero id. Heroes that have become hidden keep their entry, with the row's node
  // inactive, so being in the map does not mean being on the screen.
  const std::map<int, generic::Ref<TinyWebClickerHeroItem>>& HeroItems() const { return _heroItems; }
  platform::Node* Document() const;
  static void Describe(platform::Fields<TinyWebClickerCanvas>& f);

 private:
  void RebuildHeroes();
  bool SetArtifactData(int index, platform::Node& row);
  bool SetAchieveData(int index, platform::Node& row);

  // Fade uses the first for an instant fade and the second for the other kind.
  generic::Ref<platform::Node> _fade, _levelFade;
  generic::Ref<platform::Button> _tapButton;
  generic::Ref<gui::elements::Picture> _hpSlider;
  generic::Ref<platform::Label> _hpText, _obstacleText, _obstacleTitle, _levelText, _coins, _dps, _dpc;
  generic::Ref<gui::elements::Toggler> _heroToggle, _pvpToggle, _artifactsToggle, _achieveToggle;
  generic::Ref<platform::Button> _leftPanelButton, _backButton;
  generic::Ref<platform::Node> _leftPanelRoot, _panels;
  generic::Ref<platform::ScrollRect> _scroller;
  std::unique_ptr<TinyBasePanel> _heroPanelRoot;
  // Buttons inside the artifacts and achievements panels hold closures on these objects. Replacing
  // one while its nodes are still alive would leave the buttons calling a destroyed panel.
  std::unique_ptr<TinyArtifactsPanel> _artifactsPanelRoot;
  std::unique_ptr<TinyAchievePanel> _achievePanelRoot;
  std::unique_ptr<TinyPvpPanel> _pvpPanelRoot;
  // Borrowed from the caller of Initialize and handed on to the hero rows.
  TinyClickerAvatars* _avatars = nullptr;
  std::map<int, generic::Ref<TinyWebClickerHeroItem>> _heroItems;
  const HeroList* _heroes = nullptr;
  GetRarityFunc _getRarity;
  // Raised by UpdateHeroesList and lowered only at the end of a completed RebuildHeroes, so a
  // rebuild that had to give up is not forgotten.
  bool _needUpdHeroes = false;
};

}  // namespace orvik::onboarding
