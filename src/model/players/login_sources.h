#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/routines/steps.h"

namespace orvik::model {

// An outside identity that a backend account can carry besides the device it was made on.
ORVIK_ENUM(Source, std::int32_t, Undefined = 0, Device = 1, Fb = 2, Google = 3, Apple = 4, Huawei = 5, Vk = 6,
           GameCenter = 7, PlayGames = 8, Ok = 9, Kongregate = 10, ArmorGames = 11, Steam = 12,
           MailRuGames = 13, MailRu = 14, Discord = 15)

// What the rules ask of the account links: the sources offered to the player for linking, and
// whether the player's backend account carries one.
class ILoginSources {
 public:
  virtual ~ILoginSources() = default;
  // In the order the player sees them; none before the bootstrap names its providers.
  virtual std::vector<Source> CheckLinkSources() const = 0;
  virtual bool IsSourceLinked(Source source) const = 0;
  // The sources beyond the device that the backend's main account carries, in its order; none before
  // the backend is ready.
  virtual std::vector<Source> LinkedSources() const = 0;
  // Asks the backend for the main account afresh, so that a link made elsewhere counts, and tells
  // `done` whether it answered.
  virtual generic::Steps RefreshMainAccount(std::function<void(bool)> done) = 0;
};

}  // namespace orvik::model
