// A real HTTPS server on 127.0.0.1 standing in for the maker's web service: it answers beacons and the catalogue
// request, records every request it gets, and can be taken down for a while or send everything elsewhere.
#pragma once

#include "platform/temp_folder.h"

#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mg::test {

/// A certificate authority and a server certificate for 127.0.0.1 that it signed, made once per test program.
struct Certificates {
    TempFolder dir;
    std::filesystem::path ca = dir / "ca.pem";
    std::filesystem::path cert = dir / "server.pem";
    std::filesystem::path key = dir / "server.key";

    Certificates() {
        writeFile(dir / "san.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        std::string script = fmt::format(
            "cd '{0}' && "
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj '/CN=minigames test authority' -keyout ca.key -out ca.pem && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=localhost' "
            "-keyout server.key -out server.csr && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext "
            "-out server.pem",
            dir.path().string());
        if (std::system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("the openssl command could not make the test certificates");
    }
};

inline const Certificates& certificates() {
    static const Certificates made;
    return made;
}

/// One request as the server saw it.
struct Received {
    std::string target;  ///< path and query, as sent
    double engineTime;   ///< the app's engine time when it arrived
    bool answered;       ///< answered with success (not during an outage)
};

class ServiceStandIn {
public:
    /// `engineTime` tells the server the app's engine time, for the record of arrivals. With `closeEachConnection`
    /// every request is answered on a connection of its own, so that each one connects and shakes hands anew.
    explicit ServiceStandIn(std::function<double()> engineTime, bool closeEachConnection = false)
        : server_(certificates().cert.c_str(), certificates().key.c_str()), engineTime_(std::move(engineTime)) {
        if (closeEachConnection) server_.set_keep_alive_max_count(1);
        server_.Get("/appbe", [this](const httplib::Request& req, httplib::Response& res) {
            std::string target = req.target.empty() ? req.path : req.target;
            bool isConfig = target.size() >= 9 && target.ends_with("&config=1");
            std::lock_guard lock(mutex_);
            auto redirect = [&] {
                res.status = 302;
                res.set_header("Location", redirectTo + target);
            };
            if (isConfig) {
                configRequests.push_back(target);
                if (!redirectTo.empty()) return redirect();
                res.status = configStatus;
                res.set_content(configReply, "application/json");
                return;
            }
            bool up = !down && redirectTo.empty();
            beacons.push_back({target, engineTime_(), up});
            if (!redirectTo.empty())
                redirect();
            else if (up)
                res.set_content("ok", "text/plain");
            else
                res.status = 503;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0 || !server_.is_valid()) throw std::runtime_error("the loopback server cannot start");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServiceStandIn() {
        server_.stop();
        thread_.join();
    }

    std::string host() const { return fmt::format("127.0.0.1:{}", port_); }

    /// Copies of what arrived so far.
    std::vector<Received> beaconsSoFar() {
        std::lock_guard lock(mutex_);
        return beacons;
    }
    std::vector<std::string> configRequestsSoFar() {
        std::lock_guard lock(mutex_);
        return configRequests;
    }
    void serveConfig(std::string text, int status = 200) {
        std::lock_guard lock(mutex_);
        configReply = std::move(text);
        configStatus = status;
    }

    /// Answers every request from now on with a 302 to `base` (say "https://127.0.0.1:4443") and its own target.
    void redirectAll(std::string base) {
        std::lock_guard lock(mutex_);
        redirectTo = std::move(base);
    }

    std::atomic<bool> down{false};  ///< beacons get 503 while set

private:
    httplib::SSLServer server_;
    std::function<double()> engineTime_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Received> beacons;
    std::vector<std::string> configRequests;
    std::string configReply = "{}";
    int configStatus = 200;
    std::string redirectTo;
};

}  // namespace mg::test
