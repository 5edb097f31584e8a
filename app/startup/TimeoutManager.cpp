/*
 * Watches one loading indicator at a time in a coroutine, sharing the expired flag between its
 * passes.
 */
#include "app/startup/TimeoutManager.h"

#include "app/menu/MenuLogic.h"

void TimeoutManager::Init(platform::GameObject* loading) {
    // Stops the earlier watch first; otherwise two loops would act on the same flag.
    if (killer) StopCoroutine(killer);
    killer = StartCoroutine(Watch(platform::Ref<platform::GameObject>(loading)));
}

platform::Routine TimeoutManager::Watch(platform::Ref<platform::GameObject> loading) {
    while (true) {
        if (!expired) {
            expired = true;
        } else if (MenuLogic* menu = MenuLogic::Instance()) {
            menu->GoTo("MainScreen");
        }
        if (!loading || !loading->activeInHierarchy()) co_return;
        co_await platform::WaitForSecondsRealtime(kPeriodSeconds);
    }
}
