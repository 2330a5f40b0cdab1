/*
 * Drives a GameController through the Shell fixture, using games that write their calls into
 * `shell.events`. A test usually calls `start()`, runs one `frame()` to get the collection game
 * "call", then switches with `startgamename` and checks the event order, the scene, the store or
 * the URLs built. Clocks and window size are set by hand on the shell, so expected numbers can be
 * exact. Hooks such as `onMake`, `onUpdate` and `onEnd` let a test act from inside a game's own
 * callbacks.
 */
#include "share_decode.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

using test::RecordingGame;
using test::Shell;

TEST(GameController, FirstFrameLaunchesTheCollectionWhichRunsFromTheNextFrame) {
    Shell shell;
    GameController& control = shell.start();
    EXPECT_TRUE(control.isloading);
    // After `start()` the controller has an id and a camera rig but no game yet, so `thegame()`
    // can be null while `pbundle()` already names one.
    EXPECT_EQ(control.thegame(), nullptr);
    EXPECT_EQ(control.pbundle(), "call");
    ASSERT_TRUE(control.rig.mcamo);
    EXPECT_EQ(control.rig.guicamo.parent(), control.rig.mcamo);
    EXPECT_EQ(control.rig.guicam().cullingMask, CameraRig::kHudMask);
    EXPECT_EQ(control.rig.ZVHORIZON.parent(), control.rig.mcamo);

    shell.frame();
    ASSERT_NE(shell.game(), nullptr);
    // There is no "Update call" in the list: the frame that builds a game does not also update it.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"Start call", "fixsettings false"}));
    EXPECT_EQ(control.appswitches, 1);
    shell.frame();
    EXPECT_EQ(shell.events.back(), "Update call");
}

TEST(GameController, BackKeyReturnsToTheCollectionAndQuitsFromIt) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    // Outside a frame, `startgamename` builds the new game before it returns, so `shell.game()` on
    // the next line is already alpha.
    control.startgamename("alpha");
    shell.game()->quit = true;
    shell.events.clear();
    shell.frame();
    // The whole list is compared to pin the order within one frame: alpha's update finishes, alpha
    // is ended, and then the collection is built. `fixsettings` got false at the first start of
    // "call" and gets true at this second one.
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"Update alpha", "mydestructor alpha", "Start call", "fixsettings true"}));
    EXPECT_FALSE(control.wantsQuit());

    // The same flag set on the collection has no game to return to, so no Start follows the
    // destructor and `thegame()` stays null.
    shell.game()->quit = true;
    shell.events.clear();
    shell.frame();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"Update call", "mydestructor call"}));
    EXPECT_TRUE(control.wantsQuit());
    EXPECT_EQ(control.thegame(), nullptr);
}

TEST(GameController, ANestedSwitchKeepsTheOldGameAliveUntilItsFrameReturns) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    // A shared copy of the game's own flag, which outlives the game object and so can still be
    // read once that is destroyed.
    std::shared_ptr<bool> oldAlive;
    bool aliveAfterSwitch = false;
    shell.game()->onUpdate = [&](RecordingGame& g) {
        oldAlive = g.alive;
        // Quit is set along with the switch to show that a replaced game's flag is not acted on.
        // Otherwise the controller would go back to "call" and `pbundle()` would not stay "beta".
        g.quit = true;
        control.startgamename("beta");  // a play button's command, inside the frame
        aliveAfterSwitch = *g.alive;
        g.events.push_back("old frame goes on " + g.id);  // touches the old object after the switch
    };
    shell.frame();
    EXPECT_TRUE(aliveAfterSwitch);
    EXPECT_FALSE(*oldAlive);  // dropped once the frame returned
    EXPECT_EQ(control.pbundle(), "beta");
    // With the old game's line last, beta must have been built earlier, inside `startgamename`.
    // That is why the next frame holds nothing but beta's update.
    EXPECT_EQ(shell.events.back(), "old frame goes on call");
    shell.events.clear();
    shell.frame();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"Update beta"}));
}

TEST(GameController, AnUnknownIdLeavesTheSplashUpWithNoGame) {
    Shell shell;
    GameObject splash = shell.scene.create("zvsplash");
    GameController& control = shell.start();
    shell.frame();
    // Takes the splash down first, so that the checks after the failed switch prove it was put up
    // again.
    control.finishedloading();
    EXPECT_FALSE(splash.activeSelf());
    control.startgamename("nosuchgame");
    EXPECT_EQ(control.thegame(), nullptr);
    EXPECT_TRUE(control.isloading);
    EXPECT_TRUE(splash.activeSelf());
    // Still 1 from the launch of "call": a switch that finds no game is not counted, though it
    // does end the old game. The frames below then run with a null game and must neither crash nor
    // ask to quit.
    EXPECT_EQ(control.appswitches, 1);
    for (int i = 0; i < 3; ++i) shell.frame();
    EXPECT_TRUE(control.wantsDraw());
    EXPECT_FALSE(control.wantsQuit());
}

