/*
 * Runs a small board game in which the player drags towers up and down so that its character can
 * walk to others on the same level and fight them. Start builds the board through Init, which also
 * queues the scenario's routine and the character loop. Update then steps those routines, reads
 * the touch, turns it into a wanted height and eases the tower nodes toward it. The tower's Level
 * decides where characters can walk, while High is the height its node is heading for. A lost
 * fight leads to RestartRoutine, which sinks the changed towers and puts the characters back.
 */
#include "onboarding/pyramid/tiny_pyramid_game.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "engine/orientation/screen.h"
#include "generic/random/random.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/pyramid/tiny_pyramid_scenario.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/billboard.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/physics.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::onboarding {

namespace {

float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// Halves to the even neighbour, as the board's levels are.
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// A size of 5 gives 2, so the cells of a five-wide board run from -2 to 2 round the middle one.
int FloorHalf(int size) { return size / 2; }

platform::Node* Model(const TowerCharacter& character) {
  ui::scene::MonsterAnimationController* controller = character.Controller();
  return controller != nullptr ? &controller->OwnerNode() : nullptr;
}

// Turns `current` toward `target` by at most `maxRadians` and changes its length by at most
// `maxMagnitude`.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxMagnitude) {
  float currentLength = glm::length(current);
  float targetLength = glm::length(target);
  // A vector of almost no length has no direction to turn, so the change is made in a straight
  // line instead.
  if (currentLength < 1e-6F || targetLength < 1e-6F) return Toward(current, target, maxMagnitude);
  glm::vec3 from = current / currentLength;
  glm::vec3 to = target / targetLength;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that.
  float angle = std::acos(std::clamp(glm::dot(from, to), -1.0F, 1.0F));
  float length = currentLength + std::clamp(targetLength - currentLength, -maxMagnitude, maxMagnitude);
  // When the rest of the turn fits into this step, the target's direction is taken exactly, which
  // avoids swinging past it.
  if (angle <= maxRadians || angle < 1e-6F) return to * length;
  glm::vec3 axis = glm::cross(from, to);
  // Opposite directions: any axis across them will do; the vertical keeps a standing model upright.
  if (glm::length(axis) < 1e-6F) axis = glm::vec3(0, 1, 0);
  glm::quat turn = glm::angleAxis(maxRadians, glm::normalize(axis));
  return glm::normalize(turn * from) * length;
}

}  // namespace

void TinyPyramidGame::Describe(platform::Fields<TinyPyramidGame>& f) {
  f.Optional("_camera", &TinyPyramidGame::_camera)
      .Optional("_canvas", &TinyPyramidGame::_canvas)
      .Optional("_tower", &TinyPyramidGame::_tower)
      .Optional("_levelRoot", &TinyPyramidGame::_levelRoot)
      .Optional("_scenario", &TinyPyramidGame::_scenario)
      .Optional("_cameraPortraitPosition", &TinyPyramidGame::_cameraPortraitPosition)
      .Optional("_playerVelocity", &TinyPyramidGame::_playerVelocity)
      .Optional("_removeDust", &TinyPyramidGame::_removeDust);
}

ITinyCanvas* TinyPyramidGame::Canvas() const { return _canvas.Get(); }

ITinyTutorial* TinyPyramidGame::Tutorial() const { return _canvas.Get(); }

void TinyPyramidGame::Start() {
  _completed = false;
  engine::QualitySettingsSelector::SetTargetFrameRate(60);
  glm::vec2 screen = engine::screen::Size();
  // Only a screen taller than it is wide moves the camera; a square one keeps the position set in
  // the scene.
  if (platform::Camera* camera = _camera.Get(); camera != nullptr && screen.x < screen.y)
    camera->OwnerNode().SetPosition(_cameraPortraitPosition);
  if (TinyAdsCanvas* canvas = _canvas.Get()) canvas->TogglePointer(false);
  Init(5, 5);
}

void TinyPyramidGame::Init(int width, int height) {
  _towerList.clear();
  TouchEnabled = true;
  _size = {width, height};
  // Override wins over the board's own scenario, and with neither set the board is built without
  // one.
  const platform::TemplateRef* scenario = Override ? &Override : (_scenario ? &_scenario : nullptr);
  // The scenario is copied first, so that the tower it names builds the board.
  if (scenario != nullptr) {
    platform::Node& copy = scenario->Instantiate(&OwnerNode());
    _s = copy.GetComponent<TinyPyramidScenario>();
    // A copy without the scenario component is of no use here and is removed; the board then goes
    // on with its own tower template.
    if (!_s) copy.Destroy();
  }
  const platform::TemplateRef& towerTemplate = _s && _s->Tower() ? _s->Tower() : _tower;
  platform::Node* root = _levelRoot ? _levelRoot.Get() : &OwnerNode();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      TinyPyramidTower* tower = nullptr;
      if (towerTemplate) {
        platform::Node& node = towerTemplate.Instantiate(root);
        tower = node.GetComponent<TinyPyramidTower>();
        if (tower == nullptr) node.Destroy();
      }
      if (tower != nullptr) {
        tower->Init(root);
        // Levels rise like a stair from 0 at cell (0, 0) to 8 at (4, 4) on a 5 by 5 board.
        // CanMoveTower relies on this slope: heights must not fall as x or y grows.
        tower->InitialLevel = x + y;
        tower->SetHigh(static_cast<float>(x + y));
        // Cells are one unit apart and centred, so cell (0, 0) of a 5 by 5 board stands at x -2, z
        // -2. PosTower undoes this from world points, which agrees only while the root is at the
        // origin, unturned and unscaled.
        tower->OwnerNode().SetLocalPosition({static_cast<float>(x - FloorHalf(width)), tower->High,
                                             static_cast<float>(y - FloorHalf(height))});
        tower->SetDrawOrder(-20 - x - y);
      }
      // An entry is added even when no tower could be made, because At finds a tower by its place
      // in the list: cell (2, 3) of a 5 by 5 board is entry 13.
      _towerList.emplace_back(tower);
    }
  }
  if (TinyPyramidScenario* s = _s.Get()) {
    if (s->Pipeline) UsePipeline(*s->Pipeline);
    s->Initialize();
    s->Setup();
    _routines.Add(s->Routine());
  }
  // ProcessCharacters ends for good if there is no player on its first step, so the scenario has
  // to add one before then.
  _routines.Add(ProcessCharacters());
}

