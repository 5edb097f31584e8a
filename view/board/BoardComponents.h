#pragma once

// Registers the board view's components for templates, with the interface, animation, colour and die box
// components they are built from. Calling again does nothing.
void RegisterBoardComponents();
