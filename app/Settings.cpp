/*
 * Turns a TOML settings file into optional values and lays them over the program's settings.
 * loadSettings() gets the text from readRegularFile(), parses it and draws out the known keys
 * through a TableReader, one for the top level and one for each sub-table, all adding to the same
 * list of problems. A bad value becomes a warning and leaves its setting unset, so the others
 * still count. applySettingsFile() then copies the values that are set and whose flag was not
 * given.
 */
#include "app/Settings.h"

#include "platform/Share.h"

#include "app/DataFolder.h"
#include "common/Result.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <utility>

#include <toml++/toml.h>

namespace glim {

namespace {

// Far more than any settings file needs; a bigger one is a wrong path.
constexpr off_t kMaxSettingsBytes = 1 << 20;

// Each answer has to fit after "is" in an error text, as in "x is a FIFO, not a settings file".
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}


// The value as written, shortened, for a warning.
std::string shown(const toml::node& node) {
    // Tables and arrays are only named, since written out they could fill many lines of a warning.
    if (node.is_table()) return "a table";
    if (node.is_array()) return "an array";
    std::ostringstream out;
    out << toml::node_view<const toml::node>(node);
    const std::string text = out.str();
    // A text of 50 characters is cut to its first 40 and three dots; one of exactly 40 is shown
    // whole.
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Reads the known keys of one table and remembers them, so whatever is left is unknown.
class TableReader {
public:
    // The table and the warnings are held by reference, so both must outlive the reader.
    TableReader(const toml::table& table, std::string prefix, std::vector<std::string>& warnings)
        : table_(table), prefix_(std::move(prefix)), warnings_(warnings) {}

    // The pattern of the value readers below: an absent key leaves into unset without a word, and
    // a bad value leaves it unset with a warning.
    void flag(std::string_view key, std::optional<bool>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        if (const auto* value = node->as_boolean()) into = value->get();
        else warn(key, "must be true or false, not " + shown(*node));
    }
    void number(std::string_view key, double low, double high, std::optional<float>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        // Integers count as numbers too, so volume = 1 is read as 1.0.
        const auto value = node->is_number() ? node->value<double>() : std::nullopt;
        // The range is checked as a double, before narrowing to float. TOML allows nan, which
        // fails the comparisons and is refused.
        if (value && *value >= low && *value <= high) into = static_cast<float>(*value);
        else warn(key, "must be a number from " + format(low) + " to " + format(high) + ", not " + shown(*node));
    }
    void whole(std::string_view key, int low, int high, std::optional<int>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        // Only a TOML integer will do: 540 is taken, while 540.0 is a float and is refused.
        const auto* value = node->as_integer();
        // Compared as a 64-bit value before the cast, so a huge number cannot wrap round into the
        // range.
        if (value && value->get() >= low && value->get() <= high) into = static_cast<int>(value->get());
        else warn(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                           ", not " + shown(*node));
    }
    // An http or https URL.
    void url(std::string_view key, std::optional<std::string>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        const auto* value = node->as_string();
        if (value && isHttpUrl(value->get())) into = value->get();
        else warn(key, "must be an http:// or https:// URL in quotes, not " + shown(*node));
    }
    // A link handed to the desktop: http, https or, where market is true, the store app's scheme,
    // with no blank or control character.
    void link(std::string_view key, bool market, std::optional<std::string>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        const auto* value = node->as_string();
        if (value && isOpenableLink(value->get()) && (market || isHttpUrl(value->get()))) into = value->get();
        else warn(key, std::string(market ? "must be an http://, https:// or market:// link" : "must be an http:// or https:// link") +
                           " in quotes, with no blanks, not " + shown(*node));
    }
    // One printable line of 1 to 200 characters: ids are shown in the ads listing, so a value
    // must not break a line of it or flood it.
    void line(std::string_view key, std::optional<std::string>& into) {
        const toml::node* node = take(key);
        if (!node) return;
        const auto* value = node->as_string();
        const bool printable = value && !value->get().empty() && value->get().size() <= 200 &&
                               value->get().find_first_of("\r\n\t") == std::string::npos;
        if (printable) into = value->get();
        else warn(key, "must be a text of one line, 1 to 200 characters, not " + shown(*node));
    }
    // A sub-table; nullptr (and a warning) when the key holds something else.
    const toml::table* table(std::string_view key) {
        const toml::node* node = take(key);
        if (!node) return nullptr;
        if (const auto* t = node->as_table()) return t;
        // If the top-level key window holds 5, this gives "window must be a table ([window]), not
        // 5 (left out)".
        warn(key, "must be a table ([" + prefix_ + std::string(key) + "]), not " + shown(*node));
        return nullptr;
    }
    // Call this after all keys have been asked for: known_ holds only those asked for so far, and
    // whatever else the table has is reported.
    void warnUnknown() {
        for (const auto& [key, node] : table_)
            if (!known_.contains(std::string(key.str())))
                warnings_.push_back("unknown key " + prefix_ + std::string(key.str()) + " (left out)");
    }

private:
    const toml::node* take(std::string_view key) {
        // Noted before the lookup and whatever the value is, so a key with a bad value is not
        // reported a second time as unknown.
        known_.insert(std::string(key));
        return table_.get(key);
    }
    void warn(std::string_view key, const std::string& what) {
        warnings_.push_back(prefix_ + std::string(key) + " " + what + " (left out)");
    }
    // A stream drops trailing zeros: 60.0 reads "60", where std::to_string would give "60.000000".
    static std::string format(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    const toml::table& table_;
    std::string prefix_;
    std::vector<std::string>& warnings_;
    std::set<std::string> known_;
};

} // namespace

// The whole file, or why it was not read. The type is checked before opening, so a FIFO or a
// device is never opened (a FIFO would block start-up), and again on the open file, in case the
// path changed in between.
Result<std::string> readRegularFile(const std::filesystem::path& file) {
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) return fail(file.string() + ": cannot read it");
    if (!S_ISREG(before.st_mode)) return fail(file.string() + " is " + kindOf(before.st_mode) + ", not a settings file");
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the file's place since the check,
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(file.string() + ": cannot open it");
    struct stat opened {};
    std::string text;
    // Failures after the open are noted here, not returned at once, so that each way out passes
    // the one close below.
    std::string problem;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        problem = file.string() + " is " + kindOf(opened.st_mode) + ", not a settings file";
    } else if (opened.st_size > kMaxSettingsBytes) {
        problem = file.string() + " is larger than 1 MiB, not a settings file";
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
            if (n == 0) break;
            // The size is checked again here because the file may grow after fstat(). The text
            // passes the limit by at most one buffer, 4096 bytes, before reading stops.
            if (n < 0 || text.size() > static_cast<std::size_t>(kMaxSettingsBytes)) {
                problem = file.string() + ": cannot read it";
                break;
            }
        }
    }
    ::close(fd);
    if (!problem.empty()) return fail(problem);
    return text;
}

