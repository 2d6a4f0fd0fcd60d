#pragma once
// The pooled scroll list's demonstration set: numbered, coloured items shown by a grid and by a
// line, filled at start-up with as many records as an input field asks for. The game does not use
// it; a test scene does.
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "ui/pooled_element.hpp"
#include "ui/pooled_grid_controller.hpp"
#include "ui/pooled_layout_controller.hpp"

namespace engine {
class Image;
class Text;
class InputField;
}  // namespace engine

struct ItemData {
    engine::Color Color;
    int Number = 0;
};
// Records are compared by identity: a refill with new records reaches every element in view.
using ItemDataRef = std::shared_ptr<ItemData>;

// One shown item: its image takes the record's colour, its text the record's number.
class Item : public engine::Cloneable<Item> {
public:
    // Set by the scene on the template (copies point at their own parts).
    engine::Image* Image = nullptr;
    engine::Text* Number = nullptr;
    ItemDataRef Data;

    void Setup(const ItemDataRef& data);
    void on_cloned(const engine::CloneMap& map) override;
};

// The pooled element of an item: the record lives in the Item of the same object.
class ItemElement : public engine::Cloneable<ItemElement, PooledElement<ItemDataRef>> {
public:
    ItemElement() = default;
    // A copy looks up its own Item.
    ItemElement(const ItemElement& o) : Cloneable(o) {}

    ::Item* Item() const;
    const ItemDataRef& Data() const override;
    void Data(const ItemDataRef& value) override;

private:
    mutable engine::Handle<::Item> _item;
};

class ItemGridController : public PooledGridController<ItemDataRef, ItemElement> {};
class ItemLayoutController : public PooledLayoutController<ItemDataRef, ItemElement> {};

// Fills both controllers with the same records at start-up.
class PooledScrollTest : public engine::Component {
public:
    // Set by the scene; each may be left out.
    ItemLayoutController* LayoutController = nullptr;
    ItemGridController* GridController = nullptr;
    engine::InputField* Input = nullptr;
    int Count = 0;
    std::vector<engine::Color> Colors;

    void on_scene_start() override { Apply(); }
    static constexpr long long max_count = 100'000;
    // Count from the input field when it holds a whole number; records 1 to Count, each in a colour
    // drawn from Colors; both controllers shown anew with them. A number in the field past
    // max_count changes nothing (logged).
    void Apply();
};
