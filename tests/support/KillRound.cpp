/*
 * Forks a child to run play, lets it live for the given time, kills and reaps it, then drains the
 * pipe so the last frame number read replaces the reported value passed in.
 */
#include "support/KillRound.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace glim::testing {

KillRound killMidFrames(const std::function<void(int reportTo)>& play, std::int32_t reported, bool waitForFirstFrame,
                        std::chrono::microseconds life) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe for the child");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork the child");
    if (child == 0) {
        close(pipeEnds[0]);
        play(pipeEnds[1]);
        // _Exit skips the exit handlers and stdio buffers inherited from the parent.
        std::_Exit(2);
    }
    // With the parent's copy of the writing end closed, the reads below meet end of file once the
    // child is gone, instead of blocking forever.
    close(pipeEnds[1]);
    KillRound round;
    round.reported = reported;
    std::int32_t frame = 0;
    if (waitForFirstFrame && read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) round.reported = frame;
    std::this_thread::sleep_for(life);
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("the child was lost");
    round.killed = WIFSIGNALED(status);
    round.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) round.reported = frame;
    close(pipeEnds[0]);
    return round;
}

} // namespace glim::testing