bool isHttpUrl(std::string_view text) {
    const auto after = [&](std::string_view scheme) {
        return text.size() > scheme.size() && text.substr(0, scheme.size()) == scheme;
    };
    return after("http://") || after("https://");
}

// An empty folder is passed on as an empty path, which loadSettings() takes as no file at all.
// Joining the name to it would give settings.toml in the current folder.
std::filesystem::path defaultSettingsFile() {
    const auto folder = xdgGameFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder / "settings.toml";
}

SettingsFile loadSettings(const std::filesystem::path& file, bool named) {
    SettingsFile loaded;
    if (file.empty()) return loaded;
    std::error_code ec;
    // symlink_status: a dangling link is there, and reading it says so.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        if (named) loaded.warnings.push_back(file.string() + " does not exist; no settings read from it");
        return loaded;
    }
    const auto text = readRegularFile(file);
    if (!text) {
        loaded.warnings.push_back(text.error() + "; no settings read from it");
        return loaded;
    }

    toml::table table;
    try {
        table = toml::parse(text.value(), file.string());
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        loaded.warnings.push_back(file.string() + ":" + std::to_string(where.line) + ":" +
                                  std::to_string(where.column) + ": " + std::string(error.description()) +
                                  "; no settings read from it");
        return loaded;
    }

    Settings& s = loaded.settings;
    // Collected apart from the warnings, because the readers know only the keys; the file's name
    // is put in front at the end.
    std::vector<std::string> problems;
    TableReader top(table, "", problems);
    top.flag("cheatMode", s.cheatMode);
    top.flag("noAds", s.noAds);
    top.number("volume", 0.0, 1.0, s.volume);
    top.flag("notifications", s.notifications);
    top.url("timeServer", s.timeServer);
    top.link("storeLink", true, s.storeLink);
    top.link("shareLink", false, s.shareLink);
    if (const toml::table* window = top.table("window")) {
        TableReader w(*window, "window.", problems);
        w.whole("width", 180, 8192, s.width);
        w.whole("height", 320, 8192, s.height);
        w.warnUnknown();
    }
    if (const toml::table* ads = top.table("ads")) {
        TableReader a(*ads, "ads.", problems);
        a.line("appId", s.adAppId);
        a.line("interstitialUnit", s.interstitialUnitId);
        a.line("wheelInterstitialUnit", s.wheelInterstitialUnitId);
        a.line("rewardedVideoUnit", s.rewardedVideoUnitId);
        a.number("loadSeconds", 0.0, 60.0, s.adLoadSeconds);
        a.number("videoSeconds", 1.0, 60.0, s.adVideoSeconds);
        a.flag("failToLoad", s.adsFailToLoad);
        a.warnUnknown();
    }
    // Must come after window and ads were asked for above, or both would be reported as unknown
    // keys.
    top.warnUnknown();
    // With width = 100 under [window] in s.toml, the line becomes "s.toml: window.width must be a
    // whole number from 180 to 8192, not 100 (left out)".
    for (auto& problem : problems) loaded.warnings.push_back(file.string() + ": " + std::move(problem));
    return loaded;
}

