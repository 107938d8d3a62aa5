/*
 * Lets the user match the columns of a spreadsheet already read with the fields of an article, set
 * default values, and start the import. The table of rows builds one spin box per field, kept in
 * Colonnes under its name, and the handlers grey or clear the default beside it as the column
 * number changes. The company's activity and the general settings lock some controls at opening.
 * On import, Correspondance gathers the screen into one structure, which is checked and then
 * handed to ImporterArticles with the sheet and a progress window.
 */
#include "FImpDataArticles.h"

#include "ApercuClasseur.h"
#include "BoutonVerre.h"
#include "CreerControle.h"
#include "DecimalText.h"
#include "FAttenteImportArticles.h"
#include "FormatNombre.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Nom serves as the spin box's object name and as its key in Colonnes; Libelle is the caption on
// screen.
struct TLigneCorrespondance {
    const char* Nom;
    const char* Libelle;
};

// The order here is the order of the rows on screen. The names are repeated in the defaults map,
// PresetActivite, BlocTarif and Correspondance, so a renamed entry has to be changed there too.
const TLigneCorrespondance lignes[] = {{"SEArtCode", "Référence Article/Prestation *"}, {"SEDescr", "Libellé court *"},
    {"SEDesignation", "Description"}, {"SETypeArt", "Type produits (Biens ou Services) *"}, {"SEProduitsFF", "Produits fabriqués ou finis *"},
    {"SERefFournisseur", "Référence fournisseur"}, {"SEFouCode", "Code fournisseur"}, {"SEGestionStock", "Gestion du stock"},
    {"SEAlerteStock", "Alerte stock (seuil limite atteint)"}, {"SEValStockLimite", "Nombre pour stock limite"},
    {"SEQuantiteStock", "Quantité en stock"}, {"SEValPrixAchat", "Prix d'achat ou coût unitaire (€ HT)"}, {"SETauxTVAAchat", "Taux de TVA achat"},
    {"SEPrixVente", "Prix de vente (€ HT) *"}, {"SETauxTVAVente", "Taux de TVA vente *"}, {"SELibTarif", "Libellé tarif produit/prestation"},
    {"SEUnite", "Unité "}, {"SEFamille", "Famille"}, {"SESousFamille", "Sous-famille"},
    {"SEValPrixAchatTarif", "Prix d'achat ou coût unitaire (€ HT)"}, {"SETauxTVAAchatTarif", "Taux de TVA achat"}};

// The middle section, for negative values, carries no minus sign: -5 would be shown as 5.
// ControlerMontant therefore refuses negatives before it formats.
const QString FormatDefaut = QStringLiteral("### ##0.00;### ##0.00;0.00");

double Montant(const QLineEdit* Boite)
{
    return NormalizedNumberText(Boite->text()).toDouble();
}

QLineEdit* BoiteMontant(QWidget* Parent, const char* Nom)
{
    auto* boite = CreerControle<QLineEdit>(Parent, Nom);
    boite->setText(FormatFloat(FormatDefaut, 0));
    return boite;
}

} // namespace

