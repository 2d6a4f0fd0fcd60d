/*
 * Holds the parts of the pooled lists that depend on neither record nor element type. Pool names
 * its root through pool_root_name, and the list controllers build spacers through
 * create_space_element during start-up. The warnings only log; the calling controller decides how
 * to go on.
 */
#include "ui/pooled_scroll_support.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_scroll_view.hpp"

namespace pooled_scroll {

std::string pool_root_name(const std::type_info& component_type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(component_type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name is used instead.
    std::string name = status == 0 && demangled ? demangled.get() : component_type.name();
    // Template arguments go first because they may contain "::" themselves: "ui::Cell<game::Item>"
    // becomes "ui::Cell", then "Cell". In the other order "Item>" would be left.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return engine::format_text("[{0}] Pool", name);
}

engine::SceneObject& create_space_element(engine::ScrollView& scroll_view, float element_size) {
    engine::SceneObject& spacer = scroll_view.scene().create_object("SpaceElement", &scroll_view.object());
    engine::rect_of(spacer).place({0, 1}, {0, 1}, {0, 0}, {0, 0});
    auto& item = spacer.add_component<engine::LayoutElement>();
    // The line list passes 0 and stretches its one spacer later; the grid passes a cell's size and
    // varies the number of spacers.
    if (scroll_view.vertical()) item.min_height = element_size;
    else item.min_width = element_size;
    return spacer;
}

void warn_missing_grid_layout() {
    engine::log::warning(
        "PooledGridController: no grid layout is assigned to the scroll view's content, PooledGridController won't "
        "work as expected.");
}

void warn_grid_without_cells_per_row(int constraint_count) {
    engine::log::warning(engine::format_text(
        "PooledGridController: the grid layout of the scroll view's content has {0} cells per row, fewer than 1, "
        "PooledGridController won't work as expected.",
        constraint_count));
}

void warn_missing_line_layout() {
    engine::log::warning(
        "PooledLayoutController: no line layout is assigned to the scroll view's content, PooledLayoutController "
        "won't work as expected.");
}

}  // namespace pooled_scroll
