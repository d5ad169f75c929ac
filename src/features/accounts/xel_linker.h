// The game's one front for attaching an identity (this device, a link code or a provider's credential)
// to a backend account, with the currency that a qualifying link fixes for in-app prices.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "engine/split/platform_split.h"
#include "generic/enums/enums.h"
#include "generic/routines/steps.h"
#include "model/session/session_enums.h"

namespace orvik::features::accounts {

class XELLinker {
 public:
  ORVIK_MEMBER_ENUM(LinkMethod, std::int32_t, Undefined = 0, Token = 1, Device = 2, Facebook = 3,
                    GameCenter = 4, GooglePlayGames = 5, MailRuGames = 6, Steam = 7, WebPlatform = 8,
                    Huawei = 9, AppleId = 10, Discord = 11, Oauth = 12)
  using LinkTask = ostrel::LinkAccountTask;

  // The currency of in-app prices; empty until a qualifying link reports one, then kept for the process.
  static const std::string& PreferredCurrency();
  static void ResetPreferredCurrency();

  static LinkTask LinkAccountWithToken(ostrel::Guid accountId, std::string linkToken, bool force);
  static LinkTask LinkDeviceToAccount(ostrel::Guid accountId, bool force);
  static LinkTask LinkFacebookToAccount(ostrel::Guid accountId, std::string userAccessToken, bool force);
  static LinkTask LinkGameCenterToAccount(ostrel::Guid accountId, std::string gameCenterUserId, bool force);
  static LinkTask LinkAppleToAccount(ostrel::Guid accountId, std::string token, std::string data, bool force);
  static LinkTask LinkGooglePlayGamesToAccount(ostrel::Guid accountId, std::string token, bool force);
  static LinkTask LinkMailRuGamesToAccount(ostrel::Guid accountId, std::string steamUid,
                                           std::string steamTicket, bool force);
  static LinkTask LinkSteamToAccount(ostrel::Guid accountId, std::string steamUid, std::string steamTicket,
                                     bool force);
  static LinkTask LinkWebPlatfomToAccount(ostrel::Guid accountId,
                                          std::vector<std::pair<std::string, std::string>> data, bool force);
  static LinkTask LinkHuaweiToAccount(ostrel::Guid accountId, std::string token, bool force);
  static LinkTask LinkOauthToAccount(ostrel::Guid accountId, std::string p, bool force);

  // What a successful link of `method` does with its result; the SDK's tasks call it.
  static void OnLinked(LinkMethod method, const ostrel::ILinkAccountResult* result);
  // Whether a link of this method may fix the currency on this edition.
  static bool MaySetCurrency(LinkMethod method, engine::Platform platform);

 private:
  static LinkTask Hooked(LinkTask task, LinkMethod method);
};

namespace xel_extensions {
// Ends as soon as the task is missing or finished, looking again each frame.
generic::Steps Wait(std::shared_ptr<ostrel::ITask> task);
// The account's name; empty when there is no account or its name is blank.
std::string TakeNickname(const ostrel::IAccount* account);
}  // namespace xel_extensions

namespace xel_platform_extensions {
// The backend's name for an edition and web portal; none for the editions it has no name for.
std::optional<std::string> ToXelPlatform(engine::Platform current, engine::WebPlatform web);
// The same for payments: on the web, a chosen payment method names itself.
std::optional<std::string> ToXelPayment(engine::Platform current, engine::WebPlatform web,
                                        model::PaymentType pt);
}  // namespace xel_platform_extensions

ORVIK_ENUM(RelinkSource, std::int32_t, Undefined = 0, Facebook = 1, GameService = 2, WebPlatform = 3,
           Steam = 4, ByCode = 10)

namespace relink_source_extensions {
// "<param>_web" for the web platform, the source's own name otherwise.
std::string MakeString(RelinkSource source, const std::string& param);
}  // namespace relink_source_extensions

}  // namespace orvik::features::accounts
