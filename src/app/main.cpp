// minigames: reads the command line and the settings, opens the window and runs the app until it ends.
#include "app/app_host.h"
#include "engine/allocator.h"
#include "engine/audio.h"
#include "platform/command_line.h"
#include "platform/data_folder_lock.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/quit_signals.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/window.h"
#include "platform/window_loop.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

/// Prints what parsing asked to print: help and version to standard output, an error line to standard error.
int endWith(int status, const std::string& message) {
    std::FILE* to = status == 0 ? stdout : stderr;
    std::fputs(message.c_str(), to);
    if (!message.empty() && message.back() != '\n') std::fputc('\n', to);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    mg::tuneAllocator();
    mg::leaveACoreToTheProgram();
    mg::CommandLineResult parsed = mg::parseCommandLine(argc, argv, mg::kAppVersion);
    if (parsed.exitStatus) return endWith(*parsed.exitStatus, parsed.message);
    const mg::CommandLine& options = parsed.options;
    if (!options.game.empty() && !mg::MinigamesApp::hasGame(options.game))
        return endWith(mg::kExitBadInput, "unknown game \"" + options.game + "\"; known: " + mg::builtingameidlist());
    mg::SettingsResult settings = mg::loadSettings(options.configFile);
    if (!settings.ok()) return endWith(mg::kExitBadInput, settings.error);

    mg::installQuitSignals();
    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? mg::defaultDataFolder() : std::filesystem::path(options.dataDir);
    // The display first, so that a machine without one has nothing touched; the data folder before the window, so
    // that a second copy ends before it shows anything.
    std::unique_ptr<mg::DataFolderLock> folderLock;
    std::unique_ptr<mg::Window> window;
    try {
        mg::openDisplay();
        folderLock = std::make_unique<mg::DataFolderLock>(dataFolder);
        mg::Window::Options windowOptions;
        if (options.width > 0) {
            windowOptions.width = options.width;
            windowOptions.height = options.height;
            windowOptions.fitDisplay = false;
        }
        windowOptions.fullscreen = options.fullscreen;
        window = mg::Window::open(windowOptions);
    } catch (const std::exception& e) {  // no usable display, or the folder is another copy's
        return endWith(1, e.what());
    }

    mg::Log log;
    log.setVerbose(options.verbose);
    log.debug("{}", mg::describeSettings(settings.settings));
    mg::SystemTime time;
    mg::Store store = mg::Store::open(*folderLock, log);
    mg::SystemLinkOpener links(log);
    std::unique_ptr<mg::AppHost> host;
    try {
        host = std::make_unique<mg::AppHost>(
            mg::HostServices{.time = time, .settings = settings.settings, .store = store, .links = links, .log = log},
            mg::AudioMixer::open());
    } catch (const std::exception& e) {  // no usable GL
        return endWith(1, e.what());
    }
    if (!options.game.empty()) host->app.switchonceloaded(options.game);
    mg::runWindowLoop(*window, host->scene, host->runner, host->input);
    host.reset();  // while the window's GL context is still there
    return 0;
}
