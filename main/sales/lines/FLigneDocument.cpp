/*
 * Builds and drives the line dialog common to documents with and without VAT. The editors are
 * bound to the current records of CdsLigFactAff and CdsInterventions in MdFactures, so the dialog
 * works on shared datasets that its caller has put in insert or edit state. The constructor makes
 * the controls; showing the dialog runs Preparer, which opens the lists and decides what is
 * enabled. Saving pushes the editors into the records, applies the minimum tariff, checks personal
 * services, then posts the interventions before the line. A refusal shows its message and calls
 * Abort, which leaves the running command.
 */
#include "FLigneDocument.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "Designation.h"
#include "EvenementsCoupes.h"
#include "FIntervention.h"
#include "RegistreFenetres.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "SaisieTexteRiche.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QTextBlock>
#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace donnees;

namespace {

TMdFactures& md()
{
    return *MdFactures;
}

// The field belongs to the current record of the working lines, so after an Append the same call
// reads and writes the new line.
TField& ligne(const char* Nom)
{
    return Champ(MdFactures->CdsLigFactAff, Nom);
}

QString entete(const char* Nom)
{
    return MdFactures->TblFactures.FieldByName(QString::fromLatin1(Nom)).AsString();
}

QRadioButton* BoutonChoix(QWidget* Parent, QButtonGroup& Groupe, const char* Nom, const QString& Libelle, int Id)
{
    auto* bouton = Nomme<QRadioButton>(Parent, Nom);
    bouton->setText(Libelle);
    Groupe.addButton(bouton, Id);
    return bouton;
}

bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsInsert || DataSet.State() == dsEdit;
}

// Abort leaves by an exception, so the code after a call to this function runs only when nothing
// was refused.
void Refuser(const QString& Message)
{
    MessageDlgErreur(Message);
    Abort();
}

// Preparer looks for the row whose Type equals TypeDFCourant; for a type that is not in the table
// the dialog keeps the title set by the constructor.
struct TTextesType {
    const char* Type;
    const char* Titre;
    const char* BulleDesignation;
    const char* BulleType;
};
const TTextesType TextesTypes[] = {
    {"FA", "Ajout / Modification d'une ligne de facture", "Saisir le texte correspondant à la ligne de la facture",
        "Sélectionner Biens ou Services pour la ligne de la facture"},
    {"AV", "Ajout / Modification d'une ligne d'avoir", "Saisir le texte correspondant à la ligne de l'avoir",
        "Sélectionner Biens ou Services pour la ligne de l'avoir"},
    {"DV", "Ajout / Modification d'une ligne de devis", "Saisir le texte correspondant à la ligne du devis",
        "Sélectionner Biens ou Services pour la ligne de devis"},
    {"BC", "Ajout / Modification d'une ligne du bon de commande", "Saisir le texte correspondant à la ligne du bon de commande",
        "Sélectionner Biens ou Services pour la ligne du bon de commande"},
};

// The personal-services customer account of the document, activated on DateActivation.
bool CompteActive(TSQuery& CliSAP, QDate& DateActivation)
{
    // The query is reopened for the document's customer at each call. The account counts as active
    // only with an identifier, the status OK and an activation date; DateActivation is written
    // only when the result is true.
    const QString client = entete("CLI_CODE");
    if (client.isEmpty())
        return false;
    CliSAP.Close();
    CliSAP.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(client);
    CliSAP.Open();
    if (CliSAP.IsEmpty() || Champ(CliSAP, "ID_CLIENT_URSSAF").AsString().isEmpty() || Champ(CliSAP, "STATUT_DP").AsString() != QLatin1String("OK")
        || Champ(CliSAP, "DATE_DP").IsNull())
        return false;
    DateActivation = Champ(CliSAP, "DATE_DP").AsDateTime().date();
    return true;
}

// True when the user goes on with a service dated before the activation of the customer's account.
bool DateAvantActivationAcceptee(TSQuery& CliSAP, const QDate& Date)
{
    QDate activation;
    // No question is asked when there is no valid date, no active account, or when the service
    // falls on the activation day or later. With an activation on 10 March, 10 March passes and 9
    // March asks.
    if (!Date.isValid() || !CompteActive(CliSAP, activation) || Date >= activation)
        return true;
    return MessageDlgInfoAsk(
        QStringLiteral("La date de début de prestation est antérieure à la date d'activation du compte de votre client (%1). Si vous "
                       "confirmez votre saisie, l'Urssaf rejetera votre facture dans le cadre d'une transmission via l'AICI")
            .arg(activation.toString(QStringLiteral("dd/MM/yyyy"))),
        QStringLiteral("Voulez-vous continuer ?"));
}

bool DesignationDetaillee()
{
    // Both the company's setting and the line's own flag are needed before the dialog rewrites the
    // description from the interventions.
    return Entreprise->WSpDescriptionSAP() && ligne("DESCRIPTION_SAP").AsString() == oui;
}

} // namespace

// Two sources meet in one list: Source supplies the choices, shown by Affiche and identified by
// Cle, while Donnees and ChampLie name the record and field that receive the chosen key.
TSDBLookupComboBox* TFrmLigneDocument::Liste(
    QWidget* Parent, const char* Nom, TDataSource* Source, const char* Cle, const char* Affiche, TDataSource* Donnees, const char* ChampLie)
{
    auto* combo = Nomme<TSDBLookupComboBox>(Parent, Nom);
    combo->SetListSource(Source);
    combo->SetKeyField(QString::fromLatin1(Cle));
    combo->SetListField(QString::fromLatin1(Affiche));
    combo->SetDataSource(Donnees);
    combo->SetDataField(QString::fromLatin1(ChampLie));
    return combo;
}

TSDBText* TFrmLigneDocument::Texte(QWidget* Parent, const char* Nom, const char* ChampLie)
{
    auto* texte = Nomme<TSDBText>(Parent, Nom);
    texte->SetDataSource(&MdFactures->DsLigFactAff);
    texte->SetDataField(QString::fromLatin1(ChampLie));
    return texte;
}

