// The test rig: the app offscreen on a virtual clock, one command at a time.
#pragma once

#include "app/game_table.h"
#include "engine/math.h"
#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class AppHost;
class DataFolderLock;
class VirtualTime;
class Log;
class RecordingLinkOpener;
class Store;
class Window;

/// The rig's options, as on its command line.
struct RigOptions {
    int width = 540, height = 960;
    float dpi = 160;
    std::optional<std::string> dataDir;  ///< none makes a fresh temporary folder, removed at the end
    Settings settings;                   ///< from --config; the defaults without one
    uint32_t seed = 1;
    double unixTime = 1700000000;
    double fps = 60;                  ///< frames a second of the virtual clock
    std::vector<GameRow> extraGames;  ///< games added to the id table (the tests' own)
};

class Rig {
public:
    /// Opens the offscreen window and builds the app; throws std::runtime_error with one line on failure.
    explicit Rig(const RigOptions& options);
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    /// Carries out one command line; the answer is one JSON object, {"error": ...} for a bad command.
    nlohmann::ordered_json execute(const std::string& line);
    /// Ends the run as closing the window does.
    void close();
    /// The app and its engine, for tools that measure them (the benchmark).
    AppHost& host() { return *host_; }

private:
    using Args = std::vector<std::string>;
    nlohmann::ordered_json frames(const Args& args);
    nlohmann::ordered_json draw(const Args& args);
    nlohmann::ordered_json down(const Args& args);
    nlohmann::ordered_json move(const Args& args);
    nlohmann::ordered_json up(const Args& args);
    nlohmann::ordered_json back(const Args& args);
    nlohmann::ordered_json game(const Args& args);
    nlohmann::ordered_json size(const Args& args);
    nlohmann::ordered_json age(const Args& args);
    nlohmann::ordered_json set(const Args& args, const std::string& line);
    nlohmann::ordered_json get(const Args& args);
    nlohmann::ordered_json shot(const Args& args);
    nlohmann::ordered_json state(const Args& args);
    nlohmann::ordered_json hud(const Args& args);

    /// A folder the rig made itself, removed with it.
    struct TempFolder {
        std::filesystem::path path;
        TempFolder() = default;
        TempFolder(const TempFolder&) = delete;
        TempFolder& operator=(const TempFolder&) = delete;
        ~TempFolder();
    };

    RigOptions options_;
    TempFolder tempFolder_;
    std::unique_ptr<DataFolderLock> folderLock_;  ///< held as the program holds its folder: one copy on it at a time
    std::unique_ptr<Window> window_;
    std::unique_ptr<VirtualTime> time_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<RecordingLinkOpener> links_;
    std::unique_ptr<AppHost> host_;
    bool drawing_ = false;
    bool appPictureStands_ = false;  ///< the window holds the last frame, drawn by the app itself
    bool fingerDown_ = false;
    Vec2 lastFinger_{0};
    bool closed_ = false;
};

}  // namespace mg
