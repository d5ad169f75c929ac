// The lobby's squads: the strip of the current squad's heroes with its preset tabs, and the squad
// editor (every owned hero of the autochess set in a card list by tier, the edited squad's slots, the
// editor's tabs and a hero's add panel). The server keeps the squads and the current index; a save it
// refuses is told and the squads stand as before it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBattlerConfig;
class IChessConfig;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
class IDecksProfile;
class IHeroFrameRegistry;
class IHeroesProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::autochess {

class ChessUIView;

class ChessDecksMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IChessConfig, ChessConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override {}
  void OnDispose() override {}

  void Please(ChessUIView* view, bool subscribe);
  void UpdateCurrentDeck();
  // Opens the editor on the current squad.
  void ShowEditDeck();
  // The back key: closes the add panel, else the editor; false when neither is open.
  bool EscapeKeyPressed();

  // A copy of the squad at the index, or an empty squad of the party size past the stored squads,
  // which saving then adds.
  std::vector<std::int32_t> SquadAt(std::int32_t index) const;
  // A strip tab: makes that squad the current one and saves it; nothing for the current tab.
  void SwitchCurrentDeck(std::int32_t tab);
  // An editor tab: drops the edits and edits that squad instead.
  void SwitchEditDeck(std::int32_t tab);
  // A hero of the card list: its add panel, to take it into the squad or out of it.
  void OnAddCardClick(model::BattlerHeroUIInfo info);
  // The add panel's apply: below 1 the hero's first slot empties, else the first empty slot takes it.
  void OnAddCardApplyClick(std::int64_t amount);
  // A slot of the edited squad: emptied.
  void RemoveCardFromDeck(std::int32_t slot);
  void CancelEdit();
  void ApplyChanges();
  // A slot of the strip: its hero's card, to read.
  void OnCardClick(std::int32_t slot);

  const std::vector<std::int32_t>& EditedSquad() const { return _currentDeck; }
  std::int32_t EditedTab() const { return _currentTabIndex; }
  bool Changed() const { return _currentPartyChanged; }

 private:
  void UpdateEditCards(bool resetPosition);
  void CloseAddPanel();
  void SaveCurrentDeck();

  generic::Ref<ChessUIView> _view;
  std::vector<std::int32_t> _currentDeck;
  std::int32_t _currentTabIndex = 0;
  bool _currentPartyChanged = false;
  std::int32_t _currentCardBattlerId = 0;
};

}  // namespace orvik::features::autochess
