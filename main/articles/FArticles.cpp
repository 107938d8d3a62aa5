/*
 * Lists articles with their tariffs, filters them as the user types and starts every command on
 * the current row. The window creates the TMdArticles module that the other article windows share
 * through the global MdArticles. Buttons, shortcuts and search boxes go through Lancer, which runs
 * the command under ExecuterCommande. Creer and Modifier prepare the article's row and leave the
 * card to OuvrirFiche; commands that change the list read it again and then bring the buttons up
 * to date. AjouterArticle opens the same card from elsewhere, with a module of its own.
 */
#include "FArticles.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FAjoutModArticles_2.h"
#include "FArtVentesAnn.h"
#include "FAttenteValidation.h"
#include "FCodeArt.h"
#include "FDetailVente.h"
#include "FImpDataArticles.h"
#include "FModeCodeArt.h"
#include "Grille.h"
#include "Messages.h"
#include "Navigation.h"
#include "RegistreFenetres.h"
#include "TailleEcran.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ten headings in the order of the ten fields given to SetColumns and of the widths below; the
// three lists must change together.
const char* const titres[]
    = {"Famille", "Sous-Famille", "Référence", "Libellé", "Tarif", "Achat (HT)", "Marge (%)", "Vente (HT)", "Cotisations", "Net"};

// The grid's widths by the use of families and sub-families; 0 hides the column.
QList<int> LargeursColonnes(bool Familles, bool SousFamilles)
{
    // The width of a hidden column goes to the reference, label and tariff columns, so the total
    // hardly moves: 893 with both families, 893 with sub-families alone, 894 in the other two
    // cases.
    if (Familles && SousFamilles)
        return {66, 90, 116, 120, 106, 79, 79, 94, 64, 79};
    if (SousFamilles)
        return {0, 90, 138, 142, 128, 79, 79, 94, 64, 79};
    if (Familles)
        return {66, 0, 145, 154, 134, 79, 79, 94, 64, 79};
    return {0, 0, 150, 154, 140, 90, 90, 105, 75, 90};
}

// The parent given here is provisional: the constructor later moves each box into a small widget
// together with its caption.
QLineEdit* recherche(QWidget* parent, const char* nom, int longueur)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(nom));
    edit->setMaxLength(longueur);
    return edit;
}

} // namespace

