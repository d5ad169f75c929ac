// The mind game: the onboarding game of a card memory match in levels. Each level lays cards on a table
// before an opponent; they are shown, turned face down, and the player turns them up again. Cards of
// one kind turned up in a row form a group that breaks the opponent's armour and shield, takes its hit
// points or counts books and coins; a losing card restarts the level. The last level asks for a name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/characters/character_utils.h"
#include "generic/handlers/notification_list.h"
#include "generic/json/json.h"
#include "generic/lifetime/ref.h"
#include "generic/records/fields.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/steps.h"
#include "onboarding/mind/mindgame_parts.h"
#include "onboarding/tiny/tiny_contract.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/animation/curve.h"
#include "platform/frame/frame_time.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class BoxCollider;
class Camera;
class CanvasGroup;
class CanvasImage;
class CanvasScaler;
class Graphic;
class Label;
class Rigidbody;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class Mindgame final : public platform::Component,
                       public ITinyLoginGame,
                       public ITinyCanvas,
                       public ITutorialCanvas,
                       public generic::IRoutineExecutor {
 public:
  // The counters and the level a run of the game stands at, as saved.
  struct SaveData {
    int Books = 0;
    int Coins = 0;
    int Level = 0;

    static bool Copy(const SaveData* src, SaveData* dst);
    ORVIK_FIELDS(SaveData, {"Books", &SaveData::Books}, {"Coins", &SaveData::Coins},
                 {"Level", &SaveData::Level})
  };

  static constexpr std::string_view Scene = "Mindgame";
  static constexpr std::string_view SaveKey = "mind_save";
  // The longest save read back; anything longer is damaged.
  static constexpr std::size_t MaxSaveBytes = 4096;
  // The physics layer of the cards' colliders.
  static constexpr int CardsLayer = 18;
  // How far shadows reach in the game's scene, which is small and seen from near.
  static constexpr float ShadowDistance = 10;
  static constexpr platform::Color Transparent{1, 1, 1, 0};
  // The coin shower as particles instead of coin bodies.
  static inline bool UseParticles = false;

  static Mindgame* Instance() { return _instance; }

  // Set in the scene.
  generic::Ref<platform::Camera> _camera;
  generic::Ref<platform::Node> _cameraRoot;
  generic::Ref<platform::Node> _cardsRoot;
  float _switchDistance = 5;
  generic::Ref<platform::Node> _rotation;
  std::vector<platform::TemplateRef> _sets;
  generic::Ref<platform::CanvasGroup> _fade;
  generic::Ref<platform::CanvasGroup> _levelFade;
  platform::Curve _switchCurve;
  // The blink flashes the opponent white and fades; the dissolve whitens it away.
  engine::BlinkProps _blink{.Intensity = 1,
                            .Color = platform::colors::White,
                            .ValueKey = "_Add",
                            .ColorKey = "_BlinkColor",
                            .IntensityKey = "_BlinkIntensity"};
  engine::DissolveProps _dissolve{
      .ValueKey = "_Add", .ColorKey = "_DissolveColor", .PowerKey = "_DissolvePower"};
  generic::Ref<platform::Node> _canvasRect;
  generic::Ref<platform::CanvasScaler> _scaler;
  std::vector<EventData> _events;
  std::string _ambient;
  generic::Ref<platform::Label> _booksText;
  generic::Ref<platform::Label> _coinsText;
  generic::Ref<platform::Node> _opponentRoot;
  generic::Ref<platform::Label> _opponentHpText;
  generic::Ref<platform::CanvasImage> _opponentHpValue;
  generic::Ref<platform::Label> _opponentArmorText;
  generic::Ref<platform::CanvasImage> _opponentArmorValue;
  platform::TemplateRef _coinsParts;
  generic::Ref<platform::Node> _coinsRoot;
  int _coinsCount = 20;
  platform::TemplateRef _coin;
  platform::TemplateRef _hit;
  generic::Ref<platform::Node> _pointerRoot;
  generic::Ref<platform::Graphic> _pointer;
  float _tutorialPointerSpd = 900;
  platform::TemplateRef _disable;
  platform::TemplateRef _armorDisable;
  platform::TemplateRef _armorHit;
  platform::TemplateRef _shieldBlock;
  platform::TemplateRef _press;
  generic::Ref<TinyClickerTalkPopup> _talkPopup;
  generic::Ref<TinyClickerEnterPopup> _enterPopup;
  float _dissolveTime = 0.39F;
  float _coinsTime = 0.59F;

  // The pointer, as the last frame saw it.
  glm::vec3 TouchPosition{0};
  bool Touched = false;

  // The onboarding contract.
  generic::NotificationList<int>& OnRestart() override { return _onRestart; }
  generic::NotificationList<int>& OnOpponentDisable() override { return _onOpponentDisable; }
  generic::NotificationList<int>& OnStep() override { return _onStep; }
  bool IsCompleted() const override { return _completed; }
  ITinyCanvas* Canvas() const override { return const_cast<Mindgame*>(this); }
  ITinyTutorial* Tutorial() const override { return nullptr; }
  int OpponentsDisabled() const override { return 0; }
  int RestartCount() const override { return 0; }
  int Steps() const override { return 0; }
  platform::Node* Obj() const override;
  bool Skipped() const override { return _skipped; }
  void SetSkipped(bool value) override { _skipped = value; }
  bool SwitchedAccount() const override { return _switchedAccount; }
  void SetSwitchedAccount(bool value) override { _switchedAccount = value; }
  std::optional<PlayerData> GetPlayerData() const override;
  void Init(const TinyInitData& data) override;

  // The canvas contract: fades, the error box and the entry panel.
  generic::Steps Fade(bool hide, bool full, float t) override;
  generic::Steps ShowError(std::string text) override;
  generic::Steps ShowEnter(std::string nick, std::string icon, std::string text, std::string flag,
                           std::string avatar, std::vector<std::string> avatars,
                           std::vector<std::string> flags) override;
  generic::Steps ShowEnterText(std::string text) override;

  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body) override;
  std::shared_ptr<generic::IRoutine> StartRoutine(std::shared_ptr<generic::IRoutine> routine) override;
  void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) override;
  void StopAllRoutines() { _routines.Clear(); }
  float ExecuteRoutineStep() const override;

  // The state of the run.
  const SaveData& Data() const { return _data; }
  const SaveData& StartData() const { return _startData; }
  MindgameSet* Set() const { return _set.Get(); }
  const std::vector<generic::Ref<MindgameSet>>& Pool() const { return _pool; }
  const std::vector<MindgameCard*>& PendingCards() const { return _cards; }
  const std::vector<MindgameCard*>& QueuedCards() const { return _queue; }
  int CurrentTutorial() const { return _currentTutorial; }
  MindgameCard* PointerCard() const { return _pointerCard.Get(); }
  bool PointerVisible() const { return _pointerVisible; }
  bool Won() const { return _won; }
  bool Restarting() const { return _restarting; }
  float ScreenValue() const { return _screenValue; }
  float PhysicsFactor() const { return _physics; }
  const std::vector<generic::Ref<MindgameBonus>>& Coins() const { return _coins; }
  bool HasLevel(int level) const { return level >= 0 && static_cast<std::size_t>(level) < _pool.size(); }

  // The card rules: the cards of `cards` and `card` that take effect now; `card` joins `cards`.
  std::vector<MindgameCard*> CheckCards(std::vector<MindgameCard*>& cards, MindgameCard* card);
  void OnCardToggle(MindgameCard* t);

  bool Save();
  bool Load();
  void OnBooksClick() {}
  void OnCoinsClick() {}

  // The presentation.
  void ProcessTouch(glm::vec3 point, glm::vec3 n, platform::BoxCollider* t);
  void ProcessTutorial();
  glm::vec3 TouchToPointer(glm::vec3 touch) const;
  void PlayPress(glm::vec3 pos);
  bool UpdSetScale();
  static glm::vec3 GetSwitchPos(float p, float distance);
  void PlaySound(MindgameEventType t);
  void PlaySound(MindgameEventType t, float delay);

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<Mindgame>& f);

 private:
  static inline Mindgame* _instance = nullptr;

  // A rectangle's anchors and corners' offsets as authored.
  struct RectPlace {
    platform::Node* Node = nullptr;
    glm::vec2 AnchorMin{0}, AnchorMax{0}, OffsetMin{0}, OffsetMax{0};
  };
  // The opponent's panel and its two bars, as authored for the tall layout; taken at the first lay.
  std::vector<RectPlace> _authoredBars;

  void TrackEvent(const std::string& e, generic::Json props = generic::Json());
  static generic::Steps Wait(float p) { return MindgameSet::Wait(p); }
  void AddBooks();
  void AddCoins(int n);
  static void SetGrayscale(const std::vector<MindgameCard*>& cards, float value);
  void LoadSet();
  void SetLevel();
  void ResetView();
  generic::Steps ShowSetRoutine();
  generic::Steps RestartRoutine();
  generic::Steps WinRoutine();
  generic::Steps ShowCompleted();
  generic::Steps ShowCardRoutine(generic::Ref<MindgameCard> card);
  generic::Steps Routine();
  generic::Steps CardRoutine(generic::Ref<MindgameCard> t);
  generic::Steps ApplyHit(HitType t);

  void Process(float frameTime);
  void UpdView();
  // Lays the opponent's bars for the screen: stacked over its head as authored in the tall layout;
  // in the wide one, where the head rises nearer the screen's top, side by side in one low row along
  // the top edge, clear of the helm's crest.
  void LayOpponentBars(bool wide);
  generic::Steps TutorialRoutine();
  generic::Steps SwitchSetRoutine(std::function<void()> onSwitchAction);
  bool Play(glm::vec3 pos, const platform::TemplateRef& t, std::optional<glm::vec3> scale = std::nullopt,
            std::optional<glm::vec3> rot = std::nullopt);
  void PlayHit(glm::vec3 pos);
  bool PlayShield(MindgameOpponent& opponent);
  void PlayArmor(MindgameOpponent& opponent, const platform::TemplateRef& t);
  generic::Steps BlinkRoutine(generic::Ref<engine::CharacterAnimationController> t);
  generic::Steps DissolveRoutine(generic::Ref<MindgameOpponent> opponent, int coins, bool particles);
  generic::Steps SpawnCoins(generic::Ref<MindgameOpponent> opponent, int coins, bool particles);
  bool SpawnCoinsParticles(platform::SkinnedMeshRenderer* t, int count);
  void PreSpawnCoins();
  generic::Steps TestCoins();
  void ToggleCoins(bool value);
  generic::Steps PlaySoundRoutine(MindgameEventType t, float delay);
  generic::Steps PlayAmbient();
  generic::Steps SetLightRoutine(generic::Ref<platform::Node> root);
  void SyncTransforms() {}

  generic::NotificationList<int> _onRestart;
  generic::NotificationList<int> _onOpponentDisable;
  generic::NotificationList<int> _onStep;
  generic::Ref<MindgameSet> _set;
  std::vector<MindgameCard*> _cards;
  std::vector<MindgameCard*> _queue;
  int _currentTutorial = 0;
  bool _pointerVisible = false;
  generic::Ref<MindgameCard> _pointerCard;
  glm::vec3 _pointerTarget{0};
  float _pointerPress = 0;
  std::vector<generic::Ref<MindgameSet>> _pool;
  TinyInitData _initData;
  bool _hasInitData = false;
  std::vector<generic::Ref<MindgameBonus>> _coins;
  generic::RoutinesSet _routines;
  std::vector<generic::Ref<platform::Node>> _rigids;
  bool _initialized = false;
  bool _won = false;
  bool _restarting = false;
  float _r = 0;
  SaveData _data;
  SaveData _startData;
  TinyClickerEnterData _enterData;
  bool _showEnterPanel = false;
  float _visBooks = 0;
  float _visCoins = 0;
  float _visOpponentHp = 1;
  float _visOpponentArmor = 1;
  int _screenWidth = 0;
  int _screenHeight = 0;
  float _screenValue = 0;
  float _physics = 0;
  float _frameTime = 0;
  platform::FrameTime _frame;
  bool _completed = false;
  bool _skipped = false;
  bool _switchedAccount = false;
  platform::Color _pointerColor = Transparent;
};

}  // namespace orvik::onboarding