void TinyPyramidGame::UsePipeline(const engine::RenderPipelineSettings& settings) {
  // A second board of the same game keeps the settings it first replaced.
  if (!_pipeline) _previousPipeline = engine::QualitySettingsSelector::GetUniversalRender();
  // The settings are copied into a member because the selector gets their address, which must stay
  // valid while they are in force. OnDestroy compares that same address to see whether they still
  // are.
  _pipeline = settings;
  engine::QualitySettingsSelector::SetUniversalRender(&*_pipeline);
}

void TinyPyramidGame::OnDestroy() {
  // Settings put in force since then by someone else stay.
  if (_pipeline && engine::QualitySettingsSelector::GetUniversalRender() == &*_pipeline)
    engine::QualitySettingsSelector::SetUniversalRender(_previousPipeline);
  // This comes last, after the selector has let go of the address of these settings.
  _pipeline.reset();
}

std::shared_ptr<generic::IRoutine> TinyPyramidGame::StartRoutine(generic::Steps routine) {
  return _routines.Add(std::move(routine));
}

void TinyPyramidGame::Update(const platform::FrameTime&) {
  if (_initPause < 1) {
    // The first second after the start is still.
    _initPause += FrameTime();
    return;
  }
  if (TinyPyramidScenario* s = _s.Get()) s->Upd();
  // Order matters from here on: routines may change the selection, ProcessTouch sets the ray that
  // ProcessSelection turns into a height, and ProcessTowers moves the nodes toward it in the same
  // frame.
  _routines.MoveNext();
  ProcessTouch();
  ProcessSelection();
  ProcessTowers();
  ProcessCounters();
  // Rays meet the colliders where their nodes are now: nothing to synchronise.
}

// The board.

bool TinyPyramidGame::OnBoard(glm::ivec2 cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < _size.x && cell.y < _size.y;
}

TinyPyramidTower* TinyPyramidGame::At(int x, int y) const {
  // Only the flat index is checked, so callers must keep y on the board: At(1, -1) with five rows
  // gives entry 4, which is cell (0, 4). GetTower and the path search check the cell first.
  auto index = static_cast<std::size_t>(x * _size.y + y);
  return index < _towerList.size() ? _towerList[index].Get() : nullptr;
}

TinyPyramidTower* TinyPyramidGame::GetTower(glm::ivec2 cell) const {
  return OnBoard(cell) ? At(cell.x, cell.y) : nullptr;
}

TinyPyramidTower* TinyPyramidGame::GetTower(glm::vec3 point) const {
  return GetTower(PosTower(glm::vec2(point.x, point.z)));
}

glm::ivec2 TinyPyramidGame::PosTower(glm::vec2 point) const {
  // The point (-1.4, 0.6) rounds to (-1, 1) and becomes cell (1, 3) on a 5 by 5 board. The result
  // may lie off the board; GetTower answers null for that.
  return {RoundEven(point.x) + FloorHalf(_size.x), RoundEven(point.y) + FloorHalf(_size.y)};
}

glm::ivec2 TinyPyramidGame::PosTower(glm::ivec2 offset) const {
  return offset + glm::ivec2(FloorHalf(_size.x), FloorHalf(_size.y));
}

glm::ivec2 TinyPyramidGame::TowerPos(glm::ivec2 cell) const {
  return cell - glm::ivec2(FloorHalf(_size.x), FloorHalf(_size.y));
}

glm::ivec2 TinyPyramidGame::GetTowerPos(const TinyPyramidTower* tower) const {
  if (tower != nullptr)
    for (int x = 0; x < _size.x; ++x)
      for (int y = 0; y < _size.y; ++y)
        if (At(x, y) == tower) return {x, y};
  // A null or unknown tower also gives (0, 0), which is a real cell, so the answer means something
  // only for a tower on the board.
  return {0, 0};
}

