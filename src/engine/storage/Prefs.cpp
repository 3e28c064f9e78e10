/*
 * Keeps typed preferences in memory and saves their changes to an SQLite file. Opening locks the
 * save folder and loads the whole table into a map, which then answers every read. Setting or
 * deleting changes the map and notes the key; a commit writes the noted keys in one transaction
 * and forgets them only once it has succeeded. A damaged file is renamed and a new one begun,
 * while other faults are thrown as a StoreError. With no folder open, values live in memory alone.
 */
#include "engine/storage/Prefs.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Strings.h"

namespace Engine::Prefs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreName = "prefs.db";
// Held locked for as long as a copy of the game has the store open.
constexpr const char* kLockName = "prefs.lock";
constexpr const char* kSetAsideStem = "prefs.damaged";
// SQLite's own companions of a database file.
constexpr const char* kLogSuffix = "-wal";
constexpr const char* kSharedMemorySuffix = "-shm";
// Past a checkpoint the write-ahead log is cut back to this, so a long run does not leave a large file.
constexpr int kLogSizeLimit = 1 << 20;

// The type column. Stored values are never renumbered.
enum class Kind { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

// The type counts too: int 1 and float 1.0 differ, so a change of type alone is saved.
bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bit for bit, so that a NaN is unchanged and -0 is a change.
  if (const float* x = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// `sqlite3_close_v2` puts the real close off until the last statement is finalized. `Load` needs
// this, as it may drop the database on a failure while one of its statements is still alive.
struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The file is not a store that can be read, and must be set aside.
struct Damaged {
  // Ends up in the log when the file is set aside, or in the `StoreError` when the new file fails
  // too.
  std::string reason;
};

bool IsDamage(int code) {
  // Extended codes keep the primary one in their low byte: 267 & 0xff is 11, `SQLITE_CORRUPT`.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An exclusive lock on a file in the save folder, held for as long as this lives.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    const fs::path file = folder / kLockName;
    // The file itself means nothing and stays behind; only the lock on it counts. `O_CLOEXEC`
    // keeps a program started from the game from inheriting the descriptor, and with it the lock.
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
      throw StoreError(fmt::format("Cannot write to the save folder {}: {}", folder, std::strerror(errno)));
    }
    // `LOCK_NB` makes this fail at once instead of waiting for the other copy to quit.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      // Kept because `close` may overwrite `errno`. The descriptor is closed by hand, since no
      // destructor runs for an object whose constructor throws.
      const int error = errno;
      ::close(descriptor_);
      if (error == EWOULDBLOCK) {
        throw StoreError(fmt::format("Another copy of the game is using the save in {}", folder));
      }
      throw StoreError(fmt::format("Cannot lock the save in {}: {}", folder, std::strerror(error)));
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { ::close(descriptor_); }

 private:
  int descriptor_ = -1;
};

// A key in `changed_` says only that its row is out of date. What to write is looked up in
// `values_` at commit time, and a key missing there means that its row is to be deleted.
class Store {
 public:
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store() { Close(); }

  void Open(const fs::path& folder);
  bool Commit();
  void Close();

  // The pointer leads into the map: it holds until the key is deleted or the store is closed or
  // opened again, and a later `Set` changes the value behind it.
  const Value* Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
  }

  void Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    // Setting the same value every frame thus causes no write.
    if (found != values_.end() && Same(found->second, value)) return;
    if (found != values_.end()) {
      found->second = std::move(value);
    } else {
      values_.emplace(key, std::move(value));
    }
    changed_.emplace(key);
  }

  void Delete(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    // Noted even if the key was never saved; the commit then deletes a row that is not there,
    // which is no error.
    changed_.emplace(key);
  }

 private:
  void Load(const fs::path& file);
  void SetAside(const fs::path& file, const std::string& reason);
  Statement Prepare(const char* sql);
  // Runs a statement that takes no values. False on failure, with the reason in `Error()`.
  bool Run(sqlite3_stmt* statement);
  bool Write(const std::string& key);
  // The connection keeps only its latest error, so this must be read before the next call on it.
  std::string Error() const { return sqlite3_errmsg(database_.get()); }

  std::map<std::string, Value, std::less<>> values_;
  // Keys set or deleted since the last commit that succeeded.
  std::set<std::string, std::less<>> changed_;

  // Declared before the database, so that it is destroyed after it.
  std::unique_ptr<FolderLock> lock_;
  Database database_;
  Statement begin_, commit_, rollback_, upsert_, erase_;
  // The reason of the failure now going on, so that a full disk is reported once rather than every frame.
  std::optional<std::string> failure_;
};

