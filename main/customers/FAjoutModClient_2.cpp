/*
 * Builds the customer card over the datasets of the shared MdClient and drives its navigation,
 * saving and closing. The constructor opens the rows first, wraps them in sources and binders,
 * then builds the pages, since each page binds its controls as it creates them. A tree node and
 * its page share one index, and ChangerPage is the way from one to the other. Saving flushes the
 * binders, lets the outside pages prepare, then hands over to the data module. Closing ends in
 * done(), which relies on fermeture_ to tell a save from an abandoned entry.
 */
#include "FAjoutModClient_2.h"

#include "BoutonVerre.h"
#include "ClientOutils.h"
#include "DataSource.h"
#include "FAideSIRET.h"
#include "FAjoutModCatJur.h"
#include "RegistreFenetres.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "MClient.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "PageCarteClient.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

using donnees::Rouvrir;

namespace {

// Object names given to the pages by position, so the order must be the one in which the
// constructor adds them to AdvPager. MontrerControle finds a page by these names.
const char* const NomsPages[]
    = {"AdvGeneral", "AdvAdresseFact", "AdvAdrLivraison", "AdvComplements", "AdvContact", "AdvCliSAP", "AdvHistorique", "AdvSuiviAss", "AdvNotes"};
// Same order as NomsPages for the first nine entries; the tenth has no page behind it. Inserting
// an entry here means inserting the page and its name at the same place.
const char* const Noeuds[] = {"Adresse", "Adr. facturation", "Adr. livraison", "Compléments", "Contacts", "Services à la personne", "Historique",
    "Suivi / Assistance", "Notes", "Carte géographique"};
// Positions in the arrays above, counted from 0: "Services à la personne" is 5 and "Carte
// géographique" is 9. Both must move if a node is added before them.
constexpr int PageSAPIndex = 5;
constexpr int NoeudCarte = 9;

// A page another folder builds through its slot; blank while the slot is empty.
QWidget* PageExterne(const TFenetre<TPageCarteClient*(QWidget*, TMdClient&)>& Construire, QWidget* Carte)
{
    // The blank widget keeps the numbering: without it, a missing page would shift every later
    // page away from its tree node.
    if (!Construire)
        return new QWidget(Carte);
    return Construire(Carte, *MdClient);
}

// Three sections separated by semicolons: positive, negative and zero amounts.
const QString ModeleSolde = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €");
// $0046DBCC, the platform's blue-green-red order.
const QColor CouleurSolde(0xCC, 0xDB, 0x46);

// Limits typing to a pattern. The validator matches the whole text, so the patterns passed in need
// no anchors, and the edit owns it.
void Chiffres(QLineEdit* Edit, const QString& Motif)
{
    Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(Motif), Edit));
}

// Makes a lookup box with two sources: "liste" supplies the rows offered, while "source" and
// "champ" are where the chosen key is stored. "cle" is the column compared with the stored field
// and "affiche" the one shown.
TSDBLookupComboBox* Liste(
    QWidget* parent, const char* nom, TDataSource* liste, const char* cle, const char* affiche, TDataSource* source, const QString& champ)
{
    auto* combo = TFrmAjoutModClient_2::Controle<TSDBLookupComboBox>(parent, nom);
    combo->SetListSource(liste);
    combo->SetKeyField(QString::fromUtf8(cle));
    combo->SetListField(QString::fromUtf8(affiche));
    combo->SetDataSource(source);
    combo->SetDataField(champ);
    return combo;
}

// The source belongs to its parent, here the card, so nothing has to delete it.
TDataSource* Source(QObject* parent, TDataSet& DataSet)
{
    auto* source = new TDataSource(parent);
    source->SetDataSet(&DataSet);
    return source;
}

} // namespace

