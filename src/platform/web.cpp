#include "platform/web.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

namespace mg {

namespace {

constexpr auto kReachableRecheck = std::chrono::seconds(1);
/// The longest the client's thread sleeps between looks at its requests when nothing wakes it, in ms.
constexpr int kIdleWaitMs = 1000;

const std::string kNothing;

/// The libcurl functions the client calls. The library is loaded at the first request that goes out: merely
/// loaded, it and the TLS, Kerberos and directory libraries it brings take some 5 MB of every game's memory, and
/// with no service host nothing goes out.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
};

/// libcurl, loaded and set up once for the process; nullptr, with the reason in `why`, where it cannot be loaded.
const Curl* curl(std::string& why) {
    static std::once_flag once;
    static Curl functions{};
    static const Curl* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        constexpr const char* kLibrary = "libcurl.so.4";
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        auto fail = [](std::string reason) { failure = "the HTTPS library could not be loaded: " + reason; };
        if (!library) return fail(dlerror());
        bool complete = true;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && complete) {
                complete = false;
                fail(fmt::format("{} has no {}", kLibrary, name));
            }
        };
        // Each member is found under its own name with "curl_" before it.
#define MG_FIND_CURL(member) find(functions.member, "curl_" #member)
        MG_FIND_CURL(global_init);
        MG_FIND_CURL(multi_init);
        MG_FIND_CURL(multi_cleanup);
        MG_FIND_CURL(multi_add_handle);
        MG_FIND_CURL(multi_remove_handle);
        MG_FIND_CURL(multi_perform);
        MG_FIND_CURL(multi_poll);
        MG_FIND_CURL(multi_wakeup);
        MG_FIND_CURL(multi_info_read);
        MG_FIND_CURL(multi_strerror);
        MG_FIND_CURL(easy_init);
        MG_FIND_CURL(easy_cleanup);
        MG_FIND_CURL(easy_setopt);
        MG_FIND_CURL(easy_getinfo);
        MG_FIND_CURL(easy_strerror);
#undef MG_FIND_CURL
        if (!complete) return;
        functions.global_init(CURL_GLOBAL_DEFAULT);
        loaded = &functions;
    });
    why = failure;
    return loaded;
}

/// The loaded library, for code that runs only once a request went out.
const Curl& curl() {
    std::string unused;
    return *curl(unused);
}

/// The host name of "host", "host:port", "[v6]" or "[v6]:port".
std::string_view hostName(std::string_view host) {
    if (host.starts_with('[')) {
        auto end = host.find(']');
        return host.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    }
    if (std::count(host.begin(), host.end(), ':') == 1) return host.substr(0, host.find(':'));
    return host;  // a name, or a bare IPv6 address
}

/// Whether some interface other than loopback is up, running and has an address.
bool hasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
        found = up && i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

bool isLoopbackHost(std::string_view host) {
    std::string name(hostName(host));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "localhost" || name.ends_with(".localhost")) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

const std::string& WebRequest::text() const { return state_ ? state_->text : kNothing; }
const std::string& WebRequest::error() const { return state_ ? state_->error : kNothing; }

namespace {

/// What a request came to, as the client's thread hands it over.
struct Outcome {
    std::uint64_t id = 0;
    int status = 0;
    std::string text;
    std::string error;

    static Outcome failure(std::uint64_t id, std::string error) {
        Outcome o;
        o.id = id;
        o.error = std::move(error);
        return o;
    }
};

/// One request in libcurl's hands: its easy handle and the reply as it comes in.
struct Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLong = false;
    char curlError[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl().easy_cleanup(easy); }

    static size_t receive(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        if (t->body.size() + bytes > t->maxBytes) {
            t->tooLong = true;
            return CURL_WRITEFUNC_ERROR;
        }
        t->body.append(data, bytes);
        return bytes;
    }
};

}  // namespace

