#include "FDetailProspect.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MProspect.h"
#include "Navigation.h"
#include "TailleEcran.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDetailProspect::TFrmDetailProspect(QWidget* Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmDetailProspect"));
    setWindowTitle(QStringLiteral("Détail"));
    TClientDataSet& detail = MdProspect->CdsDetail;
    auto* modele = new DataSetModel(&detail, this);
    modele->SetColumns({QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("MONTANT"), QStringLiteral("DEVIS"),
                           QStringLiteral("BDC"), QStringLiteral("FACTURES")},
        {QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Règlement"), QStringLiteral("Rarod"),
            QStringLiteral("Bon de Comm."), QStringLiteral("Vuvovuda")});
    DbgDetail = new TGrille(QStringLiteral("DbgDetail"), &detail, modele, this);
    Navigation = new TNavigation(&detail, this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgDetail);
    page->addLayout(bas);
    TaillerFenetre(*this, {700, 420});
    Navigation->MajNavigation();
}
