#pragma once
// The line variant of the pooled scroll list: one element per row (or column), a vertical or
// horizontal layout on the content, and one spacer as long as the records scrolled out at the
// start. The elements in view and one more have element objects.
#include "ui/pooled_scroll_rect_controller.hpp"

template <typename TData, typename TElement>
class PooledLayoutController : public PooledScrollRectController<TData, TElement> {
    using Base = PooledScrollRectController<TData, TElement>;

public:
    using typename Base::ReorientMethod;

    engine::Handle<engine::LayoutElement> _spaceElement;

    void on_scene_start() override {
        Base::on_scene_start();
        engine::ScrollView* scroll = this->scroll_view();
        engine::RectTransform* content = this->content();
        if (!scroll || !content) return;
        if (auto* line = content->object().template get_component<engine::LineLayoutGroup>()) {
            this->LayoutSpacing = line->spacing;
            this->Padding = line->padding;
            this->ElementSize += this->LayoutSpacing;
        } else {
            pooled_scroll::warn_missing_line_layout();
        }
        engine::SceneObject& spacer = Base::CreateSpaceElement(*scroll, 0);
        spacer.set_parent(&content->object(), false);
        _spaceElement = engine::Handle<engine::LayoutElement>(spacer.get_component<engine::LayoutElement>());
    }

    void on_destroy() override {
        Base::on_destroy();
        if (_spaceElement && !_spaceElement->object().is_destroy_pending()) _spaceElement->object().destroy();
        _spaceElement.reset();
    }

protected:
    void UpdateContent() override {
        if (this->ElementSize <= 0) return;
        const int total = this->TotalElementsCount();
        this->AdjustContentSize(this->ElementSize * static_cast<float>(total));
        const int visible = static_cast<int>(std::ceil(this->scroll_area_size() / this->ElementSize));
        const int culled = std::clamp(this->culled_by_scrolled_rows(1), 0, std::max(total - visible - 1, 0));
        AdjustSpaceElement(this->ElementSize * static_cast<float>(culled));
        this->place_elements(std::min(visible + 1, total), culled);
    }

    void AdjustSpaceElement(float size) override {
        engine::LayoutElement* spacer = _spaceElement.get();
        if (!spacer) return;
        const float extent = size > 0 ? size - this->LayoutSpacing : size;
        spacer->ignore_layout = size <= 0;
        if (this->is_vertical()) spacer->min_height = extent;
        else spacer->min_width = extent;
        spacer->object().set_as_first_sibling();
    }

    // As many elements move as records scrolled by; a jump past every element shows them anew.
    void ReorientElement(ReorientMethod method, int culled) override {
        const int count = std::abs(culled - this->LastElementsCulledAbove);
        const int active = static_cast<int>(this->ActiveElements.size());
        if (active == 0) return;
        if (count >= active) this->InitializeElements(active, culled);
        else this->move_elements(method, culled, count);
    }
};
