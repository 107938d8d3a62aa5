#pragma once
// What the manual-entry module asks of the journal-entry window while it is open: the six totals
// to show, and the control to focus after a refused check.

#include <QString>

struct TTotauxEcriture {
    double Debit = 0;
    double Credit = 0;
    double DebitTVA = 0;
    double CreditTVA = 0;
};

class TVueEcriture {
public:
    virtual ~TVueEcriture() = default;
    virtual void AfficherTotaux(const TTotauxEcriture& Totaux) = 0;
    // Gives the focus to the control of that name when it is enabled.
    virtual void Montrer(const QString& Controle) = 0;
};
