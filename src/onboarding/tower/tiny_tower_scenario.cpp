#include "onboarding/tower/tiny_tower_scenario.h"

#include <algorithm>
#include <cmath>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::onboarding {

namespace {
float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }
}  // namespace

void TinyTowerScenario::Describe(platform::Fields<TinyTowerScenario>& f) {
  f.Optional("Level", &TinyTowerScenario::Level)
      .Optional("LevelParts", &TinyTowerScenario::LevelParts)
      .Optional("Objs", &TinyTowerScenario::Objs)
      .Optional("TowerDist", &TinyTowerScenario::TowerDist);
}

void TinyTowerScenario::Init(TinyTowerGame& t) {
  _tg = &t;
  OwnerNode().SetParent(&t.OwnerNode(), true);
  for (const platform::TemplateRef& part : LevelParts)
    if (part) part.Instantiate(&OwnerNode());
  for (const auto& root : t._towerRoots)
    if (platform::Node* node = root.Get()) node->SetLocalPosition(node->LocalPosition() * TowerDist);
}

void TinyTowerScenario::Upd() {
  if (TinyTowerGame* game = _tg.Get()) game->ProcessSelect();
}

generic::Steps TinyTowerScenario::Routine() { co_yield generic::NextFrame(); }

TowerCharacter* TinyTowerScenario::AddCharacter(const platform::TemplateRef& t,
                                                const std::optional<TowerCharacterData>& data,
                                                TowerLevel* level) {
  TinyTowerGame* game = _tg.Get();
  if (!data || game == nullptr) return nullptr;
  TowerCharacter* character = game->AddCharacter(t, data->Type, data->Counter, level, data->Variant);
  if (character != nullptr) {
    platform::Node& node = character->OwnerNode();
    node.SetPosition(node.Position() + glm::vec3(data->Shift, 0, 0));
  }
  return character;
}

void TinyTowerScenario::SetTowerData(int index, int count, bool top,
                                     const std::function<void(int, TowerLevel&)>& added) {
  TinyTowerGame* game = _tg.Get();
  Tower* tower = game != nullptr ? game->TowerAt(index) : nullptr;
  if (tower == nullptr) return;
  for (int i = 0; i < count; ++i) {
    TowerLevelVariant variant = i == 0           ? TowerLevelVariant::Bottom
                                : i == count - 1 ? (top ? TowerLevelVariant::TopBoss : TowerLevelVariant::Top)
                                                 : TowerLevelVariant::Normal;
    TowerLevel* level = game->AddLevel(Level, variant);
    if (level == nullptr) return;
    if (added) added(i, *level);
    tower->AddLevel(*level);
  }
}

TinyTowerScenarioClicker::TinyTowerScenarioClicker() {
  using D = TowerCharacterData;
  auto one = [](int counter, int variant, float shift) {
    return TowerLevelPair{D::OpponentCounter(counter, variant, shift), std::nullopt};
  };
  auto two = [](int c1, int v1, float s1, int c2, int v2, float s2) {
    return TowerLevelPair{D::OpponentCounter(c1, v1, s1), D::OpponentCounter(c2, v2, s2)};
  };
  _opponents = {one(8, 1, 0),
                one(14, 0, 0),
                one(4, 0, 0),
                two(12, 0, 0.29F, 26, 1, 0.19F),
                one(33, 0, 0),
                one(1000, 0, 0),
                two(301, 1, 0.31F, 199, 2, 0.19F),
                one(100, 0, 0),
                two(599, 1, 0.1F, 700, 2, 0.33F),
                one(3000, 0, 0)};
}

void TinyTowerScenarioClicker::Describe(platform::Fields<TinyTowerScenarioClicker>& f) {
  f.Optional("Player", &TinyTowerScenarioClicker::Player)
      .Optional("Skeleton", &TinyTowerScenarioClicker::Skeleton)
      .Optional("Drow", &TinyTowerScenarioClicker::Drow)
      .Optional("pointerTravel", &TinyTowerScenarioClicker::_pointerTravel)
      .Optional("pointerPress", &TinyTowerScenarioClicker::_pointerPress);
}

