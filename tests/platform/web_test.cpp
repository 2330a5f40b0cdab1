#include "platform/web.h"

#include "platform/temp_folder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace mg {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMiB = 1 << 20;

/// A certificate authority and a server certificate for 127.0.0.1 and localhost that it signed, made once.
struct Certificates {
    test::TempFolder dir;
    fs::path ca = dir / "ca.pem";
    fs::path cert = dir / "server.pem";
    fs::path key = dir / "server.key";

    Certificates() {
        test::writeFile(dir / "san.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        std::string d = dir.path().string();
        std::string script = fmt::format(
            "cd '{0}' && "
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj '/CN=minigames test authority' -keyout ca.key -out ca.pem && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=localhost' "
            "-keyout server.key -out server.csr && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext "
            "-out server.pem",
            d);
        if (std::system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("the openssl command could not make the test certificates");
    }
};

const Certificates& certificates() {
    static const Certificates made;
    return made;
}

/// A real HTTPS server on 127.0.0.1 at a free port, serving the replies the tests need.
class LoopbackServer {
public:
    LoopbackServer() : server_(certificates().cert.c_str(), certificates().key.c_str()) {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello from loopback", "text/plain");
        });
        server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/exact", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(kMiB, 'x'), "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(kMiB + 1, 'x'), "text/plain");
        });
        // Without a length up front: the cap must hold while the bytes arrive.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(64 * 1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("too late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0 || !server_.is_valid()) throw std::runtime_error("the loopback server cannot start");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        released_ = true;
        server_.stop();
        thread_.join();
    }

    std::string host() const { return fmt::format("127.0.0.1:{}", port_); }
    std::string url(const char* path) const { return fmt::format("https://{}{}", host(), path); }

    std::atomic<int> hits{0};  ///< requests that reached a handler

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

/// A client's options for `host`, trusting the test authority or, with `ca` false, only the system's.
WebClient::Options options(std::string host, bool ca = true, double timeoutSeconds = 1) {
    WebClient::Options o;
    o.serviceHost = std::move(host);
    if (ca) o.caFile = certificates().ca.string();
    o.timeoutSeconds = timeoutSeconds;
    return o;
}

TEST(Web, RepliesErrorsAndTimeLimitArriveWithoutHoldingUpAFrame) {
    LoopbackServer server;
    WebClient client(options(server.host()));
    WebClient systemTrust(options(server.host(), false));

    struct Case {
        const char* what;
        WebClient& client;
        const char* path;
        bool ok;
        int status;
        std::size_t textBytes;
        const char* errorPart;  ///< part of the error line, "" when ok
        WebRequest request{};
    };
    Case cases[] = {
        {"success", client, "/hello", true, 200, 19, ""},
        {"error status", client, "/missing", false, 404, 12, "404"},
        {"exactly the cap", client, "/exact", true, 200, kMiB, ""},
        {"one byte over the cap", client, "/big", false, 200, 0, "longer"},
        {"no end in sight", client, "/endless", false, 200, 0, "longer"},
        {"never answers", client, "/never", false, 0, 0, "timed out"},
        {"untrusted certificate", systemTrust, "/hello", false, 0, 0, "certificate"},
    };
    // Frames of 1/60 s, each starting the next request (the test server's backlog takes only 5 connections at
    // once) and polling both clients once, until every request has ended.
    auto started = Clock::now();
    Clock::duration worstPoll{};
    int frames = 0;
    std::size_t next = 0;
    while ((next < std::size(cases) || client.pending() + systemTrust.pending() > 0) &&
           Clock::now() - started < std::chrono::seconds(10)) {
        if (next < std::size(cases)) {
            Case& c = cases[next++];
            c.request = c.client.get(server.url(c.path));
        }
        auto before = Clock::now();
        client.poll();
        systemTrust.poll();
        worstPoll = std::max(worstPoll, Clock::now() - before);
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    double worstMs = std::chrono::duration<double, std::milli>(worstPoll).count();
    double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    fmt::print("{} frames in {:.0f} ms; slowest poll {:.2f} ms\n", frames, totalMs, worstMs);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebRequest& r = c.request;
        ASSERT_TRUE(r.done());
        EXPECT_EQ(r.ok(), c.ok) << r.error();
        EXPECT_EQ(r.status(), c.status);
        EXPECT_EQ(r.text().size(), c.textBytes);
        EXPECT_EQ(r.error().empty(), c.ok);
        EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << r.error();
    }
    EXPECT_EQ(cases[0].request.text(), "hello from loopback");
    // The silent server took the whole time limit, and the frames went on meanwhile: a blocking client would have
    // spent that second inside one poll.
    EXPECT_GE(totalMs, 1000);
    EXPECT_GE(frames, 10);
    EXPECT_LT(worstMs, 500);
}

