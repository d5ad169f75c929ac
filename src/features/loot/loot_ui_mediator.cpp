/*
 * Joins the inventory view to the loot model. The view reports a chosen filter, a tap or a close;
 * the filters kept here are turned into a list by the former and handed back to the view.
 * Subscriptions start after the first fill and end before the view is removed.
 */
#include "features/loot/loot_ui_mediator.h"

#include "config/loot/eviction_config.h"
#include "generic/routines/routine_executor.h"
#include "model/events/loot_events.h"
#include "model/loot/loot_describer.h"
#include "model/profiles/progress_profile_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::loot {

using config::LootType;

void LootUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->Initialize();
  // `Init` selects the stored entry without notifying, so the first fill has to come from here.
  UpdateFilters(View->Init());
  Please(true);
}

void LootUIMediator::Remove() {
  Please(false);
  RemoveView();
}

void LootUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->LootItemClicked.Please(subscribe, this, &LootUIMediator::OnLootClick);
    view->FilterChanged.Please(subscribe, this, &LootUIMediator::UpdateFilters);
    view->Close.Please(subscribe, this, &LootUIMediator::OnClose);
  }
  if (LootNotifier)
    LootNotifier->Please<model::LootEvents::CertainLootChanged>(subscribe, this,
                                                                &LootUIMediator::OnLootChanged);
}

void LootUIMediator::UpdateFilters(std::vector<LootType> filters) {
  // An empty list stands for no narrowing and is replaced by the default filters.
  _filters = filters.empty() ? LootListUiFormer->DefaultLootFilters() : std::move(filters);
  UpdateLoot(false);
}

void LootUIMediator::UpdateLoot(bool saveScrollPosition) {
  if (auto* view = View.Get())
    view->UpdateLoot(LootListUiFormer->GetLootUIData(_filters), saveScrollPosition);
}

void LootUIMediator::OnLootClick(std::int32_t lootId, LootType type) {
  // A chest whose required level is not reached yet falls through to the ordinary hint.
  if (type == LootType::Chest && ProgressProfile->MaxReachedLevel() >= EvictionConfig->Get(lootId)) {
    UiNotifier->Notify<model::UIEvents::ShowChestInfoView>(lootId, false);
    return;
  }
  LootDescriber->ShowLootHintPopup(lootId, true, type == LootType::SiegeBossSummon);
}

void LootUIMediator::OnClose() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::HeroesView, "", true, true);
}

void LootUIMediator::OnLootChanged(model::LootChangeData) {
  _refresh.Request(*RoutineExecutor, *this, [this] {
    // The refresh runs later than the change that asked for it, and the view may be gone by then.
    if (View) UpdateLoot(true);
  });
}

}  // namespace orvik::features::loot
