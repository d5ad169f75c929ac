/*
 * Caches avatar textures by user and placeholder size and refills them in place when a newer
 * picture arrives. A holder owns one texture, its placeholder and a stash of the picture under the
 * loading indicator; a source keeps one user's address and two timestamps. A request connects the
 * two, and a download starts when the local timestamp is missing or older than the remote one.
 * When it ends, the source restores its holders, then writes the picture into them. Holders and
 * sources point at each other with raw pointers, which Connect, Disconnect and Dispose keep in
 * step.
 */
#include "backend_sdk/core/users_avatars_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/texture_loader.h"
#include "platform/render/texture.h"

namespace ostrel {

namespace platform = orvik::platform;
using orvik::generic::DateTime;
using platform::Image;

namespace {

// These counters number the log lines and only go up, so a disposed holder's number is not handed
// out again.
std::atomic<std::int32_t> gHolders{0};
std::atomic<std::int32_t> gSources{0};

// Packs the height into the upper 16 bits and the width into the lower: 64 wide by 128 high gives
// 0x00800040, 128 by 64 gives 0x00400080. CheckedPlaceholder limits both sides to 256, so they
// fit.
std::uint32_t SizeId(const Image& image) {
  return (static_cast<std::uint32_t>(image.Height()) << 16) |
         (static_cast<std::uint32_t>(image.Width()) & 0xFFFF);
}

std::string Sortable(const std::optional<DateTime>& time) {
  return time ? time->Format("yyyy-MM-dd HH:mm:ss") + "Z" : std::string("none");
}

// A round portrait: a dark disc with a lighter head and shoulders, on transparency.
Image DrawDefaultPlaceholder() {
  constexpr int n = UsersAvatarsManager::MaxSize;
  Image image(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Measured from pixel centres: with n at 256, dx runs from -127.5 to 127.5, which keeps the
      // disc symmetric.
      const double dx = x - n / 2.0 + 0.5, dy = y - n / 2.0 + 0.5;
      if (std::hypot(dx, dy) > n / 2.0) continue;
      const bool head = std::hypot(dx, dy + n * 0.12) < n * 0.18;
      const bool body = dy > n * 0.12 && std::hypot(dx / 1.4, dy - n * 0.42) < n * 0.3;
      image.Set(x, y, head || body ? platform::Rgba8{150, 132, 108, 255} : platform::Rgba8{48, 40, 36, 255});
    }
  }
  return image;
}

// A ring of eight dots over a dimmed picture.
Image DrawLoadingIndicator() {
  constexpr int n = UsersAvatarsManager::MaxSize;
  Image image(n, n, platform::Rgba8{0, 0, 0, 96});
  for (int dot = 0; dot < 8; ++dot) {
    const double angle = dot * 3.14159265358979 / 4;
    const double cx = n / 2.0 + std::cos(angle) * n * 0.3, cy = n / 2.0 + std::sin(angle) * n * 0.3;
    // Opacity climbs from 96 for the first dot to 236 for the eighth, still within a byte.
    const auto alpha = static_cast<std::uint8_t>(96 + dot * 20);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (std::hypot(x - cx, y - cy) < n * 0.05) image.Set(x, y, platform::Rgba8{240, 214, 160, alpha});
      }
    }
  }
  return image;
}

}  // namespace

// --- holder

TextureHolder::TextureHolder(const std::string& uid, const Image& placeholder,
                             std::shared_ptr<const Image> indicator)
    : _texture(UsersAvatarsManager::MakeTexture(placeholder)),
      _loadingIndicator(std::move(indicator)),
      _placeholder(placeholder) {
  _id = "#" + std::to_string(++gHolders) + " [" + uid + " " + std::to_string(placeholder.Width()) + "x" +
        std::to_string(placeholder.Height()) + "]";
  _logPrefix = "Avatar holder " + _id + ": ";
  Log::Verbose(_logPrefix + "New holder created with texture " + std::to_string(gHolders.load()));
}

TextureHolder::~TextureHolder() { Dispose(); }

Image& TextureHolder::Pixels() const { return *_texture->Pixels(); }

void TextureHolder::Apply() const { _texture->MarkDirty({0, 0, _texture->Width(), _texture->Height()}); }

int TextureHolder::Width() const { return _texture ? _texture->Width() : 0; }
int TextureHolder::Height() const { return _texture ? _texture->Height() : 0; }

