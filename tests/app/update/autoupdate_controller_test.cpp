/*
 * Runs the update controller against a folder under the fixture's root and a local server, with an
 * installer that only notes file names. Services() gathers what the controller needs, and the
 * tests then call its cleanup, its naming and its download routine. The download test steps frames
 * until a package reaches _installed.
 */
#include "app/update/autoupdate_controller.h"

#include <gtest/gtest.h>

#include "app/support/startup_fixture.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using local_server::RouteContext;
using local_server::RouteTable;
using local_server::ServerRequest;
using local_server::ServerResponse;

class AutoupdateTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    _folder = _root / "client" / "data";
    fs::create_directories(_folder);
  }
  // Both callbacks hold `this`, so a controller built from these services must not outlive the
  // fixture.
  AutoupdateController::Services Services() {
    AutoupdateController::Services services;
    services.Http = &_http;
    services.Folder = _folder;
    services.UpdateUrl = [this] { return BaseUrl() + "/apk"; };
    services.Install = [this](const fs::path& package) { _installed.push_back(package.filename().string()); };
    services.ErrorHandler = &_handler;
    return services;
  }
  void Touch(const std::string& name) { std::ofstream(_folder / name) << "x"; }

  fs::path _folder;
  std::vector<std::string> _installed;
};

TEST_F(AutoupdateTest, OnlyPackagesNewerThanTheRunningVersionAreKept) {
  AutoupdateController controller(Services());
  for (const char* name :
       {"1.2.2.apk", "1.2.3.apk", "1.apk", "1.2.10.apk", "1.2.3.1.apk", "1.3.apk", "other.txt"})
    Touch(name);
  controller.RemoveOld("1.2.3");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(_folder)) left.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"1.2.10.apk", "1.2.3.1.apk", "1.3.apk", "other.txt"}));
}

TEST_F(AutoupdateTest, AVersionLabelNeverNamesAnotherFile) {
  for (const char* bad : {"../evil", "1.2/../../x", "", "1..2", "1.2.3 ", "a.b"})
    EXPECT_EQ(AutoupdateController::PackageName(bad), std::nullopt) << bad;
  EXPECT_EQ(AutoupdateController::PackageName("1.2.3"), "1.2.3.apk");
}

TEST_F(AutoupdateTest, OnlyACompletePackageReachesTheInstaller) {
  int size = 100;
  StartServer([&](RouteTable& routes) {
    // The route holds `size` by reference, so changing it alters the next answer.
    routes.Add("GET", "/apk/(.+)", [&](const ServerRequest&, RouteContext&) {
      return ServerResponse{200, std::string(static_cast<std::size_t>(size), 'p'),
                            "application/octet-stream"};
    });
  });
  AutoupdateController controller(Services());
  // The 100-byte answer raises an error, and its OK makes the retry receive 1,200,000 bytes.
  _handler.onOk = [&] { size = 1'200'000; };
  auto routine = _runner.StartRoutine(controller.TryUpdateRoutine("2.0.1"));
  for (int frame = 0; frame < 3000 && _installed.empty(); ++frame) {
    // While that error stands, the short download must not sit under the final name.
    if (_handler.shown.size() == 1 && size == 100) EXPECT_FALSE(fs::exists(_folder / "2.0.1.apk"));
    Frame();
  }
  ASSERT_EQ(_installed, std::vector<std::string>{"2.0.1.apk"});
  EXPECT_EQ(_handler.shown.size(), 1u);
  EXPECT_EQ(fs::file_size(_folder / "2.0.1.apk"), 1'200'000u);
  EXPECT_FALSE(fs::exists(_folder / "2.0.1.apk.part"));
}

}  // namespace
}  // namespace orvik::app::testing
