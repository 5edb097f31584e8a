#pragma once

// Makes the match controller and the input side known to templates under their names, and the start-game
// button's call to widget events. Calling again does nothing.
void RegisterControllerComponents();
