#pragma once
// The pictures an object names, and decoding a hidden object's before it is shown.
//
// The pictures of objects hidden when a scene starts are made when first
// drawn. Where a panel opens a moment after its button is pressed, asking for
// them at the press lets workers decode them meanwhile, so the frame that
// shows the panel only uploads them.
#include <functional>
#include <string>

namespace pr {

class GameObject;

/// Every picture the object and everything below it name (images and
/// particle systems, empty names left out), in tree order. With `shownOnly`,
/// a hidden object and all below it are passed over.
void forEachPictureOf(const GameObject& object, bool shownOnly, const std::function<void(const std::string&)>& take);

/// Starts decoding, on worker threads, the pictures the object and everything
/// below it name (images and particle systems, hidden ones too) that were
/// never loaded, in the picture cache of the object's engine. Returns at once;
/// nothing for an object outside a scene tree.
void prefetchPicturesOf(const GameObject& object);

}  // namespace pr