// Creates and binds the controls and gives the queries their text without opening them. What
// depends on the document or on the derived class waits for Preparer, because a virtual such as
// PreparerTVA would not reach the derived class from a base constructor.
TFrmLigneDocument::TFrmLigneDocument(const QString& Nom, bool AvecTVA, QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
    , avecTVA_(AvecTVA)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Ajout / Modification d'une ligne"));
    TMdFactures& m = md();
    Ligne = new TFieldBinder(&m.DsLigFactAff, this);
    intervention_ = new TFieldBinder(&m.DsCdsInterventions, this);
    dsTypeArt_.SetDataSet(&MdBaseFactDev->QrTypeArt);
    qrUnite_.SetSQL(QStringLiteral("Select CODE, LIBELLE From UNITE Order By CODE"));
    dsUnite_.SetDataSet(&qrUnite_);
    dsTarifs_.SetDataSet(&m.QrArtTarif);
    dsIntervenants_.SetDataSet(&m.QrIntervenant);
    dsRemises_.SetDataSet(&m.QrTypeRemise);
    qrCliSAP_.SetSQL(QStringLiteral("Select ID_CLIENT_URSSAF, STATUT_DP, DATE_DP From CLI_SAP Where CLI_CODE =:CLI_CODE"));
    // One row is enough: the query only tells whether any article exists.
    tblArticle_.SetSQL(QStringLiteral("Select First 1 ART_CODE From ARTICLES"));

    EdArtCode = Nomme<QLineEdit>(this, "EdArtCode");
    EdArtCode->setMaxLength(15);
    EdArtCode->setPlaceholderText(QStringLiteral("Exemple : 9206A"));
    Ligne->Bind(EdArtCode, QStringLiteral("ART_CODE"));
    // Enter moves on to the next control, which makes the code field lose the focus as Tab would.
    connect(EdArtCode, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    BtnAideArtCode = BoutonVerre(this, QStringLiteral("BtnAideArtCode"), QStringLiteral("..."), GrisRepos, GrisSurvol,
        QStringLiteral("Rechercher un article ou une prestation"));
    BtnAjoutArticle
        = BoutonVerre(this, QStringLiteral("BtnAjoutArticle"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter un article"));
    rve = Nomme<QTextEdit>(this, "rve");
    Ligne->Bind(rve, QStringLiteral("ART_DESIGNATION"));
    rve->installEventFilter(this);
    // Qt delivers the mouse events of a text editor to its viewport and the focus events to the
    // editor itself, so both are watched.
    rve->viewport()->installEventFilter(this);
    EdArtLibCourt = Nomme<QLineEdit>(this, "EdArtLibCourt");
    EdArtLibCourt->setMaxLength(100);
    Ligne->Bind(EdArtLibCourt, QStringLiteral("ART_LIBCOURT"));
    EdArtTarif = Liste(this, "EdArtTarif", &dsTarifs_, "ART_TAR_ID", "ART_TAR_LIB", &m.DsLigFactAff, "TAR_ID");
    EdArtTarif->setToolTip(QStringLiteral("Sélectionner le tarif de l'article"));

    Pages = Nomme<QStackedWidget>(this, "Pages");
    // Both page builders use Pages as the parent of what they create, so it must exist before they
    // are called.
    Pages->addWidget(PageArticle());
    Pages->addWidget(PageServices());

    EdTypeRemise = Liste(this, "EdTypeRemise", &dsRemises_, "DF_TYPE_REMISE", "DF_REMISE_LIB", &m.DsLigFactAff, "DF_TYPE_REMISE");
    LblMontantRemise = Nomme<QLabel>(this, "LblMontantRemise");
    LblMontantRemise->setText(QStringLiteral("Montant remise"));
    EdMntRemise = Nomme<QLineEdit>(this, "EdMntRemise");
    EdMntRemise->setToolTip(QStringLiteral("Saisir la remise (en % ou €uros) , le calcul est automatique selon le type de remise sélectionné"));
    Ligne->Bind(EdMntRemise, QStringLiteral("DF_REMISE"));
    EdMontantLigne = Texte(this, "EdMontantLigne", "DF_MNT_LIG");
    LblTotalBrut = Nomme<QLabel>(this, "LblTotalBrut");
    LblTotalBrut->setText(avecTVA_ ? QStringLiteral("Total HT") : QStringLiteral("Total Brut"));
    auto* totalBrut = Texte(this, "EdTotalBrut", "DF_MNT_LIG_TTC");

    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Nouvelle ligne"), RougeRepos, RougeSurvol);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    // This must follow the two page builders, which create the price editors that LierPrix binds.
    LierPrix(QStringLiteral("ART_PU"));

    auto* haut = new QFormLayout;
    auto* code = new QHBoxLayout;
    code->addWidget(EdArtCode);
    code->addWidget(BtnAideArtCode);
    code->addWidget(BtnAjoutArticle);
    haut->addRow(QStringLiteral("Référence Article/Prest."), code);
    // The bar's buttons and its menu act on rve, so the editor has to be created before the bar.
    haut->addRow(QStringLiteral("Description *"), BarreTexte());
    haut->addRow(QString(), rve);
    haut->addRow(QStringLiteral("Libellé court *"), EdArtLibCourt);
    haut->addRow(QStringLiteral("Tarif"), EdArtTarif);
    // This layout stays empty in the dialog without VAT; the derived VAT dialog fills it in its
    // own constructor.
    ZoneTVA = new QVBoxLayout;
    auto* bas = new QFormLayout;
    bas->addRow(QStringLiteral("Type de remise"), EdTypeRemise);
    bas->addRow(LblMontantRemise, EdMntRemise);
    bas->addRow(QStringLiteral("Total avant remise"), EdMontantLigne);
    bas->addRow(LblTotalBrut, totalBrut);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnNouveau, BtnEnregistrer, BtnFermer})
        boutons->addWidget(b);
    // Two columns, so that the dialog fits a small screen: the article and its text, then the
    // page of the line with its amounts.
    auto* droite = new QVBoxLayout;
    droite->addWidget(Pages);
    droite->addLayout(ZoneTVA);
    droite->addLayout(bas);
    droite->addStretch();
    auto* colonnes = new QHBoxLayout;
    colonnes->addLayout(haut, 1);
    colonnes->addLayout(droite);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(colonnes);
    colonne->addLayout(boutons);

    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { Enregistrer(); });
    connect(BtnNouveau, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { NouvelleLigne(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmLigneDocument::reject);
    // Formatting tools stay off until the description first receives the focus.
    ActiverBarreTexte(false);
    connect(BtnAideArtCode, &QPushButton::clicked, this, [this] { RechercherArticle(); });
    connect(BtnAjoutArticle, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AjouterArticle(); }); });
    connect(BtnAjoutUnite, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AjouterUnite(); }); });
    EdTypeRemise->installEventFilter(this);
    // The search and add buttons start disabled; the preparation on show enables them according to
    // the existing articles and the windows registered in Fenetres.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAideArtCode, BtnAjoutArticle, BtnAjoutUnite, BtnCodeNature})
        w->setEnabled(false);
    // The data module reaches the open dialog through this pointer, so the destructor has to take
    // it back.
    m.VueLigne = this;
}

TFrmLigneDocument::~TFrmLigneDocument()
{
    // The pointer is cleared only if it still designates this dialog: another one opened since
    // keeps its own registration, and the module may already be gone.
    if (MdFactures && MdFactures->VueLigne == this)
        MdFactures->VueLigne = nullptr;
}