void TinyTowerScenarioClicker::Awake() {
  if (PointerCurves.empty()) PointerCurves = {_pointerTravel, _pointerPress};
}

void TinyTowerScenarioClicker::Init(TinyTowerGame& t) {
  TinyTowerScenario::Init(t);
  Initialize();
}

void TinyTowerScenarioClicker::Initialize() {
  SetTowerData(0, 3, false, [this](int i, TowerLevel& level) {
    if (i == 0) AddCharacter(Player, TowerCharacterData::Init(TowerCharacterType::Player, 5, 0, 0), &level);
  });
  const int rows = static_cast<int>(_opponents.size());
  const glm::vec2 screen = engine::screen::Size();
  _landscape = screen.y > 0 && screen.x / screen.y > 1;
  SetTowerData(1, rows + 1, true, [this, rows](int i, TowerLevel& level) {
    if (i < rows) {
      const TowerLevelPair& row = _opponents[static_cast<std::size_t>(i)];
      TowerCharacter* right = AddCharacter(Skeleton, row.first, &level);
      TowerCharacter* left = AddCharacter(Skeleton, row.second, &level);
      // The wide screen draws the storeys small against its height: there the right one of two opponents
      // of a storey stands further into the storey's free right half, so that each number has the room
      // of its plate and the two plates do not meet. The left one, which is fought first, keeps its place.
      if (_landscape && right != nullptr && left != nullptr) {
        platform::Node& r = right->OwnerNode();
        const float lack = WidePairSpacing - (r.LocalPosition().x - left->OwnerNode().LocalPosition().x);
        if (lack > 0) r.SetLocalPosition(r.LocalPosition() + glm::vec3(lack, 0, 0));
      }
    } else {
      AddCharacter(Drow, TowerCharacterData::Init(TowerCharacterType::Target, 0, 0, -0.419F), &level);
    }
  });
}

glm::vec3 TinyTowerScenarioClicker::WholeTowersView(TinyTowerGame& game, float x) {
  // What stands over the top storey: its figures and their numbers on their plates.
  constexpr float figures = 1.0F;
  constexpr float ground = -0.35F;
  constexpr float margin = 1.06F;
  float top = 0;
  float near = 0;
  for (const Tower& tower : game.TowerList())
    for (const auto& ref : tower.LevelList())
      if (const TowerLevel* level = ref.Get(); level != nullptr && level->OwnerNode().ActiveInHierarchy()) {
        top = std::max(top, level->OwnerNode().Position().y + level->Height() + figures);
        near = std::min(near, level->OwnerNode().Position().z);
      }
  const float middle = (top + ground) / 2;
  platform::Camera* camera = game.GameCamera();
  if (camera == nullptr) return {x, middle, near - 10};
  // Seen straight on, the towers' height on the screen goes as one over the distance: measured from one
  // distance, the one that fills the screen's height but for the margin follows.
  constexpr float probe = 10;
  game.SetCameraPosition({x, middle, near - probe});
  const float seen = std::abs(camera->WorldToScreenPoint({x, top, near}).y -
                              camera->WorldToScreenPoint({x, ground, near}).y);
  const float room = camera->PixelRect().height / margin;
  return {x, middle, near - (seen > 0 && room > 0 ? probe * seen / room : probe)};
}