TFrmImpDataArticles::TFrmImpDataArticles(QWidget* Parent, TFeuilleLue Feuille)
    : QDialog(Parent)
    , feuille_(std::move(Feuille))
{
    setObjectName(QStringLiteral("FrmImpDataArticles"));
    setWindowTitle(QStringLiteral("Import Articles/Prestations"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmImpDataArticles = this;

    auto* correspondance = new QWidget;
    auto* grille = new QGridLayout(correspondance);
    grille->addWidget(new QLabel(QStringLiteral("N° DE COLONNE DANS LE FICHIER EXCEL"), correspondance), 0, 0, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("VALEUR PAR DEFAUT A POSITIONNER POUR LES PRODUITS"), correspondance), 0, 2, 1, 2);
    CbxMettreAJourDesignation = CreerControle<QCheckBox>(correspondance, "CbxMettreAJourDesignation");
    CbxMettreAJourDesignation->setText(QStringLiteral("Mettre à jour la désignation de l'article avec la description"));
    CBProdDefaut = CreerControle<QComboBox>(correspondance, "CBProdDefaut");
    CBProdDefaut->addItems({QStringLiteral("Biens"), QStringLiteral("Services")});
    CbProduitsFF = CreerControle<QComboBox>(correspondance, "CbProduitsFF");
    CbProduitsFF->addItems({QStringLiteral("Produits finis"), QStringLiteral("Produits fabriqués par vos soins")});
    CbFouDefaut = CreerControle<QComboBox>(correspondance, "CbFouDefaut");
    CbxGestionStock = CreerControle<QCheckBox>(correspondance, "CbxGestionStock");
    CbxGestionStock->setText(QStringLiteral("Gestion de stock (par défaut sur les produits de type \"Biens\")"));
    CbxAlerteStock = CreerControle<QCheckBox>(correspondance, "CbxAlerteStock");
    CbxAlerteStock->setText(QStringLiteral("Alerte stock (par défaut pour les produits avec stock)"));
    EdStockLimiteDefaut = BoiteMontant(correspondance, "EdStockLimiteDefaut");
    EdPrixAchatDefaut = BoiteMontant(correspondance, "EdPrixAchatDefaut");
    EdPrixVenteDefaut = BoiteMontant(correspondance, "EdPrixVenteDefaut");
    EdPRixAchatTarifDefaut = BoiteMontant(correspondance, "EdPRixAchatTarifDefaut");
    EdTarifDefaut = CreerControle<QLineEdit>(correspondance, "EdTarifDefaut");
    EdTarifDefaut->setMaxLength(30);
    EdTarifDefaut->setText(QStringLiteral("Tarif normal"));
    CbxRattacher = CreerControle<QCheckBox>(correspondance, "CbxRattacher");
    CbxRattacher->setText(QStringLiteral("Rattacher le prix d'achat (ou prix de revient à chaque tarif)"));
    // Adding items to an empty combo box selects the first one; -1 brings back "nothing chosen",
    // so that no default applies without the user's choice.
    for (QComboBox* liste : {CBProdDefaut, CbProduitsFF, CbFouDefaut})
        liste->setCurrentIndex(-1);

    // Tells which default control stands beside which column. Fields missing from it, such as
    // SEArtCode or SEUnite, get a spin box alone. The controls must have been created by now,
    // since the map holds their pointers.
    const std::map<QString, QWidget*> defauts = {{QStringLiteral("SEDesignation"), CbxMettreAJourDesignation},
        {QStringLiteral("SETypeArt"), CBProdDefaut}, {QStringLiteral("SEProduitsFF"), CbProduitsFF}, {QStringLiteral("SEFouCode"), CbFouDefaut},
        {QStringLiteral("SEGestionStock"), CbxGestionStock}, {QStringLiteral("SEAlerteStock"), CbxAlerteStock},
        {QStringLiteral("SEValStockLimite"), EdStockLimiteDefaut}, {QStringLiteral("SEValPrixAchat"), EdPrixAchatDefaut},
        {QStringLiteral("SEPrixVente"), EdPrixVenteDefaut}, {QStringLiteral("SELibTarif"), EdTarifDefaut},
        {QStringLiteral("SEValPrixAchatTarif"), EdPRixAchatTarifDefaut}};
    // Row 0 holds the two headings.
    int rang = 1;
    for (const auto& [nom, libelle] : lignes) {
        const QString cle = QString::fromLatin1(nom);
        // The tick box takes a full row of its own ahead of the tariff purchase block: the 19
        // fields before it fill rows 1 to 19, the box goes to row 20, and SEValPrixAchatTarif
        // follows on row 21.
        if (cle == QStringLiteral("SEValPrixAchatTarif"))
            grille->addWidget(CbxRattacher, rang++, 0, 1, 4);
        auto* boite = CreerControle<QSpinBox>(correspondance, nom);
        // 0 stands for "no such column in the file"; 1 to 255 is a column number.
        boite->setRange(0, 255);
        auto* legende = new QLabel(QString::fromUtf8(libelle), correspondance);
        // Drops the "SE" prefix: SEArtCode gives LblArtCode.
        legende->setObjectName(QStringLiteral("Lbl") + cle.mid(2));
        legende->setBuddy(boite);
        Colonnes[cle] = boite;
        grille->addWidget(legende, rang, 0);
        grille->addWidget(boite, rang, 1);
        if (const auto defaut = defauts.find(cle); defaut != defauts.end()) {
            auto* valeurDefaut = new QLabel(QStringLiteral("Valeur par défaut"), correspondance);
            // Recorded for the handlers, which grey the caption together with its control and look
            // it up with at(), which throws if the entry is missing.
            libellesDefaut_[defaut->second] = valeurDefaut;
            grille->addWidget(valeurDefaut, rang, 2);
            grille->addWidget(defaut->second, rang, 3);
            // The tariff name is left to SuivreTarif, as going back to column 0 has to restore its
            // "Tarif normal" text and not just free the box.
            if (cle != QStringLiteral("SELibTarif"))
                SuivreDefaut(boite, defaut->second);
        }
        ++rang;
    }
    for (const char* nom : {"SELibTarif", "SEUnite", "SEFamille", "SESousFamille"})
        connect(Colonne(nom), &QSpinBox::valueChanged, this, &TFrmImpDataArticles::SuivreTarif);
    connect(CbxRattacher, &QCheckBox::toggled, this, &TFrmImpDataArticles::BlocTarif);
    for (QLineEdit* montant : {EdPrixAchatDefaut, EdPRixAchatTarifDefaut, EdPrixVenteDefaut, EdStockLimiteDefaut})
        connect(montant, &QLineEdit::editingFinished, this, [this, montant] { ControlerMontant(montant); });
    auto* defilement = new QScrollArea(this);
    // The scroll area becomes the owner of the panel, which was created without a parent.
    defilement->setWidget(correspondance);
    defilement->setWidgetResizable(true);

    CbxEnteteFichier = CreerControle<QCheckBox>(this, "CbxEnteteFichier");
    CbxEnteteFichier->setText(QStringLiteral("Le fichier contient une entête (titre de colonne)"));
    AdvListeProd = CreerControle<QTableView>(this, "AdvListeProd");
    AdvListeProd->setModel(new TApercuClasseur(feuille_, AdvListeProd));
    AdvListeProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnImporter = BoutonVerre(this, QStringLiteral("BtnImporter"), QStringLiteral("Importer"), RougeRepos, RougeSurvol,
        QStringLiteral("Cliquer sur ce bouton pour importer le fichier"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnImporter, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Importer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(CbxEnteteFichier);
    bas->addStretch();
    bas->addWidget(BtnImporter);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvListeProd, 1);
    page->addWidget(defilement, 2);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 600});

    // These run once the controls, the captions and Colonnes exist, because they reach the
    // controls through them.
    PresetActivite();
    BlocTarif();
    CbFouDefaut->addItems(FournisseursImport());
    // Filling the list has just selected its first supplier; this undoes it.
    CbFouDefaut->setCurrentIndex(-1);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // With no supplier to attach, the two columns are locked along with the list. Locking
    // SEFouCode matters as well: a change of its value would enable the list again through
    // SuivreDefaut.
    if (CbFouDefaut->count() == 0) {
        for (QWidget* controle : std::initializer_list<QWidget*>{Colonne("SERefFournisseur"), Colonne("SEFouCode"), CbFouDefaut})
            controle->setEnabled(false);
        // Once the window is up, as its opening would.
        QTimer::singleShot(0, this, [] {
            MessageDlgInfo(QStringLiteral("Vos fournisseurs n'ont pas été créés, ceux-ci ainsi que leur référence produit ne pourront pas être "
                                          "rattachés à l'article même si elles sont présentes dans le fichier à importer"));
        });
    }
}

