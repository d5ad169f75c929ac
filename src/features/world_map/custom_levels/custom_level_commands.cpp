/*
 * Carries out what follows a world-map event's start, success or failed timer. A finished event is
 * settled by type: currency caves issue their reward and gather it in one popup, while evented
 * caves issue configured loot, take back an artifact or hero and play the exit dialogue. Both
 * paths can end in the same report to quests, server and statistics. Popups that follow a dialogue
 * run from its callback, which works on a copy of the entry and on pointers fetched beforehand, so
 * it does not need the command or the caller's entry.
 */
#include "features/world_map/custom_levels/custom_level_commands.h"

#include <memory>
#include <vector>

#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "core/gameplay/currency_caves_helper.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "model/events/artifacts_events.h"
#include "model/events/quest_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_controller_interface.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/player_profile_snapshot.h"
#include "model/tutorial/dialogues.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_client_helper.h"
#include "model/world_map/world_map_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "net/features/cave_requests.h"
#include "net/requests/request_controller.h"
#include "ui/clicker/effects_ui_mediator.h"

namespace orvik::features::world_map {

using config::WorldMapEventType;
using model::WorldMapPopupLocation;

namespace {

// Gives callbacks a shared copy of the entry, since they may run after the caller's raw pointer
// has ceased to be valid.
std::shared_ptr<const model::IWorldMapEventEntry> Copy(const model::IWorldMapEventEntry& entry) {
  return std::make_shared<const model::WorldMapEventEntry>(model::WorldMapEventEntry::Clone(entry));
}

}  // namespace

void CustomLevelStartedCommand::Execute(model::IWorldMapEventEntry* entry) {
  if (entry == nullptr) return;
  DialoguesUIMediator->TryShowDialogueSequence(entry->ID(), WorldMapPopupLocation::OnEnter, 0, [] {});
}

void CustomLevelFinishedCommand::Execute(model::IWorldMapEventEntry* entry) {
  // The event states are refreshed before the null check, so this happens even when no entry is
  // given.
  WorldMapController->UpdateEventStates();
  if (entry == nullptr) return;
  switch (entry->Type()) {
    case WorldMapEventType::WithEvents:
      FinishEventedCave(*entry);
      break;
    case WorldMapEventType::Gold:
    case WorldMapEventType::Bottles:
      FinishCurrencyCave(*entry);
      break;
    default:
      break;
  }
}

// Issues gold and loot separately, shows an effect for each, then joins what was really issued
// into one popup. The cave is finished first because that call yields the reward.
void CustomLevelFinishedCommand::FinishCurrencyCave(const model::IWorldMapEventEntry& entry) {
  const model::CurrencyCaveReward reward = CavesController->FinishCurrencyCave(entry.Type());
  std::vector<model::LootIssuedData> issued;
  if (reward.Gold > generic::Quad::Zero) {
    const auto gold = config::LootConfigExtensions::Single(*LootConfig, config::LootType::Gold, reward.Gold);
    const model::IssuedLootCollection collection =
        LootController->Issue(gold, model::LootIssueSource::CustomLevelReward);
    // The effect and the popup record depend on the controller having issued something, not merely
    // on the reward being above zero.
    if (!collection.Empty()) {
      if (EffectsUIMediator)
        EffectsUIMediator->ShowMonsterDrop(config::LootType::Gold,
                                           generic::BigNumber::ShortenToString(reward.Gold));
      issued.insert(issued.end(), collection.Entries().begin(), collection.Entries().end());
    }
  }
  // A reward counts as empty only when id and count are both zero: id 0 with count 5 is still
  // issued, id 0 with count 0 is skipped.
  if (reward.Loot.Id() != 0 || reward.Loot.Count() != generic::Quad::Zero) {
    const std::vector<config::LootData> loot{reward.Loot};
    const model::IssuedLootCollection collection =
        LootController->Issue(loot, model::LootIssueSource::CustomLevelReward);
    for (const model::LootIssuedData& item : collection.Entries()) {
      // An item without an Entry has no type to show, so it gets no effect, yet it still goes into
      // the popup's records below.
      if (EffectsUIMediator && item.Entry)
        EffectsUIMediator->ShowMonsterDrop(item.Entry->Type(),
                                           generic::BigNumber::ShortenToString(item.Count));
    }
    issued.insert(issued.end(), collection.Entries().begin(), collection.Entries().end());
  }
  // The reward popup names the cave row that fits the level just played.
  const auto shown =
      core::CurrencyCavesHelper::ResetStateAndCreateEventEntry(&entry, *CavesController, *CavesConfig);
  const auto row = shown ? CavesConfig->FindEntry(shown->Type(), shown->Level()) : nullptr;
  auto options = std::make_shared<loot::LootIssuedPopupCustomData>();
  options->Force = true;
  // Without a matching row, or with a row that has no ExitPopup, the options keep their default
  // title, icon and description.
  if (row && row->ExitPopup) {
    const auto& texts = localization::Localization::Shared();
    options->Title = texts.Get(row->ExitPopup->Title);
    options->TopIcon = row->ExitPopup->Icon;
    options->Description = texts.Get(row->ExitPopup->Description);
  }
  // The collection is built from optional records, so the issued items are wrapped here, gold
  // first and loot after it.
  std::vector<std::optional<model::LootIssuedData>> records(issued.begin(), issued.end());
  auto collection = std::make_shared<const model::IssuedLootCollection>(
      std::move(records), model::LootIssueSource::CustomLevelReward);
  if (CommandRunner && !collection->Empty()) {
    auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
    CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*command, std::move(collection),
                                                                             std::move(options));
  }
  // Only a positive ConfigId is reported; the rewards above have been issued either way.
  if (reward.ConfigId > 0) SendCaveCompleted(reward.ConfigId, reward.Level, reward.Gold);
}

