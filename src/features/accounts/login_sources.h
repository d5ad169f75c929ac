// The outside identities a backend account can carry besides its device, their wire names, the
// sources each edition offers and the tests of which ones the current account carries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/split/platform_split.h"
#include "model/players/login_sources.h"

namespace orvik::features::accounts {

using model::Source;

namespace source_extensions {
// The wire name; the empty text for Undefined and values outside the enumeration.
std::string ToLink(Source source);
// The source of a wire name in any letter case; Undefined for none or an unknown name.
Source ToSource(const std::optional<std::string>& name);
// The web portal of a source; Undefined for the sources that have none.
engine::WebPlatform ToWeb(Source source);
}  // namespace source_extensions

class LinkAccountHelper {
 public:
  // The sources the running edition may offer.
  static std::span<const Source> CurrentAvailableSources();
  // The sources offered to the player: the bootstrap's provider list in its own order, kept where the
  // edition offers them (the portal's own list on the web). Without a provider list nothing is offered
  // and nothing is kept, so a later call tries again; the first answer is kept for the game's run.
  static std::span<const Source> CheckLinkSources(
      const std::optional<std::vector<std::string>>& bootstrapProviders,
      const std::function<std::vector<std::string>()>& webProviders = {});
  // The social sources of the backend's main account, in its order; none before the SDK is ready.
  static std::vector<Source> LinkedSources();
  static bool IsSourceLinked(Source source);
  // Forgets the kept offer: the game's run has ended, and the next may talk to another server.
  static void ResetCheckedSources();
};

// The account links as the rules reach them, with the bootstrap's provider list read at each call
// (none until the bootstrap reply has named its providers).
class LoginSources final : public model::ILoginSources {
 public:
  using Providers = std::function<std::optional<std::vector<std::string>>()>;
  // `webProviders` gives the portal's own list, which the web edition offers in place of its fixed one.
  explicit LoginSources(Providers bootstrapProviders,
                        std::function<std::vector<std::string>()> webProviders = {})
      : _bootstrapProviders(std::move(bootstrapProviders)), _webProviders(std::move(webProviders)) {}

  std::vector<Source> CheckLinkSources() const override;
  bool IsSourceLinked(Source source) const override { return LinkAccountHelper::IsSourceLinked(source); }
  std::vector<Source> LinkedSources() const override { return LinkAccountHelper::LinkedSources(); }
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override;

 private:
  Providers _bootstrapProviders;
  std::function<std::vector<std::string>()> _webProviders;
};

}  // namespace orvik::features::accounts
