#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/enumerations/enumerations.h"
#include "engine/sound/sound_notifier.h"
#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "platform/scene/component.h"

namespace orvik::framework {
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::ui {

class SoundController;

// Which sound group each clicker ability plays; the later entry for an ability wins.
class ClickerAbilitySounds {
 public:
  struct AbilityEntry {
    config::AbilityType Ability = config::AbilityType::Undefined;
    std::string ClipName;
  };

  std::vector<AbilityEntry> sounds;
  // The game's table: every timed ability calls itself up with one sweep, the cooldown reducer with
  // the restoring chime, and the ascension with its own swell.
  static ClickerAbilitySounds Shipped();
  // The group of `type`, or none.
  const std::string* GetSoundGroupName(config::AbilityType type);

 private:
  std::map<config::AbilityType, std::string> _soundDict;
};

// Turns the clicker's ability, ascension and gold-spending events into their sounds.
class EventToSoundMapper final : public framework::IDependent {
 public:
  static constexpr const char* BuyForGoldSound = "clicker_buy_4_gold";

  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);

  EventToSoundMapper(SoundController* controller, ClickerAbilitySounds sounds)
      : _soundController(controller), _clickerAbilitySounds(std::move(sounds)) {}

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  bool CanPlayClickerSound() const;
  void OnAscension();
  void OnAbilityActivated(config::AbilityType type);
  void OnLootSpent(config::LootType type, std::int32_t lootId, generic::Quad count);

 private:
  void Please(bool subscribe);
  void PlayClickerAbilitySound(config::AbilityType type);

  SoundController* _soundController;
  ClickerAbilitySounds _clickerAbilitySounds;
};

// Marks a full-screen view: while it is enabled the monsters of the clicker are lowered.
class FullscreenViewNotifier final : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// A few sound groups played together, each after its own delay of game time.
class SoundPackPlayer final : public platform::Component {
 public:
  struct SoundEffectParams {
    std::string SoundGroupName;
    float Delay = 0;
  };

  std::vector<SoundEffectParams> sounds;

  generic::Steps Play(engine::SoundPlayRule rule, engine::SoundSetting setting);
  static generic::Steps DelayedPlay(SoundEffectParams params, engine::SoundPlayRule rule,
                                    engine::SoundSetting setting);
};

}  // namespace orvik::ui
