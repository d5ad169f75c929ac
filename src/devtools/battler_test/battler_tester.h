#pragma once
// The battle test scene: made-up cards on a battle location, reset to their typed-in state and played
// again on demand, with no server and no battle behind them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_engine/ability_results.h"
#include "battle_engine/enums.h"
#include "features/battler/actions/playbacks.h"
#include "features/battler/infos/serializable_cards.h"
#include "generic/enums/enums.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class IPoolManager;
}

namespace orvik::features::battler {
class BattlerCard;
class BattlerController;
class BattlerLocation;
class BattlerSceneController;
}  // namespace orvik::features::battler

namespace orvik::platform {
template <class T>
class Fields;
class InputField;
}  // namespace orvik::platform

namespace orvik::ui {
class CustomDropdown;
class SoundController;
}  // namespace orvik::ui

namespace orvik::model {
class GameSettings;
}  // namespace orvik::model

namespace orvik::devtools {

// The battle stat flags under their own names and values, so that a scene can name them.
ORVIK_ENUM(TestStatType, std::int32_t, None = 0, ATK = 1, WIS = 2, AGI = 4, DEF = 8, HP = 16, POW = 32,
           Base = 63, ATK_BONUS = 64, BASE_ATK_BONUS = 128, MAG_ATK_BONUS = 256, PURE_ATK_BONUS = 512,
           QuasiAtkBonuses = 960, DEF_BONUS = 1024, BASE_DEF_BONUS = 2048, MAG_DEF_BONUS = 4096,
           QuasiDefBonuses = 7168, DODGE_BONUS = 8192, BASE_DODGE_BONUS = 16384, MAG_DODGE_BONUS = 32768,
           QuasiDgeBonuses = 57344, Quasi = 65472, ALL = 65535)

// The battle effect kinds under their own names and values.
ORVIK_ENUM(TestEffect, std::int32_t, None = 0, Poison = 10, Bleed = 20, Blind = 30, Burn = 40, Freeze = 50,
           Stun = 60, Decay = 70, Sleep = 80, Stasis = 90, Heal = 100)

class BattlerTesterSequence final : public platform::Component {
 public:
  // One scripted action.
  struct ActionDesc {
    bool OwnSideAttack = false;
    bool Kill = false;
    bool KillAfterFirstDamage = false;
    // 1-based card point on the attacker's side.
    std::int32_t Attacker = 1;
    // n > 0: the n-th card facing the attacker; n < 0: the (-n)-th card of its own side; 0: none.
    std::vector<std::int32_t> Targets;
    // 0-based card points on the attacker's own side.
    std::vector<std::int32_t> ComplexTargets;
    battle_engine::AbilityType Ability = battle_engine::AbilityType::PhysicalAttack;
    TestStatType Stat = TestStatType::None;
    std::int32_t AbilityId = 0;
    std::int32_t HeroId = 0;
    TestEffect EffectAbilityEffect = TestEffect::None;
    static void Describe(platform::Fields<ActionDesc>& f);
  };

  bool IgnoreInputs = false;
  std::vector<battle_engine::AbilityType> ReactiveAbils;
  bool ReduceGP = false;
  bool Shield = false;
  bool Defense = false;
  bool ShowPhysAtkNext = false;
  bool PlayParallel = false;
  float ParallelDelay = 0;
  float SkipSeconds = 0;
  std::vector<ActionDesc> Actions;

  static void Describe(platform::Fields<BattlerTesterSequence>& f);
};

// The hit and guild points a replay counts down, by card id, so that its actions build on each other.
struct ReplayBooks {
  std::map<std::int32_t, std::int64_t> hps;
  std::map<std::int32_t, std::int32_t> gps;
};

// The battle-log result that an action of the sequence stands for, built from the books; null for a
// kind that the replay does not build, which ends it.
battle_engine::AbilityResultPtr BuildTestResult(const BattlerTesterSequence& sequence,
                                                const BattlerTesterSequence::ActionDesc& action,
                                                features::battler::BattlerCard& attacker,
                                                const features::battler::CardList& targets, std::int64_t dmg,
                                                ReplayBooks& books);

class BattlerTester final : public platform::Component {
 public:
  using ActionDesc = BattlerTesterSequence::ActionDesc;

