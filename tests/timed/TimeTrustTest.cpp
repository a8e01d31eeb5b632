// Which time server answers the game believes: within a run only what the monotonic time
// allows, at start what agrees with the save and the device's clock, or what a second answer
// confirms.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "timed/TimeTrust.h"

namespace glim {
namespace {

using Verdict = TimeTrust::Verdict;

// Each test gives TimeTrust a starting point and then passes it server answers together with a
// monotonic time and the device's clock. After trust() an answer is measured against the monotonic
// time passed since then. Without it, the answer is compared with the saved pair of times and the
// device's clock, and one that does not fit is held until a second answer arrives. Judging changes
// what the object remembers, so every case starts with a new one.
const DateTime kTrusted = DateTime::fromDate(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Utc);

TEST(TimeTrust, WithinARunAnAnswerMustAgreeWithTheTimePassed) {
    struct Case {
        const char* name;
        // How far the answer lies from the trusted time plus the ten minutes that passed; a
        // negative value is behind.
        TimeSpan offFromPassed;
        Verdict verdict;
    };
    // The skew of 60 seconds is inclusive either way. The far dates are written as differences
    // from kTrusted, so that adding them back lands ten minutes after the date named, which for
    // year 9999 is still inside the date range.
    const Case cases[] = {
        {"exactly the time passed", TimeSpan(), Verdict::Trusted},
        {"a minute ahead, the skew", TimeSpan::fromSeconds(60), Verdict::Trusted},
        {"a minute behind, the skew", TimeSpan::fromSeconds(-60), Verdict::Trusted},
        {"just past the skew ahead", TimeSpan::fromSeconds(61), Verdict::Untrusted},
        {"just past the skew behind", TimeSpan::fromSeconds(-61), Verdict::Untrusted},
        {"a day ahead: another weekday", TimeSpan::fromDays(1), Verdict::Untrusted},
        {"an hour back", TimeSpan::fromHours(-1), Verdict::Untrusted},
        {"to year 9999", DateTime::fromDate(9999, 12, 31) - kTrusted, Verdict::Untrusted},
        {"to 1970", DateTime::fromUnixMilliseconds(0) - kTrusted, Verdict::Untrusted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeTrust trust;
        // The second argument is monotonic seconds: 100 here and 700 in the call below make the
        // ten minutes.
        trust.trust(kTrusted, 100.0);
        // Ten minutes of monotonic time later, whatever the device's wall clock says.
        const auto judged = trust.judge(kTrusted.addMinutes(10) + c.offFromPassed, 700.0, DateTime::fromDate(2001, 1, 1));
        EXPECT_EQ(judged.verdict, c.verdict) << judged.reason;
        EXPECT_EQ(judged.reason.empty(), c.verdict == Verdict::Trusted);
        // The clock takes an answer ahead of it and never steps back for one behind it.
        if (c.verdict == Verdict::Trusted) {
            // An answer one minute behind is trusted but gives 12:10 and not 12:09, while one a
            // minute ahead gives 12:11.
            EXPECT_EQ(judged.time, std::max(kTrusted.addMinutes(10), kTrusted.addMinutes(10) + c.offFromPassed));
        }
    }
}

TEST(TimeTrust, AtStartAnAnswerAgreesWithTheSaveAndTheDeviceOrWaitsForASecond) {
    // Saved a day ago by the device's clock.
    const TimeTrust::Saved saved{kTrusted, kTrusted};
    const DateTime device = kTrusted.addDays(1);
    struct Case {
        const char* name;
        // No value means a first launch, where only the device's clock is left to compare with.
        std::optional<TimeTrust::Saved> saved;
        DateTime answer;
        Verdict verdict;
    };
    // The slack at start is 60 minutes inclusive, much wider than the skew within a run. An answer
    // that does not fit is Held and not Untrusted, because a second one may still confirm it.
    const Case cases[] = {
        {"a day later, as the device says", saved, device, Verdict::Trusted},
        {"within the slack ahead", saved, device.addMinutes(60), Verdict::Trusted},
        {"past the slack ahead", saved, device.addMinutes(61), Verdict::Held},
        {"within the slack behind", saved, device.addMinutes(-60), Verdict::Trusted},
        {"a year ahead", saved, device.addDays(365), Verdict::Held},
        {"year 9999", saved, DateTime::fromDate(9999, 12, 31), Verdict::Held},
        {"just before the save, within the skew", saved, kTrusted.addSeconds(-60), Verdict::Held},
        {"1970", saved, DateTime::fromUnixMilliseconds(0), Verdict::Held},
        {"a first launch on the device's time", std::nullopt, device.addMinutes(30), Verdict::Trusted},
        {"a first launch far from the device", std::nullopt, device.addDays(-400), Verdict::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeTrust trust;
        trust.setSaved(c.saved);
        const auto judged = trust.judge(c.answer, 5.0, device);
        EXPECT_EQ(judged.verdict, c.verdict) << judged.reason;
    }
}

TEST(TimeTrust, ASecondAnswerConfirmsAHeldOneOnlyWhenTheyAgree) {
    const DateTime device = kTrusted.addDays(1);
    const DateTime farAhead = device.addDays(300);
    {
        SCOPED_TRACE("the same server twice, 5 s apart");
        TimeTrust trust;
        trust.setSaved(TimeTrust::Saved{kTrusted, kTrusted});
        ASSERT_EQ(trust.judge(farAhead, 10.0, device).verdict, Verdict::Held);
        // The second answer is five seconds later and so is the monotonic time, so the two agree
        // and the device's clock is overruled.
        EXPECT_EQ(trust.judge(farAhead.addSeconds(5), 15.0, device).verdict, Verdict::Trusted);
    }
    {
        SCOPED_TRACE("a wrong answer, then a right one: the right one stands alone");
        TimeTrust trust;
        trust.setSaved(TimeTrust::Saved{kTrusted, kTrusted});
        ASSERT_EQ(trust.judge(farAhead, 10.0, device).verdict, Verdict::Held);
        // This answer does not match the held one but fits the save and the device, so it needs no
        // confirmation.
        EXPECT_EQ(trust.judge(device, 10.1, device).verdict, Verdict::Trusted);
    }
    {
        SCOPED_TRACE("two answers that disagree: the second is held in its turn");
        TimeTrust trust;
        trust.setSaved(TimeTrust::Saved{kTrusted, kTrusted});
        ASSERT_EQ(trust.judge(farAhead, 10.0, device).verdict, Verdict::Held);
        // Three days of difference in a tenth of a second cannot agree, so the second answer is
        // not trusted merely for coming second.
        EXPECT_EQ(trust.judge(farAhead.addDays(3), 10.1, device).verdict, Verdict::Held);
    }
    {
        SCOPED_TRACE("confirmed before the save: only with the device's clock on its side");
        TimeTrust trust;
        trust.setSaved(TimeTrust::Saved{kTrusted, kTrusted});
        const DateTime past = kTrusted.addDays(-30);
        ASSERT_EQ(trust.judge(past, 10.0, device).verdict, Verdict::Held);
        // The two answers agree, but they lie 30 days before the save and the device's clock
        // stands after it, so the pair is refused.
        EXPECT_EQ(trust.judge(past, 10.0, device).verdict, Verdict::Untrusted);
        // Held again, which shows that the refused pair left nothing behind that could confirm
        // this answer. The device's clock now agrees with it, but going back before the save still
        // takes two answers.
        ASSERT_EQ(trust.judge(past, 10.0, past).verdict, Verdict::Held);
        EXPECT_EQ(trust.judge(past, 10.0, past).verdict, Verdict::Trusted) << "the save was what was wrong";
    }
}

TEST(TimeTrust, TheSavedFormReadsBackAndRefusesWhatItDidNotWrite) {
    // The two times differ by three seconds, so a form that swapped them would not pass.
    const TimeTrust::Saved saved{kTrusted, kTrusted.addSeconds(-3)};
    const auto back = TimeTrust::parseSaved(TimeTrust::formatSaved(saved));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->server, saved.server);
    EXPECT_EQ(back->device, saved.device);
    // The form is exactly two numbers: a single one, a third one, or a word on either side makes
    // the whole text unreadable, and no half of it is kept.
    for (const char* text : {"", "123", "1 2 3", "a 1", "1 b", "99999999999999999 1", "-1 x"}) {
        EXPECT_FALSE(TimeTrust::parseSaved(text).has_value()) << text;
    }
}

} // namespace
} // namespace glim
