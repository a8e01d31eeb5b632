#pragma once
// The rating prompt: asks whether the player likes the game, sends a happy player to the store
// page and lets an unhappy one say so. The spin evaluation opens it with Rate; the windows'
// buttons run the other operations.
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace glim {

class NoticeModal;
class SceneObject;

class Rater : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Rater"; }

    // Shows the rater and its rateWindow.
    void Rate();
    void ShowReviewPanel();
    // The player goes to rate: never asked again, and the store page is opened.
    void Review();
    void NotNow();
    void ShowFeedbackPanel();
    void Feedback();

    // ---- Set with the scene ------------------------------------------------------------------
    SceneObject* feedbackWindow = nullptr;
    SceneObject* rateWindow = nullptr;
    SceneObject* reviewWindow = nullptr;
    // The store page, a setting; only an http, https or market link is opened.
    std::string storePageLink = "market://details?id=com.glimmerhold.gamble";
    // Says so when the store page cannot be opened; may be left out.
    NoticeModal* notice = nullptr;

private:
    void openStorePage();
};

} // namespace glim
