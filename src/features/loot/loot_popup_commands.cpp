/*
 * Turns requests from the rules into popups, either directly through the popup manager or by
 * running a command that shows issued loot. Level rewards take the longest path: the presenter
 * starts a command, whose routine waits for other popups to go, issues the loot and then hands the
 * resulting collection to the issued-loot command. Pack previews are built from the pack's data
 * and carry their own callback for presses on an item.
 */
#include "features/loot/loot_popup_commands.h"

#include "config/levels/level_rewards_config.h"
#include "features/loot/loot_popups.h"
#include "features/loot/pack_popups.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "net/session/online_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::loot {

void LootPopupsPresenter::ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs> args) {
  PopupManager->ShowPopup<CollectedLootUIView>(std::make_shared<CollectedLootUIPopupArgs>(std::move(args)));
}

void LootPopupsPresenter::ShowLootHint(std::shared_ptr<model::LootHintPopupArgs> args, bool force) {
  PopupManager->ShowPopup<LootHintPopup>(std::make_shared<LootHintUIPopupArgs>(std::move(args)), {}, force);
}

void LootPopupsPresenter::ShowInfo(const std::string& title, const std::string& text) {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = title;
  args->Info = text;
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

// The options are made before the check because CanBeShown takes them too, so the check and the
// command judge the same force flag. When there is no runner or nothing can be shown, the call
// ends quietly.
void LootPopupsPresenter::ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection> collection,
                                         bool force) {
  auto options = std::make_shared<LootIssuedPopupCustomData>();
  options->Force = force;
  if (!CommandRunner || !ShowLootIssuedPopupCommand::CanBeShown(collection.get(), options.get())) return;
  auto command = std::make_shared<ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand<IssuedLoot, IssuedLootOptions>(*command, std::move(collection),
                                                               std::move(options));
}

// The routine may run over many frames and uses this command's dependencies in each, so the
// command has to outlive this call and the caller's own pointer to it.
void ShowLevelPackRewardsCommand::Execute(int level, std::vector<config::LootData> loot) {
  RoutineExecutor->StartRoutine(Retained(ExecuteRoutine(level, std::move(loot))));
}

// Level and loot are taken by value on purpose of lifetime: a coroutine keeps its own parameters
// across suspensions, while a reference could outlast what it refers to.
generic::Steps ShowLevelPackRewardsCommand::ExecuteRoutine(int level, std::vector<config::LootData> loot) {
  auto reward = LevelRewardsConfig ? LevelRewardsConfig->GetLevelReward(level) : nullptr;
  // Looks again once a frame. The connection is asked about only while a popup is up; with none in
  // the way the loot is issued straight off.
  while (PopupManager->AnyPopupVisible()) {
    // Offline behind a popup the loot is left to the next session, which the server rebuilds.
    if (!OnlineController || !OnlineController->Connected()) co_return;
    co_yield generic::NextFrame();
  }
  // Stays empty when the level has no configured reward, and Issue then gets no pack formats.
  std::optional<config::PackFormats> packs;
  if (reward) packs = reward->PackFormats();
  // The loot is issued before the check on whether it can be shown, so a collection that gets no
  // popup has still been issued.
  auto collection = std::make_shared<model::IssuedLootCollection>(
      LootController->Issue(loot, model::LootIssueSource::LevelReward, packs));
  if (!ShowLootIssuedPopupCommand::CanBeShown(collection.get(), nullptr)) co_return;
  auto command = std::make_shared<ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand<IssuedLoot, IssuedLootOptions>(*command, collection, nullptr);
}

void LevelPackRewardsPresenter::ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) {
  auto command = std::make_shared<ShowLevelPackRewardsCommand>();
  CommandRunner->ExecuteCommand<int, std::vector<config::LootData>>(*command, level, std::move(loot));
}

// Recycling gets its own title and a subtitle; any other preview type gets the preview title and
// an empty subtitle. Null pack data opens nothing.
void ShowPackInfoPopupCommand::Execute(std::shared_ptr<const model::PackInfoItemsData> packInfo,
                                       model::PackPopupDescrType type, bool force) {
  if (!packInfo) return;
  bool recycle = type == model::PackPopupDescrType::Recycle;
  auto args = std::make_shared<PackInfoPopupArgs>();
  args->InfoId = packInfo->PackId;
  args->TitleString =
      ui::popup_texts::Localized(recycle ? "POPUP_RECYCLE_TITLE" : "POPUP_PACKS_PREVIEW_TITLE");
  args->SubtitleString = recycle ? ui::popup_texts::Localized("POPUP_RECYCLE_INFO") : std::string();
  args->PacksCount = packInfo->PacksCount;
  args->Data = packInfo->Items;
  // The pointers are copied to locals so that the callback holds them and not this command, which
  // may be gone by the time the player presses an item.
  model::IHeroesInfoHelper* heroes = HeroesInfoHelper;
  model::ILootDescriber* describer = LootHelper;
  args->ViewItem = [heroes, describer](std::int32_t id, config::LootType kind) {
    if (heroes && describer) ui::popup_callbacks::ViewInfo(*heroes, *describer, id, kind);
  };
  PopupManager->ShowPopup<PackInfoUIPopup>(args, {}, force);
}

}  // namespace orvik::features::loot
