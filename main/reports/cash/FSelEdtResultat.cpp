/*
 * Computes the receipts and expenses of a chosen period, then prints or previews them. BtnOuiClick
 * fills the module first, since the report and the preview both read from it, and closes the
 * window at the end.
 */
#include "FSelEdtResultat.h"

#include "FEditionOther.h"
#include "FEdtResultat.h"
#include "FSelectionLivre.h"
#include "MEdtResultat.h"
#include "UStdCom1Fiche.h"

#include <QCoreApplication>
#include <QLabel>

TFrmSelEdtResultat::TFrmSelEdtResultat(QWidget* parent)
    : TFrmSelection(parent)
    , module_(std::make_unique<TMdEdtResultat>())
{
    setObjectName(QStringLiteral("FrmSelEdtResultat"));
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>des recettes et des dépenses</B><p align=\"center\"></p>"));
}

TFrmSelEdtResultat::~TFrmSelEdtResultat() = default;

void TFrmSelEdtResultat::BtnOuiClick()
{
    if (!PeriodeValide())
        return;
    const QDate debut = DateDebut(), fin = DateFin();
    ExecuterCommande([&] {
        module_->Calculer(debut, fin);
        // Handles the events waiting since the calculation began, repaints among them, before the
        // print choice. Queued user input is dispatched here as well.
        QCoreApplication::processEvents();
        ImprimerAuChoix(
            [&](bool NoirEtBlanc, const auto& Sortir) {
                TFrmEdtResultat edition(*module_, debut, fin, NoirEtBlanc);
                Sortir(edition.Rapport);
            },
            [&](TQuickRep& Rapport) {
                TValeursEdition v = ValeursPeriode(QStringLiteral("E"), QString(), debut, fin);
                // Lent, not given: the window still owns the module and must outlive the preview's
                // use of it.
                v.Module = module_.get();
                ApercuEditionValeurs(Rapport, v);
            });
    });
    accept();
}

void AfficherSelEdtResultat(QWidget* parent)
{
    (new TFrmSelEdtResultat(parent))->exec();
}
