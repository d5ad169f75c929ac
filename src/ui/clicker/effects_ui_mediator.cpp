/*
 * Turns taps, kills and drops into floating numbers on the overlay's view, giving the view a fresh
 * screen origin just before each one. Initialize subscribes to kills, has the view make its pools
 * and hands it a callback that projects the monster's body; Remove undoes both before the view is
 * let go. The show methods look the view up on each call and do nothing without one.
 */
#include "ui/clicker/effects_ui_mediator.h"

#include "engine/rendering/game_camera.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "model/events/mobs_events.h"
#include "platform/world/camera.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {

namespace {

// Drops start a little below the monster's body, about its feet.
constexpr glm::vec3 DropPosition{0, -100, 0};

}  // namespace

void EffectsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  View->InstantiateEffects();
  // The callback holds a bare `this`, so it must not outlive the mediator; Remove takes it back
  // from the view.
  View->SetOriginSource([this] { return MonsterOnScreen(); });
}

void EffectsUIMediator::Remove() {
  Please(false);
  if (EffectsUIView* view = View.Get()) view->SetOriginSource({});
  RemoveView();
}

void EffectsUIMediator::Please(bool subscribe) {
  if (MobsNotifier)
    MobsNotifier->Please<model::MobsEvents::MobKilled>(subscribe, this, &EffectsUIMediator::OnMobKilled);
}

void EffectsUIMediator::ShowTapDamageEffect(generic::Quad damage, model::TapType type) {
  // Damage numbers are always written short, whatever number format the player chose.
  if (EffectsUIView* view = View.Get()) {
    // Set before the show call, since the view starts its next numbers from the last origin it was
    // given.
    view->SetOrigin(MonsterOnScreen());
    view->ShowTapDamageEffect(generic::BigNumber::ShortenToString(damage, false), type);
  }
}

std::optional<glm::vec2> EffectsUIMediator::MonsterOnScreen() const {
  const platform::Camera* camera = GameCamera ? GameCamera->Camera() : nullptr;
  if (camera == nullptr) return std::nullopt;
  const glm::vec3 point = camera->WorldToScreenPoint(MonsterBody);
  // Depth must be in front of the camera; written as a negation, the test also turns away a NaN
  // depth, which `point.z <= 0` would let through.
  if (!(point.z > 0)) return std::nullopt;
  return glm::vec2(point.x, point.y);
}

void EffectsUIMediator::ShowMonsterDrop(config::LootType type, const std::string& amount) {
  EffectsUIView* view = View.Get();
  if (view == nullptr) return;
  view->SetOrigin(MonsterOnScreen());
  switch (type) {
    case config::LootType::Bottle:
      view->ShowBottlesDropEffect(amount, DropPosition);
      break;
    case config::LootType::Soul:
    case config::LootType::InactiveSoul:
      view->ShowSoulsDropEffect(amount, DropPosition);
      break;
    default:
      break;
  }
}

void EffectsUIMediator::OnMobKilled(model::MobData mob) {
  // A kill without souls shows nothing rather than a floating zero.
  if (mob.Souls > 0)
    ShowMonsterDrop(config::LootType::InactiveSoul, generic::BigNumber::ShortenToString(mob.Souls));
}

void InstallEffectsOverlay(framework::Container& container, ViewMediatorMap& mediators) {
  container.RegisterSingleton<IEffectsUIMediator, EffectsUIMediator>();
  mediators.Add<IEffectsUIMediator>(model::ViewType::EffectsView);
}

}  // namespace orvik::ui
