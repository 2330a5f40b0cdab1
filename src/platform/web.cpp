#include "platform/web.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace mg {

namespace {

constexpr auto kReachableRecheck = std::chrono::seconds(1);

const std::string kNothing;

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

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

/// One request in libcurl's hands: its easy handle and the reply as it comes in.
struct WebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest::State> state;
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

WebClient::WebClient(Options options) : options_(std::move(options)) {
    if (!options_.network) options_.network = hasNetwork;
}

WebClient::~WebClient() {
    for (auto& t : transfers_) {
        curl().multi_remove_handle(multiOf(multi_), t->easy);
        t->state->done = true;
        t->state->error = "the web client closed";
    }
    transfers_.clear();
    if (multi_) curl().multi_cleanup(multiOf(multi_));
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
    // The HTTPS stack is loaded and set up at the first request that goes out: with no service host it never is.
    std::string unloaded;
    const Curl* c = curl(unloaded);
    if (!c) {
        state->done = true;
        state->error = unloaded;
        return WebRequest(state);
    }
    if (!multi_) multi_ = c->multi_init();
    auto t = std::make_unique<Transfer>();
    t->easy = c->easy_init();
    t->state = state;
    t->maxBytes = options_.maxReplyBytes;
    CURL* e = t->easy;
    auto timeoutMs = static_cast<long>(options_.timeoutSeconds * 1000);
    c->easy_setopt(e, CURLOPT_URL, url.c_str());
    c->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    c->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect ends the request: see finish()
    c->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        c->easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    } else if (char* folder = nullptr; c->easy_getinfo(e, CURLINFO_CAPATH, &folder) == CURLE_OK && folder) {
        // The system's hashed folder gives the one issuer a server needs; the bundle would be parsed whole, some
        // 30 ms inside the first request's frame.
        c->easy_setopt(e, CURLOPT_CAINFO, nullptr);
    }
    c->easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
    c->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
    c->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c->easy_setopt(e, CURLOPT_USERAGENT, "minigames");
    c->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    c->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    c->easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
    c->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    CURLMcode added = c->multi_add_handle(multiOf(multi_), e);
    if (added != CURLM_OK) {
        state->done = true;
        state->error = c->multi_strerror(added);
        return WebRequest(state);
    }
    transfers_.push_back(std::move(t));
    return WebRequest(state);
}

void WebClient::poll() {
    // Requests nobody holds any more are dropped first.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& t) {
        if (t->state.use_count() > 1) return false;
        curl().multi_remove_handle(multiOf(multi_), t->easy);
        return true;
    });
    if (transfers_.empty()) return;
    int running = 0;
    curl().multi_perform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl().multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) finish(*t, message->data.result);
    }
}

void WebClient::finish(Transfer& t, int curlCode) {
    curl().multi_remove_handle(multiOf(multi_), t.easy);
    WebRequest::State& s = *t.state;
    long status = 0;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    s.done = true;
    if (t.tooLong || curlCode == CURLE_FILESIZE_EXCEEDED) {
        s.status = static_cast<int>(status);
        s.error = fmt::format("the reply is longer than the {} bytes allowed", options_.maxReplyBytes);
    } else if (curlCode != CURLE_OK) {
        s.error = t.curlError[0] ? t.curlError : curl().easy_strerror(static_cast<CURLcode>(curlCode));
    } else {
        s.status = static_cast<int>(status);
        s.text = std::move(t.body);
        if (status >= 300 && status <= 399)
            s.error = fmt::format("HTTP status {}: a redirect, which is not followed", status);
        else if (status < 200 || status > 299)
            s.error = fmt::format("HTTP status {}", status);
    }
    std::erase_if(transfers_, [&t](const std::unique_ptr<Transfer>& other) { return other.get() == &t; });
}

}  // namespace mg
