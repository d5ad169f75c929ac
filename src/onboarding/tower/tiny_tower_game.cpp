/*
 * Runs the tower game, in which the player drags a character onto storeys to fight whoever stands
 * there. Start wraps the tower roots and launches a scenario, or a random test set-up; Update then
 * steps the routines, refreshes the touch point and lets the scenario act. Releasing a held
 * character starts PlaceCharacter, which settles it on a storey, collapses emptied storeys of the
 * second tower and passes on to Fight, and a lost fight leads to RestartRoutine. _battling spans
 * that chain and blocks picking up another character. The coroutines hold Ref handles and test
 * them again after suspending, since objects may vanish meanwhile.
 */
#include "onboarding/tower/tiny_tower_game.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_scenario.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/physics.h"

namespace orvik::onboarding {

namespace {

float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// A character stands on a storey when it is level with it and near it.
bool StandsOn(const TowerCharacter& character, const TowerLevel& level) {
  // Position decides, not the parent node: at equal height a character 0.8 to the side still
  // counts, while one 0.2 higher does not.
  glm::vec3 at = character.OwnerNode().Position();
  glm::vec3 place = level.OwnerNode().Position();
  return std::abs(at.y - place.y) <= 0.1F && glm::length(at - place) <= 1;
}

bool OfType(const TowerCharacter& character, TowerCharacterType type) {
  return type == TowerCharacterType::None || character.Type == type;
}

}  // namespace

// The factor is clamped, so a step of 1.5 lands on b instead of passing it.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float f) { return a + (b - a) * std::clamp(f, 0.0F, 1.0F); }

// Moves a fixed distance without overshooting: from 0 toward 1, a d of 0.25 gives 0.25 and a d of
// 2 gives 1. A negative d moves away from b.
glm::vec3 Toward(glm::vec3 a, glm::vec3 b, float d) {
  // Equal points return early because the division by distance below would be by zero.
  if (a == b) return b;
  glm::vec3 delta = b - a;
  float distance = glm::length(delta);
  if (d >= 0 && distance <= d) return b;
  return a + delta / distance * d;
}

void TinyTowerGame::Describe(platform::Fields<TinyTowerGame>& f) {
  f.Optional("_camera", &TinyTowerGame::_camera)
      .Optional("_canvas", &TinyTowerGame::_canvas)
      .Optional("_scenario", &TinyTowerGame::_scenario)
      .Optional("_towerRoots", &TinyTowerGame::_towerRoots)
      .Optional("_character", &TinyTowerGame::_character)
      .Optional("_bonusCharacter", &TinyTowerGame::_bonusCharacter)
      .Optional("_opponentCharacter", &TinyTowerGame::_opponentCharacter)
      .Optional("_level", &TinyTowerGame::_level)
      .Optional("_removeDust", &TinyTowerGame::_removeDust)
      .Optional("CloseViewVersion", &TinyTowerGame::CloseViewVersion);
}

ITinyCanvas* TinyTowerGame::Canvas() const { return _canvas.Get(); }

ITinyTutorial* TinyTowerGame::Tutorial() const { return _canvas.Get(); }

void TinyTowerGame::Start() {
  _completed = false;
  // Towers keep the order of _towerRoots, so index 0 and 1 elsewhere mean the first and second
  // root.
  for (const auto& root : _towerRoots) _towers.emplace_back(root.Get());
  const platform::TemplateRef* scenario = nullptr;
  if (Override) {
    scenario = &Override;
  } else {
    // Played on its own, the game runs at the rate its motions are tuned for.
    engine::QualitySettingsSelector::SetTargetFrameRate(60);
    platform::QualitySettings::SetVSyncCount(1);
    if (_scenario) scenario = &_scenario;
  }
  if (scenario == nullptr) {
    Test();
  } else {
    platform::Node& copy = scenario->Instantiate(&OwnerNode());
    _currentScenario = copy.GetComponent<TinyTowerScenario>();
    if (TinyTowerScenario* current = _currentScenario.Get()) {
      current->Init(*this);
      _routines.Add(current->Routine());
    }
  }
  if (TinyAdsCanvas* canvas = _canvas.Get()) canvas->TogglePointer(false);
}

void TinyTowerGame::Update(const platform::FrameTime&) {
  // Routines go first so that the scenario and the counter fitting see the positions they set in
  // this frame.
  _routines.MoveNext();
  UpdateTouch();
  if (TinyTowerScenario* scenario = _currentScenario.Get()) scenario->Upd();
  FitCounters();
}

// Narrows the counters of neighbours under one parent so that they do not overlap. Hidden
// neighbours take no room.
void TinyTowerGame::FitCounters() {
  for (const auto& ref : _characters) {
    TowerCharacter* character = ref.Get();
    if (character == nullptr) continue;
    const platform::Node& node = character->OwnerNode();
    float room = CounterWidth;
    for (const auto& other : _characters) {
      const TowerCharacter* o = other.Get();
      if (o == nullptr || o == character || !o->OwnerNode().ActiveInHierarchy()) continue;
      if (o->OwnerNode().Parent() != node.Parent()) continue;
      // Two counters centred this far apart, neither wider than that, do not meet.
      float distance = std::abs(o->OwnerNode().Position().x - node.Position().x);
      room = std::min(room, distance - CounterGap);
    }
    // Two characters at the same x would leave no width at all, so an eighth of CounterWidth is
    // the floor; there the counters may overlap.
    character->SetCounterWidth(std::max(room, CounterWidth / 8));
  }
}

void TinyTowerGame::UpdateTouch() {
  platform::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  glm::vec2 screen = engine::mouse_touch_input::MousePosition();
  platform::Rect pixels = camera->PixelRect();
  // A pointer outside the picture is treated as the corner at zero. When the ray hits nothing,
  // _touchPosition keeps its last value.
  if (screen.x < 0 || screen.x > pixels.width || screen.y < 0 || screen.y > pixels.height)
    screen = glm::vec2(0);
  auto hit = platform::physics::Raycast(OwnerNode().OwnerWorld(), camera->ScreenPointToRay(screen));
  if (hit) _touchPosition = hit->point;
}

Tower* TinyTowerGame::TowerAt(int index) {
  if (index < 0 || index >= static_cast<int>(_towers.size())) return nullptr;
  return &_towers[static_cast<std::size_t>(index)];
}

std::shared_ptr<generic::IRoutine> TinyTowerGame::StartRoutine(generic::Steps routine) {
  return _routines.Add(std::move(routine));
}

glm::vec3 TinyTowerGame::CameraPosition() const {
  platform::Camera* camera = _camera.Get();
  return camera != nullptr ? camera->OwnerNode().Position() : glm::vec3(0);
}

void TinyTowerGame::SetCameraPosition(glm::vec3 value) {
  if (platform::Camera* camera = _camera.Get()) camera->OwnerNode().SetPosition(value);
}

float TinyTowerGame::CameraFov() const {
  platform::Camera* camera = _camera.Get();
  return camera != nullptr ? camera->fieldOfView : 0;
}

void TinyTowerGame::SetCameraFov(float value) {
  if (platform::Camera* camera = _camera.Get()) camera->fieldOfView = value;
}

void TinyTowerGame::TogglePointer(bool value, bool routine) {
  TinyAdsCanvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  if (!routine)
    canvas->TogglePointer(value);
  else
    _routines.Add(canvas->TogglePointerRoutine(value ? 0.0F : 1.0F, value ? 1.0F : 0.0F, value, 1));
}

// Input.

void TinyTowerGame::ProcessSelect() {
  // While pressed, a held character follows the touch; with none held, the nearest player
  // character is picked up unless a fight is running. The release below ends the drag.
  if (engine::mouse_touch_input::IsPressed()) {
    if (TowerCharacter* held = _selected.Get()) {
      platform::Node& node = held->OwnerNode();
      // The character hangs Size below the touch point, the same offset by which
      // GetNearestCharacter measures. A call covers a tenth of what is left: from 0 toward 1 it
      // goes to 0.1, then to 0.19.
      glm::vec3 hang(_touchPosition.x, _touchPosition.y - held->Size(), _touchPosition.z);
      node.SetPosition(node.Position() + (hang - node.Position()) * 0.1F);
    } else if (TowerCharacter* nearest = GetNearestCharacter(_touchPosition, TowerCharacterType::Player);
               nearest != nullptr && !_battling) {
      _selected = nearest;
    }
    return;
  }
  if (TowerCharacter* held = _selected.Get()) {
    // A release counts as a step even if the character ends where it started. The selection is
    // dropped before placing, so the next press does not simply go on dragging it.
    ++_steps;
    _onStep.Raise(_steps);
    _selected.Reset();
    _routines.Add(PlaceCharacter(held, true));
  }
}

// Queries.

TowerCharacter* TinyTowerGame::GetNearestCharacter(glm::vec3 position, TowerCharacterType type) const {
  TowerCharacter* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& entry : _characters) {
    TowerCharacter* character = entry.Get();
    if (character == nullptr || !character->OwnerNode().ActiveInHierarchy() || !OfType(*character, type))
      continue;
    // Distance is taken from a point Size above the node, and a character farther than twice its
    // Size is out of reach: at Size 0.3 the limit is 0.6. On a tie the earlier one in the list
    // wins.
    glm::vec3 at = character->OwnerNode().Position() + glm::vec3(0, character->Size(), 0);
    float distance = glm::length(position - at);
    if (distance > character->Size() * 2) continue;
    if (best == nullptr || distance < bestDistance) {
      best = character;
      bestDistance = distance;
    }
  }
  return best;
}

