/*
 * Finds sprites by name through a shared cache, then through atlases, bundles and resources in the
 * order asked for. The immediate FindSprite returns the sprite; the deferred one answers from the
 * cache or queues the container, and LoadContainersCycle calls ServeQueue each frame to work
 * through that queue. Atlas requests wait in a list of their own until CheckSpriteCallbacks is
 * called. All of this shares one State without any locking, and callbacks may come back into the
 * manager while a queue is being served.
 */
#include "gui/sprites/sprite_manager.h"

#include <algorithm>
#include <unordered_map>

#include "generic/routines/instructions.h"
#include "gui/sprites/sprite_storage.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/image/sprite_atlas.h"
#include "platform/image/sprite_atlas_requests.h"
#include "platform/system/log.h"

namespace orvik::gui {
namespace {

struct State {
  // Sprites and atlases are held by plain pointer, here and below, so they have to outlive their
  // entries.
  std::unordered_map<std::string, const platform::Sprite*> sprites;
  std::vector<const platform::SpriteAtlas*> atlases;
  // Shared ownership keeps a request alive after its sender is gone; a cleared callback marks it
  // as abandoned.
  std::vector<std::shared_ptr<SpriteContainer>> containers;
  const platform::Sprite* placeholder = nullptr;
  // The atlas that gave the latest hit, tried first by the next atlas search.
  const platform::SpriteAtlas* lastAtlas = nullptr;
  SpriteManager::Source bundles;
  SpriteManager::Source resources;
  std::vector<std::pair<std::string, SpriteManager::AtlasCallback>> atlasCallbacks;
  SpriteManager::AtlasSource builtInAtlases;
};

State& S() {
  static State state;
  return state;
}

const platform::Sprite* Cache(std::string_view name, const platform::Sprite* sprite) {
  // A miss is not stored, so the name is searched again next time and can be found once its source
  // is there.
  if (sprite != nullptr) S().sprites[std::string(name)] = sprite;
  return sprite;
}

}  // namespace

bool SpriteManager::FastLoadMode = false;

const platform::Sprite* SpriteManager::FindSprite(std::string_view name, bool showError,
                                                  SpriteSearchOrder order) {
  if (name.empty() || name == EmptySpriteName) return nullptr;
  // The cache comes before the order: once a name is cached, a different order does not change
  // which sprite is returned.
  if (auto found = S().sprites.find(std::string(name)); found != S().sprites.end()) return found->second;
  using Search = const platform::Sprite* (*)(std::string_view);
  Search sequence[3];
  switch (order) {
    case SpriteSearchOrder::Assets:
      sequence[0] = &SearchSpriteInResources, sequence[1] = &SearchSpriteInAtlases,
      sequence[2] = &SearchSpriteInBundles;
      break;
    case SpriteSearchOrder::AssetsAtlas:
      sequence[0] = &SearchSpriteInAtlases, sequence[1] = &SearchSpriteInResources,
      sequence[2] = &SearchSpriteInBundles;
      break;
    // Bundles and BundlesAtlas both end up here and search alike.
    default:
      sequence[0] = &SearchSpriteInAtlases, sequence[1] = &SearchSpriteInBundles,
      sequence[2] = &SearchSpriteInResources;
      break;
  }
  for (Search search : sequence) {
    if (const platform::Sprite* sprite = search(name)) return sprite;
  }
  if (showError) {
    platform::LogError("[SpriteManager] " + std::string(name) + " not found. Order " +
                       generic::EnumToString(order));
  }
  return nullptr;
}

void SpriteManager::FindSprite(const std::shared_ptr<SpriteContainer>& container) {
  if (!container || container->Path.empty() || !container->SpriteCallback) return;
  if (auto found = S().sprites.find(container->Path); found != S().sprites.end()) {
    container->SpriteCallback(found->second);
    return;
  }
  if (FastLoadMode) {
    if (const platform::Sprite* sprite = FindSprite(container->Path, true, SpriteSearchOrder::Bundles)) {
      container->SpriteCallback(sprite);
      return;
    }
  }
  const platform::Sprite* placeholder =
      container->Placeholder != nullptr ? container->Placeholder : S().placeholder;
  if (placeholder != nullptr) container->SpriteCallback(placeholder);
  // Nothing checks whether the container is already queued; one sent twice is served twice, both
  // times with the Path it holds by then.
  S().containers.push_back(container);
}

void SpriteManager::RegisterAtlases(const std::vector<const platform::SpriteAtlas*>& atlases) {
  for (const platform::SpriteAtlas* atlas : atlases) {
    if (atlas == nullptr) continue;
    // Names have to stay unique because LoadedAtlas looks atlases up by name and returns the first
    // match.
    auto taken = std::ranges::find_if(S().atlases, [&](auto* a) { return a->Name() == atlas->Name(); });
    if (taken != S().atlases.end()) {
      platform::LogInfo("[SpriteManager] Atlas " + atlas->Name() + " already registered");
      continue;
    }
    S().atlases.push_back(atlas);
  }
}

void SpriteManager::RegisterSprites(const std::vector<const platform::Sprite*>& sprites, bool overwrite) {
  int count = 0;
  for (const platform::Sprite* sprite : sprites) {
    if (sprite == nullptr) continue;
    auto [at, added] = S().sprites.try_emplace(sprite->name, sprite);
    if (!added && overwrite) at->second = sprite;
    ++count;
  }
  platform::LogInfo("[SpriteManager] Registered " + std::to_string(count) + " sprites");
}

const std::vector<const platform::SpriteAtlas*>& SpriteManager::LoadedAtlases() { return S().atlases; }

const platform::SpriteAtlas* SpriteManager::LoadedAtlas(std::string_view name) {
  auto found = std::ranges::find_if(S().atlases, [&](auto* atlas) { return atlas->Name() == name; });
  return found == S().atlases.end() ? nullptr : *found;
}

void SpriteManager::StartListeningSprites() {
  platform::SpriteAtlasRequests::Listen(
      [](std::string_view tag, platform::SpriteAtlasRequests::Callback callback) {
        RequestAtlas(tag, std::move(callback));
      });
}

void SpriteManager::RequestAtlas(std::string_view tag, AtlasCallback callback) {
  if (tag.empty() || !callback) return;
  // Only queued, even if the atlas is already registered; the answer comes from
  // CheckSpriteCallbacks.
  S().atlasCallbacks.emplace_back(std::string(tag), std::move(callback));
}

void SpriteManager::CheckSpriteCallbacks() {
  State& s = S();
  if (s.atlasCallbacks.empty() || s.atlases.empty()) return;
  // A callback may ask for another atlas; that request waits for the next check.
  auto requests = std::move(s.atlasCallbacks);
  s.atlasCallbacks.clear();
  std::vector<std::pair<std::string, AtlasCallback>> waiting;
  for (auto& [tag, callback] : requests) {
    const platform::SpriteAtlas* atlas = LoadedAtlas(tag);
    if (atlas == nullptr && s.builtInAtlases) {
      atlas = s.builtInAtlases(tag);
      // Registered so that later requests find it through LoadedAtlas when its name is the tag,
      // without asking the source again.
      if (atlas != nullptr) RegisterAtlases({atlas});
    }
    if (atlas == nullptr) {
      platform::LogError("[SpriteManager] Atlas " + tag + " not loaded");
      waiting.emplace_back(std::move(tag), std::move(callback));
      continue;
    }
    callback(atlas);
  }
  for (auto& request : waiting) S().atlasCallbacks.push_back(std::move(request));
}

std::size_t SpriteManager::PendingAtlasRequests() { return S().atlasCallbacks.size(); }

void SpriteManager::SetAtlasSource(AtlasSource source) { S().builtInAtlases = std::move(source); }

void SpriteManager::SetBundleSource(Source source) { S().bundles = std::move(source); }
void SpriteManager::SetResourceSource(Source source) { S().resources = std::move(source); }

const platform::Sprite* SpriteManager::SearchSpriteInAtlases(std::string_view name) {
  State& s = S();
  // Trying the last atlas first saves a walk when neighbouring names are asked for in a row. It
  // also means that a name held by two atlases comes from the last one hit, not from the one
  // registered first.
  if (s.lastAtlas != nullptr) {
    if (const platform::Sprite* sprite = s.lastAtlas->Find(name)) return Cache(name, sprite);
  }
  for (const platform::SpriteAtlas* atlas : s.atlases) {
    if (atlas == s.lastAtlas) continue;
    if (const platform::Sprite* sprite = atlas->Find(name)) {
      s.lastAtlas = atlas;
      return Cache(name, sprite);
    }
  }
  return nullptr;
}

const platform::Sprite* SpriteManager::SearchSpriteInBundles(std::string_view name) {
  return S().bundles ? Cache(name, S().bundles(name)) : nullptr;
}

const platform::Sprite* SpriteManager::SearchSpriteInResources(std::string_view name) {
  if (const platform::Sprite* sprite = SpriteStorage::GetSprite(name)) return Cache(name, sprite);
  // A resource source replaces the canvas resources rather than adding to them: when it returns
  // null, they are not asked.
  if (S().resources) return Cache(name, S().resources(name));
  return Cache(name, platform::CanvasResources::Shared().FindSprite(name));
}

void SpriteManager::ServeQueue() {
  State& s = S();
  bool met = false;
  // Callbacks may queue more containers and make the vector reallocate. The loop therefore goes by
  // index and reads the size anew, and each entry is copied to keep and emptied before its
  // callback runs; the container reference must not be used after that.
  for (std::size_t i = 0; i < s.containers.size(); ++i) {
    auto& container = s.containers[i];
    if (!container) continue;
    met = true;
    if (!container->SpriteCallback) {
      container.reset();
      continue;
    }
    if (auto found = s.sprites.find(container->Path); found != s.sprites.end()) {
      auto keep = container;
      container.reset();
      keep->SpriteCallback(found->second);
      continue;
    }
    auto keep = container;
    container.reset();
    // The entry is already out of the queue, so a name that is not found is logged and dropped,
    // and its image stays on the placeholder.
    if (const platform::Sprite* sprite = FindSprite(keep->Path, true, SpriteSearchOrder::Bundles)) {
      if (keep->SpriteCallback) keep->SpriteCallback(sprite);
    }
    // Cached entries cost no search and do not end the pass. With a cached, b not and c cached,
    // one pass serves a and b, and c waits for the next.
    if (!FastLoadMode) break;
  }
  // Emptied entries are removed only here, so that indices stay valid during the loop.
  if (met) std::erase(s.containers, nullptr);
}

// The path is taken by value because the coroutine reads it after its first suspension, when a
// view of the caller's string could dangle.
generic::Steps SpriteManager::LoadContainersCycle(std::string placeholderPath) {
  co_yield generic::NextFrame();
  S().placeholder = FindSprite(placeholderPath, true, SpriteSearchOrder::AssetsAtlas);
  while (true) {
    ServeQueue();
    co_yield generic::NextFrame();
  }
}

// Released containers still count until a pass reaches them.
std::size_t SpriteManager::QueuedCount() { return S().containers.size(); }

// Assigns into the same static object, so references from S() stay valid. The sources are dropped
// too, while FastLoadMode lies outside State and keeps its value.
void SpriteManager::Reset() { S() = State{}; }

}  // namespace orvik::gui
