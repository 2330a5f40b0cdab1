#include "platform/data_folder_lock.h"

#include "platform/log.h"
#include "platform/store.h"

#include "platform/child_process.h"
#include "platform/temp_folder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <vector>

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

/// A log for stores whose warnings the test does not look at.
Log& quiet() {
    static Log log([](std::string_view) {});
    return log;
}

/// Each way the file `lock` can be there and not be one that a copy can hold.
struct OddLock {
    const char* name;
    void (*make)(const fs::path& lock);
    bool needsAnotherUser = false;  ///< only a copy that runs as another user than the file's owner meets it
};

const OddLock kOddLocks[] = {
    {"a link that leads nowhere", [](const fs::path& lock) { fs::create_symlink("no-such-folder/lock", lock); }},
    {"a link to itself", [](const fs::path& lock) { fs::create_symlink(lock.filename(), lock); }},
    {"a link into /proc", [](const fs::path& lock) { fs::create_symlink("/proc/self/status", lock); }},
    {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
    {"a FIFO with mode 0444", [](const fs::path& lock) { mkfifo(lock.c_str(), 0444); }},
    {"a file of another user with mode 0600",
     [](const fs::path& lock) {
         test::writeFile(lock, "");
         chmod(lock.c_str(), 0600);
     },
     true},
};

TEST(DataFolderLock, EveryCopyBesideAnOddLockFileReadsTheStoreAndWritesNothing) {
    for (const OddLock& odd : kOddLocks) {
        SCOPED_TRACE(odd.name);
        if (odd.needsAnotherUser && geteuid() != 0) {
            std::cout << odd.name << ": skipped, as it needs root to make a file of another user\n";
            continue;
        }
        TempFolder dir;
        const fs::path data = dir / "data";
        {
            Store store = Store::open(data, quiet());
            store.setString("moxc1_trackrecord", "W");
            store.setInt("moxc1_lives", 4);
        }
        // Open to anyone, so that only the lock keeps a copy that runs as another user from writing.
        chmod(dir.path().c_str(), 0755);
        chmod(data.c_str(), 0777);
        for (const auto& entry : fs::directory_iterator(data)) chmod(entry.path().c_str(), 0666);
        odd.make(data / DataFolderLock::kFileName);

        test::ChildReport report = test::runInChild([&]() -> std::string {
            // As another user where the tests run as root, whom permissions bind: a FIFO that nobody may write can
            // then be opened only for reading, and a plain open for reading waits for ever for a writer.
            if (!test::becomeNobody()) return std::string(test::kSkip) + "cannot become another user";
            std::vector<std::string> said;
            Log log([&](std::string_view line) { said.emplace_back(line); });
            DataFolderLock first(data), second(data);  // throws if either holds the folder
            if (first.held() || second.held()) return "a copy holds the lock";
            Store one = Store::open(first, log), two = Store::open(second, log);
            if (said.size() != 2 || said[0].find("lock file") == std::string::npos ||
                said[0].find("writes nothing") == std::string::npos)
                return fmt::format("{} warnings, the first \"{}\"", said.size(), said.empty() ? "" : said[0]);
            for (Store* store : {&one, &two}) {
                if (store->getString("moxc1_trackrecord") != "W" || store->getInt("moxc1_lives") != 4)
                    return "a copy did not read the store";
                // Each starts a level.
                store->setString("moxc1_trackrecord", "AW");
                store->setInt("moxc1_lives", 3);
                store->commitFrame();
            }
            return {};
        });
        if (report.skipped) {
            std::cout << odd.name << ": " << report.failure << "\n";
            continue;
        }
        EXPECT_EQ(report.failure, "");
        Store store = Store::open(data, quiet());
        EXPECT_EQ(store.getString("moxc1_trackrecord"), "W");
        EXPECT_EQ(store.getInt("moxc1_lives"), 4);
    }
}

}  // namespace
}  // namespace mg