TowerLevel* TinyTowerGame::GetLevel(glm::vec3 position) const {
  TowerLevel* best = nullptr;
  // Starting at 1 makes this the reach: a storey whose middle is one unit away or more is not
  // found, and null is returned.
  float bestDistance = 1;
  for (const Tower& tower : _towers) {
    for (const auto& entry : tower.LevelList()) {
      TowerLevel* level = entry.Get();
      if (level == nullptr || !level->OwnerNode().ActiveInHierarchy()) continue;
      glm::vec3 middle = level->OwnerNode().Position() + glm::vec3(0, level->Height() * 0.5F, 0);
      float distance = glm::length(position - middle);
      if (distance < bestDistance) {
        best = level;
        bestDistance = distance;
      }
    }
  }
  return best;
}

std::vector<TowerCharacter*> TinyTowerGame::GetLevelCharacters(const TowerLevel* level,
                                                               const TowerCharacter* skipCharacter,
                                                               TowerCharacterType type) const {
  std::vector<TowerCharacter*> found;
  if (level == nullptr) return found;
  for (const auto& entry : _characters) {
    TowerCharacter* character = entry.Get();
    // Hidden characters are passed over, which is how a beaten opponent drops out of its storey.
    if (character == nullptr || character == skipCharacter || !character->OwnerNode().ActiveInHierarchy())
      continue;
    if (OfType(*character, type) && StandsOn(*character, *level)) found.push_back(character);
  }
  return found;
}