// Whatever the file does not set, or a flag has given, keeps the value program came in with.
void applySettingsFile(const Settings& file, const FlagGiven& given, ProgramSettings& program) {
    const auto take = [](const auto& fromFile, auto& into) -> std::function<void()> {
        // Holds references to both sides, so it must run while file and program are alive; the
        // loop below does so within this call.
        return [&fromFile, &into] {
            if (fromFile) into = *fromFile;
        };
    };
    MainScreenSettings& screen = program.screen;
    HouseAdsOptions& ads = program.houseAds;
    // Every setting once: the flag that gives it on the command line (none where only the file
    // can), and the file's value taken where the program keeps it.
    const std::pair<std::string_view, std::function<void()>> settings[] = {
        {"--cheat-mode", take(file.cheatMode, screen.cheatMode)},
        {"--no-ads", take(file.noAds, screen.noAds)},
        {"--volume", take(file.volume, program.volume)},
        {"", take(file.notifications, program.notifications)},
        {"--time-server", take(file.timeServer, screen.timeServerUrl)},
        {"--width", take(file.width, program.window.width)},
        {"--height", take(file.height, program.window.height)},
        {"--ad-load-seconds", take(file.adLoadSeconds, ads.loadSeconds)},
        {"--ads-fail-to-load", take(file.adsFailToLoad, ads.failToLoad)},
        {"--ad-video-seconds", take(file.adVideoSeconds, ads.videoSeconds)},
        {"", take(file.storeLink, screen.storePageLink)},
        {"", take(file.shareLink, screen.storeWebLink)},
        {"", take(file.adAppId, screen.adAppId)},
        {"", take(file.interstitialUnitId, screen.interstitialUnitId)},
        {"", take(file.wheelInterstitialUnitId, screen.wheelInterstitialUnitId)},
        {"", take(file.rewardedVideoUnitId, screen.rewardedVideoUnitId)},
    };
    // An empty name means that no flag can give the setting, so the file's value is taken whenever
    // there is one. With volume = 0.8 in the file and --volume given, that entry is skipped and
    // program.volume stays.
    for (const auto& [flag, apply] : settings)
        if (flag.empty() || !given(flag)) apply();
}

} // namespace glim
