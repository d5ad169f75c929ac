#pragma once

#include <cstdint>
#include <string>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Which face of the ascension dialogue shows: the ritual itself, or why it cannot be done yet.
ORVIK_ENUM(AscensionDialogueType, std::int32_t, Undefined = 0, AscensionEnabled = 1, UpgradeHero = 2,
           HeroDisabled = 3)

// The dialogue that asks the player to confirm ascending the world, or says which hero still stands
// in the way; its countdown shows while the ritual is cooling down.
class AscensionPopup : public platform::Component {
 public:
  static constexpr std::string_view AscensionFlavorDialogue1 = "ASCENSION_FLAVOR_PART1";
  static constexpr std::string_view AscensionFlavorDialogue2 = "ASCENSION_FLAVOR_PART2";
  static constexpr std::string_view AscensionCooldownDialogue = "ASCENSION_HINT_HERO_COOLDOWN";
  static constexpr std::string_view AscensionPromt = "ASCENSION_PROMPT_PART2";
  static constexpr std::string_view AscensionDPSBonus = "ASCENSION_DPS_BONUS";
  static constexpr std::string_view AscensionHintUpgrade = "ASCENSION_HINT";
  static constexpr std::string_view AscensionHintHeroDisabled = "ASCENSION_HINT_HERO_DISABLED";
  static constexpr std::string_view AscensionHintTitle = "ASCENSION_HINT_TITLE";
  // The accept button's captions: the descent itself, or, while it is closed, the way to the hero who
  // opens it, where the button leads then.
  static constexpr std::string_view AscensionAccept = "ASCENSION_ACCEPT";
  static constexpr std::string_view AscensionHintAccept = "ASCENSION_HINT_ACCEPT";

  generic::Enevt<bool> AscensionDialogueButtonClicked;

  void Initialize(std::string key) { _nameKey = std::move(key); }
  void Show(AscensionDialogueType type, generic::Quad heroSoulsCount, generic::Quad dpsBonus,
            bool showAbilityIcon, bool onCooldown);
  void UpdateAscensionCooldown(float seconds);
  void Hide();
  bool Shown() const;
  std::string TimerText() const;

  void OnAcceptClick() { Answer(true); }
  void OnCancelClick() { Answer(false); }

  static void Describe(platform::Fields<AscensionPopup>& f);

 private:
  void Answer(bool accepted);

  generic::Ref<platform::Node> _root, _enabledRoot, _disabledRoot, _enabledIconRoot, _disabledIconRoot,
      _acceptButton;
  generic::Ref<platform::Label> _flavorText1, _flavorText2, _promptText, _bonusText, _timerText, _hintTitle,
      _hintText, _hintBonusText, _acceptCaption;
  std::string _nameKey;
};

}  // namespace orvik::ui