TowerCharacter* TinyTowerGame::GetLevelOpponent(const TowerLevel* level, const TowerCharacter* character,
                                                TowerCharacterType type) const {
  std::vector<TowerCharacter*> found = GetLevelCharacters(level, character, type);
  // The leftmost match comes first; characters at the same x stay in list order.
  std::stable_sort(found.begin(), found.end(), [](const TowerCharacter* a, const TowerCharacter* b) {
    return a->OwnerNode().Position().x < b->OwnerNode().Position().x;
  });
  return found.empty() ? nullptr : found.front();
}

// Compares the leftmost opponent of each storey, not all of them: a 2 standing to the right of a 9
// is not considered, so that storey counts as 9. Equal counters keep the earlier storey.
TowerCharacter* TinyTowerGame::GetOpponent(const Tower& tower) const {
  TowerCharacter* weakest = nullptr;
  for (const auto& entry : tower.LevelList()) {
    TowerCharacter* leftmost = GetLevelOpponent(entry.Get(), nullptr, TowerCharacterType::Opponent);
    if (leftmost != nullptr && (weakest == nullptr || leftmost->GetCounter() < weakest->GetCounter()))
      weakest = leftmost;
  }
  return weakest;
}

// Unlike CharactersCount, this also finds a character that is switched off.
TowerCharacter* TinyTowerGame::GetCharacter(TowerCharacterType type) const {
  for (const auto& entry : _characters)
    if (TowerCharacter* character = entry.Get(); character != nullptr && character->Type == type)
      return character;
  return nullptr;
}

glm::vec3 TinyTowerGame::GetCharacterTargeting(const TowerCharacter* character) const {
  return character != nullptr ? character->OwnerNode().Position() + glm::vec3(0, 0.25F, 0) : glm::vec3(0);
}