TEST(GameController, TheLoadingScreenFollowsTheWindow) {
    Shell shell;
    shell.scene.screenWidth = shell.scene.screenHeight = 1;  // not known yet when the app starts
    GameController& control = shell.start();
    shell.scene.screenWidth = 960;
    shell.scene.screenHeight = 540;
    shell.frame();
    // The rig was set up for a 1 by 1 window, so these values show that `frame()` takes the size
    // anew. 960 being wider than 540 turns `gui_hor` on.
    EXPECT_EQ(*control.rig.mcam().pixelRect, (Rect{0, 0, 960, 540}));
    EXPECT_EQ(control.rig.scrwidth, 960);
    EXPECT_TRUE(control.rig.gui_hor);
    EXPECT_TRUE(control.wantsDraw());
}

TEST(GameController, ASwitchClearsTheGamesObjectsAndKeepsWhatOutlivesIt) {
    Shell shell;
    GameController& control = shell.start();
    GameObject cacheMaster;
    // Captures `cacheMaster` by reference because the object is created further down; the switch
    // must compare against that later handle, not the empty one.
    control.iscachemaster = [&](GameObject o) { return o == cacheMaster; };
    shell.frame();
    control.finishedloading();

    Scene& scene = shell.scene;
    GameObject level = scene.create("level");
    GameObject tile = scene.create("tile");
    tile.setParent(level);
    GameObject hiddenTemplate = scene.create("template");
    hiddenTemplate.setActive(false);
    cacheMaster = scene.create("cached text");
    cacheMaster.setActive(false);
    GameObject hudRoot = scene.create("zvhud");
    control.rig.ZVHUD = hudRoot;
    GameObject hudItem = scene.create("button");
    hudItem.setParent(hudRoot);
    // Two children hang under the same HUD root, but this one alone is listed in the game's `hud`.
    // The switch removes the listed one and leaves the root and the other child.
    shell.game()->hud.push_back(hudItem);
    GameObject keptChild = scene.create("child of the HUD root");
    keptChild.setParent(hudRoot);

    control.startgamename("alpha");
    scene.endFrame();
    EXPECT_FALSE(level);
    EXPECT_FALSE(tile);
    EXPECT_FALSE(hiddenTemplate);  // a game's inactive objects go with it
    EXPECT_TRUE(cacheMaster);      // the build cache's masters stay
    EXPECT_FALSE(hudItem);
    EXPECT_TRUE(hudRoot);
    EXPECT_TRUE(keptChild);
    EXPECT_TRUE(control.rig.mcamo && control.rig.guicamo && control.rig.plighto && control.rig.ZVHORIZON);
    EXPECT_TRUE(control.gamecontrollerobject);
}

TEST(GameController, ASwitchToTheSameIdRebuildsTheGame) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    control.finishedloading();
    RecordingGame* first = shell.game();
    control.startgamename("call");
    EXPECT_NE(shell.game(), first);
    // One switch for the launch of "call" and one for this call: asking for the running id is not
    // a no-op.
    EXPECT_EQ(control.appswitches, 2);
    EXPECT_TRUE(control.isloading);
}

TEST(GameController, SettingsLoadMakesAUserAndCountsStartsAndFirstStarts) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    int uid = control.progress.setting_uid;
    EXPECT_GE(uid, 1);
    EXPECT_LE(uid, 99999999);
    EXPECT_EQ(shell.store.getInt("uid"), uid);
    EXPECT_EQ(shell.store.getInt("appstarts"), 1);
    EXPECT_EQ(shell.store.getInt("appfirstut"), 1700000000);
    EXPECT_EQ(shell.store.getInt("call_configversion"), 1);
    EXPECT_TRUE(control.banner.adsonbottom);

    control.finishedloading();
    control.startgamename("call");
    EXPECT_EQ(shell.events.back(), "fixsettings true");
    // `appstarts` counts game starts, not app launches, so a second start within one session makes
    // it 2. The user id is kept.
    EXPECT_EQ(shell.store.getInt("appstarts"), 2);
    EXPECT_EQ(control.progress.setting_uid, uid);
    EXPECT_FALSE(control.progress.setting_sfxmute);
}

