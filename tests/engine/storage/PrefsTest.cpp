/*
 * Exercises the preference store against real files: values across runs, damaged files, killed
 * writers, a second process, and full or read-only disks. Changes are visible to reads at once and
 * reach the disk with Commit; Reopen stands in for the next run by closing the store, ending the
 * run state and opening again. Child processes are made with fork and leave through _exit or a
 * signal, so they never return into the test framework. Error lines from the log are collected for
 * the tests to check.
 */
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/RunState.h"
#include "engine/storage/Prefs.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which callers have to rule out where it matters.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// A save folder of its own for each test, and the error lines that the store logs.
class PrefsTest : public testing::Test, public Referable {
 protected:
  // The process id keeps test processes that run at the same time apart. A folder left by an
  // earlier process with the same id is emptied first.
  PrefsTest() : folder_(fs::temp_directory_path() / fmt::format("prefs-test-{}", ::getpid())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ListenToLog();
  }

  ~PrefsTest() override {
    // The store is closed before its folder is deleted. The error_code form of remove_all is used
    // because an exception must not leave a destructor.
    Prefs::Close();
    Detail::EndRunState();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void ListenToLog() {
    Log::Written().Subscribe(*this, [this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }

  // Closes and opens again, as the next run of the game would.
  void Reopen(const fs::path& folder) {
    Prefs::Close();
    Detail::EndRunState();
    // Listens again after the run state has ended and before opening, so that errors logged by
    // Open itself are caught.
    ListenToLog();
    Prefs::Open(folder);
  }

  const fs::path& Folder() const { return folder_; }

  std::vector<std::string> errors;

 private:
  fs::path folder_;
};

TEST_F(PrefsTest, KeepsTypedValuesAcrossRuns) {
  Prefs::Open(Folder());
  Prefs::SetInt("coins", -1250);
  Prefs::SetFloat("volume", 0.35f);
  Prefs::SetFloat("damage", kInfinity);
  Prefs::SetFloat("unknown", std::nanf(""));
  Prefs::SetString("name", "獵人 \"Kes\"");
  // The explicit length matters: built from the literal alone, the string would stop at the zero
  // byte after "a".
  Prefs::SetString("bytes", std::string("a\0b", 3));
  Prefs::SetInt("", 7);
  Prefs::SetInt("gone", 1);
  // Reads see writes before they are stored.
  EXPECT_EQ(Prefs::GetInt("coins"), -1250);
  ASSERT_TRUE(Prefs::Commit());
  // The key is already on disk from the first commit, so the deletion itself has to be stored by
  // the second.
  Prefs::DeleteKey("gone");
  ASSERT_TRUE(Prefs::Commit());

  Reopen(Folder());
  EXPECT_EQ(Prefs::GetInt("coins"), -1250);
  // Compared without tolerance: a float must come back with exactly the value that was set. NaN is
  // the exception, since it is not equal to itself.
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(Prefs::GetFloat("damage"), kInfinity);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("unknown")));
  EXPECT_EQ(Prefs::GetString("name"), "獵人 \"Kes\"");
  EXPECT_EQ(Prefs::GetString("bytes"), std::string("a\0b", 3));
  EXPECT_EQ(Prefs::GetInt(""), 7);
  EXPECT_FALSE(Prefs::HasKey("gone"));
  EXPECT_EQ(Prefs::GetInt("gone", 9), 9);
  EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(PrefsTest, AKeyOfAnotherTypeReadsAsMissing) {
  Prefs::Open(Folder());
  Prefs::SetString("level", "3");
  Prefs::SetInt("stars", 2);
  EXPECT_TRUE(Prefs::HasKey("level"));
  // A value of another type is left in place and the caller's default is returned; HasKey still
  // says that the key exists.
  EXPECT_EQ(Prefs::GetInt("level", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("stars", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("stars", "none"), "none");
  Prefs::SetFloat("stars", 2.5f);  // A key may change its type.
  EXPECT_EQ(Prefs::GetInt("stars", -1), -1);
  ASSERT_TRUE(Prefs::Commit());
  Reopen(Folder());
  EXPECT_EQ(Prefs::GetFloat("stars"), 2.5f);
  EXPECT_EQ(Prefs::GetString("level"), "3");
}

TEST_F(PrefsTest, WritesNothingForUnchangedValues) {
  Prefs::Open(Folder());
  Prefs::SetInt("clock", 0);
  Prefs::SetFloat("volume", 1);
  ASSERT_TRUE(Prefs::Commit());
  // SQLite's write-ahead log, to which commits append while the store is open. If its bytes are
  // the same, nothing was written.
  const fs::path log = Folder() / "prefs.db-wal";
  const std::string stored = ReadFile(log);
  ASSERT_FALSE(stored.empty());

  for (int frame = 0; frame < 10; ++frame) {
    Prefs::SetInt("clock", 0);
    Prefs::SetFloat("volume", 1);
    // Deleting a key that does not exist counts as no change too.
    Prefs::DeleteKey("never set");
    ASSERT_TRUE(Prefs::Commit());
  }
  EXPECT_EQ(ReadFile(log), stored);

  // Shows that the comparison above can fail: a real change does alter the log.
  Prefs::SetInt("clock", 1);
  ASSERT_TRUE(Prefs::Commit());
  EXPECT_NE(ReadFile(log), stored);
}

TEST_F(PrefsTest, AnEmptyFolderKeepsNothing) {
  Prefs::Open({});
  Prefs::SetInt("coins", 5);
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  // With no folder there is nothing to write, and Commit still reports success, so callers need no
  // special case.
  EXPECT_TRUE(Prefs::Commit());
  Reopen({});
  EXPECT_FALSE(Prefs::HasKey("coins"));
}

TEST_F(PrefsTest, RefusesAFolderItCannotWrite) {
  WriteFile(Folder() / "file", "not a folder");
  // The first path is itself a file; the second lies beneath a file, so its folder cannot be
  // created.
  for (const fs::path& folder : {Folder() / "file", Folder() / "file" / "saves"}) {
    try {
      Prefs::Open(folder);
      ADD_FAILURE() << folder << " was opened";
    } catch (const StoreError& error) {
      EXPECT_THAT(error.what(), HasSubstr(folder.string()));
    }
  }
}

TEST_F(PrefsTest, SetsADamagedStoreAside) {
  // A store that was sound, to be damaged in several ways.
  Prefs::Open(Folder());
  // 300 values of 40 bytes are 12,000 bytes, and the keys take the store past the three pages of
  // 4096 (12,288 bytes) that the damage below needs.
  for (int i = 0; i < 300; ++i) Prefs::SetString(fmt::format("key {}", i), std::string(40, 'a' + i % 26));
  ASSERT_TRUE(Prefs::Commit());
  // Closing first brings the data from the log into prefs.db, which is then read as one complete
  // file.
  Prefs::Close();
  const fs::path store = Folder() / "prefs.db";
  const std::string sound = ReadFile(store);
  ASSERT_GT(sound.size(), 3 * 4096u);

  std::string brokenPages = sound;
  // Starts at the second page, so the header and schema stay readable and the damage shows up in
  // the pages behind them. A step of 97 hits each page about 42 times.
  for (size_t at = 4096; at < brokenPages.size(); at += 97) brokenPages[at] = '\x5a';
  // In order: a file that is no database, a sound 100-byte header with the rest of the first page
  // overwritten, broken later pages, and a file cut in half.
  const std::vector<std::string> damages = {
      "This is the player's diary, not a database.\n",
      sound.substr(0, 100) + std::string(4096 - 100, '\xff') + sound.substr(4096),  // Its schema page.
      brokenPages,
      sound.substr(0, sound.size() / 2),
  };
  std::vector<fs::path> asides;
  for (size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    WriteFile(store, damages[i]);
    // Cleared before Reopen, because the report comes while the store is being opened.
    errors.clear();
    Reopen(Folder());
    EXPECT_FALSE(Prefs::HasKey("key 1"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("damaged"));
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Commit());
    // The store that takes the damaged one's place must itself survive a restart.
    Reopen(Folder());
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    // The next round overwrites prefs.db, which must not be open then.
    Prefs::Close();

    // Each damaged file is kept whole, beside the ones set aside before it.
    asides.clear();
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.path().filename().string().starts_with("prefs.damaged")) asides.push_back(entry.path());
    }
    // One more file each round: setting a store aside must not overwrite an earlier one.
    ASSERT_EQ(asides.size(), i + 1);
    EXPECT_THAT(errors[0], HasSubstr("prefs.damaged"));
    std::vector<std::string> kept;
    for (const auto& aside : asides) kept.push_back(ReadFile(aside));
    // The order of a directory listing is not fixed, so the damaged bytes may be in any of the
    // files.
    EXPECT_THAT(kept, testing::Contains(damages[i]));
  }
}

// Writes whole frames, each of which sets every key to its number, until it is killed. Tells `acknowledge`
// the number of each frame once it is committed.
[[noreturn]] void WriteFramesForever(const fs::path& folder, int acknowledge) {
  Prefs::Open(folder);
  // Goes on from the last stored frame, so the numbers keep rising over the rounds although each
  // has a new process.
  for (int frame = Prefs::GetInt("frame") + 1;; ++frame) {
    Prefs::SetInt("frame", frame);
    for (int key = 0; key < 20; ++key) Prefs::SetInt(fmt::format("count {}", key), frame);
    // The length changes from frame to frame and drops back to 0 at each multiple of 700, so
    // stored values grow and shrink.
    Prefs::SetString("text", std::string(frame % 700, 'x'));
    Prefs::SetFloat("fraction", frame / 3.f);
    if (!Prefs::Commit()) ::_exit(1);
    // Sent after the commit and not before: a number in the pipe is a promise that its frame is on
    // disk.
    if (::write(acknowledge, &frame, sizeof frame) != sizeof frame) ::_exit(1);
  }
}

TEST_F(PrefsTest, AKilledWriterLeavesWholeFrames) {
  // The seed fixes the series of delays, up to 40 ms each, but not the point in a commit at which
  // a kill lands.
  std::mt19937 random(2718);
  int stored = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(pipe[0]);
      WriteFramesForever(Folder(), pipe[1]);
    }
    ::close(pipe[1]);
    ::usleep(std::uniform_int_distribution(0, 40000)(random));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    // Starts at the last known frame in case the writer dies before it reports one. The loop
    // drains the pipe and ends at end of file, which comes because the parent has closed its write
    // end and the writer is dead.
    int acknowledged = stored, frame = 0;
    while (::read(pipe[0], &frame, sizeof frame) == sizeof frame) acknowledged = frame;
    ::close(pipe[0]);

    Prefs::Open(Folder());
    const int found = Prefs::GetInt("frame");
    EXPECT_GE(found, acknowledged) << "a committed frame was lost";
    // The writer may die between committing a frame and reporting it. If 57 was the last number
    // read, 57 and 58 are both right.
    EXPECT_LE(found, acknowledged + 1);
    // All keys of a frame were set together, so a single older or newer count would mean that a
    // commit was stored in part.
    for (int key = 0; key < 20; ++key) ASSERT_EQ(Prefs::GetInt(fmt::format("count {}", key)), found);
    EXPECT_EQ(Prefs::GetString("text"), std::string(found % 700, 'x'));
    EXPECT_EQ(Prefs::GetFloat("fraction"), found / 3.f);
    stored = found;
    // Lets go of the folder, since the next round's writer could not open a save that this process
    // still holds.
    Reopen({});
  }
  EXPECT_GT(stored, 25) << "the writer hardly ran";
  EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(PrefsTest, ASecondCopyOfTheGameIsRefused) {
  // `ready` tells the parent that the child holds the save; `done` tells the child that it may
  // quit. Without them the two opens could come in either order.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    Prefs::Open(Folder());
    char byte = 1;
    // Blocks in the read with the save open until the parent has tried. The child then exits
    // without closing the store, so its hold has to end with the process.
    if (::write(ready[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) < 0) ::_exit(1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  try {
    Prefs::Open(Folder());
    ADD_FAILURE() << "opened a save that another copy holds";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Another copy of the game"));
  }
  EXPECT_TRUE(::write(done[1], &byte, 1) == 1);
  // Waiting for the child makes sure it has gone before the save is opened again.
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_EQ(status, 0);
  for (int end : {ready[0], ready[1], done[0], done[1]}) ::close(end);

  // Once that copy has quit, the save is free.
  EXPECT_NO_THROW(Prefs::Open(Folder()));
}

// A folder on a disk with room for little more than an empty store.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    // The folder must exist as a mount point. Each later step needs the one before it, and
    // mounted_ stays false if any of them fails, as they do without root.
    fs::create_directories(folder);
    // In a mount namespace of the test's own, so that nothing is left mounted if it dies.
    mounted_ = ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  // A copy would unmount the same folder a second time.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    // Tests declare the disk as a local, so it goes before the fixture closes the store. Detaching
    // works while files on it are still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(PrefsTest, AFullDiskIsReportedAndLosesNothingSaved) {
  const SmallDisk disk(Folder() / "small");
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const fs::path folder = Folder() / "small";

  Prefs::Open(folder);
  Prefs::SetInt("coins", 100);
  ASSERT_TRUE(Prefs::Commit());

  // A price and what it bought, with far more than fits.
  Prefs::SetInt("coins", 40);
  // 1 << 20 is 1 MiB, four times the 256 KiB disk. The price goes into the same commit, so it must
  // not be stored without the journal.
  Prefs::SetString("journal", std::string(1 << 20, 'j'));
  EXPECT_FALSE(Prefs::Commit());
  // Tries again and fails again; the changes stay pending, and the error is not logged a second
  // time.
  EXPECT_FALSE(Prefs::Commit());
  ASSERT_EQ(errors.size(), 1u) << "a lasting failure is reported once";
  EXPECT_THAT(errors[0], HasSubstr("full"));
  EXPECT_EQ(Prefs::GetInt("coins"), 40);  // Still read back as the player left it.

  // With room made, the kept changes are stored.
  Prefs::DeleteKey("journal");
  EXPECT_TRUE(Prefs::Commit());
  Reopen(folder);
  EXPECT_EQ(Prefs::GetInt("coins"), 40);
  EXPECT_FALSE(Prefs::HasKey("journal"));

  // Changes the disk never takes are lost, but nothing that it had already taken.
  Prefs::SetInt("coins", 0);
  Prefs::SetString("journal", std::string(1 << 20, 'j'));
  EXPECT_FALSE(Prefs::Commit());
  Reopen(folder);
  EXPECT_EQ(Prefs::GetInt("coins"), 40);
  EXPECT_FALSE(Prefs::HasKey("journal"));
}

TEST_F(PrefsTest, RefusesAReadOnlyDisk) {
  const fs::path folder = Folder() / "read only";
  const SmallDisk disk(folder);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  // Remounting makes writes fail for root as well, which permission bits on the folder would not
  // do.
  ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  try {
    Prefs::Open(folder);
    ADD_FAILURE() << "opened a save on a read-only disk";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Cannot write to the save folder"));
    EXPECT_THAT(error.what(), HasSubstr("Read-only"));
  }
}

}  // namespace
}  // namespace Engine
