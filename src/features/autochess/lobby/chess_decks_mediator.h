// The lobby's squads: the strip of the current squad's heroes and its preset tabs. A tab chooses that
// squad as the current one and saves it; the server keeps the squads and the current index.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::model {
class IDecksProfile;
}
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::autochess {

class ChessUIView;

class ChessDecksMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(net::IRequestController, RequestController);

  void OnInjected() override {}
  void OnDispose() override {}

  void Please(ChessUIView* view, bool subscribe);
  void UpdateCurrentDeck();
  bool EscapeKeyPressed() { return false; }

  // A copy of the squad at the index, or an empty squad of the party size past the stored squads,
  // which saving then adds.
  std::vector<std::int32_t> SquadAt(std::int32_t index) const;
  // A strip tab: makes that squad the current one and saves it; nothing for the current tab.
  void SwitchCurrentDeck(std::int32_t tab);

 private:
  void SaveCurrentDeck();

  generic::Ref<ChessUIView> _view;
  std::vector<std::int32_t> _currentDeck;
  std::int32_t _currentTabIndex = 0;
  bool _currentPartyChanged = false;
};

}  // namespace orvik::features::autochess
