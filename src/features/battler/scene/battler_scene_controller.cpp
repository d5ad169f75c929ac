/*
 * Drives the battle screen from hidden to shown and back, and fills the slots of the loaded field
 * with card views. The expected order is a location loaded through the factory, InitCards to build
 * the slots and wire their cards, SetPositions to lay out the field, then SetDatas or SetSnapshots
 * to give the cards their data. BaseAction then turns an ability result into a queue of routines
 * that the caller plays. The slot index ties everything together: card roots, cards and executors
 * share it, attackers come first and defenders follow. Turning the scene off destroys the cards,
 * so the next battle starts from InitCards again.
 */
#include "features/battler/scene/battler_scene_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include "engine/pools/pool_manager.h"
#include "engine/prefabs/prefab_ref.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/actions/card_action.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/card/bonus_action.h"
#include "features/battler/card/card_text.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/card_state_effects.h"
#include "features/battler/overlay/battler_ui.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routines_queue.h"
#include "generic/routines/routines_set.h"
#include "model/chat/battle_chat.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/world/camera.h"
#include "ui/battler/bonus_menus.h"
#include "ui/screens/back_key.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;

// InitCards calls this only while no template is set and keeps what it returns, so a replacement
// has to be assigned before the first card is made.
std::function<const platform::Node*()> BattlerSceneController::CardTemplateLoader =
    []() -> const platform::Node* {
  if (const auto* prefab = engine::PrefabRef::GetPrefab("battlercard.xml", "battler")) return prefab;
  return ui::ViewRef::LoadTemplate("battle/card");
};

// Both are defined here rather than in the header because the unique_ptr members hold types the
// header only declares, and destroying them needs the full definitions.
BattlerSceneController::BattlerSceneController() = default;
BattlerSceneController::~BattlerSceneController() = default;

void BattlerSceneController::Describe(platform::Fields<BattlerSceneController>& f) {
  using Self = BattlerSceneController;
  // These three members are inherited, so their plain addresses would have the base's member
  // pointer type. The casts turn them into members of this class, as the field list expects.
  f.Optional("_root", static_cast<generic::Ref<platform::Node> Self::*>(&Self::_root))
      .Optional("_text", static_cast<generic::Ref<BattlerCardText> Self::*>(&Self::_text))
      .Optional("SkipParenting", static_cast<bool Self::*>(&Self::SkipParenting))
      .Required("_sceneRoot", &BattlerSceneController::_sceneRoot)
      .Required("_locations", &BattlerSceneController::_locations)
      .Required("_camera", &BattlerSceneController::_camera)
      .Optional("_appearInterval", &BattlerSceneController::_appearInterval)
      .Optional("_battlerUI", &BattlerSceneController::_battlerUI)
      .Optional("_bonusAction", &BattlerSceneController::_bonusAction)
      .Optional("PreloadEffects", &BattlerSceneController::PreloadEffects);
}

// Runs every frame so that a resized screen is followed. It leaves the viewport alone in the tall
// layout and when SetUpdateViewport has turned it off; a factory that has not settled on a layout
// counts as wide.
void BattlerSceneController::LateUpdate(const platform::FrameTime&) {
  auto* camera = _camera.Get();
  if (camera == nullptr || !_updateViewport) return;
  if (auto* factory = _locations.Get(); factory != nullptr && factory->Portrait.value_or(false)) return;
  const float w = static_cast<float>(engine::BaseGameCamera::ScreenWidth());
  const float h = static_cast<float>(engine::BaseGameCamera::ScreenHeight());
  if (!(w > 0) || !(h > 0)) return;
  camera->viewport = FieldViewport(w, h);
}

platform::Rect BattlerSceneController::FieldViewport(float w, float h) {
  // The game's viewport, as wide as twice its height and centred, but without the room it keeps for
  // the clicker's side and top panels: the battle's overlay covers them, and the field takes it all.
  if (!(w > 0) || !(h > 0)) return {0, 0, 1, 1};
  // On 1920 by 1080 the limit is 2160, so the field takes the full width and gives {0, 0, 1, 1}.
  // On 2400 by 1000 the width stops at 2000, which leaves 200 pixels at each side: x is about
  // 0.083 and the width about 0.833.
  const float width = std::min(w, 2 * h);
  return platform::Rect{(w - width) / 2 / w, 0, width / w, 1};
}

