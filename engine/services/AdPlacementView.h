// What the simulated advert network draws: a banner strip, an MREC box, a full-screen card for
// interstitial and app-open adverts, and a rewarded "video" with a countdown, each naming its
// advertiser and each with a real close button where a phone would have one. They live on their
// own canvas above every screen (only the toast is higher) that is kept across scene loads.
#pragma once

#include <memory>

#include "engine/object/Ref.h"

namespace engine {

class Button;
class GameObject;
class Image;
class SimulatedAdNetwork;
class Text;

class AdPlacementView {
public:
    static constexpr int kSortingOrder = 29000;  // above every screen and popup, below the toast
    /// A top-centre MREC stands this far under the screen's top edge: below the band the screens
    /// keep for their top bar, so it covers none of their controls (the screens that bring it, a
    /// paused level and leaving the puzzle, keep their card below it).
    static constexpr float kMRecTop = 165;

    /// `network` is the network's own handle, emptied when it goes away (the buttons check it).
    explicit AdPlacementView(std::shared_ptr<SimulatedAdNetwork*> network);
    ~AdPlacementView();
    AdPlacementView(const AdPlacementView&) = delete;
    AdPlacementView& operator=(const AdPlacementView&) = delete;

    /// Makes the screen match what the network has up. The canvas is made the first time anything
    /// must be drawn (and again if it was destroyed with its engine).
    void Sync(const SimulatedAdNetwork& network);
    /// The canvas object ("AdCanvas"), or nullptr before anything was drawn. Transient.
    GameObject* canvas() const;

private:
    void Build();

    std::shared_ptr<SimulatedAdNetwork*> network_;  // null inside once the network is gone
    Ref<GameObject> canvas_;                         // "AdCanvas", kept across loads
    Ref<GameObject> banner_;                         // "AdBanner": the strip
    Ref<Text> bannerLabel_;                          // "Ad · <advertiser>"
    Ref<GameObject> mrec_;                           // "AdMRec": the box
    Ref<Text> mrecLabel_;                            // "Ad · <advertiser>"
    Ref<GameObject> fullScreen_;                     // "AdFullScreen": backdrop, card and close button
    Ref<Image> card_;                                // the card, in the advertiser's colour
    Ref<Text> advertiser_;                           // who "paid" for it
    Ref<Text> kind_;                                 // "Rewarded video", "Advertisement", "Welcome back"
    Ref<Text> countdown_;                            // "Reward in 12", then "Reward earned"
    Ref<GameObject> progress_;                       // the video's progress bar (rewarded only)
    Ref<GameObject> progressFill_;                   // its fill, as wide as the part watched
    Ref<GameObject> appOpen_;                        // "AppOpenCard": the app-open advert's own card
    Ref<Image> appOpenTile_;                         // its advertiser's tile, in their colour
    Ref<Text> appOpenName_;                          // the advertiser
};

}  // namespace engine