/// The thread that runs the client's requests through one libcurl multi handle. The frame's thread hands it
/// requests to start and to cancel, and takes what ended, holding the lock only to swap those lists; its one call
/// on the handle is the wake-up, made under the lock so that the handle cannot be cleaned up meanwhile. Connecting, the
/// handshake and reading the CA file all happen here: read whole for each connection on the frame's thread, a bundle of
/// the system's size held up a frame by 20 to 40 ms and one of 6 MB by half a second.
class WebClient::Worker {
public:
    explicit Worker(const Options& options)
        : caFile_(options.caFile),
          timeoutMs_(std::max(static_cast<long>(options.timeoutSeconds * 1000), 1L)),
          maxReplyBytes_(options.maxReplyBytes),
          thread_([this] { run(); }) {
        pthread_setname_np(thread_.native_handle(), "web");
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(std::uint64_t id, std::string url) {
        {
            std::lock_guard lock(mutex_);
            toStart_.push_back({id, std::move(url)});
        }
        wake();
    }
    void cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            toCancel_.push_back(id);
        }
        wake();
    }
    /// The requests that ended since the last call.
    std::vector<Outcome> ended() {
        std::lock_guard lock(mutex_);
        return std::exchange(ended_, {});
    }

private:
    struct Job {
        std::uint64_t id;
        std::string url;
    };

    /// Interrupts the thread's wait, in libcurl or, when the library could not start, on the condition.
    void wake() {
        std::lock_guard lock(mutex_);
        if (multi_) curl().multi_wakeup(multi_);
        changed_.notify_one();
    }

    void run() {
        std::string unloaded;
        const Curl* c = curl(unloaded);
        CURLM* multi = c ? c->multi_init() : nullptr;
        if (!multi) return refuseAll(unloaded.empty() ? "the HTTPS library could not start" : unloaded);
        {
            std::lock_guard lock(mutex_);
            multi_ = multi;
        }
        std::vector<std::unique_ptr<Transfer>> transfers;
        for (;;) {
            std::vector<Job> starting;
            std::vector<std::uint64_t> cancelled;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                starting.swap(toStart_);
                cancelled.swap(toCancel_);
            }
            const auto isCancelled = [&](std::uint64_t id) {
                return std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
            };
            std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& t) {
                if (!isCancelled(t->id)) return false;
                c->multi_remove_handle(multi, t->easy);
                return true;
            });
            std::vector<Outcome> ended;
            for (Job& job : starting) {
                if (isCancelled(job.id)) continue;  // dropped before this thread came to start it
                auto t = makeTransfer(*c, job);
                if (CURLMcode added = c->multi_add_handle(multi, t->easy); added != CURLM_OK)
                    ended.push_back(Outcome::failure(job.id, c->multi_strerror(added)));
                else
                    transfers.push_back(std::move(t));
            }
            if (!transfers.empty()) {
                int running = 0;
                c->multi_perform(multi, &running);
                int queued = 0;
                while (CURLMsg* message = c->multi_info_read(multi, &queued)) {
                    if (message->msg != CURLMSG_DONE) continue;
                    auto done = std::find_if(transfers.begin(), transfers.end(),
                                             [&](const auto& t) { return t->easy == message->easy_handle; });
                    if (done == transfers.end()) continue;
                    c->multi_remove_handle(multi, (*done)->easy);
                    ended.push_back(outcome(**done, message->data.result));
                    transfers.erase(done);
                }
            }
            if (!ended.empty()) {
                std::lock_guard lock(mutex_);
                std::move(ended.begin(), ended.end(), std::back_inserter(ended_));
            }
            c->multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        {
            std::lock_guard lock(mutex_);
            multi_ = nullptr;
        }
        for (const auto& t : transfers) c->multi_remove_handle(multi, t->easy);
        transfers.clear();
        c->multi_cleanup(multi);
    }

    /// Without the library every request fails with the reason, until the client ends.
    void refuseAll(const std::string& why) {
        std::unique_lock lock(mutex_);
        for (;;) {
            for (const Job& job : toStart_) ended_.push_back(Outcome::failure(job.id, why));
            toStart_.clear();
            toCancel_.clear();
            if (stopping_) return;
            changed_.wait(lock);
        }
    }

    std::unique_ptr<Transfer> makeTransfer(const Curl& c, const Job& job) const {
        auto t = std::make_unique<Transfer>();
        t->easy = c.easy_init();
        t->id = job.id;
        t->maxBytes = maxReplyBytes_;
        CURL* e = t->easy;
        c.easy_setopt(e, CURLOPT_URL, job.url.c_str());
        c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect ends the request: see outcome()
        c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) {
            // The file alone is trusted. With no folder of certificates beside it, libcurl keeps what it read of
            // the file for every later connection of this multi handle, instead of reading it whole at each one.
            c.easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
            c.easy_setopt(e, CURLOPT_CAPATH, nullptr);
        } else if (char* folder = nullptr; c.easy_getinfo(e, CURLINFO_CAPATH, &folder) == CURLE_OK && folder) {
            // The system's hashed folder gives the one issuer a server needs; the bundle would be parsed whole.
            c.easy_setopt(e, CURLOPT_CAINFO, nullptr);
        }
        c.easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs_);
        c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
        c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(e, CURLOPT_USERAGENT, "minigames");
        c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
        return t;
    }

    Outcome outcome(Transfer& t, CURLcode code) const {
        Outcome o;
        o.id = t.id;
        long status = 0;
        curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
            o.status = static_cast<int>(status);
            o.error = fmt::format("the reply is longer than the {} bytes allowed", maxReplyBytes_);
        } else if (code != CURLE_OK) {
            o.error = t.curlError[0] ? t.curlError : curl().easy_strerror(code);
        } else {
            o.status = static_cast<int>(status);
            o.text = std::move(t.body);
            if (status >= 300 && status <= 399)
                o.error = fmt::format("HTTP status {}: a redirect, which is not followed", status);
            else if (status < 200 || status > 299)
                o.error = fmt::format("HTTP status {}", status);
        }
        return o;
    }

    const std::string caFile_;
    const long timeoutMs_;
    const std::size_t maxReplyBytes_;
    std::mutex mutex_;  // guards what follows, up to the thread
    std::condition_variable changed_;
    CURLM* multi_ = nullptr;  // set while the thread's loop runs, for wake()
    std::vector<Job> toStart_;
    std::vector<std::uint64_t> toCancel_;
    std::vector<Outcome> ended_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

