#pragma once
// Margins in screen pixels, or a rectangle in world units (GameplayManager::ScreenMargins).

struct ScreenMargins {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    float depth = 0.0f;
};
