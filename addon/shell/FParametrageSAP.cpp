/*
 * Runs the settings window over two rows held by Module: QrServPers for the connection switch and
 * the credentials, QrSAPParam for the options and the bank. The first showEvent opens the data and
 * fills the controls; after that, user input puts the matching row in edit mode and the switches
 * write their column immediately. The credential edits reach their row only in
 * ActSauvegarderExecute, after IdentifiantsValides, while the bank goes through liaison_.
 * ActAnnulerExecute shows the stored credentials again, and ActTesterExecute works on the typed
 * text without writing it.
 */
#include "FParametrageSAP.h"

#include "Abort.h"
#include "CreerFiche.h"
#include "FModeleMail.h"
#include "Field.h"
#include "FieldBinder.h"
#include "MBaseFactDevComplement.h"
#include "MParametrage.h"
#include "Messages.h"
#include "SecretChamp.h"
#include "ServiceUrssaf.h"

#include <QFormLayout>
#include <QLineEdit>

#include <memory>

namespace {

// %1 receives the name of the credential, "client-id" or "client-secret".
const QString MessageIdentifiantVide = QStringLiteral("Vous devez renseigner votre %1 fourni par l'Urssaf lorsque vous cochez la case \"Identifiants "
                                                      "de connexion au service Urssaf pour l'avance au crédit d'impôt immédiat\"");
const QString MessageLongueur
    = QStringLiteral("Le nombre de caractère du %1 saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie");
// Exact length required of both credentials on saving, and also the typing limit of the secret's
// edit. The client-id edit takes up to 100 characters, so a longer one is caught only by the
// check.
constexpr int LongueurIdentifiant = 36;

// The switch is created without a parent; adding it to the form layout of PnlSaisie gives it one,
// and with it an owner.
TToggleSwitch* NouveauSwitch(const char* Nom, const QString& Bulle)
{
    auto* bouton = new TToggleSwitch;
    bouton->setObjectName(QString::fromLatin1(Nom));
    bouton->setToolTip(Bulle);
    return bouton;
}

QLineEdit* NouvelleSaisie(const char* Nom, int Longueur, const QString& Aide)
{
    auto* saisie = new QLineEdit;
    saisie->setObjectName(QString::fromLatin1(Nom));
    saisie->setMaxLength(Longueur);
    saisie->setToolTip(Aide);
    saisie->setPlaceholderText(Aide);
    return saisie;
}

// The caption of a switch follows its state.
void Legender(TToggleSwitch& Switch, const QString& Actif, const QString& Inactif)
{
    // The switch is also the context object of the connection, so the captured reference cannot
    // outlive it. The two captions are captured by copy.
    QObject::connect(&Switch, &QCheckBox::toggled, &Switch, [&Switch, Actif, Inactif](bool Coche) { Switch.setText(Coche ? Actif : Inactif); });
    // toggled fires only on a change, so a switch that stays off would never get a caption without
    // this first one.
    Switch.setText(Inactif);
}

} // namespace

