#pragma once
// Marks a decode or a render as running for the lifetime of the object.
// Nothing of the program runs a nested event loop inside one today, but a
// modal window opened there would dispatch the slide-show timer: its tick
// looks here and is dropped, rather than start a second load inside the
// first one and replace the picture under it.
class PictureWork {
public:
    PictureWork() { ++depth_; }
    ~PictureWork() { --depth_; }
    PictureWork(const PictureWork&) = delete;
    PictureWork& operator=(const PictureWork&) = delete;

    static bool Running() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};
