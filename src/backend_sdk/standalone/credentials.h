#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"

namespace ostrel {

// What logs an account in or links an identity to it: the device's own identity, or one that an
// outside login provider or another device gave.
class ICredentials {
 public:
  using UpdateCallback = std::function<void(bool success, std::optional<std::string> error)>;
  virtual ~ICredentials() = default;
  virtual bool IsValid() const = 0;
  // Adds this kind's members to the body of a login or link request.
  virtual void SetupCredentialsInRequestParams(orvik::generic::Json& params) const = 0;
  // Makes the credentials ready for the account; the routine calls `callback` exactly once.
  virtual orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) = 0;
  virtual void Invalidate() = 0;
};

// This installation's identity: registered once with the backend, kept sealed in the preferences.
class DeviceCredentials final : public ICredentials, public std::enable_shared_from_this<DeviceCredentials> {
 public:
  static constexpr const char* CredentialsKey = "net.ostrel.credentials";

  // Loads the stored record. An unreadable one is set aside and the device registers anew.
  DeviceCredentials();

  bool IsValid() const override { return _valid; }
  void SetupCredentialsInRequestParams(orvik::generic::Json& params) const override;
  orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) override;
  void Invalidate() override;

  const Guid& Uid() const { return _uid; }
  const std::optional<std::string>& Token() const { return _token; }
  bool JustCreated() const { return _justCreated; }
  void Set(Guid uid, std::optional<std::string> token) {
    _uid = uid;
    _token = std::move(token);
    _valid = true;
  }

  static void DiscardCredentials();
  // Writes the sealed record and saves the store; false when it could not reach the disk.
  static bool SaveCredentials(const DeviceCredentials& credentials);

 private:
  Guid _uid;
  std::optional<std::string> _token;
  bool _valid = false;
  bool _justCreated = true;
};

// A login provider's token under one request member.
class TokenCredentials final : public ICredentials {
 public:
  TokenCredentials(std::string member, std::optional<std::string> token, std::string missingText,
                   std::string kindName)
      : _member(std::move(member)),
        _token(std::move(token)),
        _missingText(std::move(missingText)),
        _kindName(std::move(kindName)) {}
  static std::shared_ptr<TokenCredentials> Facebook(std::optional<std::string> token);
  static std::shared_ptr<TokenCredentials> LinkToken(std::optional<std::string> token);

  bool IsValid() const override { return _token && !_token->empty(); }
  void SetupCredentialsInRequestParams(orvik::generic::Json& params) const override;
  orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) override;
  void Invalidate() override;

 private:
  std::string _member;
  std::optional<std::string> _token;
  std::string _missingText;
  std::string _kindName;
};

// A uid and ticket pair of the desktop store or the launcher.
class TicketCredentials final : public ICredentials {
 public:
  TicketCredentials(std::string prefix, std::optional<std::string> uid, std::optional<std::string> ticket)
      : _prefix(std::move(prefix)), _uid(std::move(uid)), _ticket(std::move(ticket)) {}
  static std::shared_ptr<TicketCredentials> Steam(std::optional<std::string> uid,
                                                  std::optional<std::string> ticket);
  static std::shared_ptr<TicketCredentials> MailRuGames(std::optional<std::string> uid,
                                                        std::optional<std::string> ticket);

  bool IsValid() const override { return _ticket && !_ticket->empty(); }
  void SetupCredentialsInRequestParams(orvik::generic::Json& params) const override;
  orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) override;
  void Invalidate() override;

 private:
  std::string _prefix;
  std::optional<std::string> _uid;
  std::optional<std::string> _ticket;
};

// Pairs that a web portal hands over, sent as they are.
class WebPlatformCredentials final : public ICredentials {
 public:
  using Data = std::vector<std::pair<std::string, std::string>>;
  explicit WebPlatformCredentials(std::optional<Data> data) : _data(std::move(data)) {}
  bool IsValid() const override { return _data.has_value(); }
  void SetupCredentialsInRequestParams(orvik::generic::Json& params) const override;
  orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) override;
  void Invalidate() override;

 private:
  std::optional<Data> _data;
};

// An OAuth answer, "name=value" pieces joined by "|".
class OauthCredentials final : public ICredentials {
 public:
  explicit OauthCredentials(std::optional<std::string> p) : _par(std::move(p)) {}
  bool IsValid() const override { return _par && !_par->empty(); }
  void SetupCredentialsInRequestParams(orvik::generic::Json& params) const override;
  orvik::generic::Steps Update(Guid accountId, UpdateCallback callback) override;
  void Invalidate() override { _par.reset(); }
  const std::optional<std::string>& Par() const { return _par; }

 private:
  std::optional<std::string> _par;
};

}  // namespace ostrel
