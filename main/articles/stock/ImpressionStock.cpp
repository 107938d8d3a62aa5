/*
 * Prints the stock list under "ST", with no period; the form is built on the live module, so it
 * prints the list's current rows.
 */
#include "ImpressionStock.h"

#include "EditionsAutres.h"
#include "FEditionOther.h"
#include "FEStock.h"
#include "ImpressionEdition.h"
#include "MStock.h"

void ImprimerStock(TMdStock& Module)
{
    TValeursEdition valeurs = ValeursPeriode(QStringLiteral("ST"), QString(), QDate(), QDate());
    valeurs.Module = &Module;
    ImprimerEdition(valeurs, [&](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
        TFrmEStock edition(Module, NoirEtBlanc);
        Sortir(edition.QrEArticles);
    });
}
