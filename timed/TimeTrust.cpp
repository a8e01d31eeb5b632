/*
 * Judges a time server's answer against two kinds of evidence. judge() measures it against run_
 * once this run has a trusted anchor; before that, judgeAtStart() weighs it against the saved pair
 * and the device's clock, and may park it in held_ for the next answer to confirm. Judging never
 * sets the anchor: the caller has to pass a trusted time to trust(), and until then every answer
 * is judged as a first one. Nothing here writes saved_ except setSaved().
 */
#include "timed/TimeTrust.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace glim {
namespace {

// "3 days", "5 hours", "2 minutes", "40 seconds": the size of a disagreement, for the log.
std::string describe(TimeSpan span) {
    // The sign is dropped here, so the callers add "ahead" or "behind" themselves.
    const TimeSpan size = span.duration();
    const auto count = [](double value, std::string_view unit) {
        return std::to_string(static_cast<std::int64_t>(value)) + " " + std::string(unit);
    };
    // A unit is used only from two upward: 90 minutes is 1.5 hours, so it reads "90 minutes". The
    // cast in count drops the fraction.
    if (size.totalDays() >= 2.0) return count(size.totalDays(), "days");
    if (size.totalHours() >= 2.0) return count(size.totalHours(), "hours");
    if (size.totalMinutes() >= 2.0) return count(size.totalMinutes(), "minutes");
    return count(size.totalSeconds(), "seconds");
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "12x" is
    // refused only because end falls short of the text's end.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

TimeTrust::Judgement trusted(DateTime time) { return {TimeTrust::Verdict::Trusted, {}, time}; }

} // namespace

std::optional<TimeTrust::Saved> TimeTrust::parseSaved(std::string_view text) {
    // The split is at the first space; a second one lands in the device part, where parseInt
    // refuses it.
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto server = parseInt(text.substr(0, space));
    const auto device = parseInt(text.substr(space + 1));
    if (!server || !device) return std::nullopt;
    // Out of the calendar's range: not a time this game wrote.
    constexpr std::int64_t kYear9999Ms = 253'402'300'799'999;
    constexpr std::int64_t kYear1Ms = -62'135'596'800'000;
    for (const std::int64_t ms : {*server, *device})
        if (ms < kYear1Ms || ms > kYear9999Ms) return std::nullopt;
    return Saved{DateTime::fromUnixMilliseconds(*server), DateTime::fromUnixMilliseconds(*device)};
}

std::string TimeTrust::formatSaved(const Saved& saved) {
    return std::to_string(saved.server.toUnixMilliseconds()) + " " + std::to_string(saved.device.toUnixMilliseconds());
}

DateTime TimeTrust::Anchor::at(double now) const { return time.addSeconds(now - monotonic); }

TimeTrust::Judgement TimeTrust::judge(DateTime answer, double monotonic, DateTime deviceNow) {
    if (!run_) return judgeAtStart(answer, monotonic, deviceNow);
    const DateTime now = run_->at(monotonic);
    if (answer < now - kSkew) return {Verdict::Untrusted, describe(now - answer) + " behind the trusted clock", {}};
    if (answer > now + kSkew)
        return {Verdict::Untrusted, describe(answer - now) + " ahead of the time that passed since the last trusted answer", {}};
    return trusted(std::max(answer, now));
}

TimeTrust::Judgement TimeTrust::judgeAtStart(DateTime answer, double monotonic, DateTime deviceNow) {
    const auto devicePassed = [&](const Saved& saved) {
        // A wall clock set back says nothing passed, not that time went backwards.
        const TimeSpan passed = deviceNow - saved.device;
        return passed < TimeSpan() ? TimeSpan() : passed;
    };
    const bool beforeSaved = saved_ && answer < saved_->server - kSkew;
    // Only the device clock's progress since the save counts, so a constant error cancels out:
    // saved server 10:00 with device 10:05, and a device now at 12:05, suggest 12:00.
    const DateTime suggested = saved_ ? saved_->server + devicePassed(*saved_) : deviceNow;

    if (held_) {
        // Copied before the reset, because a held answer gets one chance to be confirmed. If the
        // new answer disagrees, it goes through the first-answer checks below and may be held in
        // its place.
        const Anchor held = *held_;
        held_.reset();
        const TimeSpan off = answer - held.at(monotonic);
        // A confirmed jump ahead is trusted whatever the device's clock says.
        if (off.duration() <= kSkew) {
            // Two answers agree. Going back behind the save needs the device's word too.
            if (beforeSaved && (answer - deviceNow).duration() > kStartSlack)
                return {Verdict::Untrusted,
                        describe(saved_->server - answer) + " before the last trusted time, and the device's clock disagrees", {}};
            // Confirmed behind the save: it was the save that was wrong.
            return trusted(beforeSaved || !saved_ ? answer : std::max(answer, saved_->server));
        }
    }
    std::string reason;
    if (beforeSaved) reason = describe(saved_->server - answer) + " before the last trusted time";
    else if ((answer - suggested).duration() > kStartSlack)
        reason = describe(answer - suggested) + (answer > suggested ? " ahead of" : " behind") +
                 " what the device's clock suggests";
    if (reason.empty()) return trusted(saved_ ? std::max(answer, saved_->server) : answer);
    // The monotonic reading is kept too, so the next answer is compared with this one plus the
    // time passed in between.
    held_ = Anchor{answer, monotonic};
    return {Verdict::Held, reason + "; held until a second answer confirms it", {}};
}

// Takes the time without checking it. From here on judge() looks only at this anchor, not at the
// saved pair or the device's clock.
void TimeTrust::trust(DateTime time, double monotonic) {
    run_ = Anchor{time, monotonic};
    held_.reset();
}

} // namespace glim
