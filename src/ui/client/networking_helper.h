#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/networking/ban_data.h"

namespace orvik::ui {

// What the ban popup shows for the game server's ban answer, and the support and terms pages.
class NetworkingHelper {
 public:
  static constexpr const char* SupportUrlKey = "DIDU_VADEROD_SUPPORT_URL";
  static constexpr const char* TermsUrlKey = "DIDU_VADEROD_RULES_URL";
  // Put around every time and support id of the popup's texts.
  static std::string Highlight(std::string_view text);

  // Where the texts, the links of the bootstrap configuration and the player's short support id
  // come from; the application sets them. Without them the key stands for its text and the links
  // and the id are empty.
  struct Sources {
    std::function<std::string(std::string_view key)> text;
    std::function<std::string()> supportUrl;
    std::function<std::string()> termsUrl;
    std::function<std::string()> shortSupportId;
  };
  static void SetSources(Sources sources);

  static model::BanData ParseBanData(const generic::Json* data);
  // The popup's title and text.
  static std::pair<std::string, std::string> BanLocalization(const model::BanData& data,
                                                             generic::DateTime currentTime);
  // Whether the popup's button is enabled, and its label.
  static std::pair<bool, std::string> BanButtons(const model::BanData& data, generic::DateTime currentTime);
  // The sprite of the portrait.
  static std::string BanIcon(const model::BanData& data);

  static std::string GetSupportUrl();
  // The player's support id cut to its first characters, as the player quotes it to support.
  static std::string ShortSupportId();
  static std::string GetTermsUrl();
  // Open the page in the browser; only http and https addresses are opened. False when nothing opened.
  static bool ContactSupport();
  static bool ShowTerms();
  static bool OpenLink(const std::string& url);

  // The keyboard state that the stop-game worker reads.
  class IInput {
   public:
    virtual ~IInput() = default;
    virtual bool anyControllPressed() const = 0;
    virtual bool anyAltPressed() const = 0;
    virtual bool IsNumpadDown(std::int32_t keyCode) const = 0;
  };
};

// The keyboard state from the shared keyboard utility.
class DebugKeyboardInput final : public NetworkingHelper::IInput {
 public:
  bool anyControllPressed() const override;
  bool anyAltPressed() const override;
  bool IsNumpadDown(std::int32_t keyCode) const override;
};

}  // namespace orvik::ui
