#pragma once
// The layer over the main screen that every modal and popup lives on. Its children are the
// modals; it follows which are active, so whoever opens or closes one just calls setActive:
//  - a panel (a full screen such as the map or the trophies) closes every other open panel;
//  - anything else is a popup: it covers what is open and closes nothing;
//  - open popups stay above open panels, and among each kind the last opened is on top;
//  - while anything is open, a dimmed backdrop lies right under the top one and takes the
//    taps meant for what is beneath it (the main screen and the modals under the top one).
// Children made at run time (a reward popup built from its template) are popups.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/KeyHandler.h"

namespace glim {

class SceneObject;

class ModalLayer : public Component, public KeyHandler {
public:
    [[nodiscard]] std::string_view typeName() const override { return "ModalLayer"; }

    // Makes the layer's object (full canvas, at the origin) under parent with its backdrop.
    // The layer must be parent's last child to draw above the rest of the screen.
    static ModalLayer& create(SceneObject& parent, std::string name = "modals");

    // Marks a child as a panel. close is how Escape closes it (see closeTop).
    void addPanel(SceneObject& modal, std::function<void()> close = {});
    // How Escape closes a modal when clicking its close button is not the way.
    void setCloser(SceneObject& modal, std::function<void()> close);

    [[nodiscard]] bool anyOpen() const { return !open_.empty(); }
    // The open modal on top, or nothing.
    [[nodiscard]] SceneObject* top() const { return open_.empty() ? nullptr : open_.back(); }
    [[nodiscard]] const std::vector<SceneObject*>& openModals() const { return open_; }
    [[nodiscard]] SceneObject& backdrop() const { return *backdrop_; }

    // Closes the top modal as its player would: its closer if it has one, else a click on its
    // active "closeButton" (which does nothing while the button is not interactable), else it
    // is hidden. False when nothing is open.
    bool closeTop();

    void onChildActiveChanged(SceneObject& child) override;
    // Escape closes the top modal.
    void onKey(const KeyEvent& event) override;

private:
    struct Entry {
        SceneObject* object = nullptr;
        bool panel = false;
        std::function<void()> close;
    };

    Entry* entryOf(const SceneObject& modal);
    [[nodiscard]] bool isOpen(const SceneObject& child) const;
    void arrange();

    std::vector<Entry> entries_;
    std::vector<SceneObject*> open_;  // bottom to top
    SceneObject* backdrop_ = nullptr;
    // Set while the layer itself opens, closes or moves children, whose news it already knows.
    bool arranging_ = false;
};

} // namespace glim
