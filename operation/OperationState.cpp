#include "operation/OperationState.h"

OperationState &operationState()
{
    static OperationState state;
    return state;
}

QString routeFileNumber(const QString &routeNumber)
{
    // At most five digits are entered, so the value always fits.
    return QString::number(routeNumber.toLongLong());
}
