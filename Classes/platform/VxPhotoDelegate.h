#pragma once

namespace zavolo {

// What hears the picture view's result, on the GL thread: `ok` and the saved picture's path, or false when the user
// abandoned the pick.
class VxPhotoDelegate {
public:
    virtual ~VxPhotoDelegate() = default;
    virtual void didPhotoEditFinish(bool /*ok*/, const char* /*path*/) {}
};

}  // namespace zavolo
