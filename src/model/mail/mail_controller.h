// The player's mail as the HUD asks after it.
#pragma once

namespace orvik::model {

// Whether letters wait unread.
class IMailController {
 public:
  virtual ~IMailController() = default;
  virtual bool HasUnreadMail() const = 0;
};

}  // namespace orvik::model
