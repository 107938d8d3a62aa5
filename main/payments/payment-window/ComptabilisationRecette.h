#pragma once
// The posting of the receipt lines a payment just committed, one line at a time, each after its
// document when the document is not posted yet, through the sales posting of the books. A
// posting that fails is shown and leaves its line unposted (TRANSFERT_COMPTA "F") for a later run.

#include "ComptabilisationVente.h"

#include <QString>

class TComptabilisationRecette {
public:
    void Comptabiliser(const QString& Client, const QString& Type, const QString& Num, int IdRecette, int Ordre);

private:
    TComptabilisationVente ventes_;
};
