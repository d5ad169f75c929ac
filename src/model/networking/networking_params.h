#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/time/date_time.h"

namespace orvik::model {

// One content state the server or the content files report.
struct ContentHash {
  std::string Hash;
  generic::DateTime Time;
  // None when the answer said nothing about client versions.
  std::optional<std::string> Version;

  // "[version][time][hash]".
  std::string ToString() const;
};

// What every game-server request needs: the server's address, the client build, the session, and the
// content state the server reports against the one of the client's files.
class NetworkingParams {
 public:
  static constexpr int RequestTimeout = 60;
  static constexpr const char* PlatformValue = "android";

  std::optional<std::string> BackendUrl;
  std::optional<std::string> BuildVersion;
  std::string SessionId;
  std::optional<std::string> NewClientVersion;
  std::optional<ContentHash> CurrentContentData;
  std::optional<ContentHash> BootstrapContentData;

  std::function<void()> ContentHashChanged;
  std::function<void()> NewClientVersionChanged;

  void OnBootstrapLoaded(std::string backendUrl, std::optional<std::string> customBuildVersion);
  void OnGameStarted(std::string buildVersion) { BuildVersion = std::move(buildVersion); }
  void OnSessionStarted(std::string sessionId) { SessionId = std::move(sessionId); }
  void OnServerFilesReceived(ContentHash contentHash) {
    BootstrapContentData = std::move(contentHash);
    _announcedHash.clear();
  }
  void OnHashReceived(const std::optional<ContentHash>& contentHash);
  void UnvalidateContentHash();
  bool IsContentHashValid() const;
  void InvokeContentHashChanged() const {
    if (ContentHashChanged) ContentHashChanged();
  }

  // The text with every occurrence of the session id masked, for error texts and analytics.
  std::string MaskSession(std::string text) const;

 private:
  // The content state last announced as changed, until the files are loaded again.
  std::string _announcedHash;
};

}  // namespace orvik::model
