// The hero popups that the rules open; the hero screens implement them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "generic/numbers/quad.h"
#include "model/heroes/hero_info.h"

namespace orvik::model {

// What the hero information popup shows of a hero as it first joins: its base damage and its abilities
// at level 1, with the actions of its buttons.
struct HeroInfoPopupArgs {
  std::shared_ptr<const config::HeroConfigEntry> Entry;
  generic::Quad BaseDps;
  std::vector<HeroAbilityInfo> AbilityInfos;
  // Takes the id of the ability whose hint was asked for.
  std::function<void(std::int32_t)> OnHintClick;
  // None when the hero cannot be bought from the popup.
  std::function<void()> OnBuyClick;
};

class IHeroPopups {
 public:
  virtual ~IHeroPopups() = default;
  // Ahead of the popups already waiting.
  virtual void ShowHeroInfo(std::shared_ptr<const HeroInfoPopupArgs> args) = 0;
};

}  // namespace orvik::model
