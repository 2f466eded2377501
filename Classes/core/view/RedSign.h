#pragma once

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"

namespace zavolo {

// The red dot on the top-right corner of a widget while something there is unread. It keeps a count only to know
// whether to show: it is seen while the count is above 0. The parent holds it. GL thread only.
class RedSign : public Layout {
public:
    static constexpr const char* kPicture = "res/ui/common/red_sign_Icon.png";

    // A hidden badge added to `parent`, or null when there is no parent.
    static RedSign* create(Widget* parent);

    RedSign() = default;
    ~RedSign() override;

    virtual bool initWithNormal(Widget* parent);

    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    void setMsgCount(int count);
    void addMsgNotice(int count);
    void subMsgNotice(int count);
    int msgCount() const { return m_count; }

private:
    int m_count = 0;
};

}  // namespace zavolo
