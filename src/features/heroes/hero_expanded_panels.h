// The panels of the expanded hero screen that raise a hero's rarity, valor and stars: each reads the
// hero its screen shows and turns the panel's taps into heroes events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/heroes/hero_expanded_ui_view.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"

namespace orvik::config {
class IHeroesConfig;
class ILootConfig;
struct HeroStarsUpgradeEntry;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
class IMagicBottlesHelper;
}  // namespace orvik::model

namespace orvik::features::heroes {

class HeroExpandedUIBaseMediator;

// The loot the hero panels pay with, by id.
namespace hero_loot {
inline constexpr std::int32_t Gold = 0;
inline constexpr std::int32_t Bottles = 10;
inline constexpr std::int32_t StarElixir = 65;
inline constexpr std::int32_t ValorElixir = 67;
inline constexpr std::int32_t HiddenRarity = 45;
}  // namespace hero_loot

// Whether the next rarity is affordable, and the currency's inline sprite.
struct RarityAffordability {
  bool enough = false;
  std::string icon;
};

// The rarity increase (by its currency or a star elixir) and the valor confirmation.
class HeroRarityUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);

  explicit HeroRarityUIMediator(HeroExpandedUIBaseMediator& main) : _main(main) {}

  void Please(HeroExpandedUIView* view, bool subscribe);
  // Bottles count as enough: the click then asks for more when the player is short.
  void UpdateState();
  RarityAffordability IncreaseRarityInfo() const;

  void OnIncreaseRarityButtonClicked();
  void OnIncreaseRarityByElixirClicked();
  void OnUpdateValor(bool main);

 private:
  HeroExpandedUIBaseMediator& _main;
  generic::Ref<HeroExpandedUIView> _view;
};

// The stars upgrade block: what the next star level asks for, the damage it gains, and the button.
class HeroStarsUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  explicit HeroStarsUIMediator(HeroExpandedUIBaseMediator& main) : _main(main) {}

  void Please(HeroExpandedUIView* view, bool subscribe);
  void Refresh();
  std::shared_ptr<const config::HeroStarsUpgradeEntry> GetStarsUpgradeEntry(std::int32_t addLevel) const;
  // The items of the next star level in slot order, an empty place for a slot below 1 or unknown loot.
  std::vector<StarUpgradeItem> RequiredItems() const;
  // How much the next star multiplies the damage by; 0 when either star level is unknown.
  double DamageGain() const;

  void OnStarsUpgradeButtonClick();
  void OnLootClick(std::int32_t index);

 private:
  HeroExpandedUIBaseMediator& _main;
  generic::Ref<HeroExpandedUIView> _view;
};

}  // namespace orvik::features::heroes
