/*
 * Builds a battle card for tests without templates or a window: a snapshot whose config, data and
 * own fields agree on its hit points, and a world where cards are wired node by node. MakeSnapshot
 * gives the state to show, MakeCard the card that can show it, and Frame moves time on. Cards of
 * one world share its runner through a single executor, so one Frame steps the routines of them
 * all together.
 */
#pragma once
// A battle card built by hand in a headless world: its bar, status row and portrait as plain nodes.

#include <memory>

#include "battle_engine/card_config.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_hit_points.h"
#include "features/battler/card/card_statuses.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/card_data.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"

namespace orvik::features::battler::testing {

// The hit points given are for one unit and the totals are their product with the count: 120 and 5
// store 600 in both HpValue fields, while the HP stat stays 120.
inline model::CardSnapshot MakeSnapshot(std::int32_t id, std::int64_t hp, std::int32_t count = 1,
                                        battle_engine::CardType type = battle_engine::CardType::Hero) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(id);
  config->SetCardType(type);
  config->Set(battle_engine::StatType::HP, hp);
  auto data = std::make_shared<model::CardData>();
  data->SetConfig(config);
  data->CountValue = count;
  data->HpValue = hp * count;
  model::CardSnapshot snapshot(data);
  snapshot.HpValue = hp * count;
  snapshot.CountValue = count;
  snapshot.Stats->Set(battle_engine::StatType::HP, hp);
  return snapshot;
}

// Members die in reverse order, so the executor goes before the runner it was built on, and the
// runner before the host with its nodes.
struct CardWorld {
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  platform::Scene* scene = nullptr;
  generic::RoutineRunner runner;
  std::unique_ptr<ClearableRoutineExecutorWrapper> executor;

  CardWorld() {
    generic::SetRoutineClock(&clock);
    scene = &host.GetWorld().CreateScene("Battle");
    executor = std::make_unique<ClearableRoutineExecutorWrapper>(runner);
  }
  // Routines stop while their clock is still set; the clock is then unset before the member it
  // points to is gone.
  ~CardWorld() {
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // One frame of `seconds` for the routines started on the runner.
  void Frame(double seconds = 0.1) {
    // Time moves first, so that routines resumed by the step already see the new time.
    clock.Advance(seconds);
    runner.Step();
  }

  // The card belongs to its scene node, so the reference holds no longer than the scene does.
  // Passing false for initialize leaves the card wired but not started, for a test that changes it
  // first.
  BattlerCard& MakeCard(std::int32_t id = 0, int slots = 3, bool initialize = true) {
    platform::Node& root = scene->CreateRoot("Card");
    platform::Node& cardRoot = root.AddChild("CardRoot");
    platform::Node& bars = cardRoot.AddChild("HitPoints");
    auto& hp = bars.AddComponent<BattlerCardHitPoints>();
    hp._hpRoot = generic::Ref<platform::Node>(&bars);
    hp._hpBarBackground = &bars.AddChild("Back").AddComponent<platform::SpriteRenderer>();
    hp._hpBar = &bars.AddChild("Bar").AddComponent<platform::SpriteRenderer>();
    hp._hpBuffBar = &bars.AddChild("Buff").AddComponent<platform::SpriteRenderer>();
    hp._text = &bars.AddChild("Text").AddComponent<platform::WorldText>();
    platform::Node& counter = bars.AddChild("Counter");
    // The counter's text sits on the counter's root itself, so switching the root off hides the
    // number with it.
    hp._counterRoot = generic::Ref<platform::Node>(&counter);
    hp._counterText = &counter.AddComponent<platform::WorldText>();
    platform::Node& row = cardRoot.AddChild("Statuses");
    auto& statuses = row.AddComponent<BattlerCardStatuses>();
    for (int i = 0; i < slots; ++i) {
      platform::Node& slot = row.AddChild("Slot");
      auto& item = slot.AddComponent<BattlerCardStatusItem>();
      platform::Node& icon = slot.AddChild("Icon");
      icon.AddComponent<platform::SpriteRenderer>();
      auto& adapter = icon.AddComponent<heroes::SpriteSizeAdapter>();
      item._sprite = &adapter;
      item._text = &slot.AddChild("Text").AddComponent<platform::WorldText>();
      statuses._statuses.emplace_back(&item);
    }
    auto& card = root.AddComponent<BattlerCard>();
    card._cardRoot = generic::Ref<platform::Node>(&cardRoot);
    card._visualParts = {generic::Ref<platform::Node>(&cardRoot)};
    card._battlerCardHitPoints = &hp;
    card._statuses = &statuses;
    card.EffectExecutor = executor.get();
    if (initialize) card.Initialize(id);
    return card;
  }
};

}  // namespace orvik::features::battler::testing
