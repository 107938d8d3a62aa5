/*
 * Computes and prints the general ledger for the period chosen in the base dialog. Executer has
 * the module do the calculation with a progress window, then builds the report from the module and
 * its totals. FrmSelGrandLivre points to the last dialog created while that one exists.
 */
#include "FSelGrandLivre.h"

#include "FAttenteCR.h"
#include "FEGrandLivre.h"
#include "FEditionOther.h"
#include "ImpressionEtat.h"
#include "MGrandLivre.h"
#include "Messages.h"
#include "UClasses.h"

namespace {

const TTextesSelRapport Textes = {
    "FrmSelGrandLivre", "Sélection de la période du Grand-Livre", "Rapport de Grand-Livre", "Sélectionner la période pour le rapport de Grand-Livre"};

} // namespace

// The null control leaves the end date unchecked on leaving the field; BtnOuiClick of the base
// still checks the period before a run.
TFrmSelGrandLivre::TFrmSelGrandLivre(QWidget* parent)
    : TFrmSelRapport(Textes, new TMdGrandLivre, nullptr, parent)
    , Module(static_cast<TMdGrandLivre*>(ModuleRapport()))
{
    FrmSelGrandLivre = this;
}

TFrmSelGrandLivre::~TFrmSelGrandLivre()
{
    // A newer dialog may have replaced the pointer, which must then stay.
    if (FrmSelGrandLivre == this)
        FrmSelGrandLivre = nullptr;
}

void TFrmSelGrandLivre::Executer(const QDate& Debut, const QDate& Fin)
{
    const TSablier sablier;
    TFrmAttenteCR attente;
    attente.Progress(0);
    attente.StepProgress(10);
    attente.StepProgress(20);
    // The totals passed to the report below are read once this call has returned true.
    const bool lignes = Module->Calculer(Debut, Fin, [&](int Part) { attente.StepProgress(Part); });
    if (!lignes) {
        MessageDlgErreur(QStringLiteral("Aucune donnée à afficher"));
        return;
    }
    TFrmEGrandLivre edition(*Module, Debut, Fin, Module->TotalDebit, Module->TotalCredit);
    ImprimerEtat(edition.Rapport,
        [&] { ApercuEditionGrandLivre(edition.Rapport, QStringLiteral("GL"), Debut, Fin, edition.TotalDebit, edition.TotalCredit); });
}

void AfficherSelGrandLivre(QWidget* parent)
{
    (new TFrmSelGrandLivre(parent))->exec();
}
