#pragma once

// The plain pixel record lives in the engine layer, which hands pictures between the window and the game.
#include "platform/Picture.h"
