// Runs a piece of a test in a forked child: for what must not touch the test process (a file size limit, another
// user id, a mount of its own) or may hang (an open that blocks), so that a regression fails rather than hangs.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace mg::test {

/// What the child said: empty when all went well, else what went wrong.
struct ChildReport {
    bool skipped = false;  ///< the child could not set up what it needed
    std::string failure;   ///< empty when the child ran to its end and found nothing wrong
};

/// Runs `body` in a child that is killed after `seconds`. `body` returns what went wrong, empty when nothing did, or
/// a text that begins with kSkip when what it needs cannot be had here.
inline constexpr const char* kSkip = "skip: ";
inline ChildReport runInChild(const std::function<std::string()>& body, unsigned seconds = 20) {
    int ends[2];
    if (pipe(ends) != 0) return {.failure = "no pipe"};
    pid_t child = fork();
    if (child < 0) return {.failure = "no fork"};
    if (child == 0) {
        close(ends[0]);
        alarm(seconds);  // the default action ends the child
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        }
        for (size_t done = 0; done < report.size();) {
            ssize_t n = write(ends[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(ends[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return {.failure = WTERMSIG(status) == SIGALRM
                               ? "the child was still running after its time limit"
                               : std::string("the child died of ") + strsignal(WTERMSIG(status))};
    if (report.rfind(kSkip, 0) == 0) return {.skipped = true, .failure = report};
    return {.failure = report};
}

/// In a child running as root: becomes the user nobody, whom file permissions bind. False when that fails.
inline bool becomeNobody() {
    constexpr uid_t kNobody = 65534;
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

}  // namespace mg::test
