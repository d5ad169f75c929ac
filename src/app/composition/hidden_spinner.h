#pragma once

#include <set>
#include <string>

#include "generic/handlers/notification_list.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app::composition {

// The busy overlay until the UI scene brings its own: it keeps the owners and shows nothing.
class HiddenSpinner final : public ui::ISpinner {
 public:
  bool IsActive() const override { return !_owners.empty(); }
  void AddOnClose(generic::Handler<> handler) override { _onClose.Add(handler); }
  void RemoveOnClose(generic::Handler<> handler) override { _onClose.Remove(handler); }
  void Toggle(bool enable, const generic::Tracked* owner, float, bool, float, bool, bool) override;
  void Reset() override { _owners.clear(); }
  void ShowText(const std::string&) override {}
  void ToggleTest(bool) override {}
  bool TestVisible() const override { return false; }

 private:
  std::set<const generic::Tracked*> _owners;
  generic::NotificationList<> _onClose;
};

}  // namespace orvik::app::composition
