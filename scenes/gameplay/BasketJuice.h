// The basket of map levels holds mixed fruit, so the portion it gives the jug is a juice of its
// own: a colour index kept after the fruit kinds' ones, shared by the basket's cut effect and the jug.
#pragma once

namespace scenes::gameplay::basket_juice {

inline constexpr int kColorIndex = 10;              // fruits.json's kinds use 0 to 9
inline constexpr const char* kColor = "#ff9a2a";    // a mixed fruit punch, the juice art's own default

}  // namespace scenes::gameplay::basket_juice