TFrmImpDataArticles::~TFrmImpDataArticles()
{
    if (FrmImpDataArticles == this)
        FrmImpDataArticles = nullptr;
}

// Presets the product type from the company's activity. An activity of 5 selects "Biens" and locks
// the choice; 3 selects "Services" and also locks the supplier and stock controls listed below; 1
// leaves the type open. Without a company the activity is -1, which is in none of the lists, so
// nothing is preset.
void TFrmImpDataArticles::PresetActivite()
{
    static const QList<int> biens = {0, 5, 10, 15, 20, 30, 45, 55, 65};
    static const QList<int> services = {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
    static const QList<int> mixtes = {1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66};
    const int activite = Entreprise ? Entreprise->WActivite() : -1;
    const auto figer = [this](std::initializer_list<QWidget*> Controles) {
        for (QWidget* controle : Controles) {
            controle->setEnabled(false);
            // Only default controls have a caption in this map; spin boxes are not found there and
            // are simply disabled.
            if (const auto libelle = libellesDefaut_.find(controle); libelle != libellesDefaut_.end())
                libelle->second->setEnabled(false);
        }
    };
    if (biens.contains(activite) || services.contains(activite)) {
        // The indexes follow the order in which the constructor adds the items: 0 for "Biens", 1
        // for "Services".
        CBProdDefaut->setCurrentIndex(biens.contains(activite) ? 0 : 1);
        figer({CBProdDefaut, Colonne("SETypeArt")});
    }
    if (services.contains(activite))
        figer({Colonne("SERefFournisseur"), Colonne("SEFouCode"), CbFouDefaut, Colonne("SEGestionStock"), CbxGestionStock,
            Colonne("SEValStockLimite"), EdStockLimiteDefaut, Colonne("SEQuantiteStock")});
    if (mixtes.contains(activite))
        CBProdDefaut->setCurrentIndex(-1);
}

// Makes a column and its default exclusive. Setting SEValPrixAchat to 5 greys EdPrixAchatDefaut
// and puts it back to zero; returning to 0 frees the box but does not bring back the earlier
// amount. The caption must be in libellesDefaut_ before the first change.
void TFrmImpDataArticles::SuivreDefaut(QSpinBox* Boite, QWidget* Defaut)
{
    connect(Boite, &QSpinBox::valueChanged, this, [this, Defaut](int Valeur) {
        const bool libre = Valeur == 0;
        Defaut->setEnabled(libre);
        libellesDefaut_.at(Defaut)->setEnabled(libre);
        if (libre)
            return;
        // Correspondance reads the defaults whether enabled or not, so greying is not enough: the
        // value is emptied too, in the way that suits the kind of control.
        if (auto* liste = qobject_cast<QComboBox*>(Defaut))
            liste->setCurrentIndex(-1);
        else if (auto* coche = qobject_cast<QCheckBox*>(Defaut))
            coche->setChecked(false);
        else if (auto* montant = qobject_cast<QLineEdit*>(Defaut))
            montant->setText(FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), 0));
    });
}