const Image* TextureHolder::LoadedTexture() const {
  if (_placeholder || !_texture) return nullptr;
  // The stash goes first because the pixels then carry the indicator, which Connect would copy
  // into another holder.
  return _stash ? &*_stash : &Pixels();
}

bool TextureHolder::IsNotSmallerThan(const TextureHolder& other) const {
  return Width() >= other.Width() && Height() >= other.Height();
}

// While a stash exists, the picture is scaled into it and the visible texture waits for
// RestoreTexture; otherwise the texture itself is written and marked dirty. Dropping the
// placeholder records that a real picture is held, which LoadedTexture and WriteLoadingIndicator
// test.
void TextureHolder::WriteTexture(const Image* picture) {
  if (picture == nullptr || !_texture) return;
  Log::Verbose(_logPrefix + "Blit loaded data to texture");
  TextureScale::Bilinear(*picture, _stash ? *_stash : Pixels());
  if (!_stash) Apply();
  _placeholder.reset();
}

void TextureHolder::WriteLoadingIndicator() {
  if (!_texture || !_loadingIndicator) return;
  Log::Verbose(_logPrefix + "Blit loading indicator");
  Image& pixels = Pixels();
  // A placeholder needs no stash, as the holder keeps its own copy. An existing stash is left
  // alone: by then the pixels carry the indicator, and copying them would lose the bare picture.
  if (!_stash && !_placeholder) {
    Log::Verbose(_logPrefix + "Stashing texture for '" +
                 (Source ? Source->UserId() : std::string("unknown")) + "'");
    _stash = pixels;
  }
  const Image& indicator = *_loadingIndicator;
  const int w = std::min(pixels.Width(), indicator.Width()),
            h = std::min(pixels.Height(), indicator.Height());
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = pixels.Data() + static_cast<std::size_t>(y) * pixels.Width() * 4;
    const std::uint8_t* in = indicator.Data() + static_cast<std::size_t>(y) * indicator.Width() * 4;
    for (int x = 0; x < w * 4; x += 4) {
      // An indicator value of 0 with alpha 96 over a pixel value of 200 gives 96 * -200 / 255 =
      // -75, so 125 is stored. The sum needs a signed int, since the difference can be negative.
      const int a = in[x + 3];
      // Integer division truncates toward zero, as the blend asks.
      for (int c = 0; c < 4; ++c)
        out[x + c] = static_cast<std::uint8_t>(out[x + c] + a * (in[x + c] - out[x + c]) / 255);
    }
  }
  Apply();
}

// Takes the indicator off by putting back the placeholder or, once a picture has been written, the
// stash. The two do not occur together: a stash is made only without a placeholder, and no
// placeholder is set again later. With neither, the pixels stay as they are.
void TextureHolder::RestoreTexture() {
  const Image* from = _placeholder ? &*_placeholder : (_stash ? &*_stash : nullptr);
  if (from != nullptr && _texture) {
    Log::Verbose(_logPrefix + "Restore avatar texture from " + (_placeholder ? "placeholder" : "stash"));
    Pixels() = *from;
    Apply();
  }
  _stash.reset();
}

// A missing texture marks a disposed holder, so the destructor's call after an explicit Dispose
// does nothing. Leaving the source comes first, so that it does not go on pointing at a holder
// without a texture.
void TextureHolder::Dispose() {
  if (!_texture) return;
  Log::Debug(_logPrefix + "Disposed");
  if (Source) Source->Disconnect(*this);
  _texture.reset();
  _stash.reset();
}

// --- source

TextureSource::TextureSource(std::string userId, IUsersAvatarsManagerBackend& backend)
    : _sourceId(++gSources),
      _userId(std::move(userId)),
      _remoteTimestamp(DateTime::MinValue()),
      _backend(backend) {
  _logPrefix = "Avatar source #" + std::to_string(_sourceId) + " [" + _userId + "]: ";
  Log::Verbose(_logPrefix + "New source created");
}

// Cuts both links that can outlive the source: the proxy shared with a running task's callback,
// and the holders' back pointers, which their Dispose would otherwise follow.
TextureSource::~TextureSource() {
  DetachProxy();
  for (TextureHolder* holder : _holders) holder->Source = nullptr;
}