  // Set in the scene.
  generic::Ref<BattlerTesterSequence> ActionSequense;
  bool Activate = false;
  bool UseTestAction = false;
  bool Reactive = false;
  generic::Ref<features::battler::BattlerSceneController> BattlerSceneController;
  std::vector<features::battler::CardInfoSerializable> Infos;
  std::vector<features::battler::CardDataSerializable> Datas;
  generic::Ref<features::battler::BattlerLocation> Location;
  generic::Ref<features::battler::BattlerLocation> TestLocation;
  generic::Ref<ui::SoundController> sController;
  // The editor controls, each optional.
  generic::Ref<ui::CustomDropdown> AtkTypeDropdown;
  generic::Ref<ui::CustomDropdown> HitTypeDropdown;
  generic::Ref<platform::InputField> AbilIdInput;
  generic::Ref<platform::InputField> HeroIdInput;
  // Shows the first action's number of target selectors; never read back.
  generic::Ref<platform::InputField> TargetsCountInput;
  // The pool of cards that the tester adds itself.
  engine::IPoolManager* _poolManager = nullptr;

  // Made by the tester.
  std::unique_ptr<features::battler::BattlerController> BattlerController;
  features::battler::CardList OwnCards;
  features::battler::CardList OpponentCards;

  BattlerTester();
  ~BattlerTester() override;

  void Awake() override;
  void Start() override;
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<BattlerTester>& f);

  // Resets every card to its typed-in state and plays again, stopping the replay that runs.
  void Activator();
  // Empty icons get a stand-in portrait; every card gets a freshly drawn frame.
  void ResetDatas();
  void AddCard(features::battler::BattlerCard* card);
  // Repeats the last entries of the typed-in lists until both hold `count`.
  void FillLists(std::size_t count);

  features::battler::BattlerCard* GetAtkCard(const ActionDesc& action);
  features::battler::CardList GetTargets(const ActionDesc& action);
  features::battler::CardList GetComplexTargets(const ActionDesc& action);
  // The target selectors applied to the side facing the attacker and to its own side.
  static features::battler::CardList SelectTargets(const std::vector<std::int32_t>& selectors,
                                                   const features::battler::CardList& facing,
                                                   const features::battler::CardList& own);

  // The entry at the index, the last one past the end.
  const features::battler::CardDataSerializable& GetSerializedData(std::size_t index) const;
  const features::battler::CardInfoSerializable& GetSerializedInfo(std::size_t index) const;

  // The scripted replay of the sequence's actions.
  generic::Steps Routine();
  generic::Steps TestRoutine();
  static std::vector<battle_engine::HitPtr> GetHitResults(const BattlerTesterSequence& sequence,
                                                          const features::battler::CardList& targets,
                                                          std::int64_t dmg, ReplayBooks& books,
                                                          battle_engine::Effect effect);
  static generic::Steps PlayWithDelay(float delay, generic::Steps routine);
  bool IsPlaying() const { return _playRoutine != nullptr; }

 private:
  void FillSideCards();
  features::battler::CardList SideCards(bool own) const;

  void FillControls();
  void ReadControls();
  void StopReplay();

  std::shared_ptr<generic::IRoutine> _playRoutine;
  std::unique_ptr<engine::IPoolManager> _scenePool;
  std::shared_ptr<model::GameSettings> _gameSettings;
  std::shared_ptr<void> _notifiers;
  features::battler::CardList _ownSideCards;
  features::battler::CardList _oppSideCards;
  bool _sideCardsFilled = false;
};

}  // namespace orvik::devtools
