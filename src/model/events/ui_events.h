#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/events/event.h"
#include "generic/events/pair.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"
#include "model/ui/view_type.h"

namespace orvik::ui {
class BaseView;
}  // namespace orvik::ui

namespace orvik::model {

class IWorldMapEventEntry;
struct Player;
struct DailyBossData;
struct PackInfoItemsData;
struct ShowSendLetterCommandDto;

// The family of the user interface: what the screen system did, requests from screens to the game,
// and the points the scripted tutorial waits on.
struct IUIEvent : framework::IEventGroup {};

struct UIEvents {
  template <class... Ts>
  using E = framework::Event<IUIEvent, Ts...>;

  // Screen, panel and popup state, raised by the screen system.
  struct ToggleUI : E<bool> {};
  struct ViewStartedLoading : E<ViewType> {};
  struct ViewLoaded : E<ViewType> {};
  struct ViewStartedOpening : E<ui::BaseView*> {};
  struct ViewFinishedOpening : E<ui::BaseView*> {};
  struct ViewStartedClosing : E<ui::BaseView*> {};
  struct ViewFinishedClosing : E<ui::BaseView*> {};
  struct TrackScreen : E<std::string> {};
  struct LeftPanelStateChanged : E<LeftPanelState, LeftPanelState> {};  // new state, previous state
  struct LeftButtonsListToggled : E<bool> {};
  struct LeftPanelPopupToggled : E<bool> {};
  struct RightPanelPopupToggled : E<bool> {};
  struct PopupClosed : E<> {};
  struct SpriteAtlasesLoaded : E<> {};
  struct MarkersUpdated : E<> {};

  // Notices of what a screen showed or the player did.
  struct HeroViewExpanded : E<int> {};
  struct HeroPreviewStarted : E<> {};
  struct BankConfirmationPopupShown : E<int> {};
  struct BankTabOpened : E<BankTab> {};
  struct PortraitBankTabOpened : E<VerticalBankTab> {};
  struct LevelPacksPopupShown : E<> {};
  struct CaveEnterPopupShown : E<> {};
  struct SceneTapped : E<generic::Pair<float>> {};
  struct SwitchLevelButtonClicked : E<int> {};
  struct LevelFixAnimationStarted : E<> {};
  struct LevelFixAnimationFinished : E<> {};
  struct TutorialPopupClosed : E<> {};
  struct TutorialScreenClicked : E<> {};
  struct TutorialStageShown : E<bool, bool> {};  // left button blocked, right button blocked
  struct ContinueChessPlay : E<> {};

  // Game-mode switches.
  struct SwitchToPVPButtonClicked : E<PVPReason> {};
  struct SwitchToCustomLocationButtonClicked : E<IWorldMapEventEntry*, int, bool> {
  };  // entry, level, scrolling
  struct SwitchToInfinityCaveButtonClicked : E<> {};
  struct SwitchToDailyBossLocationButtonClicked : E<std::shared_ptr<const DailyBossData>> {};
  struct SwitchToMainCave : E<int> {};
  struct SwitchToRatingBossClicked : E<int> {};
  struct FinishRatingBossFight : E<> {};
  struct SwitchToArenaButtonClicked : E<> {};

  // Requests to show a screen or popup.
  struct ShowPackInfoPopup : E<std::shared_ptr<const PackInfoItemsData>, PackPopupDescrType, bool> {};
  struct ShowBuyPackConfirmPopup : E<int> {};
  struct ShowMissionPopup : E<int> {};
  struct ShowEntityPopup : E<MissionId> {};
  struct ShowCastlePopup : E<int> {};
  struct ShowMissionsListPopup : E<> {};
  struct ShowVoidShardsProgressPopup : E<int> {};
  struct ShowSendLetterView : E<std::shared_ptr<const ShowSendLetterCommandDto>> {};
  struct ShowBattlesLogView : E<Player> {};          // whose battles
  struct ShowTrainingBtlPrepareView : E<Player> {};  // the training opponent
  struct ShowChestInfoView : E<int, bool> {};        // chest config id, read only
  struct ShowServerListView : E<> {};
  struct ShowLinkAccountView : E<> {};
  struct ShowLabyrinthView : E<> {};
  struct ShowRoyalHuntView : E<> {};
  struct ShowRoyalHuntRealmView : E<MissionId> {};
  struct ShowRoyalHuntRealmSubView : E<MissionId, RoyalHuntViewState> {};
  struct SummonSiegeBoss : E<int, std::int64_t> {};  // summon item's loot id, how many
  struct SummonLabyrinthBoss : E<int> {};            // summon item's loot id
  struct ShowBlacklistView : E<> {};
  struct ShowTitlesMenu : E<std::string> {};
  struct ShowCamp : E<> {};
  struct ShowChessHistory : E<std::string> {};
  struct ShowChessProfile : E<std::string, int> {};  // player id, period
  struct ShowDailyBoss : E<> {};
  struct ShowDailyQuests : E<> {};
  struct ShowDayRewards : E<> {};
  struct ShowNewbieQuests : E<> {};
  struct ShowWeeklyRatings : E<> {};
  struct CollectPendingLoot : E<> {};
  struct ShowCollectedLoot : E<std::vector<config::LootData>> {};
  struct ShowRecycling : E<int, int> {};  // recycle level, altar map level
  struct TryToJoinNewbieClan : E<ViewType> {};
};

}  // namespace orvik::model
