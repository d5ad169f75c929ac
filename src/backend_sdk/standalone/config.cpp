#include "backend_sdk/standalone/config.h"

#include <mutex>
#include <optional>

#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/digest.h"
#include "platform/storage/folders.h"

namespace ostrel {

namespace {

std::mutex gLock;
std::string gMainUrl;
std::string gDefaultUrl = "http://127.0.0.1:8610";
std::optional<std::string> gFolderName;

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

std::string FolderName() {
  std::lock_guard lock(gLock);
  if (!gFolderName) {
    std::string token = SdkStub::HasInstance() ? SdkStub::Instance().ApiToken() : std::string();
    // Named after a digest of the token, not the token itself: paths end up in logs.
    gFolderName = token.empty() ? std::string("default")
                                : orvik::platform::Sha256Hex(orvik::platform::AsBytes(token)).substr(0, 16);
  }
  return *gFolderName;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f || c == ':') return false;
  }
  return true;
}

std::string Config::MainUrl() {
  std::lock_guard lock(gLock);
  std::string url = gMainUrl.empty() ? gDefaultUrl : gMainUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

void Config::SetMainUrl(const std::string& url) {
  std::lock_guard lock(gLock);
  gMainUrl = Trim(url);
}

void Config::SetDefaultUrl(const std::string& url) {
  std::lock_guard lock(gLock);
  gDefaultUrl = Trim(url);
}

std::string Config::Endpoint(const std::string& path) {
  return MainUrl() + "/api/" + ApiVersion + "/" + path;
}

std::filesystem::path Config::DataDir() {
  return orvik::platform::Folders::Current().data / "Ostrel" / FolderName();
}

std::filesystem::path Config::CacheDir() {
  return orvik::platform::Folders::Current().cache / "Ostrel" / FolderName();
}

void Config::Reset() {
  std::lock_guard lock(gLock);
  gMainUrl.clear();
  gFolderName.reset();
}

}  // namespace ostrel