TFrmAjoutModClient_2::TFrmAjoutModClient_2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAjoutModClient_2"));
    setWindowTitle(QStringLiteral("Fiche Client"));
    TMdClient& m = *MdClient;
    // The lookup lists are reopened for each new card, so that rows added since the last one are
    // offered.
    for (TSQuery* lookup : {&m.QrTypeClient, &m.QrPays, &m.QrCatJur, &m.QrTypePaiement, &m.QrProspect})
        Rouvrir(*lookup);
    // Must come before the sources and pages: they attach to the customer's rows, and showEvent
    // later reads the state of TblClient to choose the title.
    m.OuvrirFicheClient();

    dsClient_ = Source(this, m.TblClient);
    dsSiege_ = Source(this, m.TblCliAdrSiege);
    dsFact_ = Source(this, m.TblCliAdrFact);
    dsLiv_ = Source(this, m.TblCliAdr);
    dsTel_ = Source(this, m.TblCliTel);
    dsSAP_ = Source(this, m.TblcliSAP);
    dsLettreVoie_ = Source(this, m.QrSAPLettreVoie);
    dsTypeVoie_ = Source(this, m.QrSAPTypeVoie);
    dsCatJur_ = Source(this, m.QrCatJur);
    dsProspect_ = Source(this, m.QrProspect);
    dsPays_ = Source(this, m.QrPays);
    dsTypePaiement_ = Source(this, m.QrTypePaiement);
    // One binder for each row the card edits. Enregistrer goes through the same six, so a binder
    // added here must be added there too, or its last typed text could miss the save.
    client_ = new TFieldBinder(dsClient_, this);
    siege_ = new TFieldBinder(dsSiege_, this);
    fact_ = new TFieldBinder(dsFact_, this);
    liv_ = new TFieldBinder(dsLiv_, this);
    tel_ = new TFieldBinder(dsTel_, this);
    sap_ = new TFieldBinder(dsSAP_, this);
    // From here on the data module can call back into the card, to show a control or switch fields
    // on and off. The destructor undoes this.
    MdClient->Vue = this;

    TreeView = Controle<QTreeWidget>(this, "TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setFixedWidth(180);
    // Creates ten nodes for nine pages, the last node being the map.
    for (int i = 0; i < int(std::size(Noeuds)); ++i)
        new QTreeWidgetItem(TreeView, {QString::fromUtf8(Noeuds[i])});
    AdvPager = Controle<QStackedWidget>(this, "AdvPager");
    // A braced list is evaluated from left to right, so the pages are both built and added in this
    // order: general 0, billing 1, delivery 2, further details 3, contacts 4, personal services 5,
    // history 6, follow-up 7, notes 8.
    for (QWidget* page : {PageGeneral(), PageAdresse(true), PageAdresse(false), PageComplements(), PageExterne(Fenetres::PageContactsClient, this),
             PageSAP(), PageExterne(Fenetres::PageHistoriqueClient, this), PageExterne(Fenetres::PageSuivisClient, this),
             PageExterne(Fenetres::PageNoteClient, this)})
        AdvPager->addWidget(page);
    for (int i = 0; i < AdvPager->count(); ++i)
        AdvPager->widget(i)->setObjectName(QString::fromLatin1(NomsPages[i]));
    // Arrows as well as clicks move through the tree: the card works from the keyboard alone.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* noeud) {
        // The current item can become null, for instance when the tree is emptied; there is then
        // no page to select.
        if (noeud)
            ChangerPage(TreeView->indexOfTopLevelItem(noeud));
    });

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAjoutModClient_2::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModClient_2::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmAjoutModClient_2::BtnFermerClick);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* corps = new QHBoxLayout;
    corps->addWidget(TreeView);
    corps->addWidget(AdvPager, 1);
    // The designed area scrolls when the screen is too small for it.
    auto* contenu = new QWidget;
    // The content widget starts without a parent; the scroll area takes ownership of it in
    // setWidget.
    auto* colonne = new QVBoxLayout(contenu);
    colonne->addLayout(corps);
    colonne->addLayout(boutons);
    // INT_MAX stands for a screen of unlimited height, which gives the designed 994 x 572. As a
    // minimum size it makes the scroll area scroll instead of squeezing the pages.
    contenu->setMinimumSize(TailleFicheClient(INT_MAX));
    auto* defilement = Controle<QScrollArea>(this, "ScrollBox");
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidget(contenu);
    auto* fenetre = new QVBoxLayout(this);
    fenetre->setContentsMargins(0, 0, 0, 0);
    fenetre->addWidget(defilement);
    // Without a primary screen the designed size is used, by the same INT_MAX.
    const QScreen* ecran = QGuiApplication::primaryScreen();
    TaillerFenetre(*this, TailleFicheClient(ecran ? ecran->availableGeometry().height() : INT_MAX));
}

