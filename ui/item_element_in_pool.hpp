#pragma once
// The component of the level list's cell template: the level's number, victories and attempts,
// and the cell's button, refreshed whenever the cell is given another level.
#include "engine/handle.hpp"
#include "ui/level_data_pooled.hpp"
#include "ui/pooled_element.hpp"

namespace engine {
class Text;
class Button;
}  // namespace engine

class ItemElementInPool : public engine::Cloneable<ItemElementInPool, PooledElement<LevelDataPooledRef>> {
public:
    // Set by the scene on the template (copies point at their own parts).
    engine::Text* _tmp_level_index = nullptr;
    engine::Text* _tmp_levels_won = nullptr;
    engine::Text* _tmp_levels_played = nullptr;
    engine::Button* _button = nullptr;

    const LevelDataPooledRef& Data() const override { return _level_data; }
    void Data(const LevelDataPooledRef& value) override;

    void on_cloned(const engine::CloneMap& map) override;

private:
    LevelDataPooledRef _level_data;
};