TFrmArticles::TFrmArticles(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmArticles"));
    setWindowTitle(QStringLiteral("Articles / Prestations"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmArticles = this;
    // The module comes before the grid, the navigation bar and the model, which all take the
    // address of its query. As a child of the window it is destroyed after the destructor's body
    // has run.
    MdArticles = new TMdArticles(this);
    MdArticles->ListeArticles = this;

    EdRechFamille = recherche(this, "EdRechFamille", 15);
    EdRechSousFamille = recherche(this, "EdRechSousFamille", 15);
    EdRechArticle = recherche(this, "EdRechArticle", 15);
    EdRechLib = recherche(this, "EdRechLib", 30);
    RgArticles = new QGroupBox(this);
    RgArticles->setObjectName(QStringLiteral("RgArticles"));
    ChoixActifs = new QButtonGroup(this);
    auto* choix = new QHBoxLayout(RgArticles);
    for (const char* libelle : {"Tous les Art. / Prest.", "Art. / Prest. actifs", "Art. / Prest.inactifs"}) {
        auto* bouton = new QRadioButton(QString::fromUtf8(libelle), RgArticles);
        // The ids follow the order of the captions: 0 for all, 1 for active, 2 for inactive. That
        // number is passed as it is to the list query and to the printed list.
        ChoixActifs->addButton(bouton, ChoixActifs->buttons().size());
        choix->addWidget(bouton);
    }
    // Active articles are the default. The signals aren't connected yet, so this starts no search.
    ChoixActifs->button(1)->setChecked(true);

    TSQuery& liste = MdArticles->QrListeArticles;
    // Tens of thousands of tariffs: the grid reads the rows it shows, and reads on as it scrolls.
    liste.PacketRecords = 100;
    auto* modele = new DataSetModel(&liste, this);
    // The purchase column keeps its place and heading but reads the article's price when
    // WArtPuUnique is set, and the tariff's cost otherwise.
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    QStringList entetes;
    for (const char* titre : titres)
        entetes << QString::fromUtf8(titre);
    modele->SetColumns(
        {QStringLiteral("FAMILLE"), QStringLiteral("SOUS_FAMILLE"), QStringLiteral("ART_CODE"), QStringLiteral("ART_LIBCOURT"),
            QStringLiteral("ART_TAR_LIB"), prixUnique ? QStringLiteral("ART_PRIX_ACHAT") : QStringLiteral("PRIX_REVIENT"),
            QStringLiteral("ART_MARGE_BRUT"), QStringLiteral("ART_PRIX_BRUT"), QStringLiteral("MNT_CHARGES"), QStringLiteral("ART_PRIX_VENTE")},
        entetes);
    DbgArticle = new TGrille(QStringLiteral("DbgArticle"), &liste, modele, this);
    Navigation = new TNavigation(&liste, this);

    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Créer"), RougeRepos, RougeSurvol);
    BtnModifier = BoutonVerre(this, QStringLiteral("BtnModifier"), QStringLiteral("Modifier"), GrisRepos, GrisSurvol);
    BtnSupprimer = BoutonVerre(this, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol);
    BtnActiver = BoutonVerre(this, QStringLiteral("BtnActiver"), QStringLiteral("Act./Inact."), GrisRepos, GrisSurvol);
    BtnDupliquer = BoutonVerre(this, QStringLiteral("BtnDupliquer"), QStringLiteral("Dupliquer"), GrisRepos, GrisSurvol);
    BtnModifierCodeArt = BoutonVerre(this, QStringLiteral("BtnModifierCodeArt"), QStringLiteral("Modifier Référence"), GrisRepos, GrisSurvol);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), GrisRepos, GrisSurvol);
    BtnDetailVente = BoutonVerre(this, QStringLiteral("BtnDetailVente"), QStringLiteral("Détail Ventes"), GrisRepos, GrisSurvol,
        QStringLiteral("Afficher le détail des ventes de l'article"));
    BtnStatMensuelle = BoutonVerre(this, QStringLiteral("BtnStatMensuelle"), QStringLiteral("Statistiques mensuelles"), GrisRepos, GrisSurvol);
    BtnExport = BoutonVerre(
        this, QStringLiteral("BtnExport"), QStringLiteral("Export"), GrisRepos, GrisSurvol, QStringLiteral("Exporter les données de vos articles"));
    btnimport = BoutonVerre(this, QStringLiteral("btnimport"), QStringLiteral("Import"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    // The button triggers the action instead of calling the command itself, so a click and the
    // shortcut follow one path, and disabling the action stops both.
    const auto action
        = [this](const char* nom, const char* libelle, const QKeySequence& touche, QPushButton* bouton, void (TFrmArticles::*commande)()) {
              auto* a = new QAction(QString::fromUtf8(libelle), this);
              a->setObjectName(QString::fromLatin1(nom));
              a->setShortcut(touche);
              addAction(a);
              connect(a, &QAction::triggered, this, [this, commande] { Lancer(commande); });
              connect(bouton, &QPushButton::clicked, a, &QAction::trigger);
              return a;
          };
    ActCreer = action("ActCreer", "Créer", QKeySequence(Qt::CTRL | Qt::Key_Insert), BtnNouveau, &TFrmArticles::Creer);
    ActModifier = action("ActModifier", "Modifier", QKeySequence(Qt::CTRL | Qt::Key_M), BtnModifier, &TFrmArticles::Modifier);
    ActSupprimer = action("ActSupprimer", "Supprimer", QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSupprimer, &TFrmArticles::Supprimer);
    connect(BtnActiver, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Activer); });
    connect(BtnDupliquer, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Dupliquer); });
    connect(BtnModifierCodeArt, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::ModifierCode); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Imprimer); });
    connect(btnimport, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Importer); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Exporter); });
    connect(BtnDetailVente, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::DetailVentes); });
    connect(BtnStatMensuelle, &QPushButton::clicked, this, [this] { Lancer(&TFrmArticles::Statistiques); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // The choice is made at the moment of the double click: Modifier needs a current row, so
    // without one a new article is created instead.
    connect(DbgArticle, &QTableView::doubleClicked, this,
        [this] { Lancer(MdArticles->QrListeArticles.IsEmpty() ? &TFrmArticles::Creer : &TFrmArticles::Modifier); });
    connect(DbgArticle, &QTableView::clicked, this, &TFrmArticles::MajBoutonsNavigation);
    const auto rechercher = [this] { Lancer(&TFrmArticles::Recherche); };
    // Each change of text runs the query again, one keystroke at a time, which is one more reason
    // for reading the rows in packets.
    for (QLineEdit* edit : {EdRechFamille, EdRechSousFamille, EdRechArticle, EdRechLib})
        connect(edit, &QLineEdit::textChanged, this, rechercher);
    connect(ChoixActifs, &QButtonGroup::idClicked, this, rechercher);

    auto* filtres = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> boites[]
        = {{"Famille", EdRechFamille}, {"Sous-Famille", EdRechSousFamille}, {"Référence", EdRechArticle}, {"Libellé", EdRechLib}};
    // Each box with its caption, so that the layout shows or hides both.
    for (const auto& [libelle, edit] : boites) {
        auto* boite = new QWidget(this);
        auto* colonne = new QVBoxLayout(boite);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(new QLabel(QString::fromUtf8(libelle), boite));
        // From here on the box's parentWidget is this small widget, which showEvent relies on to
        // hide the caption together with the field.
        edit->setParent(boite);
        colonne->addWidget(edit);
        filtres->addWidget(boite);
    }
    filtres->addWidget(RgArticles);
    auto* commandes = new QHBoxLayout;
    for (QPushButton* b : {BtnNouveau, BtnModifier, BtnSupprimer, BtnActiver, BtnDupliquer, BtnModifierCodeArt, BtnImprimer})
        commandes->addWidget(b);
    commandes->addStretch();
    auto* donnees = new QHBoxLayout;
    for (QPushButton* b : {BtnDetailVente, BtnStatMensuelle, BtnExport, btnimport})
        donnees->addWidget(b);
    donnees->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(filtres);
    page->addLayout(commandes);
    page->addLayout(donnees);
    page->addWidget(DbgArticle);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 620});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // Done before the first display, so the list that showEvent opens reads figures already
    // recomputed.
    RecalculerTarifs();
}

