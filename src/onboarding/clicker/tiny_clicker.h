// The miniature clicker that a new player plays first: taps and heroes beat monsters level by level
// for gold, the boss is fought against a timer, progress is kept on the device, and at the end the
// player chooses a name, a portrait and a flag.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/routines_set.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "onboarding/clicker/tiny_clicker_records.h"
#include "onboarding/clicker/tiny_clicker_utils.h"
#include "onboarding/tiny/tiny_contract.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
// Forward declarations are enough here because the header handles these types only through
// pointers, references, shared_ptr and generic::Ref. A source file that calls into one of them has
// to include its full header.
class BaseGameCamera;
}
namespace orvik::model {
class Obstacle;
}
namespace orvik::platform {
class ComponentRegistry;
}
namespace orvik::ui::scene {
class FXManager;
class LevelScroller;
class ObstacleController;
}  // namespace orvik::ui::scene

namespace orvik::onboarding {

class ITinyClickerObstacle;
class TinyClickerObstacle;

// State goes out to the screen through _canvas, and input comes back through the public callback
// methods, whose signatures fit the std::function slots of ITinyClickerCanvas. Work that lasts
// over several frames is written as generic::Steps routines. While one routine waits, callbacks
// and other routines can change the shared fields, so a routine has to read them again after a
// wait and not rely on what it saw before.
class TinyClicker final : public platform::Component, public ITinyLoginGame {
 public:
  static constexpr std::string_view SaveKey = "tiny_save";
  // A save longer than this is not read: nothing the game writes comes near it.
  static constexpr std::size_t MaxSaveBytes = 256 * 1024;
  static constexpr float TapInterval = 0.1F;
  static constexpr float BossAttackSeconds = 2.9F;
  static constexpr const char* GoldDropSound = "clicker_gold_drop";
  // At the rate of 0.4 coins a gold piece given for CoinParticles, 50 coins stand for 125 gold.
  static constexpr int MaxCoinParticles = 50;

  // The slot starts out null, so a caller has to check the result; the pointer carries no
  // ownership.
  static TinyClicker* Instance() { return _instance; }
  // These three are static, so they belong to no single game object: they can be set before one
  // exists, and they keep their value after it is gone.
  static inline std::function<void()> OnStart;
  static inline std::optional<bool> IsPortrait;
  // An empty optional means that nothing is overridden. That differs from holding Clicker, which
  // is also the value _scenario starts with.
  static inline std::optional<TinyClickerScenario> OverrideClickerScenario;

  platform::TemplateRef _portraitCanvas;
  platform::TemplateRef _landscapeCanvas;
  // The scenarios the Tower and Pyramid games play when a boss of their kind is lost.
  platform::TemplateRef _tinyTowerScenario;
  platform::TemplateRef _tinyPyramidScenario;
  generic::Ref<ui::scene::LevelScroller> _levelScroller;
  generic::Ref<ui::scene::FXManager> _fxManager;
  generic::Ref<ui::scene::ObstacleController> _obstacleController;
  generic::Ref<TinyClickerAvatars> _avatars;
  std::vector<std::string> _rarities;
  int _levelSettingIndex = 2;

  TinyClicker();
  ~TinyClicker() override;

  // The contract of an onboarding game.
  generic::NotificationList<int>& OnRestart() override { return _onRestart; }
  generic::NotificationList<int>& OnOpponentDisable() override { return _onOpponentDisable; }
  generic::NotificationList<int>& OnStep() override { return _onStep; }
  bool IsCompleted() const override { return _completed; }
  // Null for as long as _canvas has not been set.
  ITinyCanvas* Canvas() const override { return _canvas; }
  ITinyTutorial* Tutorial() const override;
  // These three counts are constant zeros here. A reader of the contract learns nothing about
  // progress from them and has to use IsCompleted or the notification lists.
  int OpponentsDisabled() const override { return 0; }
  int RestartCount() const override { return 0; }
  int Steps() const override { return 0; }
  platform::Node* Obj() const override { return &OwnerNode(); }
  bool Skipped() const override { return _skipped; }
  void SetSkipped(bool value) override { _skipped = value; }
  bool SwitchedAccount() const override { return _switchedAccount; }
  void SetSwitchedAccount(bool value) override { _switchedAccount = value; }
  std::optional<PlayerData> GetPlayerData() const override;
  void Init(const TinyInitData& data) override;
  AccountDecision Decision() const;

  // Keep the returned handle if the routine may have to end early: StopRoutine takes that same
  // handle.
  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body);
  bool StopRoutine(const std::shared_ptr<generic::IRoutine>& routine);
  static TinyClickerScenario ParseScenario(std::string_view value);
  // Coins shown for a reward: 0.4 a gold piece, at least one, a full shower for what no count holds.
  static int CoinParticles(Quad gold);
  // The caller shares ownership, so the monster it is looking at stays alive even if the queue
  // lets go of it meanwhile.
  std::shared_ptr<ITinyClickerObstacle> GetCurrentObstacle() const;
  void TrackEvent(const std::string& e, generic::Json p = generic::Json::MakeObject());

  // What the views and tests read.
  ITinyClickerCanvas* ClickerCanvas() const { return _canvas; }
  // This and ScenarioData return mutable references to the live state. A write takes effect at
  // once, but the accessor itself neither saves nor refreshes the canvas.
  TinyClickerGameData& Data() { return _data; }
  TinyClickerScenarioData& ScenarioData() { return _scenarioData; }
  TinyClickerScenario Scenario() const { return _scenario; }
  int SelectedSet() const { return _selectedSet; }
  float BossTimer() const { return _bossTimer; }
  std::size_t ObstacleQueueLength() const { return _obstacles.size(); }
  const TinyClickerTotalAchieveProgress& AchieveTotal() const { return _achieveTotal; }
  std::optional<int> SelectedShopArtifact() const { return _selectedShopArtifact; }

