/*
 * Opens stores on scratch folders and checks what survives closing, a kill, damage, missing
 * permissions and a full disk. Changes show in memory at once, commitFrame() writes a frame's
 * changes to the SQLite file, and destroying the store writes the rest; so a first store often
 * lives in a block of its own before the folder is reopened. Trouble shows in the log's lines and
 * in persistent(). Tests that might hang, or that change the user, mounts or limits, run in a
 * child that returns a text, empty on success.
 */
#include "platform/store.h"

#include "platform/log.h"

#include "platform/child_process.h"
#include "platform/temp_folder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

namespace mg {
namespace {

using test::TempFolder;

/// A log that keeps its lines.
struct Warnings {
    // Stands before `log` so that it is built before the sink that fills it and destroyed after
    // it. The sink holds this object's address, and a store may warn long after it was opened, so
    // the object has to outlive its stores.
    std::vector<std::string> lines;
    Log log{[this](std::string_view line) { lines.emplace_back(line); }};
};

/// A log for stores whose warnings the test does not look at.
Log& quiet() {
    // Static, so that the returned reference stays valid for as long as a store uses it.
    static Log log([](std::string_view) {});
    return log;
}

TEST(Store, DataFolderFollowsXdgDataHomeWhenItIsAbsolute) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // A copy, since setenv() may invalidate what getenv() returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(defaultDataFolder(), "/srv/data/minigames");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as the XDG rules say
    // Without HOME there is no known folder to compare with, so the check is left out.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(defaultDataFolder(), std::filesystem::path(home) / ".local/share/minigames");
    }
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(Store, ValuesKeepTheirTypeAndSurviveReopening) {
    TempFolder dir;
    Warnings warnings;
    {
        // The block ends the first store, so the values read further down come from the file and
        // not from its memory.
        Store store = Store::open(dir.path(), warnings.log);
        ASSERT_TRUE(store.persistent());
        store.setInt("lives", 3);
        // 0.375 is 3/8 and exact in binary, so it can be compared without a tolerance.
        store.setFloat("promoagg2", 0.375f);
        // The JSON has 13 characters; with the zero byte and "tail" that makes 18. The length has
        // to be given, as the string would otherwise end at the zero byte.
        store.setString("configjson", std::string("{\"games\": []}\0tail", 18));
        store.setInt("gone", 1);
        // Set and deleted within one frame, so the key must not turn up after reopening.
        store.deleteKey("gone");
        store.setString("lives_as_text", "7");
        store.commitFrame();
    }
    Store store = Store::open(dir.path(), warnings.log);
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(store.getInt("lives"), 3);
    EXPECT_EQ(store.getFloat("promoagg2"), 0.375f);
    EXPECT_EQ(store.getString("configjson"), std::string("{\"games\": []}\0tail", 18));
    // A missing key or one of another type reads as the default.
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getInt("gone"), 0);
    EXPECT_EQ(store.getFloat("lives"), 0.0f);
    EXPECT_EQ(store.getInt("promoagg2"), 0);
    EXPECT_EQ(store.getString("lives"), "");
    EXPECT_EQ(store.getInt("lives_as_text"), 0);
    EXPECT_EQ(store.value("lives"), StoreValue(3));
    // Unlike getInt(), value() tells a missing key from a stored 0.
    EXPECT_EQ(store.value("gone"), std::nullopt);
    // Writing a key again replaces its type.
    store.setString("lives", "many");
    EXPECT_EQ(store.getInt("lives"), 0);
    EXPECT_EQ(store.getString("lives"), "many");
}

TEST(Store, DeleteAllThenWritesInTheSameFrameKeepsOnlyTheNewWrites) {
    TempFolder dir;
    {
        Store store = Store::open(dir.path(), quiet());
        for (int i = 0; i < 100; ++i) store.setInt(fmt::format("key{}", i), i);
        store.commitFrame();
        // The keys were committed a frame earlier, so they are in the file and the deletion has to
        // reach it. The order within the frame counts too: were the deletion written after the new
        // value, "debug" would be lost.
        store.deleteAll();
        store.setInt("debug", 1);
        // The deletion is visible before it is committed.
        EXPECT_FALSE(store.hasKey("key5"));
        store.commitFrame();
    }
    Store store = Store::open(dir.path(), quiet());
    EXPECT_FALSE(store.hasKey("key5"));
    EXPECT_EQ(store.getInt("debug"), 1);
}

