/*
 * Shows the VAT totals of a period in a grid fed directly by the module's CdsRapportTauxTVA data
 * set. The first show and the header button both lead to CalculRapport, which passes the typed
 * dates to the module, has it compute the lines and then sizes the columns.
 */
#include "FRapportTVATaux.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FEntetePeriode.h"
#include "Grille.h"
#include "MRapportTauxTVA.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRapportTVATaux::TFrmRapportTVATaux(QWidget* parent)
    : QDialog(parent)
    , module_(new TMdRapportTauxTVA(this))
{
    setObjectName(QStringLiteral("FrmRapportTVATaux"));
    setWindowTitle(QStringLiteral("Rapport de TVA par taux"));
    // Closing destroys the window, so it must be created with new; the module, its child, goes
    // with it.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmRapportTVATaux = this;

    Entete = new TEntetePeriode(QStringLiteral("Rapport de taux de TVA par taux"), *module_, this);
    auto* source = new DataSetModel(&module_->CdsRapportTauxTVA, this);
    // Fields and captions are matched by position, so both lists must change together.
    source->SetColumns({QStringLiteral("DF_TVA_LIB"), QStringLiteral("BASE_HT"), QStringLiteral("MONTANT_TVA")},
        {QStringLiteral("Compte"), QStringLiteral("Base HT"), QStringLiteral("Montant TVA")});
    DbgArticle = new TGrille(QStringLiteral("DbgArticle"), &module_->CdsRapportTauxTVA, source, this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnFermer->setAutoDefault(false);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Entete);
    colonne->addWidget(DbgArticle, 1);
    colonne->addLayout(boutons);
    resize(760, 480);

    connect(Entete->BtnNouveau, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { CalculRapport(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
}

TFrmRapportTVATaux::~TFrmRapportTVATaux()
{
    if (FrmRapportTVATaux == this)
        FrmRapportTVATaux = nullptr;
}

void TFrmRapportTVATaux::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // No ExecuterCommande is needed here as on the button, because PremiereOuverture already runs
    // the callback inside one.
    Entete->PremiereOuverture([this] { CalculRapport(); });
}

void TFrmRapportTVATaux::CalculRapport()
{
    // With refused dates nothing is computed and the grid keeps its previous lines.
    if (!Entete->LireDates())
        return;
    module_->CalculRapport();
    DbgArticle->DimensionnerColonnes({320, 140, 140});
}
