#pragma once
// The grid variant of the pooled scroll list: a fixed number of cells per row (per column when it
// scrolls horizontally), taken from the content's grid layout; one spacer cell stands in for each
// record scrolled out at the start. Only the rows in view and one more have element objects.
#include "ui/pooled_scroll_rect_controller.hpp"

template <typename TData, typename TElement>
class PooledGridController : public PooledScrollRectController<TData, TElement> {
    using Base = PooledScrollRectController<TData, TElement>;

public:
    using typename Base::ReorientMethod;

    std::vector<engine::Handle<engine::LayoutElement>> _activeSpaceElements;
    std::optional<Pool<engine::LayoutElement>> _spaceElenemtsPool;
    // Cells per row; 0 while the content has no usable grid layout (then nothing is shown).
    int _constraintCount = 0;
    // Scene-set.
    int SpaceElementsPoolCapacity = 0;

    void on_scene_start() override {
        Base::on_scene_start();
        engine::ScrollView* scroll = this->scroll_view();
        if (!scroll) return;
        engine::SceneObject& spacer = Base::CreateSpaceElement(*scroll, this->ElementSize);
        spacer.set_active(false);
        _spaceElenemtsPool.emplace(*spacer.get_component<engine::LayoutElement>(), this->object(), SpaceElementsPoolCapacity);

        engine::RectTransform* content = this->content();
        auto* grid = content ? content->object().template get_component<engine::GridLayoutGroup>() : nullptr;
        if (!grid) {
            pooled_scroll::warn_missing_grid_layout();
            return;
        }
        // Rows of fewer than one cell cannot be counted: the same stop as a missing grid.
        if (grid->constraint_count < 1) {
            pooled_scroll::warn_grid_without_cells_per_row(grid->constraint_count);
            return;
        }
        _constraintCount = grid->constraint_count;
        this->LayoutSpacing = this->is_vertical() ? grid->spacing.y : grid->spacing.x;
        this->Padding = grid->padding;
        this->ElementSize += this->LayoutSpacing;
    }

    void on_destroy() override {
        Base::on_destroy();
        for (const auto& spacer : _activeSpaceElements)
            if (spacer && _spaceElenemtsPool) _spaceElenemtsPool->Return(*spacer);
        _activeSpaceElements.clear();
        if (_spaceElenemtsPool) _spaceElenemtsPool->Dispose();
        _spaceElenemtsPool.reset();
    }

protected:
    void UpdateContent() override {
        const int n = _constraintCount;
        if (n < 1 || this->ElementSize <= 0) return;
        const int total = this->TotalElementsCount();
        const int rows = total / n + (total % n > 0 ? 1 : 0);
        this->AdjustContentSize(this->ElementSize * static_cast<float>(rows));
        const int visible = static_cast<int>(std::ceil(this->scroll_area_size() / this->ElementSize)) * n;
        int culled = std::clamp(this->culled_by_scrolled_rows(n), 0, std::max(total - visible - n, 0));
        // Whole rows, except at the very end, where the last row may be short.
        if (culled != total - visible - n) culled -= culled % n;
        AdjustSpaceElement(static_cast<float>(culled));
        this->place_elements(std::min(visible + n, total), culled);
    }

    void AdjustSpaceElement(float count) override {
        const auto k = static_cast<size_t>(std::max(0, static_cast<int>(count)));
        std::erase_if(_activeSpaceElements, [](const auto& s) { return !s; });
        engine::RectTransform* content = this->content();
        if (!content || !_spaceElenemtsPool || k == _activeSpaceElements.size()) return;
        while (_activeSpaceElements.size() < k) {
            engine::LayoutElement& spacer = _spaceElenemtsPool->GetNext();
            spacer.object().set_parent(&content->object(), false);
            spacer.object().set_as_first_sibling();
            _activeSpaceElements.emplace_back(&spacer);
        }
        while (_activeSpaceElements.size() > k) {
            _spaceElenemtsPool->Return(*_activeSpaceElements.back());
            _activeSpaceElements.pop_back();
        }
    }

    void ReorientElement(ReorientMethod method, int culled) override {
        this->move_elements(method, culled, std::abs(culled - this->LastElementsCulledAbove));
    }
};
