// Links: URLs the app asks the system to open (store pages, the share link). The system opener runs the desktop's
// opener program with the URL as its one argument, never through a shell; the test rig records URLs instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Log;

/// Whether a text can be handed to an opener: a scheme ("https:", "market:"), then no spaces or control
/// characters. Anything else, a leading '-' included, is refused.
bool isOpenableUrl(std::string_view url);

/// Opens URLs.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Asks for the URL to be opened and returns at once; false when it was refused or could not be handed on.
    virtual bool open(std::string_view url) = 0;
};

/// Hands URLs to an opener program (xdg-open unless told otherwise), started in a process of its own with the
/// environment the app was started with (startEnvironment), not the variables the app set for its libraries.
class SystemLinkOpener final : public LinkOpener {
public:
    /// `program` is looked up on PATH unless it holds a '/'; a failure to start it is logged as a warning.
    explicit SystemLinkOpener(Log& log, std::string program = "xdg-open");
    bool open(std::string_view url) override;

private:
    Log& log_;
    std::string program_;
};

/// Keeps every URL it is asked to open and opens none.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view url) override;
    /// The URLs accepted so far, in order.
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

}  // namespace mg
