/*
 * Places the cards' sides on the battle field, fits the field to the screen, and loads the field a
 * battle asks for. The factory finds an entry by id, takes its template from the entry or through
 * TemplateLoader, replaces the shown instance and sets the camera from the new location's values.
 * Initialize comes first, since loading uses the root and camera it stores. Lay then moves and
 * shrinks the field by what the camera sees, while RoomBeside and TopBetween measure the card
 * points as they stand, so they are worth asking only after the layout is done.
 */
#include "features/battler/locations/battler_location.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "config/enumerations/enumerations.h"
#include "engine/orientation/orientation.h"
#include "engine/prefabs/prefab_ref.h"
#include "features/battler/card/battler_card.h"
#include "model/missions/mission_id.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/world/camera.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::battler {

void BattlerCardPoint::Describe(platform::Fields<BattlerCardPoint>& f) {
  f.Required("Root", &BattlerCardPoint::Root).Optional("Scale", &BattlerCardPoint::Scale);
}

void BattlerLocationSide::Describe(platform::Fields<BattlerLocationSide>& f) {
  f.Required("_effectMountpoint", &BattlerLocationSide::_effectMountpoint)
      .Optional("_appearPoint", &BattlerLocationSide::_appearPoint)
      .Required("_cardPoints", &BattlerLocationSide::_cardPoints);
}