// A column that supplies the tariff name empties and greys the default name; without one, the
// default returns to "Tarif normal".
void TFrmImpDataArticles::SuivreTarif()
{
    const bool colonne = Colonne("SELibTarif")->value() > 0;
    EdTarifDefaut->setEnabled(!colonne);
    libellesDefaut_.at(EdTarifDefaut)->setEnabled(!colonne);
    EdTarifDefaut->setText(colonne ? QString() : QStringLiteral("Tarif normal"));
}

void TFrmImpDataArticles::BlocTarif()
{
    // The run reads none of the tariff-level purchase block: it only follows its box.
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    CbxRattacher->setEnabled(!prixUnique);
    const bool actif = !prixUnique && CbxRattacher->isChecked();
    for (QWidget* controle : std::initializer_list<QWidget*>{Colonne("SEValPrixAchatTarif"), EdPRixAchatTarifDefaut, Colonne("SETauxTVAAchatTarif")})
        controle->setEnabled(actif);
}

void TFrmImpDataArticles::ControlerMontant(QLineEdit* Montant)
{
    // The parameter hides the function of the same name, hence the "::". A negative amount is left
    // in the box for correction, with the focus put back on it; other amounts are rewritten in the
    // display format, so an empty box becomes zero.
    if (::Montant(Montant) < 0) {
        MessageDlgErreur(QStringLiteral("Valeur inférieure à 0 non autorisée, veuillez vérifier votre saisie"));
        Montant->setFocus();
        return;
    }
    Montant->setText(FormatFloat(FormatDefaut, ::Montant(Montant)));
}

