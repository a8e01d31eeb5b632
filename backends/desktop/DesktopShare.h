#pragma once
// Sharing on the desktop: the subject and text go to the clipboard (through whatever the front
// end offers; without a window there is none), and links go to the desktop's URL handler,
// xdg-open by default. The handler is started directly with the link as its one argument, never
// through a shell, and only for links isOpenableLink accepts. It is not waited for: its exit is
// collected later, and a failure is logged then.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/Share.h"

namespace glim {

class DesktopShare final : public Share {
public:
    using PutOnClipboard = std::function<Result<void>(const std::string& text)>;

    explicit DesktopShare(PutOnClipboard clipboard, std::string urlHandler = "xdg-open");
    ~DesktopShare() override;
    DesktopShare(const DesktopShare&) = delete;
    DesktopShare& operator=(const DesktopShare&) = delete;

    // The clipboard gets the subject, a line break and the text.
    Result<void> shareText(std::string_view subject, std::string_view text) override;
    Result<void> openLink(std::string_view url) override;

    // Collects handlers that have exited; true when none is left running.
    bool reap();

private:
    PutOnClipboard clipboard_;
    std::string urlHandler_;
    std::vector<pid_t> running_;
};

} // namespace glim