glm::vec3 TinyTowerGame::GetCharacterTargeting(TowerCharacterType type) const {
  return GetCharacterTargeting(GetCharacter(type));
}

int TinyTowerGame::CharactersCount(TowerCharacterType type) const {
  int count = 0;
  for (const auto& entry : _characters)
    if (TowerCharacter* character = entry.Get();
        character != nullptr && character->OwnerNode().ActiveInHierarchy() && character->Type == type)
      ++count;
  return count;
}

void TinyTowerGame::CheckCompleted() {
  if (CharactersCount(TowerCharacterType::Opponent) < 1) _completed = true;
}

// Placement.

void TinyTowerGame::PlaceToLevel(TowerCharacter& character, TowerLevel* level, bool setPosition) {
  // Without a storey the character stays with the one it already hangs under; if there is none
  // either, it is left alone.
  if (level == nullptr)
    if (platform::Node* parent = character.OwnerNode().Parent()) level = parent->GetComponent<TowerLevel>();
  if (level == nullptr) return;
  character.OwnerNode().SetParent(&level->OwnerNode(), true);
  if (setPosition) character.OwnerNode().SetPosition(PlacePosition(level, &character));
}

void TinyTowerGame::PlaceToLevel(TowerCharacter& character, int tower, int level) {
  if (tower < 0 || tower >= static_cast<int>(_towers.size())) return;
  const auto& levels = _towers[static_cast<std::size_t>(tower)].LevelList();
  if (level < 0 || level >= static_cast<int>(levels.size())) return;
  PlaceToLevel(character, levels[static_cast<std::size_t>(level)].Get(), true);
}

glm::vec3 TinyTowerGame::PlacePosition(TowerLevel* level, const TowerCharacter* character) const {
  if (level == nullptr) return glm::vec3(0);
  platform::Node* root = level->CharacterRoot();
  glm::vec3 place = root != nullptr ? root->Position() : level->OwnerNode().Position();
  // The character itself is skipped, or it would be pushed left by its own position. A newcomer
  // goes left of whoever is leftmost: with that one at x 2 and Size 0.3, an own Size of 0.25 gives
  // 1.45.
  TowerCharacter* leftmost = GetLevelOpponent(level, character, TowerCharacterType::None);
  if (leftmost == nullptr) return place;
  float own = character != nullptr ? character->Size() : 0;
  return {leftmost->OwnerNode().Position().x - leftmost->Size() - own, place.y, place.z};
}

generic::Steps TinyTowerGame::PlaceCharacter(generic::Ref<TowerCharacter> t, bool setPosition) {
  TowerCharacter* player = t.Get();
  if (player == nullptr || player->Type != TowerCharacterType::Player) co_return;
  // Set before the first suspension so that no other character can be picked up until the fight,
  // if one follows, is over.
  _battling = true;
  generic::Ref<TowerLevel> level = GetLevel(player->OwnerNode().Position() + glm::vec3(0, 0.25F, 0));
  // A drop outside every storey sends the character back to the one it came from.
  PlaceToLevel(*player, level.Get(), setPosition);
  // The storey just left may now be empty. Waiting for its collapse settles the positions before
  // the opponent is looked up.
  co_yield CheckTowerCollapse();
  generic::Ref<TowerCharacter> opponent =
      GetLevelOpponent(level.Get(), nullptr, TowerCharacterType::Opponent);
  // A drop outside the storeys leaves level empty, so no opponent is found and the turn ends here.
  if (!opponent) {
    _battling = false;
    co_return;
  }
  co_yield generic::NextFrame();
  co_yield Fight(t, level, opponent);
}

