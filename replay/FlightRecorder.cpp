/*
 * Keeps a session's lines end to end in one fixed block of memory and copies that block to a file,
 * on request or while the process is dying. Lines go in through write, which advances used_; both
 * report writers copy the first used_ bytes and add a closing line unless the recording is full.
 * Signal and terminate handlers are given no object, so the crash path finds the recorder through
 * the armed pointer, which armCrashReport sets and the destructor clears.
 */
#include "replay/FlightRecorder.h"

#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "replay/FileReplaySink.h"

namespace glim::replay {

namespace {

// Room kept for the limit's own line.
constexpr std::size_t kLimitLineRoom = 128;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<FlightRecorder*> armed{nullptr};
std::terminate_handler previousTerminate = nullptr;

// What a signal handler may do with a number: digits into a buffer, no allocation.
std::size_t formatNumber(std::uint64_t n, char* out) {
    // A 64-bit number has at most 20 digits. They come out lowest first and are copied back
    // reversed: 307 is held as 7, 0, 3. Zero still gives one digit, and no terminator is written.
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

FlightRecorder::FlightRecorder(std::size_t capacity)
    // Not filled in: the pages become resident only as the recording reaches them.
    : buffer_(new char[std::max(capacity, 2 * kLimitLineRoom)]), capacity_(std::max(capacity, 2 * kLimitLineRoom)) {}

FlightRecorder::~FlightRecorder() {
    FlightRecorder* self = this;
    // The handlers are taken down only when they point at this recorder, so destroying an unarmed
    // one leaves another's crash report in place.
    if (armed.compare_exchange_strong(self, nullptr)) {
        for (int signal : kFatalSignals) std::signal(signal, SIG_DFL);
        std::set_terminate(previousTerminate);
    }
}

bool FlightRecorder::append(const std::string& line) {
    const std::size_t used = used_.load();
    if (used + line.size() + 1 > capacity_) return false;
    std::memcpy(buffer_.get() + used, line.data(), line.size());
    buffer_[used + line.size()] = '\n';
    used_.store(used + line.size() + 1);
    return true;
}

bool FlightRecorder::write(const std::string& line, std::uint64_t frames) {
    if (full_) return false;
    frames_.store(frames);
    // Room for the closing line is held back from ordinary lines. At the smallest capacity, 256, a
    // first line of 127 characters takes 128 bytes and just fits; one of 128 is dropped and the
    // limit's line goes in instead.
    if (used_.load() + line.size() + 1 + kLimitLineRoom > capacity_) {
        (void)append(limitLine(frames));
        full_ = true;
        return false;
    }
    return append(line);
}

Result<std::filesystem::path> FlightRecorder::writeReport(const std::filesystem::path& folder, const std::string& lastLine) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the reports folder " + folder.string() + ": " + ec.message());
    std::filesystem::path file = folder / ("session-" + timestamp() + ".replay");
    // Reports made in the same second share a timestamp, so the second gets -2 instead of
    // overwriting the first.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / ("session-" + timestamp() + "-" + std::to_string(n) + ".replay");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(buffer_.get(), static_cast<std::streamsize>(used_.load()));
    if (!full_) out << lastLine << '\n';
    out.flush();
    if (!out) return fail("cannot write the report " + file.string());
    return file;
}

void FlightRecorder::armCrashReport(const std::filesystem::path& folder) {
    // The strings are built before the recorder is armed, since the handler reads them and must
    // not allocate.
    crashFolder_ = folder.string();
    crashFile_ = (folder / ("crash-" + timestamp() + ".replay")).string();
    crashMessage_ = "glimmerhold: the game crashed; what led to it is in " + crashFile_ + "\n";
    armed.store(this);
    struct sigaction action {};
    action.sa_handler = &FlightRecorder::onFatalSignal;
    sigemptyset(&action.sa_mask);
    // The second time, the signal does what it would have done.
    action.sa_flags = SA_RESETHAND;
    for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
    previousTerminate = std::set_terminate(&FlightRecorder::onTerminate);
}

void FlightRecorder::writeCrash(int signal) noexcept {
    // An uncaught exception gets here twice, from the terminate handler and then from SIGABRT. The
    // exchange lets the first through, so its report is not truncated by the second.
    if (crashWritten_.exchange(true)) return;
    ::mkdir(crashFolder_.c_str(), 0700);
    const int fd = ::open(crashFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    writeAll(fd, buffer_.get(), used_.load());
    if (!full_) {
        // At most 76 bytes go in: 24 and 10 of fixed text, two numbers of up to 20 digits, and 2
        // to close the line.
        char line[96];
        std::size_t n = 0;
        const auto put = [&](const char* text) {
            const std::size_t size = std::strlen(text);
            std::memcpy(line + n, text, size);
            n += size;
        };
        put(R"({"end":"crash","frames":)");
        n += formatNumber(frames_.load(), line + n);
        put(R"(,"signal":)");
        n += formatNumber(static_cast<std::uint64_t>(signal), line + n);
        put("}\n");
        writeAll(fd, line, n);
    }
    ::close(fd);
    writeAll(STDERR_FILENO, crashMessage_.data(), crashMessage_.size());
}

// SA_RESETHAND has put the default action back by the time this runs, and the signal stays blocked
// until the handler returns, so the raised one ends the process then.
void FlightRecorder::onFatalSignal(int signal) {
    if (FlightRecorder* self = armed.load()) self->writeCrash(signal);
    ::raise(signal);
}

void FlightRecorder::onTerminate() {
    // An uncaught exception: written here, so the abort that follows finds it done.
    if (FlightRecorder* self = armed.load()) self->writeCrash(0);
    if (previousTerminate) previousTerminate();
    std::abort();
}

} // namespace glim::replay
