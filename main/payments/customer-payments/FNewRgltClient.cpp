/*
 * Enters one customer payment: the user picks a client, fills in date, mode, bank and amount, then
 * ticks the documents to set against it. The data stays in the module: fields and sums are bound
 * to DsFactures, the grid shows CdsRecette, and the buttons call the module within
 * ExecuterCommande. Module.Vue points to this form while it lives, which lets the module ask for a
 * choice or have a field shown. InitReglement must run for a client before the entry is enabled.
 */
#include "FNewRgltClient.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "FAjoutModBanque.h"
#include "FRgltAvoir.h"
#include "FSelClient.h"
#include "FSelRgltProfit.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "MRgltClients.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using donnees::S;

namespace {

// Cle is both the key and the text shown, so the user sees the very code that is stored: for the
// payment mode, CODE is listed and goes to DF_TYPE_PAIEMENT.
TSDBLookupComboBox* Liste(QWidget* parent, const char* Nom, TDataSource& Source, TDataSource& ListeSource, const char* Champ, const char* Cle)
{
    auto* liste = Nomme<TSDBLookupComboBox>(parent, Nom);
    liste->SetDataSource(&Source);
    liste->SetDataField(QString::fromLatin1(Champ));
    liste->SetKeyField(QString::fromLatin1(Cle));
    liste->SetListField(QString::fromLatin1(Cle));
    liste->SetListSource(&ListeSource);
    return liste;
}

} // namespace