// A missing local timestamp counts as outdated whatever the remote one is, so a user whose address
// has not arrived yet, with the remote still at MinValue, is tried too. Without holders there is
// nowhere to put a picture, and the answer is false.
bool TextureSource::IsOutdated() const {
  if (_holders.empty()) return false;
  if (_localTimestamp && *_localTimestamp >= _remoteTimestamp) return false;
  Log::Verbose(_logPrefix + "Is outdated\n    holders " + std::to_string(_holders.size()) + ", local(" +
               Sortable(_localTimestamp) + ") vs remote(" + Sortable(_remoteTimestamp) + ")");
  return true;
}

// The first address is taken whatever its timestamp; later ones must be strictly newer. After one
// from 10:00, another from 10:00 or 09:00 is ignored even if the address differs. True means that
// the record changed; whether to download is for IsOutdated to say.
bool TextureSource::UpdateUrl(const std::optional<std::string>& url, DateTime timestamp) {
  const bool known = _urlInited;
  _urlInited = true;
  if (known && timestamp <= _remoteTimestamp) return false;
  Log::Verbose(_logPrefix + "Update url=" + url.value_or("") + " timestamp=" + Sortable(timestamp));
  _url = url;
  _remoteTimestamp = timestamp;
  return true;
}

void TextureSource::SetLocalTimestamp(std::optional<DateTime> timestamp) {
  _localTimestamp = timestamp;
  Log::Verbose(_logPrefix + "Set local timestamp to " + Sortable(timestamp));
}

// Does not cancel the download: the task's callback shares the proxy, finds its source null and
// drops the result.
void TextureSource::DetachProxy() {
  if (_taskProxy) _taskProxy->source = nullptr;
  _taskProxy.reset();
}

void TextureSource::Connect(TextureHolder& holder) {
  // Repeated requests for a connected holder end here and leave the local timestamp alone, so they
  // cause no new download.
  if (holder.Source == this) return;
  if (holder.Source) holder.Source->Disconnect(holder);
  // A donor must hold a real picture and be at least as large both ways: 128x128 can fill 64x64
  // but not 64x256.
  auto donor = std::find_if(_holders.begin(), _holders.end(), [&](TextureHolder* other) {
    return other->LoadedTexture() != nullptr && other->IsNotSmallerThan(holder);
  });
  if (donor != _holders.end()) {
    Log::Verbose(_logPrefix + "Copy content from " + (*donor)->Id() + " to " + holder.Id());
    holder.WriteTexture((*donor)->LoadedTexture());
  } else {
    // Nothing shown here is large enough: the new size needs a picture of its own.
    SetLocalTimestamp(std::nullopt);
  }
  _holders.push_back(&holder);
  holder.Source = this;
}

void TextureSource::Disconnect(TextureHolder& holder) {
  std::erase(_holders, &holder);
  holder.Source = nullptr;
  // With the last holder goes the last copy of the picture, so the timestamp describing it is
  // cleared and the next holder makes the source outdated again.
  if (_holders.empty()) {
    SetLocalTimestamp(std::nullopt);
    DetachProxy();
  }
}

void TextureSource::StartLoading() {
  // The same picture is already on its way. A holder connected meanwhile still receives it, since
  // OnTaskFinish walks the holders present at that moment.
  if (_taskProxy && _taskProxy->url == _url && _taskProxy->timestamp == _remoteTimestamp) {
    Log::Verbose(_logPrefix + "Loading already started");
    return;
  }
  std::shared_ptr<IDownloadAvatarTask> task =
      _backend.DownloadingTask(GetAvatarUrlType(_url), _userId, _url, _remoteTimestamp);
  if (!task) {
    Log::Warning(_logPrefix + "Can't create loading task");
    // An earlier download still running is left to finish, and its end restores the holders.
    if (_taskProxy) return;
    for (TextureHolder* holder : _holders) holder->RestoreTexture();
    // Marks this timestamp as dealt with, so that requests do not retry until a newer address
    // arrives or the local timestamp is cleared.
    SetLocalTimestamp(_remoteTimestamp);
    return;
  }
  // On replacement the indicator was already drawn when the first download started; blending it
  // again would cover the picture further.
  if (_taskProxy) {
    Log::Verbose(_logPrefix + "Replace loading task");
    DetachProxy();
  } else {
    Log::Verbose(_logPrefix + "Start new loading task");
    for (TextureHolder* holder : _holders) holder->WriteLoadingIndicator();
  }
  // The callback captures the proxy and not the source, which may be gone by then. The proxy also
  // keeps the timestamp asked for, as _remoteTimestamp can move on during the download.
  auto proxy = std::make_shared<TaskProxy>(TaskProxy{this, _remoteTimestamp, _url});
  // Stored before Start, so that a task finishing inside Start has its proxy cleared by
  // OnTaskFinish instead of leaving it behind.
  _taskProxy = proxy;
  task->NotifyWhenFinished([proxy](ITask& finished) {
    auto& typed = dynamic_cast<ITaskOf<Texture>&>(finished);
    if (proxy->source) proxy->source->OnTaskFinish(typed, proxy->timestamp);
  });
  task->Start();
}

