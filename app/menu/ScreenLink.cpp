/*
 * Connects menu buttons to screens through a shared table of named openers, looked up at each
 * press, so an opener may be installed after the button has started.
 */
#include "app/menu/ScreenLink.h"

#include <map>

#include "app/AppLog.h"

namespace {

std::map<std::string, std::function<void()>>& Openers() {
    static std::map<std::string, std::function<void()>> openers;
    return openers;
}

}  // namespace

void ScreenLink::SetOpener(const std::string& name, std::function<void()> open) {
    Openers()[name] = std::move(open);
}

void ScreenLink::Start() {
    if (platform::Button* b = button.Get()) {
        // Removing first keeps a repeated Start from opening the screen twice.
        b->onClick.RemoveListeners(*this);
        b->onClick.AddListener(this, &ScreenLink::Open);
    }
}

void ScreenLink::Open() {
    const auto found = Openers().find(screen);
    if (found == Openers().end() || !found->second) {
        AppLog::Error("ScreenLink: no screen '" + screen + "' in this program");
        return;
    }
    found->second();
}
