/*
 * Repeats the preparation of a layout until the total it prints agrees with its page count, then
 * sends it to the printer or a PDF device. Printing and export both go through PreparerPages.
 */
#include "PassesEdition.h"

#include "EditionVente.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ImprimanteCourante.h"
#include "ReadGuard.h"
#include "Sorties.h"

#include <QPagedPaintDevice>

void PreparerPages(TEditionVente& E)
{
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    // A total whose width moved the pagination could swing between two counts: three passes at most.
    for (int passe = 0; passe < 3; ++passe) {
        E.QRFactDev.Preparer();
        // Starting from a total of 1, a three-page layout stores 3 on the first pass and returns
        // on the second.
        if (E.QRFactDev.NombrePages() == NombrePagesDocument)
            return;
        NombrePagesDocument = E.QRFactDev.NombrePages();
    }
}

void ImprimerEdition(TEditionVente& E)
{
    PreparerPages(E);
    ImprimerPagesPreparees(E.QRFactDev, 1, E.QRFactDev.NombrePages());
}

TRapport RapportEdition(TEditionVente& E)
{
    // The layout is captured by reference and must outlive the returned function.
    return [&E](QPagedPaintDevice& Peripherique) {
        PreparerPages(E);
        DessinerPages(E.QRFactDev, Peripherique);
    };
}

void EnregistrerEditionPDF(const std::function<std::unique_ptr<TEditionVente>()>& Creer, const QString& Dossier, const QString& Nom)
{
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    const std::unique_ptr<TEditionVente> edition = Creer();
    EnregistrerRapportPDF(RapportEdition(*edition), Dossier, Nom);
}
