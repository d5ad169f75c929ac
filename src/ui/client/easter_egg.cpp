/*
 * Loads a JSON object of texts on first demand and hands out a random entry. The table, its loaded
 * flag and the replaceable source live in one static state that all callers share. GetRandom calls
 * Load itself, so no earlier call is needed.
 */
#include "ui/client/easter_egg.h"

#include <exception>
#include <iterator>
#include <utility>

#include "engine/assets/asset_storage.h"
#include "engine/split/platform_split.h"
#include "generic/json/json.h"
#include "generic/random/random.h"
#include "platform/assets/packaged_resources.h"

namespace orvik::ui {

namespace {

struct State {
  std::map<std::string, std::string> data;
  bool loaded = false;
  EasterEgg::Source source;
};

State& TheState() {
  static State state;
  return state;
}

std::optional<std::string> PackagedText() {
  // A stored asset takes precedence; the packaged resource is read only when the storage has none.
  if (engine::StoredAssetPtr stored =
          engine::AssetStorage::GetAsset(EasterEgg::Path, platform::AssetKind::Text))
    return std::string(stored->Data->Text());
  platform::Outcome<std::string> text = platform::PackagedResources::LoadText(EasterEgg::ResourcePath);
  if (!text) return std::nullopt;
  return std::move(*text);
}

}  // namespace

void EasterEgg::SetSource(Source source) { TheState().source = std::move(source); }
std::map<std::string, std::string>& EasterEgg::Data() { return TheState().data; }
bool EasterEgg::IsLoaded() { return TheState().loaded; }

// The source given to SetSource stays in place, so the next Load reads from it again.
void EasterEgg::Reset() {
  TheState().data.clear();
  TheState().loaded = false;
}

void EasterEgg::Load() {
  State& state = TheState();
  if (state.loaded || !engine::split::IsStationary(engine::SplitBase::CurrentPlatform())) return;
  std::optional<std::string> text = state.source ? state.source() : PackagedText();
  if (!text) return;
  generic::Json json;
  try {
    json = generic::ParseJson(*text);
  } catch (const std::exception&) {
    return;
  }
  const generic::Json::Object* members = json.IfObject();
  if (!members) return;
  state.data.clear();
  // A value that is not a string is kept as its JSON text: {"a": "x", "b": 5} gives x for a and 5
  // for b.
  for (const auto& [key, value] : *members)
    state.data[key] = value.IsString() ? value.AsString() : generic::WriteJson(value);
  state.loaded = true;
}

bool EasterEgg::GetRandom(std::string& key, std::string& value) {
  Load();
  key.clear();
  value.clear();
  State& state = TheState();
  // An empty object counts as loaded, so the size needs its own test.
  if (!state.loaded || state.data.empty()) return false;
  auto it = state.data.begin();
  std::advance(it, generic::random_utils::Range(0, static_cast<std::int32_t>(state.data.size())));
  key = it->first;
  value = it->second;
  return true;
}

}  // namespace orvik::ui