// Being a routine, it does nothing until it is stepped. Without an overlay only the waits and the
// blank frame remain.
generic::Steps BattlerSceneController::Fade(bool fadeOut, float duration) {
  co_yield generic::NextFrame();
  if (fadeOut) {
    if (auto* camera = _camera.Get()) {
      // The mask is kept across the wait and put back afterwards, because an empty culling mask
      // makes the camera draw no layer at all.
      const std::uint32_t mask = camera->cullingMask;
      camera->cullingMask = 0;
      co_yield generic::NextFrame();
      // The camera is looked up again since it may have gone during the frame's wait.
      if (auto* still = _camera.Get()) still->cullingMask = mask;
    }
  }
  if (auto* ui = _battlerUI.Get()) co_yield ui->Fade(fadeOut, duration);
}

// A scene switched on before its first frame stays on: _toggled is empty only while nobody has
// called Toggle.
void BattlerSceneController::Start() {
  // The scene starts hidden.
  if (!_toggled) Toggle(false);
}

// Null both without a factory and before a location is loaded, so callers test the result before
// using it.
BattlerLocation* BattlerSceneController::Location() const {
  return _locations ? _locations->Location.Get() : nullptr;
}

// This and the four loaders below only pass the request to the factory and do nothing when the
// scene has none. The cards are not touched, so InitCards has to follow to stand them on the new
// field.
void BattlerSceneController::LoadBattlerLocation() {
  if (_locations) _locations->LoadBattlerLocation();
}
void BattlerSceneController::LoadSiegeLocation(std::int32_t siegeId) {
  if (_locations) _locations->LoadLocation(siegeId);
}
void BattlerSceneController::LoadRealmLocation(const model::MissionId& id) {
  if (_locations) _locations->LoadRealmLocation(id);
}
void BattlerSceneController::LoadLabyrinthLocation() {
  if (_locations) _locations->LoadLabyrinthLocation();
}
void BattlerSceneController::LoadLocation(std::int32_t id, const platform::Node& prototype) {
  if (_locations) _locations->LoadLocation(id, prototype);
}

// The state is optional, so the first call does its work even for false; after that, asking for
// the current state changes nothing and returns false.
bool BattlerSceneController::Toggle(bool value) {
  if (_toggled && *_toggled == value) return false;
  if (value) {
    Initialize();
  } else {
    // Effects are stopped first because StopEffects walks _cards, which is emptied just below.
    StopEffects();
    for (const auto& card : _cards) {
      if (card) card->SetData(model::CardSnapshot(), nullptr, {SnapshotType::Animated, SnapshotType::Target});
    }
    // _cards refers to the same views as _initialCards, which also holds the spares of larger
    // battles; the nodes are therefore destroyed through the second list.
    _cards.clear();
    for (const auto& card : _initialCards) {
      if (card) card->OwnerNode().DestroyNow();
    }
    _initialCards.clear();
    // Cards hold raw pointers to these executors, so the executors go only after the cards.
    _executors.clear();
  }
  if (auto* root = _root.Get()) root->SetActive(value);
  if (auto* root = _sceneRoot.Get()) root->SetActive(value);
  if (auto* ui = _battlerUI.Get()) ui->Toggle(value);
  // The battle that wants its chat turns it on after every switch.
  if (_initialized) ToggleChat(false);
  _toggled = value;
  return true;
}