// Fights the storey's opponents from left to right until none is left or the player loses. The
// winner takes both counters: 12 against 7 makes 19, which then meets the next opponent; 3 against
// 8 ends in a restart.
generic::Steps TinyTowerGame::Fight(generic::Ref<TowerCharacter> t, generic::Ref<TowerLevel> level,
                                    generic::Ref<TowerCharacter> opponent) {
  while (t && opponent) {
    int p = t->GetCounter();
    int o = opponent->GetCounter();
    if (p < o) {
      co_yield opponent->AttackRoutine(true);
      if (opponent) opponent->SetCounter(p + o);
      if (t) t->SetCounter(0);
      if (t) co_yield t->DisableRoutine();
      // The restart is awaited with _battling still set, so nothing can be picked up while the
      // board is being reset.
      co_yield RestartRoutine(t);
      _battling = false;
      co_return;
    }
    // A tie goes to the player: it runs up to the opponent and strikes.
    glm::vec3 stand = PlacePosition(level.Get(), t.Get());
    t->Run(true, false);
    while (t && glm::length(t->OwnerNode().Position() - stand) > 0.01F) {
      platform::Node& node = t->OwnerNode();
      // The tenth of the way shrinks near the goal and would never quite arrive; the fixed 0.01
      // finishes it. From 1 away a frame leaves 0.89, and from 0.011 away it lands on the spot.
      node.SetPosition(Toward(Lerp(node.Position(), stand, 0.1F), stand, 0.01F));
      co_yield generic::NextFrame();
    }
    if (!t) break;
    co_yield t->AttackRoutine(false);
    if (!t || !opponent) break;
    t->SetCounter(p + o);
    // Added to the set and not awaited, so the blinking runs while the opponent is being disabled.
    _routines.Add(t->BlinkCounter(3));
    opponent->SetCounter(0);
    co_yield opponent->DisableRoutine();
    if (!opponent) break;
    if (opponent->Type == TowerCharacterType::Opponent) {
      if (_removeDust) {
        platform::Node& dust = _removeDust.Instantiate(&OwnerNode());
        dust.SetPosition(opponent->OwnerNode().Position());
        if (auto* fx = dust.GetComponent<engine::PrefabFX>()) fx->Play(nullptr, false, 1);
      }
      co_yield WaitSeconds(0.1F);
      ++_opponentsDisabled;
      _onOpponentDisable.Raise(_opponentsDisabled);
    }
    // Must precede the next two lookups: both go by active characters, and the beaten one would
    // otherwise be picked again and hold back completion.
    if (opponent) opponent->OwnerNode().SetActive(false);
    generic::Ref<TowerCharacter> next = GetLevelOpponent(level.Get(), nullptr, TowerCharacterType::Opponent);
    if (CharactersCount(TowerCharacterType::Opponent) < 1) _completed = true;
    co_yield generic::NextFrame();
    if (!next) break;
    co_yield generic::NextFrame();
    opponent = next;
  }
  _battling = false;
}

generic::Steps TinyTowerGame::CheckTowerCollapse() {
  if (_towers.size() < 2) co_return;
  // Only the second tower's storeys collapse.
  std::size_t index = 0;
  while (index < _towers[1].LevelList().size()) {
    generic::Ref<TowerLevel> level = _towers[1].LevelList()[index];
    if (!level || !level->OwnerNode().ActiveInHierarchy() ||
        !GetLevelCharacters(level.Get(), nullptr, TowerCharacterType::None).empty()) {
      ++index;
      continue;
    }
    level->PlayCollapse();
    // p runs from 0 to 1 at CollapseScale per second of scaled time; a scale of 2 takes half a
    // second.
    float p = 0;
    const float speed = level->CollapseScale();
    const float drop = level->Height();
    while (p < 1 && level) {
      level->OwnerNode().SetLocalScale(Lerp(glm::vec3(1), glm::vec3(1, 0, 1), p));
      // Advanced before the storeys above are moved, so their last step uses exactly 1 and puts
      // them the full drop lower.
      p = std::min(1.0F, p + FrameTime() * speed);
      const auto& levels = _towers[1].LevelList();
      for (std::size_t above = index + 1; above < levels.size(); ++above) {
        TowerLevel* upper = levels[above].Get();
        if (upper == nullptr || !upper->OwnerNode().ActiveInHierarchy()) continue;
        upper->OwnerNode().SetPosition(
            Lerp(upper->PlacePosition, upper->PlacePosition - glm::vec3(0, drop, 0), p));
      }
      co_yield generic::NextFrame();
    }
    const auto& levels = _towers[1].LevelList();
    // The new resting places are recorded, because the next collapse measures its drop from
    // PlacePosition.
    for (std::size_t from = index; from < levels.size(); ++from)
      if (TowerLevel* moved = levels[from].Get()) moved->PlacePosition = moved->OwnerNode().Position();
    // Hidden, but kept in the list. index is not advanced here: the next pass finds the storey
    // inactive and steps over it.
    if (level) level->OwnerNode().SetActive(false);
  }
}