QSize TailleFicheClient(int HauteurEcran)
{
    // A height of 718 gives 994 x 572, while 717 gives 1011 x 717. The 17 extra pixels leave the
    // content its full 994 beside the scroll bar.
    return HauteurEcran > 717 ? QSize(994, 572) : QSize(994 + 17, HauteurEcran);
}

TFrmAjoutModClient_2::~TFrmAjoutModClient_2()
{
    // Another card may have registered itself since, so the view is cleared only if it is still
    // this one. Left in place, the pointer would outlive the card.
    if (MdClient && MdClient->Vue == this)
        MdClient->Vue = nullptr;
}

QWidget* TFrmAjoutModClient_2::PageGeneral()
{
    auto* page = new QWidget(this);
    auto* grille = new QFormLayout(page);
    EdCode = Controle<QLineEdit>(page, "EdCode");
    // The code is displayed through its binder but cannot be typed over; it is also the key passed
    // to ExecuterCommande and to the balance procedure.
    EdCode->setReadOnly(true);
    client_->Bind(EdCode, QStringLiteral("CLI_CODE"));
    grille->addRow(QStringLiteral("Code Client"), EdCode);

    // Shows the label LIB_CIV but stores the code CODE_CIV in the customer's COD_CIV.
    EdCatJur = Liste(page, "EdCatJur", dsCatJur_, "CODE_CIV", "LIB_CIV", dsClient_, QStringLiteral("COD_CIV"));
    BtnAjoutCatJur = BoutonVerre(page, QStringLiteral("BtnAjoutCatJur"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    connect(BtnAjoutCatJur, &QPushButton::clicked, this, [this] { Commande([this] { AjouterCatJur(); }); });
    auto* catJur = new QHBoxLayout;
    catJur->addWidget(EdCatJur, 1);
    catJur->addWidget(BtnAjoutCatJur);
    grille->addRow(QStringLiteral("Cat. Juridique *"), catJur);

    auto* civilites = Controle<QGroupBox>(page, "RgCivilite");
    auto* radios = new QHBoxLayout(civilites);
    // The group only manages exclusivity and ids; the visible frame is the group box. The ids
    // follow the label order and are the values stored in CIVILITE: "Aucune" 0, "Mle" 1, "Mme" 2,
    // "M." 3. Reordering the labels would change the meaning of saved customers.
    RgCivilite = new QButtonGroup(this);
    int numero = 0;
    for (const char* libelle : {"Aucune", "Mle", "Mme", "M."}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), civilites);
        radio->setObjectName(QStringLiteral("RgCivilite%1").arg(numero));
        RgCivilite->addButton(radio, numero++);
        radios->addWidget(radio);
    }
    // idClicked is emitted for a user's click but not for setChecked, so showEvent can tick the
    // stored title without putting the customer in edit.
    connect(RgCivilite, &QButtonGroup::idClicked, this, [this](int choix) {
        Commande([choix] {
            // Only a browsing row needs Edit; a row being inserted must stay in insertion.
            if (MdClient->TblClient.State() == dsBrowse)
                MdClient->TblClient.Edit();
            MdClient->TblClient.FieldByName(QStringLiteral("CIVILITE")).SetAsInteger(choix);
        });
    });
    grille->addRow(QStringLiteral("Civilité *"), civilites);

    // The label serves as both key and display here, so CODE_PROSPECT holds the label's text.
    EdProspect = Liste(page, "EdProspect", dsProspect_, "LIBELLE", "LIBELLE", dsClient_, QStringLiteral("CODE_PROSPECT"));
    grille->addRow(QStringLiteral("Prospect"), EdProspect);
    auto* actif = Controle<QCheckBox>(page, "CbxActif");
    actif->setText(QStringLiteral("Client Actif"));
    client_->Bind(actif, QStringLiteral("ACTIF"));
    grille->addRow(QString(), actif);

    EdSIRET = Controle<QLineEdit>(page, "EdSIRET");
    // Allows an empty or partial number, from 0 to 14 digits, so this filters keystrokes and does
    // not check that the number is complete.
    Chiffres(EdSIRET, QStringLiteral("[0-9]{0,14}"));
    client_->Bind(EdSIRET, QStringLiteral("SIRET"));
    BtnAideSIRET = BoutonVerre(page, QStringLiteral("BtnAideSIRET"), QStringLiteral("?"), GrisRepos, GrisSurvol);
    connect(BtnAideSIRET, &QPushButton::clicked, this, [this] {
        Commande([] {
            TFrmAideSIRET* aide = nullptr;
            CreerFicheSelect(aide);
        });
    });
    auto* siret = new QHBoxLayout;
    siret->addWidget(EdSIRET, 1);
    siret->addWidget(BtnAideSIRET);
    grille->addRow(QStringLiteral("SIRET"), siret);
    EdNumTvaIntra = Controle<QLineEdit>(page, "EdNumTvaIntra");
    client_->Bind(EdNumTvaIntra, QStringLiteral("NUM_TVA_INTRA"));
    grille->addRow(QStringLiteral("TVA Intra communautaire"), EdNumTvaIntra);
    LblSolde = Controle<QLabel>(page, "LblSolde");
    grille->addRow(QStringLiteral("Solde"), LblSolde);
    EdRaisoc = Controle<QLineEdit>(page, "EdRaisoc");
    EdRaisoc->setMaxLength(60);
    client_->Bind(EdRaisoc, QStringLiteral("CLI_RAISOC"));
    grille->addRow(QStringLiteral("Raison Sociale, Nom / Prénom *"), EdRaisoc);

    // The road distance and time of the delivery address, where their computation writes them.
    auto* trajet = new QHBoxLayout;
    auto* kms = Controle<QLabel>(page, "LblKms");
    liv_->Bind(kms, QStringLiteral("CLI_KMS"));
    auto* temps = Controle<QLabel>(page, "LblTempsTrajet");
    liv_->Bind(temps, QStringLiteral("CLI_TEMPS_TRAJET"));
    trajet->addWidget(new QLabel(QStringLiteral("Distance"), page));
    trajet->addWidget(kms);
    trajet->addWidget(new QLabel(QStringLiteral("Kms"), page));
    trajet->addWidget(new QLabel(QStringLiteral("Temps de trajet"), page));
    trajet->addWidget(temps, 1);
    grille->addRow(QStringLiteral("Livraison"), trajet);

    auto* adresse = Controle<QGroupBox>(page, "GbAdresseSiege");
    auto* lignes = new QFormLayout(adresse);
    // Each edit also joins Siege.Controles, the list by which the head office is switched on or
    // off as a whole. A field added without this helper would stay editable for an unknown
    // address.
    const auto edit = [&](const char* nom, const char* colonne, int longueur) {
        auto* e = Controle<QLineEdit>(adresse, nom);
        e->setMaxLength(longueur);
        siege_->Bind(e, QString::fromUtf8(colonne));
        Siege.Controles << e;
        return e;
    };
    auto* ligne1 = edit("EdAdresseLig1", "CLI_ADR1", 38);
    lignes->addRow(QStringLiteral("Adresse *"), ligne1);
    lignes->addRow(QString(), edit("EdAdresseLig2", "CLI_ADR2", 38));
    lignes->addRow(QStringLiteral("Lieu dit"), edit("EdLieuDit", "CLI_LIEU_DIT", 38));
    lignes->addRow(QStringLiteral("Boite Postale"), edit("EdBP", "CLI_BP", 15));
    // The five names are, in order, the postcode edit and its list, the town edit and its list,
    // and the force box. PreparerAdresse adds these controls to Siege.Controles itself.
    lignes->addRow(QStringLiteral("C.P. / Ville *"),
        PreparerAdresse(Siege, siege_, adresse, QStringLiteral("CLI_CP"), QStringLiteral("CLI_VILLE"),
            {"EdCodePostal", "EdListCP", "EdVille", "EdListVille", "CbxForcerCP"}));
    // This box is not in Siege.Controles: AdresseInconnueCochee looks it up by the name "EdPays",
    // which therefore has to stay as it is.
    auto* pays = Liste(adresse, "EdPays", dsPays_, "LIB_PAYS", "LIB_PAYS", dsSiege_, QStringLiteral("CLI_PAYS"));
    lignes->addRow(QStringLiteral("Pays"), pays);
    CbxAdrInconnue = Controle<QCheckBox>(adresse, "CbxAdrInconnue");
    CbxAdrInconnue->setText(QStringLiteral("Adresse inconnue"));
    fact_->Bind(CbxAdrInconnue, QStringLiteral("ADR_INCONNUE"));
    // clicked rather than toggled: loading the stored value into the box must not run the handler,
    // which empties the address.
    connect(CbxAdrInconnue, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { AdresseInconnueCochee(coche); }); });
    lignes->addRow(QString(), CbxAdrInconnue);
    grille->addRow(adresse);
    return page;
}