// Makes the chat at most once, and only with a chat factory, a panel and a strip. Otherwise _chat
// stays null and ToggleChat keeps both nodes hidden.
void BattlerSceneController::MakeChat() {
  auto* ui = _battlerUI.Get();
  if (_chat || BattleChats == nullptr || ui == nullptr || ui->BattleChat() == nullptr ||
      ui->ChatPreview() == nullptr)
    return;
  _chat = BattleChats->CreateBattleChat();
  if (!_chat) return;
  _chat->SetView(ui->BattleChat());
  // The preview's callback holds this raw pointer, which is good only as long as _chat owns the
  // chat.
  model::IBattleChat* chat = _chat.get();
  _chat->PreviewMediator().SetPreview(ui->ChatPreview(), [chat] { chat->Activate(); });
  if (BackKeys) {
    // The back key table may keep the consumer longer than the scene lives. The reference then
    // reads null and the consumer answers false, leaving the key unused.
    const generic::Ref<BattlerSceneController> self(this);
    BackKeys->AddConsumer([self] {
      BattlerSceneController* scene = self.Get();
      return scene != nullptr && scene->ExitView();
    });
  }
}

// The chat is switched off while it still exists, so its panel and strip are closed before their
// owner goes.
void BattlerSceneController::OnDispose() {
  if (!_chat) return;
  ToggleChat(false);
  _chat.reset();
}

void BattlerSceneController::ToggleChat(bool enable) {
  // SetPositions reads this flag to keep the field above the strip, so the chat has to be switched
  // before the field is laid out. The flag is kept even when no chat was made.
  _chatShown = enable;
  if (_chat) {
    model::IChatPreview& preview = _chat->PreviewMediator();
    preview.SetPreviewEnabled(enable);
    if (enable) {
      // An open panel gives the strip back itself when it closes.
      if (!_chat->IsActive()) preview.ActivatePreview();
    } else {
      // The panel closes first because closing it gives the strip back; the strip is then put
      // away. The other order could leave the strip showing.
      _chat->Deactivate();
      preview.DeactivatePreview();
    }
    return;
  }
  // Without a chat there is nothing to show, so both nodes are hidden even when enable is true.
  if (auto* ui = _battlerUI.Get()) {
    if (platform::Node* strip = ui->ChatPreview()) strip->SetActive(false);
    if (platform::Node* panel = ui->BattleChat()) panel->SetActive(false);
  }
}

// False leaves the key to others: it means the scene is hidden, has no chat, or the chat panel is
// not open.
bool BattlerSceneController::ExitView() {
  if (!IsShown() || !_chat || !_chat->IsActive()) return false;
  _chat->Deactivate();
  return true;
}

// Takes the first card's list of pooled objects as the pattern for all. A fixed count replaces
// each entry's count and the multiplier is ignored; otherwise the counts are multiplied, so an
// entry of 4 with a multiplier of 3 asks for 12.
void BattlerSceneController::Preload(std::size_t multiplier, std::optional<std::size_t> fixedCount) {
  if (PoolManager() == nullptr || _cards.empty() || !_cards.front()) return;
  auto data = _cards.front()->PoolPreloadData();
  for (auto& entry : data) {
    entry.ObjectCount = fixedCount ? static_cast<std::int32_t>(*fixedCount)
                                   : entry.ObjectCount * static_cast<std::int32_t>(multiplier);
  }
  PoolManager()->PreloadStacks(data, !SkipParenting);
}

// Runs once per scene. Toggle(true) calls it, so the pool, the factory's root and camera, and the
// chat are ready before the roots are switched on.
void BattlerSceneController::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // The scene makes a pool of its own only when none was given; PoolManager() prefers the given
  // one.
  if (Pool == nullptr && !_ownPool)
    _ownPool = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  if (PoolManager() != nullptr && _text) {
    const platform::Node& text = _text->OwnerNode();
    PoolManager()->PreloadStacks({engine::PoolPreloadData{&text, 10, 10}}, !SkipParenting);
  }
  if (!_cards.empty()) {
    // Half the number of cards, rounded down, is the multiplier: 5 cards give 2.
    Preload(static_cast<std::size_t>(std::floor(static_cast<float>(_cards.size()) * PreloadStacksRatio)),
            std::nullopt);
  }
  if (auto* factory = _locations.Get()) factory->Initialize(_sceneRoot.Get(), _camera.Get());
  if (auto* ui = _battlerUI.Get()) {
    // The overlay keeps this callback, so it holds a checked reference rather than the bare scene.
    generic::Ref<BattlerSceneController> self(this);
    ui->PanelClicked = [self](platform::PointerEventData& data) {
      if (auto* held = self.Get()) held->OnCardClick(data);
    };
  }
  MakeChat();
}

