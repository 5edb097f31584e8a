#pragma once

// Makes the match screen's components known to templates under their names, with the board's and the
// tray's, and its scene methods to widget events. Calling again does nothing.
void RegisterMatchComponents();