// Builds the page for ordinary goods and services. Its quantity, price and free-line box are bound
// to the same fields as their twins on the services page, so switching pages keeps the values.
QWidget* TFrmLigneDocument::PageArticle()
{
    TMdFactures& m = md();
    auto* page = Nomme<QWidget>(Pages, "AdvLigFact");
    EdTypeArt = Liste(page, "EdTypeArt", &dsTypeArt_, "DIF_LIB", "DIF_LIB", &m.DsLigFactAff, "TYPE_ART");
    EdArtQte2 = Nomme<QLineEdit>(page, "EdArtQte2");
    EdArtQte2->setToolTip(QStringLiteral("Saisir le nombre en quantité ou heures"));
    Ligne->Bind(EdArtQte2, QStringLiteral("ARt_QTE"));
    EdUnite = Liste(page, "EdUnite", &dsUnite_, "CODE", "LIBELLE", &m.DsLigFactAff, "ART_UNITE");
    BtnAjoutUnite
        = BoutonVerre(page, QStringLiteral("BtnAjoutUnite"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une unité"));
    EdArtPU2 = Nomme<QLineEdit>(page, "EdArtPU2");
    EdArtPU2->setToolTip(QStringLiteral("Saisir le prix d'achat ou le prix unitaire de l'article"));
    LblPU = Nomme<QLabel>(page, "LblPU");
    LblPU->setText(QStringLiteral("Prix unitaire *"));
    CbxGratuit2 = Nomme<QCheckBox>(page, "CbxGratuit2");
    CbxGratuit2->setText(QStringLiteral("Offert"));
    Ligne->Bind(CbxGratuit2, QStringLiteral("MNT_A_ZERO"));
    // The clicked signal comes from the user's action and not from setChecked, so loading a free
    // line into the box does not run the command.
    connect(CbxGratuit2, &QCheckBox::clicked, this, [this](bool coche) { ExecuterCommande([this, coche] { AppliquerLigneOfferte(coche); }); });

    auto* unite = new QHBoxLayout;
    unite->addWidget(EdUnite);
    unite->addWidget(BtnAjoutUnite);
    auto* champs = new QFormLayout(page);
    champs->addRow(QStringLiteral("Biens / Services *"), EdTypeArt);
    champs->addRow(QStringLiteral("Quantité *"), EdArtQte2);
    champs->addRow(QStringLiteral("Unité"), unite);
    champs->addRow(LblPU, EdArtPU2);
    champs->addRow(QString(), CbxGratuit2);
    return page;
}

// Builds the page for personal services. The period and worker editors write into the current
// intervention record, while the quantity, price and unit belong to the line; the save therefore
// has to flush two binders.
QWidget* TFrmLigneDocument::PageServices()
{
    TMdFactures& m = md();
    auto* page = Nomme<QWidget>(Pages, "AdvLigFactSP");
    auto* facturation = Nomme<QGroupBox>(page, "RGChoixFacturation");
    facturation->setTitle(QStringLiteral("Choix du type de facturation"));
    RGChoixFacturation = new QButtonGroup(this);
    auto* choixFacturation = new QHBoxLayout(facturation);
    choixFacturation->addWidget(BoutonChoix(facturation, *RGChoixFacturation, "RbMensuelle", QStringLiteral("MENSUELLE"), 0));
    choixFacturation->addWidget(BoutonChoix(facturation, *RGChoixFacturation, "RbDetaillee", QStringLiteral("DETAILLEE"), 1));
    // The ids carry the meaning: 0 is monthly and 1 is detailed, and AfficherChoixServices relies
    // on the same numbers.
    connect(RGChoixFacturation, &QButtonGroup::idClicked, this, [this](int id) { ExecuterCommande([this, id] { ChoisirFacturation(id == 0); }); });

    auto* lblPeriode = Nomme<QLabel>(page, "LblPeriodeFacturation");
    lblPeriode->setText(QStringLiteral("Période de  facturation*"));
    EdDateDebutPerFact = SaisieDate("EdDateDebutPerFact", page, *intervention_, "DATE_PRESTA_DEBUT");
    auto* lblAu = Nomme<QLabel>(page, "LblPeriodeAu");
    lblAu->setText(QStringLiteral("au"));
    EdDateFinPerFact = SaisieDate("EdDateFinPerFact", page, *intervention_, "DATE_PRESTA");
    auto* lblIntervenant = Nomme<QLabel>(page, "LblIntervenant");
    lblIntervenant->setText(QStringLiteral("Intervenant *"));
    EdIntervenant = Liste(page, "EdIntervenant", &dsIntervenants_, "INT_CODE", "PRENOM_NOM", &m.DsCdsInterventions, "INT_CODE");
    BtnIntervenants = BoutonVerre(page, QStringLiteral("BtnIntervenants"), QStringLiteral("Détail des prestations"), GrisRepos, GrisSurvol);
    connect(BtnIntervenants, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { DetailInterventions(); }); });
    BtnCodeNature = BoutonVerre(page, QStringLiteral("BtnCodeNature"), QStringLiteral("Code Nature *"), GrisRepos, GrisSurvol);
    auto* nature = new QHBoxLayout;
    nature->addWidget(BtnCodeNature);
    nature->addWidget(Texte(page, "EdCodeNature", "CODE_NATURE"));
    nature->addWidget(Texte(page, "EdLibCodeNature", "LIB_CODE_NATURE"), 1);

    auto* uniteSP = Nomme<QGroupBox>(page, "RGUniteSP");
    uniteSP->setTitle(QStringLiteral("Unité prestation Serv. Pers\n.*"));
    RGUniteSP = new QButtonGroup(this);
    auto* choixUnite = new QHBoxLayout(uniteSP);
    choixUnite->addWidget(BoutonChoix(uniteSP, *RGUniteSP, "RbHeure", QStringLiteral("HEURE"), 0));
    choixUnite->addWidget(BoutonChoix(uniteSP, *RGUniteSP, "RbForfait", QStringLiteral("FORFAIT"), 1));
    // Here 0 is the hour and 1 the flat price. These are button ids, not the values stored in
    // UNIT_J_H, where the flat price is 2.
    connect(RGUniteSP, &QButtonGroup::idClicked, this, [this](int id) { ExecuterCommande([this, id] { ChoisirUniteSP(id == 1); }); });

    EdArtQte = Nomme<QLineEdit>(page, "EdArtQte");
    EdArtQte->setToolTip(QStringLiteral("Saisir le nombre en quantité ou heures"));
    Ligne->Bind(EdArtQte, QStringLiteral("ARt_QTE"));
    EdArtPU = Nomme<QLineEdit>(page, "EdArtPU");
    CbxGratuit = Nomme<QCheckBox>(page, "CbxGratuit");
    CbxGratuit->setText(QStringLiteral("Offert"));
    Ligne->Bind(CbxGratuit, QStringLiteral("MNT_A_ZERO"));
    connect(CbxGratuit, &QCheckBox::clicked, this, [this](bool coche) { ExecuterCommande([this, coche] { AppliquerLigneOfferte(coche); }); });

    auto* periode = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblPeriode, EdDateDebutPerFact, lblAu, EdDateFinPerFact})
        periode->addWidget(w);
    auto* intervenant = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblIntervenant, EdIntervenant, BtnIntervenants})
        intervenant->addWidget(w);
    auto* champs = new QFormLayout(page);
    champs->addRow(facturation);
    champs->addRow(periode);
    champs->addRow(intervenant);
    champs->addRow(nature);
    champs->addRow(uniteSP);
    champs->addRow(QStringLiteral("Quantité *"), EdArtQte);
    champs->addRow(QStringLiteral("Prix unitaire *"), EdArtPU);
    champs->addRow(QString(), CbxGratuit);
    return page;
}

