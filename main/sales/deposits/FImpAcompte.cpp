/*
 * Shows the deposits already loaded in MdFactures_AC->QrFactureAC and prints the one on the
 * current row. The grid, the navigation bar and Imprimer share that query's cursor, so no
 * selection is handed from one to another: moving the row is what changes the deposit printed.
 * MajBoutons works out again whether printing is possible when the dialog appears, after a click
 * in the grid and after each navigation button. MdFactures_AC must exist before the dialog is
 * built, because the constructor dereferences it.
 */
#include "FImpAcompte.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "ImpressionAcompte.h"
#include "MFactures.h"
#include "MFactures_AC.h"
#include "MiseEnPageAcompte.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace donnees;

TFrmImpAcompte::TFrmImpAcompte(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImpAcompte"));
    setWindowTitle(QStringLiteral("Sélectionner l'acompte à imprimer"));
    // Closing destroys the dialog, so it has to be created with new, and a pointer kept by a
    // caller is dangling afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmImpAcompte = this;
    TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    FormaterDate(Champ(acomptes, "DF_DATE_REGLEE"));
    auto* source = new DataSetModel(&acomptes, this);
    source->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("DF_MONTANT"), QStringLiteral("DF_VALIDE"), QStringLiteral("DF_REGLEE"),
                           QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("DF_ANNULEE"), QStringLiteral("DF_AC_AV_ASS")},
        {QStringLiteral("N° Acompte"), QStringLiteral("Montant"), QStringLiteral("Validé"), QStringLiteral("Réglé"), QStringLiteral("Le..."),
            QStringLiteral("Annulé"), QStringLiteral("N° Avoir")});
    DbgAcompte = new TGrille(QStringLiteral("DbgAcompte"), &acomptes, source, this);
    DbgAcompte->setToolTip(QStringLiteral("Liste des acomptes - utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    Navigation = new TNavigation(&acomptes, this);
    BtnImprimer = BoutonVerre(
        this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol, QStringLiteral("Imprimer la facture d'acompte"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    connect(BtnImprimer, &QPushButton::clicked, this,
        [this] { ExecuterCommande([this] { Imprimer(); }, MdFactures_AC->QrFactureAC, {QStringLiteral("DF_NUM")}); });
    // Escape comes to reject, as "Fermer" does.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgAcompte, &QTableView::clicked, this, &TFrmImpAcompte::MajBoutons);
    // These buttons change the row without a click in the grid; without this connection the print
    // button would keep the state worked out for the previous deposit.
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmImpAcompte::MajBoutons);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnImprimer);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgAcompte, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {640, 320});
    // Without general parameters the tooltip setting is simply not applied, and the dialog still
    // opens.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmImpAcompte::~TFrmImpAcompte()
{
    // The comparison matters when a second dialog was built before this one is destroyed: the
    // pointer then belongs to the newer one and must not be cleared.
    if (FrmImpAcompte == this)
        FrmImpAcompte = nullptr;
}

void TFrmImpAcompte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    MajBoutons();
}

void TFrmImpAcompte::MajBoutons()
{
    Navigation->MajNavigation();
    const TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    const bool vide = !acomptes.Active() || acomptes.IsEmpty();
    // The empty test comes first, so the date is not read when there is no row. VAT liability is
    // judged on the deposit's own date, so two rows of the same list can give different answers.
    BtnImprimer->setEnabled(!vide && AcompteImprimable(AssujettiAuJour(Champ(acomptes, "DF_DATE_ACT").AsDateTime().date())));
}

void TFrmImpAcompte::Imprimer()
{
    const TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    // Imprimer is public and can be called without going through the button, so it repeats the
    // test for an empty list.
    if (!acomptes.Active() || acomptes.IsEmpty())
        return;
    ImprimerAcompte({Champ(acomptes, "DF_NUM").AsString(), Champ(acomptes, "DF_REGLEE").AsString() == oui,
        AssujettiAuJour(Champ(acomptes, "DF_DATE_ACT").AsDateTime().date()), &MdFactures->TblFactures, false});
}