TinyPyramidTower* TinyPyramidGame::GetCharacterTower(const TowerCharacter* character) const {
  if (character == nullptr) return nullptr;
  // A character stands on the tower it hangs under in the node tree, not the one nearest to it.
  // Moving it to another tower therefore means giving it a new parent.
  for (platform::Node* node = character->OwnerNode().Parent(); node != nullptr; node = node->Parent())
    if (auto* tower = node->GetComponent<TinyPyramidTower>()) return tower;
  return nullptr;
}

TowerCharacter* TinyPyramidGame::GetTowerCharacter(const TinyPyramidTower* tower) const {
  if (tower == nullptr) return nullptr;
  for (const auto& entry : _characters)
    if (TowerCharacter* character = entry.Get();
        character != nullptr && GetCharacterTower(character) == tower)
      return character;
  return nullptr;
}

int TinyPyramidGame::CountCharacters(TowerCharacterType type) const {
  int count = 0;
  for (const auto& entry : _characters)
    if (TowerCharacter* c = entry.Get();
        c != nullptr && c->Type == type && c->OwnerNode().ActiveInHierarchy() && c->GetCounter() > 0)
      ++count;
  return count;
}

TowerCharacter* TinyPyramidGame::AddCharacter(const platform::TemplateRef& t, int tx, int ty,
                                              const TowerCharacterData& data) {
  // A cell off the board gives a null tower; the character is still made, under the game's own
  // node.
  return AddCharacter(t, GetTower(glm::ivec2(tx, ty)), data.Type, data.Counter, data.Variant);
}

TowerCharacter* TinyPyramidGame::AddCharacter(const platform::TemplateRef& t, TowerCharacterType type,
                                              int counter, int variant) {
  if (!t) return nullptr;
  platform::Node& node = t.Instantiate(&OwnerNode());
  auto* character = node.GetComponent<TowerCharacter>();
  if (character == nullptr) {
    node.Destroy();
    return nullptr;
  }
  character->Init(type, counter, variant);
  // Its body and number face this game's camera, not the world's main one, which the host's scene
  // holds while the board is played beside it: turned to that one they stood slanted across the screen.
  for (platform::Billboard* billboard :
       node.GetComponentsInChildren<platform::Billboard>(platform::Search::IncludeInactive))
    billboard->camera = _camera;
  // Entries stay in the list after a defeat, since Restart goes through it to bring everyone back.
  _characters.emplace_back(character);
  return character;
}

TowerCharacter* TinyPyramidGame::AddCharacter(const platform::TemplateRef& t, TinyPyramidTower* tower,
                                              TowerCharacterType type, int counter, int variant) {
  TowerCharacter* character = AddCharacter(t, type, counter, variant);
  if (character == nullptr) return nullptr;
  platform::Node& node = character->OwnerNode();
  if (tower != nullptr) {
    node.SetParent(&tower->OwnerNode(), false);
    node.SetLocalPosition(glm::vec3(0));
  }
  character->ProcDelay = static_cast<float>(generic::random_utils::Range(1, 3));
  // The number starts invisible, and ProcessCounters fades it in over one second.
  character->SetCounterAlpha(0);
  if (type == TowerCharacterType::Player) {
    _player = character;
    if (tower != nullptr) {
      // The player's tower starts at height 0 and is marked as appearing, so ProcessTowers raises
      // it along its curve with the player on it.
      SetTowerPos(tower, 0);
      tower->Appearing = true;
    }
  } else if (type == TowerCharacterType::Opponent) {
    // An opponent can face the player only if the player was added first; otherwise it keeps the
    // rotation it came with. The speed of 10 allows 0.9 radians, about 52 degrees, times the frame
    // factor.
    if (TowerCharacter* player = _player.Get())
      RotateCharacter(*character, player->OwnerNode().Position(), 10, 10);
  }
  // Restart uses this position to find the tower again and reads only x and z, so it does not
  // matter that a tower may still be rising.
  character->InitialPosition = node.Position();
  if (platform::Node* model = Model(*character)) character->InitialRotation = model->EulerAngles();
  return character;
}

// Paths.

