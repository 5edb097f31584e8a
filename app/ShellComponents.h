#pragma once

// Registers the component types of start-up, the menus and the popups for templates.
void RegisterShellComponents();
