#pragma once

// Registers the profile, friends and trophy components for templates, and their sprites. Again is harmless.
void RegisterSocialComponents();
