/*
 * Fills one promotion entry from its table row: the store link, the two pictures and the colours.
 * Cached pictures older than the row's version are cleared before the loads start, and the new
 * version is stored once a picture has come from the network. The load callbacks also advance the
 * manager's counter, on which its loading indicator depends.
 */
#include "app/promo/CrossPromoGraphicSlot.h"

#include "app/AppLog.h"
#include "app/SettingsStore.h"
#include "app/ShellHooks.h"
#include "app/StoredKeys.h"
#include "app/promo/CrossPromoManager.h"
#include "app/promo/PictureLoader.h"
#include "app/startup/StartupRules.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace {

// A colour text that does not parse leaves the element as it is.
template <class G>
void Tint(const platform::Ref<G>& graphic, const std::string& hex) {
    if (!graphic) return;
    // The table holds the digits without "#", so it is added here; the element keeps its own
    // alpha.
    if (auto color = CrossPromoTable::ParseHtmlColor("#" + hex, graphic->color.a)) {
        graphic->color = *color;
    } else {
        AppLog::Warning("CrossPromoGraphicSlot: '" + hex + "' is not a colour");
    }
}

}  // namespace

void CrossPromoGraphicSlot::InitGraphic(const CrossPromoSlotStrings& strings,
                                        CrossPromoManager& crossPromoManager) {
    platform::Debug::Log("CrossPromoGraphicSlot: " + strings.title + " " + strings.bgTextureUrl + " " +
                         strings.iconTextureUrl);
    if (button) {
        // The listener needs its own copy, since the row is only borrowed for this call.
        const std::string store = strings.androidCallbackUrl;
        button->onClick.AddListener(*this, [store] {
            if (StartupRules::IsWebAddress(store)) {
                Shell::OpenURL(store);
            } else if (!store.empty()) {
                AppLog::Warning("CrossPromoGraphicSlot: '" + store + "' is not a web address; not opened");
            }
        });
    }

    const std::optional<int> version = CrossPromoTable::Version(strings.versionNumber);
    if (!version)
        AppLog::Warning("CrossPromoGraphicSlot: version '" + strings.versionNumber + "' of " + strings.title +
                        " is not a number");
    // An unreadable version counts as 0, so it clears the cache only if the stored number is
    // negative.
    const int rowVersion = version.value_or(0);
    ISettingsStore& store = AppSettings::Store();
    // With 2 stored and 3 in the row both cached pictures go; with 3 and 3 they stay usable. This
    // must precede the loads below, which may read the cache.
    if (store.GetInt(strings.title, StoredKeys::CrossPromotionVersionDefault) < rowVersion) {
        PictureLoader::Clear(strings.bgTextureUrl);
        PictureLoader::Clear(strings.iconTextureUrl);
    }

    // A load may finish after the page is gone, so the callbacks test these references instead of
    // using raw pointers.
    platform::Ref<CrossPromoGraphicSlot> self(this);
    platform::Ref<CrossPromoManager> manager(&crossPromoManager);
    const std::string title = strings.title;
    // Both loads get this same set, so an entry adds 2 to the counter in total, matching what the
    // manager adds to target.
    PictureLoader::Callbacks callbacks{
        [title, rowVersion] { AppSettings::Store().SetInt(title, rowVersion); },
        [manager] {
            if (manager) ++manager->counter;
        },
        [self](const std::string& error) {
            AppLog::Warning("CrossPromoGraphicSlot: a picture did not load: " + error);
            if (self) self->ShowMissingPicture();
        }};
    PictureLoader::Load(strings.bgTextureUrl, bgImage, 0, true, callbacks);
    PictureLoader::Load(strings.iconTextureUrl, iconImage, 0, true, callbacks);

    if (titleText) {
        titleText->SetText(strings.title);
        Tint(titleText, strings.fontColor);
    }
    Tint(bgToColorImage, strings.bgColorAsString);
    Tint(pressedColorImage, strings.pressedColor);
}

void CrossPromoGraphicSlot::ShowMissingPicture() {
    // Whichever of the two pictures failed, the icon is hidden and the background shows the
    // placeholder.
    if (iconImage) iconImage->gameObject().SetActive(false);
    if (bgImage) bgImage->sprite = kMissingPicture;
}