TEST(GameController, LivesCoinsAndSeedChangedBeforeTheFirstFrameAreSavedWhenTheGameEnds) {
    Shell shell;
    GameController& control = shell.start();
    shell.onMake = [&](RecordingGame& g) {
        if (g.id == "alpha")
            g.onFixsettings = [&](RecordingGame&) {
                // When alpha starts again at the end, `configversion` is above 0 and this returns
                // early, so the 5 lives checked there come from the store and not from this hook.
                if (control.progress.configversion > 0) return;  // seeds the first start only
                control.progress.lives = 5;
                control.progress.seed_game = 0x1234567890ull;
            };
    };
    shell.frame();
    control.finishedloading();
    control.startgamename("alpha");
    control.progress.coins = 40;  // changed in the game's last frame
    control.finishedloading();
    control.startgamename("call");
    EXPECT_EQ(shell.store.getInt("alpha_lives"), 5);
    EXPECT_EQ(shell.store.getInt("alpha_coins"), 40);
    // The seed's low 32 bits: 0x1234567890 loses its leading 0x12.
    EXPECT_EQ(shell.store.getInt("alpha_seed_game"), 0x34567890);

    control.finishedloading();
    control.startgamename("alpha");
    EXPECT_EQ(control.progress.lives, 5);
    EXPECT_EQ(control.progress.seed_game, 0x34567890u);  // only 32 bits are kept
}

TEST(GameController, TheResetDeletesEverythingButDebugAndSavesNothingOfTheEndingGame) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    control.finishedloading();
    control.startgamename("alpha");
    control.finishedloading();
    control.progress.lives = 3;
    control.progress.coins = 9;
    control.setdebug(true);
    int uid = control.progress.setting_uid;
    // The lives and coins above are still in memory here. Ending alpha in the switch below must
    // not write them back, or the deleted keys would reappear.
    control.resettodefaults();
    control.startgamename("call");
    EXPECT_FALSE(shell.store.hasKey("alpha_lives"));
    EXPECT_FALSE(shell.store.hasKey("alpha_coins"));
    EXPECT_EQ(shell.store.getInt("debug"), 1);
    // It was 2 before the reset, for "call" and alpha; the start of "call" after it counts from
    // zero again.
    EXPECT_EQ(shell.store.getInt("appstarts"), 1);
    EXPECT_NE(control.progress.setting_uid, uid);
}

TEST(GameController, PlayRecordIsStoredPerGameAndCountedOnceAcrossARelaunch) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    control.finishedloading();
    control.startgamename("alpha");
    control.addtrackrecord('A');
    control.modtrackrecord('W');  // the level is won: it counts at once
    EXPECT_EQ(shell.store.getString("alpha_trackrecord"), "W");
    EXPECT_EQ(control.progress.record.trackLevel(), 1);

    control.finishedloading();
    control.startgamename("call");  // another id has its own record
    EXPECT_EQ(control.progress.record.trackrecord(), "");
    control.finishedloading();
    control.startgamename("alpha");  // loaded again, as after a relaunch
    EXPECT_EQ(control.progress.record.trackLevel(), 1);
    control.addtrackrecord('A');  // the next level: the won one is not counted again
    EXPECT_EQ(control.progress.record.trackLevel(), 1);
    // Newest letter first: the new 'A' stands before the 'W' that replaced the first one.
    EXPECT_EQ(shell.store.getString("alpha_trackrecord"), "AW");
}

TEST(GameController, TheBeaconQueryCarriesTheRunningGamesFigures) {
    Shell shell("127.0.0.1:9");
    GameController& control = shell.start();
    std::string launch = control.appbeampsurl("&config=1");
    // Before the first frame no settings are loaded and no game runs, so the id is 0 and `trkz`,
    // `pt`, `as` and `ia` are left out.
    EXPECT_EQ(launch, "https://127.0.0.1:9/appbe?id=0&bundle=call&version=1.0.0&pbundle=call&now=0&pf=a&config=1");

    shell.frame();
    control.finishedloading();
    control.startgamename("alpha");
    control.addtrackrecord('A');
    shell.game()->playtime = 75;
    shell.real = 12.5;
    shell.unix += 30;
    std::string url = control.appbeampsurl("&f=start");
    // `bundle` stays the app's own while `pbundle` follows the running game. `as=2` counts the
    // starts of "call" and alpha, and `ia=30` follows the unix clock moved on by 30.
    std::string expected = "https://127.0.0.1:9/appbe?id=" + std::to_string(control.progress.setting_uid) +
                           "&bundle=call&version=1.0.0&pbundle=alpha&trkz=A&pt=75&as=2&ia=30&now=12.5&pf=a&f=start";
    EXPECT_EQ(url, expected);
}

