/*
 * Moves the current first child to the end; a second call would move the next one.
 */
#include "app/reading/CaretFixer.h"

#include "platform/GameObject.h"

void CaretFixer::Init() {
    initialized = true;
    if (gameObject().childCount() > 0) gameObject().GetChild(0)->SetAsLastSibling();
}
