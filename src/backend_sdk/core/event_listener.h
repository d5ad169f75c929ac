#pragma once

#include "backend_sdk/core/guid.h"

namespace ostrel {

// What the game hears of the SDK: the main account's id each time it is set.
class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void OnAccountIdChanged(Guid accountId) = 0;
};

}  // namespace ostrel