// Builds the formatting bar above the description. Every control is also put in outils_, the list
// that ActiverBarreTexte enables or disables as a whole.
QWidget* TFrmLigneDocument::BarreTexte()
{
    auto* barre = new QWidget(this);
    auto* outils = new QHBoxLayout(barre);
    outils->setContentsMargins(0, 0, 0, 0);
    cmbFontName = Nomme<QFontComboBox>(barre, "cmbFontName");
    // Long font names must not widen the dialog past a small screen.
    cmbFontName->setMaximumWidth(150);
    cmbFontSize = Nomme<QComboBox>(barre, "cmbFontSize");
    for (const int taille : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        cmbFontSize->addItem(QString::number(taille));
    if (avecTVA_)
        cmbFontSize->setFont(QFont(QStringLiteral("Arial")));
    // This signal is also sent when the code changes the font shown, which is why the handler that
    // follows the text cursor blocks it.
    connect(cmbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& police) { rve->setFontFamily(police.family()); });
    connect(cmbFontSize, &QComboBox::textActivated, this, [this](const QString& taille) { rve->setFontPointSize(taille.toDouble()); });
    outils->addWidget(cmbFontName);
    outils->addWidget(cmbFontSize);
    outils_ << cmbFontName << cmbFontSize;
    const auto outil = [&](const char* Nom, const QString& Libelle, const QString& Bulle, std::function<void(bool)> Action) {
        auto* bouton = Nomme<QToolButton>(barre, Nom);
        bouton->setText(Libelle);
        bouton->setToolTip(Bulle);
        connect(bouton, &QToolButton::clicked, this, std::move(Action));
        outils->addWidget(bouton);
        outils_ << bouton;
        return bouton;
    };
    // Bold is a toggle on the weight at the cursor: anything heavier than normal returns to
    // normal.
    outil("BtnGras", QStringLiteral("G"), QStringLiteral("Gras"),
        [this](bool) { rve->setFontWeight(rve->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); });
    outil("BtnItalique", QStringLiteral("I"), QStringLiteral("Italique"), [this](bool) { rve->setFontItalic(!rve->fontItalic()); });
    outil("BtnSouligne", QStringLiteral("S"), QStringLiteral("Souligné"), [this](bool) { rve->setFontUnderline(!rve->fontUnderline()); });
    outil("BtnGauche", QStringLiteral("⇤"), QStringLiteral("Aligner à gauche"), [this](bool) { rve->setAlignment(Qt::AlignLeft); });
    outil("BtnCentre", QStringLiteral("↔"), QStringLiteral("Centrer"), [this](bool) { rve->setAlignment(Qt::AlignHCenter); });
    outil("BtnDroite", QStringLiteral("⇥"), QStringLiteral("Aligner à droite"), [this](bool) { rve->setAlignment(Qt::AlignRight); });
    outil("BtnPuces", QStringLiteral("•"), QStringLiteral("Puces"), [this](bool) {
        QTextCursor curseur = rve->textCursor();
        // The same button adds and removes bullets: a paragraph already in a list is taken out of
        // it, otherwise a new list is started.
        if (QTextList* liste = curseur.currentList())
            liste->remove(curseur.block());
        else
            curseur.createList(QTextListFormat::ListDisc);
    });
    outil("BtnCouleur", QStringLiteral("A"), QStringLiteral("Couleur de la police"), [this](bool) {
        // The button stays pressed while its colour picker is open.
        auto* bouton = findChild<QToolButton*>(QStringLiteral("BtnCouleur"));
        bouton->setDown(true);
        const QColor choisie = QColorDialog::getColor(rve->textColor(), this, QStringLiteral("Couleur de la police"));
        bouton->setDown(false);
        // A cancelled colour picker returns an invalid colour, and the text then keeps its own.
        if (choisie.isValid())
            rve->setTextColor(choisie);
    });
    BtnInsertGraphic
        = outil("BtnInsertGraphic", QStringLiteral("Image"), QStringLiteral("Insérer une image"), [this](bool) { InsererImageChoisie(*rve); });
    outils->addStretch();
    // The editor's menu: Qt's own edit actions, then the formatting of the bar and the hyperlink.
    const auto bouton = [barre](const char* Nom) { return barre->findChild<QToolButton*>(QString::fromLatin1(Nom)); };
    DonnerMenuTexteRiche(*rve,
        {{QStringLiteral("Gras"), bouton("BtnGras")}, {QStringLiteral("Italique"), bouton("BtnItalique")},
            {QStringLiteral("Souligné"), bouton("BtnSouligne")}});
    connect(rve, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        const QString police = ParamGeneraux->WFontName();
        // Without the blocker, moving the cursor would change the list's font, whose signal would
        // in turn apply that font to the text. The font set in the general settings, when there is
        // one, is shown in place of the text's own.
        const QSignalBlocker bloque(cmbFontName);
        cmbFontName->setCurrentFont(QFont(police.isEmpty() ? format.font().family() : police));
    });
    return barre;
}

void TFrmLigneDocument::ActiverBarreTexte(bool Actif)
{
    for (QWidget* w : outils_)
        w->setEnabled(Actif);
}

// Sorts the events by the object watched: links in the editor's viewport, the exit from the
// discount kind, then the editor's keys and focus. Returning true stops the event there; the
// others go on to the base class.
bool TFrmLigneDocument::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Objet == rve->viewport()) {
        if (SuivreLien(*rve, Evenement))
            return true;
    } else if (Objet == EdTypeRemise) {
        if (SortieDeChamp(*Evenement))
            ExecuterCommande([this] { QuitterTypeRemise(); });
    } else if (Objet == rve) {
        if (ToucheTexteRiche(*rve, Evenement))
            return true;
        // The bar is enabled here and not disabled on leaving, so that its font lists can take the
        // focus from the editor and still act on the text.
        if (Evenement->type() == QEvent::FocusIn)
            ActiverBarreTexte(true);
        else if (Evenement->type() == QEvent::FocusOut && SortieDeChamp(*Evenement) && EnSaisie(md().CdsLigFactAff))
            // The description first, so that the plain copy does not show the editor again
            // before its text is written.
            ExecuterCommande([this] {
                // The plain copy is written only when the binder has accepted the editors'
                // contents.
                if (Ligne->UpdateRecord())
                    EnregistrerTexteDesignation();
            });
    }
    return QDialog::eventFilter(Objet, Evenement);
}

void TFrmLigneDocument::LierPrix(const QString& Champ)
{
    // Each editor is unbound first so that it stays tied to one field only. The VAT dialog calls
    // this again on each show, and an old binding left in place would keep writing the price in
    // the field of the other entry mode.
    for (QLineEdit* prix : {EdArtPU2, EdArtPU}) {
        Ligne->Unbind(prix);
        Ligne->Bind(prix, Champ);
    }
}

// The view.

void TFrmLigneDocument::Focaliser(const QString& Controle)
{
    auto* w = findChild<QWidget*>(Controle);
    if (!w)
        return;
    // The page holding the control is brought to the front before the focus is given, since a
    // control on a hidden page cannot take it. An unknown name has already returned without
    // effect.
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->isAncestorOf(w))
            Pages->setCurrentIndex(i);
    FocusControle(w);
}

void TFrmLigneDocument::MontrerPage(const QString& Page)
{
    if (auto* page = Pages->findChild<QWidget*>(Page, Qt::FindDirectChildrenOnly))
        Pages->setCurrentWidget(page);
    // The radio buttons are not bound to a field, so they have to be set from the line each time
    // their page is shown.
    if (Page == QLatin1String("AdvLigFactSP"))
        AfficherChoixServices();
}

void TFrmLigneDocument::Cliquer(const QString& Bouton)
{
    // The click goes through the button's own signal, as if the user had pressed it, and Qt
    // ignores it when the button is disabled.
    if (auto* b = findChild<QAbstractButton*>(Bouton))
        b->click();
}

void TFrmLigneDocument::RafraichirDesignation()
{
    Ligne->Refresh();
}

// Writes the text in the record first, then reloads the editor from it. The document is marked as
// modified last, because reloading the content can clear that mark.
void TFrmLigneDocument::RemplacerDesignation(const QString& Html)
{
    MettreEnEdition(md().CdsLigFactAff);
    ligne("ART_DESIGNATION").SetAsString(Html);
    Ligne->Refresh();
    rve->document()->setModified(true);
}

// Personal services.

void TFrmLigneDocument::AfficherChoixServices()
{
    // Reads the line's codes back into the two button groups: D ticks button 1 of the billing kind
    // and FORFAIT ticks button 1 of the unit. The unit is compared in upper case, the billing kind
    // as stored.
    const QSignalBlocker facturation(RGChoixFacturation);
    const QString type = ligne("SP_TYPE_FACTURATION").AsString();
    for (QAbstractButton* b : RGChoixFacturation->buttons())
        b->setChecked(
            (RGChoixFacturation->id(b) == 0 && type == QLatin1String("M")) || (RGChoixFacturation->id(b) == 1 && type == QLatin1String("D")));
    const QString unite = ligne("ART_UNITE").AsString().toUpper();
    for (QAbstractButton* b : RGUniteSP->buttons())
        b->setChecked((RGUniteSP->id(b) == 0 && unite == QLatin1String("HR")) || (RGUniteSP->id(b) == 1 && unite == QLatin1String("FORFAIT")));
}

// Monthly billing has a single intervention, edited in place by its period and worker. Detailed
// billing hides these fields and shows the button that opens the grid of interventions.
void TFrmLigneDocument::MontrerPeriode(bool Mensuelle)
{
    for (const char* nom : {"LblPeriodeFacturation", "EdDateDebutPerFact", "LblPeriodeAu", "EdDateFinPerFact", "LblIntervenant", "EdIntervenant"})
        Montrer(QString::fromLatin1(nom), Mensuelle);
    BtnIntervenants->setVisible(!Mensuelle);
}

