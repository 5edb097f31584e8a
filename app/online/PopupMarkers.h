#pragma once

// Marker bases of components that live above this layer, so that the menu can find them in a scene. The
// real components derive from them next to their other bases.

// The custom game's details popup: a popup closed over it gives the slot back to it.
class CustomGameDetailsBase {
public:
    virtual ~CustomGameDetailsBase() = default;
};

// The user-card popup: every one goes when the menu returns to its main page.
class UserCardBase {
public:
    virtual ~UserCardBase() = default;
};

// The trophy details: every one goes when a popup closes.
class UserTrophiesDetailsBase {
public:
    virtual ~UserTrophiesDetailsBase() = default;
};