void TinyTowerScenarioClicker::Upd() {
  TinyTowerScenario::Upd();
  // On the wide screen the tower fills its height as it shrinks: as storeys collapse, the camera eases
  // in to the view that shows what stands whole, settling during the fight that follows, and holds still
  // while a character is carried, whose drop the pointer's ray decides. The tall screen keeps the view
  // it opened with.
  TinyTowerGame* game = _tg.Get();
  if (!_landscape || !_framed || game == nullptr || game->Selected() != nullptr) return;
  float top = 0;
  float near = 0;
  for (const Tower& tower : game->TowerList())
    for (const auto& ref : tower.LevelList())
      if (const TowerLevel* level = ref.Get(); level != nullptr && level->OwnerNode().ActiveInHierarchy()) {
        top = std::max(top, level->OwnerNode().Position().y + level->Height());
        near = std::min(near, level->OwnerNode().Position().z);
      }
  if (top != _framedTop) {
    _framedTop = top;
    const glm::vec3 now = game->CameraPosition();
    _view = WholeTowersView(*game, _viewX);
    game->SetCameraPosition(now);
    // The last storeys are not drawn as a close-up: the board comes in to at most a scale of its own,
    // and there stands on the ground at the screen's foot as it opened, the room left over above it.
    const float farthest = near - (near - _opened.z) / WideMostCloser;
    if (_view.z > farthest) {
      constexpr float ground = -0.35F;
      _view.z = farthest;
      _view.y = ground + (_opened.y - ground) / WideMostCloser;
    }
  }
  const glm::vec3 now = game->CameraPosition();
  if (now == _view) return;
  // About a third of a second to settle, whatever the frame rate.
  const float step = std::min(1.0F, FrameTime() * 6);
  const glm::vec3 next = glm::length(_view - now) < 0.01F ? _view : now + (_view - now) * step;
  game->SetCameraPosition(next);
}

bool TinyTowerScenarioClicker::Idle() const {
  TinyTowerGame* game = _tg.Get();
  return game != nullptr && game->Selected() == nullptr && !game->Battling();
}

generic::Steps TinyTowerScenarioClicker::Routine() {
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr) co_return;
  // A unit right of the player's character, as the hint has it, but at the towers' middle height and as
  // far from them as shows them whole, from the ground to the figures on the boss's storey, in both
  // layouts: at the hint's own height and distance the wide screen cut the towers at its top and the tall
  // one the boss's head.
  const float x = game->GetCharacterTargeting(TowerCharacterType::Player).x + 1;
  game->SetCameraPosition(WholeTowersView(*game, x));
  generic::Ref<TowerCharacter> player = game->GetCharacter(TowerCharacterType::Player);
  co_yield generic::Wait::ScaledSeconds(1.0F);
  // Again once the screen has given the camera its size, which a scene loaded this frame may lack.
  game = _tg.Get();
  if (game == nullptr) co_return;
  _view = WholeTowersView(*game, x);
  _opened = _view;
  game->SetCameraPosition(_view);
  _viewX = x;
  _framed = true;
  while (OwnerNode().ActiveInHierarchy()) {
    co_yield generic::Wait::ScaledSeconds(3.0F);
    game = _tg.Get();
    if (game == nullptr || game->TowerList().size() < 2) co_return;
    co_yield CharacterPointerRoutine(player, game->GetOpponent(game->TowerList()[1]), glm::vec3(0, 0.25F, 0));
  }
}

generic::Steps TinyTowerScenarioClicker::CharacterPointerRoutine(generic::Ref<TowerCharacter> p,
                                                                 generic::Ref<TowerCharacter> t,
                                                                 glm::vec3 pos) {
  while (_tg && !Idle()) co_yield generic::NextFrame();
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr || game->IsCompleted() || !p || !t) co_return;
  TinyAdsCanvas* overlay = game->Overlay();
  if (overlay == nullptr) co_return;
  glm::vec3 s = game->TouchToPointer(p->OwnerNode().Position() + pos);
  overlay->SetPointerPosition(s, 0, 0);
  co_yield overlay->TogglePointerRoutine(0, 1, true, 1);
  while (true) {
    game = _tg.Get();
    overlay = game != nullptr ? game->Overlay() : nullptr;
    if (overlay == nullptr) co_return;
    if (Idle() && p && t && p->GetCounter() > 0 && t->GetCounter() > 0) {
      co_yield Pointer(s, game->TouchToPointer(t->OwnerNode().Position() + pos));
    } else {
      co_yield overlay->TogglePointerRoutine(1, 0, false, 3);
      co_return;
    }
  }
}

