/*
 * Runs the FEC window modally; the QPointer is null if the dialog has already deleted itself,
 * making the delete harmless.
 */
#include "FEC.h"

#include "FFEC.h"
#include "UStdCom1Fiche.h"

#include <QPointer>

void AfficherFEC(QWidget* Proprietaire)
{
    ExecuterCommande([&] {
        const QPointer<TFrmFEC> fiche = new TFrmFEC(Proprietaire);
        CreerFicheDetail::PreparerFiche(*fiche);
        fiche->exec();
        delete fiche.data();
    });
}
