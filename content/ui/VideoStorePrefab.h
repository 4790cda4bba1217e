#pragma once
// The HUD's video store: the offers of the "VideoStore" panel of content/data/ui/hud.json ("Offer1" ..
// "Offer4", each with its "Reward", "Count" and "Total" texts and its "watc<N>" button, and the
// no-connection card "VideoError") bound to a WatchVideoStore on the HUD's root, with its offer targets and
// coins.
namespace tc {

class GameObject;
class PanelLayout;
class WatchVideoStore;

WatchVideoStore* BindVideoStore(GameObject* hudRoot, PanelLayout& layout);

}  // namespace tc
