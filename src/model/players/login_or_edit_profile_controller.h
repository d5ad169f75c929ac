// Opens the profile editor, for a new player's first name or to change the name, avatar and flag.
#pragma once

#include <functional>

namespace orvik::model {

class ILoginOrEditProfileController {
 public:
  virtual ~ILoginOrEditProfileController() = default;
  // `onClosed` runs once when the flow ends, whether the player confirmed or gave up; the editor only
  // writes the local profile, and the caller sends it.
  virtual void ShowEditProfile(std::function<void()> onClosed) = 0;
  virtual void ShowCreateProfile(std::function<void()> onClosed) = 0;
};

}  // namespace orvik::model