void Store::Open(const fs::path& folder) {
  // Saves and lets go of the store now open. Without this, opening the same folder again would
  // fail on our own lock, as `flock` also keeps out a second descriptor of the same process.
  Close();
  if (folder.empty()) return;

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw StoreError(fmt::format("Cannot make the save folder {}: {}", folder, error.message()));
  lock_ = std::make_unique<FolderLock>(folder);

  const fs::path file = folder / kStoreName;
  // Damage gets one second try, on the path that `SetAside` has freed; damage in the new file
  // becomes a `StoreError`. After any other failure the file stays where it is. Each way out by
  // exception goes through `Close`, which gives up the folder lock.
  try {
    try {
      Load(file);
    } catch (const Damaged& damaged) {
      SetAside(file, damaged.reason);
      Load(file);
    }
  } catch (const Damaged& damaged) {
    Close();
    throw StoreError(fmt::format("Cannot begin a new save in {}: {}", folder, damaged.reason));
  } catch (...) {
    Close();
    throw;
  }
}

void Store::Load(const fs::path& file) {
  values_.clear();
  changed_.clear();
  sqlite3* opened = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Taken over before the code is checked: a failed open usually hands out a connection too, which
  // holds the message and must be closed.
  database_.reset(opened);
  if (code != SQLITE_OK) {
    throw StoreError(
        fmt::format("Cannot open the save {}: {}", file, opened ? Error() : sqlite3_errstr(code)));
  }
  sqlite3_extended_result_codes(database_.get(), 1);

  // Any failure from here on is either damage or a fault of the disk.
  const auto fail = [&](std::string_view doing) {
    // Code and message are read before the reset, which ends the connection they belong to.
    const int failed = sqlite3_extended_errcode(database_.get());
    std::string reason = fmt::format("{}: {}", doing, Error());
    database_.reset();
    if (IsDamage(failed)) throw Damaged{std::move(reason)};
    throw StoreError(fmt::format("Cannot open the save {}: {}", file, reason));
  };
  const auto pragma = [&](const std::string& sql) -> std::string {
    Statement statement = Prepare(sql.c_str());
    // `fail` always throws, so below this there is a row to read.
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) fail(sql);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? text : "";
  };

  // The answer is the mode now in force. A refused switch need not be an error, so the text is
  // compared.
  if (pragma("PRAGMA journal_mode = WAL") != "wal") fail("PRAGMA journal_mode = WAL");
  if (sqlite3_exec(database_.get(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("PRAGMA synchronous");
  }
  pragma(fmt::format("PRAGMA journal_size_limit = {}", kLogSizeLimit));
  // Bad findings come back as ordinary rows with no error code, so `Damaged` is thrown here
  // directly. Findings on two lines, "a" and "b", are reported as "a; b".
  if (const std::string check = pragma("PRAGMA integrity_check"); check != "ok") {
    database_.reset();
    throw Damaged{"the integrity check failed: " + ReplaceAll(Trim(check), "\n", "; ")};
  }
  // `value` has no declared type, so SQLite stores what is bound unconverted. A numeric column
  // would turn float 1.0 into integer 1, which the check on loading would then skip.
  constexpr const char* kCreate =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
      "WITHOUT ROWID";
  if (sqlite3_exec(database_.get(), kCreate, nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("creating the table");

  // A table of the same name with other columns is not ours either.
  Statement rows = Prepare("SELECT key, type, value FROM prefs");
  if (!rows) throw Damaged{"it holds another table of preferences: " + Error()};
  int step;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
    // Built from the byte count, so that zero bytes inside a key survive; the pointer may be null
    // for an empty one.
    std::string name(key ? key : "", sqlite3_column_bytes(rows.get(), 0));
    // Asked before the value is read, since reading may convert it. A row whose stored type does
    // not fit its kind is not loaded, but stays in the file.
    const int stored = sqlite3_column_type(rows.get(), 2);
    switch (static_cast<Kind>(sqlite3_column_int(rows.get(), 1))) {
      case Kind::Int:
        if (stored == SQLITE_INTEGER) values_.emplace(std::move(name), sqlite3_column_int(rows.get(), 2));
        break;
      case Kind::Float:
        // SQLite keeps a NaN as NULL.
        if (stored == SQLITE_FLOAT || stored == SQLITE_NULL) {
          const float value =
              stored == SQLITE_NULL ? NAN : static_cast<float>(sqlite3_column_double(rows.get(), 2));
          values_.emplace(std::move(name), value);
        }
        break;
      case Kind::String:
        if (stored == SQLITE_TEXT) {
          const auto* text = static_cast<const char*>(sqlite3_column_blob(rows.get(), 2));
          values_.emplace(std::move(name),
                          std::string(text ? text : "", sqlite3_column_bytes(rows.get(), 2)));
        }
        break;
      default: break;  // Written by a later version of the game: left alone.
    }
  }
  if (step != SQLITE_DONE) fail("reading the preferences");
  rows.reset();

  // Prepared once and used by each commit. `IMMEDIATE` takes the write lock at the start, so a
  // store that cannot be written shows it before the first row.
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  rollback_ = Prepare("ROLLBACK");
  upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  if (!begin_ || !commit_ || !rollback_ || !upsert_ || !erase_) fail("preparing to save");
}

void Store::SetAside(const fs::path& file, const std::string& reason) {
  // The first free name, so that an earlier damaged save is never replaced.
  fs::path aside;
  for (int attempt = 1;; ++attempt) {
    // The names run `prefs.damaged.db`, `prefs.damaged-2.db`, `prefs.damaged-3.db`. One is free
    // only if no log of that name exists either, or an old log would be overwritten.
    const std::string stem = attempt == 1 ? kSetAsideStem : fmt::format("{}-{}", kSetAsideStem, attempt);
    aside = file.parent_path() / (stem + ".db");
    std::error_code error;
    if (!fs::exists(aside, error) && !fs::exists(aside.string() + kLogSuffix, error)) break;
  }
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) throw StoreError(fmt::format("Cannot set the damaged save {} aside: {}", file, error.message()));
  // The log holds the latest changes of the damaged file and goes with it; the shared memory is rebuilt.
  const fs::path log = file.string() + kLogSuffix;
  if (fs::exists(log, error)) fs::rename(log, aside.string() + kLogSuffix, error);
  fs::remove(file.string() + kSharedMemorySuffix, error);
  Log::Error("The save {} was damaged ({}). It was kept as {} and a new one begun.", file, reason, aside);
}

// Null on failure, with the reason left in `Error()`; callers must check before use.
Statement Store::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr);
  return Statement(statement);
}