QWidget* TFrmAjoutModClient_2::PageAdresse(bool EstFacturation)
{
    auto* page = new QWidget(this);
    auto* lignes = new QFormLayout(page);
    // One builder serves both pages, and this flag picks the address, binder, source and column
    // suffix together. Billing columns end in "_FACT", as in CLI_ADR1_FACT; delivery columns have
    // no suffix.
    TAdresseCarte& adresse = EstFacturation ? Facturation : Livraison;
    TFieldBinder* binder = EstFacturation ? fact_ : liv_;
    TDataSource* source = EstFacturation ? dsFact_ : dsLiv_;
    const QString suffixe = EstFacturation ? QStringLiteral("_FACT") : QString();

    // Despite its name, RgAdresseFact is the choice of the delivery page; RgAdrFact is that of the
    // billing page.
    auto* choix = Controle<QGroupBox>(page, EstFacturation ? "RgAdrFact" : "RgAdresseFact");
    auto* radios = new QHBoxLayout(choix);
    auto* groupe = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(i == 0 ? QStringLiteral("Adresse principale") : QStringLiteral("Autre Adresse"), choix);
        radio->setObjectName(choix->objectName() + QString::number(i));
        groupe->addButton(radio, i);
        radios->addWidget(radio);
    }
    (EstFacturation ? RgAdrFact : RgAdresseFact) = groupe;
    // Changing the choice toggles two buttons, one off and one on, and only the one going on
    // counts. idToggled also fires for setChecked, which AfficherChoixAdresse relies on to apply
    // the stored choice.
    connect(groupe, &QButtonGroup::idToggled, this, [this, EstFacturation](int id, bool coche) {
        if (coche)
            Commande([this, EstFacturation, id] { ChoisirAdresse(EstFacturation, id); });
    });
    lignes->addRow(choix);

    // The flag is used as the row index: false, delivery, reads row 0 and true, billing, reads row
    // 1.
    const char* const noms[2][4]
        = {{"EdCliAdrLiv1", "EdCliAdrLiv2", "EdLieuDitLiv", "EdBPLiv"}, {"EdCliAdrFact1", "EdCliAdrFact2", "EdLieuDitFact", "EdBPFact"}};
    const char* const colonnes[] = {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP"};
    const char* const libelles[] = {"Adresse *", "", "Lieu dit", "Boite Postale"};
    for (int i = 0; i < 4; ++i) {
        auto* e = Controle<QLineEdit>(page, noms[EstFacturation][i]);
        // Index 3 is the post-office box, with 15 characters; the other three lines take 38, as on
        // the general page.
        e->setMaxLength(i == 3 ? 15 : 38);
        binder->Bind(e, QString::fromUtf8(colonnes[i]) + suffixe);
        adresse.Controles << e;
        lignes->addRow(QString::fromUtf8(libelles[i]), e);
    }
    const TNomsAdresse nomsCP = EstFacturation ? TNomsAdresse{"EdCPFact", "EdListCPFact", "EdVilleFact", "EdListVilleFact", "CbxForcerCPFact"}
                                               : TNomsAdresse{"EdCPLiv", "EdListCPLiv", "EdVilleLiv", "EdListVilleLiv", "CbxAdrLivCPForce"};
    lignes->addRow(QStringLiteral("C.P./ Ville *"),
        PreparerAdresse(adresse, binder, page, QStringLiteral("CLI_CP") + suffixe, QStringLiteral("CLI_VILLE") + suffixe, nomsCP));
    auto* pays
        = Liste(page, EstFacturation ? "EdPaysFact" : "EdPaysLiv", dsPays_, "LIB_PAYS", "LIB_PAYS", source, QStringLiteral("CLI_PAYS") + suffixe);
    // With the country in the list, ChoisirAdresse disables it along with the rest when the main
    // address is used.
    adresse.Controles << pays;
    lignes->addRow(QStringLiteral("Pays"), pays);
    return page;
}

