#pragma once

// Makes the match screen's components known to templates under their names, with those of the shell, the
// board and the tray it is built from, and its scene methods to widget events. Calling again does nothing.
void RegisterMatchComponents();
