// The gates of the tile looks: only tiles that can indicate (or be selected) take part.
#include "board/board_links.hpp"

#include "board/tile_control.hpp"

// A null tile is accepted and ignored, so callers can pass the result of a grid lookup straight
// in.
void TileLooks::tile_indication_enable(TileControl* tile_control, IndicationType indication_type, bool is_enable,
                                       engine::Color color) {
    if (tile_control && tile_control->can_indicate()) tile_control->indication_enable(indication_type, is_enable, color);
}

void TileLooks::tile_indication_blink(TileControl* tile_control, IndicationType indication_type,
                                      engine::Color color_to_blink) {
    if (tile_control && tile_control->can_indicate()) tile_control->indication_blink(indication_type, color_to_blink);
}

// Selection is drawn on the outer frame in the tile's own selection colour. It shares that frame
// with outer indications, so deselecting also addresses whatever outer indication was set before.
void TileLooks::tile_select(TileControl* tile_control, bool is_select) {
    if (tile_control && tile_control->can_be_select())
        tile_control->indication_enable(IndicationType::outer, is_select, tile_control->_color_selection);
}
