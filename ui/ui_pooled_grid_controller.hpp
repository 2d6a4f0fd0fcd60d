#pragma once
// The level list's grid: level records shown by level cells.
#include "ui/item_element_in_pool.hpp"
#include "ui/level_data_pooled.hpp"
#include "ui/pooled_grid_controller.hpp"

class UIPooledGridController : public PooledGridController<LevelDataPooledRef, ItemElementInPool> {};
