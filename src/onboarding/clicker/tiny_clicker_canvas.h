// The one interface between the miniature clicker and its screen: the game pushes its state into
// the canvas and runs the canvas's modal routines; the guidance pointer reads rectangles from it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "onboarding/clicker/tiny_clicker_records.h"
#include "onboarding/tiny/rect.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class IGameCamera;
}
namespace orvik::model {
class IObstacle;
}

namespace orvik::onboarding {

class BaseTinyClickerChat;
class TinyClickerAvatars;
class TinyClickerAccount;
class TinyClickerEnterPopup;
class TinyClickerTalkPopup;
class TinyClickerTutorial;

// A rarity as the views show it: the frame sprite, the name key and the hero level limit.
using TinyRarityView = std::tuple<std::string, std::string, int>;
using GetRarityFunc = std::function<TinyRarityView(int rarityId)>;
// Starts a routine on the game's own set.
using StartRoutineFunc = std::function<void(generic::Steps)>;
using HeroList = std::vector<std::unique_ptr<TinyClickerHero>>;

// The detail view of one hero.
class BaseTinyClickerHeroExpanded : public platform::Component {
 public:
  std::function<void()> HeroExpandedCloseClicked;
  std::function<void()> HeroExpandedButtonClicked;

  virtual bool Visible() const = 0;
  virtual void Hide() = 0;
  virtual void Show(const TinyClickerHero& data, TinyClickerAvatars* avatars,
                    const TinyRarityView& rarity) = 0;
  // The shares are the hero's damage over the player's total of that kind; no view shows them.
  virtual void UpdateHeroExpanded(const TinyClickerHero& data, Quad dpsPerc, Quad nextDpsPerc) = 0;
};

class ITinyBasePanel {
 public:
  virtual ~ITinyBasePanel() = default;
  virtual bool Visible() const = 0;
  virtual void Toggle(bool value) = 0;
};

class ITinyArtifactsPanel : public ITinyBasePanel {
 public:
  virtual void HidePurchase() = 0;
  virtual void SetData(const std::vector<const TinyClickerArtifact*>& shop, std::optional<int> index,
                       const TinyClickerArtifact* selected) = 0;
  virtual void SetPurchaseEnabled(bool value) = 0;
};

class ITinyAchievePanel : public ITinyBasePanel {
 public:
  std::function<void()> OnPopupClick;
  virtual void TogglePopup(bool value) = 0;
  virtual void SetPopupData(const std::string& title) = 0;
  virtual void Refresh(const TinyClickerTotalAchieveProgress& t) = 0;
};

class ITinyPvpPanel : public ITinyBasePanel {};

// An owned artifact as its panel row needs it: the table row, the owned record, the upgrade price.
using TinyArtifactView = std::tuple<const TinyClickerArtifact*, const TinyClickerArtifactData*, int>;

class ITinyClickerCanvas : public ITinyCanvas, public ITutorialCanvas {
 public:
  // Installed once by the game; a view skips one that is not set.
  std::function<void()> TapButtonClicked;
  std::function<void(int)> HeroLevelButtonClicked;
  std::function<void(int)> PortraitButtonClicked;
  std::function<void()> BeatBossClicked;
  std::function<void(bool)> OnHeroTabToggle;
  std::function<void(bool)> OnPvpTabToggle;
  std::function<void(bool)> OnArtifactsTabToggle;
  std::function<void(int)> OnArtifactsShopClick;
  std::function<void(int)> OnArtifactUpgClick;
  std::function<void()> OnArtifactBuyClick;
  std::function<void(bool)> OnAchieveTabToggle;
  std::function<void(int)> OnAchieveClicked;
  std::function<void()> OnAchieveCloseClicked;
  std::function<int()> GetArtifactsCount;
  std::function<TinyArtifactView(int)> GetArtifactData;
  std::function<TinyClickerAchieveData()> GetAchieve;

  virtual BaseTinyClickerChat* Chat() const = 0;
  virtual TinyClickerTalkPopup* TalkPopup() const = 0;
  virtual TinyClickerAccount* Account() const = 0;
  virtual TinyClickerEnterPopup* EnterPopup() const = 0;
  virtual TinyClickerTutorial* Tutorial() const = 0;
  virtual BaseTinyClickerHeroExpanded* HeroExpanded() const = 0;
  virtual ITinyArtifactsPanel* ArtifactsPanel() const { return nullptr; }
  virtual ITinyBasePanel* HeroPanel() const { return nullptr; }
  virtual ITinyPvpPanel* PvpPanel() const { return nullptr; }
  virtual ITinyAchievePanel* AchievePanel() const { return nullptr; }
  virtual Rect CanvasRect() const = 0;
  virtual bool IsPortrait() const = 0;
  bool ResizableScreen() const { return _resizableScreen; }
  void SetResizableScreen(bool value) { _resizableScreen = value; }
  virtual Rect TapButtonPos() const = 0;
  engine::IGameCamera* Camera() const { return _camera; }
  virtual bool LeftPanelVisible() const = 0;
  virtual bool SceneViewVisible() const = 0;
  virtual bool HeroPanelVisible() const = 0;
  // Whether the world map stands over this rectangle of the screen; a screen without a map never covers.
  virtual bool WorldPanelCovers(const Rect&) const { return false; }

  virtual void Initialize(TinyClickerAvatars* avatars) = 0;
  virtual void Toggle(bool value) = 0;
  virtual void Show(StartRoutineFunc startRoutine, engine::IGameCamera* gameCamera, bool clear) = 0;
  virtual void PlayLost() = 0;
  virtual void UpdateHeroesList(const HeroList& heroes, const GetRarityFunc& getRarity) = 0;
  virtual void BlinkCoins() = 0;
  virtual void SetCoins(Quad value) = 0;
  virtual void SetStats(Quad dps, Quad dpc) = 0;
  virtual void ToggleBeatBoss(bool value) = 0;
  virtual void ToggleProgress(bool value) = 0;
  virtual void ToggleHeroButton(bool value) = 0;
  virtual void ToggleWorldButton(bool value) = 0;
  virtual void ToggleWorldButtonHint(bool value) = 0;
  virtual void ToggleHeroesScroll(bool value, bool resetPosition) = 0;
  virtual void UpdateWorld(int level) = 0;
  virtual void UpdateBossTimer(float t, float p) = 0;
  virtual void UpdateCurrentObstacle(const model::IObstacle* obstacle) = 0;
  virtual void ShowTapDamage(Quad damage) = 0;
  virtual generic::Steps ShowTalk(std::string text, std::string icon) = 0;
  virtual void UpdateObstacleCounter(int obstacle, int total) = 0;
  virtual void UpdateHeroReady(TinyHeroState state) = 0;
  virtual bool HeroButtonAvailable() const = 0;
  virtual void SetLevelText(const std::string& text) = 0;
  virtual Rect GetHeroButton(int configId) const = 0;
  virtual Rect GetHideLeftPanelButton() const = 0;
  virtual Rect GetHideHeroPanelButton() const = 0;

 protected:
  engine::IGameCamera* _camera = nullptr;

 private:
  bool _resizableScreen = false;
};

// The scene component that the screen variants derive from.
class BaseTinyClickerCanvas : public platform::Component, public ITinyClickerCanvas {};

// The overlay fade both variants share: `apply` sets the opacity and shows or hides the overlay.
// t of 0 or less switches at once; otherwise the level runs through the sRGB curve over t seconds.
generic::Steps SharedFade(std::function<void(bool shown, std::optional<float> alpha)> apply,
                          std::function<bool()> shown, bool value, float t);

}  // namespace orvik::onboarding
