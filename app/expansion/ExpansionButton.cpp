/*
 * Sets up a button from an expansion's name: Init parses it for the enum value and uses the same
 * raw text to find the thumbnail.
 */
#include "app/expansion/ExpansionButton.h"

#include "app/AppLog.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

std::string ExpansionButton::ThumbnailPath(const std::string& expansionName) {
    return "ExpansionsThumbs/Proto/expansionThumb_" + expansionName;
}

void ExpansionButton::Init(const std::string& expansionName) {
    if (auto parsed = ZEV::Rules::EnumFromName<ZEV::Rules::Expansion>(expansionName)) {
        expansion = *parsed;
    } else {
        AppLog::Warning("ExpansionButton: '" + expansionName + "' names no expansion");
    }
    const platform::GameObject* thumbnail =
        platform::Resources::Load<platform::GameObject>(ThumbnailPath(expansionName));
    if (!thumbnail) {
        AppLog::Warning("ExpansionButton: no thumbnail '" + ThumbnailPath(expansionName) + "'");
        return;
    }
    // Without a slot the thumbnail goes under the button's own node. Nothing here removes an
    // earlier one, so a second Init adds another.
    platform::Object::Instantiate(*thumbnail, expansionSlot ? expansionSlot.Get() : &gameObject());
}
