// What the HUD's shortcuts need of the PvP profile.
#pragma once

namespace orvik::model {

class IPVPProfile {
 public:
  virtual ~IPVPProfile() = default;
  // A PvP opponent met on a level is waiting to be fought.
  virtual bool HasPending() const = 0;
};

}  // namespace orvik::model
