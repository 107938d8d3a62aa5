/*
 * Runs the article card: a tree chooses among stacked pages whose controls are mostly bound to the
 * current row of MdArticles->TblArticles, which must be in place before the card is built.
 * showEvent opens the lists and the tariffs and decides what can be edited. Page actions go
 * through Commande, write to the row's fields after enEdition, then call MajControlesType, which
 * sets the controls from those fields. Saving writes the code, tariffs, picture and article as one
 * command. Each way of closing ends in done, which cancels what is still being edited.
 */
#include "FAjoutModArticles_2.h"

#include "AnnulationSaisie.h"
#include "AppSettings.h"
#include "BoutonVerre.h"
#include "ChoixActiviteSAP.h"
#include "CreerControle.h"
#include "DataSetModel.h"
#include "RegistreFenetres.h"
#include "FAjoutModIntervenant.h"
#include "FArtTarif.h"
#include "FFamille.h"
#include "FNomFichierImage.h"
#include "FSousFamille.h"
#include "FUnite.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "MArticles.h"
#include "MFamille.h"
#include "MIntervenants.h"
#include "MSousFamille.h"
#include "MUnite.h"
#include "Messages.h"
#include "Navigation.h"
#include "ServicesPrincipale.h"
#include "TailleEcran.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "EvenementsCoupes.h"
#include "VclDerivControles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTextList>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Puts the whole file Nouveau in Cible's place in one step: a picture that
// was there stays until then.
bool Remplacer(const QString& Nouveau, const QString& Cible)
{
    std::error_code erreur;
    // The error code replaces the exception, so a failure is just a false return. A rename does
    // not copy between file systems, which is why callers keep both names in the same folder.
    std::filesystem::rename(QFile::encodeName(Nouveau).toStdString(), QFile::encodeName(Cible).toStdString(), erreur);
    return !erreur;
}

// A combo that lists the rows of source, showing affiche, and ties the chosen cle to the field
// champ of the current article.
TSDBLookupComboBox* liste(QWidget* parent, const char* nom, TDataSource* source, const char* cle, const char* affiche, const char* champ)
{
    auto* combo = CreerControle<TSDBLookupComboBox>(parent, nom);
    combo->SetListSource(source);
    combo->SetKeyField(QString::fromUtf8(cle));
    combo->SetListField(QString::fromUtf8(affiche));
    combo->SetDataSource(&MdArticles->DsArticles);
    combo->SetDataField(QString::fromUtf8(champ));
    return combo;
}

// Names, titles and the pages built in the constructor share one order, that of the page
// constants: a page added or moved must change in all of them.
const char* const nomsPages[] = {"AdvGeneral", "AdvTarif", "AdvFournisseur", "AdvStock", "AdvImage", "AdvSP", "AdvFamille"};
const char* const titresPages[] = {"Article / Prestation - Généralités", "Article / Prestation - Tarifs", "Article / Prestation - Fournisseur",
    "Article / Prestation - Gestion de stock", "Image produit", "Services à la personne", "Famille / Sous-famille"};

// The tree lists its nodes in this order, each with its page.
const std::pair<const char*, int> noeuds[] = {{"Généralités", 0}, {"Famille / Sous-Famille", 6}, {"Tarifs", 1}, {"Fournisseur", 2},
    {"Gestion de stock", 3}, {"Serv. à la personne", 5}, {"Image", 4}};

// showEvent looks up the company's activity in these three lists when the article was not opened
// as "Biens". A code of the first or the third locks the product type, a code of the second leaves
// it free, and any other changes nothing.
const QList<int> codesBiens = {0, 5, 10, 15, 20, 30, 45, 55, 65};
const QList<int> codesMixtes = {1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66};
const QList<int> codesServices = {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};

// Looks the field up on each call, so it reads the row the table stands on at that moment.
TField& art(const char* nom)
{
    return MdArticles->TblArticles.FieldByName(QString::fromUtf8(nom));
}
QString texte(const char* nom)
{
    return art(nom).AsString();
}

// Called before a field is written. An insert or an edit already under way goes on untouched, so
// repeated calls do no harm.
void enEdition()
{
    if (MdArticles->TblArticles.State() == dsBrowse)
        MdArticles->TblArticles.Edit();
}

// A box with its "+" beside it.
QHBoxLayout* AvecBouton(QWidget* Controle, QPushButton* Bouton)
{
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Controle, 1);
    ligne->addWidget(Bouton);
    return ligne;
}

} // namespace

