#pragma once

// Steps that both start scripts of the start scene take.
namespace StartupSteps {

// The one-time memory check over the stored settings.
void MemoryCheck();
// Reads the "version" text resource's build number into InitHelper::builtVersion.
void ReadBuiltVersion();

}  // namespace StartupSteps
