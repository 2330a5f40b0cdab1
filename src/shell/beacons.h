// The beacon sender: analytics events as HTTPS GETs to the maker's web service, one at a time and in order. A URL
// leaves the queue only when its request succeeded; a failed one stays at the head and is tried again a second
// later, without limit, so an outage holds everything back and nothing is lost while the app runs. The queue lives
// in memory only. With no service host set nothing is queued and nothing is sent.
#pragma once

#include "platform/web.h"

#include <deque>
#include <string>

namespace mg {

class ZvDebug;

class Beacons {
public:
    /// Engine seconds the sender waits after each try, and between looks at an empty queue.
    static constexpr double kPauseSeconds = 1;

    /// `host` is the service host setting (empty: offline); the client and the debug log must outlive this.
    Beacons(WebClient& web, std::string host, ZvDebug& zvdebug);

    /// "https://" + host + "/appbe?" + query.
    std::string url(const std::string& query) const;
    /// Appends a URL to the queue; dropped when no service host is set.
    void push(std::string url);
    /// Starts the sender (`handlewww`); it runs from then on, moved on by poll().
    void start(double now);
    /// The sender's step at engine time `now`: finishes the request in flight, or starts the next one when the
    /// pause is over.
    void poll(double now);

    /// Whether a service host is set.
    bool hashost() const { return !host_.empty(); }
    /// Complete URLs still to send, oldest first.
    const std::deque<std::string>& urlqueue() const { return urlqueue_; }

private:
    WebClient& web_;
    std::string host_;
    ZvDebug& zvdebug_;
    std::deque<std::string> urlqueue_;
    bool started_ = false;
    WebRequest inflight_;   ///< the head's request, while one is out
    bool waiting_ = false;  ///< a request is out
    double resumeat_ = 0;   ///< engine seconds when the next try may start
};

}  // namespace mg
