// The mediator of the elite heroes screen: which of the shown heroes the player owns and which the bank
// offers now (taken when the screen opens), the hero info popup with its buy action on a tap, and the
// way back to the bank.
#pragma once

#include <cstdint>
#include <set>

#include "features/heroes/elite/elite_heroes_view.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IHeroesConfig;
}
namespace orvik::model {
class IBankHelper;
class IHeroesInfoHelper;
class IHeroesProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::heroes {

class IEliteHeroesMediator {
 public:
  virtual ~IEliteHeroesMediator() = default;
};

class EliteHeroesMediator final : public ui::BaseMediator<EliteHeroesUIView>, public IEliteHeroesMediator {
 public:
  static constexpr std::string_view OwnedMark = "elite_icon_v";
  static constexpr std::string_view AvailableMark = "elite_icon_plus";

  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override {}

  // The heroes the bank sells as a single hero lot now.
  void CollectAvailable();
  EliteHeroDisplay GetData(std::int32_t heroId) const;
  void OnHeroClick(std::int32_t heroId);
  void OnCloseClick();
  const std::set<std::int32_t>& Available() const { return _available; }

 private:
  std::set<std::int32_t> _available;
};

}  // namespace orvik::features::heroes
