#pragma once
// The workers that decode prepared pictures ahead of their use (on threads
// where the platform has them, see Workers.h), in one of two ways: a picture's strips side by side (a scene's pictures then
// arrive in the time of the largest instead of the sum of all), or pictures
// one after another on one worker (read ahead while a scene is shown: the
// scene keeps the other cores, and the decoded pictures live in one thread's
// memory at a time).
#include <semaphore>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Workers.h"
#include "platform/pictures/PreparedList.h"
#include "platform/pictures/Sprites.h"

namespace pr {

struct Strip;

/// A picture being decoded on worker threads; the main thread only takes the
/// finished picture.
class Decoding {
public:
    Decoding(std::string name, Later<LoadedPicture> picture)
        : name_(std::move(name)), picture_(std::move(picture)) {}
    Decoding(Decoding&&) = default;
    // An assigned-over decoding would drop its pixels without freeing them.
    Decoding& operator=(Decoding&&) = delete;
    /// Frees the pixels nobody took (a picture fetched for a scene not shown),
    /// once they are through.
    ~Decoding();

    const std::string& name() const { return name_; }
    bool ready() const;
    /// The decoded picture, waiting for what is not finished; its pixels are the caller's.
    LoadedPicture finish();

private:
    std::string name_;
    Later<LoadedPicture> picture_;
};

/// Must outlive the Decodings it hands out.
class PictureDecoders {
public:
    /// The decoding runs on `workers`, which must outlive the decoders.
    explicit PictureDecoders(Workers& workers) : workers_(workers) {}
    PictureDecoders(const PictureDecoders&) = delete;
    PictureDecoders& operator=(const PictureDecoders&) = delete;

    /// Starts decoding `p` with its strips side by side, each straight into
    /// its rows of the picture.
    Decoding sideBySide(const std::string& name, const Prepared& p);
    /// Starts decoding `pictures` one after another, in order, on one worker.
    std::vector<Decoding> inTurn(std::vector<std::pair<std::string, Prepared>> pictures);

    /// A strip is decoded whole in the decoder's own buffer (2 MB for a
    /// full-width strip of a 1080-line picture) before it is shrunk, so a
    /// scene's pictures all at once would hold every full-size strip
    /// together; four strips at once held 3 MiB more than two at a switch with
    /// nothing made ahead, and the first menu frame comes as soon with two.
    static constexpr int kStripsAtOnce = 2;

private:
    /// Decodes a strip once a slot is free.
    bool decodeInTurn(const Strip& strip, SDL_Surface* picture);

    Workers& workers_;
    std::counting_semaphore<> slots_{kStripsAtOnce};
};

}  // namespace pr