TFrmNewRgltClient::TFrmNewRgltClient(TMdRgltClients& Module, bool FacturesAvoirs, QWidget* parent)
    : QDialog(parent)
    , Module(Module)
{
    setObjectName(QStringLiteral("FrmNewRgltClient"));
    setWindowTitle(S("Saisie du règlement client"));
    Module.ChoisirDocuments(FacturesAvoirs);
    // Made before the controls, because several are bound through it as they are created.
    liaison_ = new TFieldBinder(&Module.DsFactures, this);

    LblEtape1 = Nomme<QLabel>(this, "LblEtape1");
    LblEtape1->setText(S("ETAPE 1 : Sélectionner votre client"));
    BtnSelectClient
        = BoutonVerre(this, QStringLiteral("BtnSelectClient"), QStringLiteral("Client"), RougeRepos, RougeSurvol, S("Sélectionner un client"));
    LblClient = Nomme<QLabel>(this, "LblClient");
    liaison_->Bind(LblClient, QStringLiteral("CLI_RAISOC"));
    EdDate = SaisieDate("EdDate", this, *liaison_, "RC_DATE");
    EdModePaiement = Liste(this, "EdModePaiement", Module.DsFactures, Module.DsTypePaiement, "DF_TYPE_PAIEMENT", "CODE");
    EdBanque = Liste(this, "EdBanque", Module.DsFactures, Module.DsBanque, "RBA_NOM", "RBA_NOM");
    BtnAjoutBanque = Nomme<QPushButton>(this, "BtnAjoutBanque");
    BtnAjoutBanque->setText(QStringLiteral("+"));
    BtnAjoutBanque->setToolTip(QStringLiteral("Ajouter une banque"));
    EdMontant = Nomme<QLineEdit>(this, "EdMontant");
    // An optional minus, up to nine digits and up to two decimals after a point or comma: -150,5
    // and 12.50 pass, 12.345 does not.
    EdMontant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}([.,]\\d{0,2})?")), EdMontant));
    liaison_->Bind(EdMontant, QStringLiteral("RC_MONTANT"));
    BtnAffecter = Nomme<QPushButton>(this, "BtnAffecter");
    BtnAffecter->setText(QStringLiteral("="));

    LblEtape2 = Nomme<QLabel>(this, "LblEtape2");
    LblEtape2->setText(S("ETAPE 2 : Sélectionner les factures et les avoirs à imputer sur le règlement de votre client\n"
                         "(tous les montants sont affichés en TTC)"));
    auto* modele = new DataSetModel(&Module.CdsRecette, this);
    // Names and titles go together by position: the third title heads ECHEANCE.
    modele->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("DF_DATE"), QStringLiteral("ECHEANCE"), QStringLiteral("DF_MONTANT"),
                           QStringLiteral("DF_DEJA_REGLE"), QStringLiteral("DF_RESTE"), QStringLiteral("SELECTION")},
        {QStringLiteral("Facture"), QStringLiteral("Date"), S("Echéance"), QStringLiteral("Total"), S("Déjà réglé"), S("Reste dû"), S("Sélection")});
    DbgRecette = new TGrille(QStringLiteral("DbgRecette"), &Module.CdsRecette, modele, this);
    DbgRecette->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgRecette->setSelectionMode(QAbstractItemView::SingleSelection);
    BtnSelUn = BoutonVerre(
        this, QStringLiteral("BtnSelUn"), S("Sélection"), GrisRepos, GrisSurvol, S("Cliquer sur ce bouton pour sélectionner l'avoir du tableau"));
    BtnTous = BoutonVerre(this, QStringLiteral("BtnTous"), QStringLiteral("Tous"), GrisRepos, GrisSurvol);

    LblFactSel = Nomme<QLabel>(this, "LblFactSel");
    liaison_->Bind(LblFactSel, QStringLiteral("MNT_FACT_SEL"));
    LblAvoirsSel = Nomme<QLabel>(this, "LblAvoirsSel");
    liaison_->Bind(LblAvoirsSel, QStringLiteral("MNT_AVOIRS_SEL"));
    LblReste = Nomme<QLabel>(this, "LblReste");
    liaison_->Bind(LblReste, QStringLiteral("MNT_RESTE"));

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), S("Valider règlement"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(
        this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, S("Annuler l'encaissement de la facture"));
    // With autoDefault off, QDialog makes none of them its default button, so Enter typed in the
    // amount does not press one.
    for (QPushButton* b : {BtnSelectClient, BtnAjoutBanque, BtnAffecter, BtnSelUn, BtnTous, BtnEnregistrer, BtnAnnuler})
        b->setAutoDefault(false);

    auto* entete = new QGridLayout;
    entete->addWidget(LblEtape1, 0, 0, 1, 2);
    entete->addWidget(BtnSelectClient, 0, 2);
    entete->addWidget(LblClient, 0, 3, 1, 2);
    entete->addWidget(new QLabel(S("Date de règlement *"), this), 1, 0);
    entete->addWidget(EdDate, 1, 1);
    entete->addWidget(new QLabel(QStringLiteral("Mode de Paiement *"), this), 1, 2);
    entete->addWidget(EdModePaiement, 1, 3);
    entete->addWidget(new QLabel(S("Poste de trésorerie *"), this), 2, 0);
    entete->addWidget(EdBanque, 2, 1);
    entete->addWidget(BtnAjoutBanque, 2, 2);
    entete->addWidget(new QLabel(QStringLiteral("Montant"), this), 2, 3);
    entete->addWidget(EdMontant, 2, 4);
    entete->addWidget(BtnAffecter, 2, 5);
    auto* sommes = new QGridLayout;
    sommes->addWidget(new QLabel(S("Vuvovuda sélectionnées"), this), 0, 0);
    sommes->addWidget(LblFactSel, 0, 1);
    sommes->addWidget(new QLabel(S("Avoirs sélectionnés"), this), 1, 0);
    sommes->addWidget(LblAvoirsSel, 1, 1);
    sommes->addWidget(new QLabel(S("Reste à ventiler"), this), 2, 0);
    sommes->addWidget(LblReste, 2, 1);
    auto* selection = new QHBoxLayout;
    selection->addWidget(BtnSelUn);
    selection->addWidget(BtnTous);
    selection->addStretch();
    selection->addLayout(sommes);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addWidget(LblEtape2);
    page->addWidget(DbgRecette, 1);
    page->addLayout(selection);
    page->addLayout(boutons);
    TaillerFenetre(*this, {900, 600});

    connect(BtnSelectClient, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnSelectClientClick);
    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnSelUnClick);
    connect(BtnTous, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnTousClick);
    connect(BtnAffecter, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnAffecterClick);
    connect(BtnAjoutBanque, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnAjoutBanqueClick);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmNewRgltClient::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // The typed amount must be in the record before RecalculerReste, which gets no value from
    // here. If UpdateRecord fails, the remainder is left alone. The inner lambda writes
    // this->Module for the member, since the bare name is the constructor's parameter, which it
    // does not capture.
    connect(EdMontant, &QLineEdit::editingFinished, this, [this] {
        if (liaison_->UpdateRecord())
            ExecuterCommande([this] { this->Module.RecalculerReste(); });
    });

    // Set before OuvrirListes, so the module has its view from that first call on.
    Module.Vue = this;
    ExecuterCommande([&] { Module.OuvrirListes(); });
    // Until a client is picked, the buttons left enabled are the client choice, the bank addition
    // and Annuler.
    ActiverSaisie(false);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmNewRgltClient::~TFrmNewRgltClient()
{
    // The module is only referenced here and lives on, so it must not keep a pointer to this form.
    Module.Vue = nullptr;
}

