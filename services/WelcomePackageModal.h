#pragma once
// The welcome package: an offer for the first three days after the game first got the server
// time, with its countdown. Its buy button says this edition takes no payment.
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/TimeSpan.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class NoticeModal;
class Text;

class WelcomePackageModal : public Behaviour {
public:
    static constexpr TimeSpan kOfferLength = TimeSpan::fromParts(3, 0, 0, 0);

    [[nodiscard]] std::string_view typeName() const override { return "WelcomePackageModal"; }
    // Binds the buttons and follows the game clock from now on.
    void start() override;

    void close();
    // The countdown to "startingDate" plus three days, at this time of the game clock.
    void updateTime(DateTime time);
    // "Offer will expire in 2 days and 05:03:09", or "Offer Expired" once it is below zero.
    [[nodiscard]] static std::string countdownText(TimeSpan remaining);

    // ---- Set with the scene ------------------------------------------------------------------
    Text* timeLeftText = nullptr;
    Button* closeButton = nullptr;
    Button* buyButton = nullptr;
    NoticeModal* notice = nullptr;
};

} // namespace glim
