/*
 * Keeps the texts of two digit fields: 系統 and 区間 empty their own field and direct later digits to
 * it, and a digit beyond the field's limit is dropped.
 */
#include "operation/KeypadEntry.h"

void KeypadEntry::press(int index)
{
    if (index >= 0 && index <= 9) {
        appendDigit(index);
    } else if (index == RouteKey) {
        m_state.KeypadTarget = -1;
        m_route.clear();
    } else if (index == SectionKey) {
        m_state.KeypadTarget = 0;
        m_section.clear();
    }
}

void KeypadEntry::appendDigit(int digit)
{
    const bool toRoute = m_state.KeypadTarget == -1;
    QString &field = toRoute ? m_route : m_section;
    const int limit = toRoute ? RouteLimit : SectionLimit;
    if (field.size() >= limit)
        return;
    field += QString::number(digit);
}