TFrmArticles::~TFrmArticles()
{
    Disposer();
}

void TFrmArticles::Disposer()
{
    // The module outlives the destructor's body, so its link to this window is cut first;
    // otherwise it would hold a pointer to a window half destroyed.
    if (MdArticles)
        MdArticles->ListeArticles = nullptr;
    if (FrmArticles == this)
        FrmArticles = nullptr;
}

void TFrmArticles::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The price formats are set before the list opens, with the three-decimal setting counting as
    // off when there are no settings.
    MdArticles->FormatsPrix(ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec());
    Lancer(&TFrmArticles::RouvrirSansRecherche);
    const bool familles = ParamGeneraux && ParamGeneraux->WFamille();
    const bool sousFamilles = ParamGeneraux && ParamGeneraux->WSousFamille();
    // Hides the search box with its caption. The same two flags choose the grid's widths, so a
    // filter and its column appear or disappear together.
    EdRechFamille->parentWidget()->setVisible(familles);
    EdRechSousFamille->parentWidget()->setVisible(sousFamilles);
    DbgArticle->DimensionnerColonnes(LargeursColonnes(familles, sousFamilles));
}

void TFrmArticles::Recherche()
{
    // All five criteria are sent each time, so the filters add up and a reopened list keeps what
    // the user had typed.
    MdArticles->OuvrirListeArticles(
        {EdRechFamille->text(), EdRechSousFamille->text(), EdRechArticle->text(), EdRechLib->text(), ChoixActifs->checkedId()});
    ActiverBoutons();
    MajBoutonsNavigation();
}

void TFrmArticles::RouvrirSansRecherche()
{
    // The texts are ignored but not erased from their boxes, so the next keystroke applies them
    // all again. The choice between all, active and inactive still counts.
    MdArticles->OuvrirListeArticles({QString(), QString(), QString(), QString(), ChoixActifs->checkedId()});
    MdArticles->QrListeArticles.First();
    ActiverBoutons();
    MajBoutonsNavigation();
}

