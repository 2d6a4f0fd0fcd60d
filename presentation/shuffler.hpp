#pragma once
// Per-level choice of background and character pictures. Nothing the flow builds calls it yet.

class Components;

class Shuffler {
public:
    Components* _components = nullptr;
};
