#include "platform/store.h"

#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/plain_file.h"

#include <fmt/chrono.h>
#include <fmt/core.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace mg {

namespace fs = std::filesystem;

fs::path defaultDataFolder() {
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "minigames";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return fs::path(home) / ".local/share/minigames";
}

namespace {

constexpr const char* kMemoryOnly = "play goes on, but nothing will be remembered after the app closes";
constexpr int kBusyWaitMs = 20;  // another copy of the app committing a frame takes far less
/// Pages of write-ahead log after which the checkpointer folds it into the file. A checkpoint syncs the disk
/// (some 12 ms here), so it runs beside the frames rather than inside one of them.
constexpr int kCheckpointPages = 256;

/// How opening a file went.
enum class OpenOutcome { ok, damaged, unwritable };

OpenOutcome classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
            return OpenOutcome::ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenOutcome::damaged;
        default:  // read-only, cannot open, I/O error, full, busy: nothing is wrong with the file itself
            return OpenOutcome::unwritable;
    }
}

/// Puts one row into `values`; skips a row of a type the store never writes.
void loadRow(sqlite3_stmt* row, std::map<std::string, StoreValue, std::less<>>& values) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!keyText) return;
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(row, 1);
            if (v >= INT_MIN && v <= INT_MAX) values.insert_or_assign(std::move(key), StoreValue(static_cast<int>(v)));
            break;
        }
        case SQLITE_FLOAT:
            values.insert_or_assign(std::move(key), StoreValue(static_cast<float>(sqlite3_column_double(row, 1))));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            values.insert_or_assign(std::move(key),
                                    StoreValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)))));
            break;
        }
        default:
            break;
    }
}

/// The store's file in `folder`. A relative path is given a leading "./": SQLite, built to take URIs, would read
/// "file:saves/store.sqlite" as a URI and open another file.
fs::path storeFile(const fs::path& folder) {
    fs::path file = folder / Store::kFileName;
    return file.is_relative() ? fs::path(".") / file : file;
}

/// Why SQLite must not open the store's file or its journals ("store.sqlite-wal: it is a FIFO"), empty when it may:
/// it would wait for ever in open() on a FIFO.
std::string notPlainStore(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path path = file;
        path += suffix;
        if (std::string kind = notAPlainFile(path); !kind.empty()) return path.filename().string() + ": " + kind;
    }
    return {};
}

/// `file` as an SQLite URI, "file:" and the path with the characters that URIs reserve escaped.
std::string fileUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            uri += fmt::format("%{:02X}", c);
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

/// A free name beside `file` for setting a damaged copy aside: store.sqlite.damaged-20261229-142501[-N].
fs::path asideName(const fs::path& file) {
    auto stamp = fmt::format("{:%Y%m%d-%H%M%S}",
                             fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
    fs::path base = file;
    base += ".damaged-" + stamp;
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(fs::path(name) += "-wal", ec); ++n) {
        name = base;
        name += fmt::format("-{}", n);
    }
    return name;
}

}  // namespace