void TFrmArticles::ActiverBoutons()
{
    // Active is tested first, so an unopened query counts as having no rows and isn't asked
    // whether it is empty. Créer, Import and Fermer are left out of the loop because they need no
    // row.
    const bool lignes = MdArticles->QrListeArticles.Active() && !MdArticles->QrListeArticles.IsEmpty();
    for (QPushButton* b :
        {BtnModifier, BtnDupliquer, BtnSupprimer, BtnActiver, BtnModifierCodeArt, BtnImprimer, BtnDetailVente, BtnStatMensuelle, BtnExport})
        b->setEnabled(lignes);
    // The two actions are disabled as well as their buttons, or Ctrl+Delete and Ctrl+M would still
    // work on an empty list.
    ActSupprimer->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
}

void TFrmArticles::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmArticles::RecalculerTarifs()
{
    TFrmAttenteValidation attente;
    attente.LblAttente->setText(QStringLiteral("Recalcul des éléments de tarif des articles/prestations..."));
    attente.show();
    // The computation keeps the event loop from running, so the message is painted at once. The
    // wait window is a local object and goes away on return.
    attente.repaint();
    MdArticles->RecalculerTarifs();
}

QString TFrmArticles::CodeCourant() const
{
    return MdArticles->QrListeArticles.FieldByName(QStringLiteral("ART_CODE")).AsString();
}

bool TFrmArticles::ArticleUtilise()
{
    return MdArticles->ArticleUtilise(CodeCourant());
}

void TFrmArticles::Lancer(void (TFrmArticles::*Commande)())
{
    // The command arrives as a member function pointer, so each signal handler is one short call
    // and none of them needs its own error handling.
    ExecuterCommande([this, Commande] { (this->*Commande)(); }, MdArticles->QrListeArticles, {QStringLiteral("ART_CODE")});
}

// The card works on the article alone; the list then reads itself again on that
// article.
void TFrmArticles::OuvrirFiche()
{
    // The caller must have opened the article and put its row in insert or edit; Creation tells
    // the card which of the two it is.
    FrmAjoutModArticles_2 = new TFrmAjoutModArticles_2(this, Creation, QString(), QString());
    FrmAjoutModArticles_2->exec();
    // Read after the card closes, since a new article gets its code while the card is open. A
    // creation that was given up may leave no row, and then the code is empty.
    const QString code = MdArticles->TblArticles.IsEmpty() ? QString() : MdArticles->TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString();
    // The list is read again with the filters still in force. An article they leave out can't be
    // found by the Locate that follows, and its result is not checked.
    Recherche();
    MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), code);
    MajBoutonsNavigation();
}

void AjouterArticle(QWidget* Appelant)
{
    // A temporary module takes the place of the global one while the card runs, so an article list
    // open elsewhere keeps its own data sets undisturbed. The former value may be null and is put
    // back as such.
    TMdArticles module;
    TMdArticles* const liste = MdArticles;
    MdArticles = &module;
    // Declared after the module, so it runs before the module is destroyed, on an exception too.
    // The global pointer is therefore never left on a dead module.
    const auto retour = qScopeGuard([liste] { MdArticles = liste; });
    module.FormatsPrix(ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec());
    module.OuvrirArticle(QString());
    module.TblArticles.Append();
    // The card goes with its module, not later.
    const QPointer<TFrmAjoutModArticles_2> fiche = new TFrmAjoutModArticles_2(Appelant, 1, QString(), QString());
    fiche->exec();
    // If the card has already deleted itself, the QPointer is null and this does nothing; if not,
    // the card goes now, while its module still exists.
    delete fiche.data();
}

void TFrmArticles::Creer()
{
    Creation = 1;
    // No article has an empty code here to be modified: the data set is opened that way merely to
    // receive the row that Append adds.
    MdArticles->OuvrirArticle(QString());
    MdArticles->TblArticles.Append();
    OuvrirFiche();
}

void TFrmArticles::Modifier()
{
    Creation = 0;
    MdArticles->OuvrirArticle(CodeCourant());
    // The row is put in edit before the card exists, matching the Creation value of 0 handed to
    // it.
    MdArticles->TblArticles.Edit();
    OuvrirFiche();
}