generic::Steps TinyTowerScenarioClicker::Pointer(glm::vec3 pos, glm::vec3 tar) {
  TinyTowerGame* game = _tg.Get();
  TinyAdsCanvas* overlay = game != nullptr ? game->Overlay() : nullptr;
  if (overlay == nullptr || PointerCurves.size() < 2) co_return;
  const platform::Curve travel = PointerCurves[0];
  const platform::Curve press = PointerCurves[1];
  const float end = travel.Empty() ? 0 : travel.Keys().back().time;
  auto place = [&](float p) {
    float f = std::clamp(travel.Evaluate(p), 0.0F, 1.0F);
    if (TinyAdsCanvas* o = _tg ? _tg->Overlay() : nullptr) o->SetPointerPosition(pos + (tar - pos) * f, 0, 0);
  };
  overlay->SetPointerZ(0);
  float p = 0;
  // Out to the opponent; a character taken in hand cuts it short.
  while (_tg && _tg->Selected() == nullptr) {
    place(p);
    p += FrameTime();
    if (p >= end) break;
    co_yield generic::NextFrame();
  }
  p = 0;
  // And back, three times as fast, pressing on the way.
  while (_tg) {
    if (_tg->Selected() != nullptr) co_return;
    place(end - p);
    if (TinyAdsCanvas* o = _tg->Overlay()) o->SetPointerZ(press.Evaluate(end - p));
    p += 3 * FrameTime();
    if (p >= end) co_return;
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::onboarding

namespace orvik::onboarding {

namespace {

using D = TowerCharacterData;

TowerLevelPair One(int character, int counter, int variant, float shift) {
  return TowerLevelPair{D::Opponent(character, counter, variant, shift), std::nullopt};
}

TowerLevelPair Two(int c1, int n1, int v1, float s1, int c2, int n2, int v2, float s2) {
  return TowerLevelPair{D::Opponent(c1, n1, v1, s1), D::Opponent(c2, n2, v2, s2)};
}

}  // namespace

TinyTowerScenario1::TinyTowerScenario1() {
  _opponentsList1 = {One(2, 29, 0, -0.1F), One(2, 2, 0, -0.15F),
                     One(2, 3, 1, 0),      Two(2, 14, 2, 0.28F, 2, 8, 1, 0.19F),
                     One(2, 199, 2, 0),    Two(2, 93, 2, 0.23F, 2, 54, 1, 0.18F),
                     One(2, 648, 2, 0),    One(2, 398, 0, 0.28F),
                     One(2, 52781, 2, 0),  One(2, 25344, 1, 0),
                     One(2, 1450, 2, 0),   Two(2, 3899, 0, 0.19F, 2, 5223, 2, 0.14F),
                     One(2, 2891, 2, 0),   One(2, 14859, 1, 0),
                     One(3, 50000, 1, 0)};
  _opponentsList2 = {Two(2, 1000, 0, 0, 2, 100, 1, 0),   One(3, 50500, 0, -0.2F),
                     Two(2, 1500, 0, 0, 2, 12000, 1, 0), One(3, 25000, 1, 0.1F),
                     Two(2, 10000, 0, 0, 2, 1200, 1, 0), Two(3, 59000, 0, 0.25F, 3, 99000, 1, 0.05F),
                     Two(2, 5500, 0, 0, 2, 9900, 1, 0),  One(5, 150000, 0, -0.2F)};
  _opponentsList3 = {Two(2, 1000, 0, 0, 2, 500, 0, 0),
                     Two(2, 350, 1, 0, 3, 1000, 0, 0),
                     One(5, 3131, 0, 0),
                     Two(2, 3000, 1, 0, 2, 5000, 2, 0),
                     Two(2, 1400, 0, 0, 2, 1900, 2, 0),
                     One(3, 10300, 0, 0),
                     Two(3, 12000, 0, 0.25F, 3, 18000, 1, 0.05F),
                     One(5, 14000, 1, -0.2F),
                     One(5, 21550, 0, -0.28F),
                     Two(2, 10900, 0, 0, 2, 20000, 2, 0),
                     One(2, 100000, 2, -0.2F),
                     One(3, 155000, 0, 0),
                     Two(2, 259500, 0, 0.1F, 3, 370880, 1, 0.2F),
                     One(3, 330000, 1, -0.2F),
                     One(5, 600100, 1, -0.2F),
                     Two(2, 540300, 0, 0, 2, 200450, 0, 0),
                     One(3, 1190000, 0, 0),
                     Two(3, 160000, 0, 0.25F, 3, 190000, 1, 0.05F),
                     One(5, 1000000, 0, -0.2F)};
}

void TinyTowerScenario1::Describe(platform::Fields<TinyTowerScenario1>& f) {
  f.Optional("Characters", &TinyTowerScenario1::Characters)
      .Optional("InitPlayerCounter", &TinyTowerScenario1::InitPlayerCounter)
      .Optional("playerFallMove", &TinyTowerScenario1::_playerFallMove)
      .Optional("vectors", &TinyTowerScenario1::_vectors);
}

const std::vector<TowerLevelPair>& TinyTowerScenario1::OpponentsList(int tower) const {
  return tower == 1 ? _opponentsList1 : tower == 2 ? _opponentsList2 : _opponentsList3;
}

void TinyTowerScenario1::Init(TinyTowerGame& t) {
  TinyTowerScenario::Init(t);
  glm::vec2 screen = engine::screen::Size();
  _landscape = screen.y > 0 && screen.x / screen.y > 1;
  if (t.CloseViewVersion) t.SetCameraFov(19.9F);
  Layout();
}

void TinyTowerScenario1::Upd() {
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr) return;
  game->ProcessSelect();
  game->ProcessCamera(TinyTowerGame::CameraLerp, TinyTowerGame::CameraMove);
}

TowerCharacter* TinyTowerScenario1::AddCharacter(const std::optional<TowerCharacterData>& data,
                                                 TowerLevel* level) {
  if (!data || data->Character < 0 || data->Character >= static_cast<int>(Characters.size())) return nullptr;
  return TinyTowerScenario::AddCharacter(Characters[static_cast<std::size_t>(data->Character)], data, level);
}

platform::TemplateRef TinyTowerScenario1::Rays() const {
  // Scene objects are picked by name; a template's name is its file's, in lower case.
  for (const platform::TemplateRef& obj : Objs) {
    const std::string& name = obj.Name();
    std::size_t slash = name.rfind('/');
    if (obj && name.substr(slash == std::string::npos ? 0 : slash + 1) == "rays") return obj;
  }
  return {};
}

float TinyTowerScenario1::TowerRootX(int index) const {
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr || index < 0 || index >= static_cast<int>(game->_towerRoots.size())) return 0;
  platform::Node* root = game->_towerRoots[static_cast<std::size_t>(index)].Get();
  return root != nullptr ? root->Position().x : 0;
}

TowerLevel* TinyTowerScenario1::AddRow(Tower& tower, TowerLevelVariant variant, const TowerLevelPair* row) {
  TinyTowerGame* game = _tg.Get();
  TowerLevel* level = game != nullptr ? game->AddLevel(Level, variant) : nullptr;
  if (level == nullptr) return nullptr;
  tower.AddLevel(*level);
  if (row != nullptr) {
    AddCharacter(row->first, level);
    AddCharacter(row->second, level);
  }
  return level;
}

void TinyTowerScenario1::Layout() {
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr) return;
  const platform::TemplateRef rays = Rays();
  auto shiftRoot = [&](int index, float dx) {
    Tower* tower = game->TowerAt(index);
    if (platform::Node* root = tower != nullptr ? tower->Root() : nullptr)
      root->SetPosition(root->Position() + glm::vec3(dx, 0, 0));
  };
  auto rows = [&](int index, const std::vector<TowerLevelPair>& list, bool lastIsTop) {
    Tower* tower = game->TowerAt(index);
    if (tower == nullptr) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      TowerLevelVariant variant = i == 0                              ? TowerLevelVariant::Bottom
                                  : lastIsTop && i + 1 == list.size() ? TowerLevelVariant::Top
                                                                      : TowerLevelVariant::Normal;
      AddRow(*tower, variant, &list[i]);
    }
  };

  // The home tower: the bonus between an empty floor and an empty top.
  if (_landscape) shiftRoot(0, -0.4F);
  if (Tower* home = game->TowerAt(0)) {
    AddRow(*home, TowerLevelVariant::Bottom, nullptr);
    if (TowerLevel* level = AddRow(*home, TowerLevelVariant::Normal, nullptr))
      _bonus = AddCharacter(D::Init(TowerCharacterType::Bonus, 1, 1, 0, 0), level);
    AddRow(*home, TowerLevelVariant::Top, nullptr);
  }

  // The boss's tower, with the player beside the boss on its top.
  if (_landscape) shiftRoot(1, 0.4F);
  rows(1, _opponentsList1, false);
  if (Tower* tower = game->TowerAt(1)) {
    if (TowerLevel* top = game->AddLevel(Level, TowerLevelVariant::TopBoss)) {
      game->AddLevelObj(top, rays, glm::vec3(0));
      tower->AddLevel(*top);
      // The boss takes its place beside the player before the player's own shift, so that both stand
      // on the top storey: a boss beyond the storey's reach would leave it counted as empty.
      _player = AddCharacter(D::Init(TowerCharacterType::Player, 0, 0, 0, 0), top);
      _boss = AddCharacter(D::Opponent(4, 100000, 0, 0), top);
      if (TowerCharacter* boss = _boss.Get())
        boss->OwnerNode().SetPosition(boss->OwnerNode().Position() + glm::vec3(0.1F, 0, 0));
      if (TowerCharacter* player = _player.Get())
        player->OwnerNode().SetPosition(player->OwnerNode().Position() + glm::vec3(-1.2F, 0, 0));
    }
  }
  if (_landscape) return;

  rows(2, _opponentsList2, true);
  rows(3, _opponentsList3, false);
  if (Tower* tower = game->TowerAt(3)) {
    if (TowerLevel* top = game->AddLevel(Level, TowerLevelVariant::TopBoss)) {
      game->AddLevelObj(top, rays, glm::vec3(0));
      tower->AddLevel(*top);
      AddCharacter(D::Opponent(6, 1000000000, 0, -0.5F), top);
    }
  }
}

