#pragma once

// Makes the dice components known to templates under their names ("ZEVGraphicDieBox",
// "ZEVGraphicDiceManager", "ZEVGraphicDie3D"), with the interface and animation components they are built
// from. Calling again does nothing.
void RegisterDiceComponents();
