#pragma once
// The battle field: two sides of card points and the camera values that frame them, and the factory
// that chooses, loads and shows the field of each battle.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "features/battler/effects/action_effect.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::model {
struct MissionId;
}
namespace orvik::platform {
class Camera;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattlerCard;

// What the cards and effects ask of the field shown.
class IBattlerLocation {
 public:
  virtual ~IBattlerLocation() = default;
  virtual platform::Node* GetEffectMountpoint(MountPoint mountPoint, const BattlerCard& card) = 0;
  virtual bool IsCardAtOwnSide(const BattlerCard& card) const = 0;
  virtual platform::Node& LocationObject() const = 0;
};

struct BattlerCardPoint {
  generic::Ref<platform::Node> Root;
  float Scale = 1;
  static void Describe(platform::Fields<BattlerCardPoint>& f);
};

class BattlerLocationSide final : public platform::Component {
 public:
  generic::Ref<platform::Node> _effectMountpoint;
  generic::Ref<platform::Node> _appearPoint;
  std::vector<BattlerCardPoint> _cardPoints;

  platform::Node& Root() const { return OwnerNode(); }
  platform::Node* EffectMountpoint() const { return _effectMountpoint.Get(); }
  platform::Node* AppearPoint() const { return _appearPoint.Get(); }
  const std::vector<BattlerCardPoint>& CardPoints() const { return _cardPoints; }
  void Rescale(float y, bool negative);
  static void Describe(platform::Fields<BattlerLocationSide>& f);
};

class BattlerLocationSides final : public platform::Component {
 public:
  generic::Ref<BattlerLocationSide> _ownSide;
  generic::Ref<BattlerLocationSide> _opponentSide;
  float _cameraFOV = 14;
  float _cameraY = 39;
  float _cameraR = 79.9F;
  float _cameraZ = -7;
  float _ySide = 0.185F;
  float _magicConst = 3.7F;

  void Awake() override { Rescale(); }
  void Rescale();
  void Setup(const BattlerLocationSides& other);
  static void Describe(platform::Fields<BattlerLocationSides>& f);
};

class BattlerLocation : public platform::Component, public IBattlerLocation {
 public:
  generic::Ref<BattlerLocationSides> _sides;

  BattlerLocationSides* Sides() const { return _sides.Get(); }
  BattlerLocationSide* OwnSide() const { return _sides ? _sides->_ownSide.Get() : nullptr; }
  BattlerLocationSide* OpponentSide() const { return _sides ? _sides->_opponentSide.Get() : nullptr; }
  float MagicConst() const { return _sides ? _sides->_magicConst : 3.7F; }
  float CameraFOV() const { return _sides ? _sides->_cameraFOV : 14; }
  float CameraY() const { return _sides ? _sides->_cameraY : 39; }
  float CameraR() const { return _sides ? _sides->_cameraR : 79.9F; }
  float CameraZ() const { return _sides ? _sides->_cameraZ : -7; }

  platform::Node* GetEffectMountpoint(MountPoint mountPoint, const BattlerCard& card) override;
  bool IsCardAtOwnSide(const BattlerCard& card) const override;
  platform::Node& LocationObject() const override { return OwnerNode(); }
  // Spreads the sides apart by the screen's aspect ratio.
  void SetPositions(float aspect);
  // Lays the field out for the screen: gives it back its authored place and size, spreads the sides
  // by the aspect ratio when it is above 0, and then, when a card's hit points would reach below
  // `floor` (pixels from the screen's bottom, as the camera sees the field), shrinks the field about
  // its top row's middle until none does, so that what stands along the screen's bottom stays clear.
  void Lay(float aspect, const platform::Camera* camera, float floor);
  // How far in from the screen's side, in pixels, the field's outermost card of that side reaches as
  // the camera sees it: the own side's from the left edge, the opponent's from the right one. None
  // when the side shows no card point.
  std::optional<float> RoomBeside(const platform::Camera& camera, float screenWidth, bool own) const;
  // The top of the highest card of either side, with the statuses over it, whose frame reaches into the
  // screen's columns from `left` to `right` (pixels) as the camera sees it, in pixels from the screen's
  // bottom. None when no card stands within those columns.
  std::optional<float> TopBetween(const platform::Camera& camera, float left, float right) const;
  static void Describe(platform::Fields<BattlerLocation>& f);

