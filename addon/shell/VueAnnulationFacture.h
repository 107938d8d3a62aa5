#pragma once
// What the cancellation of an invoice asks besides its message boxes and its number and date
// dialogs: whether a period whose VAT return is filed may change.

#include <QDate>

class TVueAnnulationFacture {
public:
    virtual ~TVueAnnulationFacture() = default;
    // False when the user keeps the filed period of that date as it is.
    virtual bool ConfirmationValTVA(const QDate& DateFacture) = 0;
};
