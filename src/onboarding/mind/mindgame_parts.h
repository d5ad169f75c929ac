// The pieces the mind game is built from: a level's set of cards with its opponent, one card, the
// opponent with its shield pieces and armour, one coin of the coin shower, and the kinds they share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
class CharacterAnimationController;
}
namespace orvik::platform {
class Animator;
class BoxCollider;
class Rigidbody;
class SkinnedMeshRenderer;
class SpriteRenderer;
class WorldRenderable;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

ORVIK_ENUM(CardType, std::int32_t, None = 0, Book = 1, Coins = 2, Attack = 3, Lose = 4, Shield = 5)
ORVIK_ENUM(CardAction, std::int32_t, Appear = 0, Disappear = 1, Show = 2, Hide = 3, Use = 4)
ORVIK_ENUM(HitType, std::int32_t, Attack = 0, Armor = 1, Shield = 2)
// The moments of the mind game that can carry a sound.
ORVIK_ENUM(MindgameEventType, std::int32_t, CardAppear = 0, CardDisappear = 1, CardShow = 2, CardHide = 3,
           OpponentHit = 4, Wrong = 5, Switch = 6, Drop = 7, Books = 8, Coins = 9, Taunt = 10, Disable = 11,
           SpecialBookCard = 12, SpecialCoinCard = 13, Click = 14)

// One row of the sound table: a moment and the clips, by name, one of which plays at random.
struct EventData {
  MindgameEventType Type = MindgameEventType::CardAppear;
  std::vector<std::string> Clips;
  static void Describe(platform::Fields<EventData>& f);
};

// One card: its kind, face up or down, the player's marks on it and its glow.
class MindgameCard final : public platform::Component {
 public:
  CardType Type = CardType::None;
  generic::Ref<platform::SpriteRenderer> Blink;
  platform::Color BlinkColor = platform::colors::White;
  platform::TemplateRef UseParts;

  bool Shown() const { return _shown; }
  bool Disabled() const { return _disabled; }
  bool Activated() const { return _activated; }
  void SetActivated(bool value) { _activated = value; }
  float Blinking() const { return _blinking; }
  void SetBlinking(float value) { _blinking = value; }
  // The animator state of each action.
  static const std::map<CardAction, std::string>& Triggers();

  // Whether the card turned; face down clears the glow and the player's marks.
  bool Toggle(bool value);
  // Greys the card by `value`; with `disable` it has no effect while greyed.
  void SetGrayscale(float value, bool disable);
  float Grayscale() const { return _grayscale; }
  void PlayUse();
  void PlayAction(CardAction t);
  void SetAction(CardAction t);
  void SetActive(bool value);
  void ResetCard();
  void SetTrigger(const std::string& t);

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<MindgameCard>& f);

 private:
  void UpdBlink(float frameTime);

  std::vector<generic::Ref<platform::WorldRenderable>> _renderers;
  generic::Ref<platform::Animator> _animator;
  bool _shown = true;
  bool _disabled = false;
  bool _activated = false;
  float _blinking = 0;
  float _grayscale = 0;
};

// A shield piece of an opponent and the point on it, in its bone's space, where effects are placed.
struct OpponentShield {
  generic::Ref<platform::Node> Obj;
  glm::vec3 Pos{0};
};

// The opponent of a level: hit points, shield and armour with their limits, its armour model, the
// shield pieces, and the parts that break off when it falls.
class MindgameOpponent final : public platform::Component {
 public:
  int _hpLimit = 1;
  int _shieldLimit = 0;
  int _armorLimit = 0;
  platform::TemplateRef _armorAsset;
  int _rigidsLayer = 13;
  std::vector<generic::Ref<platform::Node>> _shieldObjs;
  std::vector<glm::vec3> _shieldPoints;
  glm::vec3 _armorUp{1, 1, 1};

  engine::CharacterAnimationController* C() const { return _character.Get(); }
  const std::vector<platform::SkinnedMeshRenderer*>& Rigids() const { return _rigids; }
  int Hp() const { return _hp; }
  void SetHp(int value) { _hp = value; }
  int HpLimit() const { return _hpLimit; }
  int Shield() const { return _shield; }
  void SetShield(int value) { _shield = value; }
  int ShieldLimit() const { return _shieldLimit; }
  int Armor() const { return _armor; }
  void SetArmor(int value) { _armor = value; }
  int ArmorLimit() const { return _armorLimit; }
  const std::vector<generic::Ref<platform::WorldRenderable>>& DissolveRoots() const { return _dissolveRoots; }
  int RigidsLayer() const { return _rigidsLayer; }
  float ArmorScale() const { return _armorUp.z; }
  glm::vec3 ArmorUp() const { return _armorUp; }
  platform::Node* ArmorRoot() const { return _armorRoot.Get(); }
  const std::vector<OpponentShield>& Shields() const { return _shields; }

