/*
 * Keeps the connection settings and compares the content state the server reports with that of the
 * loaded files. OnHashReceived raises the change callbacks, and OnServerFilesReceived sets the
 * state it compares against and lets a hash be announced again.
 */
#include "model/networking/networking_params.h"

#include <algorithm>
#include <cctype>

namespace orvik::model {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string ContentHash::ToString() const {
  return "[" + Version.value_or("") + "][" + Time.ToString() + "][" + Hash + "]";
}

void NetworkingParams::OnBootstrapLoaded(std::string backendUrl,
                                         std::optional<std::string> customBuildVersion) {
  while (!backendUrl.empty() && backendUrl.back() == '/') backendUrl.pop_back();
  BackendUrl = std::move(backendUrl);
  // Without a custom version the build version already set is kept.
  if (customBuildVersion) BuildVersion = std::move(customBuildVersion);
}

void NetworkingParams::OnHashReceived(const std::optional<ContentHash>& contentHash) {
  if (!contentHash) return;
  // The version is handled before the hash is looked at, so an answer with a blank hash can still
  // announce a new client.
  if (contentHash->Version &&
      (!NewClientVersion || !EqualsIgnoreCase(*contentHash->Version, *NewClientVersion))) {
    NewClientVersion = contentHash->Version;
    if (NewClientVersionChanged) NewClientVersionChanged();
  }
  if (IsBlank(contentHash->Hash)) return;
  // The first state is only stored; even if it differs from the files, nothing is announced until
  // a later answer.
  if (!CurrentContentData) {
    CurrentContentData = contentHash;
    return;
  }
  // A differing state older than the files is ignored, but one with the same time is accepted.
  if (BootstrapContentData && BootstrapContentData->Hash != contentHash->Hash &&
      !(contentHash->Time < BootstrapContentData->Time)) {
    CurrentContentData = contentHash;
    // Each content state is announced once: announcing it with every answer restarted the content
    // update for ever while its download kept failing.
    if (_announcedHash == contentHash->Hash) return;
    // Recorded before the callback, so if a handler loads new files, their clearing of this field
    // is not overwritten.
    _announcedHash = contentHash->Hash;
    InvokeContentHashChanged();
  }
}

void NetworkingParams::UnvalidateContentHash() {
  // The hash is left empty, which cannot equal a state stored by OnHashReceived, since blank
  // hashes are turned away there.
  ContentHash stale;
  stale.Version = BootstrapContentData && BootstrapContentData->Version ? *BootstrapContentData->Version : "";
  BootstrapContentData = std::move(stale);
}

bool NetworkingParams::IsContentHashValid() const {
  return CurrentContentData && BootstrapContentData && CurrentContentData->Hash == BootstrapContentData->Hash;
}

std::string NetworkingParams::MaskSession(std::string text) const {
  // An empty id would be found at every position and the loop below would never end.
  if (SessionId.empty()) return text;
  for (std::size_t at = text.find(SessionId); at != std::string::npos; at = text.find(SessionId, at + 3))
    text.replace(at, SessionId.size(), "***");
  return text;
}

}  // namespace orvik::model
