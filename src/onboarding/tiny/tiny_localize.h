// Puts the start-up text of its key into the label beside it: the onboarding plays before the game's
// own texts are downloaded.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::onboarding {

class TinyLocalize final : public platform::Component {
 public:
  std::string _key;
  void Awake() override;
  static void Describe(platform::Fields<TinyLocalize>& f);
};

}  // namespace orvik::onboarding
