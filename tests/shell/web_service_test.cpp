// Beacons and the catalogue download against a real HTTPS server on loopback.
#include "loopback_server.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace mg {
namespace {

using test::Shell;

/// The app and the stand-in service, with the app's engine time shared safely with the server's thread.
struct Online {
    explicit Online(Store store = Store::inMemory(), std::string builtin = test::kBuiltinConfig)
        : service([this] { return engineMirror.load(); }),
          shell(std::move(store), service.host(), test::certificates().ca.string(), std::move(builtin)) {}

    /// One frame, with a little real time for the network.
    void frame() {
        engineMirror = shell.engine + 1.0 / 60;  // before the frame, so no arrival is dated early
        shell.frame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    /// Frames until `done` holds; false when 20 s of real time pass first.
    template <class Condition>
    bool frameUntil(Condition done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
        }
        return true;
    }

    std::atomic<double> engineMirror{0};
    test::ServiceStandIn service;
    Shell shell;
};

/// The path and query of a beacon URL.
std::string target(const std::string& url) { return url.substr(url.find("/appbe?")); }

TEST(WebService, BeaconsArriveInOrderWithTheExactQueryAndWaitOutAnOutage) {
    Online online;
    online.service.down = true;
    GameController& control = online.shell.start();
    online.frame();  // launches "call"
    control.finishedloading();
    control.startgamename("alpha");
    online.frame();
    for (const char* event : {"&f=one", "&f=two", "&f=three"}) control.appbeamps(event);
    std::vector<std::string> sent(control.beacons.urlqueue().begin(), control.beacons.urlqueue().end());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0].find("&pbundle=alpha&pt=0&as=2&ia=0&now="), std::string::npos) << sent[0];
    EXPECT_TRUE(sent[0].ends_with("&pf=a&f=one"));

    // The outage: the head is tried again and again, a second apart, and nothing behind it moves. The tries go out
    // on the web client's thread in real time, which a slow machine may need more frames for.
    double outageStart = online.shell.engine;
    ASSERT_TRUE(online.frameUntil(
        [&] { return online.shell.engine > outageStart + 5 && online.service.beaconsSoFar().size() >= 2; }));
    std::vector<test::Received> tries = online.service.beaconsSoFar();
    ASSERT_LE(tries.size(), 1 + size_t((online.shell.engine - outageStart) / Beacons::kPauseSeconds));
    for (size_t i = 1; i < tries.size(); ++i)
        EXPECT_GE(tries[i].engineTime - tries[i - 1].engineTime, Beacons::kPauseSeconds - 1e-9);
    for (const test::Received& r : tries) {
        EXPECT_EQ(r.target, target(sent[0]));
        EXPECT_FALSE(r.answered);
    }
    EXPECT_EQ(control.beacons.urlqueue().size(), 3u);

    // Back up: every beacon arrives once, in order, one at a time, at least a second apart.
    online.service.down = false;
    ASSERT_TRUE(online.frameUntil([&] { return control.beacons.urlqueue().empty(); }));
    std::vector<test::Received> arrived;
    for (const test::Received& r : online.service.beaconsSoFar())
        if (r.answered) arrived.push_back(r);
    ASSERT_EQ(arrived.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(arrived[i].target, target(sent[i]));
    EXPECT_GE(arrived[1].engineTime - arrived[0].engineTime, Beacons::kPauseSeconds - 1e-9);
    EXPECT_GE(arrived[2].engineTime - arrived[1].engineTime, Beacons::kPauseSeconds - 1e-9);
}

TEST(WebService, ADownloadedCatalogueIsUsedInPlaceAndAtTheNextLaunch) {
    const std::string served = R"({"games": [{"id": 0, "sho": "call", "name": "ALL", "desc": "every game"},
        {"id": 3, "sho": "gamma", "name": "GAMMA", "active": 1, "desc": "the newest"}]})";
    Store kept = Store::inMemory();
    {
        Online online;
        online.service.serveConfig(served);
        GameController& control = online.shell.start();
        ASSERT_TRUE(online.frameUntil([&] { return online.shell.store.hasKey("lastjsonfetch"); }));
        std::vector<std::string> requests = online.service.configRequestsSoFar();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].starts_with("/appbe?id=0&bundle=call&version=1.0.0&pbundle=call&now="));
        ASSERT_NE(control.catalogue.findgame("gamma"), nullptr);  // used in place, while the app runs
        EXPECT_EQ(control.catalogue.findgame("gamma")->name, "GAMMA");
        EXPECT_EQ(online.shell.store.getString("configjson"), served);
        EXPECT_EQ(online.shell.store.getInt("lastjsonfetch"), int(online.shell.unix));
        online.shell.control.reset();
        kept = std::move(online.shell.store);
    }

    // The next launch, offline, takes the stored copy over the built-in one.
    Shell next(std::move(kept), "", "", test::kBuiltinConfig);
    GameController& control = next.start();
    next.frame();
    ASSERT_NE(control.catalogue.findgame("gamma"), nullptr);
    EXPECT_EQ(control.catalogue.findgame("alpha"), nullptr);
}

