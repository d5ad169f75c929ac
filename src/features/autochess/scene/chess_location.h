// The autochess board in the scene: its geometry, its roots for placed and battle cards, the reserve
// slots, the labels written on it and the mount points of battle effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "features/autochess/scene/board_geometry.h"
#include "features/battler/locations/battler_location.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class WorldText;
}

namespace orvik::features::autochess {

class ChessLocation final : public platform::Component, public battler::IBattlerLocation {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::WorldText> _counter;
  generic::Ref<platform::Node> _battleRoot;
  generic::Ref<platform::Node> _cardsRoot;
  generic::Ref<platform::Node> _reserveRoot;
  std::vector<generic::Ref<platform::Node>> _slots;
  generic::Ref<platform::WorldText> _cardsCurrent;
  generic::Ref<platform::WorldText> _cardsLimit;
  generic::Ref<platform::WorldText> _player;
  generic::Ref<platform::WorldText> _opponent;
  generic::Ref<platform::WorldText> _round;
  float _fov = 10;
  generic::Ref<platform::Node> _effectMountpointCenter;
  generic::Ref<platform::Node> _effectMountpointOwn;
  generic::Ref<platform::Node> _effectMountpointOpposite;
  std::int32_t Height = 8;
  std::int32_t Width = 7;
  std::int32_t OwnHeight = 4;
  float PointSize = 1.4F;
  float SplitSize = 0;

  platform::Node* Root() const { return _root.Get(); }
  platform::Node* BattleRoot() const { return _battleRoot.Get(); }
  platform::Node* CardsRoot() const { return _cardsRoot.Get(); }
  platform::Node* ReserveRoot() const { return _reserveRoot.Get(); }
  const std::vector<generic::Ref<platform::Node>>& Slots() const { return _slots; }
  float Fov() const { return _fov; }

  void SetCounter(std::int32_t value);
  // Red, at the limit label's alpha, when the field holds more cards than the limit.
  void SetPoints(std::int32_t current, std::int32_t limit);
  void SetPointsLimit(std::int32_t limit);
  void ToggleBattleData(bool value);
  void SetPlayersData(const std::string& player, const std::string& opponent);
  void SetRound(std::int32_t value);
  // The centre of the first cell on the board plane, as (x, z).
  glm::vec2 GetOffset(bool landscape) const;
  // The board's dimensions with the offset of the orientation.
  BoardGeometry Geometry(bool landscape) const;

  platform::Node* GetEffectMountpoint(battler::MountPoint mountPoint,
                                      const battler::BattlerCard& card) override;
  bool IsCardAtOwnSide(const battler::BattlerCard&) const override { return true; }
  platform::Node& LocationObject() const override { return OwnerNode(); }

  static void Describe(platform::Fields<ChessLocation>& f);
};

}  // namespace orvik::features::autochess
