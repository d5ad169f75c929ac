/*
 * Sends a typed code to the server as a routine, turns the reply into loot, issues it and reports
 * the outcome through a callback. One request runs at a time, guarded by a flag that the routine
 * sets before its first wait and clears at its end. The same table of status codes decides both
 * which refusals the routine handles itself and what the callback is told.
 */
#include "features/bank/promos_controller.h"

#include <memory>
#include <utility>

#include "config/loot/loot_config.h"
#include "config/loot/loot_json.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/loot/loot_controller_interface.h"
#include "model/networking/networking_exception.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using generic::Json;
using model::PromoUseResult;

namespace {

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so the length limit is in
// characters: "é", stored as C3 A9, counts as 1 and not 2.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0U) != 0x80U) ++count;
  return count;
}

// No value means the status says nothing about the code itself. Both the refusal filter and the
// final answer use this, so a case added here changes both.
std::optional<PromoUseResult> ResultOfStatus(std::int32_t status) {
  switch (status) {
    case 403:
      return PromoUseResult::AlreadyUsed;
    case 404:
      return PromoUseResult::DoesntExist;
    case 410:
      return PromoUseResult::CantUse;
    default:
      return std::nullopt;
  }
}

}  // namespace

// A list whose ids are all unknown gives an empty vector, not nullopt; nullopt is kept for a reply
// that cannot be read.
std::optional<std::vector<config::LootData>> PromosController::ParseReply(
    const config::ILootConfig& lootConfig, const Json& reply) {
  const Json& list = reply["loot"];
  if (!list.IsArray()) return std::nullopt;
  auto loot = config::loot_json::ParseList(list, false);
  if (!loot) return std::nullopt;
  std::vector<config::LootData> known;
  for (const config::LootData& record : *loot)
    if (lootConfig[record.Id()]) known.push_back(record);
  return known;
}

generic::Steps PromosController::TryToUsePromoCode(std::string promoCode,
                                                   std::function<void(PromoUseResult)> result, bool silent) {
  // A call made while another waits ends here, before it touches the spinner or its own callback.
  if (_onprocess) co_return;
  // No code is longer than this, so a longer text needs no question to the server.
  if (CodePoints(promoCode) > MaxCodeLength) {
    if (result) result(PromoUseResult::DoesntExist);
    co_return;
  }
  // Every path below runs on to the reset at the end; an early co_return added in between would
  // block all later codes and leave the spinner on.
  _onprocess = true;
  Spinner->Toggle(true, this);

  Json params = Json::MakeObject();
  params.Set("code", std::move(promoCode));
  // The parser captures the table's pointer, not the controller.
  const config::ILootConfig* lootConfig = LootConfig;
  auto task = std::make_shared<net::HashTask<std::vector<config::LootData>>>(
      net::HttpMethod::POST, RedeemPath, std::move(params), std::vector<net::CustomHeader>{},
      [lootConfig](net::RequestTask&, const Json& reply) { return ParseReply(*lootConfig, reply); });
  // The answers that say why a code cannot be used are the routine's to read; any other refusal is
  // told and the game goes on, as the server issued nothing, and only a lost connection or the
  // session's end stops the game.
  net::HandleRefusals(
      *task, *RequestController, *NetworkingNotifier, true,
      [](framework::INotifier<model::INetworkingEvent>&, const model::NetworkingException& error) {
        return ResultOfStatus(error.StatusCode).has_value();
      });
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();

  if (task->Success() && task->Result) {
    // The loot is issued even when silent; silence drops only the popup, and the callback comes
    // last.
    model::IssuedLootCollection issued =
        LootController->Issue(*task->Result, model::LootIssueSource::PromoCode);
    if (!silent) ShowReward(std::move(issued));
    if (result) result(PromoUseResult::UsedSuccessfully);
  } else if (task->Exception) {
    // Other statuses give no value here, so the callback stays uncalled and the refusal handling
    // above speaks for them.
    auto answer = ResultOfStatus(task->Exception->StatusCode);
    if (answer && result) result(*answer);
  }
  _onprocess = false;
  Spinner->Toggle(false, this);
}

void PromosController::ShowReward(model::IssuedLootCollection issued) {
  auto custom = std::make_shared<loot::LootIssuedPopupCustomData>();
  custom->Title = Localization->Get("POPUP_PROMO_CURRENCY_TITLE");
  custom->TopIcon = loot::ShowLootIssuedPopupCommand::StandardIcon;
  custom->Force = true;
  // Shared ownership lets the popup's command hold the collection after this method returns.
  auto collection = std::make_shared<model::IssuedLootCollection>(std::move(issued));
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand(*command, loot::IssuedLoot(collection), loot::IssuedLootOptions(custom));
}

}  // namespace orvik::features::bank
