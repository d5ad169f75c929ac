// The runes of the expanded hero: a socket's press opens the rune panel on the player's runes (empty
// socket) or on the socketed rune (filled socket), and the panel's buttons become insert and removal
// requests.
#pragma once

#include <cstdint>
#include <functional>

#include "features/heroes/battle_card/hero_rune_view.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "model/events/heroes_events.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
class ILootDescriber;
class ILootListUIFormer;
class IMagicBottlesHelper;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class HeroExpandedUIBaseMediator;
class HeroExpandedUIView;
class HeroRuneListPanel;

class HeroRunesUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ILootListUIFormer, LootListUIFormer);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  // The card former is asked for at the first rune shown, not when the screen is built.
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  explicit HeroRunesUIMediator(HeroExpandedUIBaseMediator& main) : _main(main) {}

  void Please(HeroExpandedUIView* mainView, bool subscribe);
  // The same for a panel and a socket row given apart.
  void Please(HeroRuneView* runeView, HeroRuneListPanel* sockets, bool subscribe);

  void OnRuneClick(std::int32_t index, std::int32_t id);
  void OnRuneSelectClick(std::int32_t id);
  void OnRuneAddClick();
  void OnRuneEjectClick(EjectRuneMode mode);
  void DoEject();
  void ShowRuneConfirmationPopup(std::function<void()> confirm);
  void UpdateRunes();

  std::int32_t SelectedSlot() const { return _selectedSlot; }
  std::int32_t SelectedRune() const { return _selectedRune; }
  EjectRuneMode EjectMode() const { return _ejectMode; }

 private:
  void Reset();
  void OnClose();
  HeroRuneView* RuneView() const { return _runeView.Get(); }

  HeroExpandedUIBaseMediator& _main;
  generic::Ref<HeroRuneView> _runeView;
  std::int32_t _selectedSlot = -1;
  std::int32_t _selectedRune = -1;
  EjectRuneMode _ejectMode = EjectRuneMode::Free;
};

}  // namespace orvik::features::heroes