TEST(Store, UncommittedChangesAreWrittenWhenTheStoreCloses) {
    TempFolder dir;
    { Store::open(dir.path(), quiet()).setInt("appstarts", 4); }
    // Both stores are temporaries that end with their statement, so the first has closed before
    // this one opens.
    EXPECT_EQ(Store::open(dir.path(), quiet()).getInt("appstarts"), 4);
}

/// What a frame that the child below committed left in the store: every key follows from the frame number.
void expectConsistentFrame(const Store& store, int frame) {
    // A failed ASSERT leaves this function but not its caller.
    ASSERT_GT(frame, 0);
    EXPECT_EQ(store.getString("text"), fmt::format("frame {}", frame));
    EXPECT_EQ(store.getFloat("half"), static_cast<float>(frame) * 0.5f);
    // Every seventh frame deletes the key and the others set it: after frame 14 it is gone, after
    // frame 15 it holds 15.
    EXPECT_EQ(store.hasKey("seven"), frame % 7 != 0);
    EXPECT_EQ(store.getInt("seven"), frame % 7 != 0 ? frame : 0);
    for (int slot = 0; slot < 20; ++slot) {
        // For frame 45 and slot 7, 38 % 20 is 18, and 45 - 18 gives 27, the newest frame that
        // wrote the slot. For frame 5 and slot 7 the remainder is -2, which the added 20 turns
        // into 18; 5 - 18 is negative, so the slot was not written yet and reads 0.
        int last = frame - ((frame - slot) % 20 + 20) % 20;  // the newest frame <= `frame` that wrote this slot
        EXPECT_EQ(store.getInt(fmt::format("slot{}", slot)), last > 0 ? last : 0) << "slot " << slot;
    }
}

/// Writes frames as fast as it can, reporting each committed frame number on `report`, until it is killed.
[[noreturn]] void writeFramesForever(const std::filesystem::path& dir, int report) {
    Store store = Store::open(dir, quiet());
    // Goes on after the last stored frame, so the slots of earlier rounds still follow from the
    // frame number. In an empty store the first frame is 1.
    for (int frame = store.getInt("frame") + 1;; ++frame) {
        store.setInt("frame", frame);
        store.setString("text", fmt::format("frame {}", frame));
        store.setFloat("half", static_cast<float>(frame) * 0.5f);
        store.setInt(fmt::format("slot{}", frame % 20), frame);
        if (frame % 7 == 0) {
            store.deleteKey("seven");
        } else {
            store.setInt("seven", frame);
        }
        store.commitFrame();
        // Reported after the commit, so a number in the pipe stands for a frame that the store has
        // finished. Reporting first would let a kill leave a number without its frame.
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(1);
    }
}