QWidget* TFrmAjoutModClient_2::PageComplements()
{
    auto* page = new QWidget(this);
    auto* lignes = new QFormLayout(page);
    // The binder is a parameter because this page mixes two rows: the customer's own and that of
    // the telephone numbers.
    const auto texte = [&](TFieldBinder* binder, const char* nom, const char* colonne, int longueur) {
        auto* e = Controle<QLineEdit>(page, nom);
        e->setMaxLength(longueur);
        binder->Bind(e, QString::fromUtf8(colonne));
        return e;
    };
    lignes->addRow(QStringLiteral("Activité"), texte(client_, "EdActivite", "CLI_ACTIVITE", 60));
    lignes->addRow(QStringLiteral("Site Web"), texte(client_, "EdSiteWeb", "CLI_SITE_WEB", 40));
    // Each row gives the label, then the name and column of the prefix edit, then those of the
    // number edit.
    const char* const telephones[][5] = {{"Téléphone", "EdCliPRefTel", "CLI_PREF_TEL", "EdCliTel", "CLI_TEL_FIXE"},
        {"Fax", "EdCliPRefFax", "CLI_PREF_FAX", "EdCliFax", "CLI_FAX"}, {"Portable", "EdPrefPort", "CLI_PREF_PORT", "EdCliPort", "CLI_PORT"}};
    for (const auto& t : telephones) {
        auto* prefixe = texte(tel_, t[1], t[2], 5);
        // An optional plus sign and up to four digits, so "+33" and "0033" both fit; the longest
        // form fills the five characters allowed.
        Chiffres(prefixe, QStringLiteral("\\+?[0-9]{0,4}"));
        auto* numero = texte(tel_, t[3], t[4], 10);
        Chiffres(numero, QStringLiteral("[0-9]{0,10}"));
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(prefixe);
        ligne->addWidget(numero, 1);
        lignes->addRow(QString::fromUtf8(t[0]), ligne);
    }
    auto* remise = texte(client_, "EdRemise", "CLI_REMISE", 10);
    // Up to three digits, then optionally a comma or a point with at most two decimals: "12,5" and
    // "100.00" pass, "12,345" does not. An empty discount is accepted.
    remise->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), remise));
    auto* ligneRemise = new QHBoxLayout;
    ligneRemise->addWidget(remise);
    ligneRemise->addWidget(new QLabel(QStringLiteral("%"), page));
    lignes->addRow(QStringLiteral("Remise Client"), ligneRemise);
    // Key and display are both CODE, so the box shows exactly what is stored in DF_TYPE_PAIEMENT.
    EdModePaiement = Liste(page, "EdModePaiement", dsTypePaiement_, "CODE", "CODE", dsClient_, QStringLiteral("DF_TYPE_PAIEMENT"));
    BtnAjoutModePai = BoutonVerre(page, QStringLiteral("BtnAjoutModePai"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    connect(BtnAjoutModePai, &QPushButton::clicked, this, [this] { Commande([this] { AjouterModePai(); }); });
    auto* mode = new QHBoxLayout;
    mode->addWidget(EdModePaiement, 1);
    mode->addWidget(BtnAjoutModePai);
    lignes->addRow(QStringLiteral("Mode paiement"), mode);
    return page;
}

// The common route of the card's event handlers, tied to the customer row and its code. The result
// is dropped here; Enregistrer calls ExecuterCommande directly because it needs it.
void TFrmAjoutModClient_2::Commande(const std::function<void()>& Action)
{
    ExecuterCommande(Action, MdClient->TblClient, {QStringLiteral("CLI_CODE")});
}

void TFrmAjoutModClient_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Commande([this] {
        TMdClient& m = *MdClient;
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
        // Selecting the first node emits nothing if it was already current, so the page is also
        // set explicitly. Doing it twice is harmless, as page 0 has no action of its own.
        ChangerPage(0);
        const bool inconnue = m.TblCliAdrFact.FieldByName(QStringLiteral("ADR_INCONNUE")).AsString() == QStringLiteral("T");
        for (QWidget* w : Siege.Controles)
            w->setEnabled(!inconnue);
        // The general parameters may not be loaded; the hints are then left as they are.
        if (ParamGeneraux)
            AfficherHint(this, ParamGeneraux->WAppBulleAide());
        Siege.MontrerEdits();
        Livraison.MontrerEdits();
        EdCatJur->setFocus();
        AfficherSolde();
        // button() returns null for an id the group does not have, so a stored value outside 0 to
        // 3 leaves the choice untouched.
        if (QAbstractButton* civilite = RgCivilite->button(m.TblClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger()))
            civilite->setChecked(true);
        AfficherCiviliteSAP();
        setWindowTitle(m.TblClient.State() == dsInsert ? QStringLiteral("Fiche client - Ajout d'un nouveau client")
                                                       : QStringLiteral("Fiche Client - Modification d'un client"));
        // The map is unavailable; the offline check stays, as the user knows it.
        IsNetConnect(
            QStringLiteral("Affichage de la carte impossible, veuillez vérifier votre connexion internet ou contacter votre administrateur"));
    });
}