// Does nothing for an event already used, without a party widget, or before a field and its slots
// exist.
void BattlerSceneController::OnCardClick(platform::PointerEventData& data) {
  const platform::Camera* camera = _camera.Get();
  if (camera == nullptr || data.used || !PartyWidget || Location() == nullptr || _cardRoots.empty()) return;
  const platform::Ray ray = camera->ScreenPointToRay(data.position);
  const std::optional<std::size_t> slot = SlotUnderRay(ray);
  if (!slot) return;
  // SlotUnderRay returns only slots that hold a card, so the pointer needs no test here.
  const BattlerCard* card = _cards[*slot].Get();
  // The event stays unused when the widget declines the unit, so other handlers may still take it.
  if (ShowPartyWidget(card->TargetSnapshot().CardID)) data.used = true;
}

std::optional<std::size_t> BattlerSceneController::SlotUnderRay(const platform::Ray& ray) const {
  // A ray along the ground never meets it.
  if (std::abs(ray.direction.y) < 0.001F) return std::nullopt;
  std::optional<std::size_t> best;
  float bestSum = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < _cardRoots.size(); ++i) {
    const platform::Node* root = _cardRoots[i].Root.Get();
    if (root == nullptr) continue;
    const glm::vec3 position = root->Position();
    // Solves the ray for the height of this slot's root, so slots may stand at different heights.
    // From height 10 with a downward direction of -0.5, a root at height 0 is met at distance 20.
    const float distance = (position.y - ray.origin.y) / ray.direction.y;
    const glm::vec3 hit = ray.At(distance);
    const float dx = std::abs(hit.x - position.x);
    const float dz = std::abs(hit.z - position.z);
    // The reach is a half-width along each axis, so the area tapped is a square that grows with
    // the slot's scale: 2.1 to each side at scale 2.
    const float reach = 1.05F * _cardRoots[i].Scale;
    // Nearness is the sum of both offsets, not the straight distance. Offsets 0.5 and 0.3 give
    // 0.8, which beats an earlier 0.9 but not another 0.8.
    if (dx >= reach || dz >= reach || dx + dz >= bestSum) continue;
    // The list of cards can be shorter than the list of roots, for example when InitCards stopped
    // for want of a template.
    const BattlerCard* card = i < _cards.size() ? _cards[i].Get() : nullptr;
    if (card == nullptr) continue;
    const model::CardSnapshot target = card->TargetSnapshot();
    if (target.IsEmpty() || target.Hp() < 1) continue;
    best = i;
    bestSum = dx + dz;
  }
  return best;
}

// Needs a loaded location. The field is laid out even without an overlay or camera, but the
// alliance strips need both.
void BattlerSceneController::SetPositions() {
  auto* factory = _locations.Get();
  auto* location = Location();
  if (factory == nullptr || location == nullptr) return;
  auto* ui = _battlerUI.Get();
  const float w = static_cast<float>(engine::BaseGameCamera::ScreenWidth());
  const float h = static_cast<float>(engine::BaseGameCamera::ScreenHeight());
  auto* camera = _camera.Get();
  // The renderer gives the camera the screen's size as it draws; the field and the alliance strips are
  // measured before the first frame of the battle is drawn.
  if (camera != nullptr && w > 0 && h > 0) camera->SetScreenSize({w, h});
  const bool portrait = factory->Portrait.value_or(false);
  LayOutField(*location, camera, w, h, portrait, _chatShown && ui != nullptr ? ui->ChatPreview() : nullptr);
  if (ui == nullptr || camera == nullptr) return;
  if (portrait)
    FitAlliancesAboveField(*location, *camera, *ui);
  else
    FitAlliancesBesideField(*location, *camera, w, *ui);
}

