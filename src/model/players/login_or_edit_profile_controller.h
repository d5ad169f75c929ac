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
  // Takes back what the last flow wrote, once the server has refused the profile it sent: the name,
  // picture and flag stand as they were before the flow, and a rename's count and the bottles it spent
  // come back, as the server spent none.
  virtual void TakeBackLastEdit() = 0;
};

}  // namespace orvik::model
