#pragma once
// The data module of the list of reminders sent: the reminders of the invoices still unpaid, with
// the customer and the amount of each invoice. It reads and writes nothing else.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

class TMdRelance : public QObject {
    Q_OBJECT
public:
    explicit TMdRelance(QObject* owner = nullptr);

    // DF_NUM, NUMERO_ENVOI, DATE_RELANCE, ENVOI_MAIL, then CLI_CODE, CLI_RAISOC, DF_MONTANT and
    // DF_DATE of the invoice; by date of reminder, invoice number and reminder number.
    TSQuery TblRelance;
    TSDataSource Dsrelance;

    // Reopens the list on its first row: the invoice numbers beginning with DebutFacture and the
    // customer codes holding PartieClient, whatever their case; a blank text adds no condition, any
    // other is looked for as typed, blanks included.
    void Rechercher(const QString& DebutFacture, const QString& PartieClient);

private:
    // The query as declared, its search conditions in "%1".
    const QString modele_;
};

// The module of the open list, if any.
inline TMdRelance* MdRelance = nullptr;