void BattlerSceneController::FitAlliancesAboveField(const BattlerLocation& location,
                                                    const platform::Camera& camera, battler::BattlerUI& ui) {
  // The strips are laid out with the overlay, which may come after the field: each asks again for the
  // field's top within its columns whenever it is.
  const generic::Ref<const BattlerLocation> field(&location);
  const generic::Ref<const platform::Camera> eye(&camera);
  for (BattleBonusScroller* strip : {ui.BonusScrollerAttackers(), ui.BonusScrollerDefenders()}) {
    if (strip == nullptr) continue;
    strip->FitAbove([field, eye](float left, float right) -> std::optional<float> {
      if (!field || !eye) return std::nullopt;
      return field.Get()->TopBetween(*eye.Get(), left, right);
    });
  }
}

void BattlerSceneController::FitAlliancesBesideField(const BattlerLocation& location,
                                                     const platform::Camera& camera, float w,
                                                     battler::BattlerUI& ui) {
  // The attackers' strip is measured on the own side and the defenders' on the opposing side. A
  // side for which no room can be measured leaves its strip as it was.
  for (const bool own : {true, false}) {
    BattleBonusScroller* strip = own ? ui.BonusScrollerAttackers() : ui.BonusScrollerDefenders();
    if (strip == nullptr) continue;
    if (const std::optional<float> room = location.RoomBeside(camera, w, own)) strip->FitBeside(*room);
  }
}

void BattlerSceneController::LayOutField(BattlerLocation& location, const platform::Camera* camera, float w,
                                         float h, bool portrait, platform::Node* chatStrip) {
  // The tall field keeps its sides as authored, one above the other.
  const float aspect = portrait ? 0.0F : std::min(h > 0 ? w / h : 1.0F, 2.0F);
  float floor = 0;
  if (chatStrip != nullptr) {
    // The canvas measures in screen pixels from the bottom left, as the camera does.
    const platform::Rect strip = platform::RectTransform::Of(*chatStrip).WorldBounds();
    // A strip from 0 to 90 pixels puts the floor at 98; without a strip the floor stays 0.
    floor = strip.y + strip.height + ChatStripGap;
  }
  location.Lay(aspect, camera, floor);
}

// InitCards calls this after each card's Initialize. The scene's hooks are read when the card
// calls back, not copied here, so a hook set or replaced later still takes effect.
void BattlerSceneController::WireCard(BattlerCard& card, std::size_t slot) {
  // Subscribe returns the combined handler, so the result is assigned back to the event.
  card.OnHit = card.OnHit.Subscribe(generic::Handler<BattlerCard*, battler::CardHit>::Closure(
      this, [this](BattlerCard* c, battler::CardHit hit) { CardHit(c, hit); }));
  card.OnMiss = card.OnMiss.Subscribe(
      generic::Handler<BattlerCard*>::Closure(this, [this](BattlerCard* c) { CardMiss(c); }));
  card.OnCured = card.OnCured.Subscribe(generic::Handler<BattlerCard*, std::int64_t>::Closure(
      this, [this](BattlerCard* c, std::int64_t amount) { CardCure(c, amount); }));
  card.OnStrong = card.OnStrong.Subscribe(generic::Handler<BattlerCard*, battler::CardStrong>::Closure(
      this, [this](BattlerCard* c, battler::CardStrong strong) { CardStrong(c, strong); }));
  // These callbacks are stored in the card they point to, so the raw pointer does not outlive its
  // target while the card keeps them.
  BattlerCard* self = &card;
  card.OnSetData = [this, self](std::shared_ptr<const model::ICardData> data, SnapshotType type) {
    if (OnSetCardData) OnSetCardData(*self, std::move(data), type);
  };
  card.OnUpdateOwnerIcon = [this, self] {
    if (CardOwnerIconSetup) CardOwnerIconSetup(*self);
  };
  card.SearchOwnerID = [this](std::int32_t unitId) { return SearchCardOwnerId(unitId).value_or(""); };
  card.GetEffectInstanceFunc = [this, self](const EffectTemplate& t) {
    return GetActionEffectInstance(self, t);
  };
  card.GetMountpointFunc = [this, self](MountPoint mount) { return GetEffectMountpoint(*self, mount); };
  card.SkipEffectsFunc = [this] { return ShouldSkipEffects(); };
  card.GetLocationFunc = [this]() -> IBattlerLocation* { return Location(); };
  if (Executor != nullptr) {
    // Growing the vector moves only the owning pointers, not the executors, so those already
    // handed to other cards remain valid.
    if (_executors.size() <= slot) _executors.resize(slot + 1);
    // A slot keeps its executor until the scene is switched off: effects of the battle before may
    // still be waiting on it to be released.
    if (!_executors[slot]) _executors[slot] = std::make_unique<ClearableRoutineExecutorWrapper>(*Executor);
    card.EffectExecutor = _executors[slot].get();
  }
}

