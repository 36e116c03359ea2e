#pragma once

#include "operation/OperationState.h"

#include <QString>

// The keypad of the route entry and its two-field display: keys 0 to 9 are
// digits, 10 is 系統 (route), 11 is 区間 (section). The field that receives
// digits is the shared KeypadTarget, so digits typed before the first 系統
// go to the section field.
class KeypadEntry
{
public:
    static constexpr int RouteKey = 10;
    static constexpr int SectionKey = 11;
    static constexpr int RouteLimit = 5;
    static constexpr int SectionLimit = 3;

    explicit KeypadEntry(OperationState &state = operationState()) : m_state(state) {}

    void press(int index);

    const QString &routeField() const { return m_route; }     // Label2(0)
    const QString &sectionField() const { return m_section; } // Label2(2)

private:
    void appendDigit(int digit);

    OperationState &m_state;
    QString m_route;
    QString m_section;
};
