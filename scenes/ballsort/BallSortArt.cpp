/*
 * Turns colour and style data into sprites by filling the named placeholders of two ball-sort
 * pictures.
 */
#include "scenes/ballsort/BallSortArt.h"

#include <cstdio>


namespace scenes::ballsort {

engine::Sprite BallSprite(const BallColour& c) {
    return engine::Sprite("ballsort/ball", {{"BODY", c.body}, {"LIGHT", c.light}, {"DARK", c.dark}, {"MARK", c.mark}});
}

engine::Sprite TubeSprite(const TubeStyle& s) {
    char band[16];
    // Placeholders take text, so a band of 0.5 is passed as "0.50".
    std::snprintf(band, sizeof band, "%.2f", static_cast<double>(s.band));
    return engine::Sprite("ballsort/tube", {{"GLASS", s.glass}, {"RIM", s.rim}, {"BASE", s.base}, {"TRIM", s.trim}, {"BAND", band}});
}

}  // namespace scenes::ballsort
