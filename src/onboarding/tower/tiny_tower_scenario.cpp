#include "onboarding/tower/tiny_tower_scenario.h"

#include <algorithm>

#include "engine/orientation/orientation.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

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
  SetTowerData(1, rows + 1, true, [this, rows](int i, TowerLevel& level) {
    if (i < rows) {
      const TowerLevelPair& row = _opponents[static_cast<std::size_t>(i)];
      AddCharacter(Skeleton, row.first, &level);
      AddCharacter(Skeleton, row.second, &level);
    } else {
      AddCharacter(Drow, TowerCharacterData::Init(TowerCharacterType::Target, 0, 0, -0.419F), &level);
    }
  });
}

bool TinyTowerScenarioClicker::Idle() const {
  TinyTowerGame* game = _tg.Get();
  return game != nullptr && game->Selected() == nullptr && !game->Battling();
}

generic::Steps TinyTowerScenarioClicker::Routine() {
  TinyTowerGame* game = _tg.Get();
  if (game == nullptr) co_return;
  const float r = engine::OR::GetScreenRatio();
  const bool portrait = engine::OR::Portrait();
  glm::vec3 offset(1, portrait ? r + 1.9F : 1.9F, portrait ? (r - 1) * -9 - 10.5F : -10.0F);
  game->SetCameraPosition(game->GetCharacterTargeting(TowerCharacterType::Player) + offset);
  generic::Ref<TowerCharacter> player = game->GetCharacter(TowerCharacterType::Player);
  co_yield generic::Wait::ScaledSeconds(1.0F);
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
