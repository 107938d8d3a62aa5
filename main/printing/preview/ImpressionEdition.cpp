/*
 * Asks for the print choice, has the caller's function lay out the edition in colour or in black
 * and white, then prints or previews the report it hands over.
 */
#include "ImpressionEdition.h"

#include "ExportEdition.h"
#include "FEditionOther.h"
#include "FImpAper.h"
#include "ImprimanteCourante.h"
#include "QuickRep.h"

bool ImprimerEdition(const TValeursEdition& Valeurs, const TConstruireEdition& Construire)
{
    int mode = 0;
    bool noirEtBlanc = false;
    if (!ChoixImpression(mode, noirEtBlanc))
        return false;
    // Printing and preview both finish inside this callback, because the report is freed once
    // Construire is done with it.
    Construire(noirEtBlanc, [&](TQuickRep& Rapport) {
        if (mode == 0) {
            // Printed at once, the pages still carry the total of their own count.
            PreparerAvecTotal(Rapport);
            ImprimerPagesPreparees(Rapport, 1, Rapport.NombrePages());
        } else
            ApercuEditionValeurs(Rapport, Valeurs);
    });
    // True says that the choice was confirmed; the result of the printing or preview is not
    // reported.
    return true;
}

bool ImprimerEditionPeriode(
    const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin, const TConstruireEdition& Construire)
{
    return ImprimerEdition(ValeursPeriode(Code, Reference, DateDebut, DateFin), Construire);
}
