#include "platform/ModalLayer.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace glim {
namespace {

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};

// The nearest active button of that name in the subtree, breadth first, so a window's own close
// button wins over one deeper inside it.
Button* buttonOf(SceneObject& modal, std::string_view name) {
    std::vector<SceneObject*> level{&modal};
    while (!level.empty()) {
        std::vector<SceneObject*> next;
        for (SceneObject* o : level) {
            if (o != &modal && o->name() == name && o->activeInHierarchy())
                if (auto* button = o->getComponent<Button>()) return button;
            for (const auto& c : o->children())
                if (c->activeSelf() && !c->isDestroyed()) next.push_back(c.get());
        }
        level.swap(next);
    }
    return nullptr;
}

} // namespace

ModalLayer& ModalLayer::create(SceneObject& parent, std::string name) {
    SceneObject& object = parent.createChild(std::move(name));
    ModalLayer& layer = object.addComponent<ModalLayer>();
    layer.arranging_ = true;
    SceneObject& backdrop = object.createChild("backdrop");
    backdrop.setLocalPosition({Engine::kCanvasSize.x / 2.0f, Engine::kCanvasSize.y / 2.0f, 0.0f});
    backdrop.setSize(Engine::kCanvasSize);
    // A plain rectangle in its tint that is a raycast target: it swallows the taps.
    backdrop.addComponent<Image>().setColor(kDim);
    backdrop.setActive(false);
    layer.backdrop_ = &backdrop;
    layer.arranging_ = false;
    return layer;
}

ModalLayer::Entry* ModalLayer::entryOf(const SceneObject& modal) {
    for (Entry& e : entries_)
        if (e.object == &modal) return &e;
    return nullptr;
}

void ModalLayer::addPanel(SceneObject& modal, std::function<void()> close) {
    if (Entry* e = entryOf(modal)) {
        e->panel = true;
        e->close = std::move(close);
        return;
    }
    entries_.push_back({&modal, true, std::move(close)});
}

void ModalLayer::setCloser(SceneObject& modal, std::function<void()> close) {
    if (Entry* e = entryOf(modal)) {
        e->close = std::move(close);
        return;
    }
    entries_.push_back({&modal, false, std::move(close)});
}

bool ModalLayer::isOpen(const SceneObject& child) const {
    return &child != backdrop_ && child.parent() == &object() && child.activeSelf() && !child.isDestroyed();
}

void ModalLayer::onChildActiveChanged(SceneObject& child) {
    if (arranging_ || &child == backdrop_) return;
    const bool opened = isOpen(child) && std::find(open_.begin(), open_.end(), &child) == open_.end();
    if (child.isDestroyed()) {
        // Gone for good: forget it, so a later object at the same address starts fresh.
        std::erase_if(entries_, [&child](const Entry& e) { return e.object == &child; });
    }
    std::erase_if(open_, [this](SceneObject* o) { return !isOpen(*o); });
    if (opened) {
        const Entry* entry = entryOf(child);
        const bool panel = entry && entry->panel;
        if (panel) {
            // A panel replaces the panel that was open; the popups over it stay.
            std::vector<SceneObject*> others;
            for (SceneObject* o : open_)
                if (const Entry* e = entryOf(*o); e && e->panel) others.push_back(o);
            arranging_ = true;
            for (SceneObject* o : others) o->setActive(false);
            arranging_ = false;
            std::erase_if(open_, [this](SceneObject* o) { return !isOpen(*o); });
            // Under the lowest open popup.
            auto at = std::find_if(open_.begin(), open_.end(), [this](SceneObject* o) {
                const Entry* e = entryOf(*o);
                return !(e && e->panel);
            });
            open_.insert(at, &child);
        } else {
            open_.push_back(&child);
        }
    }
    arrange();
}

void ModalLayer::arrange() {
    arranging_ = true;
    SceneObject& self = object();
    // The open ones go last, in order, and the backdrop right under the top one.
    for (SceneObject* o : open_) o->setSiblingIndex(self.children().size());
    backdrop_->setActive(!open_.empty());
    if (!open_.empty()) backdrop_->setSiblingIndex(self.children().size() - 2);
    arranging_ = false;
}

bool ModalLayer::closeTop() {
    SceneObject* modal = top();
    if (!modal) return false;
    if (const Entry* e = entryOf(*modal); e && e->close) {
        // A copy: the closer may change the list of closers.
        const std::function<void()> close = e->close;
        close();
    } else if (Button* button = buttonOf(*modal, "closeButton")) {
        // A close button that is off for now (mid-animation, say) keeps the modal open.
        button->click();
    } else if (Button* collect = buttonOf(*modal, "collectButton")) {
        // A reward's only way out is taking it: hiding the popup would lose the reward.
        collect->click();
    } else {
        modal->setActive(false);
    }
    return true;
}

void ModalLayer::onKey(const KeyEvent& event) {
    if (event.down && event.key == Key::Escape) closeTop();
}

} // namespace glim