  // Whether the opponent has fallen apart: its body dissolved away and every part that breaks off
  // thrown loose, as its fall leaves it once the last hit has played out.
  bool Fallen() const;
  void Reset();
  void ResetRigids();
  // The first shield piece still in place and its point; none when every piece is gone.
  std::pair<platform::SkinnedMeshRenderer*, glm::vec3> GetShield() const;
  void ToggleArmor(bool value);
  void UpdArmor() { ToggleArmor(_armor > 0); }

  void Awake() override;
  void Start() override;
  static void Describe(platform::Fields<MindgameOpponent>& f);

 private:
  generic::Ref<engine::CharacterAnimationController> _character;
  std::vector<OpponentShield> _shields;
  std::vector<platform::SkinnedMeshRenderer*> _rigids;
  std::vector<generic::Ref<platform::WorldRenderable>> _dissolveRoots;
  generic::Ref<platform::Node> _armorRoot;
  int _hp = 0;
  int _shield = 0;
  int _armor = 0;
};

// One coin of the shower: shown it falls, hidden it stands still.
class MindgameBonus final : public platform::Component {
 public:
  generic::Ref<platform::WorldRenderable> _renderer;
  generic::Ref<platform::Rigidbody> _rigid;
  platform::TemplateRef _hide;
  platform::TemplateRef _show;

  platform::WorldRenderable* Renderer() const { return _renderer.Get(); }
  platform::Rigidbody* Rigid() const { return _rigid.Get(); }
  void Toggle(bool value);
  void Show();
  void Hide();
  static void Describe(platform::Fields<MindgameBonus>& f);

 private:
  void Play(const platform::TemplateRef& effect);
};

// A level: its cards on the table, in order, the opponent behind them and the cards the tutorial shows.
class MindgameSet final : public platform::Component {
 public:
  std::vector<generic::Ref<MindgameCard>> _cards;
  std::vector<generic::Ref<MindgameOpponent>> _opponents;
  std::vector<generic::Ref<MindgameCard>> _tutorialCards;

  bool CanTouchCards = false;
  int Current = 0;
  std::function<void(MindgameEventType)> OnEvent;
  std::function<void(MindgameCard*)> OnCardToggle;

  platform::Node* CardsRoot() const { return _cardsRoot.Get(); }
  const std::vector<generic::Ref<MindgameCard>>& Cards() const { return _cards; }
  const std::vector<generic::Ref<MindgameCard>>& TutorialCards() const { return _tutorialCards; }
  MindgameOpponent* Opponent() const { return _currentOpponent.Get(); }

  void Init() { ResetState(); }
  void Hide();
  void Show();
  void ResetState();
  // The card of the tapped collider when it may be turned up now; none otherwise.
  MindgameCard* TryTapCard(const platform::BoxCollider* t, const MindgameCard* tutorial);
  static std::map<CardType, int> GetCount(const std::vector<MindgameCard*>& t);
  std::map<CardType, int> GetNonActivated() const;
  static int GetAttacks(CardType t, const std::map<CardType, int>& p);
  static bool HasBonus(CardType t, const std::map<CardType, int>& p);
  void ToggleBlinking(bool value);
  void SetGrayscale(float value);
  void SetCardsActive(bool value);
  void SetCardsAction(CardAction t);
  void PlayCardsAction(CardAction t);

  generic::Steps Appear();
  generic::Steps Disappear();
  generic::Steps Toggle(bool value);
  static generic::Steps Wait(float p);

  void Awake() override;
  static void Describe(platform::Fields<MindgameSet>& f);

 private:
  void Raise(MindgameEventType t) const {
    if (OnEvent) OnEvent(t);
  }
  generic::Ref<platform::Node> _cardsRoot;
  generic::Ref<MindgameOpponent> _currentOpponent;
};

// Registers the cards' animator, once: a state for each action and the face-up and face-down rests.
void RegisterMindgameAnimators();

}  // namespace orvik::onboarding