std::vector<TinyPyramidTower*> TinyPyramidGame::GetTowerPath(const TowerCharacter* p,
                                                             const TinyPyramidTower* tar) {
  std::vector<TinyPyramidTower*> path;
  TinyPyramidTower* start = GetCharacterTower(p);
  if (start == nullptr) return path;
  // Steps is scratch space on the towers: 0 means not reached, and the start counts as 1. Each
  // search overwrites the one before.
  for (const auto& entry : _towerList)
    if (TinyPyramidTower* tower = entry.Get()) tower->Steps = 0;
  start->Steps = 1;
  const glm::ivec2 sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  bool found = false;
  // No route can have more towers than the board has cells, so this many sweeps reach everything
  // that is joined to the start.
  const int sweeps = _size.x * _size.y;
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    for (int x = 0; x < _size.x; ++x) {
      for (int y = 0; y < _size.y; ++y) {
        TinyPyramidTower* tower = At(x, y);
        if (tower == nullptr || tower->Steps <= 0) continue;
        for (glm::ivec2 side : sides) {
          glm::ivec2 cell = glm::ivec2(x, y) + side;
          if (!OnBoard(cell)) continue;
          TinyPyramidTower* next = At(cell.x, cell.y);
          // The first number a tower gets stays. Only towers on the same level are joined, so
          // every numbered tower shares the start's level.
          if (next == nullptr || next->Steps > 0 || next->Level != tower->Level) continue;
          next->Steps = tower->Steps + 1;
          if (next == tar) found = true;
        }
      }
    }
  }
  // The start is numbered before the sweeps and is never found by them, so a target on the start's
  // own tower also gives an empty path.
  if (!found) return path;
  // Back from the target, to the first surrounding cell one step nearer the start.
  const TinyPyramidTower* current = tar;
  while (static_cast<int>(path.size()) < sweeps) {
    path.push_back(const_cast<TinyPyramidTower*>(current));
    glm::ivec2 at = GetTowerPos(current);
    const TinyPyramidTower* previous = nullptr;
    for (int dx = -1; dx <= 1 && previous == nullptr; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        // Diagonal cells are looked at but never match. Each step of the search moves to a side
        // cell, so the numbers of two diagonal cells differ by an even amount, not by 1.
        if (dx == 0 && dy == 0) continue;
        glm::ivec2 cell = at + glm::ivec2(dx, dy);
        if (!OnBoard(cell)) continue;
        TinyPyramidTower* near = At(cell.x, cell.y);
        if (near != nullptr && near->Steps >= 1 && near->Steps + 1 == current->Steps) {
          previous = near;
          break;
        }
      }
    }
    // The start is left out and the order runs from the target back. For a row numbered 1, 2, 3
    // with the target last, the path holds 3 and then 2, so back() is the tower to enter next.
    if (previous == nullptr || previous == start) break;
    current = previous;
  }
  return path;
}

std::vector<TowerCharacter*> TinyPyramidGame::GetReachableCharacters(const TowerCharacter* own) {
  std::vector<TowerCharacter*> reachable;
  for (const auto& entry : _characters) {
    TowerCharacter* character = entry.Get();
    if (character == nullptr || character == own || character->GetCounter() <= 0) continue;
    TinyPyramidTower* tower = GetCharacterTower(character);
    // Each candidate costs a full search of the board, and the Steps left behind belong to the
    // last one searched.
    if (tower != nullptr && !GetTowerPath(own, tower).empty()) reachable.push_back(character);
  }
  return reachable;
}

bool TinyPyramidGame::TowerLinked(const TinyPyramidTower* t, const TinyPyramidTower* p) const {
  return t != nullptr && p != nullptr && t->Level == p->Level;
}

bool TinyPyramidGame::TowerLinked(const TinyPyramidTower* tower) const {
  // This overload asks whether the tower is in the player's group, whereas the one with two towers
  // compares levels.
  return std::any_of(_towerLink.begin(), _towerLink.end(),
                     [tower](const auto& own) { return tower != nullptr && own.Get() == tower; });
}

// Dragging.

bool TinyPyramidGame::CanMoveTower(const TinyPyramidTower* tower, float t) const {
  // Heights outside 4 to 9 are refused, whatever the neighbours allow.
  if (tower == nullptr || t > 9 || t < 4) return false;
  glm::ivec2 cell = GetTowerPos(tower);
  bool linked = TowerLinked(tower);
  // A neighbour in the way stops the tower, unless both are the player's and move together.
  auto blocks = [&](glm::ivec2 at, bool below) {
    TinyPyramidTower* near = GetTower(at);
    if (near == nullptr) return false;
    // Being exactly level with a neighbour is allowed, which is how towers get joined. With the
    // starting heights, cell (2, 2) at 4 has upper neighbours at 5, so it can go up to 5 but not
    // to 5.1.
    bool crosses = below ? t < near->High : t > near->High;
    return crosses && !(linked && TowerLinked(near));
  };
  if (cell.x > 0 && blocks(cell - glm::ivec2(1, 0), true)) return false;
  if (cell.y > 0 && blocks(cell - glm::ivec2(0, 1), true)) return false;
  if (cell.x + 1 < _size.x && blocks(cell + glm::ivec2(1, 0), false)) return false;
  if (cell.y + 1 < _size.y && blocks(cell + glm::ivec2(0, 1), false)) return false;
  return true;
}

void TinyPyramidGame::SetSelectedHigh(float t) {
  TinyPyramidTower* selected = _selected.Get();
  if (selected == nullptr) return;
  if (TowerLinked(selected)) {
    // The group moves together or not at all, so every member is tested before the first one is
    // changed. A member that no longer exists fails the test and holds the whole group still.
    for (const auto& own : _towerLink)
      if (!CanMoveTower(own.Get(), t)) return;
    for (const auto& own : _towerLink)
      if (TinyPyramidTower* tower = own.Get()) tower->SetHigh(t);
    return;
  }
  // A refused height is dropped, not cut to the nearest allowed one, so the tower keeps the last
  // height it accepted.
  if (CanMoveTower(selected, t)) {
    selected->SetHigh(t);
    selected->Changed = true;
  }
}

