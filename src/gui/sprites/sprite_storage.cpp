/*
 * Keeps the storages that have woken in one shared list and finds a sprite by name across them.
 * Awake enters a storage and OnDestroy removes it; GetSprite walks the list in order of entry, so
 * the earliest storage with a match wins. Sprites are held by plain pointer and must outlive the
 * lists that name them.
 */
#include "gui/sprites/sprite_storage.h"

#include <algorithm>
#include <cctype>

#include "generic/lifetime/ref.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/image/sprite_atlas.h"
#include "platform/system/log.h"

namespace orvik::gui {
namespace {

std::vector<generic::Ref<SpriteStorage>>& Storages() {
  static std::vector<generic::Ref<SpriteStorage>> storages;
  return storages;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const platform::Sprite* SpriteList::Get(std::string_view name) const {
  std::string query = Lower(name);
  for (const platform::Sprite* sprite : Sprites) {
    // An exact lower-case name beats an earlier one with capitals: among "Sword" and "sword", the
    // query "SWORD" gives the second.
    if (sprite != nullptr && sprite->name == query) return sprite;
  }
  // The query is lower-cased, so a name written with capitals is compared in lower case too.
  for (const platform::Sprite* sprite : Sprites) {
    if (sprite != nullptr && Lower(sprite->name) == query) return sprite;
  }
  return nullptr;
}

void SpriteStorage::Awake() {
  auto& storages = Storages();
  std::erase_if(storages, [](const auto& ref) { return !ref; });
  generic::Ref<SpriteStorage> self(this);
  if (std::ranges::find(storages, self) == storages.end()) storages.push_back(self);
  // A storage that opts out here is already in the list, so GetSprite still searches it.
  if (!RegisterOnAwake) return;
  for (const SpriteList& list : SpriteLists) {
    platform::LogInfo("Registering sprites: " + list.Title + " (" + std::to_string(list.Sprites.size()) +
                      ")");
    SpriteManager::RegisterSprites(list.Sprites, true);
  }
}

void SpriteStorage::OnDestroy() {
  std::erase_if(Storages(), [this](const auto& ref) { return !ref || ref.Get() == this; });
}

const platform::Sprite* SpriteStorage::GetSprite(std::string_view name) {
  for (const auto& ref : Storages()) {
    const SpriteStorage* storage = ref.Get();
    if (storage == nullptr) continue;
    for (const SpriteList& list : storage->SpriteLists) {
      if (const platform::Sprite* sprite = list.Get(name)) return sprite;
    }
  }
  return nullptr;
}

}  // namespace orvik::gui
