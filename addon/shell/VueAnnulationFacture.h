#pragma once
// What the cancellation of an invoice asks the user beside its message boxes: whether a period
// whose VAT return is filed may change, the credit note's date and a number typed by hand.

#include <QDate>
#include <QString>

class TVueAnnulationFacture {
public:
    virtual ~TVueAnnulationFacture() = default;
    // False when the user keeps the filed period of that date as it is.
    virtual bool ConfirmationValTVA(const QDate& DateFacture) = 0;
    // True with the date the user chose for a document of that kind.
    virtual bool SelectDateFact(QDate& DateFacture, const QString& Type_DF) = 0;
    // The number the user typed for a document of that kind, empty when the user left.
    virtual QString SaisieNumFact(const QString& TypeDF) = 0;
};
