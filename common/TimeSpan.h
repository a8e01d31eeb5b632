#pragma once
// A signed duration in 100-nanosecond ticks. Components and totals behave like the .NET type the
// game's data and timers were written against: components carry the span's sign, days are whole
// days truncated toward zero, and hours/minutes/seconds exclude the larger units.
#include <compare>
#include <cstdint>

namespace glim {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest whole millisecond, halves away from zero, as the .NET versions the
    // game's timers were tuned on do. NaN is a programmer error (reads as zero); values beyond the
    // 64-bit tick range saturate.
    static TimeSpan fromDays(double days);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMilliseconds(double milliseconds);
    // Whole units, each of any sign, summed: fromParts(0, 1, 30, 0) is an hour and a half.
    static constexpr TimeSpan fromParts(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
        return TimeSpan(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                        seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond);
    }
    static constexpr TimeSpan zero() { return TimeSpan(); }

    [[nodiscard]] constexpr std::int64_t ticks() const { return ticks_; }

    [[nodiscard]] constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    [[nodiscard]] constexpr int hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
    [[nodiscard]] constexpr int minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
    [[nodiscard]] constexpr int seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    [[nodiscard]] constexpr int milliseconds() const {
        return static_cast<int>((ticks_ / kTicksPerMillisecond) % 1000);
    }

    [[nodiscard]] double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    [[nodiscard]] double totalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    [[nodiscard]] double totalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    [[nodiscard]] double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    [[nodiscard]] double totalMilliseconds() const {
        return static_cast<double>(ticks_) / kTicksPerMillisecond;
    }

    // The length without its sign.
    [[nodiscard]] constexpr TimeSpan duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    std::int64_t ticks_ = 0;
};

} // namespace glim
