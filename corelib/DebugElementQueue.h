/*
 * Adds reporting to the queue by overriding its three virtual operations. Each override calls its
 * callback first and then the base version by qualified name, because an unqualified call would
 * recurse. Elements are therefore printed in the order they are enqueued, even while earlier ones
 * still wait for delivery.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "corelib/ElementQueue.h"

namespace StudioBrisvane::Nexo {

// An ElementQueue that reports every element as it is enqueued and every clearance change,
// each before the queue acts on it.
template <typename T>
class DebugElementQueue : public ElementQueue<T> {
public:
    using ElementPrinter = std::function<void(const T&)>;
    using StateChangedCallback = std::function<void(const std::string&)>;
    using typename ElementQueue<T>::Handler;

    DebugElementQueue(ElementPrinter elementPrinter, StateChangedCallback stateChangedCallback)
        : elementPrinter_(std::move(elementPrinter)), stateChangedCallback_(std::move(stateChangedCallback)) {}

    // The initial clearance is set by the base constructor and is not reported.
    DebugElementQueue(ElementPrinter elementPrinter, StateChangedCallback stateChangedCallback,
                      Handler dequeuingFunc, bool giveClearance)
        : ElementQueue<T>(std::move(dequeuingFunc), giveClearance),
          elementPrinter_(std::move(elementPrinter)),
          stateChangedCallback_(std::move(stateChangedCallback)) {}

    void EnqueueElement(T element) override {
        // Must come before the move below, which may leave element emptied. If the printer throws,
        // the element is not enqueued.
        if (elementPrinter_) elementPrinter_(element);
        ElementQueue<T>::EnqueueElement(std::move(element));
    }

    void GiveClearance() override {
        if (stateChangedCallback_) stateChangedCallback_("GiveClearance");
        ElementQueue<T>::GiveClearance();
    }

    void RevokeClearance() override {
        if (stateChangedCallback_) stateChangedCallback_("RevokeClearance");
        ElementQueue<T>::RevokeClearance();
    }

private:
    // Either callback may be empty; it is then skipped.
    ElementPrinter elementPrinter_;
    StateChangedCallback stateChangedCallback_;
};

}  // namespace StudioBrisvane::Nexo
