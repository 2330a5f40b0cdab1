/*
 * Works through a queue of URLs in small steps that the caller drives. After start(), poll()
 * alternates between watching the head's request and pausing, and takes a URL off the queue only
 * when its request went well.
 */
#include "shell/beacons.h"

#include "shell/debug_line.h"

namespace mg {

Beacons::Beacons(WebClient& web, std::string host, ZvDebug& zvdebug)
    : web_(web), host_(std::move(host)), zvdebug_(zvdebug) {}

std::string Beacons::url(const std::string& query) const { return "https://" + host_ + "/appbe?" + query; }

void Beacons::push(std::string url) {
    if (!hashost()) return;  // no service, no requests: nothing piles up either
    urlqueue_.push_back(std::move(url));
}

void Beacons::start(double now) {
    if (started_) return;
    started_ = true;
    resumeat_ = now;
}

void Beacons::poll(double now) {
    if (!started_) return;
    if (waiting_) {
        if (!inflight_.done()) return;
        waiting_ = false;
        zvdebug_.f("url:{} error:{}", urlqueue_.front(), inflight_.error());
        if (inflight_.ok()) urlqueue_.pop_front();
        inflight_ = WebRequest();
        resumeat_ = now + kPauseSeconds;
        return;
    }
    if (now < resumeat_) return;
    if (urlqueue_.empty()) {
        resumeat_ = now + kPauseSeconds;
        return;
    }
    inflight_ = web_.get(urlqueue_.front());
    waiting_ = true;
    // Settles a request that ended at once within this same step: the nested call enters the
    // waiting branch and returns there, so it goes one level deep.
    if (inflight_.done()) poll(now);  // offline: failed at once, the pause starts now
}

}  // namespace mg