generic::Steps TinyTowerGame::RestartRoutine(generic::Ref<TowerCharacter> p) {
  ++_restartCount;
  _onRestart.Raise(_restartCount);
  // Beaten opponents are counted from zero again, while the restart count and the step count carry
  // on.
  _opponentsDisabled = 0;
  co_yield generic::Wait::ScaledSeconds(1.0F);
  // Towers and characters come back before the player is placed, since PlacePosition reads the
  // storey's position and the active characters on it.
  for (Tower& tower : _towers) tower.Refresh();
  for (const auto& entry : _characters) {
    if (TowerCharacter* character = entry.Get()) {
      character->SetCounter(character->InitialCounter);
      character->Enable();
    }
  }
  if (!p) co_return;
  PlaceToLevel(*p, 0, 0);
  platform::Node& node = p->OwnerNode();
  node.SetPosition(node.Position() + glm::vec3(-0.5F, 0, 0));
  p->Randomize(1);
  co_yield p->PlayEffect("Raise", 0);
}

// Whole frames are waited: with frames of 0.04, a wait of 0.1 ends after three, at 0.12. A t of
// zero or less ends at once.
generic::Steps TinyTowerGame::WaitSeconds(float t) {
  float elapsed = 0;
  while (elapsed < t) {
    co_yield generic::NextFrame();
    elapsed += FrameTime();
  }
}

// Camera and motion.

void TinyTowerGame::SetCameraTarget(platform::Node* t, glm::vec3 d) {
  _cameraTarget = t;
  _cameraDistance = d;
}

void TinyTowerGame::ProcessCamera(float t, float s) {
  platform::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  // The swing shrinks by 0.1 a call, so a shake of 0.3 is gone after about three; the angles are
  // then zeroed so that the camera is not left tilted.
  if (_cameraShake > 0) {
    auto shake = [this] { return (generic::random_utils::NextFloat() - 0.5F) * _cameraShake; };
    float x = shake(), y = shake(), z = shake();
    camera->OwnerNode().SetLocalEulerAngles({x, y, z});
    _cameraShake -= 0.1F;
    if (_cameraShake <= 0) {
      _cameraShake = 0;
      camera->OwnerNode().SetLocalEulerAngles(glm::vec3(0));
    }
  }
  platform::Node* target = _cameraTarget.Get();
  if (target == nullptr) return;
  glm::vec3 at = target->Position();
  SetCameraPosition(Toward(Lerp(CameraPosition(), at + _cameraDistance, t), at, s));
}

generic::Steps TinyTowerGame::MoveCamera(glm::vec3 tar, float t, float s) {
  // Fixed at the start: a later SetCameraTarget does not bend a move under way.
  const glm::vec3 goal = tar + _cameraDistance;
  while (_camera && glm::length(CameraPosition() - goal) > s) {
    SetCameraPosition(Toward(Lerp(CameraPosition(), goal, t), goal, s));
    co_yield generic::NextFrame();
  }
}