generic::Steps TinyTowerScenario1::PointerToCharacter() {
  TinyTowerGame* game = _tg.Get();
  TinyAdsCanvas* overlay = game != nullptr ? game->Overlay() : nullptr;
  if (overlay == nullptr) co_return;
  generic::Ref<TinyTowerGame> tg = game;
  co_yield generic::Wait::All(
      overlay->MovePointerRoutine(
          [tg] {
            return tg ? tg->TouchToPointer(tg->GetCharacterTargeting(TowerCharacterType::Player))
                      : glm::vec3(0);
          },
          0.0041F, 0.04F),
      overlay->RotatePointerRoutine(glm::vec3(0, 0, 350), 1.3F, 0.04F));
}

generic::Steps TinyTowerScenario1::PointerToCorner(glm::vec3 t) {
  TinyTowerGame* game = _tg.Get();
  TinyAdsCanvas* overlay = game != nullptr ? game->Overlay() : nullptr;
  if (overlay == nullptr) co_return;
  co_yield generic::Wait::All(overlay->MovePointerRelativeRoutine(t, 0.0052F, 0.054F),
                              overlay->RotatePointerRoutine(glm::vec3(0, 0, 300), 1.3F, 0.04F));
}

generic::Steps TinyTowerScenario1::Routine() {
  generic::Ref<TinyTowerGame> game = _tg;
  if (!game || !_player) co_return;
  const glm::vec3 d = game->CloseViewVersion ? glm::vec3(0, 0.45F, -10) : glm::vec3(0, 1, -10);
  const glm::vec3 e = _landscape ? glm::vec3(0.95F, 0, 2) : glm::vec3(0.95F, 0, -1.9F);
  generic::Ref<TowerCharacter> player = _player;

  // The opening: the boss strikes and the player's character is knocked off the top.
  game->SetCameraPosition(game->GetCharacterTargeting(TowerCharacterType::Player) + d + e +
                          glm::vec3(-0.15F, 0, 0));
  player->Play("idle2");
  co_yield generic::Wait::ScaledSeconds(1.0F);
  if (TowerCharacter* boss = _boss.Get()) co_yield boss->AttackRoutine(true);
  if (!game || !player) co_return;
  game->SetCameraTarget(&player->OwnerNode(), d + e + glm::vec3(0.5F, 0, -1.9F));
  player->SetSpeed(glm::vec3(0, 4, 0));
  player->ToggleObjs(false);
  co_yield player->FallRoutine(3, _playerFallMove, _landscape ? 1.7F : 1.0F);
  if (!game || !player) co_return;
  player->ToggleObjs(true);
  co_yield player->PlayEffect("ground_dust", 0);
  if (!game || !player) co_return;

  // The overview, and the first lesson.
  game->SetCameraShake(5);
  game->SetCameraTarget(nullptr, d + (_vectors.empty() ? glm::vec3(0) : _vectors[0]));
  player->Play("idle3");
  co_yield game->MoveCamera(
      glm::vec3((TowerRootX(0) + TowerRootX(1)) / 2, _landscape ? 1.9F : 3.9F, _landscape ? -1.9F : -11.97F),
      0.0125F, 0.01F);
  if (!game || !player) co_return;
  player->SetInitCounter(InitPlayerCounter, true);
  if (TinyAdsCanvas* overlay = game->Overlay()) overlay->RotatePointer(glm::vec3(0, 0, 350), 1, 1);
  game->TogglePointer(true, true);
  co_yield PointerToCharacter();
  co_yield generic::Wait::Seconds(0.1F);
  if (!game || !player) co_return;
  co_yield game->CharacterToLevelRoutine(1, 2);
  co_yield PointerToCorner(glm::vec3(0.52F, 0.25F, 0));
  if (!game || !player) co_return;
  co_yield game->PlaceCharacter(player, false);
  co_yield generic::Wait::ScaledSeconds(0.61F);
  if (!game || !player) co_return;
  if (TinyAdsCanvas* overlay = game->Overlay())
    co_yield overlay->MovePointerRoutine(
        [game] {
          return game ? game->TouchToPointer(game->GetCharacterTargeting(TowerCharacterType::Player))
                      : glm::vec3(0);
        },
        0.018F, 0.02F);
  if (!game || !player) co_return;

  // The bonus on the home tower.
  co_yield game->CharacterToLevelRoutine(0, 1);
  co_yield PointerToCorner(_landscape ? glm::vec3(0.5F, 0.25F, 0) : glm::vec3(0.25F, 0.125F, 0));
  if (!game || !player) co_return;
  {
    std::vector<generic::EnumeratorPtr> parallel;
    parallel.push_back(generic::MakeEnumerator(game->PlaceCharacter(player, false)));
    if (TowerCharacter* bonus = _bonus.Get())
      parallel.push_back(generic::MakeEnumerator(
          bonus->SpawnEffect("chest_dust", bonus->OwnerNode().Position() + glm::vec3(0, 0.4F, -0.4F), 0.5F)));
    parallel.push_back(generic::MakeEnumerator(player->PlayEffect("LevelUp", 0.5F)));
    co_yield generic::Wait::All(std::move(parallel));
  }
  if (!game || !player) co_return;
  player->SetVariant(1);
  co_yield generic::Wait::ScaledSeconds(0.19F);

  // Four more fights up the boss's tower.
  for (int pass = 0; pass < 4; ++pass) {
    if (!game || !player) co_return;
    co_yield PointerToCharacter();
    if (!game || !player) co_return;
    co_yield game->CharacterToLevelRoutine(1, pass == 0 ? 1 : 2);
    co_yield PointerToCorner(_landscape ? glm::vec3(0.5F, 0.25F, 0) : glm::vec3(0.25F, 0.25F, 0));
    if (!game || !player) co_return;
    co_yield game->PlaceCharacter(player, false);
  }
  if (!game) co_return;

  // The camera pulls back over the whole field.
  game->TogglePointer(false, true);
  // Over the middle of the four towers in the tall layout, over the boss's tower in the wide one.
  float middle = (TowerRootX(0) + TowerRootX(1) + TowerRootX(2) + TowerRootX(3)) / 4;
  glm::vec3 goal = _landscape ? glm::vec3(TowerRootX(1), 12, -3) : glm::vec3(middle, 14.9F, -17.95F);
  co_yield generic::Wait::All(game->MoveCamera(goal, 0.0125F, 0.0109F),
                              PointerToCorner(_landscape ? glm::vec3(0.4F, 0, 0) : glm::vec3(-0.25F, 0, 0)));
  _played = true;
}

}  // namespace orvik::onboarding
