/*
 * Builds numbered records in randomly drawn colours and gives the same list to a line and a grid
 * controller. When a controller assigns a record to an element, ItemElement passes it to the Item
 * on its own object, which stores it and paints it. Reading an element's data goes back through
 * that Item, so a controller that compares records sees what is really on show.
 */
#include "ui/pooled_scroll_demo.hpp"

#include <charconv>
#include <string>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"

void Item::Setup(const ItemDataRef& data) {
    Data = data;
    if (!data) return;
    if (Image) Image->set_color(data->Color);
    if (Number) Number->set_text(std::to_string(data->Number));
}

void Item::on_cloned(const engine::CloneMap& map) {
    Image = map.map(Image);
    Number = map.map(Number);
}

::Item* ItemElement::Item() const {
    // A lookup that finds nothing is tried again at the next call; a found Item is kept in the
    // handle.
    if (!_item) _item = engine::Handle<::Item>(object().get_component<::Item>());
    return _item.get();
}

const ItemDataRef& ItemElement::Data() const {
    // The return type is a reference, so the empty record for an object without an Item has to
    // outlive the call.
    static const ItemDataRef none;
    const ::Item* item = Item();
    return item ? item->Data : none;
}

void ItemElement::Data(const ItemDataRef& value) {
    if (::Item* item = Item()) item->Setup(value);
}

void PooledScrollTest::Apply() {
    if (Input) {
        const std::string& text = Input->text();
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The parse stops at the first character that is no digit: "12a" is not whole and leaves
        // Count as it was. A number too long for the type still counts as whole, which lets the
        // check below refuse it.
        const bool whole = !text.empty() && end == text.data() + text.size();
        // Every record is built at once: a number typed past the bound would take the memory first.
        if (whole && (error == std::errc::result_out_of_range || (error == std::errc{} && number > max_count))) {
            engine::log::warning("PooledScrollTest, Apply, " + text + " records are more than the " +
                                 std::to_string(max_count) + " allowed; the lists stay as they are.");
            return;
        }
        if (whole && error == std::errc{}) Count = static_cast<int>(number);
    }
    std::vector<ItemDataRef> records;
    for (int k = 1; k <= Count; ++k) {
        auto record = std::make_shared<ItemData>();
        record->Number = k;
        // Without colours to draw from, an item keeps the default colour.
        if (!Colors.empty())
            record->Color = Colors[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(Colors.size())))];
        records.push_back(std::move(record));
    }
    // The vector is copied but its pointers are shared, so record 7 has the same colour in both
    // lists.
    if (LayoutController) LayoutController->Initialize(records);
    if (GridController) GridController->Initialize(records);
}
