/*
 * Writes the version into the label on enabling, and on each update while alwaysUpdate is set.
 */
#include "app/startup/TextVersion.h"

#include "app/ShellHooks.h"

void TextVersion::OnEnable() {
    text = GetComponent<platform::Text>();
    Write();
}

void TextVersion::Update() {
    if (alwaysUpdate) Write();
}

void TextVersion::Write() {
    versionStr = "v" + Shell::ApplicationVersion();
    if (text) text->SetText(versionStr);
}
