// Binds the quests screen to the quests of one group; in the newbie mode it shows at most three
// newbie quests, the count towards the final reward, and records when the player last saw the list.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "config/loot/loot_data.h"
#include "features/quests/quests_ui_helper.h"
#include "features/quests/quests_ui_mediator_interface.h"
#include "features/quests/quests_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/quests/quest_data.h"
#include "net/requests/request_task.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ILootConfig;
class IQuestsConfig;
class LootFormat;
}  // namespace orvik::config

namespace orvik::framework {
class IFactoryContainer;
}

namespace orvik::model {
class IBankHelper;
class ILootController;
class ILootDescriber;
class ILootHelper;
class IQuestsController;
class QuestData;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::quests {

// Sits between the quests screen and the quest model. Set the mode first, then call Initialize;
// Remove undoes the subscriptions. The click handlers are public, so they can be called without
// going through the view.
class QuestsUIMediator final : public ui::BaseMediator<QuestsUIView>, public IQuestsUIMediator {
 public:
  // At most this many newbie quests show at once.
  static constexpr std::size_t NewbieShown = 3;

  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  // May be absent; level changes then do not refresh the list.
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(config::IQuestsConfig, QuestsConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IQuestsController, QuestsController);
  // Needed only to turn leveled gold into an amount, and checked before use.
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  // Takes issued loot back after a refused claim; checked before use.
  DEPENDENCY(model::ILootHelper, LootHelper);
  // Tells the player of a refusal. Without it a failed claim is not taken back but handled like
  // any other failure.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  std::int32_t Mode() const override { return _mode; }
  // Only stores the group; a screen already open keeps its tiles until the next Refresh.
  void SetMode(std::int32_t mode) override { _mode = mode; }
  QuestsUIHelper& Helper() { return _helper; }

  void OnQuestClicked(std::int32_t id);
  void OnSpecialHintClicked();
  void OnSpecialConsumeClicked();

 private:
  void Please(bool subscribe);
  void Refresh();
  // The level itself is not needed, as Refresh works out the leveled gold anew.
  void OnNewLevel(std::int32_t) { Refresh(); }
  void OnBackButtonClicked();
  void OnLootHint(std::int32_t lootId, config::LootType type);
  // Does nothing for a null quest, an empty list or a list with a pack in it.
  void TakeReward(model::QuestData* quest, const std::vector<config::LootFormat>& loot, bool popup);
  // Takes the state from before the claim and the loot as issued, which together are what a
  // refusal has to undo.
  void TakeBackWhenRefused(net::RequestTask& claim, std::int32_t configId, model::QuestState before,
                           std::vector<config::LootData> given);
  void ReportUnseen();
  std::vector<std::shared_ptr<model::LootUIItemData>> FinalRewardItems() const;

  // Held by value and given its dependencies in OnInjected.
  QuestsUIHelper _helper;
  // Compared with the group of each config row in Refresh.
  std::int32_t _mode = 4;
  // Sorted ids of the last report, kept so that the same gap is not reported at every refresh.
  std::vector<std::int32_t> _lastUnseen;
};

}  // namespace orvik::features::quests
