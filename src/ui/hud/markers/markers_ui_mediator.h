// Decides, after each game or screen event that can change them, which of the HUD's attention badges
// show: heroes ready for a new ability or to be summoned, recent achievements, unread mail and a
// world-map activity the player has not looked at.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "ui/hud/markers/markers_ui_view.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBankItemInfo;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::framework {
class Container;
template <class>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IAchievementsController;
class ICavesController;
class IDateTimeProvider;
class IGameplayController;
class IHeroAbilityWatch;
class IHeroesHelper;
class IHeroesProfile;
class IHeroLevelController;
class ILootHelper;
class IMailController;
class IProgressProfile;
class IWorldMapConfig;
class IWorldMapState;
class IPVPInfo;
class PVPInitializedEventArgs;
class ClickerLevelInitializedEventArgs;
}  // namespace orvik::model

namespace orvik::ui {

class IScreenManager;
class ViewMediatorMap;

// The narrow face of the mediator for other code, which can ask for a refresh without depending on
// the view or on the handlers.
class IMarkersUIMediator {
 public:
  virtual ~IMarkersUIMediator() = default;
  // Recomputes every badge.
  virtual void UpdateMarkersState() = 0;
};

// Holds the decisions, while MarkersUIView only carries them out. Between events it keeps the
// tutorial's block flags, the result of the last hero scan and the last map level seen; the
// remaining inputs are read from the dependencies at each refresh.
class MarkersUIMediator final : public BaseMediator<MarkersUIView>, public IMarkersUIMediator {
 public:
  // Sprite for a hero's new ability and, on the left-panel button, also for recent achievements.
  static constexpr const char* YellowMarkerName = "TabMarker";
  // Sprite for a hero that can be taken; it gives way to the yellow one when both apply.
  static constexpr const char* PurpleMarkerName = "TabMarker_purple";

  // The notifiers are used by Please alone, to attach and detach the handlers; the services after
  // them answer the questions asked during a refresh.
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IAchievementEvent>, AchievementNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(model::IWorldMapState, WorldMapState);
  DEPENDENCY(model::IAchievementsController, AchievementsController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  // Used for its per-hero record of watched gold, which tells a newly affordable ability from one
  // the player could already afford.
  DEPENDENCY(model::IHeroAbilityWatch, HeroesUIMediator);
  DEPENDENCY(IScreenManager, ScreenManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void UpdateMarkersState() override { SetAllMarkers(); }

  // The highest level of a world-map activity that is open and below the player's reach; -1 for none.
  std::int32_t MapMarkerExampleLevel() const;
  // Both flag getters return the result of the last hero scan and start no new one, so they are as
  // fresh as the last event that ran UpdateHeroMarkers.
  bool HeroAbilityFlag() const { return _shouldEnableHeroAbilityMarker; }
  bool HeroReadyFlag() const { return _shouldEnableHeroBuyMarker; }

 private:
  // Attaches every handler for true and detaches the same set for false; Initialize and Remove
  // call it as a pair.
  void Please(bool subscribe);

  void SetAllMarkers();
  void UpdateLeftMarkers();
  void UpdateRightMarkers();
  // Writes only the two hero flags and touches no badge, so a caller has to follow it with the
  // updates that show them.
  void UpdateHeroMarkers();
  void UpdateHeroTabMarker();
  void UpdateAchievementsMarker();
  void UpdateLeftPanelMarker();
  void UpdateMailMarker();
  void UpdateRightPanelMarker();
  void UpdateMapMarker();
  // Not a pure query: a hero seen for the first time gets a zero entry in the watched-gold map.
  bool CanBuyNewAbilitiesForHero(std::int32_t heroId, generic::Quad cost, generic::Quad gold);
  bool TopButtonsShown() const;
  bool BottomButtonsShown() const;
  // Compares with the one view in front; a view that is active behind it doesn't count.
  bool ViewIsCurrent(model::ViewType type) const;
  generic::Steps RefreshRightMarkers();

  // The argument goes unused: any hero's shards can change the shared flag, so the whole list is
  // scanned again.
  void OnHeroShardsChanged(std::int32_t heroId);
  void OnViewFinishedOpening(BaseView* view);
  void OnViewFinishedClosing(BaseView* view);
  void OnTutorialStageShown(bool leftBlocked, bool rightBlocked);
  void OnLeftPanelPopupToggled(bool visible);
  void OnRightPanelPopupToggled(bool visible);
  void OnPVPFinished(std::shared_ptr<model::IPVPInfo> info);
  void OnPVPInitialized(std::shared_ptr<const model::PVPInitializedEventArgs> args);
  void OnNewLevelReached(std::int32_t level);
  void OnClickerLevelInitialized(std::shared_ptr<const model::ClickerLevelInitializedEventArgs> args);
  void OnNewMapEventShown(std::int32_t eventId);
  void OnGoldChanged();
  void OnAchievementsUpdated();
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> item);

  // Set by the tutorial and kept until its next stage event. A blocked side hides its own panel
  // badge, and either one hides the map badge.
  bool _leftButtonBlocked = false;
  bool _rightButtonBlocked = false;
  // Results of the last hero scan. Each says that at least one hero qualifies, not which one.
  bool _shouldEnableHeroAbilityMarker = false;
  bool _shouldEnableHeroBuyMarker = false;
  // Starts at -2, below the -1 that means no activity, so the first comparison never matches and
  // the badge gets an explicit state. Later it holds the level found when the world map was last
  // opened.
  std::int32_t _mapLastExample = -2;
  std::shared_ptr<generic::IRoutine> _updateRightMarkersRoutine;
};

// Registers the badges' mediator, one for the whole game, and binds it to its view.
void InstallMarkers(framework::Container& container, ViewMediatorMap& mediators);

}  // namespace orvik::ui
