#include "features/accounts/web_callback_receiver.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::features::accounts {

using generic::Json;

WebPurchaseStatus ParseWebPurchaseStatus(const std::optional<std::string>& text) {
  if (!text) return WebPurchaseStatus::Undefined;
  std::string lowered = *text;
  std::ranges::transform(lowered, lowered.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (WebPurchaseStatus status :
       {WebPurchaseStatus::Undefined, WebPurchaseStatus::Success, WebPurchaseStatus::Error}) {
    std::string name = generic::EnumToString(status);
    std::ranges::transform(name, name.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (name == lowered) return status;
  }
  return WebPurchaseStatus::Undefined;
}

namespace response_extensions {

bool CheckJSON(const std::optional<std::string>& text) { return text && !text->empty(); }
bool CheckDictionary(const Json* map) { return map != nullptr && map->IsObject(); }
bool CheckKey(const Json& map, const std::string& key) { return map.IsObject() && map.Find(key) != nullptr; }

model::WebProviderData Copy(const Json& map) {
  model::WebProviderData copy;
  if (!map.IsObject()) return copy;
  for (const auto& [key, value] : map.AsObject()) {
    if (const std::string* text = value.IfString()) {
      copy.emplace_back(key, *text);
    } else if (value.IsNull()) {
      copy.emplace_back(key, std::string());
    } else {
      copy.emplace_back(key, generic::WriteJson(value));
    }
  }
  return copy;
}

}  // namespace response_extensions

WebCallbackReceiver& WebCallbackReceiver::Instantiate(platform::World& world) {
  platform::Node& node = world.ActiveScene().CreateRoot(Name);
  world.KeepAcrossLoads(node);
  return node.AddComponent<WebCallbackReceiver>();
}

void WebCallbackReceiver::OnSocialLoggedIn(const std::optional<std::string>& jsonData) {
  if (!OnLinkedAction) return;
  Json answer;
  if (response_extensions::CheckJSON(jsonData)) {
    try {
      answer = generic::ParseJson(*jsonData);
    } catch (const std::exception&) {
      answer = Json();
    }
  }
  std::optional<model::WebProviderData> data;
  if (response_extensions::CheckDictionary(&answer) && response_extensions::CheckKey(answer, ProviderKey) &&
      response_extensions::CheckKey(answer, StatusKey)) {
    const Json& provider = answer[ProviderKey];
    const Json& status = answer[StatusKey];
    const std::string statusText = status.IsString() ? *status.IfString() : generic::WriteJson(status);
    if (provider.IsObject() && statusText == StatusSuccess) data = response_extensions::Copy(provider);
  }
  // Cleared before it runs, so that the answer may ask again.
  auto linked = std::move(OnLinkedAction);
  OnLinkedAction = nullptr;
  linked(std::move(data));
}

void WebCallbackReceiver::OnSocialDiagnostics(const std::string& data) {
  if (OnDiagnosticsAction) OnDiagnosticsAction(data);
}

void WebCallbackReceiver::OnPurchased(const std::optional<std::string>& status) {
  if (!OnPurchasedAction) return;
  auto purchased = std::move(OnPurchasedAction);
  OnPurchasedAction = nullptr;
  purchased(status);
}

}  // namespace orvik::features::accounts
