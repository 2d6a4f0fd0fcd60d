#pragma once
// A scroll list that keeps scene objects only for the records in view. Elements are taken from a
// pool, given a record and moved from one end of the list to the other as the view scrolls, while
// spacers stand in for the records scrolled out at the start, so that the layout and the scroll
// position behave as if every record had its element. The grid and the line variants differ in
// how they count what is visible and how they stand in for what is not.
//
// Set before the scene starts: Template (the element template), ElementsPoolCapacity, and a
// ScrollView on the controller's own object whose content carries the variant's layout group.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "ui/pool.hpp"
#include "ui/pooled_element.hpp"
#include "ui/pooled_scroll_support.hpp"

template <typename TData, typename TElement>
class PooledScrollRectController : public engine::Component {
public:
    enum class ReorientMethod { TopToBottom = 0, BottomToTop = 1 };

    // Scene-set.
    TElement* Template = nullptr;
    int ElementsPoolCapacity = 0;
    // Used instead of the scroll view's own viewport when set.
    engine::RectTransform* ExternalViewPort = nullptr;

    std::vector<TData> Data;
    // The elements in view, in display order.
    std::vector<engine::Handle<TElement>> ActiveElements;
    float LayoutSpacing = 0;
    std::optional<engine::Padding> Padding;
    float ElementSize = 0;
    // How many records lay before the first active element at the last update.
    int LastElementsCulledAbove = -1;
    bool _is_awaken = false;
    std::optional<Pool<TElement>> _elementsPool;

    virtual void Initialize(std::vector<TData> list) {
        Data = std::move(list);
        Initialize();
    }
    void Initialize() {
        LastElementsCulledAbove = -1;
        ResetPosition();
        UpdateContent();
        UpdateActiveElements();
    }
    void Add(TData record) {
        Data.push_back(std::move(record));
        refresh();
    }
    void Insert(int index, TData record) {
        Data.insert(Data.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(Data)), std::move(record));
        refresh();
    }
    void Remove(const TData& record) {
        if (auto it = std::find(Data.begin(), Data.end(), record); it != Data.end()) Data.erase(it);
        refresh();
    }
    void RemoveAt(int index) {
        if (index >= 0 && index < TotalElementsCount()) Data.erase(Data.begin() + index);
        refresh();
    }
    void Clear() {
        Data.clear();
        refresh();
    }
    // Shows the records as they are now; nothing before start-up.
    void UpdateView() {
        if (_is_awaken) refresh();
    }
    int TotalElementsCount() const { return static_cast<int>(Data.size()); }

    engine::ScrollView* scroll_view() const { return _scroll_view.get(); }
    engine::RectTransform* content() const { return _scroll_view ? _scroll_view->content() : nullptr; }
    bool is_vertical() const { return !_scroll_view || _scroll_view->vertical(); }

    // Start-up (when the controller is created): the pool, the scroll view, the element size.
    void on_scene_start() override {
        _is_awaken = true;
        if (Template) _elementsPool.emplace(*Template, object(), ElementsPoolCapacity);
        _scroll_view = engine::Handle<engine::ScrollView>(get_component<engine::ScrollView>());
        if (_scroll_view)
            _scroll_moved = _scroll_view->on_value_changed.add_listener([this](engine::Vector2) { ScrollMoved(); });
        if (Template) ElementSize = is_vertical() ? Template->rect().height() : Template->rect().width();
    }
    // The start step, before the first frame the controller takes part in.
    void on_start_step() override { Initialize(); }
    // Teardown: every element back to the pool, the pool emptied.
    void on_destroy() override {
        if (_scroll_view) _scroll_view->on_value_changed.remove_listener(_scroll_moved);
        return_active_elements();
        if (_elementsPool) _elementsPool->Dispose();
        _elementsPool.reset();
    }