bool Store::Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  // A statement must be reset before it can run again with new values.
  sqlite3_reset(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

bool Store::Write(const std::string& key) {
  const auto found = values_.find(key);
  sqlite3_stmt* statement = found == values_.end() ? erase_.get() : upsert_.get();
  // `SQLITE_STATIC` makes no copy: SQLite reads straight from the strings in `changed_` and
  // `values_`, which must not change until the bindings are cleared below.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (found != values_.end()) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::same_as<T, int>) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int(statement, 3, value);
          } else if constexpr (std::same_as<T, float>) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
            // Widening to double is exact, so the cast on loading gives back the same float: 0.1f
            // is stored as about 0.10000000149 and returns as 0.1f.
            sqlite3_bind_double(statement, 3, value);
          } else {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
            sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
          }
        },
        found->second);
  }
  const bool done = Run(statement);
  // Bindings outlast a reset, and would go on pointing at strings that may be freed.
  sqlite3_clear_bindings(statement);
  return done;
}

bool Store::Commit() {
  if (changed_.empty()) return true;
  if (!database_) {
    changed_.clear();  // Nothing is kept.
    return true;
  }

  bool done = Run(begin_.get());
  // Stops at the first failure. `changed_` is left whole, so the next commit writes all the keys
  // again, including those that the rollback undid.
  for (auto key = changed_.begin(); done && key != changed_.end(); ++key) done = Write(*key);
  done = done && Run(commit_.get());
  if (done) {
    changed_.clear();
    if (failure_) Log::Info("The game's progress is being saved again");
    failure_.reset();
    return true;
  }

  // Read before the rollback, which replaces the connection's error.
  std::string reason = Error();
  // Some failures end the transaction by themselves.
  if (!sqlite3_get_autocommit(database_.get())) Run(rollback_.get());
  // An empty `failure_` equals no reason, so the first failure is logged; after that, only a
  // different reason is.
  if (failure_ != reason) {
    Log::Error("Could not save the game's progress ({}); {} changes are kept to try again", reason,
               changed_.size());
  }
  failure_ = std::move(reason);
  return false;
}

// The order matters: the commit needs the statements, the database closes fully only once they are
// finalized, and the lock goes after it, so that no other copy gets in while the file is open.
// Changes that this last commit cannot save are dropped.
void Store::Close() {
  if (database_) Commit();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  erase_.reset();
  database_.reset();
  lock_.reset();
  values_.clear();
  changed_.clear();
  failure_.reset();
}

Store& TheStore() { return RunState<Store>(); }

template <class T>
T Get(std::string_view key, T fallback) {
  const Value* value = TheStore().Find(key);
  // A value of another type counts as missing: after `SetFloat("x", 2)`, `GetInt("x", 5)` gives 5,
  // although `HasKey("x")` is true.
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : fallback;
}

}  // namespace

void Open(const std::filesystem::path& folder) { TheStore().Open(folder); }
bool Commit() { return TheStore().Commit(); }
void Close() { TheStore().Close(); }

bool HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }
int GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
  // The type is spelled out because it would otherwise be deduced as `string_view`, which `Value`
  // does not hold.
  return Get<std::string>(key, std::string(fallback));
}
void SetInt(std::string_view key, int value) { TheStore().Set(key, value); }
void SetFloat(std::string_view key, float value) { TheStore().Set(key, value); }
void SetString(std::string_view key, std::string_view value) { TheStore().Set(key, std::string(value)); }
void DeleteKey(std::string_view key) { TheStore().Delete(key); }

}  // namespace Engine::Prefs
