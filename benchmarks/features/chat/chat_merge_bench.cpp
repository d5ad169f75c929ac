// A channel of 1,000 lines that receives 100 newer ones: the merge into the channel's order with the
// oldest dropped, and the list of display records rebuilt from the whole channel, as the chat does
// after every delivery.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/chat/chat_message_collection.h"
#include "features/chat/factory/chat_message_factory.h"

namespace {

using namespace orvik;
using features::chat::ChatMessageCollection;

// Fills a channel with 1,000 kept lines off the clock, then times three steps together: merging
// 100 newer lines, clamping back to 1,000 and rebuilding the display list. Line stamps message i
// at noon plus i seconds, so the fresh batch, 1000 to 1099, is later than everything kept. Senders
// repeat every 17 lines, p0 to p16.
model::ChatMessage Line(int i, const std::string& sender) {
  model::ChatMessage line;
  line.Id = ostrel::Guid::Random();
  line.Timestamp = generic::DateTime(2026, 4, 1, 12, 0).AddSeconds(i);
  line.Type = model::ChatMessageType::Text;
  line.State = model::ChatMessageState::Received;
  line.Text = "A line of chat about the bone crypt's bosses, number " + std::to_string(i);
  line.Nickname = sender;
  line.PlayerInfo = model::ChatPlayerInfo{};
  line.PlayerInfo->UserId = sender;
  line.PlayerInfo->ReachedLevel = 40;
  return line;
}

void MergeHundredIntoThousandAndRebuild(benchmark::State& state) {
  std::vector<model::ChatMessage> kept;
  for (int i = 0; i < 1000; ++i) kept.push_back(Line(i, "p" + std::to_string(i % 17)));
  std::vector<model::ChatMessage> fresh;
  for (int i = 1000; i < 1100; ++i) fresh.push_back(Line(i, "p" + std::to_string(i % 17)));
  features::chat::ChatMessageFactory factory;
  factory.Localization = [](std::string_view key) { return std::string(key); };
  std::vector<features::chat::ChatData> items;
  items.reserve(1000);
  for (auto _ : state) {
    state.PauseTiming();
    ChatMessageCollection lines;
    lines.InsertNewMessages(kept);
    // Copied while the clock is stopped, because the timed insert takes the vector by move and
    // fresh must stay whole for the next iteration.
    std::vector<model::ChatMessage> delivery = fresh;
    state.ResumeTiming();
    lines.InsertNewMessages(std::move(delivery));
    lines.Clamp(1000);
    // Clearing keeps the reserved capacity, so refilling up to 1,000 records does not reallocate
    // the vector inside the timed part.
    items.clear();
    for (std::size_t i = 0; i < lines.Count(); ++i) {
      if (auto data = factory.Create(lines.At(i), false, false)) items.push_back(std::move(data));
    }
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(MergeHundredIntoThousandAndRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
