// A store whose set-up fails leaves the server unstarted with the error that says what failed, and
// nothing of the set-up stored.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "local_server/server/database.h"
#include "local_server/server/local_server.h"

namespace orvik::local_server {
namespace {

struct FailedSetUp {
  const char* name;
  // Run after the table `started` is made, inside the set-up's transaction.
  const char* schema;
  bool migrationThrows;
  const char* error;  // what the start's error must name
};

void PrintTo(const FailedSetUp& failure, std::ostream* out) { *out << failure.name; }

class LocalServerStart : public testing::TestWithParam<FailedSetUp> {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("gloomdelver-start-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_P(LocalServerStart, ReportsTheFirstErrorAndStoresNothingOfTheSetUp) {
  const FailedSetUp& failure = GetParam();
  ServerSettings settings;
  settings.dataFolder = folder;
  RouteTable routes;
  routes.AddSchema("CREATE TABLE started(id INTEGER PRIMARY KEY)");
  if (failure.schema) routes.AddSchema(failure.schema);
  if (failure.migrationThrows)
    routes.AddMigration(
        [](Database&, const generic::DateTime&) { throw DatabaseError("the migration failed"); });

  std::string error;
  {
    LocalServer server(settings, std::move(routes));
    try {
      server.Start();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  EXPECT_NE(error.find(failure.error), std::string::npos) << error;
  EXPECT_EQ(error.find("rollback"), std::string::npos) << error;

  Database store(folder / "server.sqlite");
  Statement tables = store.Prepare("SELECT count(*) FROM sqlite_master WHERE name = 'started'");
  ASSERT_TRUE(tables.Step());
  EXPECT_EQ(tables.Int(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LocalServerStart,
    testing::Values(
        // The store can grow no more, as on a full disk: SQLite ends the transaction itself.
        FailedSetUp{"DiskFull",
                    "CREATE TABLE filler(data BLOB); PRAGMA max_page_count=1; "
                    "INSERT INTO filler VALUES (randomblob(1000000))",
                    false, "full"},
        // The transaction is still open when a migration throws.
        FailedSetUp{"MigrationThrows", nullptr, true, "the migration failed"}),
    [](const testing::TestParamInfo<FailedSetUp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::local_server
