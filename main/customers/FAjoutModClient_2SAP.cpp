// The personal-services page of the customer card: the identity, birth place, contact and postal
// address that the URSSAF registration expects, and the registration state the add-on writes back.
#include "FAjoutModClient_2.h"

#include "BoutonVerre.h"
#include "DataSource.h"
#include "FAjoutReferenceSAP.h"
#include "FSelNaissance.h"
#include "FieldBinder.h"
#include "Majuscules.h"
#include "MClient.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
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
#include <QVBoxLayout>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// MdClient must already be set when this is called, since it is dereferenced at once. The result
// is a reference to the field of TblcliSAP, so the same helper serves for reading and for writing.
TField& ChampSAP(const char* Nom)
{
    return Champ(MdClient->TblcliSAP, Nom);
}

// Moves only a row at rest into edit state. A row already being inserted or edited keeps its state
// and the values entered so far, so this may be called before each write without first asking
// where the row stands.
void EnEdition()
{
    TSQuery& sap = MdClient->TblcliSAP;
    if (sap.State() == dsBrowse)
        sap.Edit();
}

} // namespace

// Builds the page and returns it for the caller to place. The controls put in champsSAP_ are
// switched together by ActiverChampsSAP. The label, box and button of the birth commune stay out
// of that list because the country of birth also decides their state.
QWidget* TFrmAjoutModClient_2::PageSAP()
{
    auto* page = new QWidget(this);
    auto* colonnes = new QVBoxLayout(page);
    CbxSAPActif = Controle<QCheckBox>(page, "CbxSAPActif");
    CbxSAPActif->setText(QStringLiteral("Paramétrer les données pour l'inscription de votre client au service de crédit d'impôt immédiat (DOZ)"));
    sap_->Bind(CbxSAPActif, QStringLiteral("ACTIF"));
    // clicked answers the user's action and not a change made by code, so a row being displayed
    // does not come through here. AfficherPageSAP calls ActiverChampsSAP itself in that case.
    connect(CbxSAPActif, &QCheckBox::clicked, this, [this](bool coche) { ActiverChampsSAP(coche); });
    colonnes->addWidget(CbxSAPActif);
    auto* lignes = new QFormLayout;
    colonnes->addLayout(lignes);

    EdSAPIdClient = Controle<QLineEdit>(page, "EdSAPIdClient");
    // The identifier is shown but not typed. AfficherPageSAP reads the same column, and a value in
    // it locks the page.
    EdSAPIdClient->setReadOnly(true);
    sap_->Bind(EdSAPIdClient, QStringLiteral("ID_CLIENT_URSSAF"));
    lignes->addRow(QStringLiteral("Identifiant client"), EdSAPIdClient);

    auto* civilites = Controle<QGroupBox>(page, "CbxCivilite");
    auto* radios = new QHBoxLayout(civilites);
    CbxCivilite = new QButtonGroup(this);
    int numero = 0;
    // The ids follow the order of this list: 0 for "Mme", 1 for "M.". They are not the values of
    // the CIVILITE column, so changing the order here means changing AfficherCiviliteSAP too.
    for (const char* libelle : {"Mme", "M."}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), civilites);
        radio->setObjectName(QStringLiteral("CbxCivilite%1").arg(numero));
        CbxCivilite->addButton(radio, numero++);
        radios->addWidget(radio);
    }
    // Written at save from the choice; the click only marks the row as changed.
    connect(CbxCivilite, &QButtonGroup::idClicked, this, [this] { Commande(EnEdition); });
    champsSAP_ << civilites;
    lignes->addRow(QStringLiteral("Civilité *"), civilites);

    // Each box made here is bound to its column and joins champsSAP_, so it is enabled and
    // disabled with the page. A box with a rule of its own, such as the birth commune, is built by
    // hand further down and not through this helper.
    const auto edit = [&](const char* nom, const char* colonne, int longueur, bool majuscules) {
        auto* e = Controle<QLineEdit>(page, nom);
        e->setMaxLength(longueur);
        if (majuscules)
            SaisieMajuscules(e);
        sap_->Bind(e, QString::fromUtf8(colonne));
        champsSAP_ << e;
        return e;
    };
    lignes->addRow(QStringLiteral("Nom de naissance *"), edit("EdSAPNomNiass", "NOMNAISSANCE", 80, true));
    lignes->addRow(QStringLiteral("Nom d'usage"), edit("EdSAPNomUsage", "NOMUSAGE", 80, true));
    lignes->addRow(QStringLiteral("Prénoms *"), edit("EdSAPPrenoms", "PRENOMS", 80, true));
    QLineEdit* naissance = SaisieDate("EdSAPDateNaiss", page, *sap_, "DATENAISSANCE");
    champsSAP_ << naissance;
    lignes->addRow(QStringLiteral("Date de naissance *"), naissance);

    EdSAPPaysNaiss = edit("EdSAPPaysNaiss", "LIBPAYSNAISSANCE", 50, true);
    BtnSAPPaysNaiss = BoutonVerre(page, QStringLiteral("BtnSAPPaysNaiss"), QStringLiteral("..."), GrisRepos, GrisSurvol);
    connect(BtnSAPPaysNaiss, &QPushButton::clicked, this, [this] { Commande([this] { ChoisirPaysNaissance(); }); });
    // INSEE's countries ship with France only: the user adds the others.
    BtnAjoutPaysNaiss = BoutonVerre(page, QStringLiteral("BtnAjoutPaysNaiss"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    BtnAjoutPaysNaiss->setToolTip(QStringLiteral("Ajouter un pays de naissance"));
    connect(BtnAjoutPaysNaiss, &QPushButton::clicked, this, [this] { Commande([this] { AjouterPaysNaiss(); }); });
    champsSAP_ << BtnSAPPaysNaiss << BtnAjoutPaysNaiss;
    auto* pays = new QHBoxLayout;
    pays->addWidget(EdSAPPaysNaiss, 1);
    pays->addWidget(BtnSAPPaysNaiss);
    pays->addWidget(BtnAjoutPaysNaiss);
    lignes->addRow(QStringLiteral("Pays de naissance *"), pays);
    LblCommuneNaissance = Controle<QLabel>(page, "LblCommuneNaissance");
    LblCommuneNaissance->setText(QStringLiteral("Commune de naissance *"));
    EdSAPCommuneNaiss = Controle<QLineEdit>(page, "EdSAPCommuneNaiss");
    EdSAPCommuneNaiss->setMaxLength(50);
    SaisieMajuscules(EdSAPCommuneNaiss);
    sap_->Bind(EdSAPCommuneNaiss, QStringLiteral("LIBELLECOMMUNENAISSANCE"));
    BtnSAPCommuneNaiss = BoutonVerre(page, QStringLiteral("BtnSAPCommuneNaiss"), QStringLiteral("..."), GrisRepos, GrisSurvol);
    connect(BtnSAPCommuneNaiss, &QPushButton::clicked, this, [this] { Commande([this] { ChoisirCommuneNaissance(); }); });
    auto* commune = new QHBoxLayout;
    commune->addWidget(EdSAPCommuneNaiss, 1);
    commune->addWidget(BtnSAPCommuneNaiss);
    lignes->addRow(LblCommuneNaissance, commune);

    auto* portable = edit("EdSAPTelPort", "TELEPHONEPORTABLE", 12, false);
    // An optional "+" and then digits only: "+33612345678" passes and fills the 12 characters
    // exactly, while a space or a dot is refused as it is typed. An empty box passes as well, so
    // the pattern does not make the number mandatory.
    portable->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\+?[0-9]*")), portable));
    lignes->addRow(QStringLiteral("Téléphone portable *"), portable);
    lignes->addRow(QStringLiteral("adresse mail *"), edit("EdSAPMail", "ADRESSEMAIL", 100, false));
    lignes->addRow(QStringLiteral("Numéro de voie"), edit("EdSAPNumVoie", "NUMEROVOIE", 20, false));
    // The user sees LIBELLE while the CODE of the chosen line is what goes to the given column of
    // the row behind dsSAP_. Both address lists therefore need a source that offers these two
    // columns.
    const auto liste = [&](const char* nom, TDataSource* source, const char* colonne) {
        auto* combo = Controle<TSDBLookupComboBox>(page, nom);
        combo->SetListSource(source);
        combo->SetKeyField(QStringLiteral("CODE"));
        combo->SetListField(QStringLiteral("LIBELLE"));
        combo->SetDataSource(dsSAP_);
        combo->SetDataField(QString::fromUtf8(colonne));
        champsSAP_ << combo;
        return combo;
    };
    lignes->addRow(QStringLiteral("Mention"), liste("EdSAPLettreVoie", dsLettreVoie_, "LETTREVOIE"));
    BtnAjoutTypeVoie = BoutonVerre(page, QStringLiteral("BtnAjoutTypeVoie"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    BtnAjoutTypeVoie->setToolTip(QStringLiteral("Ajouter un type de voie"));
    connect(BtnAjoutTypeVoie, &QPushButton::clicked, this, [this] { Commande([this] { AjouterTypeVoieSAP(); }); });
    champsSAP_ << BtnAjoutTypeVoie;
    auto* typeVoie = new QHBoxLayout;
    typeVoie->addWidget(liste("EdSAPTypeVoie", dsTypeVoie_, "CODETYPEVOIE"), 1);
    typeVoie->addWidget(BtnAjoutTypeVoie);
    lignes->addRow(QStringLiteral("Type voie"), typeVoie);
    lignes->addRow(QStringLiteral("Libellé de voie *"), edit("EdSAPLibelleVoie", "LIBELLEVOIE", 28, true));
    lignes->addRow(QStringLiteral("Complément"), edit("EdSAPComplement", "COMPLEMENT", 38, true));
    lignes->addRow(QStringLiteral("Lieu-dit"), edit("EdSAPLieuDit", "LIEUDIT", 38, true));

    // This call has to come before the lines on EdCP and Controles, which use what it puts in
    // AdresseSAP. The address controls then join champsSAP_ like the others.
    lignes->addRow(QStringLiteral("C.P. / Ville *"),
        PreparerAdresse(AdresseSAP, sap_, page, QStringLiteral("CODEPOSTAL"), QStringLiteral("LIBELLECOMMUNE"),
            {"EdSAPCP", "EdLstSAPCP", "EdSAPCommune", "EdLstSAPCommune", nullptr}));
    AdresseSAP.EdCP->setMaxLength(5);
    SaisieMajuscules(AdresseSAP.EdCP);
    champsSAP_ << AdresseSAP.Controles;
    colonnes->addWidget(
        new QLabel(QStringLiteral("La saisie des coordonnées bancaires de votre client se fera au moment de l'inscription de votre client"), page));

    auto* etat = Controle<QGroupBox>(page, "GbEtatSAP");
    auto* lignesEtat = new QFormLayout(etat);
    // Each entry holds the caption, the name of the label and its column. Labels are used because
    // this state is only read here, and they stay out of champsSAP_ so that locking the page does
    // not grey them.
    const char* const etats[][3] = {{"Etat du compte", "LblStatutDP", "STATUT_DP"}, {"Date activation", "LblDateDP", "DATE_DP"},
        {"Statut du compte", "LblStatutCodeDP", "STATUT_CODE_DP"},
        {"Détail du statut de la transmission", "LblStatutMessageDP", "STATUT_MESSAGE_DP"}};
    for (const auto& e : etats) {
        auto* l = Controle<QLabel>(etat, e[1]);
        sap_->Bind(l, QString::fromUtf8(e[2]));
        lignesEtat->addRow(QString::fromUtf8(e[0]), l);
    }
    colonnes->addWidget(etat);
    colonnes->addStretch();
    return page;
}

// Brings the page in line with the current row. The lookups are closed and opened so that their
// lines are read again. Without an identifier the inputs follow ACTIF, open for "T" and locked
// otherwise; with one, both the box and the inputs are locked, even when ACTIF is "T".
void TFrmAjoutModClient_2::AfficherPageSAP()
{
    TMdClient& m = *MdClient;
    for (TSQuery* lookup : {&m.QrSAPPaysNaiss, &m.QrSAPCommuneNaiss, &m.QrSAPLettreVoie, &m.QrSAPTypeVoie}) {
        lookup->Close();
        lookup->Open();
    }
    AfficherCiviliteSAP();
    const bool inscrit = !ChampSAP("ID_CLIENT_URSSAF").AsString().isEmpty();
    CbxSAPActif->setEnabled(!inscrit);
    ActiverChampsSAP(!inscrit && ChampSAP("ACTIF").AsString() == QStringLiteral("T"));
}

void TFrmAjoutModClient_2::AfficherCiviliteSAP()
{
    // 1 is "M.", 2 "Mme"; anything else, a new row's -1 among them, chooses nothing.
    const int civilite = ChampSAP("CIVILITE").AsInteger();
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted while both
    // are cleared. Without this, a row with no civility would go on showing the choice of the row
    // displayed before it.
    CbxCivilite->setExclusive(false);
    for (QAbstractButton* b : CbxCivilite->buttons())
        b->setChecked(false);
    CbxCivilite->setExclusive(true);
    // The value and the button id differ: 1 checks button 1, 2 checks button 0. Checking by code
    // does not emit idClicked, so displaying a row does not put it in edit state.
    if (civilite == 1 || civilite == 2)
        CbxCivilite->button(civilite == 1 ? 1 : 0)->setChecked(true);
}

void TFrmAjoutModClient_2::ActiverChampsSAP(bool Actif)
{
    // The module keeps the same flag as the page. For a customer already registered it is false,
    // because AfficherPageSAP passes false whatever ACTIF holds.
    MdClient->ClientSAP = Actif;
    for (QWidget* w : champsSAP_)
        w->setEnabled(Actif);
    // The country has the last word on the commune: with Actif true and a country for which
    // PaysSansSaisieCommune answers true, the other inputs open while the commune stays locked.
    ActiverCommuneNaissance(Actif && !MdClient->PaysSansSaisieCommune(ChampSAP("LIBPAYSNAISSANCE").AsString()));
}

void TFrmAjoutModClient_2::ActiverCommuneNaissance(bool Actif)
{
    LblCommuneNaissance->setEnabled(Actif);
    EdSAPCommuneNaiss->setEnabled(Actif);
    BtnSAPCommuneNaiss->setEnabled(Actif);
}

// Returns the button id: 0 for "Mme", 1 for "M.", -1 when nothing is chosen. These are not the 1
// and 2 that AfficherCiviliteSAP reads from the column.
int TFrmAjoutModClient_2::CiviliteSAP() const
{
    return CbxCivilite->checkedId();
}

// A cancelled selection returns before EnEdition, so the row is not marked as changed for nothing.
void TFrmAjoutModClient_2::ChoisirPaysNaissance()
{
    QString code, libelle;
    if (!SelectPaysNaissance(code, libelle, false))
        return;
    EnEdition();
    // The code goes in before the name, so that the row already holds the matching pair when the
    // name's validation runs.
    ChampSAP("CODEPAYSNAISSANCE").SetAsString(code);
    // The name's validation sets the commune controls by the country.
    ChampSAP("LIBPAYSNAISSANCE").SetAsString(libelle);
}

// The code, the name and the department come from one selection and are written together, which
// keeps the three columns describing the same commune. As for the country, cancelling leaves the
// row untouched.
void TFrmAjoutModClient_2::ChoisirCommuneNaissance()
{
    QString commune, libelle, departement;
    if (!SelectCommuneNaissance(commune, libelle, departement))
        return;
    EnEdition();
    ChampSAP("CODECOMMUNENAISSANCE").SetAsString(commune);
    ChampSAP("LIBELLECOMMUNENAISSANCE").SetAsString(libelle);
    ChampSAP("DEPARTEMENTNAISSANCE").SetAsString(departement);
}

// The entry works on a data module of its own, so the page's lookup must be reopened to show the
// new country. The country is not chosen for the user: the focus goes to the "..." button that
// opens the selection.
void TFrmAjoutModClient_2::AjouterPaysNaiss()
{
    AjouterPaysNaissance(this);
    Rouvrir(MdClient->QrSAPPaysNaiss);
    BtnSAPPaysNaiss->setFocus();
}

void TFrmAjoutModClient_2::AjouterTypeVoieSAP()
{
    AjouterTypeVoie(this);
    Rouvrir(MdClient->QrSAPTypeVoie);
    // The list has no member of its own and is found by the name given to it in PageSAP. Renaming
    // it there without changing it here would leave a null pointer to be dereferenced.
    findChild<QWidget*>(QStringLiteral("EdSAPTypeVoie"))->setFocus();
}
