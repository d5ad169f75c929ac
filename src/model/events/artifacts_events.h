/*
 * Declares the artifact messages as empty types whose template arguments fix what each one
 * carries. They share one event group, so a single notifier serves them all. Several are bare
 * signals, and the rest pass ids, numbers or flags by value.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::config {
// Naming the underlying type lets events carry the enum without its header; it must match the
// definition's.
enum class ArtifactEffectType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// The events of the ArtifactsEvents family.
struct ArtifactsEvents {
  struct HeroesStatsChanged : framework::Event<IArtifactEvent> {};
  // An idle effect applied, with its switch by idle seconds, or removed, with none.
  struct IdleEffectChanged : framework::Event<IArtifactEvent, config::ArtifactEffectType, std::string,
                                              std::function<void(float)>> {};
  struct ResetArtifacts : framework::Event<IArtifactEvent> {};
  struct PurchaseArtifact : framework::Event<IArtifactEvent, std::int32_t> {};
  // Both arguments are int32, so a swapped pair still compiles; sender and listener must agree on
  // the order.
  struct UpgradeArtifact : framework::Event<IArtifactEvent, std::int32_t, std::int32_t> {};
  struct ArtifactChanged : framework::Event<IArtifactEvent, std::int32_t, config::ArtifactEffectType> {};
  struct ArtifactCreated : framework::Event<IArtifactEvent, std::int32_t> {};
  struct RerollArtifacts : framework::Event<IArtifactEvent> {};
  struct RequestSequence : framework::Event<IArtifactEvent> {};
  struct SequenceUpdated : framework::Event<IArtifactEvent, bool> {};
  struct IssueLocal : framework::Event<IArtifactEvent, std::int32_t> {};
  struct RemoveLocal : framework::Event<IArtifactEvent, std::int32_t> {};
};

}  // namespace orvik::model