WebClient::WebClient(Options options) : options_(std::move(options)) {
    if (!options_.network) options_.network = hasNetwork;
}

WebClient::~WebClient() {
    worker_.reset();
    for (Started& s : started_) {
        s.state->done = true;
        s.state->error = "the web client closed";
    }
}

bool WebClient::reachable() {
    auto now = std::chrono::steady_clock::now();
    if (reachableCheckedAt_ == std::chrono::steady_clock::time_point{} ||
        now - reachableCheckedAt_ >= kReachableRecheck) {
        reachableCheckedAt_ = now;
        const std::string& host = options_.serviceHost;
        reachable_ = (!host.empty() && isLoopbackHost(host)) || options_.network();
    }
    return reachable_;
}

WebRequest WebClient::get(const std::string& url) {
    auto state = std::make_shared<WebRequest::State>();
    if (!online()) {
        state->done = true;
        state->error = options_.serviceHost.empty() ? "offline: no service host is set" : "offline: no network";
        return WebRequest(state);
    }
    // The thread, and with it the HTTPS stack, starts at the first request that goes out: with no service host it
    // never does.
    if (!worker_) worker_ = std::make_unique<Worker>(options_);
    const std::uint64_t id = nextId_++;
    worker_->start(id, url);
    started_.push_back({id, state});
    return WebRequest(state);
}

void WebClient::poll() {
    if (!worker_) return;
    // Requests nobody holds any more are dropped first.
    std::erase_if(started_, [this](const Started& s) {
        if (s.state.use_count() > 1) return false;
        worker_->cancel(s.id);
        return true;
    });
    for (Outcome& o : worker_->ended()) {
        auto s = std::find_if(started_.begin(), started_.end(), [&](const Started& x) { return x.id == o.id; });
        if (s == started_.end()) continue;  // cancelled meanwhile
        WebRequest::State& state = *s->state;
        state.done = true;
        state.status = o.status;
        state.text = std::move(o.text);
        state.error = std::move(o.error);
        started_.erase(s);
    }
}

}  // namespace mg
