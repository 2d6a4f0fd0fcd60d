#pragma once
// The few non-template pieces of the pooled scroll list: pool root names, spacers and the
// warnings of a content without a usable layout.
#include <string>
#include <typeinfo>

namespace engine {
class ScrollView;
class SceneObject;
}  // namespace engine

namespace pooled_scroll {

// "[Type] Pool" for a component type (namespace and template arguments left out).
std::string pool_root_name(const std::type_info& component_type);

// A new "SpaceElement" object under the scroll view's object: a layout item whose minimum extent
// along the scroll axis is `element_size` and that has no content.
engine::SceneObject& create_space_element(engine::ScrollView& scroll_view, float element_size);

void warn_missing_grid_layout();
void warn_grid_without_cells_per_row(int constraint_count);
void warn_missing_line_layout();

}  // namespace pooled_scroll
