/*
 * Moves the player through three windows: the first question leads to either the review or the
 * feedback window, and each ending deactivates the whole rater object. Of these paths only Review
 * stores anything.
 */
#include "services/Rater.h"

#include <cassert>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Share.h"
#include "rules/PrefKeys.h"
#include "services/NoticeModal.h"

namespace glim {

namespace {

void show(SceneObject* window, bool shown) {
    if (window) window->setActive(shown);
}

} // namespace

void Rater::Rate() {
    // Where asserts are compiled out, a missing window is simply skipped by show.
    assert(rateWindow && "Rater: rateWindow not set by the scene");
    object().setActive(true);
    show(rateWindow, true);
}

void Rater::ShowReviewPanel() {
    show(rateWindow, false);
    show(reviewWindow, true);
}

void Rater::Review() {
    show(reviewWindow, false);
    // Stored before the link is tried, so a store page that fails to open still counts as rated.
    engine().prefs().setString(PrefKeys::hasRated, PrefKeys::kTrue);
    object().setActive(false);
    openStorePage();
}

void Rater::NotNow() {
    show(reviewWindow, false);
    show(rateWindow, false);
    show(feedbackWindow, false);
    object().setActive(false);
}

void Rater::ShowFeedbackPanel() {
    show(feedbackWindow, true);
    show(rateWindow, false);
}

void Rater::Feedback() {
    show(feedbackWindow, false);
    object().setActive(false);
}

// A rejected link and a failed opening share one path: both are logged and, if a notice is set,
// shown to the player with the error text.
void Rater::openStorePage() {
    // A link from the settings file is outside input: it goes nowhere unless it is a web or
    // store link, never to a program or a local file.
    const Result<void> opened = isOpenableLink(storePageLink)
                                    ? engine().share().openLink(storePageLink)
                                    : Result<void>(fail("the store link is not an http, https or market link"));
    if (opened) return;
    Log::warning("rater", "store page not opened: " + opened.error());
    if (notice) notice->show("Store page", "The store page could not be opened:\n" + opened.error());
}

} // namespace glim