/// An open SQLite connection with the two statements a commit needs, and the thread that checkpoints its log.
struct Store::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;

    std::thread checkpointer;
    std::mutex mutex;
    std::condition_variable wake;
    bool checkpointDue = false;  // guarded by mutex
    bool stopping = false;       // guarded by mutex

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() {
        if (checkpointer.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            wake.notify_one();
            checkpointer.join();
        }
        sqlite3_finalize(put);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);  // the last connection folds the log into the file
    }

    /// Moves checkpoints off the frame: the commits only append to the log, and a thread with a connection of its
    /// own folds the log into the file whenever it has grown by kCheckpointPages.
    void startCheckpointer(const fs::path& file) {
        if (exec("PRAGMA wal_autocheckpoint=0") != SQLITE_OK) return;
        sqlite3_wal_hook(db, &Database::logGrew, this);
        checkpointer = std::thread([this, file] { runCheckpoints(file); });
    }

    static int logGrew(void* self, sqlite3* db, const char*, int pages) {
        // Writes so dense that the thread never finds the log at rest: fold it here, or it would grow for ever.
        if (pages >= kCheckpointPages * 16) {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } else if (pages >= kCheckpointPages) {
            auto* d = static_cast<Database*>(self);
            {
                std::lock_guard lock(d->mutex);
                d->checkpointDue = true;
            }
            d->wake.notify_one();
        }
        return SQLITE_OK;
    }

    void runCheckpoints(const fs::path& file) {
        sqlite3* own = nullptr;
        // A query makes the new connection read the file and see that it keeps a log.
        bool opened = sqlite3_open_v2(file.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(own, "PRAGMA journal_mode", nullptr, nullptr, nullptr) == SQLITE_OK;
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || checkpointDue; });
            if (stopping) break;
            checkpointDue = false;
            lock.unlock();
            // Passive: it never holds up a commit; what it cannot fold now goes with the next one.
            if (opened) sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        sqlite3_close_v2(own);
    }

    std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    std::string failure;  // why the last commit failed

    /// Runs SQL that returns no rows of interest.
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    /// Runs a pragma and hands back its first column as text.
    int pragma(const char* sql, std::string& answer) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text ? text : "";
            code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return code;
    }

    /// Reads every row into `values`.
    int load(std::map<std::string, StoreValue, std::less<>>& values) {
        sqlite3_stmt* rows = nullptr;
        int code = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows, nullptr);
        while (code == SQLITE_OK && (code = sqlite3_step(rows)) == SQLITE_ROW) {
            code = SQLITE_OK;
            loadRow(rows, values);
        }
        sqlite3_finalize(rows);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    /// Opens `file` for reading and writing, checks it and loads it. `why` says what went wrong otherwise.
    OpenOutcome open(const fs::path& file, std::map<std::string, StoreValue, std::less<>>& values, std::string& why) {
        if (why = notPlainStore(file); !why.empty()) return OpenOutcome::unwritable;
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyWaitMs);
            // SQLite quietly opens a write-protected file for reading only.
            if (sqlite3_db_readonly(db, "main") == 1) {
                code = SQLITE_READONLY;
                why = "the file is write-protected";
            }
            std::string mode, check;
            if (code == SQLITE_OK && (code = pragma("PRAGMA journal_mode=WAL", mode)) == SQLITE_OK && mode != "wal") {
                code = SQLITE_READONLY;
                why = "its folder does not take the write-ahead log";
            }
            if (code == SQLITE_OK) code = exec("PRAGMA synchronous=NORMAL");
            if (code == SQLITE_OK) code = exec("PRAGMA journal_size_limit=4194304");  // the log file, once folded
            if (code == SQLITE_OK && (code = pragma("PRAGMA quick_check", check)) == SQLITE_OK && check != "ok") {
                why = "failed its check: " + check;
                return OpenOutcome::damaged;
            }
            if (code == SQLITE_OK)
                code = exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
            if (code == SQLITE_OK && (code = load(values)) == SQLITE_ERROR) {
                why = "its tables are not a store's: " + error();
                return OpenOutcome::damaged;
            }
            if (code == SQLITE_OK)
                code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &put, nullptr);
            if (code == SQLITE_OK) code = sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?", -1, &remove, nullptr);
        }
        if (code != SQLITE_OK && why.empty()) why = error();
        return classify(code);
    }

    /// Writes `changes` (and first removes every row when `clearFirst`) in one transaction.
    int commit(bool clearFirst, const std::map<std::string, std::optional<StoreValue>, std::less<>>& changes) {
        int code = exec("BEGIN IMMEDIATE");
        if (code != SQLITE_OK) return code;
        if (clearFirst) code = exec("DELETE FROM kv");
        for (auto it = changes.begin(); code == SQLITE_OK && it != changes.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* statement = value ? put : remove;
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (auto* i = std::get_if<int>(&*value)) sqlite3_bind_int(statement, 2, *i);
                if (auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(statement, 2, *f);
                if (auto* s = std::get_if<std::string>(&*value))
                    sqlite3_bind_text(statement, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            }
            code = sqlite3_step(statement);
            if (code == SQLITE_DONE) code = SQLITE_OK;
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        if (code == SQLITE_OK) code = exec("COMMIT");
        if (code != SQLITE_OK) {
            failure = error();  // before the rollback says something else
            if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
        }
        return code;
    }
};

Store::Store() = default;
Store::Store(Store&&) noexcept = default;
Store::~Store() { write(true); }

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        write(true);
        values_ = std::move(other.values_);
        pending_ = std::move(other.pending_);
        pendingDeleteAll_ = other.pendingDeleteAll_;
        file_ = std::move(other.file_);
        db_ = std::move(other.db_);
        log_ = other.log_;
        framesToNextTry_ = other.framesToNextTry_;
        framesBetweenTries_ = other.framesBetweenTries_;
    }
    return *this;
}

Store Store::inMemory() { return Store(); }

