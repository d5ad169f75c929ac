// The army camp's screen: lists the camp's cards, the player's own first, opens a card for viewing or
// recalling, and lends the heroes chosen in its picker for a camp item each and the bottles that
// revive the dead among them. The command that opens it once the camp is loaded is here too.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/clans/sharing/hero_sharing_ui_view.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::core {
class IHeroesReviveController;
}  // namespace orvik::core
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IBattlerClickerUIFormer;
class IHeroFrameRegistry;
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerPartySelector;
}  // namespace orvik::features::battler
namespace orvik::features::realms {
class ICampController;
}  // namespace orvik::features::realms

namespace orvik::features::clans {

// What lending a selection costs.
struct SharingPrice {
  std::int32_t Heroes = 0;
  std::int64_t Bottles = 0;
  std::string Text;
  bool CanPay = false;
};

class HeroSharingMediator final : public ui::BaseMediator<HeroSharingUIView> {
 public:
  static constexpr const char* CampItemTag = "@harse@";
  static constexpr const char* BottleTag = "@bottle@";

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(realms::ICampController, CampController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(core::IHeroesReviveController, HeroesReviveController);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(battler::BattlerPartySelector, BattlerPartySelector);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void UpdateCards() { UpdateCards(false); }
  void UpdateCards(bool resetPosition);
  void OnClose();
  void OnCardClick(std::int32_t id, std::optional<std::string> ownerId);
  void OnAddCardsClick();
  void UpdateAddCards(bool resetPosition);
  SharingPrice CalculatePrice(const std::vector<std::int32_t>& heroIds) const;
  std::optional<model::BattlerPartyCardData> GetSelectedCardData(std::int32_t heroId) const;
  void OnAddCardsSelect(model::BattlerHeroUIInfo info);
  void OnAddCardsClear(std::int32_t index);
  void OnAddCardsProceed();
  void OnRuneClick(std::int32_t index, std::int32_t id);
  void SelectCard(std::int32_t battlerId, std::int64_t count);
  void RemoveCard(std::int32_t battlerId, std::int64_t count);

  // The hero ids chosen in the picker; 0 marks a slot the player emptied.
  const std::vector<std::int32_t>& AddCards() const { return _addCards; }

 private:
  void Please(bool subscribe);
  void HideAddCards();
  void HideCardPanel();

  std::vector<std::int32_t> _addCards;
};

// Opens the camp once the clan's shared heroes came; a clan newbie is told what the camp is instead.
class ShowCampCommand final : public framework::Command<> {
 public:
  static constexpr const char* NewbieKey = "ARMY_CAMP_NEWBIE_DESCR";

  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  void Execute() override;

 private:
  generic::Steps Show(std::string clanId);
};

}  // namespace orvik::features::clans
