// The app's key-value store: int, float and text values by key, kept in memory and written to an SQLite file.
//
// Reads and writes touch only memory. commitFrame(), called once at the end of every frame, writes what that frame
// changed in one transaction, so a kill at any moment loses at most the frame in progress. A write that fails (a
// full disk) keeps what it could not write and tries again on later frames, until everything made meanwhile is on
// disk. A file that is not a sound store is set aside under another name (never deleted) and the store starts
// empty; where nothing can be written the store keeps working from memory. Each says so once, as a warning in the
// log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mg {

/// One stored value: an int, a float or a text.
using StoreValue = std::variant<int, float, std::string>;

class DataFolderLock;
class Log;

/// The folder the app keeps its data in: $XDG_DATA_HOME/minigames, else ~/.local/share/minigames.
std::filesystem::path defaultDataFolder();

/// The app's stored values; one per app, used on the main thread only.
class Store {
public:
    /// The file inside the data folder.
    static constexpr const char* kFileName = "store.sqlite";

    /// Opens (creating when needed) the store in `folder` and loads every value. Never fails: a damaged file is set
    /// aside and replaced, and a folder that cannot be written gives a store in memory; `log` hears of either, now
    /// or when a later write fails, so it must outlive the store.
    static Store open(const std::filesystem::path& folder, Log& log);
    /// Opens the store of the folder that `lock` stands for, as above, while the lock is held. Where it is not, the
    /// store is read but never written, and `log` hears why.
    static Store open(const DataFolderLock& lock, Log& log);
    /// A store that lives in memory only.
    static Store inMemory();

    Store(Store&&) noexcept;
    Store& operator=(Store&&) noexcept;
    ~Store();  // commits what is still pending

    /// The value under `key`; 0 when the key is missing or holds another type.
    int getInt(std::string_view key) const;
    /// The value under `key`; 0 when the key is missing or holds another type.
    float getFloat(std::string_view key) const;
    /// The value under `key`; the empty text when the key is missing or holds another type.
    std::string getString(std::string_view key) const;
    /// The value under `key` whatever its type; nothing when the key is missing.
    std::optional<StoreValue> value(std::string_view key) const;
    /// Whether `key` holds a value of any type.
    bool hasKey(std::string_view key) const;

    /// Stores an int under `key`, replacing whatever value and type the key had.
    void setInt(std::string_view key, int value);
    /// Stores a float under `key`, replacing whatever value and type the key had.
    void setFloat(std::string_view key, float value);
    /// Stores a text under `key`, replacing whatever value and type the key had.
    void setString(std::string_view key, std::string_view value);
    /// Removes `key`; harmless when it is missing.
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll();

    /// Writes the changes not yet written in one transaction; does nothing when there are none. What a failed write
    /// could not write is kept and tried again: at the next frame when the file was busy, else after a gap that
    /// doubles with each failure up to kMostFramesBetweenTries. The first failure and the write that ends the run
    /// of failures each give one warning.
    void commitFrame();

    /// The longest gap between two tries of a write that keeps failing, in frames: a second at 60 frames a second.
    static constexpr int kMostFramesBetweenTries = 60;

    /// Whether changes go to a file (false for a store in memory, or one whose file could not be opened for writing).
    bool persistent() const;
    /// The store's file, empty for one in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    struct Database;  // the SQLite connection, defined with it
    Store();
    void set(std::string_view key, StoreValue value);
    /// Writes what is pending; `closing` tries at once, whatever the gap, and tells of what is lost.
    void write(bool closing);
    /// Loads what can be read of `file` without writing to it.
    void readWithoutWriting(const std::filesystem::path& file);

    std::map<std::string, StoreValue, std::less<>> values_;
    /// Keys changed since the last commit: the new value, or nothing for a deleted key.
    std::map<std::string, std::optional<StoreValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    Log* log_ = nullptr;          // not owned; null for a store in memory
    int framesToNextTry_ = 0;     // frames a failed write waits before it is tried again
    int framesBetweenTries_ = 0;  // the present gap; 0 while writes go through
};

}  // namespace mg