void TFrmAjoutModClient_2::AfficherSolde()
{
    TSStoredProc& solde = MdClient->SpSoldeClient;
    // The procedure is prepared before its parameters are reached by name, and MONTANT is an
    // output, meaningful only after ExecProc.
    PreparerProcedure(solde);
    solde.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(MdClient->TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString());
    solde.ExecProc();
    const double montant = solde.ParamByName(QStringLiteral("MONTANT")).AsFloat();
    LblSolde->setText(FormatFloat(ModeleSolde, montant));
    // Works on a copy of the label's palette so that only the text colour changes. A zero balance
    // counts as positive; only an amount below zero turns red.
    QPalette palette = LblSolde->palette();
    palette.setColor(QPalette::WindowText, montant >= 0 ? CouleurSolde : QColor(Qt::red));
    LblSolde->setPalette(palette);
}

void TFrmAjoutModClient_2::ChangerPage(int Page)
{
    // Has to be tested before the range check: with nine pages, index 9 would be rejected there
    // and the user would see no message.
    if (Page == NoeudCarte) {
        MessageDlgInfo(
            QStringLiteral("En raison d'une modification par Google des accès à son API, cette fonctionnalité a été temporairement désactivée"));
        // The selection goes back to the node of the page still displayed. With the tree's signals
        // blocked, this does not call ChangerPage again.
        const QSignalBlocker bloque(TreeView);
        TreeView->setCurrentItem(TreeView->topLevelItem(AdvPager->currentIndex()));
        return;
    }
    // Also covers the -1 that the tree returns for an item that is not top-level.
    if (Page < 0 || Page >= AdvPager->count())
        return;
    AdvPager->setCurrentIndex(Page);
    {
        // Needed when the call comes from MontrerControle or showEvent instead of the tree: the
        // selection follows the page without a second round through the signal.
        const QSignalBlocker bloque(TreeView);
        TreeView->setCurrentItem(TreeView->topLevelItem(Page));
    }
    // Pages 1 and 2 are refreshed each time they are shown, because a billing or delivery address
    // that follows the head office must pick up what was typed on the general page.
    if (Page == 1 || Page == 2)
        Commande([this, Page] { AfficherChoixAdresse(Page == 1); });
    else if (Page == PageSAPIndex)
        Commande([this] { AfficherPageSAP(); });
    else if (auto* externe = dynamic_cast<TPageCarteClient*>(AdvPager->widget(Page)))
        Commande([externe] { externe->Activer(); });
}

