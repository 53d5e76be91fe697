#pragma once
// Decoding a hidden object's pictures before it is shown.
//
// The pictures of objects hidden when a scene starts are made when first
// drawn. Where a panel opens a moment after its button is pressed, asking for
// them at the press lets workers decode them meanwhile, so the frame that
// shows the panel only uploads them.

namespace pr {

class GameObject;

/// Starts decoding, on worker threads, the pictures the object and everything
/// below it name (images and particle systems, hidden ones too) that were
/// never loaded. Returns at once.
void prefetchPicturesOf(const GameObject& object);

}  // namespace pr
