/*
 * Runs the list of payment schedules and starts the import of due instalments when it closes.
 * Creer and Modifier put the row in insert or edit state, then hand it to the entry window. The
 * list and that window share one data module, built with the list.
 */
#include "FEcheancePai.h"

#include "FAjoutModEcheancePai.h"
#include "FMemoImport.h"
#include "Grille.h"
#include "ImportEcheances.h"
#include "MEcheancePai.h"
#include "RafraichissementPrincipal.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

// The new module registers itself in MdEcheancePai while the base is being built. Module is
// initialised after the base, so it reads the pointer just set.
TFrmEcheancePai::TFrmEcheancePai(QWidget* parent)
    : TListeReference(QStringLiteral("FrmEcheancePai"), QStringLiteral("Echéancier des paiements"), QStringLiteral("DbgListe"), new TMdEcheancePai,
        {{QStringLiteral("DATE_DEBUT"), QStringLiteral("Date début")}, {QStringLiteral("DATE_FIN"), QStringLiteral("Date fin")},
            {QStringLiteral("LIBELLE"), QStringLiteral("Périodicité")}, {QStringLiteral("AC_REF"), QStringLiteral("Référence")},
            {QStringLiteral("AC_MONTANT"), QStringLiteral("Montant")}},
        parent)
    , Module(MdEcheancePai)
{
    LblSupprimer = new QLabel(QStringLiteral("Supprimer"), this);
    LblSupprimer->setObjectName(QStringLiteral("LblSupprimer"));
    LblSupprimer->setBuddy(BtnSupprimer);
    Entete->addWidget(LblSupprimer, 0, Qt::AlignRight);
    DbgListe->DimensionnerColonnes();
    FrmEcheancePai = this;
}

TFrmEcheancePai::~TFrmEcheancePai()
{
    if (FrmEcheancePai == this)
        FrmEcheancePai = nullptr;
}

void TFrmEcheancePai::MajBoutonsActions()
{
    TListeReference::MajBoutonsActions();
    LblSupprimer->setEnabled(BtnSupprimer->isEnabled());
}

void TFrmEcheancePai::Creer()
{
    // The row must exist before the entry window, whose controls bind to the current row.
    Module->TblEcheancier.Append();
    TFrmAjoutModEcheancePai saisie(this, true);
    Saisir(saisie);
}

void TFrmEcheancePai::Modifier()
{
    if (Module->TblEcheancier.IsEmpty())
        return;
    Module->TblEcheancier.Edit();
    TFrmAjoutModEcheancePai saisie(this, false);
    Saisir(saisie);
}

void TFrmEcheancePai::Supprimer()
{
    if (!Module->TblEcheancier.IsEmpty())
        Module->Supprimer();
}

void TFrmEcheancePai::done(int Resultat)
{
    TListeReference::done(Resultat);
    // The import comes after the base has closed the list, and the main window is refreshed last
    // so that it shows the new expenses.
    ExecuterCommande([this] { ImporterEcheancesDues(parentWidget()); });
    RafraichirPrincipaleApresModification(true);
}

void ImporterEcheancesDues(QWidget* Appelant)
{
    ImportEcheances([Appelant](const QString& Log) {
        FrmMemoImport = new TFrmMemoImport(Appelant, Log, TitreResultatEcheances);
        // exec blocks until the window is closed, which matters because ImportEcheances may delete
        // the log right afterwards.
        FrmMemoImport->exec();
    });
}

void OuvrirEcheancierPaiement()
{
    CreerFicheSelect(FrmEcheancePai);
}