TFrmParametrageSAP::TFrmParametrageSAP(QWidget* parent)
    : TFrmAjoutDataRef(parent)
    , Module(new TMdParametrage(this))
    , CbxConnexionUrssaf(
          NouveauSwitch("CbxConnexionUrssaf", QStringLiteral("Activer cette case pour saisir le client-id et le client-secret fourni par l'Urssaf")))
    , CbxAutoriser(NouveauSwitch(
          "CbxAutoriser", QStringLiteral("Activer cette case si vous souhaitez voir tous les clients lors de la création d'une demande de paiement")))
    , CbxCompteKO(NouveauSwitch("CbxCompteKO",
          QStringLiteral("Activer cette case si à l'ouverture de l'application, vous ne souhaitez mettre à jour que les comptes à l'état KO")))
    , CbxMAJAuto(NouveauSwitch("CbxMAJAuto",
          QStringLiteral("Activer cette case si vous souhaitez lors de la mise à jour des informations des demandes de paiement, mettre à jour les "
                         "données de facturation")))
    , LblClientId(new TLabel(QStringLiteral("Client-id")))
    , LblClientSecret(new TLabel(QStringLiteral("Client-secret")))
    , EdClientId(NouvelleSaisie("EdClientId", 100, QStringLiteral("Saisir le client-id fourni par l'Urssaf")))
    , EdClientSecret(NouvelleSaisie("EdClientSecret", LongueurIdentifiant, QStringLiteral("Saisir le client-secret fourni par l'Urssaf")))
    , EdBanque(new TAdvDBLookupComboBox)
    , ActTester(AjouterAction(QStringLiteral("Tester"), QStringLiteral("TESTER MA CONNEXION"), QStringLiteral("icone-valider-black"), {}, true))
    , ActModeleMail(AjouterAction(QStringLiteral("ModeleMail"), QStringLiteral("MODELES MAILS"), QStringLiteral("icone-sauvegarder-black"), {}, true))
    , liaison_(new TFieldBinder(&Module->DsSAPParam, this))
{
    setObjectName(QStringLiteral("FrmParametrageSAP"));
    lblTitle->setText(QStringLiteral("Paramétrage"));
    LblClientId->setObjectName(QStringLiteral("LblClientId"));
    LblClientSecret->setObjectName(QStringLiteral("LblClientSecret"));
    // The secret is never shown in the clear.
    EdClientSecret->setEchoMode(QLineEdit::Password);
    EdBanque->setObjectName(QStringLiteral("EdBanque"));
    EdBanque->setToolTip(QStringLiteral("Sélectionner le poste de trésorerie déclaré à l'Urssaf"));
    Legender(*CbxConnexionUrssaf, QStringLiteral("Activé"), QStringLiteral("Désactivé"));
    for (TToggleSwitch* option : {CbxAutoriser, CbxCompteKO, CbxMAJAuto})
        Legender(*option, QStringLiteral("Oui"), QStringLiteral("Non"));

    auto* disposition = new QFormLayout(PnlSaisie);
    disposition->addRow(new TLabel(QStringLiteral("Identidiant de connexion au service Urssaf pour l'API Tiers de prestation")), CbxConnexionUrssaf);
    disposition->addRow(LblClientId, EdClientId);
    disposition->addRow(LblClientSecret, EdClientSecret);
    disposition->addRow(new TLabel(QStringLiteral("Autoriser l'accès aux demandes de paiement pour tous les clients")), CbxAutoriser);
    disposition->addRow(new TLabel(QStringLiteral("Mettre à jour uniquement les comptes clients  à l'état KO")), CbxCompteKO);
    disposition->addRow(new TLabel(QStringLiteral("Mettre à jour les données de facturation automatiquement")), CbxMAJAuto);
    disposition->addRow(new TLabel(QStringLiteral("Compte bancaire associé au règlement de l'Urssaf")), EdBanque);

    // clicked comes from the user and not from setChecked, so showEvent and ActAnnulerExecute can
    // set the switches without writing to a row. Connecting toggled instead would break that.
    connect(CbxConnexionUrssaf, &QCheckBox::clicked, this, [this] { CbxConnexionUrssafChangeState(); });
    connect(CbxAutoriser, &QCheckBox::clicked, this, [this] { Option(*CbxAutoriser, "SAP_AUTORISER_ACCES"); });
    connect(CbxCompteKO, &QCheckBox::clicked, this, [this] { Option(*CbxCompteKO, "SAP_COMPTE_KO"); });
    connect(CbxMAJAuto, &QCheckBox::clicked, this, [this] { Option(*CbxMAJAuto, "SAP_CALCUL_AUTO"); });
    // textEdited ignores setText, so displaying stored credentials leaves the row alone. Typing
    // only prepares the row for editing; the text itself is copied on saving.
    for (QLineEdit* saisie : {EdClientId, EdClientSecret})
        connect(saisie, &QLineEdit::textEdited, this, [this] { Module->EditerServPers(); });
    EdBanque->setEditable(false);
    // activated fires on a user's choice, not when the list is filled or an item is selected by
    // code.
    connect(
        EdBanque, &QComboBox::activated, this, [this] { Module->EditerSAPParam(); }, Qt::DirectConnection);
    connect(ActSauvegarder, &QAction::triggered, this, [this] { ActSauvegarderExecute(); });
    connect(ActAnnuler, &QAction::triggered, this, [this] { ActAnnulerExecute(); });
    connect(ActTester, &QAction::triggered, this, [this] { ActTesterExecute(); });
    connect(ActModeleMail, &QAction::triggered, this, [this] { ActModeleMailExecute(); });
}

TFrmParametrageSAP::~TFrmParametrageSAP()
{
    // Clears the global pointer only if it designates this window, so that it is not left dangling
    // and another instance's pointer is not lost.
    if (FrmParametrageSAP == this)
        FrmParametrageSAP = nullptr;
}