TEST(WebService, HostileCataloguesChangeNothing) {
    const std::string good = R"({"games": [{"id": 1, "sho": "alpha", "name": "ALPHA", "active": 1}]})";
    struct Reply {
        std::string body;
        int status;
    };
    const Reply replies[] = {
        {"<html>server error</html>", 500},
        {"{\"games\": [{\"id\": 1, \"sho\": \"evil\"}", 200},
        {"{\"config\": []}", 200},
        {"{\"games\": [{\"id\": -4, \"sho\": \"evil\"}]}", 200},
        {"{\"games\": [{\"id\": 100000000, \"sho\": \"evil\"}]}", 200},
        {"{\"games\": [{\"id\": 1, \"sho\": \"evil\", \"name\": \"" + std::string(5000, 'x') + "\"}]}", 200},
        {"{\"games\": [{\"id\": 1, \"sho\": [\"evil\"]}]}", 200},
        {"", 200},
    };
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.body.substr(0, 60));
        Store store = Store::inMemory();
        store.setString("configjson", good);
        Online online(std::move(store));
        online.service.serveConfig(reply.body, reply.status);
        GameController& control = online.shell.start();
        online.frame();  // the first frame loads the catalogue and starts the download
        EXPECT_TRUE(control.configdownloading());
        ASSERT_TRUE(online.frameUntil([&] { return !control.configdownloading(); }));
        EXPECT_EQ(online.service.configRequestsSoFar().size(), 1u);
        EXPECT_EQ(online.shell.store.getString("configjson"), good);
        ASSERT_EQ(control.catalogue.rggames.size(), 2u);
        EXPECT_EQ(control.catalogue.rggames[1].shortid, "alpha");
        EXPECT_EQ(control.catalogue.findgame("evil"), nullptr);
        // A bad text still counts as a fetch; an empty reply and an error status do not.
        EXPECT_EQ(online.shell.store.hasKey("lastjsonfetch"), !reply.body.empty() && reply.status == 200);
    }
}

TEST(WebService, AnErrorStatusIsAFailedDownloadWhateverTheBodySays) {
    const std::string served = R"({"games": [{"id": 3, "sho": "gamma", "name": "GAMMA", "desc": "the newest"}]})";
    struct Case {
        int status;
        bool used;
    };
    for (const Case c : {Case{500, false}, Case{404, false}, Case{503, false}, Case{203, true}}) {
        SCOPED_TRACE(c.status);
        Online online;
        online.service.serveConfig(served, c.status);
        GameController& control = online.shell.start();
        online.frame();
        ASSERT_TRUE(online.frameUntil([&] { return !control.configdownloading(); }));
        EXPECT_EQ(control.catalogue.findgame("gamma") != nullptr, c.used);
        EXPECT_EQ(online.shell.store.getString("configjson") == served, c.used);
        // Not stamped: the next launch asks again.
        EXPECT_EQ(online.shell.store.hasKey("lastjsonfetch"), c.used);
        const bool logged = std::any_of(online.shell.logLines.begin(), online.shell.logLines.end(), [&](auto& l) {
            return l.find("catalogue download failed: HTTP status " + std::to_string(c.status)) != std::string::npos;
        });
        EXPECT_EQ(logged, !c.used);
    }
}

