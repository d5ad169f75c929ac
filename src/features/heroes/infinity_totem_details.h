// What the infinity gem's totem details show for a totem and the shards the player owns: the two fills,
// whether the shards bar shows, and the completeness in whole percent.
#pragma once

#include <cstdint>

namespace orvik::config {
struct InfinityTotem;
}

namespace orvik::features::heroes {

struct TotemDetails {
  bool full = false;
  bool showShardsSlider = false;
  float shardsFill = 0;
  float totemFill = 0;
  std::int32_t completeness = 0;
};

// A full totem shows a full totem bar and 100 without the shards bar; otherwise the shards bar is
// the owned shards against the total (at most full) and completeness is rounded down.
TotemDetails DescribeTotem(const config::InfinityTotem& totem, double ownedShards);

// A totem cell's fill: the totem's shards against its total, at most full; none for an empty total.
float TotemFill(const config::InfinityTotem& totem);

}  // namespace orvik::features::heroes
