/*
 * Draws the economy chart by running gnuplot in a scratch folder. writeEconomyChart() finds the
 * program, writes one policyN.dat per policy and the plot commands as chart.gp, waits for gnuplot
 * to finish, then copies chart.png to the requested path. The file names and the column order are
 * an agreement between writeEconomyChart() and script(), so a change to one needs the same change
 * in the other. The folder is removed when writeEconomyChart() returns, whether it succeeded or
 * not.
 */
#include "tools/sim/EconomyChart.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace glim::sim {

namespace {

namespace fs = std::filesystem;

// A scratch folder of our own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp fills in the X's in place, so it needs a writable string. If it fails, path_
        // stays empty, which the caller tests for.
        std::string pattern = (fs::temp_directory_path() / "glimmer-sim-chart-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The plot reads only files in the scratch folder and writes only chart.png there, so no
// path given on the command line ever reaches gnuplot's command language.
std::string script(const EconomyResult& result) {
    // One panel for the levels plus one for each policy, 300 pixels high each: three policies make
    // an image 1200 high.
    const std::size_t panels = result.policies.size() + 1;
    std::ostringstream s;
    s << fmt::format("set terminal pngcairo size 1000,{} font 'DejaVu Sans,11'\n", 300 * panels);
    s << "set output 'chart.png'\nset multiplot layout " << panels << ",1\n";
    // The first policy's day count sets the axis for all of them. It is raised to at least 2,
    // since a single day would give the range [1:1], which has no width.
    const std::size_t days = result.policies.empty() ? 1 : std::max<std::size_t>(result.policies[0].days.size(), 2);
    // Most of the climb happens in the first weeks: a logarithmic day axis shows it beside the year.
    s << "set key right bottom\nset grid\nset xlabel 'day (logarithmic)'\nset ylabel 'level'\n";
    s << fmt::format("set logscale x\nset xrange [1:{}]\nset yrange [0:{}]\n", days, kEconomyLevels - 1);
    s << "set title 'Level against day (mean over the players)'\n";
    s << "plot ";
    for (std::size_t p = 0; p < result.policies.size(); ++p)
        s << (p ? ", " : "") << fmt::format("'policy{}.dat' using 1:2 with lines lw 2 title '{}'", p, policyName(result.policies[p].policy));
    s << "\nunset logscale x\nset xlabel 'day'\nset autoscale y\nset ylabel 'mana a day'\nset key outside right top\n";
    s << "set style fill solid 0.8 noborder\n";
    for (std::size_t p = 0; p < result.policies.size(); ++p) {
        const std::string f = fmt::format("'policy{}.dat'", p);
        s << fmt::format("set title 'Where the mana came from: {} (stacked)'\n", policyName(result.policies[p].policy));
        // Each area is filled down to the axis, so the largest sum has to be drawn first and the
        // smaller ones painted over it. With refill 10, gift 5, stars 3 and reels 20 the curves
        // lie at 38, 18, 15 and 10, and the reels show as the band from 18 to 38.
        s << "plot " << f << " using 1:($3+$4+$5+$6) with filledcurves x1 title 'reels', "
          << f << " using 1:($3+$4+$5) with filledcurves x1 title 'star rewards', "
          << f << " using 1:($3+$4) with filledcurves x1 title 'free-mana video', "
          << f << " using 1:3 with filledcurves x1 title 'hourly refill'\n";
    }
    s << "unset multiplot\n";
    return s.str();
}

Result<void> runGnuplot(const std::string& gnuplot, const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid < 0) return fail(std::string("cannot start gnuplot: ") + std::strerror(errno));
    if (pid == 0) {
        // The script names its data and output files without a folder, so gnuplot has to run
        // inside the scratch folder.
        if (::chdir(folder.c_str()) != 0) std::_Exit(127);
        char* const argv[] = {const_cast<char*>("gnuplot"), const_cast<char*>("chart.gp"), nullptr};
        ::execv(gnuplot.c_str(), argv);
        // Reached only when execv fails. _Exit ends the child without running the exit handlers it
        // inherited from the parent.
        std::_Exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while gnuplot still runs; only other errors end it.
        if (errno != EINTR) return fail(std::string("waiting for gnuplot: ") + std::strerror(errno));
    }
    // A gnuplot killed by a signal has no exit code and fails the first test. The number reported
    // is the raw wait status, so on Linux exit code 1 shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("gnuplot failed (status " + std::to_string(status) + ")");
    return {};
}

} // namespace

std::string findGnuplot() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        // After the last colon find returns npos; the minimum turns that into the end of the
        // string, and from then steps past it and ends the loop.
        const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
        const std::string dir = dirs.substr(from, colon - from);
        // Empty PATH entries, which a shell reads as the current folder, are skipped.
        if (!dir.empty()) {
            const std::string candidate = dir + "/gnuplot";
            struct stat info {};
            // A folder can pass the execute check too, so the candidate also has to be a regular
            // file.
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        from = colon + 1;
    }
    return {};
}

Result<void> writeEconomyChart(const EconomyResult& result, const std::string& path) {
    const std::string gnuplot = findGnuplot();
    if (gnuplot.empty()) return fail("gnuplot is not installed (Debian: apt-get install gnuplot-nox)");
    ScratchFolder scratch;
    if (scratch.path().empty()) return fail(std::string("cannot make a scratch folder: ") + std::strerror(errno));
    for (std::size_t p = 0; p < result.policies.size(); ++p) {
        std::ofstream data(scratch.path() / fmt::format("policy{}.dat", p));
        const auto& days = result.policies[p].days;
        // The columns are day, level, refill, gift, stars and reels, which script() addresses by
        // number. Days count from 1, since a logarithmic axis has no place for 0.
        for (std::size_t d = 0; d < days.size(); ++d)
            data << fmt::format("{} {} {} {} {} {}\n", d + 1, days[d].level, days[d].refill, days[d].gift, days[d].stars, days[d].reels);
        if (!data) return fail("cannot write the chart's data");
    }
    {
        // The enclosing block closes the stream, so the whole script is on disk before gnuplot
        // opens it.
        std::ofstream gp(scratch.path() / "chart.gp");
        gp << script(result);
        if (!gp) return fail("cannot write the chart's script");
    }
    // Only a new name or a regular file is written: never a folder, FIFO or device.
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link is refused as well, even one to a
    // regular file.
    const fs::file_status target = fs::symlink_status(path, error);
    if (fs::exists(target) && !fs::is_regular_file(target)) return fail(path + " is not a regular file; the chart is not written");
    if (auto ran = runGnuplot(gnuplot, scratch.path()); !ran) return ran;
    // A copy also works when the target is on another file system, where a rename would fail.
    fs::copy_file(scratch.path() / "chart.png", path, fs::copy_options::overwrite_existing, error);
    if (error) return fail("cannot write " + path + ": " + error.message());
    return {};
}

} // namespace glim::sim