// Fills slots 0 to attackers - 1 from the own side and the rest from the opposing side: 3 against
// 5 gives slots 0 to 2 and 3 to 7. SetSnapshots and LeaveField rely on this order to tell the
// sides apart.
void BattlerSceneController::InitCards(std::int32_t attackers, std::int32_t defenders, bool allowCrowns) {
  BattlerLocation* location = Location();
  if (location == nullptr) return;
  _cardRoots.clear();
  _ownersCount = attackers;
  _opponentsCount = defenders;
  BattlerLocationSide* own = location->OwnSide();
  BattlerLocationSide* opponent = location->OpponentSide();
  // The points are counted before they are copied, since the ranges below would otherwise run past
  // the end of a side's list.
  if (own == nullptr || opponent == nullptr || attackers < 0 || defenders < 0 ||
      own->CardPoints().size() < static_cast<std::size_t>(attackers) ||
      opponent->CardPoints().size() < static_cast<std::size_t>(defenders))
    return;
  _cardRoots.assign(own->CardPoints().begin(), own->CardPoints().begin() + attackers);
  _cardRoots.insert(_cardRoots.end(), opponent->CardPoints().begin(),
                    opponent->CardPoints().begin() + defenders);
  _cards.clear();
  for (std::size_t i = 0; i < _cardRoots.size(); ++i) {
    // Views are reused between battles and made only for slots never needed since the scene was
    // switched on. After 8 slots, a battle of 6 makes none and leaves 2 spare; one of 10 then
    // makes 2 more.
    if (_initialCards.size() <= i) {
      if (_card == nullptr && CardTemplateLoader) _card = CardTemplateLoader();
      if (_card == nullptr) {
        framework::Logger::LogError("The battle card template is missing");
        return;
      }
      platform::Node& instance = platform::Instantiate(*_card, _cardRoots[i].Root.Get());
      instance.SetActive(true);
      _initialCards.emplace_back(instance.GetComponent<BattlerCard>());
    }
    BattlerCard* card = _initialCards[i].Get();
    if (card == nullptr) continue;
    char name[32];
    // The slot is written in hexadecimal, so slot 10 is named "BattlerCard #0a".
    std::snprintf(name, sizeof name, "BattlerCard #%02x", static_cast<unsigned>(i));
    card->OwnerNode().SetName(name);
    // A reused card may still hang on a root of the previous layout, so it is moved under the root
    // its slot has now.
    if (platform::Node* root = _cardRoots[i].Root.Get();
        root != nullptr && card->OwnerNode().Parent() != root)
      card->OwnerNode().SetParent(root, false);
    card->OwnerNode().SetLocalScale({1, 1, 1});
    card->Initialize(static_cast<std::int32_t>(i), PoolManager());
    if (auto* portrait = card->Portrait()) portrait->AllowCrown = allowCrowns;
    WireCard(*card, i);
    _cards.emplace_back(card);
  }
  // Spare views are taken off the field's slots and hidden. They are not in _cards, so data and
  // actions pass them by, yet they remain ready for a larger battle.
  for (std::size_t i = _cardRoots.size(); i < _initialCards.size(); ++i) {
    BattlerCard* card = _initialCards[i].Get();
    if (card == nullptr) continue;
    if (auto* root = _sceneRoot.Get()) card->InitialPoint().SetParent(root, false);
    card->Hide();
  }
  // The fixed count of 20 applies to each pooled entry, so the multiplier of 1 has no effect.
  if (PreloadEffects && !_cards.empty()) Preload(1, 20);
}

