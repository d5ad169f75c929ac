#pragma once

#include <optional>
#include <string>

namespace ostrel {

// The platform's small utilities beside the SDK root: the social page, API checks, the library's
// stored values and wiping what the SDK stored.
class ISdkUtils {
 public:
  virtual ~ISdkUtils() = default;
  virtual void OpenFacebookPage(const std::string& pageId) = 0;
  virtual bool CheckApiAvailability(const std::string& api) = 0;
  // The stored value for a key ("uuid", "user"), or none.
  virtual std::optional<std::string> GetKeyValue(const std::string& key,
                                                 const std::optional<std::string>& par) = 0;
  virtual void Clear() = 0;
};

}  // namespace ostrel