void TFrmArticles::Supprimer()
{
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cet article ou de "
                                             "cette prestation ?")))
        return;
    // The use of the article is checked after the question and before any deletion, so a refusal
    // leaves the data as it was.
    if (ArticleUtilise()) {
        MessageDlgErreur(QStringLiteral("Cet article est utilisé dans l'application (Vuvovuda - Rarod - Bon "
                                        "de commande - Avoirs), <B>suppression impossible</B>"));
        return;
    }
    MdArticles->SupprimerArticle(CodeCourant());
    Refreshe(MdArticles->QrListeArticles, {QStringLiteral("ART_CODE")});
    MajBoutonsNavigation();
    // Comes after the refresh, because removing the last row must also disable the commands that
    // need one.
    ActiverBoutons();
}

void TFrmArticles::Activer()
{
    const bool actif = MdArticles->QrListeArticles.FieldByName(QStringLiteral("ACTIF")).AsString() == QStringLiteral("T");
    // Writes the opposite of the state read in the list: T gives actif true, so false is sent.
    // With only active articles displayed, the row can then leave the list.
    MdArticles->ActiverArticle(CodeCourant(), !actif);
    Recherche();
}

void TFrmArticles::Dupliquer()
{
    // An empty answer means that no new code was given, and nothing is copied.
    const QString nouveau = SaisieCodeArticle(CodeCourant());
    if (nouveau.isEmpty())
        return;
    MdArticles->DupliquerArticle(CodeCourant(), nouveau);
    MessageDlgInfo(QStringLiteral("Votre article a été dupliqué"));
    // The list is reopened without the search texts, since the copy might not match what was
    // typed.
    RouvrirSansRecherche();
    RecalculerTarifs();
}

void TFrmArticles::Imprimer()
{
    // The question has no way to give up: yes prints the selected article, no prints the list.
    const bool unArticle = MessageDlgInfoAsk(QStringLiteral("Voulez-vous imprimer l'article sélectionné dans le tableau (cliquez sur \"Oui\") ou la "
                                                            "liste de tous les articles (cliquez sur \"Non\")"),
        QString(), QStringLiteral("Oui"), QStringLiteral("Non"));
    if (unArticle) {
        // Taken once, so the data opened and the report printed concern the same article.
        const QString code = CodeCourant();
        MdArticles->OuvrirFicheEdition(code);
        Fenetres::ImprimerArticles(*MdArticles, true, code);
        return;
    }
    // Only the choice between all, active and inactive limits the printed list; the search boxes
    // have no effect on it.
    MdArticles->OuvrirListeEdition(ChoixActifs->checkedId());
    Fenetres::ImprimerArticles(*MdArticles, false, QString());
}

void TFrmArticles::ModifierCode()
{
    // The list is refreshed only if the code did change, as a cancelled entry leaves nothing to
    // read again.
    if (ModifierCodeArticle(CodeCourant()))
        Refreshe(MdArticles->QrListeArticles, {QStringLiteral("ART_CODE")});
}

void TFrmArticles::Importer()
{
    QFileDialog OpenDialog1(this, QStringLiteral("Sélection du fichier"), QString(), QStringLiteral("Classeur Excel (*.xls *.xlsx *.XLS *.XLSX)"));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    // Qt draws the dialog itself, so the button can carry the "Importer" label set below; a system
    // dialog may keep its own.
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setLabelText(QFileDialog::Accept, QStringLiteral("Importer"));
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    // A file that can't be read gives no sheet, and the import stops before its window is built.
    std::optional<TFeuilleLue> feuille = LireClasseurImport(OpenDialog1.selectedFiles().first(), ClasseurIlisible);
    if (!feuille)
        return;
    // The sheet is moved into the window instead of copied, so feuille must not be used after this
    // line.
    const QPointer<TFrmImpDataArticles> import = new TFrmImpDataArticles(this, std::move(*feuille));
    import->exec();
    delete import.data();
    // Figures first, list second: the rows read again then show the imported tariffs with their
    // computed amounts.
    RecalculerTarifs();
    RouvrirSansRecherche();
}

void TFrmArticles::Exporter()
{
    MdArticles->ExporterListeArticles();
}

void TFrmArticles::DetailVentes()
{
    // Code and label both come from the current row; ActiverBoutons keeps the button disabled
    // while there is none.
    DetailVentesArticle(this, CodeCourant(), MdArticles->QrListeArticles.FieldByName(QStringLiteral("ART_LIBCOURT")).AsString());
}

void TFrmArticles::Statistiques()
{
    StatistiquesMensuelles(this);
}