TEST(GameController, TheQuitBeaconNamesTheEndingGameAndCarriesItsFigures) {
    Shell shell("127.0.0.1:9");
    shell.onMake = [](RecordingGame& g) {
        // The fixed `pt=40` in this suffix ends the URL, so it cannot match the searches below,
        // which want `pt` right after `pbundle` and an `&` behind it. Beta's `pt=0` thus has to
        // come from its own playtime.
        g.onEnd = [](RecordingGame& ending) { ending.control.appbeamps("&f=quit&pt=40"); };
    };
    GameController& control = shell.start();
    shell.frame();
    control.startgamename("alpha");
    shell.game()->playtime = 40;
    // Earlier steps may have queued beacons, so the test counts from here: one for the switch, one
    // for `close()`.
    const size_t before = control.beacons.urlqueue().size();
    control.startgamename("beta");  // a switch
    control.close();                // the app quits
    const auto& queue = control.beacons.urlqueue();
    ASSERT_EQ(queue.size(), before + 2);
    EXPECT_NE(queue[before].find("&pbundle=alpha&pt=40&"), std::string::npos) << queue[before];
    EXPECT_NE(queue[before + 1].find("&pbundle=beta&pt=0&"), std::string::npos) << queue[before + 1];
}

TEST(GameController, WithNoServiceHostNothingIsQueued) {
    Shell shell;
    GameController& control = shell.start();
    shell.frame();
    control.appbeamps("&f=share");
    EXPECT_TRUE(control.beacons.urlqueue().empty());
    EXPECT_EQ(control.sharelink("s/p=call"), "");
}

TEST(GameController, StoreLinksEncodeTheCatalogueId) {
    Shell shell;
    ShellOptions options;
    options.packagePrefix = "com.maker.";
    GameController& control = shell.start(options);
    EXPECT_EQ(control.storelink("moxa", true), "market://details?id=com.maker.moxa&referrer=utm_source%3Dcall");
    EXPECT_EQ(control.storelink("call", false), "market://details?id=com.maker.call");
    // The id's `&`, `=` and space are escaped, so a catalogue entry cannot add parameters of its
    // own to the link.
    EXPECT_EQ(control.storelink("x&id=evil y", false), "market://details?id=com.maker.x%26id%3Devil%20y");
}

TEST(GameController, TheShareLinkDecodesBackToItsPayload) {
    Shell shell("share.example.org");
    ShellOptions options;
    options.shareMultiplier = 7919;
    GameController& control = shell.start(options);
    shell.frame();
    std::string payload = control.sharepayload(12.5f, "&l=7");
    EXPECT_EQ(payload, "s/p=call&b=call&id=" + std::to_string(control.progress.setting_uid) + "&t=12.5&pf=a&l=7");
    std::string link = control.sharelink(payload);
    const std::string prefix = "https://share.example.org/mox/";
    ASSERT_TRUE(link.starts_with(prefix)) << link;
    std::string code = link.substr(prefix.size());
    // Undoes the link's steps in reverse: URL-safe base64, then the scrambling, which needs the
    // same multiplier as in the options, then gzip.
    EXPECT_EQ(test::gunzip(test::unscramble(test::fromUrlsafe64(code), 7919)), payload);
}

TEST(GameController, ShareableOnlyOutsidePlayOnlineWithAHostAndWhenTheGameWantsIt) {
    for (const std::string host : {"127.0.0.1:9", ""}) {
        SCOPED_TRACE(host);
        Shell shell(host);
        GameController& control = shell.start();
        shell.frame();
        RecordingGame& g = *shell.game();
        g.share = true;
        g.state = -2;
        // Everything but `is_online` is already met here, so this isolates the online condition;
        // the last check does the same for `state`.
        EXPECT_FALSE(control.is_shareable());
        control.ads.is_online = true;
        EXPECT_EQ(control.is_shareable(), !host.empty()) << "a share link needs the service";
        g.state = 0;
        EXPECT_FALSE(control.is_shareable());
    }
}

TEST(GameController, DebugLinesCarryTheirTimesOnlyInDebugMode) {
    Shell shell;
    GameController& control = shell.start();
    control.zvdebug("hidden");
    EXPECT_TRUE(shell.logLines.empty());
    control.setdebug(true);
    EXPECT_EQ(shell.store.getInt("debug"), 1);
    shell.real = 2.5;
    shell.engine = 2;
    control.zvdebug("first");
    shell.real = 2.75;
    control.zvdebug("second");
    ASSERT_EQ(shell.logLines.size(), 2u);
    // The figure after the plus is the real time since the previous line, then come the real time
    // and the engine time. The second line gives 2.75 - 2.5 = 0.25, with the engine time still 2.
    EXPECT_EQ(shell.logLines[0], "debug: ZVDEBUG *** +2.5 2.5***2:first");
    EXPECT_EQ(shell.logLines[1], "debug: ZVDEBUG *** +0.25 2.75***2:second");
}

}  // namespace
}  // namespace mg
