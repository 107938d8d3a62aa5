/*
 * Runs the stock list window: it creates the data module, builds the controls, and makes the first
 * search once they exist. Radio buttons and search fields lead to Rechercher, which reopens
 * TblStock in the module and brings the navigation and buttons into line. The detail and
 * initialisation windows are opened from here while the module lives, and Relire then refreshes
 * the list and returns to the article concerned.
 */
#include "FStock.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FDetailStock.h"
#include "FInitStock.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "ImpressionStock.h"
#include "MStock.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace donnees;

TFrmStock::TFrmStock(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStock"));
    setWindowTitle(QStringLiteral("Gestion du stock"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmStock = this;
    // The window owns the module as its Qt parent, so closing deletes it too, and the entry
    // windows that use the global MdStock must be finished by then.
    MdStock = new TMdStock(this);
    TMdStock& md = *MdStock;

    RgArticles = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    const QString choix[]
        = {QStringLiteral("Tous les Articles (biens)"), QStringLiteral("Articles (biens) actifs"), QStringLiteral("Articles (biens) inactifs")};
    // The button's number is its TFiltre value: Rechercher casts the checked id straight back, so
    // the order of the labels must follow the enumeration.
    for (int i = 0; i < 3; ++i) {
        auto* bouton = new QRadioButton(choix[i], this);
        bouton->setObjectName(QStringLiteral("RgArticles%1").arg(i));
        RgArticles->addButton(bouton, i);
        radios->addWidget(bouton);
    }
    RgArticles->button(TMdStock::Actifs)->setChecked(true);
    connect(RgArticles, &QButtonGroup::idClicked, this, [this] { ExecuterCommande([this] { Rechercher(); }); });

    const auto recherche = [this](const char* Nom, int Longueur, const QString& Bulle) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(Nom));
        edit->setMaxLength(Longueur);
        edit->setToolTip(Bulle);
        // Searches again at each change of the text, so the query runs once per character typed.
        connect(edit, &QLineEdit::textChanged, this, [this] { ExecuterCommande([this] { Rechercher(); }); });
        return edit;
    };
    EdRechArtCode = recherche("EdRechArtCode", 15, QStringLiteral("Saisir le code ou une partie du code produit recherché"));
    EdRechLibelle = recherche("EdRechLibelle", 60, QStringLiteral("Saisir libellé ou une partie de celui du produit recherchée"));

    auto* modele = new DataSetModel(&md.TblStock, this);
    // Fields and titles pair up by position: the fifth and seventh titles are both Prix Moyen, and
    // only their place ties one to PRIX_ENTREE and the other to PRIX_SORTIE.
    modele->SetColumns(
        {QStringLiteral("ART_CODE"), QStringLiteral("ART_LIBCOURT"), QStringLiteral("SOMME"), QStringLiteral("ENTREE"), QStringLiteral("PRIX_ENTREE"),
            QStringLiteral("SORTIE"), QStringLiteral("PRIX_SORTIE"), QStringLiteral("ART_STOCK_LIMITE")},
        {QStringLiteral("Référence"), QStringLiteral("Libellé"), QStringLiteral("Stock"), QStringLiteral("Entrée"), QStringLiteral("Prix Moyen"),
            QStringLiteral("Sortie"), QStringLiteral("Prix Moyen"), QStringLiteral("Limite")});
    DbgClient = new TGrille(QStringLiteral("DbgClient"), &md.TblStock, modele, this);
    Navigation = new TNavigation(&md.TblStock, this);
    connect(DbgClient, &QAbstractItemView::clicked, this, [this] { Navigation->MajNavigation(); });
    connect(DbgClient, &QAbstractItemView::doubleClicked, this, [this] { ExecuterCommande([this] { Detail(); }); });

    auto* libelleValeur = new QLabel(QStringLiteral("Valeur du stock :"), this);
    LblValStock = new QLabel(this);
    LblValStock->setObjectName(QStringLiteral("LblValStock"));

    BtnInit = BoutonVerre(this, QStringLiteral("BtnInit"), QStringLiteral("Initialiser le stock"), RougeRepos, RougeSurvol,
        QStringLiteral("Créer la première entrée de stock pour le produit sélectionné dans le tableau"));
    BtnDetail = BoutonVerre(this, QStringLiteral("BtnDetail"), QStringLiteral("Détail"), GrisRepos, GrisSurvol,
        QStringLiteral("Afficher le détail du stock (entrée/sortie) pour le produit sélectionné dans le tableau"));
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnRecalcul = BoutonVerre(
        this, QStringLiteral("BtnRecalcul"), QStringLiteral("Recalculer le stock"), GrisRepos, GrisSurvol, QStringLiteral("Recalculer le stock"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnInit, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { InitialiserStock(); }); });
    // The shortcut clicks the button instead of calling the command, so it does nothing while the
    // button is disabled.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this), &QShortcut::activated, BtnInit, &QPushButton::click);
    connect(BtnDetail, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Detail(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([] { ImprimerStock(*MdStock); }); });
    connect(BtnRecalcul, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Recalculer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherches = new QHBoxLayout;
    recherches->addWidget(new QLabel(QStringLiteral("Code"), this));
    recherches->addWidget(EdRechArtCode);
    recherches->addWidget(new QLabel(QStringLiteral("Libellé"), this));
    recherches->addWidget(EdRechLibelle, 1);
    auto* valeur = new QHBoxLayout;
    valeur->addStretch();
    valeur->addWidget(libelleValeur);
    valeur->addWidget(LblValStock);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    for (QPushButton* b : {BtnInit, BtnDetail, BtnImprimer, BtnRecalcul, BtnFermer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(radios);
    page->addLayout(recherches);
    page->addWidget(DbgClient, 1);
    page->addLayout(valeur);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());

    // Repeats by hand what Rechercher does, with the blank fields and the Actifs button as they
    // stand at opening.
    md.Rechercher(QString(), QString(), TMdStock::Actifs);
    md.TblStock.First();
    AfficherValeurStock();
    MajBoutonsActions();
    Navigation->MajNavigation();
}

TFrmStock::~TFrmStock()
{
    if (FrmStock == this)
        FrmStock = nullptr;
}

void TFrmStock::Rechercher()
{
    MdStock->Rechercher(EdRechArtCode->text(), EdRechLibelle->text(), TMdStock::TFiltre(RgArticles->checkedId()));
    Navigation->MajNavigation();
    MajBoutonsActions();
}

// Read at the opening and after a change only: the value is of the whole stock, a search
// does not move it.
void TFrmStock::AfficherValeurStock()
{
    LblValStock->setText(FormatFloat(QStringLiteral("### ##0.00 €;-### ##0.00 €;-"), MdStock->ValeurStock()).trimmed());
}

void TFrmStock::MajBoutonsActions()
{
    // Initialising stays possible on an empty list, since it works on the articles that have no
    // movement and so cannot appear there.
    const bool vide = MdStock->TblStock.IsEmpty();
    BtnDetail->setEnabled(!vide);
    BtnImprimer->setEnabled(!vide);
}

void TFrmStock::Relire(const QString& ArtCode)
{
    // The search reopens the list and loses the current row, so Locate has to follow it, and the
    // navigation is brought up to date a second time for the new position. If the search in force
    // leaves the article out, Locate finds nothing.
    Rechercher();
    AfficherValeurStock();
    MdStock->TblStock.Locate(QStringLiteral("ART_CODE"), ArtCode);
    Navigation->MajNavigation();
}

void TFrmStock::InitialiserStock()
{
    // Read afresh each time, so that an article initialised a moment ago is no longer offered; the
    // window fills its choice from this open query.
    Rouvrir(MdStock->QrArticle);
    if (MdStock->QrArticle.IsEmpty()) {
        MessageDlgInfo(QStringLiteral("Tous les articles avec une gestion de stock ont été initialisé "));
        return;
    }
    // An empty code means that nothing was initialised, and the list need not be read again.
    if (const QString article = OuvrirInitialisationStock(*MdStock); !article.isEmpty())
        Relire(article);
    Navigation->MajNavigation();
    MajBoutonsActions();
}

void TFrmStock::Detail()
{
    if (MdStock->TblStock.IsEmpty())
        return;
    // Kept before the window opens, because the list is reopened afterwards and its current row is
    // lost.
    const QString article = Champ(MdStock->TblStock, "ART_CODE").AsString();
    CreerFicheSelect(FrmDetailStock);
    Relire(article);
}

void TFrmStock::Recalculer()
{
    // Goes through the rows of the list, so the articles hidden by the current search are not
    // recalculated. A failure that throws skips the message of success.
    MdStock->RecalculerStock();
    AfficherValeurStock();
    MessageDlgInfo(QStringLiteral("Le recalcul du stock s'est terminé avec succès"));
}
