#pragma once
// Whether a time server's answer can be believed, judged only from what the game knows without
// it: the last trusted time (kept in the save beside the device's wall clock at that moment)
// and, within a run, the monotonic time passed since the last trusted answer.
//
// - Within a run, an answer is trusted when it lies within kSkew of the trusted clock: it can
//   neither go back nor run ahead of the time that passed. The clock never steps back for one.
// - At start, nothing in this run can vouch for a jump. An answer is trusted when it is not
//   before the saved trusted time (less kSkew) and within kStartSlack of what the device's wall
//   clock says passed since then (on a first launch: of the wall clock itself). Any other answer
//   is held until a second answer confirms it (agrees with it, plus the time passed, within
//   kSkew). A confirmed answer before the saved trusted time is trusted only when the device's
//   wall clock agrees with it: then it was the saved time that was wrong.
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/TimeSpan.h"

namespace glim {

class TimeTrust {
public:
    // Server skew and request latency.
    static constexpr TimeSpan kSkew = TimeSpan::fromParts(0, 0, 1, 0);
    // How far a first answer of a run may be from what the device's clocks suggest.
    static constexpr TimeSpan kStartSlack = TimeSpan::fromParts(0, 1, 0, 0);

    enum class Verdict { Trusted, Held, Untrusted };
    struct Judgement {
        Verdict verdict = Verdict::Untrusted;
        // Why an answer is not trusted; empty when it is.
        std::string reason;
        // Trusted: the time the clock takes. The answer, or the trusted time when the answer is
        // a little behind it (within kSkew), so the clock never steps back behind what it has
        // shown or stored.
        DateTime time{};
    };

    // The last trusted time and the device's wall clock when it was trusted.
    struct Saved {
        DateTime server;
        DateTime device;
    };
    // "<server ms> <device ms>", both since 1970 UTC.
    [[nodiscard]] static std::optional<Saved> parseSaved(std::string_view text);
    [[nodiscard]] static std::string formatSaved(const Saved& saved);

    void setSaved(std::optional<Saved> saved) { saved_ = saved; }

    // Judges an answer received at a monotonic reading, with the device's wall clock now. A held
    // answer is remembered for the next one to confirm.
    [[nodiscard]] Judgement judge(DateTime answer, double monotonic, DateTime deviceNow);

    // The clock is trusted at time at that monotonic reading (an answer judged trusted, or the
    // developer moving the clock). Later answers of the run are judged against it.
    void trust(DateTime time, double monotonic);

private:
    struct Anchor {
        DateTime time;
        double monotonic = 0.0;
        [[nodiscard]] DateTime at(double now) const;
    };

    [[nodiscard]] Judgement judgeAtStart(DateTime answer, double monotonic, DateTime deviceNow);

    std::optional<Saved> saved_;
    std::optional<Anchor> run_;
    std::optional<Anchor> held_;
};

} // namespace glim