// The last parameter is ignored. Creation equal to 1 means a new article, whose code is still to
// be typed.
TFrmAjoutModArticles_2::TFrmAjoutModArticles_2(QWidget* Owner, int Creation_, const QString& FournisseurImpose, const QString&)
    : QDialog(Owner)
    , Creation(Creation_)
    , fournisseurImpose_(FournisseurImpose)
{
    setObjectName(QStringLiteral("FrmAjoutModArticles_2"));
    setWindowTitle(QStringLiteral("Article / Prestation"));
    // The card deletes itself when closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmAjoutModArticles_2 = this;
    MdArticles->FicheArticle = this;
    // Read before the card can change the type: showEvent locks the type on the strength of this
    // first value.
    typeOuverture_ = texte("TYPE_ART");
    article_ = new TFieldBinder(&MdArticles->DsArticles, this);
    // Held as a replaceable function, so that ChargerImage depends only on the path returned; an
    // empty path means that nothing was chosen.
    ChoisirImage = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Sélection de l'image"), QString(), QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.gif)"));
    };

    TreeView = CreerControle<QTreeWidget>(this, "TreeView");
    TreeView->setHeaderHidden(true);
    for (const auto& [libelle, page] : noeuds) {
        auto* noeud = new QTreeWidgetItem(TreeView, {QString::fromUtf8(libelle)});
        // The node carries its page number because the tree and the stack are ordered differently:
        // "Famille / Sous-Famille" is the second node but page 6.
        noeud->setData(0, Qt::UserRole, page);
    }
    LargeurArbre(*TreeView);
    AdvPrincipale = CreerControle<QStackedWidget>(this, "AdvPrincipale");
    // The position in this list becomes the page's index in the stack, which ChangerPage,
    // nomsPages and titresPages use.
    for (QWidget* page : {PageGeneral(), PageTarifs(), PageFournisseur(), PageStock(), PageImage(), PageServices(), PageFamille()})
        AdvPrincipale->addWidget(page);
    for (int i = 0; i < AdvPrincipale->count(); ++i)
        AdvPrincipale->widget(i)->setObjectName(QString::fromLatin1(nomsPages[i]));
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* noeud) { ChangerPage(noeud->data(0, Qt::UserRole).toInt()); });
    // Connected after the pages are added: the first page put in the stack becomes current and
    // emits this signal, which would otherwise run ChangerPage during construction.
    connect(AdvPrincipale, &QStackedWidget::currentChanged, this, [this](int page) { Commande([this, page] { ChangerPage(page); }); });

    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, [this] { BtnFermerClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { BtnAnnulerClick(); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { BtnEnregistrerClick(); });

    auto* centre = new QHBoxLayout;
    centre->addWidget(TreeView);
    // Only the pages scroll: the list of pages stays in view.
    centre->addWidget(CorpsDefilant(AdvPrincipale, this), 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnFermer, BtnAnnuler, BtnEnregistrer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(centre, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {980, 640});
}

TFrmAjoutModArticles_2::~TFrmAjoutModArticles_2()
{
    // Both pointers are cleared only if they still designate this card, since another one created
    // in the meantime may have replaced them.
    if (MdArticles && MdArticles->FicheArticle == this)
        MdArticles->FicheArticle = nullptr;
    if (FrmAjoutModArticles_2 == this)
        FrmAjoutModArticles_2 = nullptr;
}

QString TFrmAjoutModArticles_2::DossierImages()
{
    return DossierDonnees() + QStringLiteral("Images Articles/");
}

QWidget* TFrmAjoutModArticles_2::PageGeneral()
{
    auto* page = new QWidget(this);
    // Not bound to ART_CODE: showEvent fills it and CodeSaisi hands out its text, so typing here
    // does not change the row's key.
    EdArtCode = CreerControle<QLineEdit>(page, "EdArtCode");
    EdArtCode->setMaxLength(15);
    CbxActifInactif = CreerControle<QCheckBox>(page, "CbxActifInactif");
    CbxActifInactif->setText(QStringLiteral("Article / Prestation actif"));
    article_->Bind(CbxActifInactif, QStringLiteral("ACTIF"));
    EdLibCourt = CreerControle<QLineEdit>(page, "EdLibCourt");
    EdLibCourt->setMaxLength(100);
    article_->Bind(EdLibCourt, QStringLiteral("ART_LIBCOURT"));
    rve = CreerControle<QTextEdit>(page, "rve");
    article_->Bind(rve, QStringLiteral("ART_DESIGNATION"));
    CmbFontName = CreerControle<QFontComboBox>(page, "CmbFontName");
    CmbFontSize = CreerControle<QComboBox>(page, "CmbFontSize");
    for (int taille : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        CmbFontSize->addItem(QString::number(taille));
    // Index 3 is size 11. The box also takes typed text, so AppliquerPolice has to deal with
    // something that is not a number.
    CmbFontSize->setCurrentIndex(3);
    CmbFontSize->setEditable(true);
    BtnGras = BoutonVerre(page, QStringLiteral("BtnGras"), QStringLiteral("G"), GrisRepos, GrisSurvol);
    BtnItalique = BoutonVerre(page, QStringLiteral("BtnItalique"), QStringLiteral("I"), GrisRepos, GrisSurvol);
    BtnSouligne = BoutonVerre(page, QStringLiteral("BtnSouligne"), QStringLiteral("S"), GrisRepos, GrisSurvol);
    for (QPushButton* b : {BtnGras, BtnItalique, BtnSouligne}) {
        // Checkable, because AppliquerPolice reads the whole style from the state of these three
        // buttons.
        b->setCheckable(true);
        b->setMinimumSize(32, 32);
    }
    BtnCouleur = BoutonVerre(page, QStringLiteral("BtnCouleur"), QStringLiteral("A"), GrisRepos, GrisSurvol, QStringLiteral("Couleur du texte"));
    BtnGauche = BoutonVerre(page, QStringLiteral("BtnGauche"), QStringLiteral("Gauche"), GrisRepos, GrisSurvol, QStringLiteral("Aligner à gauche"));
    BtnCentre = BoutonVerre(page, QStringLiteral("BtnCentre"), QStringLiteral("Centre"), GrisRepos, GrisSurvol, QStringLiteral("Centrer"));
    BtnDroite = BoutonVerre(page, QStringLiteral("BtnDroite"), QStringLiteral("Droite"), GrisRepos, GrisSurvol, QStringLiteral("Aligner à droite"));
    BtnPuces = BoutonVerre(page, QStringLiteral("BtnPuces"), QStringLiteral("Puces"), GrisRepos, GrisSurvol, QStringLiteral("Puces"));
    for (QPushButton* b : {BtnCouleur, BtnGauche, BtnCentre, BtnDroite, BtnPuces})
        b->setMinimumSize(32, 32);
    for (QPushButton* b : {BtnGauche, BtnCentre, BtnDroite, BtnPuces})
        b->setMinimumWidth(64);
    connect(BtnCouleur, &QPushButton::clicked, this, &TFrmAjoutModArticles_2::ChoisirCouleur);
    connect(BtnGauche, &QPushButton::clicked, this, [this] { Aligner(Qt::AlignLeft); });
    connect(BtnCentre, &QPushButton::clicked, this, [this] { Aligner(Qt::AlignHCenter); });
    connect(BtnDroite, &QPushButton::clicked, this, [this] { Aligner(Qt::AlignRight); });
    connect(BtnPuces, &QPushButton::clicked, this, &TFrmAjoutModArticles_2::Puces);
    connect(CmbFontName, &QFontComboBox::currentFontChanged, this, &TFrmAjoutModArticles_2::AppliquerPolice);
    // textActivated comes only from the user's choice, whereas currentFontChanged above also fires
    // when code sets the font.
    connect(CmbFontSize, &QComboBox::textActivated, this, &TFrmAjoutModArticles_2::AppliquerPolice);
    connect(BtnGras, &QPushButton::clicked, this, &TFrmAjoutModArticles_2::AppliquerPolice);
    connect(BtnItalique, &QPushButton::clicked, this, &TFrmAjoutModArticles_2::AppliquerPolice);
    connect(BtnSouligne, &QPushButton::clicked, this, &TFrmAjoutModArticles_2::AppliquerPolice);
    // Runs when the cursor reaches text of another format and brings the boxes and buttons into
    // line with it.
    connect(rve, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        // Without the blockers, setting the font here would call AppliquerPolice and write a
        // format back into text the user merely moved through. The buttons need none: setChecked
        // does not emit clicked.
        const QSignalBlocker bloqueNom(CmbFontName), bloqueTaille(CmbFontSize);
        // A font set in the general settings takes precedence over the text's own family in the
        // box. AppliquerPolice reads the family from that box.
        const QString police = ParamGeneraux && !ParamGeneraux->WFontName().isEmpty() ? ParamGeneraux->WFontName() : format.font().family();
        CmbFontName->setCurrentFont(QFont(police));
        CmbFontSize->setCurrentText(QString::number(format.font().pointSize()));
        BtnGras->setChecked(format.fontWeight() >= QFont::Bold);
        BtnItalique->setChecked(format.fontItalic());
        BtnSouligne->setChecked(format.fontUnderline());
    });

    EdUnite = liste(page, "EdUnite", &MdArticles->DsUnite, "CODE", "LIBELLE", "UNITE");
    BtnAjoutUnite
        = BoutonVerre(page, QStringLiteral("BtnAjoutUnite"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une unité"));
    BtnAjoutUnite->setMinimumSize(32, 32);
    connect(BtnAjoutUnite, &QPushButton::clicked, this, [this] { Commande([this] { AjouterUnite(); }); });
    // Key and label are the same column, so TYPE_ART holds the label itself; this is why the code
    // compares it with "Biens" and "Services".
    EdTypeArt = liste(page, "EdTypeArt", &MdArticles->DsTypeArt, "DIF_LIB", "DIF_LIB", "TYPE_ART");
    EdEcoPart = liste(page, "EdEcoPart", &MdArticles->DsEcoPArt, "CODE", "LIBELLE", "ECO_PART");
    LblPrix = CreerControle<QLabel>(page, "LblPrix");
    LblPrix->setText(QStringLiteral("Prix d'achat ou Prix unitaire *"));
    EdArtNP = CreerControle<QLineEdit>(page, "EdArtNP");
    EdArtNP->setAlignment(Qt::AlignRight);
    article_->Bind(EdArtNP, QStringLiteral("ART_PRIX_ACHAT"));
    LblMontantTTC = CreerControle<QLabel>(page, "LblMontantTTC");
    // Bound to a label, so the amount including tax is displayed but cannot be typed.
    article_->Bind(LblMontantTTC, QStringLiteral("MONTANT_TTC"));
    LblTVAAchat = CreerControle<QLabel>(page, "LblTVAAchat");
    LblTVAAchat->setText(QStringLiteral("TVA (achats) *"));
    EdTVAAchat = liste(page, "EdTVAAchat", &MdArticles->DsTVAAchat, "DF_TYPE_TVA", "DF_TVA_LIB", "DF_TYPE_TVA_ACHAT");
    EdTVAAchat->SetLargeurLibelle(24);
    CbxCodeComptaAchat = liste(page, "CbxCodeComptaAchat", &MdArticles->DsCodeComptaAchat, "NUMERO", "NOM", "CODE_COMPTA_ACHAT");
    EdLienInternet = CreerControle<QLineEdit>(page, "EdLienInternet");
    EdLienInternet->setMaxLength(255);
    article_->Bind(EdLienInternet, QStringLiteral("ART_LIEN_WEB"));
    CbxArtFacturable = CreerControle<QCheckBox>(page, "CbxArtFacturable");
    CbxArtFacturable->setText(QStringLiteral("Article facturable au client"));
    article_->Bind(CbxArtFacturable, QStringLiteral("ART_FACTURABLE"));

    // A font's name in a dozen characters: the whole row of buttons fits a small screen.
    CmbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbFontName->setMinimumContentsLength(12);
    auto* police = new QHBoxLayout;
    police->addWidget(CmbFontName, 1);
    police->addWidget(CmbFontSize);
    for (QPushButton* b : {BtnGras, BtnItalique, BtnSouligne, BtnCouleur, BtnGauche, BtnCentre, BtnDroite, BtnPuces})
        police->addWidget(b);
    auto* unite = new QHBoxLayout;
    unite->addWidget(EdUnite, 1);
    unite->addWidget(BtnAjoutUnite);
    auto* prix = new QHBoxLayout;
    prix->addWidget(EdArtNP, 1);
    prix->addWidget(new QLabel(QStringLiteral("€ HT"), page));
    auto* ttc = new QHBoxLayout;
    ttc->addWidget(LblMontantTTC, 1);
    ttc->addWidget(new QLabel(QStringLiteral("€TTC"), page));
    auto* champs = new QFormLayout(page);
    // A long label goes above its field on a narrow window, and the card fits a small screen.
    champs->setRowWrapPolicy(QFormLayout::WrapLongRows);
    champs->addRow(QStringLiteral("Réf. Produit/Prestation *"), EdArtCode);
    champs->addRow(QString(), CbxActifInactif);
    champs->addRow(QStringLiteral("Libellé court *"), EdLibCourt);
    champs->addRow(QStringLiteral("Description *"), police);
    champs->addRow(QString(), rve);
    champs->addRow(QStringLiteral("Unité"), unite);
    champs->addRow(QStringLiteral("Type produit *"), EdTypeArt);
    champs->addRow(QStringLiteral("Eco-participation"), EdEcoPart);
    champs->addRow(LblPrix, prix);
    champs->addRow(QStringLiteral("Prix d'achat ou Prix unitaire (TTC)"), ttc);
    champs->addRow(LblTVAAchat, EdTVAAchat);
    champs->addRow(QStringLiteral("Compte comptable achat"), CbxCodeComptaAchat);
    champs->addRow(QStringLiteral("Lien internet"), EdLienInternet);
    champs->addRow(QString(), CbxArtFacturable);
    champs->addRow(QString(), new QLabel(QStringLiteral("* champs obligatoires"), page));
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageTarifs()
{
    auto* page = new QWidget(this);
    auto* modele = new DataSetModel(&MdArticles->TblArtTarif, this);
    // Fields and headings are matched by position: a column added to the first list needs its
    // heading at the same place in the second.
    modele->SetColumns(
        {QStringLiteral("ART_TAR_LIB"), QStringLiteral("PRIX_REVIENT"), QStringLiteral("ART_MARGE_BRUT"), QStringLiteral("ART_PRIX_BRUT"),
            QStringLiteral("MNT_CHARGES"), QStringLiteral("ART_PRIX_VENTE"), QStringLiteral("MARGE_NETTE"), QStringLiteral("MARGE_NET_EUROS")},
        {QStringLiteral("Libellé"), QStringLiteral("Achat HT"), QStringLiteral("Marge Brute (%)"), QStringLiteral("Vente HT"),
            QStringLiteral("Cotis. Soc."), QStringLiteral("Net HT"), QStringLiteral("Marge (%)"), QStringLiteral("Marge (€)")});
    DbgTarif = new TGrille(QStringLiteral("DbgTarif"), &MdArticles->TblArtTarif, modele, page);
    NavigationTarif = new TNavigation(&MdArticles->TblArtTarif, page);
    BtnNouveau = BoutonVerre(page, QStringLiteral("BtnNouveau"), QStringLiteral("Créer          Tarif"), RougeRepos, RougeSurvol);
    BtnModifier = BoutonVerre(page, QStringLiteral("BtnModifier"), QStringLiteral("Modifier       Tarif"), GrisRepos, GrisSurvol);
    BtnSupprimer = BoutonVerre(page, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol);
    connect(BtnNouveau, &QPushButton::clicked, this, [this] { Commande([this] { CreerTarif(); }); });
    connect(BtnModifier, &QPushButton::clicked, this, [this] { Commande([this] { ModifierTarif(); }); });
    connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Commande([this] { SupprimerTarif(); }); });
    // A double click on an empty list creates a tariff, as there is none to modify.
    connect(DbgTarif, &QTableView::doubleClicked, this,
        [this] { Commande([this] { MdArticles->TblArtTarif.IsEmpty() ? CreerTarif() : ModifierTarif(); }); });
    connect(DbgTarif, &QTableView::clicked, this, &TFrmAjoutModArticles_2::MajBoutonsNavigationTarif);
    auto* bas = new QHBoxLayout;
    bas->addWidget(NavigationTarif);
    bas->addStretch();
    for (QPushButton* b : {BtnNouveau, BtnModifier, BtnSupprimer})
        bas->addWidget(b);
    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(new QLabel(QStringLiteral("Liste des tarifs"), page));
    colonne->addWidget(DbgTarif);
    colonne->addLayout(bas);
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageFournisseur()
{
    auto* page = new QWidget(this);
    EdFournisseur = liste(page, "EdFournisseur", &MdArticles->DsFournisseur, "FOU_CODE", "FOU_RAISOC", "FOU_CODE");
    BtnAjoutFour
        = BoutonVerre(page, QStringLiteral("BtnAjoutFour"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter un fournisseur"));
    BtnAjoutFour->setMinimumSize(32, 32);
    connect(BtnAjoutFour, &QPushButton::clicked, this, [this] { Commande([this] { AjouterFour(); }); });
    EdRefFournisseur = CreerControle<QLineEdit>(page, "EdRefFournisseur");
    EdRefFournisseur->setMaxLength(100);
    article_->Bind(EdRefFournisseur, QStringLiteral("ART_REF_FOURNISSEUR"));
    auto* champs = new QFormLayout(page);
    champs->addRow(QStringLiteral("Fournisseur"), AvecBouton(EdFournisseur, BtnAjoutFour));
    champs->addRow(QStringLiteral("Référence fournisseur"), EdRefFournisseur);
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageStock()
{
    auto* page = new QWidget(this);
    CbxStock = CreerControle<QCheckBox>(page, "CbxStock");
    CbxStock->setText(QStringLiteral("Gestion de stock"));
    article_->Bind(CbxStock, QStringLiteral("ART_GESTION_STOCK"));
    CbxAlerteStock = CreerControle<QCheckBox>(page, "CbxAlerteStock");
    CbxAlerteStock->setText(QStringLiteral("Alerte Stock"));
    article_->Bind(CbxAlerteStock, QStringLiteral("ART_ALERTE_STOCK"));
    LblAlerteStock = CreerControle<QLabel>(page, "LblAlerteStock");
    LblAlerteStock->setText(QStringLiteral("Seuil limite de stock"));
    EdStockLimite = CreerControle<QLineEdit>(page, "EdStockLimite");
    article_->Bind(EdStockLimite, QStringLiteral("ART_STOCK_LIMITE"));
    LblValInitStock = CreerControle<QLabel>(page, "LblValInitStock");
    LblValInitStock->setText(QStringLiteral("Quantité initiale du stock"));
    // Not bound to the article: PreparerStock fills it and QuantiteInitiale reads it back as a
    // number.
    EdInitStock = CreerControle<QLineEdit>(page, "EdInitStock");
    EdInitStock->setAlignment(Qt::AlignRight);
    // clicked rather than toggled: the box is also set from the row by its binding, and only a
    // user's click may reset the stock fields.
    connect(CbxStock, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { CocherStock(coche); }); });
    connect(CbxAlerteStock, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { CocherAlerte(coche); }); });
    auto* champs = new QFormLayout(page);
    champs->addRow(QString(), CbxStock);
    champs->addRow(QString(), CbxAlerteStock);
    champs->addRow(LblAlerteStock, EdStockLimite);
    champs->addRow(LblValInitStock, EdInitStock);
    champs->addRow(QString(),
        new QLabel(QStringLiteral("Pour accéder au paramétrage de la gestion de stock, votre "
                                  "type de produit doit être \"Biens\""),
            page));
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageImage()
{
    auto* page = new QWidget(this);
    AdvPicture = CreerControle<QLabel>(page, "AdvPicture");
    AdvPicture->setMinimumSize(160, 160);
    AdvPicture->setAlignment(Qt::AlignCenter);
    // Stays hidden until AfficherImage has loaded a picture.
    AdvPicture->hide();
    BtnCharger = BoutonVerre(page, QStringLiteral("BtnCharger"), QStringLiteral("Charger"), RougeRepos, RougeSurvol);
    BtnSupprimerImg = BoutonVerre(page, QStringLiteral("BtnSupprimerImg"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol);
    connect(BtnCharger, &QPushButton::clicked, this, [this] { Commande([this] { ChargerImage(); }); });
    connect(BtnSupprimerImg, &QPushButton::clicked, this, [this] { Commande([this] { SupprimerImage(); }); });
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnCharger);
    boutons->addWidget(BtnSupprimerImg);
    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(AdvPicture, 1);
    colonne->addLayout(boutons);
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageServices()
{
    auto* page = new QWidget(this);
    CbxServPers = CreerControle<QCheckBox>(page, "CbxServPers");
    CbxServPers->setText(QStringLiteral("Service à la Pers."));
    article_->Bind(CbxServPers, QStringLiteral("SERV_PERS"));
    LblIntervenant = CreerControle<QLabel>(page, "LblIntervenant");
    LblIntervenant->setText(QStringLiteral("Intervenant * "));
    EdIntervenant = liste(page, "EdIntervenant", &MdArticles->DsIntervenant, "INT_CODE", "PRENOM_NOM", "INT_CODE");
    BtnAjoutInter
        = BoutonVerre(page, QStringLiteral("BtnAjoutInter"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter un intervenant"));
    connect(BtnAjoutInter, &QPushButton::clicked, this, [this] { Commande([this] { AjouterIntervenant(); }); });
    RGUniteSP = CreerControle<QWidget>(page, "RGUniteSP");
    UnitesSP = new QButtonGroup(this);
    auto* unites = new QHBoxLayout(RGUniteSP);
    for (const char* libelle : {"Heure", "Journée", "Forfait"}) {
        auto* bouton = new QRadioButton(QString::fromUtf8(libelle), RGUniteSP);
        // The id is the number of buttons already in the group: 0 for "Heure", 1 for "Journée", 2
        // for "Forfait". It is stored as such in UNIT_J_H, so the order of the labels must not
        // change.
        UnitesSP->addButton(bouton, UnitesSP->buttons().size());
        unites->addWidget(bouton);
    }
    connect(UnitesSP, &QButtonGroup::idClicked, this, [this](int unite) { Commande([this, unite] { ChoisirUnite(unite); }); });
    LblNbHeureForfait = CreerControle<QLabel>(page, "LblNbHeureForfait");
    LblNbHeureForfait->setText(QStringLiteral("Nombre d'heures du forfait"));
    EdNbHeureForfait = CreerControle<QLineEdit>(page, "EdNbHeureForfait");
    article_->Bind(EdNbHeureForfait, QStringLiteral("NB_HEURES_FORFAIT"));
    CbxApiTiers = CreerControle<QCheckBox>(page, "CbxApiTiers");
    CbxApiTiers->setText(QStringLiteral("Prestation éligible à l'avance immédiate de crédit d'impôt"));
    article_->Bind(CbxApiTiers, QStringLiteral("SAP_API_TIERS"));
    LblCodeNature = CreerControle<QLabel>(page, "LblCodeNature");
    LblCodeNature->setText(QStringLiteral("Code Nature"));
    EdCodeNature = CreerControle<QLineEdit>(page, "EdCodeNature");
    EdCodeNature->setMaxLength(3);
    article_->Bind(EdCodeNature, QStringLiteral("SAP_CODE_NATURE"));
    BtnAideSAPNature = BoutonVerre(page, QStringLiteral("BtnAideSAPNature"), QStringLiteral("?"), GrisRepos, GrisSurvol);
    // Option 0 lists the activities of all natures; the activity button below passes 1 to keep to
    // the nature already entered.
    connect(BtnAideSAPNature, &QPushButton::clicked, this, [this] { Commande([this] { AideSAP(0); }); });
    LblCodeActivite = CreerControle<QLabel>(page, "LblCodeActivite");
    LblCodeActivite->setText(QStringLiteral("Code activité"));
    EdCodeActivite = CreerControle<QLineEdit>(page, "EdCodeActivite");
    EdCodeActivite->setMaxLength(7);
    article_->Bind(EdCodeActivite, QStringLiteral("SAP_CODE_ACTIVITE"));
    BtnAideSAPActivite = BoutonVerre(page, QStringLiteral("BtnAideSAPActivite"), QStringLiteral("?"), GrisRepos, GrisSurvol);
    connect(BtnAideSAPActivite, &QPushButton::clicked, this, [this] { Commande([this] { AideSAP(1); }); });
    for (QPushButton* b : {BtnAjoutInter, BtnAideSAPNature, BtnAideSAPActivite})
        b->setMinimumSize(32, 32);
    CbxDescription_SAP = CreerControle<QCheckBox>(page, "CbxDescription_SAP");
    CbxDescription_SAP->setText(QStringLiteral("Description automatique dans les documents "
                                               "(Contrats/Rarod/Bons de commande/Vuvovuda)"));
    article_->Bind(CbxDescription_SAP, QStringLiteral("SP_DESCRIPTION_SAP"));
    LblAttention = CreerControle<QLabel>(page, "LblAttention");
    LblAttention->setText(QStringLiteral("Pour accéder au paramétrage du Service à la Personne, votre type de "
                                         "produit doit être \"Services\""));
    connect(CbxServPers, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { CocherServPers(coche); }); });
    connect(CbxApiTiers, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { CocherApiTiers(coche); }); });
    LblAttention->setWordWrap(true);
    auto* champs = new QFormLayout(page);
    champs->setRowWrapPolicy(QFormLayout::WrapLongRows);
    champs->addRow(QString(), CbxServPers);
    champs->addRow(LblIntervenant, AvecBouton(EdIntervenant, BtnAjoutInter));
    champs->addRow(QString(), RGUniteSP);
    champs->addRow(LblNbHeureForfait, EdNbHeureForfait);
    champs->addRow(QString(), CbxApiTiers);
    champs->addRow(LblCodeNature, AvecBouton(EdCodeNature, BtnAideSAPNature));
    champs->addRow(LblCodeActivite, AvecBouton(EdCodeActivite, BtnAideSAPActivite));
    champs->addRow(QString(), CbxDescription_SAP);
    champs->addRow(QString(), LblAttention);
    return page;
}

QWidget* TFrmAjoutModArticles_2::PageFamille()
{
    auto* page = new QWidget(this);
    EdFamille = liste(page, "EdFamille", &MdArticles->DsFamille, "CODE_FAMILLE", "LIB_FAM", "FAMILLE");
    BtnAjoutFamille
        = BoutonVerre(page, QStringLiteral("BtnAjoutFamille"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une famille"));
    EdSousFamille = liste(page, "EdSousFamille", &MdArticles->DsSousFamille, "CODE_SOUS_FAMILLE", "LIB_SOUS_FAM", "SOUS_FAMILLE");
    BtnAjoutSousFam = BoutonVerre(
        page, QStringLiteral("BtnAjoutSousFam"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une sous-famille"));
    for (QPushButton* b : {BtnAjoutFamille, BtnAjoutSousFam})
        b->setMinimumSize(32, 32);
    connect(BtnAjoutFamille, &QPushButton::clicked, this, [this] { Commande([this] { AjouterFamille(); }); });
    connect(BtnAjoutSousFam, &QPushButton::clicked, this, [this] { Commande([this] { AjouterSousFamille(); }); });
    // LireSousFamilles takes the family from the row, not from the combo, so the choice has to be
    // in the FAMILLE field by then.
    connect(EdFamille, &QComboBox::activated, this, [this] { Commande([this] { LireSousFamilles(); }); });
    auto* famille = new QHBoxLayout;
    famille->addWidget(EdFamille, 1);
    famille->addWidget(BtnAjoutFamille);
    auto* sousFamille = new QHBoxLayout;
    sousFamille->addWidget(EdSousFamille, 1);
    sousFamille->addWidget(BtnAjoutSousFam);
    auto* champs = new QFormLayout(page);
    champs->addRow(QStringLiteral("Famille"), famille);
    champs->addRow(QStringLiteral("Sous-famille"), sousFamille);
    return page;
}

// Runs a page action with the article table and its key. The outcome is dropped here;
// BtnEnregistrerClick calls ExecuterCommande itself because it must know whether the write
// succeeded.
void TFrmAjoutModArticles_2::Commande(const std::function<void()>& Action)
{
    ExecuterCommande(Action, MdArticles->TblArticles, {QStringLiteral("ART_CODE")});
}

void TFrmAjoutModArticles_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AdvPrincipale->setCurrentIndex(AdvGeneral);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MdArticles->OuvrirListes();
    LireSousFamilles();
    TSQuery& tarifs = MdArticles->TblArtTarif;
    // Closed and reopened around the parameter, so that the list holds the tariffs of this article
    // and not those of the one shown before.
    tarifs.Close();
    tarifs.ParamByName(QStringLiteral("ART_CODE")).SetAsString(texte("ART_CODE"));
    tarifs.Open();
    MdArticles->FormatsPrix(ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec());
    {
        // The list reads its rows without calculated fields: those of the article
        // opened are worked out here.
        const TValidateursCoupes coupes(MdArticles->TblArticles, {"ART_PRIX_ACHAT"});
        // The price is written back unchanged: the assignment is what sets off the calculation,
        // and its validators are cut for the length of the block.
        art("ART_PRIX_ACHAT").SetAsFloat(art("ART_PRIX_ACHAT").AsFloat());
    }
    MajBoutonsTarifs();
    // A card opened for a given supplier writes it into the article and locks the choice.
    if (!fournisseurImpose_.isEmpty()) {
        art("FOU_CODE").SetAsString(fournisseurImpose_);
        EdFournisseur->setEnabled(false);
    }
    // -1 stands for no company loaded; it is in none of the activity lists, so the type control
    // keeps its state.
    const int activite = Entreprise ? Entreprise->WActivite() : -1;
    // An article opened as "Biens" keeps that type whatever the company's activity; the activity
    // lists are consulted only for the others.
    if (typeOuverture_ == QStringLiteral("Biens")) {
        LblPrix->setText(QStringLiteral("Prix d'achat ou Prix unitaire *"));
        if (texte("TYPE_ART") != QStringLiteral("Biens"))
            art("TYPE_ART").SetAsString(QStringLiteral("Biens"));
        EdTypeArt->setEnabled(false);
    } else if (codesBiens.contains(activite) || codesServices.contains(activite)) {
        EdTypeArt->setEnabled(false);
    } else if (codesMixtes.contains(activite)) {
        EdTypeArt->setEnabled(true);
    }
    uniteOuverture_ = texte("SERV_PERS") == QStringLiteral("T") ? art("UNIT_J_H").AsInteger() : 0;
    MajControlesType();
    // The code can be typed only on creation, where the edit starts empty instead of showing the
    // code the row already carries. Otherwise it is displayed and locked.
    EdArtCode->setEnabled(Creation == 1);
    EdArtCode->setText(Creation == 1 ? QString() : texte("ART_CODE"));
    // Purchase VAT can be chosen only if a company is loaded and is subject to VAT.
    const bool assujetti = Entreprise && Entreprise->WAssujettiTVA();
    EdTVAAchat->setEnabled(assujetti);
    LblTVAAchat->setEnabled(assujetti);
    (Creation == 1 ? EdArtCode : EdLibCourt)->setFocus(Qt::OtherFocusReason);
}

// Brings a page to the front and refreshes what it shows from the row. Pages not named in the
// switch need no preparation.
void TFrmAjoutModArticles_2::ChangerPage(int Page)
{
    // Changing the index emits currentChanged, which calls this method again with the same page.
    // The test stops the recursion there, but the preparation below may run twice for one click
    // and must bear it.
    if (AdvPrincipale->currentIndex() != Page)
        AdvPrincipale->setCurrentIndex(Page);
    setWindowTitle(QString::fromUtf8(titresPages[Page]));
    switch (Page) {
    case AdvGeneral:
        MajControlesType();
        break;
    case AdvTarif:
        MajBoutonsTarifs();
        break;
    case AdvStock:
        PreparerStock();
        break;
    case AdvImage:
        // The picture is read from disk only when its page is shown. ChargerImage displays its own
        // picture and clears the flag.
        if (imageACharger_)
            AfficherImage();
        break;
    case AdvSP:
        PreparerServices();
        break;
    case AdvFamille:
        LireSousFamilles();
        break;
    default:
        break;
    }
}

QString TFrmAjoutModArticles_2::CodeSaisi() const
{
    return EdArtCode->text();
}

// Accepts the format PreparerStock displays: "1 250,50" becomes "1250.50" and gives 1250.5. Text
// that is not a number, or no text, gives 0.
double TFrmAjoutModArticles_2::QuantiteInitiale() const
{
    bool nombre = false;
    const double quantite = QString(EdInitStock->text()).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&nombre);
    return nombre ? quantite : 0;
}

void TFrmAjoutModArticles_2::Montrer(int Page, const QString& Controle)
{
    // The page comes first, because a control on a hidden page cannot take the focus. The control
    // is found by its object name; an unknown name merely shows the page.
    AdvPrincipale->setCurrentIndex(Page);
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmAjoutModArticles_2::AnnulerResultat()
{
    // 0 is QDialog::Rejected.
    setResult(0);
}

// Derives the state of the controls from the row's fields alone, so callers must write their
// fields first. The conditions are nested: service to the person needs a service, the nature code
// needs the immediate advance, and the activity code needs a nature code that can be edited.
void TFrmAjoutModArticles_2::MajControlesType()
{
    const QString type = texte("TYPE_ART");
    const bool biens = type == QStringLiteral("Biens");
    // Any type other than "Biens" counts as a service, but an empty one is neither: the price
    // label then stays as it was, and both the stock and the service controls are disabled.
    const bool services = !biens && !type.isEmpty();
    const bool sp = services && texte("SERV_PERS") == QStringLiteral("T");
    if (biens)
        LblPrix->setText(QStringLiteral("Prix d'achat ou Prix unitaire *"));
    else if (services)
        LblPrix->setText(QStringLiteral("Frais associés à la prestation"));
    EdEcoPart->setEnabled(biens);
    CbxStock->setEnabled(biens);
    CbxAlerteStock->setEnabled(biens && texte("ART_GESTION_STOCK") == QStringLiteral("T"));
    const bool seuil = biens && texte("ART_ALERTE_STOCK") == QStringLiteral("T");
    LblAlerteStock->setEnabled(seuil);
    EdStockLimite->setEnabled(seuil);
    CbxArtFacturable->setEnabled(!services);
    CbxArtFacturable->setVisible(!services);
    CbxServPers->setEnabled(services);
    for (QWidget* w : std::initializer_list<QWidget*>{LblIntervenant, EdIntervenant, BtnAjoutInter, RGUniteSP, CbxApiTiers})
        w->setEnabled(sp);
    // 2 is the id of "Forfait" in UnitesSP, the one unit for which a number of hours is entered.
    const bool heures = sp && art("UNIT_J_H").AsInteger() == 2;
    LblNbHeureForfait->setEnabled(heures);
    EdNbHeureForfait->setEnabled(heures);
    const bool nature = sp && texte("SAP_API_TIERS") == QStringLiteral("T");
    for (QWidget* w : std::initializer_list<QWidget*>{LblCodeNature, EdCodeNature, BtnAideSAPNature})
        w->setEnabled(nature);
    // A nature with a single activity leaves nothing to choose, so the activity code is locked.
    ActiviteModifiable(nature && !MdArticles->NatureAUneSeuleActivite(texte("SAP_CODE_NATURE")));
    CbxDescription_SAP->setEnabled(sp && Entreprise && Entreprise->WSpDescriptionSAP());
    // UNIT_J_H is -1 when no unit is chosen; the group has no such id and returns null, so no
    // button is checked.
    if (auto* unite = UnitesSP->button(art("UNIT_J_H").AsInteger()))
        unite->setChecked(true);
    if (biens)
        PreparerStock();
}

void TFrmAjoutModArticles_2::ActiviteModifiable(bool Modifiable)
{
    LblCodeActivite->setEnabled(Modifiable);
    EdCodeActivite->setEnabled(Modifiable);
    BtnAideSAPActivite->setEnabled(Modifiable);
}

// Sets the stock controls from the row. With stock management on, it also puts the article into
// edit state.
void TFrmAjoutModArticles_2::PreparerStock()
{
    const bool stock = texte("ART_GESTION_STOCK") == QStringLiteral("T");
    // Without stock management everything that depends on it is disabled and no query is run.
    if (!stock) {
        for (QWidget* w : std::initializer_list<QWidget*>{CbxAlerteStock, LblAlerteStock, EdStockLimite, LblValInitStock, EdInitStock})
            w->setEnabled(false);
        return;
    }
    TSQuery& initial = MdArticles->TblDetailStock;
    // The stock detail is read again only if it is closed or still on another article, as this
    // method runs at each change of type and each visit to the page.
    if (!initial.Active() || initial.ParamByName(QStringLiteral("ART_CODE")).AsString() != texte("ART_CODE")) {
        initial.Close();
        initial.ParamByName(QStringLiteral("ART_CODE")).SetAsString(texte("ART_CODE"));
        initial.Open();
    }
    enEdition();
    // No detail row means that the initial quantity is still to be entered. Once there is one, its
    // STOCK_QTE is shown with a decimal comma and the edit is locked.
    const bool saisie = initial.IsEmpty();
    // Only an empty edit gets the default, so a quantity already typed survives a change of page.
    if (saisie && EdInitStock->text().isEmpty())
        EdInitStock->setText(QStringLiteral("0,0"));
    else if (!saisie)
        EdInitStock->setText(FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), initial.FieldByName(QStringLiteral("STOCK_QTE")).AsFloat())
                                 .trimmed()
                                 .replace(QLatin1Char('.'), QLatin1Char(',')));
    EdInitStock->setEnabled(saisie);
    LblValInitStock->setEnabled(saisie);
    CbxAlerteStock->setEnabled(texte("TYPE_ART") == QStringLiteral("Biens"));
    const bool alerte = texte("ART_ALERTE_STOCK") == QStringLiteral("T");
    LblAlerteStock->setEnabled(alerte);
    EdStockLimite->setEnabled(alerte);
}

void TFrmAjoutModArticles_2::CocherStock(bool Coche)
{
    if (Coche) {
        // PreparerStock reads ART_GESTION_STOCK from the row, so the tick has to have reached the
        // field for the quantity to open.
        PreparerStock();
        CbxAlerteStock->setEnabled(true);
        return;
    }
    enEdition();
    // The alert, the stock and the threshold are reset along with the box, so that none of them is
    // saved for an article whose stock is no longer managed.
    art("ART_ALERTE_STOCK").SetAsString(QStringLiteral("F"));
    art("ART_STOCK").SetAsFloat(0);
    art("ART_STOCK_LIMITE").SetAsFloat(0);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxAlerteStock, LblAlerteStock, EdStockLimite, LblValInitStock, EdInitStock})
        w->setEnabled(false);
}

void TFrmAjoutModArticles_2::CocherAlerte(bool Coche)
{
    LblAlerteStock->setEnabled(Coche);
    EdStockLimite->setEnabled(Coche);
    if (!Coche) {
        enEdition();
        art("ART_STOCK").SetAsFloat(0);
        art("ART_STOCK_LIMITE").SetAsFloat(0);
    }
}

void TFrmAjoutModArticles_2::PreparerServices()
{
    // The notice explains why the page is greyed out, so it shows for any type but "Services", an
    // empty one included.
    LblAttention->setVisible(texte("TYPE_ART") != QStringLiteral("Services"));
    // The company's option governs the article's: when it is off or no company is loaded, the
    // article's flag is forced to "F" and its box locked. Showing the page is then enough to put
    // the article into edit state.
    if (Entreprise && Entreprise->WSpDescriptionSAP())
        return;
    enEdition();
    art("SP_DESCRIPTION_SAP").SetAsString(QStringLiteral("F"));
    CbxDescription_SAP->setEnabled(false);
}

void TFrmAjoutModArticles_2::CocherServPers(bool Coche)
{
    enEdition();
    if (Coche) {
        // -1 means no unit, so the first one, "Heure", is taken; a unit already chosen is kept.
        if (art("UNIT_J_H").AsInteger() == -1)
            art("UNIT_J_H").SetAsInteger(0);
    } else {
        art("INT_CODE").SetAsString(QStringLiteral(""));
        art("SAP_CODE_NATURE").SetAsString(QStringLiteral(""));
        art("SAP_CODE_ACTIVITE").SetAsString(QStringLiteral(""));
        // Back to the "no unit" value, which MajControlesType matches to no button; this is why
        // the buttons are unchecked by hand below.
        art("UNIT_J_H").SetAsInteger(-1);
        for (QAbstractButton* b : UnitesSP->buttons()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for the time of the change.
            UnitesSP->setExclusive(false);
            b->setChecked(false);
            UnitesSP->setExclusive(true);
        }
    }
    // Comes last, as it reads the fields written above.
    MajControlesType();
}

void TFrmAjoutModArticles_2::ChoisirUnite(int Unite)
{
    enEdition();
    art("UNIT_J_H").SetAsInteger(Unite);
    // The hours belong to a package only: going from "Forfait" to "Heure" or "Journée" sets them
    // back to 0.
    if (Unite != 2)
        art("NB_HEURES_FORFAIT").SetAsFloat(0);
    MajControlesType();
}

void TFrmAjoutModArticles_2::CocherApiTiers(bool Coche)
{
    if (!Coche) {
        enEdition();
        // Both validators are cut for the block, so that emptying the codes does not set off the
        // handlers meant for codes being entered.
        const TValidateursCoupes coupes(MdArticles->TblArticles, {"SAP_CODE_NATURE", "SAP_CODE_ACTIVITE"});
        art("SAP_CODE_NATURE").SetAsString(QStringLiteral(""));
        art("SAP_CODE_ACTIVITE").SetAsString(QStringLiteral(""));
    }
    MajControlesType();
}

void TFrmAjoutModArticles_2::MajBoutonsNavigationTarif()
{
    NavigationTarif->MajNavigation();
}

void TFrmAjoutModArticles_2::MajBoutonsActionsTarif()
{
    // IsEmpty is asked only of an open list; a closed one disables both buttons, like an empty
    // one.
    const bool tarifs = MdArticles->TblArtTarif.Active() && !MdArticles->TblArtTarif.IsEmpty();
    BtnModifier->setEnabled(tarifs);
    BtnSupprimer->setEnabled(tarifs);
}

void TFrmAjoutModArticles_2::MajBoutonsTarifs()
{
    MajBoutonsNavigationTarif();
    MajBoutonsActionsTarif();
}

void TFrmAjoutModArticles_2::CreerTarif()
{
    // The type comes first because a tariff's figures depend on it: goods and services have
    // different rates.
    if (texte("TYPE_ART").isEmpty()) {
        MessageDlgErreur(QStringLiteral("Vous devez renseigner le type de l'article avant de "
                                        "mettre en place le tarif"));
        Montrer(AdvGeneral, QStringLiteral("EdTypeArt"));
        return;
    }
    // The new row is opened before the window, which works on the current row of TblArtTarif.
    MdArticles->TblArtTarif.Append();
    CreerFicheSelect(FrmArtTarif);
    MajBoutonsTarifs();
}

void TFrmAjoutModArticles_2::ModifierTarif()
{
    MdArticles->TblArtTarif.Edit();
    CreerFicheSelect(FrmArtTarif);
    MajBoutonsTarifs();
}

void TFrmAjoutModArticles_2::SupprimerTarif()
{
    // The question is asked only if the settings call for it; without loaded settings the tariff
    // is deleted straight away.
    if (!ParamGeneraux || !ParamGeneraux->WOpeConfSupp() || MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce tarif ?")))
        MdArticles->TblArtTarif.Delete();
    MajBoutonsTarifs();
}

// Gives a picture loaded before the article had its code a file name drawn from that code. It must
// therefore run after AppliquerCodeArticle.
void TFrmAjoutModArticles_2::NommerImage()
{
    const QString chemin = texte("ART_CHEM_IMAGE");
    const QFileInfo fichier(chemin);
    // Only names made of the provisional code and "_", as ChargerImage builds them, are renamed;
    // other pictures keep their path.
    if (chemin.isEmpty() || !fichier.completeBaseName().startsWith(CodeArticleProvisoire + QLatin1Char('_')))
        return;
    const QString definitif = fichier.absolutePath() + QLatin1Char('/') + NomFichierSur(texte("ART_CODE")) + QStringLiteral(".jpg");
    // The field follows only a successful rename; otherwise it keeps the old path, where the file
    // still is.
    if (Remplacer(chemin, definitif))
        art("ART_CHEM_IMAGE").SetAsString(definitif);
}

void TFrmAjoutModArticles_2::BtnEnregistrerClick()
{
    TSQuery& article = MdArticles->TblArticles;
    // Brings what is still in the bound controls into the row; if it is refused, nothing is
    // written and the card stays open.
    if (!article_->UpdateRecord())
        return;
    // On a failure the transaction rolled back; the card stays open on what was typed.
    const bool ecrit = ExecuterCommande(
        [&] {
            // The code is settled first, because the name of the picture is built from it further
            // down.
            MdArticles->AppliquerCodeArticle();
            TSQuery& tarifs = MdArticles->TblArtTarif;
            // A tariff row left in entry is posted, so that it is part of the save.
            if (tarifs.State() == dsEdit || tarifs.State() == dsInsert)
                tarifs.Post();
            // An emptied supplier box is turned into an empty code, so that the article does not
            // keep the previous supplier.
            if (EdFournisseur->currentText().trimmed().isEmpty())
                art("FOU_CODE").SetAsString(QStringLiteral(""));
            NommerImage();
            // Post applies only to a row being edited. If the article itself was not touched,
            // EcrireArticle is called directly.
            if (article.State() == dsEdit || article.State() == dsInsert)
                article.Post();
            else
                MdArticles->EcrireArticle();
        },
        article, {QStringLiteral("ART_CODE")});
    if (!ecrit)
        return;
    // Done only after success: rereading the row after a failure would lose what was typed.
    Refreshe(article, {QStringLiteral("ART_CODE")});
    accept();
}

void TFrmAjoutModArticles_2::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    // The three tables are cancelled before the article is read again, so reject() reaches done
    // with the entry already given up.
    Annuler({&MdArticles->TblArticles, &MdArticles->TblArtTarif, &MdArticles->TblDetailStock});
    Refreshe(MdArticles->TblArticles, {QStringLiteral("ART_CODE")});
    reject();
}

void TFrmAjoutModArticles_2::BtnFermerClick()
{
    const TDataSetState etat = MdArticles->TblArticles.State();
    // Asks only when the article is being edited. The cancelling itself is left to done, which
    // reject() leads to.
    if ((etat == dsEdit || etat == dsInsert) && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    reject();
}

// accept() and reject() both come through here, as do Escape and the window's close button, so a
// pending entry cannot outlive the card. After a successful save there is normally nothing left to
// cancel.
void TFrmAjoutModArticles_2::done(int Resultat)
{
    const TDataSetState etat = MdArticles->TblArticles.State();
    // Tariffs can have changes waiting while the article is in browse state, hence the separate
    // test.
    if (etat == dsEdit || etat == dsInsert || MdArticles->TblArtTarif.UpdatesPending())
        Annuler({&MdArticles->TblArticles, &MdArticles->TblArtTarif, &MdArticles->TblDetailStock});
    QDialog::done(Resultat);
}

void TFrmAjoutModArticles_2::AfficherImage()
{
    const QString chemin = texte("ART_CHEM_IMAGE");
    // An empty path or a file that has since disappeared hides the picture without an error; only
    // a file that exists but cannot be read gives a message.
    if (chemin.trimmed().isEmpty() || !QFileInfo::exists(chemin)) {
        AdvPicture->hide();
        return;
    }
    QPixmap image;
    if (!image.load(chemin)) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du chargement de l'image"));
        return;
    }
    AdvPicture->setPixmap(image);
    AdvPicture->show();
}

// Copies the chosen picture into the images folder as a reduced JPEG and links it to the article.
// The steps run from the least to the most binding: read the source, write a temporary file, put
// it in place, then change the field.
void TFrmAjoutModArticles_2::ChargerImage()
{
    const QString source = ChoisirImage();
    if (source.isEmpty())
        return;
    QString nom = texte("ART_CODE");
    // An article without a code has no file name to offer, so one is asked for; giving up there
    // ends the loading.
    if (nom.isEmpty() && !SaisieNomFichierImage(nom))
        return;
    // The provisional code is not particular to one article, so a unique id keeps two new articles
    // from sharing a file. NommerImage recognises the prefix at save time.
    if (nom == CodeArticleProvisoire)
        nom += QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128);
    AdvPicture->hide();
    QImage image;
    // The source is read before anything is written, so an unreadable file leaves the article's
    // picture and path alone.
    if (!image.load(source)) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du chargement de l'image"));
        return;
    }
    // The picture is written and shrunk under a name of its own, so the
    // article's current picture stays whole until the new one is.
    const QString chemin = DossierImages() + NomFichierSur(nom) + QStringLiteral(".jpg");
    const QString fichier = NomFichierSur(nom) + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".jpg");
    const QString provisoire = DossierImages() + fichier;
    try {
        // JPEG has no transparency, so the picture is brought to plain RGB first.
        EnregistrerImageJPEG(image.convertToFormat(QImage::Format_RGB888), DossierImages(), fichier, 100);
        // The reduction works on the temporary file; if it fails, that file is removed and the
        // article keeps its path.
        if (!ChargerLogo(provisoire, 150, 150)) {
            QFile::remove(provisoire);
            return;
        }
    } catch (...) {
        // An exception must not leave the temporary file behind; it is then passed on to Commande,
        // under which this method runs.
        QFile::remove(provisoire);
        throw;
    }
    if (!Remplacer(provisoire, chemin)) {
        QFile::remove(provisoire);
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du chargement de l'image"));
        return;
    }
    // The path is written only now that the file is in place, so the field does not point to a
    // picture that could not be made.
    enEdition();
    art("ART_CHEM_IMAGE").SetAsString(chemin);
    imageACharger_ = false;
    AfficherImage();
}

