#pragma once

#include <cstdint>

#include "model/networking/http_method.h"

// The small shared vocabulary of game-server requests: sync flags, lanes and spinner modes.
namespace orvik::net {

using model::HttpMethod;

enum class RequestQueue : std::int32_t { Default = 0, Parallel = 1, Queued = 2 };
enum class RequestSpinner : std::int32_t { None = 0, Show = 1, Fast = 2 };
enum class RequestCallbackPriority : std::int32_t { High = -100, SemiHigh = -90, Default = 0, Low = 100 };

// Kinds of locally pending progress that must reach the server before a request goes out.
enum class RequestSync : std::int32_t {
  None = 0,
  ForceValidation = 1,
  MaybeValidation = 2,
  SaveValidation = 4,
  Mails = 8,
  Quests = 16,
  Heroes = 32,
  PvpItems = 64,
  Artifacts = 128,
  Mobs = 256,
  MaxLevel = 512,
  MobRewardsArtifacts = 1024,
  Achievements = 2048,
  AllWithoutValidation = 4088,
  AllWithMaybeValidation = 4090,
  All = 4092,
};

constexpr RequestSync operator|(RequestSync a, RequestSync b) {
  return static_cast<RequestSync>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RequestSync operator&(RequestSync a, RequestSync b) {
  return static_cast<RequestSync>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool SharesBit(RequestSync a, RequestSync b) { return (a & b) != RequestSync::None; }

// Whether a task sent on that lane goes through the one first-in-first-out queue.
constexpr bool IsQueued(HttpMethod method, RequestQueue queue) {
  return queue == RequestQueue::Queued || (queue == RequestQueue::Default && method != HttpMethod::GET);
}

}  // namespace orvik::net
