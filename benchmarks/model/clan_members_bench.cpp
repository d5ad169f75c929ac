#include <benchmark/benchmark.h>

#include <string>

#include "generic/json/json.h"
#include "model/clans/clan_members.h"
#include "model/clans/members_order.h"

namespace orvik::model {
namespace {

// A full clan's member list as the server sends it: fifty members with ranks, points and scores.
std::string FiftyMembers() {
  std::string text = "[";
  for (int i = 0; i < 50; ++i) {
    if (i > 0) text += ",";
    text += R"({"user": {"id": "0b5e6c2a-1f3d-4c8e-9a7b-)" + std::to_string(100000000000 + i * 7919) +
            R"(", "name": "Delver )" + std::to_string(i) + R"(", "avatar_url": "icon_3", "role": 0},)" +
            R"( "clan_role": )" + std::to_string(1 + i % 5) + R"(, "newbie": )" +
            (i % 9 == 0 ? "true" : "false") + R"(, "last_seen_at": "2026-12-29T10:00:00Z", "science": )" +
            std::to_string((i * 7793) % 50000) + R"(, "influence": )" + std::to_string((i * 3571) % 9000) +
            R"(, "scores": {"current": {"rating": )" + std::to_string((i * 131) % 997) +
            R"(, "boss_siege": 5, "royal_hunt": 2, "autochess": 40, "labyrinth": 3},)" +
            R"( "previous": {"rating": 12, "boss_siege": 1}}})";
  }
  return text + "]";
}

// What opening a clan's profile asks: its member list read from the reply and put in the chosen order.
void ReadAndSortFiftyMembers(benchmark::State& state) {
  const std::string text = FiftyMembers();
  const auto column = static_cast<PlayersSortColumn>(state.range(0));
  for (auto _ : state) {
    const generic::Json list = generic::ParseJson(text);
    ClanMembersExtendedList members = ClanMembersExtendedList::Parse(list, 500);
    OrderMembers(members.List, column);
    benchmark::DoNotOptimize(members.List.front().ID);
  }
}
BENCHMARK(ReadAndSortFiftyMembers)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::model
