/*
 * Copies the previewed item's name to the label when the index changes; an out-of-range index
 * changes nothing.
 */
#include "scenes/shops/PreviewName.h"

#include "engine/ui/Text.h"

namespace scenes::shops {

void PreviewName::LateUpdate() {
    const int i = previewed ? previewed() : 0;
    if (i == shown_ || !label || i < 0 || i >= static_cast<int>(names.size())) return;
    shown_ = i;
    label->text = names[static_cast<size_t>(i)];
}

}  // namespace scenes::shops