// The cards are left at their side's appear point, from where CardAppear brings each one in.
void BattlerSceneController::SetDatas(const std::vector<std::shared_ptr<const model::ICardData>>& datas,
                                      const std::vector<std::shared_ptr<const ICardInfo>>& infos) {
  std::vector<model::CardSnapshot> snapshots;
  snapshots.reserve(datas.size());
  for (const auto& data : datas) snapshots.push_back(model::CardSnapshot::FromBaseData(data));
  SetSnapshots(snapshots, infos, true);
}

void BattlerSceneController::SetSnapshots(const std::vector<model::CardSnapshot>& snapshots,
                                          const std::vector<std::shared_ptr<const ICardInfo>>& infos,
                                          bool appearPositions) {
  BattlerLocation* location = Location();
  if (location == nullptr) return;
  _ownerIdCache.clear();
  const std::vector<SnapshotType> both{SnapshotType::Animated, SnapshotType::Target};
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    BattlerCard* card = _cards[i].Get();
    if (card == nullptr) continue;
    const model::CardSnapshot s = i < snapshots.size() ? snapshots[i] : model::CardSnapshot();
    const std::shared_ptr<const ICardInfo> info = i < infos.size() ? infos[i] : nullptr;
    // Only a card with both data and info is shown at this point; an empty slot is not revealed.
    if (info != nullptr && !s.IsEmpty()) card->Show();
    const bool ownSide = i < static_cast<std::size_t>(_ownersCount);
    const float scale = i < _cardRoots.size() ? _cardRoots[i].Scale : 1.0F;
    card->SetScale(!ownSide, scale, false);
    card->OwnerNode().SetLocalPosition({0, 0, 0});
    BattlerLocationSide* side = ownSide ? location->OwnSide() : location->OpponentSide();
    platform::Node* appear = side != nullptr ? side->AppearPoint() : nullptr;
    // A card that is to appear starts at its side's appear point; without one, or when resuming a
    // battle in place, it stands on its slot at once.
    card->CardTransform().SetPosition(appearPositions && appear != nullptr ? appear->Position()
                                                                           : card->InitialPosition());
    // A slot beyond either list is logged and its card keeps its earlier data, while a slot listed
    // as empty is cleared.
    if (i < snapshots.size() && i < infos.size()) {
      if (info == nullptr || s.IsEmpty())
        card->SetData(model::CardSnapshot(), nullptr, both);
      else
        card->SetData(s, info, both);
    } else {
      framework::Logger::LogError("No data for card: " + std::to_string(i));
    }
    // Empty and fallen cards are hidden here only when they stand in place; otherwise CardAppear
    // hides them when their turn comes.
    if (!appearPositions && (card->TargetSnapshot().IsEmpty() || card->TargetSnapshot().Hp() < 1))
      card->Hide();
    if (CardOwnerIconSetup) CardOwnerIconSetup(*card);
  }
}

// An index outside the cards, or a card already gone, ends the routine without an error.
generic::Steps BattlerSceneController::CardAppear(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) co_return;
  generic::Ref<BattlerCard> card = _cards[static_cast<std::size_t>(index)];
  if (!card) co_return;
  BattlerCardAppearEffect* appear = card->AppearEffect();
  // An empty or fallen card is hidden but still brought to its place, so that it does not stay at
  // the appear point.
  if (card->TargetSnapshot().IsEmpty() || card->TargetSnapshot().Hp() < 1) {
    card->Hide();
    if (appear != nullptr)
      appear->Move(*card, nullptr);
    else
      card->CardTransform().SetPosition(card->InitialPosition());
    co_return;
  }
  card->Show();
  if (SkipEffects() || appear == nullptr) {
    card->CardTransform().SetPosition(card->InitialPosition());
    co_return;
  }
  co_yield appear->Movement(card, {}, false);
}

