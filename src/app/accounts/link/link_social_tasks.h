// The provider steps of an account-link attempt: a proof of identity from one login provider, then
// the backend asked to add that identity to the account; a second run forces the link after the
// account choice.
#pragma once

#include <memory>
#include <string>

#include "app/accounts/link/link_task.h"
#include "backend_sdk/core/accounts.h"
#include "model/players/login_sources.h"

namespace orvik::model {
class IDateTimeProvider;
class IFacebookController;
class IWebController;
}  // namespace orvik::model

namespace orvik::app {

class LinkSocialTask : public LinkTask {
 public:
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;

  // The longest wait for the backend's answer, in seconds of real time.
  static constexpr double Timeout = 60;

 protected:
  // The provider's short key in analytics names.
  virtual std::string Key() const = 0;
  virtual generic::Steps Prepare(std::shared_ptr<LinkArguments> args);
  virtual generic::Steps RunFirst(std::shared_ptr<LinkArguments> args);
  virtual generic::Steps RunForce(std::shared_ptr<LinkArguments> args);
  // Starts the backend's link of the identity to the main account.
  virtual ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) = 0;

  // Asks the backend for the link and fills the arguments from its answer; `*linked` tells success.
  generic::Steps LinkXel(std::shared_ptr<LinkArguments> args, bool force, std::shared_ptr<bool> linked);
};

// The sign-in of an OAuth provider (VK, OK, Mail.Ru, Discord and the like) in the browser: the
// provider's page sends its token back to a listener on this machine.
class LinkOauthTask final : public LinkSocialTask {
 public:
  // `url` is the provider's authorize address; empty for a source without one.
  LinkOauthTask(std::string url, model::Source source) : _url(std::move(url)), _source(source) {}

  TaskType Type() const override { return TaskType::LinkOauth; }
  const std::string& Url() const { return _url; }

  // The token of a sign-in's answer: the pairs of its query (an address's, or the bare query) as
  // key "=" value joined by "|", in their order; empty for an answer that holds "error" or nothing.
  static std::string TokenOf(const std::string& answer);
  // Gives up the sign-in that waits for the browser: its listener closes at once and the attempt ends,
  // input back on. False when none waits.
  static bool Cancel();

 protected:
  std::string Key() const override { return "oa"; }
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;

 private:
  generic::Steps SignIn(std::shared_ptr<LinkArguments> args);

  std::string _url;
  model::Source _source;
};

// The social network's own login: a token it holds still, or a new login.
class LinkFacebookTask final : public LinkSocialTask {
 public:
  DEPENDENCY(model::IFacebookController, FacebookController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  TaskType Type() const override { return TaskType::LinkFacebook; }

 protected:
  std::string Key() const override { return "fb"; }
  generic::Steps Prepare(std::shared_ptr<LinkArguments> args) override;
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;

 private:
  bool ValidToken(const std::string& token) const;
  generic::Steps CheckToken(std::shared_ptr<LinkArguments> args);
  generic::Steps Login(std::shared_ptr<LinkArguments> args);
};

// The phone's game centre sign-in; the backend takes the identity from the sign-in itself.
class LinkGameCenterTask final : public LinkSocialTask {
 public:
  TaskType Type() const override { return TaskType::LinkGameCenter; }
  bool Supported() const override;

 protected:
  std::string Key() const override { return "gc"; }
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  generic::Steps ShowError(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;
};

// Google's game service: a sign-in and a server code on both runs, the code being the token.
class LinkPlayGamesTask final : public LinkSocialTask {
 public:
  // The longest wait for the server code, in seconds of frame time.
  static constexpr double CodeTimeout = 10;

  TaskType Type() const override { return TaskType::LinkPlayGames; }
  bool Supported() const override;
  using LinkSocialTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;

 protected:
  std::string Key() const override { return "pg"; }
  generic::Steps ShowError(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;
};

// The Apple sign-in, which this edition lacks: the link always ends as failed.
class LinkAppleTask final : public LinkSocialTask {
 public:
  TaskType Type() const override { return TaskType::LinkApple; }
  bool Supported() const override;
  // Why the last sign-in gave no token.
  const std::string& Error() const { return _error; }

 protected:
  std::string Key() const override { return "ai"; }
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;

 private:
  // The sign-in itself: its identity token and authorization data, or the error.
  void SignIn();

  std::string _token;
  std::string _data;
  std::string _error;
};

// The Huawei account services' login, asked for a new token before every forced try as well.
class LinkHuaweiTask final : public LinkSocialTask {
 public:
  TaskType Type() const override { return TaskType::LinkHuawei; }
  bool Supported() const override;

 protected:
  std::string Key() const override { return "hw"; }
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  generic::Steps RunForce(std::shared_ptr<LinkArguments> args) override;
  generic::Steps ShowError(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;

 private:
  generic::Steps RequestToken(std::shared_ptr<LinkArguments> args);
};

// The web portal's own identity of the player, from the portal's link routine.
class LinkWebTask final : public LinkSocialTask {
 public:
  DEPENDENCY(model::IWebController, WebController);

  TaskType Type() const override { return TaskType::LinkWeb; }
  bool Supported() const override;

 protected:
  std::string Key() const override { return "web"; }
  generic::Steps RunFirst(std::shared_ptr<LinkArguments> args) override;
  ostrel::LinkAccountTask CreateLinkTask(const LinkArguments& args, bool force) override;
};

}  // namespace orvik::app
