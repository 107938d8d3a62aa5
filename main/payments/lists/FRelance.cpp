/*
 * Builds the dialog that lists the reminders of unpaid invoices and ties its two search boxes to
 * the data module's query. Every change of text goes through RechercherRelances, which reopens the
 * query and then brings the navigation buttons up to date. The first reading waits until the
 * dialog is shown; building it reads nothing. The dialog and its module register themselves in
 * global pointers, which the destructor clears.
 */
#include "FRelance.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRelance::TFrmRelance(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdRelance(this))
{
    setObjectName(QStringLiteral("FrmRelance"));
    setWindowTitle(QStringLiteral("Liste relances envoyées pour impayés"));
    // Closing destroys the dialog and, with it, the module it owns as a QObject child, so a
    // pointer to either must not be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmRelance = this;
    MdRelance = Module;
    TSQuery& relances = Module->TblRelance;

    LblRechCP = new QLabel(QStringLiteral("Facture"), this);
    LblRechCP->setObjectName(QStringLiteral("LblRechCP"));
    EdRechCP = new QLineEdit(this);
    EdRechCP->setObjectName(QStringLiteral("EdRechCP"));
    LblRechCP->setBuddy(EdRechCP);
    LblRechVille = new QLabel(QStringLiteral("Client"), this);
    LblRechVille->setObjectName(QStringLiteral("LblRechVille"));
    EdRechVille = new QLineEdit(this);
    EdRechVille->setObjectName(QStringLiteral("EdRechVille"));
    LblRechVille->setBuddy(EdRechVille);

    auto* modele = new DataSetModel(&relances, this);
    modele->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_MONTANT"),
                           QStringLiteral("NUMERO_ENVOI")},
        {QStringLiteral("Facture"), QStringLiteral("Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Montant"),
            QStringLiteral("N° relance")});
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &relances, modele, this);
    Navigation = new TNavigation(&relances, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // Both boxes lead to the same search, which reads the two texts together: typing a customer
    // keeps the invoice condition already entered.
    connect(EdRechCP, &QLineEdit::textChanged, this, &TFrmRelance::RechercherRelances);
    connect(EdRechVille, &QLineEdit::textChanged, this, &TFrmRelance::RechercherRelances);
    connect(DbgListe, &QTableView::clicked, this, &TFrmRelance::MajBoutonsNavigation);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherche = new QHBoxLayout;
    recherche->addWidget(LblRechCP);
    recherche->addWidget(EdRechCP);
    recherche->addSpacing(20);
    recherche->addWidget(LblRechVille);
    recherche->addWidget(EdRechVille);
    recherche->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgListe, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {830, 500});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmRelance::~TFrmRelance()
{
    // The child module is still alive here, since QObject deletes children after this body. The
    // tests leave alone a pointer that another instance has taken over.
    if (MdRelance == Module)
        MdRelance = nullptr;
    if (FrmRelance == this)
        FrmRelance = nullptr;
}

void TFrmRelance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes each time the dialog is shown again; without this test the list would be
    // reread and the column widths reset.
    if (charge_)
        return;
    // Set before the reading, so a reading that fails is not repeated at the next show.
    charge_ = true;
    RechercherRelances();
    DbgListe->DimensionnerColonnes({145, 137, 338, 64, 85});
}

void TFrmRelance::RechercherRelances()
{
    ExecuterCommande([this] { Module->Rechercher(EdRechCP->text(), EdRechVille->text()); });
    MajBoutonsNavigation();
}

void TFrmRelance::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void OuvrirListeRelances()
{
    CreerFicheSelect(FrmRelance);
}
