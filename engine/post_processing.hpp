#pragma once
// The post-processing volume and its shared profile. The game sets the bloom intensity; the SDL
// back end shows it as a brightening of the tile bodies, the headless back end only keeps it.
#include <memory>

#include "engine/component.hpp"

namespace engine {

struct BloomSetting {
    float _intensity = 0.0f;
};

struct PostProcessingProfile {
    std::shared_ptr<BloomSetting> _bloom = std::make_shared<BloomSetting>();
    // The profile's bloom setting, when it has one.
    bool try_get_bloom(BloomSetting*& out) const {
        out = _bloom.get();
        return out != nullptr;
    }
};

class PostProcessingVolume : public Cloneable<PostProcessingVolume> {
public:
    std::shared_ptr<PostProcessingProfile> _shared_profile = std::make_shared<PostProcessingProfile>();
    // The bloom intensity in force (0 without a profile or a bloom setting).
    float bloom_intensity() const {
        BloomSetting* bloom = nullptr;
        return _shared_profile && _shared_profile->try_get_bloom(bloom) ? bloom->_intensity : 0.0f;
    }
};

}  // namespace engine