// Changes the billing kind while keeping what the user already entered: the worker and unit of the
// first intervention are read, then passed to CreerInterventionLigne. The refresh comes last so
// that the period editors show the resulting record.
void TFrmLigneDocument::ChoisirFacturation(bool Mensuelle)
{
    TMdFactures& m = md();
    MettreEnEdition(m.CdsLigFactAff);
    ligne("SP_TYPE_FACTURATION").SetAsString(Mensuelle ? QStringLiteral("M") : QStringLiteral("D"));
    MontrerPeriode(Mensuelle);
    QString intervenant;
    // This is the value for a line with no intervention yet: 2 for FORFAIT, 0 otherwise. An
    // existing intervention replaces it with its own unit.
    int unite = ligne("ART_UNITE").AsString().compare(QLatin1String("FORFAIT"), Qt::CaseInsensitive) == 0 ? 2 : 0;
    if (const std::vector<int> rangs = InterventionsLigne(); !rangs.empty())
        m.CdsInterventions.WithRecord(rangs.front() - 1, [&] {
            intervenant = Champ(m.CdsInterventions, "INT_CODE").AsString();
            unite = Champ(m.CdsInterventions, "UNIT_J_H").AsInteger();
        });
    m.CreerInterventionLigne(intervenant, unite);
    intervention_->Refresh();
}

// Keeps the line and its interventions on the same unit, then rewrites the description where it is
// generated, because the detail prints a duration or a flat amount according to that unit.
void TFrmLigneDocument::ChoisirUniteSP(bool Forfait)
{
    TMdFactures& m = md();
    MettreEnEdition(m.CdsLigFactAff);
    ligne("ART_UNITE").SetAsString(Forfait ? QStringLiteral("FORFAIT") : QStringLiteral("HR"));
    // The ranks are computed once before the loop and stay right during it, as the records are
    // changed in place and none is added or removed.
    for (const int rang : InterventionsLigne()) {
        m.CdsInterventions.SetRecNo(rang);
        m.CdsInterventions.Edit();
        Champ(m.CdsInterventions, "UNIT_J_H").SetAsInteger(Forfait ? 2 : 0);
        m.CdsInterventions.Post();
    }
    if (!DesignationDetaillee())
        return;
    const QString type = ligne("SP_TYPE_FACTURATION").AsString();
    if (type == QLatin1String("D"))
        ReconstruireDetail();
    else if (type == QLatin1String("M"))
        m.DesignationPeriodeSAP();
}

void TFrmLigneDocument::DetailInterventions()
{
    TFrmIntervention fiche(this);
    // The result of the dialog is not tested: after either button the editors are refreshed and
    // the generated description is rebuilt from the interventions as they stand.
    fiche.exec();
    intervention_->Refresh();
    if (DesignationDetaillee())
        ReconstruireDetail();
}

// Composes the description anew: the article's stored text, a blank paragraph, the heading, then
// one paragraph for each intervention of the line. The result replaces the whole description in
// the record and the editor.
void TFrmLigneDocument::ReconstruireDetail()
{
    TMdFactures& m = md();
    QTextDocument document;
    QTextCursor curseur(&document);
    const QString detail = QStringLiteral("DETAIL DES PRESTATIONS");
    m.QrArticle.Close();
    m.QrArticle.ParamByName(QStringLiteral("Art_code")).SetAsString(ligne("ART_CODE").AsString());
    m.QrArticle.Open();
    // Without an article to start from, the text begins directly with the heading.
    if (m.QrArticle.IsEmpty()) {
        curseur.insertText(detail);
    } else {
        ChargerDesignation(document, Champ(m.QrArticle, "ART_DESIGNATION").AsString());
        curseur.movePosition(QTextCursor::End);
        // Two blocks are inserted: the first stays empty as a separator and the second receives
        // the heading.
        curseur.insertBlock();
        curseur.insertBlock();
        curseur.insertText(detail);
    }
    const TDataSet& interventions = m.CdsInterventions;
    for (const int rang : InterventionsLigne())
        interventions.WithRecord(rang - 1, [&] {
            const QString date
                = QStringLiteral("Date : ") + Champ(interventions, "DATE_PRESTA").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            const double duree = Champ(interventions, "INT_DUREE").AsFloat();
            const int unite = Champ(interventions, "UNIT_J_H").AsInteger();
            QString texte;
            // For units 0 and 1 the duration is in hours and is turned into whole seconds: 1.5
            // gives 5400. The small addition keeps a product that falls just under a whole second
            // from being floored to the second before.
            if (unite == 0 || unite == 1)
                texte = date + QStringLiteral(" - Durée : ") + ConvIntHeures(int(std::floor(duree * 3600 + 1e-6)));
            else if (unite == 2)
                texte = date + QStringLiteral(" - Forfait : ") + FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), duree).trimmed();
            // Any other unit leaves the text empty, and the intervention then adds no paragraph.
            if (texte.isEmpty())
                return;
            curseur.insertBlock();
            curseur.insertText(texte);
        });
    RemplacerDesignation(document.toHtml());
}

// Save, new line, close.

void TFrmLigneDocument::EnregistrerTexteDesignation()
{
    MettreEnEdition(md().CdsLigFactAff);
    // The text comes from the editor and not from the record, so it matches what is on the screen
    // at that moment.
    ligne("ART_DESIGNATION_TXT").SetAsString(TexteDesignation(rve->toHtml()));
}