Store Store::open(const fs::path& folder, Log& log) {
    Store store;
    store.log_ = &log;
    if (folder.empty()) {
        log.warn("no data folder is known (no home folder); {}", kMemoryOnly);
        return store;
    }
    store.file_ = storeFile(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log.warn("cannot create the data folder {} ({}); {}", folder.string(), ec.message(), kMemoryOnly);
        store.file_.clear();
        return store;
    }

    std::string why;
    auto db = std::make_unique<Database>();
    OpenOutcome outcome = db->open(store.file_, store.values_, why);
    if (outcome == OpenOutcome::damaged) {
        db.reset();
        store.values_.clear();
        fs::path aside = asideName(store.file_);
        fs::rename(store.file_, aside, ec);
        if (ec) {
            log.warn("the store {} is damaged ({}) and cannot be set aside ({}); {}", store.file_.string(), why,
                     ec.message(), kMemoryOnly);
            store.file_.clear();
            return store;
        }
        // The journal files belong with the damaged copy; they are kept, not deleted.
        for (const char* journal : {"-wal", "-shm"}) {
            fs::path from = store.file_, to = aside;
            from += journal;
            to += journal;
            if (fs::exists(from, ec)) fs::rename(from, to, ec);
        }
        log.warn("the store {} was damaged ({}); it is kept as {} and the app starts with fresh settings",
                 store.file_.string(), why, aside.filename().string());
        db = std::make_unique<Database>();
        outcome = db->open(store.file_, store.values_, why);
    }
    if (outcome != OpenOutcome::ok) {
        db.reset();
        store.readWithoutWriting(store.file_);
        log.warn("cannot write the store {} ({}); {}", store.file_.string(), why, kMemoryOnly);
        store.file_.clear();
        return store;
    }
    db->startCheckpointer(store.file_);
    store.db_ = std::move(db);
    return store;
}

Store Store::open(const DataFolderLock& lock, Log& log) {
    if (lock.held()) return open(lock.folder(), log);
    Store store;
    store.log_ = &log;
    if (!lock.folder().empty()) store.readWithoutWriting(storeFile(lock.folder()));
    log.warn("{}, so this copy writes nothing; {}", lock.problem(), kMemoryOnly);
    return store;
}

void Store::readWithoutWriting(const fs::path& file) {
    // Keep what can still be read, so the player's settings hold for this run at least.
    values_.clear();
    if (!notPlainStore(file).empty()) return;
    // Read-only, and failing that immutable: a folder that cannot be written cannot take the lock file either.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        Database reader;
        std::string uri = fmt::format("{}?{}", fileUri(file), mode);
        if (sqlite3_open_v2(uri.c_str(), &reader.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            reader.load(values_) == SQLITE_OK)
            return;
        values_.clear();
    }
}

bool Store::persistent() const { return db_ != nullptr; }

int Store::getInt(std::string_view key) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float Store::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string Store::getString(std::string_view key) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

std::optional<StoreValue> Store::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::set(std::string_view key, StoreValue value) {
    values_.insert_or_assign(std::string(key), value);
    if (db_) pending_.insert_or_assign(std::string(key), std::move(value));
}

void Store::setInt(std::string_view key, int value) { set(key, value); }
void Store::setFloat(std::string_view key, float value) { set(key, value); }
void Store::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Store::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (db_) pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Store::deleteAll() {
    values_.clear();
    pending_.clear();
    if (db_) pendingDeleteAll_ = true;
}

void Store::commitFrame() { write(false); }

void Store::write(bool closing) {
    if (!db_ || (pending_.empty() && !pendingDeleteAll_)) return;
    if (framesToNextTry_ > 0 && !closing) {
        --framesToNextTry_;
        return;
    }
    int code = db_->commit(pendingDeleteAll_, pending_);
    if (code == SQLITE_OK) {
        pending_.clear();
        pendingDeleteAll_ = false;
        if (framesBetweenTries_ > 0)
            log_->warn("the store {} is written again, with everything changed while it could not be", file_.string());
        framesBetweenTries_ = framesToNextTry_ = 0;
        return;
    }
    if (closing) {
        log_->warn("cannot write the store {} ({}); the changes not yet written are lost", file_.string(),
                   db_->failure);
        return;
    }
    // Busy: another connection holds the file for a moment; the changes go with the next frame.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return;
    if (framesBetweenTries_ == 0)
        log_->warn(
            "cannot write the store {} ({}); play goes on, and the changes are kept and written as soon as it can "
            "take them",
            file_.string(), db_->failure);
    framesBetweenTries_ = std::min(std::max(1, 2 * framesBetweenTries_), kMostFramesBetweenTries);
    framesToNextTry_ = framesBetweenTries_;
}

}  // namespace mg
