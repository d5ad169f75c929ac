/*
 * Serves avatar textures by user id from two caches, and asks a source only for the ids it lacks.
 * Each use stamps the id from one counter that both caches share, and after a fetch the entries
 * with the lowest stamps go back to the source. A stamp taken at the start of a request protects
 * the pictures which that request touches from being released by it. The default source answers
 * with placeholders until the SDK is initialized.
 */
#include "app/accounts/user_avatars_cache.h"

#include <algorithm>

#include "app/accounts/placeholder_collection.h"
#include "backend_sdk/core/users.h"
#include "backend_sdk/sdk_main.h"
#include "platform/render/texture.h"

namespace orvik::app {

namespace {

// An empty id is blank as well. The cast to unsigned char matters because isspace is undefined for
// negative values.
bool Blank(const std::string& id) {
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The SDK's users manager, once the SDK is ready; the placeholder before.
class SdkAvatars final : public IUserAvatarsSource {
 public:
  Texture GetUserAvatar(const std::string& id, const Texture& placeholder) override {
    ostrel::IUsersManager* users = Users();
    return users ? users->GetUserAvatar(id, placeholder) : placeholder;
  }
  std::vector<std::pair<std::string, Texture>> GetUserAvatars(const std::vector<std::string>& ids,
                                                              const Texture& placeholder) override {
    if (ostrel::IUsersManager* users = Users()) return users->GetUserAvatars(ids, placeholder);
    std::vector<std::pair<std::string, Texture>> avatars;
    for (const std::string& id : ids) avatars.emplace_back(id, placeholder);
    return avatars;
  }
  void ReleaseUserAvatars(const std::vector<Texture>& textures) override {
    if (ostrel::IUsersManager* users = Users()) users->ReleaseUserAvatars(textures);
  }

 private:
  // Looked up on every call and not stored, so the source switches to the real manager as soon as
  // the SDK is initialized.
  static ostrel::IUsersManager* Users() {
    if (!ostrel::SdkMain::Initialized()) return nullptr;
    return &ostrel::SdkMain::Users();
  }
};

}  // namespace

UserAvatarsCache::UserAvatarsCache(std::unique_ptr<IUserAvatarsSource> source)
    : _source(source ? std::move(source) : std::make_unique<SdkAvatars>()) {}

// Gathers the textures of both caches into one list and hands them back in a single call, which is
// skipped when nothing was held.
UserAvatarsCache::~UserAvatarsCache() {
  std::vector<Texture> held;
  for (Cache* cache : {&_big, &_small}) {
    for (auto& [id, texture] : cache->textures) held.push_back(std::move(texture));
    cache->textures.clear();
    cache->order.clear();
  }
  if (!held.empty()) _source->ReleaseUserAvatars(held);
}

UserAvatarsCache::Texture UserAvatarsCache::GetPlaceholder(bool big) {
  return big ? XELPlaceholderCollection::BigAvatarPlaceholder()
             : XELPlaceholderCollection::SmallAvatarPlaceholder();
}

UserAvatarsCache::Texture UserAvatarsCache::GetUserAvatar(const std::string& accountId, bool big) {
  if (Blank(accountId)) return GetPlaceholder(big);
  Cache& cache = Of(big);
  // Taken before the id is stamped: with the counter at 100 the id gets 101, and only entries
  // stamped below 100 may be released.
  const std::int64_t start = _currentOrder;
  cache.order[accountId] = GetOrder();
  if (auto found = cache.textures.find(accountId); found != cache.textures.end()) return found->second;
  Texture texture = _source->GetUserAvatar(accountId, GetPlaceholder(big));
  cache.textures[accountId] = texture;
  TryRelease(big, start);
  return texture;
}

// Hits are answered and restamped at once, while misses are collected and fetched together. An id
// that the source leaves out of its answer is absent from the result as well.
std::map<std::string, UserAvatarsCache::Texture> UserAvatarsCache::GetUserAvatars(
    const std::vector<std::string>& ids, bool big) {
  Cache& cache = Of(big);
  const std::int64_t start = _currentOrder;
  std::map<std::string, Texture> result;
  std::vector<std::string> missing;
  for (const std::string& id : ids) {
    if (Blank(id)) {
      result.emplace(std::string(), GetPlaceholder(big));
    } else if (auto found = cache.textures.find(id); found != cache.textures.end()) {
      cache.order[id] = GetOrder();
      result[id] = found->second;
    } else if (std::find(missing.begin(), missing.end(), id) == missing.end()) {
      missing.push_back(id);
    }
  }
  if (missing.empty()) return result;
  for (auto& [id, texture] : _source->GetUserAvatars(missing, GetPlaceholder(big))) {
    cache.textures[id] = texture;
    result[id] = texture;
    cache.order[id] = GetOrder();
  }
  TryRelease(big, start);
  return result;
}

// The capacity is a soft limit. A first request for 100 ids starts at stamp 0 and stamps them 1 to
// 100, so nothing is old enough and all 100 stay. The next single miss starts at 100 and makes 101
// entries, so the excess of 5 releases stamps 1 to 5 and leaves 96.
void UserAvatarsCache::TryRelease(bool big, std::int64_t stamp) {
  Cache& cache = Of(big);
  if (cache.order.size() <= Capacity) return;
  const std::size_t excess = cache.order.size() - Capacity;
  std::vector<std::pair<std::int64_t, std::string>> oldest;
  for (const auto& [id, order] : cache.order) {
    if (order < stamp) oldest.emplace_back(order, id);
  }
  // Pairs sort by stamp first, so cutting the list to the excess keeps the least recently used
  // ids.
  std::sort(oldest.begin(), oldest.end());
  if (oldest.size() > excess) oldest.resize(excess);
  if (oldest.empty()) return;
  std::vector<Texture> released;
  for (const auto& [order, id] : oldest) {
    auto found = cache.textures.find(id);
    if (found == cache.textures.end()) continue;
    // The pointer is copied before the erase, so the texture is still held when the source
    // receives it.
    released.push_back(found->second);
    cache.textures.erase(found);
    cache.order.erase(id);
  }
  _source->ReleaseUserAvatars(released);
}

}  // namespace orvik::app