void TextureSource::OnTaskFinish(ITaskOf<Texture>& task, DateTime timestamp) {
  Log::Verbose(_logPrefix + "Loading is " + (task.Success() ? " SUCCESSFULL" : " FAILED") + " " +
               task.ErrorMessage());
  _taskProxy.reset();
  // Restoring first empties the stash, so WriteTexture below reaches the visible texture. After a
  // failure it brings back the earlier picture or the placeholder.
  for (TextureHolder* holder : _holders) holder->RestoreTexture();
  // A failure leaves the local timestamp as it was, so a later request can try again. A result no
  // newer than the picture held is dropped.
  if (!task.Success() || (_localTimestamp && timestamp <= *_localTimestamp)) return;
  for (TextureHolder* holder : _holders) holder->WriteTexture(task.Result().get());
  SetLocalTimestamp(timestamp);
}

// --- manager

UsersAvatarsManager::UsersAvatarsManager(std::shared_ptr<IUsersAvatarsManagerBackend> backend)
    : _backend(std::move(backend)) {}

// Holders are disposed while the sources they point to still exist. The sources go before the
// backend, as they keep a reference to it, and a task that ends during its Dispose then finds a
// null source.
UsersAvatarsManager::~UsersAvatarsManager() {
  for (auto& [key, holder] : _avatars) holder->Dispose();
  for (auto& [size, holder] : _localUserTextureHolders) holder->Dispose();
  _avatars.clear();
  _localUserTextureHolders.clear();
  _sources.clear();
  if (_backend) _backend->Dispose();
}

const Image& UsersAvatarsManager::DefaultPlaceholder() {
  static const Image image = DrawDefaultPlaceholder();
  return image;
}

const Image& UsersAvatarsManager::LoadingIndicator() {
  static const Image image = DrawLoadingIndicator();
  return image;
}

AvatarTexture UsersAvatarsManager::MakeTexture(const Image& image) {
  platform::Texture::Options options;
  options.dynamic = true;
  return AvatarTexture(platform::Texture::FromImage(image, options));
}

// The result may refer to the caller's texture and is valid only as long as its pixels are;
// TextureHolder takes a copy. 256x256 passes, 257x256 falls back to the default.
const Image& UsersAvatarsManager::CheckedPlaceholder(const AvatarTexture& placeholder) const {
  if (!placeholder) return DefaultPlaceholder();
  std::string problems;
  if (placeholder->Width() > MaxSize || placeholder->Height() > MaxSize)
    problems += "Size " + std::to_string(placeholder->Width()) + "x" + std::to_string(placeholder->Height()) +
                " of texture is too big. ";
  const Image* pixels = placeholder->Pixels();
  if (pixels == nullptr) problems += "Its pixels cannot be read. ";
  if (problems.empty()) return *pixels;
  Log::Warning(problems + "\nAvatar placeholder texture maximum size is " + std::to_string(MaxSize) + "x" +
               std::to_string(MaxSize) + " and it must be readable.");
  return DefaultPlaceholder();
}

std::shared_ptr<const Image> UsersAvatarsManager::Indicator(const Image& placeholder) {
  // The reference is to the map's own slot, so assigning it below fills the cache, and later
  // holders of this size share one scaled indicator.
  auto& cached = _loadingIndicators[SizeId(placeholder)];
  if (cached) return cached;
  const Image& indicator = LoadingIndicator();
  if (indicator.Width() == placeholder.Width() && indicator.Height() == placeholder.Height()) {
    cached = std::make_shared<Image>(indicator);
  } else {
    auto scaled = std::make_shared<Image>(placeholder.Width(), placeholder.Height());
    TextureScale::Bilinear(indicator, *scaled);
    cached = std::move(scaled);
  }
  return cached;
}

// The placeholder matters only when the holder is made: a later caller with a different one of the
// same size gets the existing texture, whatever it shows.
TextureHolder& UsersAvatarsManager::RegisterTextureHolder(const std::string& uid, const Image& placeholder) {
  auto& holder = _avatars[HolderKey{uid, SizeId(placeholder)}];
  if (!holder) holder = std::make_unique<TextureHolder>(uid, placeholder, Indicator(placeholder));
  return *holder;
}

