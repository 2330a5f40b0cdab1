// Runs one of our programs as a child process, for tests that check what a user or a script sees.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace mg::test {

/// What a finished child left behind.
struct ProgramResult {
    int status = -1;  ///< exit status; -1 when it did not exit normally
    std::string out, err;
};

/// A child process whose standard input is a given text and whose output goes to files.
class Program {
public:
    /// Starts path with args; extraEnv entries "NAME=value" override the inherited ones, and a bare "NAME" removes it.
    Program(const std::string& path, const std::vector<std::string>& args, const std::string& input = "",
            const std::vector<std::string>& extraEnv = {}) {
        dir_ = std::filesystem::temp_directory_path() /
               ("mgtest-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "in") << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (dir_ / "in").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argStore{path};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The child keeps its data and looks for settings in folders of its own, never the user's.
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir_ / "data").string(),
                                        "XDG_CONFIG_HOME=" + (dir_ / "config").string()};
        for (const std::string& x : extraEnv) {
            std::erase_if(env,
                          [&](const std::string& e) { return e.substr(0, e.find('=')) == x.substr(0, x.find('=')); });
            env.push_back(x);
        }
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool overridden = false;
            for (const std::string& x : env) overridden |= x.substr(0, x.find('=')) == name;
            if (!overridden) envStore.push_back(entry);
        }
        for (const std::string& e : env)
            if (e.find('=') != std::string::npos) envStore.push_back(e);
        std::vector<char*> envp;
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void signal(int sig) const { kill(pid_, sig); }
    /// Standard output so far.
    std::string outputSoFar() const { return read("out"); }
    /// Standard error so far.
    std::string errorsSoFar() const { return read("err"); }
    /// The child's own data folder (its XDG_DATA_HOME), which it creates itself.
    std::filesystem::path dataFolder() const { return dir_ / "data"; }

    /// Waits for the end, at most timeout; a child still running then is killed and reported as status -1.
    ProgramResult wait(std::chrono::seconds timeout = std::chrono::seconds(60)) {
        ProgramResult r;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (pid_ > 0) {
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        r.out = read("out");
        r.err = read("err");
        return r;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string read(const char* name) const {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
};

/// Runs a program to its end.
inline ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                                const std::string& input = "", const std::vector<std::string>& extraEnv = {}) {
    return Program(path, args, input, extraEnv).wait();
}

}  // namespace mg::test