void CustomLevelFinishedCommand::FinishEventedCave(const model::IWorldMapEventEntry& entry) {
  // The event is finished before its row is looked up. If the row is missing, the event still
  // ends, but without loot, report or exit dialogue.
  CavesController->FinishEvent(entry.ID());
  auto row = CavesConfig->GetEntry(entry.ConfigID());
  if (!row) return;
  const std::vector<config::LootData> loot{config::LootData::Make(row->Loot)};
  if (loot.front().Id() != 0 || loot.front().Count() != generic::Quad::Zero)
    LootController->Issue(loot, model::LootIssueSource::CustomLevelReward);
  // A negative id means there is nothing to remove, so 0 counts as a real id, here and for the
  // hero below.
  if (row->RemoveArtifactID >= 0)
    ArtifactsNotifier->Notify<model::ArtifactsEvents::RemoveLocal>(row->RemoveArtifactID);
  // The dialogue gets the hero's id only if the removal succeeded: RemoveHeroID 7 gives 7 when
  // RemoveHiddenHero returns true and 0 when it returns false. With -1 the call is not made at
  // all, and the result is 0.
  const std::int32_t heroId =
      row->RemoveHeroID >= 0 && HeroLevelController->RemoveHiddenHero(row->RemoveHeroID) ? row->RemoveHeroID
                                                                                         : 0;
  SendCaveCompleted(entry.ConfigID(), 0, generic::Quad::Zero);
  auto shown = Copy(entry);
  model::IWorldMapClientHelper* helper = WorldMapClientHelper.Get();
  // The exit popup waits for the dialogue's callback. The lambda holds the helper as a plain
  // pointer, so the helper must live until the callback has run.
  DialoguesUIMediator->TryShowDialogueSequence(
      entry.ID(), WorldMapPopupLocation::OnExit, heroId, [helper, shown] {
        if (helper) helper->ShowPopup(WorldMapPopupLocation::OnExit, shown, {}, {}, {});
      });
}

void CustomLevelFinishedCommand::SendCaveCompleted(std::int32_t caveId, std::int32_t level,
                                                   const generic::Quad& gold) {
  model::QuestEvents::Increase(*QuestsNotifier, config::QuestType::CompleteCave, 1, caveId);
  RequestController->Send(net::cave_requests::Complete(caveId, level, gold), true);
  StatNotifier->Notify<model::StatEvents::CaveCompleted>(caveId);
}

void CustomLevelTimerFailedCommand::Execute(model::IWorldMapEventEntry* entry) {
  if (entry == nullptr) return;
  auto shown = Copy(*entry);
  model::IWorldMapClientHelper* helper = WorldMapClientHelper.Get();
  framework::INotifier<model::IUIEvent>* ui = UINotifier.Get();
  model::IProgressProfile* progress = ProgressProfile.Get();
  // The dependencies were copied to locals above so that this capture takes them by value and not
  // the command itself.
  DialoguesUIMediator->TryShowDialogueSequence(entry->ID(), WorldMapPopupLocation::OnTimerFail, 0, [=] {
    if (helper == nullptr) return;
    helper->ShowPopup(
        WorldMapPopupLocation::OnTimerFail, shown,
        [ui, shown] {
          // Retry: the same event again, with its own level setting.
          if (ui) {
            // The event takes a pointer to a mutable entry, while the shared copy is const, so a
            // fresh clone is made. It lives on the stack, so its pointer is valid only until this
            // callback returns.
            model::WorldMapEventEntry again = model::WorldMapEventEntry::Clone(*shown);
            ui->Notify<model::UIEvents::SwitchToCustomLocationButtonClicked>(&again, shown->Setting(), false);
          }
        },
        {},
        [ui, progress] {
          // The level is read when this callback runs, not when the timer failed, so progress made
          // in between is respected.
          if (ui && progress) ui->Notify<model::UIEvents::SwitchToMainCave>(progress->CurrentLevel());
        });
  });
}

}  // namespace orvik::features::world_map
