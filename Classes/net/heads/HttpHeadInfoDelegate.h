#pragma once

#include "net/files/VxHttpFileQueueDelegate.h"

namespace zavolo {

class HttpHeadInfo;

// Waits for the picture of a HttpHeadInfo, on the GL thread, and hears it at most once per request: the picture to
// show is then the request's getHeaderPath(). Being a queue listener too, it also hears the outcome of the request's
// download, unless it was told of the picture first. Each does nothing unless overridden.
class HttpHeadInfoDelegate : public VxHttpFileQueueDelegate {
public:
    // A user's head picture; `isMine` when the user is the signed-in one.
    virtual void didGetHeadImage(bool /*isMine*/, HttpHeadInfo* /*info*/) {}
    virtual void didGetBackImage(HttpHeadInfo* /*info*/) {}
    virtual void didGetClubIcon(HttpHeadInfo* /*info*/) {}
    virtual void didGetOtherBackImage(HttpHeadInfo* /*info*/) {}
};

}  // namespace zavolo
