// The effects overlay's mediator: the floating numbers of taps and of the currencies that obstacles
// drop, and the souls of every kill. It stays bound to its view for the whole run.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/events/clicker_event_args.h"
#include "model/events/event_groups.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/screens/base_mediator.h"

namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
template <class G>
class INotifier;
}
namespace orvik::model {
struct MobData;
}

namespace orvik::ui {

class ViewMediatorMap;

class IEffectsUIMediator {
 public:
  virtual ~IEffectsUIMediator() = default;
  virtual void ShowTapDamageEffect(generic::Quad damage, model::TapType type) = 0;
  // Bottles and souls float up with their amount; other currencies show nothing.
  virtual void ShowMonsterDrop(config::LootType type, const std::string& amount) = 0;
};

class EffectsUIMediator final : public BaseMediator<EffectsUIView>, public IEffectsUIMediator {
 public:
  // The monster's body at the fighting spot, in world units: numbers and drops start where the game
  // camera shows it.
  static constexpr glm::vec3 MonsterBody{0, 1.2F, 0};

  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(engine::IGameCamera, GameCamera);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void ShowTapDamageEffect(generic::Quad damage, model::TapType type) override;
  void ShowMonsterDrop(config::LootType type, const std::string& amount) override;
  void OnMobKilled(model::MobData mob);
  // Where the game camera shows the monster in front, in screen pixels; none without a camera that
  // sees it.
  std::optional<glm::vec2> MonsterOnScreen() const;

 private:
  void Please(bool subscribe);
};

// Registers the overlay's mediator, one for the whole game, and binds it to its view.
void InstallEffectsOverlay(framework::Container& container, ViewMediatorMap& mediators);

}  // namespace orvik::ui
