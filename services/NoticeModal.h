#pragma once
// A small popup that tells the player what just happened outside the game: a text copied to
// share, a link handed to the desktop, a purchase this edition does not take.
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class Button;
class Text;

class NoticeModal : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "NoticeModal"; }

    // What the buy buttons of the store, the piggy bank and the welcome package say.
    static constexpr std::string_view kNoPaymentTitle = "Just for fun";
    static constexpr std::string_view kNoPaymentText =
        "Glimmerhold takes no payment.\nWin your coins on the reels, the wheel and the daily gifts!";

    void start() override;
    // Opens the popup with these words, over whatever is open.
    void show(std::string_view title, std::string_view message);
    void showNoPayment() { show(kNoPaymentTitle, kNoPaymentText); }
    void close();

    // ---- Set with the scene ------------------------------------------------------------------
    Text* titleText = nullptr;
    Text* messageText = nullptr;
    Button* closeButton = nullptr;
};

} // namespace glim