void TinyPyramidGame::SetTowerOwn(TinyPyramidTower* tower) {
  if (tower == nullptr) return;
  // This is set even for a tower already owned. Restart undoes only changed towers, so an owned
  // tower without the mark would keep its Own flag while the group list is emptied.
  tower->Changed = true;
  if (tower->Own()) return;
  tower->ToggleOwn(true);
  _towerLink.emplace_back(tower);
}

void TinyPyramidGame::SetTowerPos(TinyPyramidTower* tower, float h) {
  if (tower == nullptr) return;
  platform::Node& node = tower->OwnerNode();
  glm::vec3 at = node.Position();
  // Only the node moves; High and Level stay as they are, which lets the rise and the sinking show
  // a tower away from its real height.
  node.SetPosition({at.x, h, at.z});
}

// The frame.

void TinyPyramidGame::ProcessTouch() {
  IsTouch = engine::mouse_touch_input::IsPressed();
  if (!TouchEnabled) return;
  // Letting go ends the drag and counts as one step, even if the tower never moved. A selection
  // made by a routine is ended and counted here as well when touch is enabled and nothing is
  // pressed.
  if (!IsTouch && _selected) {
    ++_steps;
    _onStep.Raise(_steps);
    _selected.Reset();
  }
  platform::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  glm::vec2 screen = engine::mouse_touch_input::MousePosition();
  platform::Rect pixels = camera->PixelRect();
  if (screen.x < 0 || screen.y < 0 || screen.x > pixels.width || screen.y > pixels.height)
    screen = glm::vec2(0);
  SelectionRay = camera->ScreenPointToRay(screen);
  if (auto hit = platform::physics::Raycast(OwnerNode().OwnerWorld(), SelectionRay)) {
    TouchPosition = hit->point;
    TouchDistance = hit->distance;
    if (hit->collider != nullptr) OnTouch(hit->collider->OwnerNode());
  }
}

void TinyPyramidGame::OnTouch(platform::Node& object) {
  TinyPyramidTower* tower = nullptr;
  for (platform::Node* node = &object; node != nullptr && tower == nullptr; node = node->Parent())
    tower = node->GetComponent<TinyPyramidTower>();
  // The first tower touched stays selected until release, even when the finger slides over others.
  if (tower == nullptr || !IsTouch || _selected) return;
  _selected = tower;
  SelectionDistance = TouchDistance;
  // Keeping the offset stops the tower from jumping to the finger: a tower at 5 grabbed at 4.5
  // keeps 0.5, so a finger at 5.2 asks for 5.7.
  SelectionHighDistance = tower->OwnerNode().Position().y - TouchPosition.y;
}

void TinyPyramidGame::ProcessSelection() {
  if (!TouchEnabled) return;
  if (_battling) {
    // A fight takes the tower out of the player's hand without counting a step.
    _selected.Reset();
    return;
  }
  TowerCharacter* player = _player.Get();
  // While the player has a target the towers hold still, so a drag cannot break the path it is
  // walking.
  if (!_selected || (player != nullptr && player->Targ)) return;
  // The grab point stays at its distance along the finger's ray, the tower at its offset from it.
  SetSelectedHigh(SelectionHighDistance + SelectionRay.origin.y +
                  SelectionDistance * SelectionRay.direction.y);
}

void TinyPyramidGame::ProcessTowers() {
  // RestartRoutine moves the towers itself during a restart, and easing them here would work
  // against it.
  if (Restarting) return;
  const float dt = FrameTime();
  // The limit of 1 keeps a long frame from overshooting. At a frame factor of 1, a tower at 4
  // heading for 5 goes to 4.19 and then to about 4.34.
  const float a = std::clamp(TinyAdsCanvas::FrameFactor() * 0.19F, 0.0F, 1.0F);
  TowerCharacter* player = _player.Get();
  TinyPyramidTower* home = GetCharacterTower(player);
  TinyPyramidTower* selected = _selected.Get();
  const bool groupSelected = selected != nullptr && selected->Own();
  for (const auto& entry : _towerList) {
    TinyPyramidTower* tower = entry.Get();
    if (tower == nullptr) continue;
    // With nothing selected, a height left between levels by a drag settles on the tower's Level.
    if (selected == nullptr) tower->High = static_cast<float>(tower->Level);
    tower->ToggleSelected((groupSelected && tower->Own()) || tower == selected);
    float y = tower->OwnerNode().Position().y;
    if (tower->Appearing) {
      // The curve scales the height while the tower appears. A negative AppearState, as set on a
      // restart, delays the end of the rise by that much.
      y = tower->High * tower->AppearCurve().Evaluate(tower->AppearState);
      float old = tower->AppearState;
      tower->AppearState += dt;
      if (old + dt >= tower->AppearTime()) {
        tower->Appearing = false;
        tower->AppearState = 0;
      }
    } else {
      y += a * (tower->High - y);
    }
    tower->ProcessColors();
    SetTowerPos(tower, y);
    // The others on the player's level look round at it now and then.
    if (player == nullptr || home == nullptr || tower->Level != home->Level) continue;
    TowerCharacter* standing = GetTowerCharacter(tower);
    if (standing == nullptr || standing == player || standing->State() != TowerCharacterState::Idle) continue;
    // Looking round goes in turns: the character rests while Delay runs down, then turns slowly
    // for ProcDelay seconds, after which both are drawn again.
    if (standing->Delay <= 0) {
      RotateCharacter(*standing, player->OwnerNode().Position(), 0.19F, 0.19F);
      standing->ProcDelay -= dt;
      if (standing->ProcDelay <= 0) {
        standing->Delay = generic::random_utils::Range(1.0F, 4.0F);
        standing->ProcDelay = static_cast<float>(generic::random_utils::Range(1, 3));
      }
    } else {
      standing->Delay -= dt;
    }
  }
}

