#pragma once
// The game clock every timed reward measures against. One shared instance lives for the whole
// run: the first one created is kept and later duplicates remove themselves.
//
// The clock is a time and the engine's monotonic time at which it held that time: it follows
// time passed, not play, so an ad that holds play does not stop it. It raises onTimeChanged at
// most once a frame, when a whole second has passed.
//
// Until a trusted server answer, and again after an unusable answer has reset the clock to the
// zero date, it counts from year 1. holdsServerTime() is the one guard of everything that pays
// or stores a date from the clock. Server answers pass through offerServerTime, which trusts
// only what agrees with what the game already knows (see TimeTrust).
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/DateTime.h"
#include "common/Event.h"
#include "platform/Behaviour.h"
#include "platform/SharedInstance.h"
#include "timed/TimeTrust.h"

namespace glim {

class TimeService : public Behaviour, public SharedInstance<TimeService> {
public:
    TimeService() = default;
    ~TimeService() override;

    [[nodiscard]] std::string_view typeName() const override { return "TimeService"; }


    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    [[nodiscard]] DateTime GetTime() const { return time; }
    // Moves the clock without changing whether it holds a server time (the developer panel). A
    // trusted clock stays trusted at the new time, and answers are judged against it.
    void UpdateTime(DateTime newTime);

    // A server answer. Trusted: the clock holds it, and the save keeps it as the last trusted
    // time. Otherwise nothing changes; the judgement says why.
    TimeTrust::Judgement offerServerTime(DateTime serverTime);
    // Takes a time as trusted without judging it (tests, and a harness that plays the server).
    void applyServerTime(DateTime serverTime);
    // An unusable answer: back to the zero date, which nothing may store state from.
    void resetToZeroTime();
    [[nodiscard]] bool holdsServerTime() const { return holdsServerTime_; }

    // The game clock; the zero date until a time is set.
    DateTime time;
    // Raised with the new time after every tick.
    Event<DateTime> onTimeChanged;
    // Raised with the time whenever the clock becomes trusted at a time (an answer, the
    // developer panel): what stores dates brings them back to it if they lie ahead.
    Event<DateTime> onTrustedTime;

private:
    void setAnchor(DateTime at);
    void saveTrustedTime();

    bool holdsServerTime_ = false;
    bool loadedSaved_ = false;
    TimeTrust trust_;
    // time = anchorTime + whole seconds since anchorMonotonic_.
    DateTime anchorTime_;
    double anchorMonotonic_ = 0.0;
    std::int64_t secondsShown_ = 0;
    // The whole second whose next tick a wake was asked for.
    std::int64_t wakeAskedFor_ = -1;
    // Whole seconds of trusted time since the last time the save was told.
    std::int64_t secondsSinceSaved_ = 0;
};

} // namespace glim
