#include "FDetailEcheance.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MEcheancePai.h"
#include "Navigation.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDetailEcheance::TFrmDetailEcheance(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmDetailEcheance"));
    setWindowTitle(QStringLiteral("Echéances générées dans le livre des dépenses"));
    TSQuery& detail = MdEcheancePai->QrDetailEcheance;
    auto* source = new DataSetModel(&detail, this);
    source->SetColumns(
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("AC_DATE"), QStringLiteral("AC_REF"), QStringLiteral("RBA_NOM"), QStringLiteral("AC_MONTANT")},
        {QStringLiteral("Exercice"), QStringLiteral("Date"), QStringLiteral("Référence"), QStringLiteral("Compte bancaire"),
            QStringLiteral("Montant")});
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &detail, source, this);
    Navigation = new TNavigation(&detail, this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgListe);
    page->addLayout(bas);
    FrmDetailEcheance = this;
}

TFrmDetailEcheance::~TFrmDetailEcheance()
{
    MdEcheancePai->QrDetailEcheance.Close();
    if (FrmDetailEcheance == this)
        FrmDetailEcheance = nullptr;
}

void TFrmDetailEcheance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecuterCommande([] { MdEcheancePai->OuvrirDetail(); });
    DbgListe->DimensionnerColonnes();
    Navigation->MajNavigation();
}