  // Canvas callbacks.
  void TapButtonClicked();
  void HeroLevelButtonClicked(int id);
  void PortraitButtonClicked(int id);
  void BeatBossClicked();
  void OnHeroTabToggle(bool value);
  void OnPvpTabToggle(bool value);
  void OnArtifactsTabToggle(bool value);
  void OnArtifactsShopClick(int index);
  void OnArtifactBuyClick();
  void OnArtifactUpgClick(int index);
  void OnAchieveTabToggle(bool value);
  void OnAchieveClicked(int index);

  TinyClickerHero* UnlockHero(int id, int level);
  bool UpdAchieve(config::AchievementType t, Quad p);
  void UpdateAllHeroes();
  void SaveGame();

  void Awake() override;
  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<TinyClicker>& f);

 private:
  generic::Steps InitRoutine();
  void ChooseScenario();
  void SelectHeroSet();
  bool LoadGame();
  void Show(bool clear);
  void StartLevel(bool clear);
  std::shared_ptr<model::Obstacle> GetObstacle(const TinyClickerLevelConfig& t);
  void AddObstacle(std::shared_ptr<model::Obstacle> obstacle, int offset);
  generic::Steps WorldRoutine();
  generic::Steps ClickerLoop();
  generic::Steps TutorialPositionRoutine();
  // The callback is taken by value, like the strings of the routines below. A coroutine keeps its
  // by-value parameters in its own frame, whereas a reference could dangle once the routine has
  // waited and the caller's object is gone.
  generic::Steps SwitchLevel(SwitchLevelReason reason, std::function<void()> onSwitch);
  generic::Steps BeatBossRoutine();
  // The hand-over of a lost boss to its sub-game, and the prize after it.
  void Toggle(bool value);
  generic::Steps ShowTalk(std::string text, int heroIcon);
  generic::Steps ShowLostTalk();
  generic::Steps GetPrizeHero();
  generic::Steps TinyTowerRoutine();
  generic::Steps TinyPyramidRoutine();
  generic::Steps TinyGameRoutine(std::string scene);
  // Shows over a won sub-game the hero its win brings, for a moment before it fades.
  generic::Steps ShowWonPrize(ITinyCanvas* canvas);
  void SetupTrack(ITinyGame* t);
  generic::Steps CompletionRoutine();
  void GetObstacleReward(TinyClickerObstacle& obstacle);
  void AddCoins(Quad value);
  void CoinUpdate();
  void CompleteLevel();
  void UpdateStats();
  void UpdateHeroExpanded();
  void UpdAchieveTotal();
  void UpdArtifacts();
  void UpdArtifactsPanel();
  void LevelUp(TinyClickerHero* hero);
  // The signature fits GetRarityFunc, the form in which UpdateHeroesList on the canvas expects a
  // rarity lookup.
  TinyRarityView GetRarity(int rarityId) const;
  const model::IObstacle* HeadModel() const;

  // One slot for the whole program, so it can point at one game at a time.
  static inline TinyClicker* _instance = nullptr;
  generic::NotificationList<int> _onRestart;
  generic::NotificationList<int> _onOpponentDisable;
  generic::NotificationList<int> _onStep;
  bool _completed = false;
  bool _skipped = false;
  bool _switchedAccount = false;
  generic::RoutinesSet _routines;
  // Held apart from the set so that this one routine can be stopped without touching the others.
  std::shared_ptr<generic::IRoutine> _tutorialRoutine;
  // Not owned, and null at first.
  BaseTinyClickerCanvas* _canvas = nullptr;
  generic::Ref<engine::BaseGameCamera> _gameCamera;
  TinyClickerScenario _scenario = TinyClickerScenario::Clicker;
  TinyClickerArtifactActions _artifactActions;
  TinyClickerGameData _data;
  TinyClickerScenarioData _scenarioData;
  tiny_clicker_utils::HeroConfigs _heroConfigs;
  // Ownership is shared, so a monster handed out by GetCurrentObstacle can outlive its place in
  // this queue.
  std::deque<std::shared_ptr<TinyClickerObstacle>> _obstacles;
  TinyClickerEnterData _enterData;
  TinyClickerTotalAchieveProgress _achieveTotal;
  // Starts at -1, below the reading of any clock that counts up from zero, so the initial value
  // can't be taken for a tap at time 0. It is a double, as _realTime is: near 100000 seconds a
  // float moves in steps of about 0.008, which is coarse beside a TapInterval of 0.1.
  double _tapTime = -1;
  float _bossTimer = 0;
  bool _beatBossClicked = false;
  // Empty means that nothing is selected; 0 would be a valid index and can't serve for that.
  std::optional<int> _selectedShopArtifact;
  std::vector<std::vector<int>> _heroesSet;
  int _selectedSet = 0;
  // Test it before the call: an empty std::function throws std::bad_function_call.
  std::function<void(const std::string&, const generic::Json&)> _track;
  std::function<void()> _rules;
  ui::ISoundController* _sound = nullptr;
  bool _showEnterPanel = false;
  int _accountGId = 0;
  float _frameTime = 0;
  double _realTime = 0;
};

void InstallTinyClickerComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::onboarding
