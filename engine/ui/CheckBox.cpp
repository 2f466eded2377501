#include "engine/ui/CheckBox.h"

namespace engine {
namespace {

constexpr Color kDisabledShade{190, 190, 190, 150};

}  // namespace

CheckBox::CheckBox() {
    setTouchEnabled(true);
}

CheckBox::CheckBox(const Pictures& pictures) : CheckBox() {
    setPictures(pictures);
}

CheckBox::CheckBox(const CheckBox& other)
    : Widget(other),
      m_ground(other.m_ground),
      m_groundSelected(other.m_groundSelected),
      m_mark(other.m_mark),
      m_groundDisabled(other.m_groundDisabled),
      m_markDisabled(other.m_markDisabled),
      m_selected(other.m_selected),
      m_fixedSize(other.m_fixedSize) {}

void CheckBox::setPictures(const Pictures& pictures) {
    m_ground.setPath(pictures.ground);
    m_groundSelected.setPath(pictures.groundSelected);
    m_mark.setPath(pictures.mark);
    m_groundDisabled.setPath(pictures.groundDisabled);
    m_markDisabled.setPath(pictures.markDisabled);
    if (!m_fixedSize && !m_ground.isEmpty())
        Widget::setContentSize(m_ground.size());
}

void CheckBox::setContentSize(Size size) {
    m_fixedSize = true;
    Widget::setContentSize(size);
}

void CheckBox::clicked() {
    const RefPtr<CheckBox> keepAlive = this;
    m_selected = !m_selected;
    if (m_selectHandler) {
        const auto handler = m_selectHandler;
        handler(m_selected);
    }
    Widget::clicked();
}

// The pictures keep their shape in a box that may be larger, as a touch target is. Pictures that are not given
// fall back: the selected ground to the plain one, and the disabled ones to the
// enabled ones, paler.
void CheckBox::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Rect box = m_ground.fitted({{0, 0}, contentSize()});
    const auto pick = [](const Picture& preferred, const Picture& otherwise) {
        return preferred.isEmpty() ? &otherwise : &preferred;
    };
    const Picture* ground = m_selected ? pick(m_groundSelected, m_ground) : &m_ground;
    const Picture* mark = &m_mark;
    Color shade = colors::kWhite;
    if (!isEnabled()) {
        if (!m_groundDisabled.isEmpty())
            ground = &m_groundDisabled;
        else
            shade = kDisabledShade;
        mark = pick(m_markDisabled, m_mark);
    }
    ground->draw(canvas, toWorld, box, paint * shade);
    if (m_selected)
        mark->draw(canvas, toWorld, box, paint * (mark == &m_markDisabled ? colors::kWhite : shade));
}

}  // namespace engine