void TFrmAjoutModArticles_2::SupprimerImage()
{
    const QString chemin = texte("ART_CHEM_IMAGE");
    // The answer concerns the file alone: whether it is deleted, kept or already missing, the
    // article loses its link to it below.
    if (!chemin.isEmpty() && QFileInfo::exists(chemin) && MessageDlgInfoAsk(QStringLiteral("Voulez-vous supprimer le fichier ") + chemin))
        QFile::remove(chemin);
    enEdition();
    art("ART_CHEM_IMAGE").SetAsString(QStringLiteral(""));
    AdvPicture->hide();
}

// Reloads the sub-families for the family in the row. Called when the card opens, on a change of
// family, on entering the page and after a creation, since the query does not follow the field by
// itself.
void TFrmAjoutModArticles_2::LireSousFamilles()
{
    TSQuery& sousFamilles = MdArticles->QrSousFamille;
    sousFamilles.Close();
    sousFamilles.ParamByName(QStringLiteral("CODE_FAMILLE")).SetAsString(texte("FAMILLE"));
    sousFamilles.Open();
}

void TFrmAjoutModArticles_2::AjouterUnite()
{
    {
        TMdUnite unites;
        // The unit window works through this global, which designates the local module for the
        // length of the block. The module is gone before the card's own list is read again.
        MdUnite = &unites;
        unites.Ouvrir();
        unites.QrUnite.Append();
        TFrmAjoutModUnite(1, this).exec();
    }
    // The card has its own query on the units; without reopening it, the unit just created would
    // be missing from the list.
    MdArticles->QrUnite.Close();
    MdArticles->QrUnite.Open();
    EdUnite->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::AjouterIntervenant()
{
    {
        TMdIntervenants intervenants;
        // Same arrangement as AjouterUnite: a module local to the block, opened on a new row
        // before its window runs.
        MdIntervenants = &intervenants;
        intervenants.Ouvrir();
        intervenants.QrIntervenant.Append();
        TFrmAjoutModIntervenant(this, 1).exec();
    }
    MdArticles->QrIntervenant.Close();
    MdArticles->QrIntervenant.Open();
    EdIntervenant->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::AideSAP(int Option)
{
    // With option 1 the picker is limited to the nature of the row; with 0 it starts from an empty
    // one and lists them all.
    QString nature = Option == 1 ? texte("SAP_CODE_NATURE") : QString();
    QString activite;
    if (!ChoisirCodeActiviteSAP(nature, activite, Option))
        return;
    enEdition();
    // Both codes are written whichever button was used, so that nature and activity always come
    // from the same row of the picker.
    art("SAP_CODE_NATURE").SetAsString(nature);
    art("SAP_CODE_ACTIVITE").SetAsString(activite);
    // The nature chosen decides whether the activity can still be edited.
    MajControlesType();
}

void TFrmAjoutModArticles_2::AjouterFour()
{
    // Goes through the window registry, so no module is set up here; only the list of suppliers
    // has to be read again.
    Fenetres::AjouterFournisseur(this);
    MdArticles->QrFournisseur.Close();
    MdArticles->QrFournisseur.Open();
    EdFournisseur->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::AjouterFamille()
{
    {
        TMdFamille familles;
        // The family window finds its data through this global, so it is set before the window is
        // created.
        MdFamille = &familles;
        familles.Ouvrir();
        familles.QrFamille.Append();
        TFrmAjoutModFamille(1, this).exec();
    }
    // Only the families are reopened: the article's own family has not changed, so its
    // sub-families still hold.
    MdArticles->QrFamille.Close();
    MdArticles->QrFamille.Open();
    EdFamille->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::AjouterSousFamille()
{
    const QString famille = texte("FAMILLE");
    // A sub-family belongs to a family, so without one the creation is refused and the focus goes
    // to the missing entry.
    if (famille.trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("Pour créer une sous-famille, vous devez avoir "
                                        "renseigné la famille de rattachement"));
        EdFamille->setFocus(Qt::OtherFocusReason);
        return;
    }
    {
        TMdSousFamille sousFamilles;
        MdSousFamille = &sousFamilles;
        // Set before Ouvrir and Append, so that the module knows the family when the new row is
        // created.
        sousFamilles.FamilleImposee = famille;
        sousFamilles.Ouvrir();
        sousFamilles.QrSousFamille.Append();
        TFrmAjoutModSousFamille(1, famille, this).exec();
    }
    // Goes through the method rather than a plain reopening, to read the list for the row's
    // current family.
    LireSousFamilles();
    EdSousFamille->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the character format from all the controls at once, whichever of them was used.
void TFrmAjoutModArticles_2::AppliquerPolice()
{
    QTextCharFormat format;
    format.setFontFamilies({CmbFontName->currentFont().family()});
    bool nombre = false;
    const int taille = CmbFontSize->currentText().toInt(&nombre);
    // The size box accepts free text: "abc" gives 10 points, as does an empty box.
    format.setFontPointSize(nombre ? taille : 10);
    format.setFontWeight(BtnGras->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(BtnItalique->isChecked());
    format.setFontUnderline(BtnSouligne->isChecked());
    // Merging changes only the properties set above, so the text colour stays. It applies to the
    // selection or, without one, to what is typed next.
    rve->mergeCurrentCharFormat(format);
    // Clicking a control took the focus away; it goes back to the text so that typing can go on.
    rve->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::ChoisirCouleur()
{
    const QColor couleur = QColorDialog::getColor(rve->textColor(), this);
    // A cancelled colour dialog returns an invalid colour, and the text is left alone.
    if (!couleur.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(couleur);
    // The format holds nothing but the colour, so font, size and style are kept.
    rve->mergeCurrentCharFormat(format);
    rve->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::Aligner(Qt::Alignment Alignement)
{
    // Alignment belongs to the paragraph: it covers the whole paragraph at the cursor, or each one
    // the selection touches.
    rve->setAlignment(Alignement);
    rve->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModArticles_2::Puces()
{
    QTextCursor curseur = rve->textCursor();
    if (QTextList* liste = curseur.currentList()) {
        QTextBlockFormat bloc = curseur.blockFormat();
        liste->remove(curseur.block());
        bloc.setIndent(0);
        curseur.setBlockFormat(bloc);
    } else {
        // Reached when the paragraph at the cursor is in no list, as currentList then returns
        // null.
        curseur.createList(QTextListFormat::ListDisc);
    }
    rve->setFocus(Qt::OtherFocusReason);
}