// Makes a side face the right way and sets its height. It can be run repeatedly with the same
// result, as the sign of x is set outright and not flipped: a scale of 1.2 becomes -1.2 for a
// negative side and stays -1.2 on the next run.
void BattlerLocationSide::Rescale(float y, bool negative) {
  for (auto& point : _cardPoints) {
    if (auto* root = point.Root.Get()) {
      auto scale = root->LocalScale();
      scale.x = negative ? -std::fabs(scale.x) : std::fabs(scale.x);
      root->SetLocalScale(scale);
      // The identity rotation, w first: the mirroring comes from the negative x scale alone, so a
      // turn left on the node would add to it.
      root->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // The point's own scale is kept as a plain size; the mirroring lives only in the root node.
    point.Scale = std::fabs(point.Scale);
  }
  auto position = OwnerNode().LocalPosition();
  position.y = y;
  OwnerNode().SetLocalPosition(position);
}

void BattlerLocationSides::Describe(platform::Fields<BattlerLocationSides>& f) {
  f.Required("_ownSide", &BattlerLocationSides::_ownSide)
      .Required("_opponentSide", &BattlerLocationSides::_opponentSide)
      .Optional("_cameraFOV", &BattlerLocationSides::_cameraFOV)
      .Optional("_cameraY", &BattlerLocationSides::_cameraY)
      .Optional("_cameraR", &BattlerLocationSides::_cameraR)
      .Optional("_cameraZ", &BattlerLocationSides::_cameraZ)
      .Optional("_ySide", &BattlerLocationSides::_ySide)
      .Optional("_magicConst", &BattlerLocationSides::_magicConst);
}

void BattlerLocationSides::Rescale() {
  if (auto* opponent = _opponentSide.Get()) opponent->Rescale(_ySide, true);
  if (auto* own = _ownSide.Get()) own->Rescale(_ySide, false);
}

// Takes over the framing numbers but not the references to the two sides, which stay this object's
// own. Rescale has to follow the copy, because the sides' height comes from _ySide.
void BattlerLocationSides::Setup(const BattlerLocationSides& other) {
  _cameraFOV = other._cameraFOV;
  _cameraY = other._cameraY;
  _cameraR = other._cameraR;
  _cameraZ = other._cameraZ;
  _ySide = other._ySide;
  _magicConst = other._magicConst;
  Rescale();
}

void BattlerLocation::Describe(platform::Fields<BattlerLocation>& f) {
  f.Required("_sides", &BattlerLocation::_sides);
}

bool BattlerLocation::IsCardAtOwnSide(const BattlerCard& card) const {
  const auto* own = OwnSide();
  // Card ids run on from the own side to the opponent's: with 6 own points, ids 0 to 5 are own and
  // 6 is the opponent's first. Without an own side no card counts as own.
  return own != nullptr && card.Id < static_cast<std::int32_t>(own->CardPoints().size());
}

platform::Node* BattlerLocation::GetEffectMountpoint(MountPoint mountPoint, const BattlerCard& card) {
  if (mountPoint == MountPoint::OwnSide || mountPoint == MountPoint::OppositeSide) {
    const bool own = IsCardAtOwnSide(card);
    // The mount point is relative to the card, so the two tests are compared. For an opponent's
    // card OwnSide gives true == false, hence the opponent's side, and OppositeSide gives false ==
    // false, hence the own side.
    const bool wantOwn = (mountPoint == MountPoint::OwnSide) == own;
    auto* side = wantOwn ? OwnSide() : OpponentSide();
    return side != nullptr ? side->EffectMountpoint() : nullptr;
  }
  // Any other mount point means the middle of the field, taken as the parent of the own side's
  // root. It is looked up on first need and then kept.
  if (!_centerEffectMountpoint) {
    if (auto* own = OwnSide()) _centerEffectMountpoint = generic::Ref<platform::Node>(own->Root().Parent());
  }
  return _centerEffectMountpoint.Get();
}

void BattlerLocation::SetPositions(float aspect) {
  // The sides stand at equal world distances left and right of x = 0. With a constant of 3.7 and
  // an aspect of 2, the own side goes to -7.4 and the opponent's to 7.4.
  const float x = MagicConst() * aspect;
  if (auto* own = OwnSide()) {
    auto position = own->Root().Position();
    position.x = -x;
    own->Root().SetPosition(position);
  }
  if (auto* opponent = OpponentSide()) {
    auto position = opponent->Root().Position();
    position.x = x;
    opponent->Root().SetPosition(position);
  }
}

void BattlerLocation::Lay(float aspect, const platform::Camera* camera, float floor) {
  BattlerLocationSides* sides = Sides();
  if (sides == nullptr) return;
  platform::Node& field = sides->OwnerNode();
  // Has to be taken before anything below moves or scales the field. Later calls keep this first
  // record.
  if (!_authoredField) _authoredField = Placement{field.LocalPosition(), field.LocalScale()};
  // Each layout starts from the authored state, otherwise a second call would shrink a field that
  // was already shrunk.
  field.SetLocalPosition(_authoredField->Position);
  field.SetLocalScale(_authoredField->Scale);
  if (aspect > 0) SetPositions(aspect);
  // Without a camera or a floor above 0 the field keeps its authored size; the sides have been
  // spread by then. Written as a negation, the test also turns away a floor that is not a number.
  if (camera == nullptr || !(floor > 0)) return;
  // The lowest hit-point bar on the screen, and the top row's middle, about which the field shrinks.
  float lowest = std::numeric_limits<float>::max();
  std::optional<glm::vec3> top;
  for (const BattlerLocationSide* side : {OwnSide(), OpponentSide()}) {
    if (side == nullptr) continue;
    for (const BattlerCardPoint& point : side->CardPoints()) {
      const platform::Node* root = point.Root.Get();
      if (root == nullptr) continue;
      // The offset goes through the root's own transform, so the scale and position of the field
      // above it are already counted in. A point scale of 2 puts the foot 3 units below the root.
      const glm::vec3 foot = root->TransformPoint({0, -CardFoot * std::fabs(point.Scale), 0});
      lowest = std::min(lowest, camera->WorldToScreenPoint(foot).y);
      if (!top || root->Position().y > top->y) top = root->Position();
    }
  }
  if (!top) return;
  // Centres the pivot on the field, so that shrinking does not drift it towards the side whose
  // card happened to be the highest.
  top->x = field.Position().x;
  const float pivot = camera->WorldToScreenPoint(*top).y;
  // Nothing to do when the lowest bar already clears the floor. A pivot at or below the floor
  // can't be helped by shrinking about it, as the factor would be zero or negative. Past this line
  // lowest < floor < pivot, so the division is by a positive number and the factor lies between 0
  // and 1.
  if (lowest >= floor || pivot <= floor) return;
  // Seen head-on, the field's screen heights shrink about the pivot's as the field does about it.
  const float shrink = (pivot - floor) / (pivot - lowest);
  // Scaling a node works about its own origin, so the origin is drawn towards the pivot by the
  // same factor; together they leave the pivot where it was.
  field.SetPosition(*top + shrink * (field.Position() - *top));
  field.SetLocalScale(_authoredField->Scale * shrink);
}

std::optional<float> BattlerLocation::RoomBeside(const platform::Camera& camera, float screenWidth,
                                                 bool own) const {
  const BattlerLocationSide* side = own ? OwnSide() : OpponentSide();
  if (side == nullptr) return std::nullopt;
  std::optional<float> room;
  for (const BattlerCardPoint& point : side->CardPoints()) {
    const platform::Node* root = point.Root.Get();
    if (root == nullptr) continue;
    const float half = CardHalfWidth * std::fabs(point.Scale);
    // Both edges are measured because a mirrored root swaps left and right. The smallest distance
    // wins, which is the outermost edge.
    for (const float x : {-half, half}) {
      const float at = camera.WorldToScreenPoint(root->TransformPoint({x, 0, 0})).x;
      // On a screen 1920 wide, an opponent's edge at 1700 leaves 220. The result is negative when
      // a card reaches past the screen's side.
      const float beside = own ? at : screenWidth - at;
      room = room ? std::min(*room, beside) : beside;
    }
  }
  return room;
}

std::optional<float> BattlerLocation::TopBetween(const platform::Camera& camera, float left,
                                                 float right) const {
  std::optional<float> highest;
  for (const BattlerLocationSide* side : {OwnSide(), OpponentSide()}) {
    if (side == nullptr) continue;
    for (const BattlerCardPoint& point : side->CardPoints()) {
      const platform::Node* root = point.Root.Get();
      if (root == nullptr) continue;
      const float s = std::fabs(point.Scale);
      const glm::vec3 a =
          camera.WorldToScreenPoint(root->TransformPoint({-CardHalfWidth * s, CardHead * s, 0}));
      const glm::vec3 b =
          camera.WorldToScreenPoint(root->TransformPoint({CardHalfWidth * s, CardHead * s, 0}));
      // Skips a card wholly outside the columns, and one that merely touches them: for 400 to 800,
      // a frame from 800 to 950 is left out. min and max are needed as mirroring may put a to the
      // right of b.
      if (std::max(a.x, b.x) <= left || std::min(a.x, b.x) >= right) continue;
      const float top = std::max(a.y, b.y);
      highest = highest ? std::max(*highest, top) : top;
    }
  }
  return highest;
}

void BattlerLocationConstructor::Describe(platform::Fields<BattlerLocationConstructor>& f) {
  f.Optional("_locations", &BattlerLocationConstructor::_locations);
}

void BattlerLocationConstructor::Switch(std::int32_t index) {
  if (_locations.empty()) return;
  const auto count = static_cast<std::int32_t>(_locations.size());
  // The index wraps round in both directions. In C++ the remainder keeps the sign of the index, so
  // count is added before the second one: of 3 layouts, 7 gives 1 and -1 gives 2. The empty list
  // is turned away above, since it would mean a division by zero.
  const auto chosen = static_cast<std::size_t>(((index % count) + count) % count);
  for (std::size_t i = 0; i < _locations.size(); ++i) {
    if (auto* location = _locations[i].Get()) location->OwnerNode().SetActive(i == chosen);
  }
  // Animations here play whether or not they are seen, so the layout shown needs nothing more.
}

// Picks a layout id by the number of cards on each side, then by the screen's size in pixels. Card
// counts are matched exactly and in order, so 5 against 6 is not 6 against 5. Unlisted counts give
// -1.
std::int32_t BattlerLocationConstructor::ResolveId(std::int32_t own, std::int32_t opp, std::int32_t width,
                                                   std::int32_t height) {
  struct Layout {
    std::int32_t own, opp, any, h1080, h1350, h1620;
  };
  static constexpr Layout layouts[] = {
      {4, 4, Id4x4, Id4x4, Id4x4_1080_1350, Id4x4_1080_1620},
      {6, 5, Id6x5, Id6x5_1080x1080, Id6x5_1080x1350, Id6x5_1080x1620},
      {8, 8, Id8x8, Id8x8_1080_1080, Id8x8_1080_1350, Id8x8_1080_1620},
  };
  if (own == 16 && opp == 16) return Id16x16;
  if (own == 24 && opp == 24) return Id24x24;
  for (const Layout& layout : layouts) {
    if (layout.own != own || layout.opp != opp) continue;
    // The sized layouts need a width of exactly 1080; a screen of 1080 by 1920 also falls through
    // to the general one.
    if (width != 1080) return layout.any;
    if (height == 1080) return layout.h1080;
    if (height == 1350) return layout.h1350;
    if (height == 1620) return layout.h1620;
    return layout.any;
  }
  return -1;
}

const std::string BattlerLocationFactory::LandscapeSuffix;
const std::string BattlerLocationFactory::PortraitSuffix = "Portrait";
std::int32_t BattlerLocationFactory::OverrideSiegeLocation = -1;
// Can be replaced as a whole; LoadPrefab takes an empty loader as finding nothing.
std::function<const platform::Node*(const std::string&)> BattlerLocationFactory::TemplateLoader =
    [](const std::string& assetName) -> const platform::Node* {
  // The bundle of battle fields, else the game's own templates.
  if (const auto* prefab = engine::PrefabRef::GetPrefab(assetName + ".xml", "battler_locations"))
    return prefab;
  return ui::ViewRef::LoadTemplate("battle/locations/" + assetName);
};

void BattlerLocationFactory::LocationData::Describe(platform::Fields<LocationData>& f) {
  f.Required("Identifiers", &LocationData::Identifiers).Required("Path", &LocationData::Path);
}

void BattlerLocationFactory::Describe(platform::Fields<BattlerLocationFactory>& f) {
  f.Optional("_siegeLocations", &BattlerLocationFactory::_siegeLocations)
      .Optional("_lairSiegeLocations", &BattlerLocationFactory::_lairSiegeLocations)
      .Optional("_battlerLocations", &BattlerLocationFactory::_battlerLocations)
      .Optional("_realmLocations", &BattlerLocationFactory::_realmLocations)
      .Optional("_constructedLocations", &BattlerLocationFactory::_constructedLocations)
      .Optional("_lairLocations", &BattlerLocationFactory::_lairLocations)
      .Optional("_labyrinthLocations", &BattlerLocationFactory::_labyrinthLocations);
}

void BattlerLocationFactory::Initialize(platform::Node* locationRoot, platform::Camera* camera) {
  _locationRoot = generic::Ref<platform::Node>(locationRoot);
  _camera = generic::Ref<platform::Camera>(camera);
  // An orientation set beforehand is kept; the device's is read only when none was chosen.
  if (!Portrait) Portrait = engine::OR::Portrait();
}

// Maps the mission's kind to a fixed location id. Kinds not listed here leave the shown field as
// it is.
void BattlerLocationFactory::LoadRealmLocation(const model::MissionId& missionId) {
  switch (missionId.EntityType) {
    case config::RealmEntityType::ClanMine:
      LoadLocation(1000);
      break;
    case config::RealmEntityType::DarkCastle:
      LoadLocation(missionId.Special ? 1001 : 1002);
      break;
    case config::RealmEntityType::Lair:
      LoadLocation(9000);
      break;
    default:
      break;
  }
}

void BattlerLocationFactory::LoadLabyrinthLocation() {
  // Without a configured labyrinth field the location shown stays.
  if (_labyrinthLocations.empty() || _labyrinthLocations.front().Identifiers.empty()) return;
  LoadLocation(_labyrinthLocations.front().Identifiers.front());
}

BattlerLocationFactory::LocationData* BattlerLocationFactory::Find(std::int32_t id) {
  // The order of the groups decides when an id stands in more than one: the first match wins. The
  // result points into a group's vector, so it must not be held while that vector changes.
  for (auto* group : {&_siegeLocations, &_battlerLocations, &_realmLocations, &_constructedLocations,
                      &_lairLocations, &_lairSiegeLocations, &_labyrinthLocations}) {
    for (auto& entry : *group) {
      if (std::find(entry.Identifiers.begin(), entry.Identifiers.end(), id) != entry.Identifiers.end())
        return &entry;
    }
  }
  return nullptr;
}

void BattlerLocationFactory::LoadLocation(std::int32_t id) {
  LocationData* entry = OverrideSiegeLocation > 0 ? Find(OverrideSiegeLocation) : nullptr;
  // An override that matches no entry falls back to the id asked for.
  if (entry == nullptr) entry = Find(id);
  if (entry == nullptr) return;
  // Several ids may share one entry. If the id now shown belongs to this entry, the field stays:
  // with ids 3 and 5 together, asking for 5 while 3 is shown reloads nothing, and LocationID
  // remains 3.
  if (std::find(entry->Identifiers.begin(), entry->Identifiers.end(), LocationID) != entry->Identifiers.end())
    return;
  // The template is kept in the entry, so the orientation at its first successful load holds from
  // then on. A failed load stays null and is tried again next time, while the field already shown
  // is left in place.
  if (entry->Location == nullptr) entry->Location = LoadPrefab(entry->Path, Portrait.value_or(false), false);
  if (entry->Location == nullptr) return;
  LoadLocation(id, *entry->Location);
}

void BattlerLocationFactory::LoadLocation(std::int32_t id, const platform::Node& prototype) {
  if (auto* shown = Location.Get()) shown->OwnerNode().Destroy();
  platform::Node& instance = platform::Instantiate(prototype, _locationRoot.Get());
  // Switched on explicitly, so the instance shows even if its template is stored inactive.
  instance.SetActive(true);
  Location = generic::Ref<BattlerLocation>(instance.GetComponent<BattlerLocation>());
  // Recorded before the camera is looked at, so the id is right even when there is no camera to
  // set.
  LocationID = id;
  auto* camera = _camera.Get();
  auto* location = Location.Get();
  if (camera == nullptr || location == nullptr) return;
  camera->fieldOfView = location->CameraFOV();
  // Only the tilt about x is used and x in the position is 0, so the camera looks at the field
  // squarely from its middle line.
  camera->OwnerNode().SetLocalEulerAngles({location->CameraR(), 0, 0});
  camera->OwnerNode().SetLocalPosition({0, location->CameraY(), location->CameraZ()});
}

const platform::Node* BattlerLocationFactory::LoadPrefab(const std::string& path, bool portrait, bool) {
  std::string name = path + (portrait ? PortraitSuffix : LandscapeSuffix);
  // Asset names are asked for in lower case, suffix included: the path "Fields/A" in portrait
  // becomes "fields/aportrait". The unsigned char matters, because tolower is undefined for
  // negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const platform::Node* prototype = TemplateLoader ? TemplateLoader(name) : nullptr;
  // A template without a BattlerLocation on its root node counts as not found, since the factory
  // could neither frame nor lay it out.
  if (prototype == nullptr || prototype->GetComponent<BattlerLocation>() == nullptr) return nullptr;
  return prototype;
}

}  // namespace orvik::features::battler