TEST(Store, SigkillInMidWriteLosesAtMostTheFrameInProgress) {
    TempFolder dir;
    // The fixed seed repeats the frame counts and delays in each run, though the exact moment of
    // the kill still varies.
    std::mt19937 random(7);
    int lastFrame = 0;
    for (int round = 0; round < 8; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child does not come back from writeFramesForever(), so it does not run on into the
        // parent's part of the test.
        if (child == 0) {
            close(pipeEnds[0]);
            writeFramesForever(dir.path(), pipeEnds[1]);
        }
        // The parent has to close its copy of the writing end. While one is open, reading an empty
        // pipe waits instead of reporting its end, and the last reading loop would hang once the
        // child is gone.
        close(pipeEnds[1]);
        int reported = lastFrame, frame = 0;
        // Between 50 and 449 frames more than the last round reached.
        int wanted = lastFrame + 50 + static_cast<int>(random() % 400);
        while (reported < wanted && read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        usleep(random() % 2000);  // land anywhere in a frame
        kill(child, SIGKILL);
        int status = 0;
        // The pipe still holds what the child reported before it died. The loop after this reads
        // up to the end, so `reported` becomes the last number that was sent.
        waitpid(child, &status, 0);
        while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        Warnings warnings;
        Store store = Store::open(dir.path(), warnings.log);
        EXPECT_TRUE(warnings.lines.empty()) << warnings.lines[0];
        int stored = store.getInt("frame");
        // The kill may fall between a commit and its report, never lose a reported frame.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
        expectConsistentFrame(store, stored);
        // Taken from the store and not from the pipe, as the next child goes on from the stored
        // frame.
        lastFrame = stored;
    }
}

/// A store file with many keys, its journal folded in.
std::string sampleStoreBytes(const TempFolder& dir) {
    {
        // The values alone come to 80,000 bytes, so the file reaches well past the 12,288 bytes
        // that the torn page case needs. The store has to close before the file is read.
        Store store = Store::open(dir.path(), quiet());
        for (int i = 0; i < 2000; ++i) store.setString(fmt::format("key{}", i), std::string(40, 'a' + i % 26));
    }
    return test::readFile(dir / Store::kFileName);
}

TEST(Store, DamagedFileIsSetAsideAndTheAppStartsFresh) {
    struct Case {
        const char* name;
        // Takes the bytes by value and returns the changed copy, with the size unchanged in both
        // cases.
        std::string (*damage)(std::string valid);
    };
    const Case cases[] = {
        {"garbage",
         [](std::string valid) {
             std::mt19937 random(3);
             for (char& c : valid) c = static_cast<char>(random());
             return valid;
         }},
        {"a torn page in a sound file",
         [](std::string valid) {
             // Overwrites bytes 8192 to 12287 and leaves the start of the file as it was, so
             // looking at the header alone would not find the damage.
             for (size_t i = 2 * 4096; i < 3 * 4096 && i < valid.size(); ++i) valid[i] = static_cast<char>(i * 7);
             return valid;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::string damaged = c.damage(sampleStoreBytes(dir));
        // The store that made the file is closed by now, so nothing writes over the damaged bytes.
        test::writeFile(dir / Store::kFileName, damaged);

        Warnings warnings;
        {
            Store store = Store::open(dir.path(), warnings.log);
            // The damage has to be noticed by open() itself, before a value is read or written.
            ASSERT_EQ(warnings.lines.size(), 1u);
            EXPECT_NE(warnings.lines[0].find("damaged"), std::string::npos) << warnings.lines[0];
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.hasKey("key1"));
            store.setInt("fresh", 1);
        }
        // The damaged bytes are kept beside the fresh store, untouched.
        std::vector<std::filesystem::path> aside;
        // SQLite's -wal and -shm companions may lie beside the file that was set aside, so they
        // are left out of the count.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (std::string name = entry.path().filename().string();
                name.starts_with("store.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::readFile(aside[0]), damaged);
        // The warning names the file, so that a user can find the old data.
        EXPECT_NE(warnings.lines[0].find(aside[0].filename().string()), std::string::npos);

        warnings.lines.clear();
        Store reopened = Store::open(dir.path(), warnings.log);
        // The damaged file lies in the same folder but must not be reported again, and the fresh
        // store opens like any other.
        EXPECT_TRUE(warnings.lines.empty());
        EXPECT_EQ(reopened.getInt("fresh"), 1);
    }
}

TEST(Store, FolderThatCannotBeWrittenPlaysOnFromMemory) {
    TempFolder dir;
    test::writeFile(dir / "plain-file", "not a folder");
    Warnings warnings;
    // Not even root can make a folder inside a regular file.
    Store store = Store::open(dir / "plain-file/minigames", warnings.log);
    // One warning at opening has to do: the commits below fail to reach a disk as well, and the
    // count is checked again at the end.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("nothing will be remembered"), std::string::npos) << warnings.lines[0];
    EXPECT_FALSE(store.persistent());
    store.setInt("lives", 5);
    store.commitFrame();
    EXPECT_EQ(store.getInt("lives"), 5);
    store.deleteAll();
    store.commitFrame();
    EXPECT_FALSE(store.hasKey("lives"));
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(Store, WriteProtectedStoreIsStillReadAndPlayGoesOnFromMemory) {
    TempFolder dir;
    std::filesystem::path data = dir / "data";
    { Store::open(data, quiet()).setInt("lives", 4); }
    chmod(data.c_str(), 0555);
    chmod((data / Store::kFileName).c_str(), 0444);
    // The child may run as another user, who needs to pass through the scratch folder to reach the
    // data at all.
    chmod(dir.path().c_str(), 0755);
    // In a child that, when the tests run as root, becomes a user whom the permissions bind.
    test::ChildReport report = test::runInChild([&]() -> std::string {
        if (!test::becomeNobody()) return "cannot become another user";
        Warnings warnings;
        Store store = Store::open(data, warnings.log);
        // Taken before the write below, so it covers what was read from the file. The number of
        // warnings is checked again afterwards, as the commit must not add one.
        bool ok = warnings.lines.size() == 1 && warnings.lines[0].find("cannot write") != std::string::npos &&
                  !store.persistent() && store.getInt("lives") == 4;
        store.setInt("lives", 5);
        store.commitFrame();
        return ok && store.getInt("lives") == 5 && warnings.lines.size() == 1 ? "" : "the store was not read as it is";
    });
    // Write permission on the folder is needed again to remove the files in it when the test does
    // not run as root.
    chmod(data.c_str(), 0755);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(Store::open(data, quiet()).getInt("lives"), 4);  // the file is as it was
}

TEST(Store, StoreFileOrJournalThatIsNoPlainFileIsNeverOpened) {
    // SQLite opens the -wal and -shm files by itself, under names made from the store's, so
    // checking the main file alone would not be enough.
    for (const char* name : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        ASSERT_EQ(mkfifo((dir / name).c_str(), 0644), 0);
        // SQLite would wait for ever to read a FIFO.
        test::ChildReport report = test::runInChild([&]() -> std::string {
            Warnings warnings;
            Store store = Store::open(dir.path(), warnings.log);
            // On failure the child returns the warning it got, which then shows in the parent's
            // report.
            if (store.persistent() || warnings.lines.size() != 1 ||
                warnings.lines[0].find(std::string(name) + ": it is a FIFO") == std::string::npos)
                return warnings.lines.empty() ? "no warning" : warnings.lines[0];
            return {};
        });
        EXPECT_EQ(report.failure, "");
    }
}

TEST(Store, RelativeFolderThatLooksLikeAUriIsTakenAsAPath) {
    // SQLite can read names that begin with "file:" as URIs. Taken that way, the first would lead
    // to "saves" and the second to a database in memory that is gone when it closes.
    for (const char* folder : {"file:saves", "file:saves?mode=memory"}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        // The current folder belongs to the whole process, so it is put back before the scratch
        // folder is removed and later tests run.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        {
            Warnings warnings;
            { Store::open(folder, warnings.log).setInt("lives", 2); }
            EXPECT_EQ(Store::open(folder, warnings.log).getInt("lives"), 2);
            EXPECT_TRUE(warnings.lines.empty()) << warnings.lines[0];
        }
        std::filesystem::current_path(before);
        // The whole text, question mark included, has to be the name of the folder.
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / folder / Store::kFileName));
        EXPECT_FALSE(std::filesystem::exists(dir / "saves"));
    }
}

/// A disk that fills while the app runs and has room again later, for a writer in a child process.
struct FillingDisk {
    const char* name;
    /// Makes the data folder; empty when it cannot be made here.
    std::filesystem::path (*prepare)(const std::filesystem::path& scratch);
    // Called with the data folder while the store is open, in the same process that writes to it;
    // `empty` undoes what this did.
    void (*fill)(const std::filesystem::path& data);
    void (*empty)(const std::filesystem::path& data);
};

const FillingDisk kFillingDisks[] = {
    {"a small file system",
     [](const std::filesystem::path& scratch) {
         // Mounted in a namespace of the child's own, so that it goes with the child however the child ends.
         std::filesystem::path mountPoint = scratch / "disk";
         std::filesystem::create_directories(mountPoint);
         // Marking the mounts private keeps the new one from spreading to the parent's namespace.
         // Each of these calls needs privileges, and an empty path tells the test to skip this
         // disk.
         if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0)
             return std::filesystem::path();
         return mountPoint / "data";
     },
     [](const std::filesystem::path& data) {
         // Lies beside the data folder, so it takes room on the same file system without touching
         // the store's files.
         std::ofstream filler(data.parent_path() / "filler", std::ios::binary);
         const std::string block(4096, 'f');
         // Each block is flushed so that a full disk shows at once; the first write that fails
         // ends the loop.
         while (filler.write(block.data(), block.size()) && filler.flush()) {
         }
     },
     [](const std::filesystem::path& data) { std::filesystem::remove(data.parent_path() / "filler"); }},
    {"a limit on the size of files",
     [](const std::filesystem::path& scratch) {
         // By default this signal ends the process, and the store would have no failed write to
         // deal with.
         signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
         return scratch / "data";
     },
     [](const std::filesystem::path&) {
         // Lowers the soft limit to 65,536 bytes and leaves the hard one unlimited, so that the
         // soft limit can be raised again later without privileges.
         rlimit limit{1 << 16, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const std::filesystem::path&) {
         rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &limit);
     }},
};