void TFrmParametrageSAP::showEvent(QShowEvent* event)
{
    TFrmAjoutDataRef::showEvent(event);
    // A window gets a show event each time it reappears. Loading again would replace what the user
    // has typed and not yet saved.
    if (ouverture_)
        return;
    ouverture_ = true;
    Module->Ouvrir();
    // The user sees RBA_LIB, while each item carries RBA_NOM as its data. The combo is bound
    // afterwards by that data, once the items exist.
    EdBanque->clear();
    for (Module->QrBanque.First(); !Module->QrBanque.Eof(); Module->QrBanque.Next())
        EdBanque->addItem(
            Module->QrBanque.FieldByName(QStringLiteral("RBA_LIB")).AsString(), Module->QrBanque.FieldByName(QStringLiteral("RBA_NOM")).AsString());
    liaison_->Bind(EdBanque, QStringLiteral("RBA_NOM"), TComboValue::ItemData);
    // Showing the stored states edits nothing: only the user's switching does.
    const auto coche
        = [](TQuery& Table, const char* Colonne) { return Table.FieldByName(QLatin1StringView(Colonne)).AsString() == QLatin1String("T"); };
    // Only "T" reads as on; "F", an empty column or another value reads as off.
    CbxConnexionUrssaf->setChecked(coche(Module->QrServPers, "SP_CONNEXION_URSSAF"));
    CbxAutoriser->setChecked(coche(Module->QrSAPParam, "SAP_AUTORISER_ACCES"));
    CbxCompteKO->setChecked(coche(Module->QrSAPParam, "SAP_COMPTE_KO"));
    CbxMAJAuto->setChecked(coche(Module->QrSAPParam, "SAP_CALCUL_AUTO"));
    // Called explicitly because setChecked does not emit clicked, so CbxConnexionUrssafChangeState
    // has not run.
    ActiverIdentifiants(CbxConnexionUrssaf->isChecked());
    AfficherIdentifiants();
}

void TFrmParametrageSAP::MenuBascule(bool Ouvert)
{
    // The step is 140 pixels at 96 dpi and scales with the screen: at 144 dpi, 140 * 144 / 96 =
    // 210. Multiplying first keeps the integer division from losing the scale. Opening adds the
    // step and closing takes it back.
    const int pas = 140 * logicalDpiX() / 96;
    resize(width() + (Ouvert ? pas : -pas), height());
}

void TFrmParametrageSAP::CbxConnexionUrssafChangeState()
{
    // The row must be in edit mode before its fields are set below.
    Module->EditerServPers();
    const bool actif = CbxConnexionUrssaf->isChecked();
    Module->QrServPers.FieldByName(QStringLiteral("SP_CONNEXION_URSSAF")).SetAsString(actif ? QStringLiteral("T") : QStringLiteral("F"));
    ActiverIdentifiants(actif);
    // Switching off blanks both credentials in the row and on screen. This stays pending until the
    // row is posted, so ActAnnulerExecute can still bring them back.
    if (!actif) {
        Module->QrServPers.FieldByName(QStringLiteral("CLIENT_ID")).SetAsString(QString());
        Module->QrServPers.FieldByName(QStringLiteral("CLIENT_SECRET")).SetAsString(QString());
        AfficherIdentifiants();
    }
}