// Makes the line free, or reopens its controls. A free line gets a zero price and the discount
// kind A, and its discount fields are locked. Unticking writes no value here: it only enables the
// controls again.
void TFrmLigneDocument::AppliquerLigneOfferte(bool Offerte)
{
    TMdFactures& m = md();
    MettreEnEdition(m.CdsLigFactAff);
    if (Offerte) {
        ligne("ART_PU").SetAsFloat(0);
        if (avecTVA_)
            ligne("ART_PU_HT").SetAsFloat(0);
        ligne("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    }
    EdTypeRemise->setEnabled(!Offerte);
    // The discount amount needs both conditions: the line is not free and its discount kind is not
    // A.
    EdMntRemise->setEnabled(!Offerte && ligne("DF_TYPE_REMISE").AsString() != QLatin1String("A"));
    EdArtPU->setEnabled(!Offerte);
    // On the article page the price is locked only in the VAT dialog; without VAT it stays open
    // even for a free line.
    EdArtPU2->setEnabled(!Offerte || !avecTVA_);
}

bool TFrmLigneDocument::Enregistrer()
{
    // The result tells whether the save ran to its end. NouvelleLigne and reject rely on it to
    // stay on the line when a check has refused it.
    return ExecuterCommande([this] { EnregistrerLigne(); });
}

// The steps depend on each other: the editors are flushed first, the minimum tariff may then
// change the quantity, unit and price, and the checks see those final values. The interventions
// are posted before the line, and a refusal before that point leaves the line in edit state for
// correction.
void TFrmLigneDocument::EnregistrerLigne()
{
    Journal(QStringLiteral("Ajout Ligne : Enregistrer "));
    TMdFactures& m = md();
    TClientDataSet& lignes = m.CdsLigFactAff;
    // Everything after this reads the fields and not the controls, so a value still in an editor
    // has to reach its record now.
    if (!Ligne->UpdateRecord() || !intervention_->UpdateRecord())
        Abort();
    MettreEnEdition(lignes);
    // A document without VAT and not billed with tax included carries the same unit price in both
    // fields.
    if (!avecTVA_ && entete("FACTURER_TTC") == non)
        ligne("ART_PU_HT").SetAsFloat(ligne("ART_PU").AsFloat());
    // The rules of the quantity and the price would undo what the save itself writes.
    const TEvenementCoupe quantite(ligne("ARt_QTE").OnValidate);
    // Both guards live until the method ends, so they also cover the flat-price writes below.
    const TEvenementCoupe prix(ligne("ART_PU").OnValidate);
    EnregistrerTexteDesignation();

    // The flat price goes into the price of the entry mode, the one the line rules keep.
    const bool horsTaxe = avecTVA_ && !m.SaisieTTC();
    // References to the two fields are chosen once, so the minimum-tariff block works the same way
    // in every entry mode.
    TField& prixSaisi = ligne(horsTaxe ? "ART_PU_HT" : "ART_PU");
    TField& montantSaisi = ligne(horsTaxe ? "DF_MNT_LIG_HT" : "DF_MNT_LIG");
    const double forfait = ligne("ART_PRIX_FORFAIT").AsFloat();
    // The question is asked only when the flat price exceeds the line's amount. With a quantity of
    // 4, an amount of 40 and a flat price of 60, choice 0 keeps the quantity and sets the price to
    // 15; choice 1 sets a quantity of 1 at 60. Choice 2 changes nothing.
    if (ligne("APPLIQUER_FORFAIT").AsString() == oui && forfait > montantSaisi.AsFloat()) {
        const int choix = ChoixTarifMinimum();
        if (choix == 0 || choix == 1) {
            const double qte = ligne("ARt_QTE").AsFloat();
            if (choix == 1)
                ligne("ARt_QTE").SetAsFloat(1);
            // A zero quantity cannot share the flat price: the line then carries it whole.
            prixSaisi.SetAsFloat(choix == 1 || qte == 0 ? forfait : forfait / qte);
            // Both choices mark the unit as FORFAIT and write the amount directly, so the line
            // totals exactly the flat price even if the divided price is not a round number.
            ligne("ART_UNITE").SetAsString(QStringLiteral("FORFAIT"));
            montantSaisi.SetAsFloat(forfait);
            if (!avecTVA_) {
                ligne("ART_PU_HT").SetAsFloat(ligne("ART_PU").AsFloat());
                ligne("DF_MNT_LIG_HT").SetAsFloat(ligne("DF_MNT_LIG").AsFloat());
            }
        }
    }

    const bool servicesPersonne = ligne("SERV_PERS").AsString() == oui;
    if (servicesPersonne)
        ControlerServices();
    // The intervention being edited is posted after the checks have passed and before the line
    // itself.
    if (EnSaisie(m.CdsInterventions))
        m.CdsInterventions.Post();
    // The nature code is required only on a personal-services line whose SAP_API_TIERS flag is
    // set.
    if (servicesPersonne && ligne("CODE_NATURE").AsString().isEmpty() && ligne("SAP_API_TIERS").AsString() == oui)
        Refuser(QStringLiteral("Vous devez sélectionner un code nature de prestation"));
    if (EnSaisie(lignes)) {
        lignes.Post();
        // The count grows once the post has succeeded; SaisirLigneDocument uses it to tell its
        // caller whether anything was saved.
        ++enregistrees_;
    }
}

// Checks a personal-services line before it is posted. The unit is checked for every billing kind,
// then a detailed line is judged on all its interventions and a monthly line on the current one.
// Each refusal ends in Abort, so returning normally means the line is accepted.
void TFrmLigneDocument::ControlerServices()
{
    TMdFactures& m = md();
    // The services page is shown before the focus is given, and Abort then ends the save with the
    // user placed on the field to correct.
    const auto refuserSur = [this](const QString& Message, const QString& Controle) {
        MessageDlgErreur(Message);
        MontrerPage(QStringLiteral("AdvLigFactSP"));
        Focaliser(Controle);
        Abort();
    };
    const QString unite = ligne("ART_UNITE").AsString().toUpper();
    if (unite != QLatin1String("HR") && unite != QLatin1String("FORFAIT"))
        refuserSur(QStringLiteral("Vous devez renseigner l'unité de la prestation"), QStringLiteral("RbHeure"));

    const QString type = ligne("SP_TYPE_FACTURATION").AsString();
    if (type == QLatin1String("D")) {
        double total = 0;
        bool sansIntervenant = false;
        bool sansDate = false;
        QDate premiere;
        const TDataSet& interventions = m.CdsInterventions;
        for (const int rang : InterventionsLigne())
            interventions.WithRecord(rang - 1, [&] {
                // One pass gathers all that the checks need: the total duration, whether a worker
                // or a date is missing, and the earliest date, which is the one compared with the
                // account's activation.
                total += Champ(interventions, "INT_DUREE").AsFloat();
                sansIntervenant = sansIntervenant || Champ(interventions, "INT_CODE").AsString().isEmpty();
                const TField& date = Champ(interventions, "DATE_PRESTA");
                if (date.IsNull())
                    sansDate = true;
                else if (!premiere.isValid() || date.AsDateTime().date() < premiere)
                    premiere = date.AsDateTime().date();
            });
        // The quantities are compared in hundredths because sums of doubles are not exact:
        // durations of 0.1 and 0.2 against a quantity of 0.3 give 30 on both sides.
        const bool quantiteDifferente = std::llround(total * 100) != std::llround(ligne("ARt_QTE").AsFloat() * 100);
        QString erreur;
        // Only the first error is reported. The activation date comes last because its test may
        // put a question to the user, which makes sense only once the interventions are otherwise
        // complete.
        if (sansIntervenant)
            erreur = QStringLiteral("La saisie d'un intervenant est obligatoire pour toutes les interventions");
        else if (sansDate)
            erreur = QStringLiteral("La saisie d'une date de prestation est obligatoire pour toutes les interventions");
        else if (quantiteDifferente)
            erreur = QStringLiteral("La quantité saisie dans le détail des interventions est différente de la quantité saisie pour l'article, "
                                    "Veuillez vérifier votre saisie");
        else if (!DateAvantActivationAcceptee(qrCliSAP_, premiere))
            erreur = QStringLiteral("Corriger la date de prestation pour qu'elle soit postérieure à la date d'activation du compte de votre client");
        if (erreur.isEmpty())
            return;
        MessageDlgErreur(erreur);
        // The grid is opened at once for correction, but the save is still given up: the user has
        // to save again, and the checks then run on the corrected interventions.
        DetailInterventions();
        Abort();
    }
    if (type != QLatin1String("M"))
        return;
    const TDataSet& intervention = m.CdsInterventions;
    // These are fields of the current intervention record, not of one found by rank.
    // PreparerModification and ChoisirFacturation prepare that record and its editors.
    const TField& debut = Champ(intervention, "DATE_PRESTA_DEBUT");
    const TField& fin = Champ(intervention, "DATE_PRESTA");
    if (intervention.IsEmpty() || Champ(intervention, "INT_CODE").AsString().isEmpty())
        refuserSur(QStringLiteral("Vous devez renseigner l'intervenant de la prestation"), QStringLiteral("EdIntervenant"));
    if (debut.IsNull())
        refuserSur(
            QStringLiteral("La date de début de prestations est obligatoire, veuillez vérifier votre saisie"), QStringLiteral("EdDateDebutPerFact"));
    if (fin.IsNull())
        refuserSur(
            QStringLiteral("La date de fin de prestations est obligatoire, veuillez vérifier votre saisie"), QStringLiteral("EdDateFinPerFact"));
    const QDate du = debut.AsDateTime().date();
    const QDate au = fin.AsDateTime().date();
    // The end must fall strictly after the start: a period from 1 March to 1 March is refused by
    // the second test, with its own message.
    if (au < du)
        Refuser(QStringLiteral("La date de début de prestation ne peut être supérieure à la date de fin de prestation"));
    if (au == du)
        Refuser(QStringLiteral("La date de début de prestation ne peut être égale à la date de fin de prestation"));
    if (!DateAvantActivationAcceptee(qrCliSAP_, du)) {
        Focaliser(QStringLiteral("EdDateDebutPerFact"));
        Abort();
    }
}

// Saves the line in progress, then starts another in the same dialog. A refused save stops here,
// so the unfinished line is not replaced by an empty one.
void TFrmLigneDocument::NouvelleLigne()
{
    Journal(QStringLiteral("Ajout Ligne : Bouton Nouvelle Ligne "));
    // A line saved already is not saved again.
    if (EnSaisie(md().CdsLigFactAff) && !Enregistrer())
        Abort();
    md().CdsLigFactAff.Append();
    // A free line may have locked these controls, and the new line must not inherit that.
    for (QWidget* w : std::initializer_list<QWidget*>{EdArtPU, EdArtPU2, EdTypeRemise})
        w->setEnabled(true);
    EdMntRemise->setEnabled(ligne("DF_TYPE_REMISE").AsString() != QLatin1String("A"));
    PreparerCreation();
}

// Both the Close button and Escape come here. A line still being edited is first saved or given up
// on the user's answer, and a save that fails keeps the dialog open.
void TFrmLigneDocument::reject()
{
    // Once closing has been decided, a second call returns at once, so the question is not asked
    // twice.
    if (fermeture_)
        return;
    TMdFactures& m = md();
    TClientDataSet& lignes = m.CdsLigFactAff;
    if (EnSaisie(lignes)) {
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?"))) {
            if (!Enregistrer())
                return;
        } else {
            Journal(QStringLiteral("Ajout Ligne : Fermeture de la fenêtre - Annulation de la saisie "));
            ExecuterCommande([&] {
                // The intervention's edit is cancelled before the line's. The test for a new line
                // must also come before lignes.Cancel, which ends the insert state it looks at.
                if (m.CdsInterventions.State() != dsBrowse && m.CdsInterventions.Active())
                    m.CdsInterventions.Cancel();
                // The interventions of a line given up with it go too.
                if (lignes.State() == dsInsert)
                    m.SupprimerInterventionsLigne();
                lignes.Cancel();
            });
        }
    }
    Journal(QStringLiteral("Ajout Ligne : Fermeture de la fenêtre "));
    fermeture_ = true;
    QDialog::reject();
}

void TFrmLigneDocument::keyPressEvent(QKeyEvent* event)
{
    // The shortcuts press the buttons, so they follow the same path as the mouse. The modifiers
    // must be exactly Ctrl: Ctrl+Shift+S goes on to the base class.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_N) {
        BtnNouveau->click();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S) {
        BtnEnregistrer->click();
        return;
    }
    // Enter belongs to the controls: it never closes the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// The preparation runs on show because the derived part is complete by then and the working line
// is in its final state.
void TFrmLigneDocument::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    ExecuterCommande([this] { Preparer(); });
}