protected:
    virtual void UpdateContent() = 0;
    virtual void AdjustSpaceElement(float size) = 0;
    virtual void ReorientElement(ReorientMethod method, int culled) = 0;

    virtual void UpdateActiveElements() {
        for (size_t i = 0; i < ActiveElements.size(); ++i) {
            TElement* element = ActiveElements[i].get();
            const int index = static_cast<int>(i) + LastElementsCulledAbove;
            if (!element || index < 0 || index >= TotalElementsCount()) continue;
            const TData& record = Data[static_cast<size_t>(index)];
            if (!(element->Data() == record)) element->Data(record);
        }
    }

    virtual TElement* CreateElement(int index) {
        if (!_elementsPool || !content()) return nullptr;
        TElement& element = _elementsPool->GetNext();
        element.object().set_parent(&content()->object(), false);
        element.object().set_sibling_index(index);
        element.Data(Data[static_cast<size_t>(index)]);
        return &element;
    }

    virtual void ResetPosition() {
        if (!_scroll_view) return;
        if (is_vertical()) _scroll_view->set_vertical_normalized_position(1);
        else _scroll_view->set_horizontal_normalized_position(0);
    }

    void InitializeElements(int required, int culled) {
        return_active_elements();
        for (int i = 0; i < required && culled + i < TotalElementsCount(); ++i)
            if (TElement* element = CreateElement(culled + i)) ActiveElements.emplace_back(element);
    }

    void AdjustContentSize(float size) {
        engine::RectTransform* c = content();
        if (!c) return;
        size -= LayoutSpacing;
        const bool vertical = is_vertical();
        if (Padding) size += vertical ? static_cast<float>(Padding->top + Padding->bottom)
                                      : static_cast<float>(Padding->left + Padding->right);
        // An empty list still has a content box, never a negative one.
        c->set_size_along(vertical ? engine::LayoutAxis::vertical : engine::LayoutAxis::horizontal, std::max(size, 0.0f));
    }

    float GetScrollAreaSize(const engine::RectTransform& viewport) const {
        const engine::UiRect box = viewport.canvas_rect();
        return is_vertical() ? box.height : box.width;
    }
    float scroll_area_size() const {
        const engine::RectTransform* viewport = ExternalViewPort;
        if (!viewport && _scroll_view) viewport = _scroll_view->viewport();
        return viewport ? GetScrollAreaSize(*viewport) : 0.0f;
    }

    float GetScrollRectNormalizedPosition() const {
        if (!_scroll_view) return 0;
        return is_vertical() ? std::clamp(1.0f - _scroll_view->vertical_normalized_position(), 0.0f, 1.0f)
                             : std::clamp(_scroll_view->horizontal_normalized_position(), 0.0f, 1.0f);
    }

    // Records wholly scrolled out before the view: the whole rows of the distance scrolled, `per_row`
    // records each. (Counting by the share of the records instead lags the view by up to a row and
    // leaves cells at its far edge empty.)
    int culled_by_scrolled_rows(int per_row) const {
        const engine::RectTransform* c = content();
        if (!_scroll_view || !c || ElementSize <= 0) return 0;
        const bool vertical = is_vertical();
        const engine::UiRect box = c->canvas_rect(), view = _scroll_view->viewport()->canvas_rect();
        const float hidden = std::max(0.0f, vertical ? box.height - view.height : box.width - view.width);
        const float lead = Padding ? static_cast<float>(vertical ? Padding->top : Padding->left) : 0.0f;
        const float scrolled = GetScrollRectNormalizedPosition() * hidden;
        return std::max(0, static_cast<int>(std::floor((scrolled + LayoutSpacing - lead) / ElementSize))) * per_row;
    }

    static engine::SceneObject& CreateSpaceElement(engine::ScrollView& scroll_view, float element_size) {
        return pooled_scroll::create_space_element(scroll_view, element_size);
    }

    // Steps 6 and 7 of both variants: move elements while their count holds, else make them anew.
    void place_elements(int required, int culled) {
        if (required == static_cast<int>(ActiveElements.size())) {
            if (culled != LastElementsCulledAbove)
                ReorientElement(culled <= LastElementsCulledAbove ? ReorientMethod::BottomToTop : ReorientMethod::TopToBottom,
                                culled);
        } else {
            InitializeElements(required, culled);
        }
        LastElementsCulledAbove = culled;
    }

    // Moves `count` elements from one end of the list to the other, each shown with the record of
    // its new place.
    void move_elements(ReorientMethod method, int culled, int count) {
        std::erase_if(ActiveElements, [](const engine::Handle<TElement>& e) { return !e; });
        const int active = static_cast<int>(ActiveElements.size());
        if (active == 0) return;
        for (int i = 0; i < count; ++i) {
            if (method == ReorientMethod::BottomToTop) {
                engine::Handle<TElement> moved = ActiveElements.back();
                ActiveElements.pop_back();
                ActiveElements.insert(ActiveElements.begin(), moved);
                if (active > 1) moved->object().set_sibling_index(ActiveElements[1]->object().sibling_index());
                show(*moved, culled + count - 1 - i);
            } else {
                engine::Handle<TElement> moved = ActiveElements.front();
                ActiveElements.erase(ActiveElements.begin());
                ActiveElements.push_back(moved);
                if (active > 1)
                    moved->object().set_sibling_index(ActiveElements[static_cast<size_t>(active) - 2]->object().sibling_index() + 1);
                show(*moved, culled + active - count + i);
            }
        }
    }

private:
    void ScrollMoved() { UpdateContent(); }

    void refresh() {
        UpdateContent();
        UpdateActiveElements();
    }

    void show(TElement& element, int index) {
        if (index >= 0 && index < TotalElementsCount()) element.Data(Data[static_cast<size_t>(index)]);
    }

    void return_active_elements() {
        for (const engine::Handle<TElement>& element : ActiveElements)
            if (element && _elementsPool) _elementsPool->Return(*element);
        ActiveElements.clear();
    }

    engine::Handle<engine::ScrollView> _scroll_view;
    engine::UiEvent<engine::Vector2>::ListenerId _scroll_moved = 0;
};