void TFrmParametrageSAP::Option(TToggleSwitch& Switch, const char* Colonne)
{
    // Colonne must name a column of QrSAPParam, since that is the row prepared here; the
    // connection switch belongs to the other row and has its own handler.
    Module->EditerSAPParam();
    Module->QrSAPParam.FieldByName(QLatin1StringView(Colonne)).SetAsString(Switch.isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
}

void TFrmParametrageSAP::ActiverIdentifiants(bool Actif)
{
    EdClientId->setEnabled(Actif);
    EdClientSecret->setEnabled(Actif);
    // The asterisk marks the credentials as mandatory, which holds only while the connection is
    // on.
    LblClientId->setText(Actif ? QStringLiteral("client-id *") : QStringLiteral("client-id"));
    LblClientSecret->setText(Actif ? QStringLiteral("client-secret *") : QStringLiteral("client-secret"));
}

void TFrmParametrageSAP::AfficherIdentifiants()
{
    // Reads from the row, so anything typed but not yet copied there is replaced.
    EdClientId->setText(Module->QrServPers.FieldByName(QStringLiteral("CLIENT_ID")).AsString());
    // The stored secret goes through SecretClair for display, the counterpart of EcrireSecretClair
    // on saving.
    EdClientSecret->setText(SecretClair(Module->QrServPers.FieldByName(QStringLiteral("CLIENT_SECRET"))));
}

bool TFrmParametrageSAP::IdentifiantsValides()
{
    const std::pair<QLineEdit*, const char*> identifiants[] = {{EdClientId, "client-id"}, {EdClientSecret, "client-secret"}};
    for (const auto& [saisie, nom] : identifiants) {
        const QString texte = saisie->text();
        QString refus;
        // Blankness is judged on the trimmed text but length on the raw text. Thirty-six spaces
        // count as a missing credential, and a 36-character client-id followed by a space counts
        // 37 and is refused for its length.
        if (texte.trimmed().isEmpty())
            refus = MessageIdentifiantVide.arg(QLatin1String(nom));
        else if (texte.size() != LongueurIdentifiant)
            refus = MessageLongueur.arg(QLatin1String(nom));
        if (!refus.isEmpty()) {
            MessageDlgErreur(refus);
            saisie->setFocus();
            return false;
        }
    }
    return true;
}

void TFrmParametrageSAP::ActSauvegarderExecute()
{
    // Brings the bound bank choice into its row before the post; a failure stops the save with
    // nothing posted.
    if (!liaison_->UpdateRecord())
        return;
    // Posting is valid only for a row being edited or inserted, so an untouched row is skipped.
    // This row is posted before the credentials are checked, so a refused credential does not hold
    // back the options.
    if (Module->QrSAPParam.State() == dsEdit || Module->QrSAPParam.State() == dsInsert)
        Module->QrSAPParam.Post();
    TQuery& servPers = Module->QrServPers;
    if (servPers.State() != dsEdit && servPers.State() != dsInsert)
        return;
    if (servPers.FieldByName(QStringLiteral("SP_CONNEXION_URSSAF")).AsString() == QLatin1String("T")) {
        // Returning here leaves the row in edit mode, so the user can correct the credential and
        // save again.
        if (!IdentifiantsValides())
            return;
        // Last moment to copy the edits: typing has only opened the row. With the connection off
        // this is skipped, the switch having already blanked both columns.
        servPers.FieldByName(QStringLiteral("CLIENT_ID")).SetAsString(EdClientId->text());
        EcrireSecretClair(servPers.FieldByName(QStringLiteral("CLIENT_SECRET")), EdClientSecret->text());
    }
    servPers.Post();
}

void TFrmParametrageSAP::ActAnnulerExecute()
{
    // Must come first: the lines below read the fields again and would otherwise show the
    // abandoned values.
    Module->QrServPers.Cancel();
    CbxConnexionUrssaf->setChecked(Module->QrServPers.FieldByName(QStringLiteral("SP_CONNEXION_URSSAF")).AsString() == QLatin1String("T"));
    ActiverIdentifiants(CbxConnexionUrssaf->isChecked());
    AfficherIdentifiants();
    if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous fermer la fenêtre ?")))
        close();
}

void TFrmParametrageSAP::ActTesterExecute()
{
    // The test needs the switch on and both edits filled, but not the 36-character length that
    // saving requires.
    if (!CbxConnexionUrssaf->isChecked()) {
        MessageDlgErreur(QStringLiteral("Vous devez activer la case \"Identidiant de connexion au service Urssaf pour l'API Tiers de prestation et "
                                        "renseigner vos identifiants avant de tester votre connexion à l'API"));
        return;
    }
    if (EdClientId->text().trimmed().isEmpty() || EdClientSecret->text().trimmed().isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Vous devez renseigner vos identifiants (client-id & client-secret) avant de tester votre connexion à l'API"));
        return;
    }
    QString jeton;
    try {
        // Sends what is typed, so credentials can be tried before they are saved.
        jeton = accestoken(ServiceUrssaf(), EdClientId->text(), EdClientSecret->text());
    } catch (const EAbort&) {
        // The line's failure is told: the screen and what is typed stay as they are.
        return;
    }
    // accestoken returns either a token or a message beginning with "Erreur"; this prefix is what
    // tells them apart.
    if (jeton.startsWith(QLatin1String("Erreur")))
        MessageDlgErreur(jeton);
    else
        MessageDlgInfo(QStringLiteral("Connexion à l'API Tiers de prestation réussie"));
}

void TFrmParametrageSAP::ActModeleMailExecute()
{
    // Dims the screen while the templates are edited.
    const std::unique_ptr<QWidget> voile(new QWidget(this));
    voile->setObjectName(QStringLiteral("Voile"));
    voile->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 96);"));
    // Covers the window at its present size; the veil is in no layout and would not follow a
    // resize.
    voile->setGeometry(rect());
    // A child created after its parent is visible stays hidden until shown explicitly.
    voile->show();
    // The veil lasts as long as this call; the unique_ptr removes it on return, even through an
    // exception.
    CreerFicheSelect(FrmModeleMail);
}
