#include "hall/ui/account/SmsCountDown.h"

#include <string>

#include "core/Languages.h"
#include "engine/ui/Button.h"

namespace zavolo {

void SmsCountDown::start() {
    m_button.setEnabled(false);
    if (!isRunning())
        m_screen.schedule(kKey, {.interval = 1}, [this](float) { tick(); });
}

void SmsCountDown::end() {
    m_secondsLeft = kSeconds;
    m_button.setEnabled(true);
    m_button.setTitleText(text("TestGetCode"));
    m_screen.unschedule(kKey);
}

bool SmsCountDown::isRunning() const {
    return m_screen.isScheduled(kKey);
}

void SmsCountDown::tick() {
    if (--m_secondsLeft > 0)
        m_button.setTitleText(std::to_string(m_secondsLeft) + "s");
    else
        end();
}

}  // namespace zavolo
