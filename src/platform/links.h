// Opening URLs (share and store links) with the system's opener.
#pragma once

#include <string>

namespace mg {

/// Where the app sends a URL to be opened.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    /// Hands the URL to the opener; failure is logged, never thrown.
    virtual void open(const std::string& url) = 0;
};

/// The desktop's opener, reached without a shell.
class SystemLinks final : public LinkOpener {
  public:
    void open(const std::string& url) override;
};

}  // namespace mg
