/*
 * Prints the sheet of one article or the list of them through ImprimerEdition, which calls back
 * with the colour choice and the output to use.
 */
#include "ImpressionArticles.h"

#include "EditionsAutres.h"
#include "FEArticles.h"
#include "FEArticles_tous.h"
#include "FEditionOther.h"
#include "ImpressionEdition.h"
#include "MArticles.h"

void ImprimerArticles(TMdArticles& Module, bool Fiche, const QString& Code)
{
    using TSortie = std::function<void(TQuickRep&)>;
    TValeursEdition valeurs = ValeursPeriode(Fiche ? QStringLiteral("AT") : QStringLiteral("TA"), Fiche ? Code : QString(), QDate(), QDate());
    valeurs.Module = &Module;
    ImprimerEdition(valeurs, [&](bool NoirEtBlanc, const TSortie& Sortir) {
        if (Fiche) {
            // Lives only until this callback returns, so Sortir must be done with the report by
            // then.
            TFrmEArticles fiche(Module, NoirEtBlanc);
            Sortir(fiche.QrEArticles);
            return;
        }
        TFrmEArticles_Tous liste(Module, NoirEtBlanc);
        Sortir(liste.QrEArticles);
    });
}