  // How far a card's hit-point bar reaches below the card's root, in the card's own scale.
  static constexpr float CardFoot = 1.5F;
  // How far a card's frame, with the level badge at its side, reaches either way of its root.
  static constexpr float CardHalfWidth = 0.85F;
  // How far the statuses over a card reach above its root, in the card's own scale.
  static constexpr float CardHead = 1.05F;

 private:
  struct Placement {
    glm::vec3 Position{0};
    glm::vec3 Scale{1};
  };
  generic::Ref<platform::Node> _centerEffectMountpoint;
  // The field's place and size as authored, kept when it is first laid out.
  std::optional<Placement> _authoredField;
};

// A location of several alternative layouts, showing one.
class BattlerLocationConstructor final : public BattlerLocation {
 public:
  static constexpr std::int32_t Id4x4 = 999990404;
  static constexpr std::int32_t Id4x4_1080_1350 = 913500404;
  static constexpr std::int32_t Id4x4_1080_1620 = 916200404;
  static constexpr std::int32_t Id6x5 = 999990605;
  static constexpr std::int32_t Id6x5_1080x1080 = 910800605;
  static constexpr std::int32_t Id6x5_1080x1350 = 913500605;
  static constexpr std::int32_t Id6x5_1080x1620 = 916200605;
  static constexpr std::int32_t Id8x8 = 999990808;
  static constexpr std::int32_t Id8x8_1080_1080 = 910800808;
  static constexpr std::int32_t Id8x8_1080_1350 = 913500808;
  static constexpr std::int32_t Id8x8_1080_1620 = 916200808;
  static constexpr std::int32_t Id16x16 = 999991616;
  static constexpr std::int32_t Id24x24 = 999992424;

  std::vector<generic::Ref<BattlerLocation>> _locations;

  void Switch(std::int32_t index);
  static std::int32_t ResolveId(std::int32_t own, std::int32_t opp, std::int32_t width, std::int32_t height);
  static void Describe(platform::Fields<BattlerLocationConstructor>& f);
};

// Chooses the location of a battle by its id, loads its template once and shows one instance.
class BattlerLocationFactory final : public platform::Component {
 public:
  struct LocationData {
    std::vector<std::int32_t> Identifiers;
    std::string Path;
    const platform::Node* Location = nullptr;
    static void Describe(platform::Fields<LocationData>& f);
  };

  static const std::string LandscapeSuffix;
  static const std::string PortraitSuffix;
  // When above 0, every load shows the location of this id instead, when there is one.
  static std::int32_t OverrideSiegeLocation;
  // Finds a location template by its asset name: by default in the "battler_locations" bundle, else
  // among the game's templates under "battle/locations/".
  static std::function<const platform::Node*(const std::string& assetName)> TemplateLoader;

  std::vector<LocationData> _siegeLocations;
  std::vector<LocationData> _lairSiegeLocations;
  std::vector<LocationData> _battlerLocations;
  std::vector<LocationData> _realmLocations;
  std::vector<LocationData> _constructedLocations;
  std::vector<LocationData> _lairLocations;
  std::vector<LocationData> _labyrinthLocations;

  std::int32_t LocationID = -1;
  generic::Ref<BattlerLocation> Location;
  std::optional<bool> Portrait;

  void Initialize(platform::Node* locationRoot, platform::Camera* camera);
  void LoadRealmLocation(const model::MissionId& missionId);
  void LoadLabyrinthLocation();
  void LoadBattlerLocation() { LoadLocation(0); }
  void LoadLocation(std::int32_t id);
  void LoadLocation(std::int32_t id, const platform::Node& prototype);
  static const platform::Node* LoadPrefab(const std::string& path, bool portrait, bool silence);
  static void Describe(platform::Fields<BattlerLocationFactory>& f);

 private:
  LocationData* Find(std::int32_t id);
  generic::Ref<platform::Node> _locationRoot;
  generic::Ref<platform::Camera> _camera;
};

}  // namespace orvik::features::battler
