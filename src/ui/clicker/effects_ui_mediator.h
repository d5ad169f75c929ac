// The effects overlay's mediator: the floating numbers of taps and of the currencies that obstacles
// drop, and the souls of every kill. It stays bound to its view for the whole run.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/events/clicker_event_args.h"
#include "model/events/event_groups.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/screens/base_mediator.h"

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
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void ShowTapDamageEffect(generic::Quad damage, model::TapType type) override;
  void ShowMonsterDrop(config::LootType type, const std::string& amount) override;
  void OnMobKilled(model::MobData mob);

 private:
  void Please(bool subscribe);
};

// Registers the overlay's mediator, one for the whole game, and binds it to its view.
void InstallEffectsOverlay(framework::Container& container, ViewMediatorMap& mediators);

}  // namespace orvik::ui
