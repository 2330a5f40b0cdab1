#include "platform/links.h"

#include "platform/log.h"
#include "platform/start_environment.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mg {
namespace {

bool isSchemeCharacter(char c, bool first) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

/// Reads exactly `size` bytes unless the pipe closes first; returns the count read.
size_t readFully(int fd, void* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, static_cast<char*>(data) + done, size - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    return done;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == url.size()) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!isSchemeCharacter(url[i], i == 0)) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

SystemLinkOpener::SystemLinkOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

// The opener runs in a grandchild, so that no child is left for the app to reap: the child forks it and exits
// at once. A pipe that closes on exec tells whether the program started: it stays silent when exec succeeds and
// carries errno when it fails.
bool SystemLinkOpener::open(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log_.warn("refused to open a link that is not a URL");
        return false;
    }
    std::string argument(url);
    char* const argv[] = {program_.data(), argument.data(), nullptr};
    std::vector<char*> environment;
    for (const std::string& entry : startEnvironment()) environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        log_.warn("could not open a link: {}", std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on: the app may have other threads.
        close(status[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvpe(argv[0], argv, environment.data());
            int error = errno;
            (void)!write(status[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            int error = errno;
            (void)!write(status[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(status[1]);
    if (child < 0) {
        close(status[0]);
        log_.warn("could not open a link: {}", std::strerror(errno));
        return false;
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    bool failed = readFully(status[0], &error, sizeof error) == sizeof error;
    close(status[0]);
    if (failed) {
        log_.warn("could not start {} to open a link: {}", program_, std::strerror(error));
        return false;
    }
    log_.debug("opened {} with {}", url, program_);
    return true;
}

bool RecordingLinkOpener::open(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    urls_.emplace_back(url);
    return true;
}

}  // namespace mg
