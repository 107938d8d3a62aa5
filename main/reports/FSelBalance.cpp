/*
 * Runs the general and the subsidiary trial balance from one shared dialog class. The two
 * subclasses differ in their texts, their TGenreBalance, the check of the end date and the detail
 * option. The base dialog collects the period and calls Executer, which has the module compute the
 * balance, then hands the totals to a report and prints it.
 */
#include "FSelBalance.h"

#include "FAttenteCR.h"
#include "FEBalance.h"
#include "FEditionOther.h"
#include "ImpressionEtat.h"
#include "MBalance.h"
#include "Messages.h"
#include "UClasses.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

const TTextesSelRapport TextesGenerale = {"FrmSelBalanceGenerale", "Sélection période de visualisation de la balance générale",
    "Rapport de balance générale", "Sélectionner la période pour le rapport de balance générale"};
const TTextesSelRapport TextesAuxiliaire = {"FrmSelBalanceAuxiliaire", "Rapport de balance auxiliaire", "Rapport de balance auxiliaire",
    "Sélectionner la période pour le rapport de balance auxiliaire"};

} // namespace

// The module is created in the call to the base class, which keeps it as a TMdRapportPeriode.
// Module is initialised after that base, so ModuleRapport() is already set, and the cast holds
// because the object was made as a TMdBalance just above.
TFrmSelBalance::TFrmSelBalance(const TTextesSelRapport& Textes, const TGenreBalance& Genre, TDateSaisie::TControle ControleFin, QWidget* parent)
    : TFrmSelRapport(Textes, new TMdBalance(Genre), std::move(ControleFin), parent)
    , Module(static_cast<TMdBalance*>(ModuleRapport()))
{
}

void TFrmSelBalance::Executer(const QDate& Debut, const QDate& Fin)
{
    const TSablier sablier;
    TFrmAttenteCR attente;
    attente.Progress(0);
    attente.StepProgress(10);
    attente.StepProgress(20);
    // Calculer must come before the totals are read below, and false ends the run with no report.
    if (!Module->Calculer(Debut, Fin, Detail(), [&](int Part) { attente.StepProgress(Part); })) {
        MessageDlgInfo(QStringLiteral("Aucune donnée à afficher"));
        return;
    }
    const TMdBalance& m = *Module;
    // The subsidiary balance passes 0 as its result; the general one passes the computed Resultat.
    TFrmEBalance edition(
        *Module, Debut, Fin, m.TotalDebit, m.TotalCredit, m.TotalSoldeDebit, m.TotalSoldeCredit, m.Genre.Auxiliaire ? 0 : m.Resultat);
    // The callback captures local objects by reference, so it must not be kept beyond this method.
    ImprimerEtat(edition.Rapport, [&] {
        ApercuEditionBalance(edition.Rapport, QLatin1String(m.Genre.Code), Debut, Fin, edition.TotalDebit, edition.TotalCredit,
            edition.TotalSoldeDebit, edition.TotalSoldeCredit, edition.Resultat);
    });
}

TFrmSelBalanceGenerale::TFrmSelBalanceGenerale(QWidget* parent)
    : TFrmSelBalance(TextesGenerale, BalanceGenerale, nullptr, parent)
{
}

TFrmSelBalanceAuxiliaire::TFrmSelBalanceAuxiliaire(QWidget* parent)
    : TFrmSelBalance(TextesAuxiliaire, BalanceAuxiliaire, ControleDateFin, parent)
{
    // Created after the base constructor, which makes the Options layout. Detail() reads the box
    // when the report is run, by which time it exists.
    CbxDetail = new QCheckBox(QStringLiteral("Avec le détail des comptes clients et fournisseurs"), this);
    CbxDetail->setObjectName(QStringLiteral("CbxDetail"));
    CbxDetail->setToolTip(QStringLiteral("Cochez cette case pour afficher le détail des comptes clients et fournisseurs"));
    Options->addWidget(CbxDetail);
}

bool TFrmSelBalanceAuxiliaire::Detail() const
{
    return CbxDetail->isChecked();
}

void AfficherSelBalanceGenerale(QWidget* parent)
{
    (new TFrmSelBalanceGenerale(parent))->exec();
}

void AfficherSelBalanceAuxiliaire(QWidget* parent)
{
    (new TFrmSelBalanceAuxiliaire(parent))->exec();
}