/// A win in FLIP as the play record and the lives show it; `wins` letters "W".
void win(Store& store, int wins) {
    // Writes the whole record anew instead of adding a letter, so the number of letters tells
    // which win was the last to arrive.
    store.setString("moxc1_trackrecord", std::string(static_cast<size_t>(wins), 'W'));
    store.setInt("moxc1_lives", 5);
}

TEST(Store, WinsMadeWhileTheDiskWasFullReachItOnceItHasRoomAgain) {
    for (const FillingDisk& disk : kFillingDisks) {
        SCOPED_TRACE(disk.name);
        TempFolder scratch;
        test::ChildReport report = test::runInChild([&]() -> std::string {
            // Runs in the child, because the mount, the ignored signal and the limit belong to a
            // process and should end with it.
            std::filesystem::path data = disk.prepare(scratch.path());
            if (data.empty()) return std::string(test::kSkip) + "cannot mount a file system here";
            Warnings warnings;
            std::string found;
            {
                Store store = Store::open(data, warnings.log);
                win(store, 1);
                // Commits once while there is room, so the store's file exists before the disk
                // fills.
                store.commitFrame();

                disk.fill(data);
                win(store, 2);
                // 262,144 bytes, four times the file size limit, and more new pages than the
                // filled file system has room for.
                store.setString("configjson", std::string(1 << 18, 'c'));  // a downloaded catalogue: new pages
                store.commitFrame();
                // The full disk is said once, however long it lasts, and play goes on from memory.
                for (int frame = 0; frame < 600; ++frame) {
                    store.setInt("activitys", frame);
                    store.commitFrame();
                }
                if (warnings.lines.size() != 1 || warnings.lines[0].find("cannot write") == std::string::npos)
                    return fmt::format("while full: {} warnings, the first \"{}\"", warnings.lines.size(),
                                       warnings.lines.empty() ? "" : warnings.lines[0]);
                // A full disk may pass, so the store still counts as persistent, unlike one that
                // could not be written when it was opened.
                if (store.getString("moxc1_trackrecord") != "WW" || !store.persistent())
                    return "the second win is not in memory";

                disk.empty(data);
                int frames = 0;
                // No value changes here, so the commits have to retry the changes kept from
                // before. The second warning ends the loop; if it does not come, the loop stops
                // after kMostFramesBetweenTries + 1 commits.
                while (warnings.lines.size() == 1 && frames <= Store::kMostFramesBetweenTries) {
                    store.commitFrame();
                    ++frames;
                }
                if (warnings.lines.size() != 2 || warnings.lines[1].find("written again") == std::string::npos)
                    return fmt::format("nothing was written within {} frames of the disk having room", frames);
                // Not committed on purpose: closing the store has to write it.
                win(store, 3);
            }
            Store reopened = Store::open(data, warnings.log);
            // "WWW" comes from the close, while 599, the last of the 600 frames, and the catalogue
            // were set while the disk was full.
            if (reopened.getString("moxc1_trackrecord") != "WWW" || reopened.getInt("activitys") != 599 ||
                reopened.getString("configjson").size() != 1u << 18)
                return fmt::format("on disk after close: record \"{}\", activitys {}, catalogue of {} bytes",
                                   reopened.getString("moxc1_trackrecord"), reopened.getInt("activitys"),
                                   reopened.getString("configjson").size());
            if (warnings.lines.size() != 2) return "a warning after the disk had room: " + warnings.lines.back();
            return {};
        });
        // A disk that cannot be set up here is reported on the output and passed over, so the
        // other one is still tested.
        if (report.skipped) {
            std::cout << disk.name << ": " << report.failure << "\n";
            continue;
        }
        EXPECT_EQ(report.failure, "");
    }
}

}  // namespace
}  // namespace mg