// Sets the dialog up for the current line. The VAT part comes first as it may rebind the prices,
// the lists are then reread, and the state of the line finally decides between the preparation of
// a new line and that of an existing one.
void TFrmLigneDocument::Preparer()
{
    TMdFactures& m = md();
    PreparerTVA();
    const QString remise = ligne("DF_TYPE_REMISE").AsString();
    LblMontantRemise->setText(remise == QLatin1String("P") ? QStringLiteral("Pourcentage remise") : QStringLiteral("Montant remise"));
    if (!avecTVA_)
        LblMontantRemise->setEnabled(remise != QLatin1String("A"));
    // Closing before opening rereads the lists, so changes made since the last display appear.
    for (TDataSet* liste : std::initializer_list<TDataSet*>{&MdBaseFactDev->QrTypeArt, &qrUnite_, &m.QrIntervenant, &m.QrTypeRemise}) {
        liste->Close();
        liste->Open();
    }
    // A company that sells one kind only gives it to every line.
    const int activite = Entreprise->WActivite();
    EdTypeArt->setEnabled(!ActiviteBiensSeuls(activite) && !ActiviteServicesSeuls(activite));
    // A line already free goes through the same method as the click, so its controls are locked in
    // the same way; otherwise only the discount amount depends on the discount kind.
    if (ligne("MNT_A_ZERO").AsString() == oui)
        AppliquerLigneOfferte(true);
    else
        EdMntRemise->setEnabled(remise != QLatin1String("A"));
    for (const TTextesType& t : TextesTypes)
        if (TypeDFCourant == QLatin1String(t.Type)) {
            setWindowTitle(QString::fromUtf8(t.Titre));
            rve->setToolTip(QString::fromUtf8(t.BulleDesignation));
            EdTypeArt->setToolTip(QString::fromUtf8(t.BulleType));
        }
    if (m.CdsLigFactAff.State() == dsInsert)
        PreparerCreation();
    else
        PreparerModification();
    EdUnite->setVisible(true);
    BtnAjoutUnite->setVisible(true);
    // The button works only if a window for adding units has been registered; calling an empty
    // function would throw.
    BtnAjoutUnite->setEnabled(static_cast<bool>(Fenetres::AjouterUnite));
    CbxGratuit->setVisible(TypeDFCourant != QLatin1String("AV"));
}

// Prepares an existing line: what may still be changed depends on the document type, and the page
// shown depends on whether the line is a personal service.
void TFrmLigneDocument::PreparerModification()
{
    TMdFactures& m = md();
    tblArticle_.Close();
    tblArticle_.Open();
    const bool articles = !tblArticle_.IsEmpty();
    m.QrArtTarif.Close();
    m.QrArtTarif.ParamByName(QStringLiteral("ART_CODE")).SetAsString(ligne("ART_CODE").AsString());
    m.QrArtTarif.Open();
    // The tariff list is of use only when the article offers at least two tariffs.
    EdArtTarif->setEnabled(articles && m.QrArtTarif.RecordCount() >= 2);
    const bool devisOuCommande = TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC");
    // On an invoice or a credit note the article of an existing line is fixed; on a quote or an
    // order it can change as long as articles exist.
    if (TypeDFCourant == QLatin1String("FA") || TypeDFCourant == QLatin1String("AV"))
        EdArtCode->setEnabled(false);
    else if (devisOuCommande)
        EdArtCode->setEnabled(articles);
    // An order line keeps its article's code open to typing, not to the search nor to a new
    // article.
    ActiverRechercheArticle(TypeDFCourant != QLatin1String("BC") && EdArtCode->isEnabledTo(this));

    const bool servicesPersonne = ligne("SERV_PERS").AsString() == oui;
    if (servicesPersonne) {
        MontrerPage(QStringLiteral("AdvLigFactSP"));
        const bool mensuelle = ligne("SP_TYPE_FACTURATION").AsString() == QLatin1String("M");
        // The period editors show the current intervention, so the first one of this line is made
        // current before they are refreshed.
        if (mensuelle)
            if (const std::vector<int> rangs = InterventionsLigne(); !rangs.empty())
                m.CdsInterventions.SetRecNo(rangs.front());
        MontrerPeriode(mensuelle);
        intervention_->Refresh();
    } else {
        MontrerPage(QStringLiteral("AdvLigFact"));
    }
    // The VAT dialog starts on the article code of a quote or order when it can be typed; in the
    // other cases the focus goes to the quantity of the page shown.
    if (avecTVA_ && devisOuCommande && articles)
        FocusControle(EdArtCode);
    else
        FocusControle(servicesPersonne ? EdArtQte : EdArtQte2);
}

// Serves both the first display and the "new line" button. A new line starts on the article page,
// with the tariff list closed since no article has been chosen yet.
void TFrmLigneDocument::PreparerCreation()
{
    EdArtTarif->setEnabled(false);
    BtnAjoutArticle->setEnabled(static_cast<bool>(Fenetres::AjouterArticle));
    MontrerPage(QStringLiteral("AdvLigFact"));
    ActiverArticles();
}