void TinyPyramidGame::ProcessCounters() {
  if (Restarting) return;
  const float dt = FrameTime();
  for (const auto& entry : _characters)
    if (TowerCharacter* character = entry.Get())
      character->SetCounterAlpha(std::min(character->GetCounterAlpha() + dt, 1.0F));
}

void TinyPyramidGame::RotateCharacter(TowerCharacter& character, glm::vec3 target, float s1, float s2) {
  platform::Node* model = Model(character);
  if (model == nullptr) return;
  const float k = TinyAdsCanvas::FrameFactor();
  glm::vec3 facing = model->Forward();
  glm::vec3 wanted = target - character.OwnerNode().Position();
  // A speed of 1 allows 0.09 radians, about 5 degrees, times the frame factor. The second speed
  // limits only the change in length, which normalising drops again.
  glm::vec3 turned = RotateTowards(facing, wanted, s1 * 0.09F * k, s2 * 0.09F * k);
  if (glm::length(turned) < 1e-6F) return;
  glm::vec3 up(0, 1, 0);
  glm::vec3 forward = glm::normalize(turned);
  // A direction almost straight up or down leaves the look rotation without a usable up vector, so
  // the model keeps its facing.
  if (std::abs(glm::dot(forward, up)) > 0.9999F) return;
  model->SetRotation(glm::quatLookAtLH(forward, up));
  glm::vec3 local = model->LocalEulerAngles();
  // Only the turn about the vertical is kept, so a target on a higher or lower tower does not tilt
  // the model.
  model->SetLocalEulerAngles({0, local.y, 0});
}

void TinyPyramidGame::RunPlayer(TowerCharacter& character, glm::vec3 t, float velocity) {
  character.Run(true, true);
  platform::Node& node = character.OwnerNode();
  node.SetPosition(Toward(node.Position(), t, TinyAdsCanvas::FrameFactor() * velocity));
  RotateCharacter(character, t, 1, 1);
  // Within one step's length of the goal counts as arrived. Only then is the tower taken into the
  // group and made the player's parent, so the next path search starts from it.
  if (glm::length(node.Position() - t) > velocity) return;
  TinyPyramidTower* under = GetTower(node.Position());
  SetTowerOwn(under);
  if (under != nullptr) node.SetParent(&under->OwnerNode(), true);
}

// The characters.

