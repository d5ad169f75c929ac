#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/routines/steps.h"

namespace orvik::platform {
struct Sprite;
class SpriteAtlas;
}  // namespace orvik::platform

namespace orvik::gui {

// Which of the three sprite sources are searched first.
ORVIK_ENUM(SpriteSearchOrder, std::int32_t, Bundles = 0, BundlesAtlas = 1, Assets = 2, AssetsAtlas = 3)

// One deferred request for a sprite by name: the callback hears the placeholder at once and the
// sprite once it is found. Releasing it (clearing the callback) abandons the request.
struct SpriteContainer {
  std::function<void(const platform::Sprite*)> SpriteCallback;
  std::string Path;
  const platform::Sprite* Placeholder = nullptr;

  void Release() {
    SpriteCallback = nullptr;
    Placeholder = nullptr;
  }
};

// Turns sprite names into sprites: a cache by name over the registered atlases, the loaded bundles
// and the built-in resources, and a queue of deferred requests served a few a frame.
class SpriteManager {
 public:
  using Source = std::function<const platform::Sprite*(std::string_view name)>;

  static constexpr std::string_view EmptySpriteName = "<Empty>";
  static constexpr std::string_view ErrorSpriteName = "Error";

  // Serve every deferred request at once instead of one search a frame.
  static bool FastLoadMode;

  // The immediate search: none for an empty name or "<Empty>", and for a name no source holds.
  static const platform::Sprite* FindSprite(std::string_view name, bool showError = true,
                                            SpriteSearchOrder order = SpriteSearchOrder::Bundles);
  // The deferred search: answers through the container, at once or from the request routine.
  static void FindSprite(const std::shared_ptr<SpriteContainer>& container);

  // Atlases are not owned; an atlas whose name is taken is skipped.
  static void RegisterAtlases(const std::vector<const platform::SpriteAtlas*>& atlases);
  // The registered atlases in registration order, and one by name (none when it is not registered).
  static const std::vector<const platform::SpriteAtlas*>& LoadedAtlases();
  static const platform::SpriteAtlas* LoadedAtlas(std::string_view name);
  static void RegisterSprites(const std::vector<const platform::Sprite*>& sprites, bool overwrite);
  // Where the loaded bundles' and the built-in sprites are looked up.
  static void SetBundleSource(Source source);
  static void SetResourceSource(Source source);

  static const platform::Sprite* SearchSpriteInAtlases(std::string_view name);
  static const platform::Sprite* SearchSpriteInBundles(std::string_view name);
  static const platform::Sprite* SearchSpriteInResources(std::string_view name);

  // Late atlas requests: whatever names an atlas by its tag before it is loaded asks for it through
  // the platform's atlas requests, and the lookup answers once atlases are registered.
  using AtlasCallback = std::function<void(const platform::SpriteAtlas*)>;
  using AtlasSource = std::function<const platform::SpriteAtlas*(std::string_view tag)>;
  // Answers the platform's atlas requests from now on.
  static void StartListeningSprites();
  // Queues a request when it has both a tag and a callback.
  static void RequestAtlas(std::string_view tag, AtlasCallback callback);
  // Serves the queued requests from the registered atlases, else from the built-in ones (which are
  // then registered); a request whose atlas cannot be had stays for the next check. Nothing happens
  // before an atlas is registered.
  static void CheckSpriteCallbacks();
  static std::size_t PendingAtlasRequests();
  // Where built-in atlases are loaded from by tag.
  static void SetAtlasSource(AtlasSource source);

  // The routine that serves deferred requests; it never ends.
  static generic::Steps LoadContainersCycle(std::string placeholderPath);
  // One pass of that routine over the queue.
  static void ServeQueue();

  static std::size_t QueuedCount();
  // Forgets every registration, the cache, the queue and the atlas requests.
  static void Reset();
};

}  // namespace orvik::gui