// The certificates are read where no frame waits for them: here the CA file is a FIFO that gets its text only once
// the frames are over, so that a frame reading it would wait until then (or until the rescue after 10 s).
TEST(Web, ReadingTheCertificatesHoldsUpNoFrame) {
    LoopbackServer server;
    test::TempFolder dir;
    const fs::path fifo = dir / "ca.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WebClient::Options o = options(server.host());
    o.caFile = fifo.string();
    WebClient client(o);

    std::atomic<bool> framesOver{false}, rescued{false};
    std::thread feeder([&] {
        const auto rescue = Clock::now() + std::chrono::seconds(10);
        while (!framesOver && Clock::now() < rescue) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rescued = !framesOver;
        std::ifstream ca(certificates().ca);
        std::ofstream(fifo) << ca.rdbuf();  // opening waits for the client to open the FIFO to read
    });
    WebRequest r = client.get(server.url("/hello"));
    for (int frame = 0; frame < 30; ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    EXPECT_FALSE(r.done()) << r.error();
    framesOver = true;
    for (int frame = 0; frame < 600 && !r.done(); ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    feeder.join();
    EXPECT_FALSE(rescued) << "a frame waited for the certificates";
    EXPECT_TRUE(r.ok()) << r.error();  // and the server was still verified against them
}

TEST(Web, WithoutServiceHostNothingGoesOutOrWaits) {
    LoopbackServer server;
    WebClient client(options(""));
    EXPECT_FALSE(client.online());
    WebRequest r = client.get(server.url("/hello"));
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("no service host"), std::string::npos);
    EXPECT_EQ(client.pending(), 0u);
    for (int frame = 0; frame < 20; ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.hits, 0);
}

/// Whether libcurl is mapped into this process.
bool curlLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// Merely loaded, libcurl and what it brings take megabytes: a game without a service host never loads it. Run in a
// fresh process, which no earlier request has touched.
TEST(WebDeathTest, TheHttpsLibraryIsLoadedWhenTheFirstRequestGoesOut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            WebClient offline(options(""));
            offline.get("https://127.0.0.1:9/hello");
            offline.poll();
            if (curlLoaded()) std::_Exit(1);
            LoopbackServer server;
            WebClient client(options(server.host()));
            WebRequest r = client.get(server.url("/hello"));
            for (int frame = 0; frame < 500 && !r.done(); ++frame) {
                client.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::_Exit(!r.ok() ? 2 : curlLoaded() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Web, DroppingAPendingRequestCancelsIt) {
    LoopbackServer server;
    WebClient client(options(server.host(), true, 30));
    {
        WebRequest r = client.get(server.url("/never"));
        for (int frame = 0; frame < 10 && server.hits == 0; ++frame) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(client.pending(), 1u);
    }
    client.poll();
    EXPECT_EQ(client.pending(), 0u);
    WebRequest again = client.get(server.url("/hello"));
    for (int frame = 0; frame < 300 && !again.done(); ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(again.ok()) << again.error();
}

TEST(Web, LoopbackHostsCountAsOnlineWithoutANetwork) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1:8443", true},
        {"127.3.4.5", true},
        {"localhost", true},
        {"LocalHost:80", true},
        {"[::1]:443", true},
        {"::1", true},
        {"example.org", false},
        {"10.0.0.1:443", false},
        {"127.example.org", false},
        {"[2001:db8::1]", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isLoopbackHost(c.host), c.loopback) << c.host;
    LoopbackServer server;
    EXPECT_TRUE(WebClient(options(server.host())).online());
}

}  // namespace
}  // namespace mg