// Eases the node to tar by the share t and then the fixed step s per frame, and sets it exactly
// there once it is within s. A zs above zero also draws its depth toward z: at 0.5, half of the
// remaining depth is covered per frame. If the node is destroyed, the routine simply ends.
generic::Steps TinyTowerGame::MoveObj(generic::Ref<platform::Node> p, glm::vec3 tar, float t, float s,
                                      float z, float zs) {
  while (platform::Node* node = p.Get()) {
    if (glm::length(node->Position() - tar) <= s) {
      node->SetPosition(tar);
      co_return;
    }
    glm::vec3 position = Toward(Lerp(node->Position(), tar, t), tar, s);
    if (zs > 0) {
      // Lifted toward the camera while it travels, then set down straight.
      if (glm::length(glm::vec2(position - tar)) > 0.5F)
        position.z = position.z + (z - position.z) * std::clamp(zs, 0.0F, 1.0F);
      else
        position = Lerp(position, tar, t * 2.5F);
    }
    node->SetPosition(position);
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyTowerGame::CharacterToLevelRoutine(int tower, int level) {
  generic::Ref<TowerCharacter> character = GetCharacter(TowerCharacterType::Player);
  if (!character || tower < 0 || tower >= static_cast<int>(_towers.size())) co_return;
  const auto& levels = _towers[static_cast<std::size_t>(tower)].LevelList();
  if (level < 0 || level >= static_cast<int>(levels.size())) co_return;
  glm::vec3 tar = PlacePosition(levels[static_cast<std::size_t>(level)].Get(), character.Get());
  generic::Ref<platform::Node> node = &character->OwnerNode();
  // Stepped by hand instead of awaited, so that the pointer can follow the character in the same
  // frame. The flight changes the position alone; the character keeps its parent node.
  generic::Routine flight(MoveObj(node, tar, 0.02F, 0.04F, -1.4F, 0.5F));
  while (flight.MoveNext()) {
    if (TinyAdsCanvas* canvas = _canvas.Get(); canvas != nullptr && character)
      canvas->SetPointerPosition(TouchToPointer(GetCharacterTargeting(character.Get())), 0, 0);
    co_yield generic::NextFrame();
  }
}

glm::vec3 TinyTowerGame::TouchToPointer(glm::vec3 point) const {
  TinyAdsCanvas* canvas = _canvas.Get();
  platform::Camera* camera = _camera.Get();
  if (canvas == nullptr || camera == nullptr) return glm::vec3(0);
  return canvas->TouchToPointer(point, *camera);
}

// Building.

TowerCharacter* TinyTowerGame::AddCharacter(const platform::TemplateRef& t, TowerCharacterType type,
                                            int counter, TowerLevel* level, int variant) {
  if (!t) return nullptr;
  platform::Node& node = t.Instantiate(level != nullptr ? &level->OwnerNode() : &OwnerNode());
  auto* character = node.GetComponent<TowerCharacter>();
  if (character == nullptr) {
    node.Destroy();
    return nullptr;
  }
  character->Init(type, counter, variant);
  _characters.emplace_back(character);
  PlaceToLevel(*character, level, true);
  return character;
}

void TinyTowerGame::RemoveCharacter(TowerCharacter& character) {
  std::erase_if(_characters,
                [&character](const generic::Ref<TowerCharacter>& c) { return c.Get() == &character; });
  character.OwnerNode().Destroy();
}

// The storey hangs under the game's own node and belongs to no tower yet; the caller has to hand
// it to Tower::AddLevel, as Test does.
TowerLevel* TinyTowerGame::AddLevel(const platform::TemplateRef& t, TowerLevelVariant variant) {
  if (!t) return nullptr;
  platform::Node& node = t.Instantiate(&OwnerNode());
  auto* level = node.GetComponent<TowerLevel>();
  if (level == nullptr) {
    node.Destroy();
    return nullptr;
  }
  level->Init(variant);
  return level;
}

void TinyTowerGame::AddLevelObj(TowerLevel* level, const platform::TemplateRef& t, glm::vec3 pos) {
  if (level == nullptr || !t) return;
  t.Instantiate(&level->OwnerNode()).SetLocalPosition(pos);
}

const platform::TemplateRef& TinyTowerGame::GetCharacterObject(TowerCharacterType type) const {
  switch (type) {
    case TowerCharacterType::Opponent:
      return _opponentCharacter;
    case TowerCharacterType::Bonus:
      return _bonusCharacter;
    // Player characters, and types without a template of their own, use _character.
    default:
      return _character;
  }
}

void TinyTowerGame::Test() {
  for (std::size_t i = 0; i < _towers.size(); ++i) {
    int count = generic::random_utils::Next(7) + 2;
    for (int j = 0; j < count; ++j) {
      TowerLevelVariant variant = j == 0           ? TowerLevelVariant::Bottom
                                  : j == count - 1 ? TowerLevelVariant::Top
                                                   : TowerLevelVariant::Normal;
      TowerLevel* level = AddLevel(_level, variant);
      if (level == nullptr) return;
      // The first tower gets the player at the bottom and a bonus on each storey above; further
      // towers get opponents, lined up leftward by PlacePosition.
      if (i == 0) {
        TowerCharacterType type = j == 0 ? TowerCharacterType::Player : TowerCharacterType::Bonus;
        AddCharacter(GetCharacterObject(type), type, generic::random_utils::Next(100) + 1, level, 0);
      } else {
        int characters = generic::random_utils::Next(3) + 1;
        for (int k = 0; k < characters; ++k)
          AddCharacter(_opponentCharacter, TowerCharacterType::Opponent, generic::random_utils::Next(100) + 1,
                       level, 0);
      }
      _towers[i].AddLevel(*level);
    }
  }
}

}  // namespace orvik::onboarding