generic::Steps TinyPyramidGame::ProcessCharacters() {
  if (!_player) co_return;
  SetTowerOwn(GetCharacterTower(_player.Get()));
  while (true) {
    if (!OwnerNode().ActiveInHierarchy()) co_return;
    generic::Ref<TowerCharacter> player = _player;
    if (!player) co_return;
    if (!player->Targ) {
      player->SetState(TowerCharacterState::Idle);
      player->Run(false, false);
      if (player->GetCounter() < 1) co_return;
      // No target is chosen during a drag, just as ProcessSelection moves nothing once there is a
      // target.
      if (!_selected) {
        std::vector<TowerCharacter*> reachable = GetReachableCharacters(player.Get());
        auto weakest = std::min_element(reachable.begin(), reachable.end(),
                                        [](auto* a, auto* b) { return a->GetCounter() < b->GetCounter(); });
        // The weakest character is chosen, not the nearest; between equals the one added first
        // wins.
        if (weakest != reachable.end()) player->Targ = *weakest;
      }
      co_yield generic::NextFrame();
      continue;
    }
    generic::Ref<TowerCharacter> target = player->Targ;
    TinyPyramidTower* targetTower = GetCharacterTower(target.Get());
    std::vector<TinyPyramidTower*> path =
        targetTower != nullptr ? GetTowerPath(player.Get(), targetTower) : std::vector<TinyPyramidTower*>();
    if (path.empty()) {
      // Gone from the board, or the towers between no longer join them: the next pass chooses again.
      player->Targ.Reset();
      // Going on without a yield cannot loop forever: with no target, the next pass takes the
      // branch above, which yields or ends.
      continue;
    }
    // This stays true across the frames of a fight or a restart, because those routines run inside
    // this pass. On a plain walking pass it is cleared before the yield, and the target alone
    // holds the towers.
    _battling = true;
    player->SetState(TowerCharacterState::Battling);
    generic::Ref<TinyPyramidTower> next = path.back();
    float reach = player->Size() + target->Size();
    if (glm::length(player->OwnerNode().Position() - target->OwnerNode().Position()) <= reach) {
      player->StopRun();
      if (player->GetCounter() < target->GetCounter()) player->Play("idle2");
      co_yield BattleRoutine(player, target);
      // Characters may be gone after any yield, so the references are tested again before use.
      if (player && player->GetCounter() >= 1) {
        ++_opponentsDisabled;
        _onOpponentDisable.Raise(_opponentsDisabled);
        if (target && target->Type == TowerCharacterType::Opponent) {
          // After beating an opponent the player walks on to the next tower before a new target is
          // chosen; after other types it stays where it is.
          while (player && next &&
                 glm::length(player->OwnerNode().Position() - next->OwnerNode().Position()) >
                     _playerVelocity) {
            RunPlayer(*player, next->OwnerNode().Position(), _playerVelocity);
            co_yield generic::NextFrame();
          }
        }
      }
      if (player) player->Targ.Reset();
    } else {
      RunPlayer(*player, next->OwnerNode().Position(), _playerVelocity);
    }
    if (player && player->GetCounter() < 1) co_yield RestartRoutine();
    _battling = false;
    // Only opponents and characters of type None hold up the finish; other types may be left
    // standing.
    if (CountCharacters(TowerCharacterType::Opponent) == 0 && CountCharacters(TowerCharacterType::None) == 0)
      _completed = true;
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyPyramidGame::BattleRoutine(generic::Ref<TowerCharacter> p,
                                              generic::Ref<TowerCharacter> t) {
  if (!p || !t) co_return;
  // Marking the tower lets a restart reset it, even if the player never steps on it.
  if (TinyPyramidTower* tower = GetCharacterTower(t.Get())) tower->Changed = true;
  // A tie goes to the player's character.
  generic::Ref<TowerCharacter> winner = p->GetCounter() < t->GetCounter() ? t : p;
  generic::Ref<TowerCharacter> loser = winner == p ? t : p;
  co_yield AttackRoutine(winner, loser);
  if (!winner || !loser) co_return;
  // The winner absorbs the loser's number: 5 against 3 leaves 8 and 0. The sum has to come before
  // the loser is set to 0.
  winner->SetCounter(winner->GetCounter() + loser->GetCounter());
  loser->SetCounter(0);
  loser->SetCounterAlpha(0);
  co_yield loser->DisableRoutine();
  // Only opponents vanish. A beaten player stays active for RestartRoutine to bring back.
  if (!loser || loser->Type != TowerCharacterType::Opponent) co_return;
  if (_removeDust) {
    // The dust hangs under the game's node, so switching the loser off below does not hide it.
    platform::Node& dust = _removeDust.Instantiate(&OwnerNode());
    dust.SetPosition(loser->OwnerNode().Position());
    if (auto* fx = dust.GetComponent<engine::PrefabFX>()) fx->Play(nullptr, false, 1);
  }
  co_yield generic::Wait::Seconds(0.1F);
  if (loser) loser->OwnerNode().SetActive(false);
}

generic::Steps TinyPyramidGame::AttackRoutine(generic::Ref<TowerCharacter> w,
                                              generic::Ref<TowerCharacter> l) {
  if (!w || !l) co_return;
  generic::Routine first(w->AttackRoutine(false));
  generic::Routine second(l->AttackRoutine(false));
  bool a = true;
  bool b = true;
  while (true) {
    // Both attacks are stepped by hand so that the two can be turned to face each other in every
    // frame. A finished one is not stepped again, and the longer one sets the end.
    if (a) a = first.MoveNext();
    if (b) b = second.MoveNext();
    if (!a && !b) co_return;
    if (!w || !l) co_return;
    RotateCharacter(*w, l->OwnerNode().Position(), 1, 1);
    RotateCharacter(*l, w->OwnerNode().Position(), 1, 1);
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyPyramidGame::RestartRoutine() {
  _opponentsDisabled = 0;
  Restarting = true;
  ++_restartCount;
  _onRestart.Raise(_restartCount);
  // The changed towers sink one after another: the rise played backwards after a random delay.
  while (true) {
    bool sinking = false;
    const float dt = FrameTime();
    for (const auto& entry : _towerList) {
      TinyPyramidTower* tower = entry.Get();
      if (tower == nullptr || !tower->Changed) continue;
      if (!tower->Appearing) {
        tower->Appearing = true;
        // The negative start gives each tower its own wait before it sinks, so they do not all go
        // at once.
        tower->AppearState = -generic::random_utils::NextFloat();
        sinking = true;
        continue;
      }
      tower->AppearState += dt;
      if (tower->AppearState <= tower->AppearTime()) {
        sinking = true;
        SetTowerPos(tower,
                    tower->High * tower->AppearCurve().Evaluate(tower->AppearTime() - tower->AppearState));
      }
    }
    if (!sinking) break;
    co_yield generic::NextFrame();
  }
  Restart();
  co_yield generic::NextFrame();
  Restarting = false;
  // ProcessCharacters is still waiting on this routine, so dragging stays blocked and no target is
  // chosen until the player is back.
  co_yield generic::Wait::Seconds(1.9F);
  if (TowerCharacter* player = _player.Get()) {
    player->Randomize(1);
    co_yield player->PlayEffect("Raise", 0);
  }
}

void TinyPyramidGame::Restart() {
  _towerLink.clear();
  for (const auto& entry : _characters) {
    TowerCharacter* character = entry.Get();
    if (character == nullptr) continue;
    platform::Node& node = character->OwnerNode();
    // Beaten opponents were switched off after their fight, so each node is made active before its
    // character is enabled.
    node.SetActive(true);
    character->Enable();
    character->SetCounter(character->InitialCounter);
    TinyPyramidTower* tower = GetTower(character->InitialPosition);
    if (tower != nullptr) {
      // Characters return to their towers before the towers are lowered below, and so go down and
      // rise again with them.
      node.SetParent(&tower->OwnerNode(), false);
      node.SetLocalPosition(glm::vec3(0));
    }
    // On an unchanged tower the model keeps the way it is facing now.
    if (tower == nullptr || tower->Changed)
      if (platform::Node* model = Model(*character))
        model->SetRotation(glm::quat(glm::radians(character->InitialRotation)));
  }
  for (const auto& entry : _towerList) {
    TinyPyramidTower* tower = entry.Get();
    if (tower == nullptr || !tower->Changed) continue;
    tower->ToggleSelected(false);
    tower->ToggleOwn(false);
    tower->Changed = false;
    tower->SetHigh(static_cast<float>(tower->InitialLevel));
    SetTowerPos(tower, 0);
    // Appearing is still set from the sinking, so once Restarting is cleared ProcessTowers plays
    // the rise, each tower with its own delay.
    tower->AppearState = -generic::random_utils::NextFloat();
  }
  // This has to follow the loop: SetTowerOwn adds nothing to the group while the tower's old Own
  // flag is set, and the loop would clear the new mark.
  SetTowerOwn(GetCharacterTower(_player.Get()));
}

// Scenario operations.

generic::Steps TinyPyramidGame::TouchTower(generic::Ref<TinyPyramidTower> tower, platform::Curve curve) {
  while (tower && tower->Appearing) co_yield generic::NextFrame();
  if (!tower) co_return;
  // The curve gives offsets from the height at the start, and SetSelectedHigh still applies the
  // neighbour and range rules to the result.
  const float h = tower->High;
  const float end = curve.Empty() ? 0 : curve.Keys().back().time;
  float p = 0;
  while (tower && OwnerNode().ActiveInHierarchy()) {
    _selected = tower;
    SetSelectedHigh(h + curve.Evaluate(p));
    if (TinyAdsCanvas* canvas = _canvas.Get()) canvas->SetPointerPosition(TowerPointerPos(tower.Get()), 0, 0);
    p += FrameTime();
    co_yield generic::NextFrame();
    // The test comes after the move, so at least one frame is played even when the curve has no
    // keys.
    if (p >= end) break;
  }
  // ProcessTowers settles the tower on its Level from here on.
  _selected.Reset();
}

generic::Steps TinyPyramidGame::PointerToTower(glm::ivec2 cell) {
  co_yield PointerToTower(GetTower(cell), 1);
}

generic::Steps TinyPyramidGame::PointerToTower(generic::Ref<TinyPyramidTower> tower, float s) {
  TinyAdsCanvas* canvas = _canvas.Get();
  // A cell off the board arrives here as a null tower, and the routine ends without moving the
  // pointer.
  if (canvas == nullptr || !tower) co_return;
  glm::vec3 at = TowerPointerPos(tower.Get());
  // The move and the turn run side by side, and the routine ends when both are done. Turning to
  // 350 degrees is the same as a tilt of -10.
  co_yield generic::Wait::All(canvas->MovePointerRoutine(at, 0.0041F * s, 0.04F * s),
                              canvas->RotatePointerRoutine({0, 0, 350}, 1.3F * s, 0.04F * s));
}

glm::vec3 TinyPyramidGame::TowerPointerPos(const TinyPyramidTower* tower) const {
  if (tower == nullptr) return glm::vec3(0);
  // The pointer aims half a cell to the side of the tower's middle.
  return TouchToPointer(tower->OwnerNode().Position() + glm::vec3(0.5F, 0, 0));
}

glm::vec3 TinyPyramidGame::TouchToPointer(glm::vec3 point) const {
  TinyAdsCanvas* canvas = _canvas.Get();
  platform::Camera* camera = _camera.Get();
  if (canvas == nullptr || camera == nullptr) return glm::vec3(0);
  return canvas->TouchToPointer(point, *camera);
}

void TinyPyramidGame::TogglePointer(bool value, bool routine) {
  TinyAdsCanvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  if (!routine)
    canvas->TogglePointer(value);
  else
    _routines.Add(canvas->TogglePointerRoutine(value ? 0.0F : 1.0F, value ? 1.0F : 0.0F, value, 1));
}

generic::Steps TinyPyramidGame::TowerPositionRoutine(generic::Ref<TinyPyramidTower> tower, int,
                                                     platform::Curve curve) {
  _selected = tower;
  const float end = curve.Empty() ? 0 : curve.Keys().back().time;
  float p = 0;
  while (tower) {
    p += FrameTime();
    // Unlike TouchTower, the curve gives the height itself and no neighbour is checked. The
    // selection stays set at the end, which keeps ProcessTowers from pulling the tower back to its
    // Level.
    tower->High = curve.Evaluate(p);
    if (p > end) co_return;
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::onboarding
