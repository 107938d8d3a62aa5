/*
 * Shows the articles to order again, with a button that prints the list. AlerteStock is the way
 * in: it reads QrAlerteStock again and opens the window only when there are rows, so the
 * constructor binds the grid and the navigation to the query without opening it. FrmAlerteStock
 * points to the live window, set on construction and cleared on destruction.
 */
#include "FAlerteStock.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FEAlerteStockPDF.h"
#include "FEditionOther.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "ImpressionEdition.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

TFrmAlerteStock::TFrmAlerteStock(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlerteStock"));
    setWindowTitle(QStringLiteral("Liste des articles à commander (stock inférieur ou égal à la limite définie)"));
    // Closing the window destroys it, and the destructor then resets the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmAlerteStock = this;
    TSQuery& alerte = MdBaseFactDev->QrAlerteStock;
    // The handlers are set on the fields of the shared query, not on this window, and remain after
    // it closes. They capture nothing, so they hold no reference to a destroyed window.
    for (const char* nom : {"SUIVI_STOCK", "ART_STOCK_LIMITE", "ENTREE", "SORTIE"})
        Champ(alerte, nom).OnGetText = [](TField& Sender, QString& Texte, bool) {
            // A missing quantity shows as blank rather than as zero. The trimming removes any
            // padding the number format adds.
            Texte = Sender.IsNull() ? QString() : FormatFloat(FormatMontant, Sender.AsFloat()).trimmed();
        };

    auto* titre = new QLabel(QStringLiteral("LISTE DES ARTICLES OU PRODUITS A COMMANDER"), this);
    auto* modele = new DataSetModel(&alerte, this);
    modele->SetColumns({QStringLiteral("ART_CODE"), QStringLiteral("ART_LIBCOURT"), QStringLiteral("SUIVI_STOCK"), QStringLiteral("ART_STOCK_LIMITE"),
                           QStringLiteral("ENTREE"), QStringLiteral("SORTIE")},
        {QStringLiteral("Code Article"), QStringLiteral("Libellé"), QStringLiteral("En Stock"), QStringLiteral("Limite "), QStringLiteral("Entrée"),
            QStringLiteral("Sortie")});
    DbgFactures = new TGrille(QStringLiteral("DbgFactures"), &alerte, modele, this);
    Navigation = new TNavigation(&alerte, this);
    Navigation->BtnFirst->setToolTip(QStringLiteral("Premier enregistrement"));
    Navigation->BtnPrec->setToolTip(QStringLiteral("Enregistrement précédent"));
    Navigation->BtnSuiv->setToolTip(QStringLiteral("Enregistrement suivant"));
    Navigation->BtnLast->setToolTip(QStringLiteral("Dernier enregistrement"));
    // A click in the grid changes the current row without passing through the navigation, whose
    // buttons must then be brought up to date.
    connect(DbgFactures, &QAbstractItemView::clicked, this, [this] { Navigation->MajNavigation(); });

    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol,
        QStringLiteral("Imprimer la liste des produits à commander"));
    BtnGenererBdC = BoutonVerre(this, QStringLiteral("BtnGenererBdC"), QStringLiteral("Générer BdC"), GrisRepos, GrisSurvol,
        QStringLiteral("Générer des bons de commande fournisseurs automatiquement"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnImprimer, &QPushButton::clicked, this, [] {
        ExecuterCommande([] {
            // This edition depends on neither a code nor a period, hence the empty string and the
            // null dates.
            ImprimerEditionPeriode(
                QStringLiteral("AS"), QString(), QDate(), QDate(), [](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
                    // Built inside the callback because the colour choice is known only there; it
                    // is destroyed on return, after Sortir has used its report.
                    TFrmEAlerteStockPDF edition(NoirEtBlanc);
                    Sortir(edition.QrEStock);
                });
        });
    });
    connect(BtnGenererBdC, &QPushButton::clicked, this, [] { MessageDlgInfo(QStringLiteral("Bientôt disponible")); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    for (QPushButton* b : {BtnImprimer, BtnGenererBdC, BtnFermer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addWidget(titre);
    page->addWidget(DbgFactures, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 450});
    // The general settings may not be loaded; the hints then keep their default behaviour.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The query may stand on any row when the window opens. The buttons are updated after the move
    // so that they match the first row.
    alerte.First();
    Navigation->MajNavigation();
}

TFrmAlerteStock::~TFrmAlerteStock()
{
    // Clears the pointer only if it still designates this window; a newer one that has taken its
    // place keeps it.
    if (FrmAlerteStock == this)
        FrmAlerteStock = nullptr;
}

bool AlerteStock()
{
    // The query has to be read before the window is created, both for the test below and because
    // the constructor relies on its rows.
    Rouvrir(MdBaseFactDev->QrAlerteStock);
    if (MdBaseFactDev->QrAlerteStock.IsEmpty())
        return false;
    CreerFicheSelect(FrmAlerteStock);
    return true;
}
