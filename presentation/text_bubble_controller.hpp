#pragma once
// The speech bubbles of the scene's characters. Until they are built a bubble shows nothing: a new
// text changes nothing on screen.
#include <string>

#include "engine/component.hpp"

class TextBubbleController : public engine::Component {
public:
    void text_update(const std::string&) {}
};

class TextBubbleCustomController : public engine::Component {
public:
    void text_update(const std::string&) {}
};
