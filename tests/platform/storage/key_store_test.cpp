/*
 * Exercises a store that seals text under a key kept in a file, using real files in temporary
 * folders. A sealed string opens only when both the key and the context given at sealing match;
 * any mismatch yields nullopt, not an error or wrong text. The second test turns to the key file
 * itself: its size, its permissions and its recovery.
 */
#include "platform/storage/key_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/storage/atomic_file.h"
#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

TEST(KeyStore, SealsSoThatOnlyTheSameKeyAndContextOpen) {
  testing::TempFolder folder;
  // The "data" folder does not exist yet, so opening the store has to create it along with the
  // key.
  auto keyFile = folder / "data/keystore.key";
  auto store = KeyStore::Open(keyFile);
  ASSERT_TRUE(store) << store.ErrorText();
  const std::string secret = R"({"uid":"0f8e","pass":"hunter2"})";
  std::string sealed = store->Seal(secret, "net.ostrel.credentials");
  EXPECT_TRUE(KeyStore::IsSealed(sealed));
  EXPECT_EQ(sealed.find("hunter2"), std::string::npos);
  EXPECT_NE(store->Seal(secret, "net.ostrel.credentials"), sealed);  // a fresh nonce each time

  // A second store on the same path must read the saved key, which shows that unsealing needs
  // nothing held in the first object's memory.
  auto reopened = KeyStore::Open(keyFile);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Unseal(sealed, "net.ostrel.credentials"), secret);
  EXPECT_EQ(reopened->Unseal(sealed, "another.key"), std::nullopt);
  EXPECT_EQ(reopened->Unseal(store->Seal("", "c"), "c"), "");

  std::string altered = sealed;
  // The middle character is swapped for one sure to differ: writing 'A' alone would change nothing
  // where an 'A' already stood.
  altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_EQ(reopened->Unseal(altered, "net.ostrel.credentials"), std::nullopt);
  EXPECT_EQ(reopened->Unseal(secret, "net.ostrel.credentials"), std::nullopt);  // stored in the clear
  EXPECT_EQ(reopened->Unseal("sealed:1:%%%%", "c"), std::nullopt);
  EXPECT_EQ(reopened->Unseal("sealed:1:", "c"), std::nullopt);

  testing::TempFolder other;
  // Another folder means another newly made key, so the right context alone does not open the
  // text.
  auto stranger = KeyStore::Open(other / "keystore.key");
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->Unseal(sealed, "net.ostrel.credentials"), std::nullopt);
}

TEST(KeyStore, KeyFileIsPrivateAndADamagedOneIsReplaced) {
  testing::TempFolder folder;
  auto keyFile = folder / "keystore.key";
  ASSERT_TRUE(KeyStore::Open(keyFile));
  struct stat info{};
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);

  ::chmod(keyFile.c_str(), 0644);
  // Opening an existing key file tightens its mode again, here from 0644 back to 0600.
  ASSERT_TRUE(KeyStore::Open(keyFile));
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Five bytes cannot be a 32-byte key. Opening still succeeds: the bad file is kept under a
  // ".damaged" name and a new key takes its place.
  ASSERT_TRUE(WriteFileAtomically(keyFile, std::string_view("short")));
  auto fresh = KeyStore::Open(keyFile);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(std::filesystem::exists(folder / "keystore.key.damaged"));
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 32);
  EXPECT_EQ(fresh->Unseal(fresh->Seal("s", "c"), "c"), "s");
}

}  // namespace
}  // namespace orvik::platform
