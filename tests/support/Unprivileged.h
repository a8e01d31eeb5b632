#pragma once
// Runs part of a test as an ordinary user. Root passes every permission check, so a read-only
// file or folder only shows its fault without it: run as root (as CI is), the part runs in a
// child process that has dropped to the user "nobody"; its failures are printed there and fail
// the test here. Run as anyone else, it simply runs.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace glim::testing {

struct Unprivileged {
    uid_t uid = 0;
    gid_t gid = 0;

    // Who the part runs as: nobody under root, else the current user.
    static Unprivileged user() {
        if (geteuid() != 0) return {geteuid(), getegid()};
        const passwd* nobody = getpwnam("nobody");
        return nobody ? Unprivileged{nobody->pw_uid, nobody->pw_gid} : Unprivileged{65534, 65534};
    }

    // Gives the folder and everything in it to that user, so the part may change what it holds.
    static void handOver(const std::filesystem::path& folder) {
        const Unprivileged to = user();
        if (::chown(folder.c_str(), to.uid, to.gid) != 0) ADD_FAILURE() << "cannot hand over " << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), to.uid, to.gid) != 0) ADD_FAILURE() << "cannot hand over " << entry.path();
    }

    static void run(const std::function<void()>& part) {
        if (geteuid() != 0) {
            part();
            return;
        }
        const Unprivileged to = user();
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(to.gid) != 0 || ::setuid(to.uid) != 0 || ::geteuid() == 0) {
                std::fprintf(stderr, "cannot drop root privileges\n");
                ::_exit(2);
            }
            part();
            std::fflush(nullptr);
            // No destructors or test teardown here: those belong to the parent.
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part died";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its failures are printed above)";
    }
};

} // namespace glim::testing