// Takes a snapshot of the screen, so that the check and the import work on the same values.
TCorrespondanceImport TFrmImpDataArticles::Correspondance() const
{
    TCorrespondanceImport c;
    // Pairs each spin box with the member that receives its column number, so the loop below
    // copies them all. A field added to the import needs a pair here besides its row in the table
    // above.
    const std::pair<const char*, int TCorrespondanceImport::*> colonnes[] = {{"SEArtCode", &TCorrespondanceImport::ArtCode},
        {"SEDescr", &TCorrespondanceImport::Descr}, {"SEDesignation", &TCorrespondanceImport::Designation},
        {"SETypeArt", &TCorrespondanceImport::TypeArt}, {"SEProduitsFF", &TCorrespondanceImport::ProduitsFF},
        {"SERefFournisseur", &TCorrespondanceImport::RefFournisseur}, {"SEFouCode", &TCorrespondanceImport::FouCode},
        {"SEGestionStock", &TCorrespondanceImport::GestionStock}, {"SEAlerteStock", &TCorrespondanceImport::AlerteStock},
        {"SEValStockLimite", &TCorrespondanceImport::ValStockLimite}, {"SEQuantiteStock", &TCorrespondanceImport::QuantiteStock},
        {"SEValPrixAchat", &TCorrespondanceImport::ValPrixAchat}, {"SETauxTVAAchat", &TCorrespondanceImport::TauxTVAAchat},
        {"SEPrixVente", &TCorrespondanceImport::PrixVente}, {"SETauxTVAVente", &TCorrespondanceImport::TauxTVAVente},
        {"SELibTarif", &TCorrespondanceImport::LibTarif}, {"SEUnite", &TCorrespondanceImport::Unite}, {"SEFamille", &TCorrespondanceImport::Famille},
        {"SESousFamille", &TCorrespondanceImport::SousFamille}};
    for (const auto& [nom, membre] : colonnes)
        c.*membre = Colonne(nom)->value();
    c.Entete = CbxEnteteFichier->isChecked();
    c.MettreAJourDesignation = CbxMettreAJourDesignation->isChecked();
    // The type and the supplier travel as text, empty when nothing is chosen, but ProduitsFFDefaut
    // travels as an index: 0 for "Produits finis", 1 for "Produits fabriqués par vos soins", -1
    // for no choice. Reordering that list would change what is passed on.
    c.TypeDefaut = CBProdDefaut->currentText();
    c.ProduitsFFDefaut = CbProduitsFF->currentIndex();
    c.FournisseurDefaut = CbFouDefaut->currentText();
    c.GestionStockDefaut = CbxGestionStock->isChecked();
    c.AlerteStockDefaut = CbxAlerteStock->isChecked();
    c.StockLimiteDefaut = Montant(EdStockLimiteDefaut);
    c.PrixAchatDefaut = Montant(EdPrixAchatDefaut);
    c.PrixVenteDefaut = Montant(EdPrixVenteDefaut);
    c.TarifDefaut = EdTarifDefaut->text();
    return c;
}

void TFrmImpDataArticles::Importer()
{
    const TCorrespondanceImport c = Correspondance();
    QString controle;
    // On an error, controle must hold the name of a spin box: it is the key used to put the focus
    // on the column at fault, and at() throws on an unknown name.
    if (const QString erreur = ErreurCorrespondance(c, controle); !erreur.isEmpty()) {
        MessageDlgErreur(erreur);
        Colonnes.at(controle)->setFocus();
        return;
    }
    // The bar steps through the event loop: nothing of the window may start a second run meanwhile.
    setEnabled(false);
    // Enables the window again on every way out, an exception included. Controls disabled one by
    // one, such as those locked by PresetActivite, stay disabled, since Qt keeps their own state
    // apart from the window's.
    const auto retour = qScopeGuard([this] { setEnabled(true); });
    // Declared after the guard, so it is destroyed first: the progress window is gone by the time
    // this one is enabled again.
    TAttenteImportArticles attente(this);
    ImporterArticles(feuille_, c, attente);
}