TextureSource& UsersAvatarsManager::RegisterTextureSource(const std::string& uid) {
  auto& source = _sources[uid];
  if (!source) source = std::make_unique<TextureSource>(uid, *_backend);
  return *source;
}

AvatarTexture UsersAvatarsManager::GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder) {
  Log::Debug("GetUserAvatar for '" + uid + "'");
  TextureHolder& holder = RegisterTextureHolder(uid, CheckedPlaceholder(placeholder));
  TextureSource& source = RegisterTextureSource(uid);
  // Connect must precede IsOutdated, which is false without holders and reads the timestamp that
  // Connect may clear.
  source.Connect(holder);
  if (source.IsOutdated()) source.StartLoading();
  return holder.Texture();
}

AvatarTexture UsersAvatarsManager::GetLocalUserAvatar(const std::optional<std::string>& uid,
                                                      const AvatarTexture& placeholder) {
  Log::Debug("GetLocalUserAvatar for '" + uid.value_or("") + "'");
  const Image& checked = CheckedPlaceholder(placeholder);
  // The local user has one texture per size, apart from those in _avatars, so it can stay on
  // screen and change its picture when another user becomes the local one.
  auto& local = _localUserTextureHolders[SizeId(checked)];
  if (!local) local = std::make_unique<TextureHolder>(uid.value_or(""), checked, Indicator(checked));
  if (uid) {
    // The ordinary holder of this size is connected first, so that a picture it already has can be
    // copied into the local one below.
    RegisterTextureSource(*uid).Connect(RegisterTextureHolder(*uid, checked));
    _localUserUid = uid;
  }
  // Without a uid the last known local user is used. If there is none yet, the texture keeps its
  // placeholder until RegisterLocalUserAvatarUrl connects it.
  if (_localUserUid) {
    TextureSource& source = RegisterTextureSource(*_localUserUid);
    source.Connect(*local);
    if (source.IsOutdated()) source.StartLoading();
  }
  return local->Texture();
}

void UsersAvatarsManager::RegisterUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                                                DateTime timestamp) {
  Log::Debug("RegisterUserAvatarUrl for '" + uid + "' with url '" + url.value_or("") + "' and timestamp " +
             DateHelper::DateToString(timestamp));
  TextureSource& source = RegisterTextureSource(uid);
  // UpdateUrl runs first because IsOutdated compares with the timestamp it stores. When no holder
  // shows this user, the address is only remembered and the download waits for a request.
  if (source.UpdateUrl(url, timestamp) && source.IsOutdated()) source.StartLoading();
}

void UsersAvatarsManager::RegisterLocalUserAvatarUrl(const std::string& uid,
                                                     const std::optional<std::string>& url,
                                                     DateTime timestamp) {
  Log::Debug("RegisterLocalUserAvatarUrl for '" + uid + "' with url '" + url.value_or("") +
             "' and timestamp " + DateHelper::DateToString(timestamp));
  TextureSource& source = RegisterTextureSource(uid);
  // Moves every local texture from the previous user's source to this one, before the check below,
  // so that IsOutdated counts them.
  for (auto& [size, holder] : _localUserTextureHolders) source.Connect(*holder);
  if (source.UpdateUrl(url, timestamp) && source.IsOutdated()) source.StartLoading();
  _localUserUid = uid;
}

// A source also exists for a user whose avatar was merely asked for, so finding one is not enough.
// The lookup uses find so that asking creates no source.
bool UsersAvatarsManager::IsUserAvatarUrlRegistred(const std::string& uid) const {
  auto found = _sources.find(uid);
  return found != _sources.end() && found->second->IsUrlInited();
}

// Matches the texture and not the user, so the user's other sizes stay. The source remains with
// its address, and a later request needs no new record.
void UsersAvatarsManager::ReleaseUserAvatar(const AvatarTexture& texture) {
  if (!texture) return;
  std::erase_if(_avatars, [&](auto& entry) {
    if (entry.second->Texture() != texture) return false;
    entry.second->Dispose();
    return true;
  });
  std::erase_if(_localUserTextureHolders, [&](auto& entry) {
    if (entry.second->Texture() != texture) return false;
    entry.second->Dispose();
    return true;
  });
}

}  // namespace ostrel