TEST(WebService, ARedirectIsAFailedRequestAndNothingGoesToTheOtherHost) {
    Online online;
    test::ServiceStandIn elsewhere([&online] { return online.engineMirror.load(); });
    elsewhere.serveConfig(R"({"games": [{"id": 3, "sho": "gamma", "name": "GAMMA", "desc": "elsewhere"}]})");
    online.service.redirectAll("https://" + elsewhere.host());
    GameController& control = online.shell.start();
    online.frame();
    ASSERT_TRUE(online.frameUntil([&] { return !control.configdownloading(); }));
    EXPECT_EQ(control.catalogue.findgame("gamma"), nullptr);
    EXPECT_FALSE(online.shell.store.hasKey("lastjsonfetch"));
    EXPECT_EQ(online.shell.store.getString("configjson"), test::kBuiltinConfig);

    // A redirected beacon stays at the head and is tried again, at the service only.
    control.appbeamps("&f=one");
    const double from = online.shell.engine;
    ASSERT_TRUE(online.frameUntil([&] { return online.shell.engine > from + 3.5; }));
    EXPECT_GE(online.service.beaconsSoFar().size(), 2u);
    EXPECT_EQ(control.beacons.urlqueue().size(), 1u);
    EXPECT_TRUE(elsewhere.configRequestsSoFar().empty());
    EXPECT_TRUE(elsewhere.beaconsSoFar().empty());
}

TEST(WebService, AStoredCopyThatFailsFallsBackToTheBuiltInOne) {
    Store store = Store::inMemory();
    store.setString("configjson", R"({"games": [{"id": -1, "sho": "broken"}]})");
    Shell shell(std::move(store), "", "", test::kBuiltinConfig);
    GameController& control = shell.start();
    shell.frame();
    ASSERT_NE(control.catalogue.findgame("alpha"), nullptr);
    EXPECT_EQ(control.catalogue.findgame("broken"), nullptr);
    EXPECT_EQ(shell.store.getString("configjson"), test::kBuiltinConfig);
}

TEST(WebService, AFirstLaunchWithNoCatalogueAtAllAsksForOne) {
    Online online(Store::inMemory(), "");
    online.service.serveConfig(R"({"games": [{"id": 1, "sho": "alpha", "name": "ALPHA", "active": 1}]})");
    GameController& control = online.shell.start();
    online.frame();
    EXPECT_TRUE(control.catalogue.rggames.empty());
    EXPECT_EQ(control.catalogue.findgame("alpha"), nullptr);
    ASSERT_TRUE(online.frameUntil([&] { return !control.configdownloading(); }));
    EXPECT_NE(control.catalogue.findgame("alpha"), nullptr);
}

// A download stamped while the clock ran a year ahead counts as one made now: the launch that finds it makes no
// request, and the next launch, more than a minute on, downloads again instead of waiting a year.
TEST(WebService, ADownloadStampedInTheFutureCountsAsNow) {
    Store store = Store::inMemory();
    store.setInt("lastjsonfetch", 1700000000 + 365 * 86400);
    {
        Online online(std::move(store));
        GameController& control = online.shell.start();
        online.frame();
        control.appbeamps("&f=probe");  // requests go out on their own thread: this one shows they can arrive
        ASSERT_TRUE(online.frameUntil([&] { return !online.service.beaconsSoFar().empty(); }));
        EXPECT_FALSE(control.configdownloading());  // none under way, and none that ended:
        EXPECT_TRUE(online.service.configRequestsSoFar().empty());
        EXPECT_EQ(online.shell.store.getInt("lastjsonfetch"), 1700000000);
        online.shell.control.reset();
        store = std::move(online.shell.store);
    }
    Online next(std::move(store));
    next.shell.unix += 120;
    next.shell.start();
    EXPECT_TRUE(next.frameUntil([&] { return !next.service.configRequestsSoFar().empty(); }));
}

TEST(WebService, ALaunchWithinAMinuteOfTheLastDownloadMakesNoRequest) {
    Store store = Store::inMemory();
    store.setInt("lastjsonfetch", 1700000000 - 30);
    Online online(std::move(store));
    GameController& control = online.shell.start();
    // Requests go out on the web client's own thread: once a later beacon has arrived, a download would be under way
    // or would have arrived too.
    online.frame();
    control.appbeamps("&f=probe");
    ASSERT_TRUE(online.frameUntil([&] { return !online.service.beaconsSoFar().empty(); }));
    EXPECT_FALSE(control.configdownloading());
    EXPECT_TRUE(online.service.configRequestsSoFar().empty());
    EXPECT_NE(control.catalogue.findgame("alpha"), nullptr);
}

}  // namespace
}  // namespace mg