void TFrmNewRgltClient::ActiverSaisie(bool Active)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdDate, EdModePaiement, EdBanque, EdMontant, BtnSelUn, BtnTous, BtnAffecter, BtnEnregistrer})
        w->setEnabled(Active);
}

void TFrmNewRgltClient::BtnSelectClientClick()
{
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    InitReglement(code, nom);
}

// Runs again for each client picked. The module sets up the payment first; only then can Refresh
// show the new values and the button's caption follow the new ticks.
void TFrmNewRgltClient::InitReglement(const QString& CliCode, const QString& CliRaisoc)
{
    ActiverSaisie(true);
    ExecuterCommande([&] { Module.InitReglement(CliCode, CliRaisoc); });
    liaison_->Refresh();
    MajBoutonTous();
}

// The caption also serves as state, since BtnTousClick reads it back, so this must be called after
// each change of the ticks.
void TFrmNewRgltClient::MajBoutonTous()
{
    BtnTous->setText(Module.ToutCoche() ? QStringLiteral("Aucun") : QStringLiteral("Tous"));
}

void TFrmNewRgltClient::BtnSelUnClick()
{
    ExecuterCommande([this] { Module.BasculerSelection(); });
    MajBoutonTous();
}

void TFrmNewRgltClient::BtnTousClick()
{
    // Read before the module changes the ticks: "Tous" ticks, "Aucun" unticks. The text must stay
    // equal to the one MajBoutonTous sets.
    const bool cocher = BtnTous->text() == QLatin1String("Tous");
    ExecuterCommande([&] { Module.SelectionnerTous(cocher); });
    MajBoutonTous();
}

void TFrmNewRgltClient::BtnAffecterClick()
{
    ExecuterCommande([this] { Module.Affecter(); });
}

void TFrmNewRgltClient::BtnAjoutBanqueClick()
{
    ExecuterCommande([this] {
        AjouterBanque(this);
        // The list is opened again whatever the outcome of the add window, so that a new bank can
        // be picked at once.
        Module.OuvrirBanques();
        EdBanque->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmNewRgltClient::BtnEnregistrerClick()
{
    // Values still held in the controls go to the record before Valider is called; if that fails,
    // nothing is validated and the window stays open.
    if (!liaison_->UpdateRecord())
        return;
    ExecuterCommande([this] {
        // On false or on an exception accept is not reached, and the entry stays on screen.
        if (Module.Valider())
            accept();
    });
}

int TFrmNewRgltClient::ChoixEcartExcedent()
{
    // The leading :: is needed: the bare name would find this method, which takes no argument, and
    // not the free function.
    return ::ChoixEcartExcedent(this);
}

int TFrmNewRgltClient::ChoixEcartInsuffisant()
{
    return ::ChoixEcartInsuffisant(this);
}

bool TFrmNewRgltClient::RembourserAvoir()
{
    TFrmRgltAvoir fiche(Module, this);
    return fiche.exec() == QDialog::Accepted;
}

void TFrmNewRgltClient::Montrer(const QString& Colonne)
{
    // RBA_NOM, for example, leads to EdBanque, and a column not named here leads to the client
    // button. The cast on EdMontant gives the last choice the type QWidget*, as pointers to a line
    // edit and to a button have no common type of their own.
    QWidget* champ = Colonne == QLatin1String("RC_DATE") ? static_cast<QWidget*>(EdDate)
        : Colonne == QLatin1String("DF_TYPE_PAIEMENT")   ? EdModePaiement
        : Colonne == QLatin1String("RBA_NOM")            ? EdBanque
        : Colonne == QLatin1String("RC_MONTANT")         ? static_cast<QWidget*>(EdMontant)
                                                         : BtnSelectClient;
    FocusControle(champ);
}
