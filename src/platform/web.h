// The app's web client: HTTPS GET of text. The requests run on a thread of the client's own, and poll(), once a
// frame, hands over those that ended: no frame ever waits on the network, on a handshake or on reading certificates.
//
// Every request verifies the server's certificate (against the system's authorities, or a CA file of the settings),
// ends after a time limit and takes at most 1 MiB of reply: a longer reply fails, and so does a reply whose status is
// not 2xx. A redirect is never followed, so nothing goes to any host but the service's. The client is online only
// when a service host is set and the machine has a network (loopback counts for a host on loopback); offline, get()
// fails at once and nothing goes out or waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

/// One GET, shared between the caller and the client; poll() fills it in when the reply or the failure arrives.
/// Dropping every copy of a pending request cancels it.
class WebRequest {
public:
    /// A request that was never made: never done.
    WebRequest() = default;

    /// The request has ended, well or badly.
    bool done() const { return state_ && state_->done; }
    /// It ended with a whole reply of status 200 to 299 (a redirect is a failure).
    bool ok() const { return done() && state_->error.empty(); }
    /// The reply's HTTP status; 0 until done, and when no reply came.
    int status() const { return state_ ? state_->status : 0; }
    /// The reply's body, also for an error status; empty when no whole reply came.
    const std::string& text() const;
    /// Why it failed (one line); empty while pending and when ok.
    const std::string& error() const;

private:
    friend class WebClient;
    struct State {
        bool done = false;
        int status = 0;
        std::string text;
        std::string error;
    };
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

/// Runs the app's requests; one per app, used on the main thread only.
class WebClient {
public:
    /// How requests are made; the settings file gives the host and the CA file.
    struct Options {
        std::string serviceHost;  ///< host, or host:port, of the web service; empty leaves the client offline
        /// Certificates to trust instead of the system's, read once for all of the client's requests; empty for
        /// the system's.
        std::string caFile;
        double timeoutSeconds = 10;           ///< the longest a request may take from start to end
        std::size_t maxReplyBytes = 1 << 20;  ///< a longer reply is an error
        /// Whether the machine has a network route; the default asks for an interface, not loopback, that is up.
        std::function<bool()> network;
    };

    /// Makes no connection and starts no thread; libcurl is loaded, on the client's thread, only at the first
    /// request that goes out.
    explicit WebClient(Options options);
    ~WebClient();  // pending requests end with an error; waits for the client's thread to end
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Whether the machine has a network route, host or no host (a service host on loopback counts as one).
    /// Checked at most once a second.
    bool reachable();
    /// Whether requests can go out: a service host is set and the machine is reachable().
    bool online() { return !options_.serviceHost.empty() && reachable(); }
    /// Starts an HTTPS GET of `url` on the client's thread. Offline it is done at once, with an error.
    WebRequest get(const std::string& url);
    /// Finishes the requests that ended since the last call, and cancels those nobody holds; never waits.
    void poll();
    /// Requests started and not yet finished.
    std::size_t pending() const { return started_.size(); }

private:
    class Worker;  // the thread that runs the requests, defined with it
    /// A request handed to the worker, as the frame's thread knows it.
    struct Started {
        std::uint64_t id;
        std::shared_ptr<WebRequest::State> state;
    };

    Options options_;
    std::unique_ptr<Worker> worker_;  // none until the first request goes out
    std::vector<Started> started_;
    std::uint64_t nextId_ = 1;
    bool reachable_ = false;
    std::chrono::steady_clock::time_point reachableCheckedAt_{};
};

/// Whether `host` (a host, host:port or [IPv6]:port) names this machine: localhost, 127.x.x.x or ::1.
bool isLoopbackHost(std::string_view host);

}  // namespace mg
