// The rating prompt: three small windows over the reels, one at a time.
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ModalLayer.h"
#include "platform/Text.h"
#include "scene/MainScreenParts.h"
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"
#include "services/Rater.h"

namespace glim {

namespace {

SceneObject& buildWindow(SceneObject& rater, std::string name, std::string title, std::string text) {
    // Its bottom stops over the line under the reels, so that line is not left half covered.
    SceneObject& window = place(rater, std::move(name), {540.0f, 1130.0f}, {900.0f, 580.0f});
    addPopupFrame(window, "title", std::move(title), 56.0f);
    addText(place(window, "text", {0.0f, 40.0f}, {760.0f, 140.0f}), std::move(text), 40.0f, kWhite);
    window.setActive(false);
    return window;
}

Button& windowButton(SceneObject& window, std::string name, float x, float y, std::string label) {
    // 240 wide: three in a row keep 70 clear of the window's rim. The words keep off the pill's
    // rounded ends.
    SceneObject& object = place(window, std::move(name), {x, y}, {240.0f, 110.0f});
    Button& button = addButton(object, art("panel/bet", 240, 110));
    addText(place(object, "label", {0.0f, 0.0f}, {190.0f, 90.0f}), std::move(label), 42.0f, kWhite).bestFit = true;
    return button;
}

} // namespace

void buildRaterScreen(ModalLayer& modals, SlotMachine& game, const std::string& storePageLink) {
    // The rater shows while one of its windows is up; Rate opens it.
    SceneObject& rating = modals.object().createChild("rater");
    Rater& rater = rating.addComponent<Rater>();
    if (!storePageLink.empty()) rater.storePageLink = storePageLink;
    rater.notice = game.noticeModal;

    SceneObject& rate = buildWindow(rating, "rateWindow", "Enjoying Glimmerhold?", "Do you like the game so far?");
    windowButton(rate, "yesButton", -260.0f, -160.0f, "Yes!").onClick.addListener([&rater] { rater.ShowReviewPanel(); });
    windowButton(rate, "noButton", 0.0f, -160.0f, "Not really").onClick.addListener([&rater] { rater.ShowFeedbackPanel(); });
    windowButton(rate, "closeButton", 260.0f, -160.0f, "Not now").onClick.addListener([&rater] { rater.NotNow(); });

    SceneObject& review = buildWindow(rating, "reviewWindow", "Rate Glimmerhold",
                                      "Would you rate us in the store?\nIt helps a lot.");
    windowButton(review, "reviewButton", -160.0f, -160.0f, "Rate now").onClick.addListener([&rater] { rater.Review(); });
    windowButton(review, "closeButton", 160.0f, -160.0f, "Not now").onClick.addListener([&rater] { rater.NotNow(); });

    SceneObject& feedback = buildWindow(rating, "feedbackWindow", "Sorry to hear that",
                                        "Thank you for telling us.\nWe keep making the game better.");
    windowButton(feedback, "feedbackButton", -160.0f, -160.0f, "OK").onClick.addListener([&rater] { rater.Feedback(); });
    windowButton(feedback, "closeButton", 160.0f, -160.0f, "Not now").onClick.addListener([&rater] { rater.NotNow(); });

    rater.rateWindow = &rate;
    rater.reviewWindow = &review;
    rater.feedbackWindow = &feedback;
    // Escape is "not now", whichever window is up.
    modals.setCloser(rating, [&rater] { rater.NotNow(); });
    rating.setActive(false);
    game.rater = &rater;
}

} // namespace glim
