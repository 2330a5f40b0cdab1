#include "bench/web_stalls.h"

#include "drive/rig.h"
#include "platform/temp_folder.h"
#include "shell/loopback_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace mg {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The system's bundle of authorities, as Debian keeps it.
const fs::path kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";
/// The large bundle's size: a machine that trusts every authority of several stores.
constexpr std::size_t kLargeBundleBytes = 6 << 20;
/// Frames the collection runs before the steps are counted: its start is not what is measured.
constexpr int kSettleFrames = 20;
/// A frame's budget at 60 frames a second, in ms.
constexpr double kFrameBudgetMs = 1000.0 / 60;

/// The system's bundle repeated until it is at least `bytes` long (once for 0), then the service's authority.
fs::path bundle(const fs::path& folder, const char* name, std::size_t bytes) {
    const std::string system = test::readFile(kSystemBundle);
    std::string out = system;
    while (!system.empty() && out.size() < bytes) out += system;
    out += test::readFile(test::certificates().ca);
    const fs::path file = folder / name;
    test::writeFile(file, out);
    return file;
}

/// A port that takes connections and never says a word: the system completes them, nobody reads them.
class SilentService {
public:
    SilentService() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 16) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the silent service cannot start");
        port_ = ntohs(address.sin_port);
    }
    ~SilentService() { ::close(socket_); }
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;
    std::string host() const { return fmt::format("127.0.0.1:{}", port_); }

private:
    int socket_ = -1;
    int port_ = 0;
};

/// The collection's steps, drawing left out, on a rig with these settings. The frames keep to real time, 60 a
/// second, as the program's do, so that the requests' time limit and the retries fall as they do for a player.
std::vector<double> collectionSteps(const Settings& settings, int frames) {
    RigOptions options;
    options.settings = settings;
    Rig rig(options);
    const auto started = Clock::now();
    std::vector<double> steps;
    for (int f = 0; f < kSettleFrames + frames; ++f) {
        const double ms = rig.execute("frames 1")["step_ms"].get<double>();
        if (f >= kSettleFrames) steps.push_back(ms);
        std::this_thread::sleep_until(started + std::chrono::microseconds(int64_t((f + 1) * 1e6 / 60)));
    }
    return steps;
}

/// The CPU time this process has used, on all its threads, in seconds.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

std::string webStalls(int frames) {
    test::TempFolder folder;
    const fs::path systemAndService = bundle(folder.path(), "system.pem", 0);
    const fs::path large = bundle(folder.path(), "large.pem", kLargeBundleBytes);
    // Down, the service answers every beacon 503; each retry connects anew, as it does to a service that closes.
    test::ServiceStandIn failing([] { return 0.0; }, true);
    failing.down = true;
    SilentService silent;

    struct Case {
        std::string what;
        std::string host;
        fs::path caFile;
    };
    const Case cases[] = {
        {"no service host", "", ""},
        {"the system's bundle, a service that answers 503", failing.host(), systemAndService},
        {"a 6 MB bundle, a service that answers 503", failing.host(), large},
        {"a 6 MB bundle, a service that never answers", silent.host(), large},
    };
    std::string out = fmt::format(
        "The collection's frame steps, drawing left out, over {} frames at 60 a second ({:.0f} s) while its beacons "
        "are retried a second after each failure (a silent service fails them after 10 s); bundles of {:.2f} and "
        "{:.2f} MB, each with the service's authority. CPU is the whole process's, on every thread, the rig's start "
        "included.\n\n",
        frames, frames / 60.0, double(fs::file_size(systemAndService)) / (1 << 20),
        double(fs::file_size(large)) / (1 << 20));
    out += "| case | 503 replies | step median ms | step p99 ms | step worst ms | steps over 16.7 ms | CPU s |\n";
    out += "|---|--:|--:|--:|--:|--:|--:|\n";
    for (const Case& c : cases) {
        Settings settings;
        settings.service_host = c.host;
        settings.ca_file = c.caFile.string();
        const std::size_t before = failing.beaconsSoFar().size();
        const double cpuBefore = cpuSeconds();
        const std::vector<double> steps = collectionSteps(settings, frames);
        const double cpu = cpuSeconds() - cpuBefore;
        const long over = std::count_if(steps.begin(), steps.end(), [](double ms) { return ms > kFrameBudgetMs; });
        out += fmt::format("| {} | {} | {:.2f} | {:.2f} | {:.1f} | {} | {:.2f} |\n", c.what,
                           failing.beaconsSoFar().size() - before, percentile(steps, 0.5), percentile(steps, 0.99),
                           *std::max_element(steps.begin(), steps.end()), over, cpu);
    }
    return out;
}

}  // namespace mg