// Looks again whether any article exists, so it can be called after one has been added. With none,
// the code and the search are disabled and the focus goes to the description, where the line can
// be written freely.
void TFrmLigneDocument::ActiverArticles()
{
    tblArticle_.Close();
    tblArticle_.Open();
    const bool articles = !tblArticle_.IsEmpty();
    EdArtCode->setEnabled(articles);
    BtnAideArtCode->setEnabled(articles);
    FocusControle(articles ? static_cast<QWidget*>(EdArtCode) : rve);
}

void TFrmLigneDocument::ActiverRechercheArticle(bool Active)
{
    BtnAideArtCode->setEnabled(Active);
    // Adding an article also needs a registered window, whatever the caller asks.
    BtnAjoutArticle->setEnabled(Active && Fenetres::AjouterArticle);
}

// The new article is not put on the line: it is offered to the code and the search.
void TFrmLigneDocument::AjouterArticle()
{
    Journal(QStringLiteral("Ajout Ligne : Ajouter article/prestation "));
    Fenetres::AjouterArticle(this);
    ActiverArticles();
}

void TFrmLigneDocument::AjouterUnite()
{
    Journal(QStringLiteral("Ajout Ligne : Ajouter unité "));
    Fenetres::AjouterUnite(this);
    // The list is reread so that the unit just added can be chosen at once.
    qrUnite_.Close();
    qrUnite_.Open();
    FocusControle(EdUnite);
}

// Leaving the discount kind on "no discount" ends the line there.
void TFrmLigneDocument::QuitterTypeRemise()
{
    TClientDataSet& lignes = md().CdsLigFactAff;
    // Nothing happens unless the line is being edited and its kind is A, so passing through the
    // field on a saved line does not post it again.
    if (!EnSaisie(lignes) || ligne("DF_TYPE_REMISE").AsString() != QLatin1String("A"))
        return;
    if (!Ligne->UpdateRecord())
        Abort();
    // The line is posted directly, without going through EnregistrerLigne, and it counts as saved.
    // NouvelleLigne then finds it out of edit state and does not save it a second time.
    lignes.Post();
    ++enregistrees_;
}

// ChoisirArticle is supplied by the derived dialog, which opens its own selection window. Giving
// up the search or returning no code leaves the line untouched.
void TFrmLigneDocument::RechercherArticle()
{
    Journal(QStringLiteral("Ajout Ligne : Aide Article"));
    TArticleChoisi choix;
    if (!ChoisirArticle(choix) || choix.Code.isEmpty())
        return;
    Journal(QStringLiteral("Ajout Ligne : Aide Article - Sélection ") + choix.Designation + QLatin1Char(' ') + QString::number(choix.TarifId)
        + QLatin1Char(' ') + QString::number(choix.PrixTarif));
    ExecuterCommande([this, &choix] { AppliquerArticle(choix); });
}

// Puts the chosen article on the line in a fixed order: the code, the tariff, the price, then the
// zero price of a free article, which must come after the tariff's price to replace it. The
// editors are reloaded last, once all the fields are written.
void TFrmLigneDocument::AppliquerArticle(const TArticleChoisi& Choix)
{
    MettreEnEdition(md().CdsLigFactAff);
    // The code brings the article and its default tariff, then the chosen tariff replaces it.
    ligne("ART_CODE").SetAsString(Choix.Code);
    // Without a chosen tariff the line keeps what the article's code brought.
    if (Choix.TarifId > 0) {
        ligne("TAR_ID").SetAsInteger(Choix.TarifId);
        ligne("APPLIQUER_FORFAIT").SetAsString(Choix.AppliquerForfait ? oui : non);
        ligne("ART_PRIX_FORFAIT").SetAsFloat(Choix.PrixForfait);
        ligne("MNT_A_ZERO").SetAsString(Choix.Offert ? oui : non);
        // Without VAT the tariff's price is the line's, whatever its VAT-inclusive price says.
        if (!avecTVA_) {
            // The price is rounded to 3 decimals when the setting asks for it and to 2 otherwise,
            // so 12.3456 becomes 12.346 or 12.35.
            const double prix = arrondi(Choix.PrixTarif, ParamGeneraux->WParamGeneAppli3Dec() ? 3 : 2);
            ligne("ART_PU").SetAsFloat(prix);
            ligne("ART_PU_HT").SetAsFloat(prix);
        }
        if (Choix.Offert) {
            ligne("ART_PU").SetAsFloat(0);
            ligne("ART_PU_HT").SetAsFloat(0);
            ligne("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
        }
        // This is also called for an article that is not free, so that controls locked by an
        // earlier choice are enabled again.
        AppliquerLigneOfferte(Choix.Offert);
    }
    // The article's sales account is taken only with VAT, when it has one, and when neither a
    // personal service nor a DF_DEBOURS document is involved; in those cases the account on the
    // line is left alone.
    if (avecTVA_ && !Choix.CompteVente.isEmpty() && !Choix.ServicesPersonne && entete("DF_DEBOURS") != oui)
        ligne("CODE_COMPTA").SetAsString(Choix.CompteVente);
    RafraichirDesignation();
}

// The minimum-tariff question.

namespace {

// Asks how to apply the minimum tariff and always ends with an answer: validating keeps the ticked
// option, and giving up selects the option that applies nothing.
class TFrmMessageTarif : public QDialog {
public:
    TFrmMessageTarif()
    {
        setObjectName(QStringLiteral("FrmMessageTarif"));
        setWindowTitle(QStringLiteral("Confirmation"));
        // With CustomizeWindowHint only the hints listed are kept, so the title bar has no close
        // button.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* question
            = new QLabel(QStringLiteral("Le tarif appliqué est inférieur au forfait défini, quelle opération souhaitez-vous effectuer ?"), this);
        question->setWordWrap(true);
        auto* choix = Nomme<QGroupBox>(this, "RgChoixTarif");
        auto* options = new QVBoxLayout(choix);
        const char* const noms[] = {"RbSansQuantite", "RbForfaitaire", "RbSansTarif"};
        const QString libelles[] = {QStringLiteral("Appliquer le tarif minimum sans changer la quantité saisie"),
            QStringLiteral("Appliquer le tarif minimum sur une base forfaitaire (Qte = 1, Unité=Forfait, Prix unitaire=Tarif minimum)"),
            QStringLiteral("Ne pas appliquer le tarif minimum")};
        // The loop index becomes the button's id and so the value returned: 0 keeps the quantity,
        // 1 makes a flat line and 2 applies nothing. The order of both arrays is part of that
        // contract.
        for (int i = 0; i < 3; ++i)
            options->addWidget(BoutonChoix(choix, groupe_, noms[i], libelles[i], i));
        // One option is ticked from the start, so pressing Enter at once gives 1 and checkedId
        // does not return -1.
        groupe_.button(1)->setChecked(true);
        auto* valider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
        connect(valider, &QPushButton::clicked, this, &QDialog::accept);
        auto* colonne = new QVBoxLayout(this);
        colonne->addWidget(question);
        colonne->addWidget(choix);
        colonne->addWidget(valider, 0, Qt::AlignRight);
    }

    int Option() const { return groupe_.checkedId(); }

    void reject() override
    {
        // Escape is turned into an accepted answer with option 2, so the caller leaves the line's
        // price as it was.
        groupe_.button(2)->setChecked(true);
        accept();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter validates the ticked option from wherever the key reaches the dialog, without
        // needing a default button.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QButtonGroup groupe_;
};

} // namespace

int ChoixTarifMinimum()
{
    TFrmMessageTarif question;
    return question.exec() == QDialog::Accepted ? question.Option() : 1;
}