void TFrmAjoutModClient_2::MontrerControle(const QString& Page, const QString& Controle)
{
    // The page is changed before the focus is given, since a control on a hidden page cannot take
    // it. An unknown page name leaves the current page displayed.
    for (int i = 0; i < AdvPager->count(); ++i)
        if (AdvPager->widget(i)->objectName() == Page)
            ChangerPage(i);
    // Searches the whole card, so object names have to be unique across all pages, including those
    // built elsewhere.
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmAjoutModClient_2::ActiverSiretTva(bool Actif)
{
    EdSIRET->setEnabled(Actif);
    EdNumTvaIntra->setEnabled(Actif);
}

void TFrmAjoutModClient_2::AjouterCatJur()
{
    AjouterCategorieJuridique(this);
    // Reopening the query makes the new category available in the box. The customer's own category
    // is not changed: the user still has to choose it.
    Rouvrir(MdClient->QrCatJur);
    EdCatJur->setFocus();
}

void TFrmAjoutModClient_2::AjouterModePai()
{
    Fenetres::AjouterModePaiement(this);
    // Same sequence as for the legal category: the list is refreshed, then the focus returns to
    // the box for the user to choose.
    Rouvrir(MdClient->QrTypePaiement);
    EdModePaiement->setFocus();
}

bool TFrmAjoutModClient_2::Enregistrer()
{
    // Text still being typed has not necessarily reached its field, so each binder is flushed
    // before the data module reads the rows. The first refusal stops the save before anything is
    // written.
    for (TFieldBinder* binder : {client_, siege_, fact_, liv_, tel_, sap_})
        if (!binder->UpdateRecord())
            return false;
    return ExecuterCommande(
        [this] {
            // The outside pages hold data of their own and get a chance to hand it over before the
            // write. Blank placeholders fail the cast and are skipped.
            for (int i = 0; i < AdvPager->count(); ++i)
                if (auto* externe = dynamic_cast<TPageCarteClient*>(AdvPager->widget(i)))
                    externe->AvantEnregistrement();
            MdClient->EnregistrerClient();
        },
        MdClient->TblClient, {QStringLiteral("CLI_CODE")});
}

void TFrmAjoutModClient_2::BtnEnregistrerClick()
{
    if (Enregistrer()) {
        // Must be set before accept(), which leads to done(): there it marks the exit as a save,
        // so that nothing is cancelled. After a failed save neither line runs and the card stays
        // open.
        fermeture_ = true;
        accept();
    }
}

void TFrmAjoutModClient_2::BtnAnnulerClick()
{
    // The question is asked only when the parameters are loaded and the confirmation is switched
    // on; otherwise the entry is abandoned at once.
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation() && !MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        return;
    MdClient->AnnulerClient();
    reject();
}

void TFrmAjoutModClient_2::BtnFermerClick()
{
    if (MessageDlgInfoAsk(QStringLiteral("Attention des modifications sont en cours sur la fiche client"),
            QStringLiteral("Voulez-vous les enregistrer avant de fermer la fenêtre ?"))) {
        // Goes through the ordinary save, so a refused save leaves the card open even though the
        // user asked to close it.
        BtnEnregistrerClick();
        return;
    }
    if (MdClient->TblClient.State() == dsBrowse)
        MdClient->TblClient.Edit();
    MdClient->AnnulerClient();
    reject();
}

void TFrmAjoutModClient_2::done(int Resultat)
{
    // Set before anything else: hiding the card takes the focus from its controls, and the address
    // handlers would otherwise start a lookup, perhaps with a question, on a closing window.
    quitte_ = true;
    // Every way out but a save reverts what the card holds.
    const TDataSetState etat = MdClient->TblClient.State();
    // Escape and the title bar's close button come here through reject() without passing by the
    // buttons. A row already back in browse has nothing to cancel, so a cancellation made by a
    // button is not repeated.
    if (!fermeture_ && (etat == dsEdit || etat == dsInsert))
        MdClient->AnnulerClient();
    QDialog::done(Resultat);
}