generic::Steps BattlerSceneController::StopStrong() {
  // The list is copied because the routine waits between cards, and the scene may rebuild or clear
  // _cards meanwhile. Each card is tested again when its turn comes.
  const CardList cards = _cards;
  for (const auto& card : cards) {
    if (!card) continue;
    BattlerCardStrongEffect* strong = card->StrongEffect();
    if (strong != nullptr && !SkipEffects()) co_yield strong->Stop();
  }
}

// The arguments are taken by value since the routine runs after BaseAction has returned, when
// references to its locals would be gone.
generic::Steps BattlerSceneController::LeaveField(generic::Ref<BattlerCard> card,
                                                  battle_engine::AbilityResultPtr result) {
  (void)result;
  if (!card) co_return;
  BattlerLocation* location = Location();
  const bool ownSide = card->Id >= 0 && card->Id < _ownersCount;
  BattlerLocationSide* side =
      location == nullptr ? nullptr : (ownSide ? location->OwnSide() : location->OpponentSide());
  platform::Node* appear = side != nullptr ? side->AppearPoint() : nullptr;
  if (BattlerCardAppearEffect* effect = card->AppearEffect();
      effect != nullptr && appear != nullptr && !SkipEffects())
    co_yield effect->Movement(card, generic::Ref<platform::Node>(appear), true);
  // The card may have been destroyed while the movement played.
  if (!card) co_return;
  card->Hide();
  // The view is emptied and its place and rotation reset, so the slot can take another unit
  // without traces of the one that left. The quaternion has w first and means no rotation.
  card->SetData(model::CardSnapshot(), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  card->OwnerNode().SetLocalPosition({0, 0, 0});
  card->CardTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  card->CardTransform().SetPosition(card->InitialPosition());
}

// Builds the routines without playing them. When no action is found the queue is still returned
// with duration 0, so a requested StopStrong is not lost.
CardAction BattlerSceneController::BaseAction(battle_engine::AbilityResultPtr result, std::int32_t id,
                                              bool stopStrong) {
  auto queue = std::make_shared<generic::RoutinesQueue>();
  if (stopStrong) queue->Enqueue(StopStrong());
  BattlerCard* card = id >= 0 && static_cast<std::size_t>(id) < _cards.size()
                          ? _cards[static_cast<std::size_t>(id)].Get()
                          : nullptr;
  if (card == nullptr || result == nullptr) return CardAction{nullptr, BattlerAction{queue, 0}};
  const AbilityType type = result->GetAbilityType();
  // Leaving the field has no action on the card and so no playback. It takes a fixed 0.3 on the
  // round's timeline, whatever the movement itself needs.
  if (type == AbilityType::ReturnToQueue || type == AbilityType::RunAway) {
    queue->Enqueue(LeaveField(generic::Ref<BattlerCard>(card), result));
    return CardAction{nullptr, BattlerAction{queue, 0.3F}};
  }
  IBattlerCardAction* action = card->GetAction(type, result->AbilityId());
  if (action == nullptr) action = card->OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  if (action == nullptr) return CardAction{nullptr, BattlerAction{queue, 0}};
  // The playback is prepared now, while the action is being built, and the same object goes to the
  // queued play, the duration and the caller. If it is null the duration is 0.
  SourcePlaybackPtr playback = action->SourceInitialize(result, _cards);
  queue->Enqueue(action->Play(false, playback));
  const float duration = playback != nullptr ? action->GetDuration(*playback, card->BattlerConfigId()) : 0.0F;
  return CardAction{playback, BattlerAction{queue, duration}};
}

// No value means that nobody can tell the owner, as when no queue lookup is set; this differs from
// the empty owner given for ids below 1. WireCard turns it into an empty string for the card.
std::optional<std::string> BattlerSceneController::SearchCardOwnerId(std::int32_t unitId) const {
  if (unitId < 1) return model::CardSnapshot::EmptyOwnerId();
  if (auto it = _ownerIdCache.find(unitId); it != _ownerIdCache.end()) return it->second;
  if (CardOwnerFromQueue) return CardOwnerFromQueue(unitId);
  return std::nullopt;
}

}  // namespace orvik::features::battler
