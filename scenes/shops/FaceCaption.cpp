/*
 * Rewrites a button's caption when the asset name of its face differs from the one last written
 * for.
 */
#include "scenes/shops/FaceCaption.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/shops/ShopParts.h"

namespace scenes::shops {

void FaceCaption::LateUpdate() {
    if (!face || !caption || face->sprite.asset == shown_) return;
    shown_ = face->sprite.asset;
    // Any face other than buy and used reads "Use".
    caption->text = shown_ == kBuyFace ? "Buy" : shown_ == kUsedFace ? "Used" : "Use";
}

}  // namespace scenes::shops
