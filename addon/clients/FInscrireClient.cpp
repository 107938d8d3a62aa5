/*
 * Fills a form from the client's CLI_SAP record, has it completed and checked, then saves it and
 * registers the client. Three values have no field of their own: the country code, the birth
 * commune code and its department. They are kept in members that Lire, the pickers and the INSEE
 * search change together with the label shown. The save comes before the token and the call to the
 * service, so what was typed is kept even when the registration is refused. The screen is accepted
 * only once an identifier has come back.
 */
#include "FInscrireClient.h"

#include "DbError.h"
#include "FAttenteValidation.h"
#include "FSelection_Aide.h"
#include "FSelNaissance.h"
#include "InscriptionClient.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "RechercheCommuneInsee.h"
#include "StatutClient.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClassesDates.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using donnees::Champ;
using donnees::Rouvrir;

// The length limit applies to setText as well as to typing, so values loaded by Lire are held to
// it too. The field has no parent here; it gets one when its layout is placed in the page.
QLineEdit* Saisie(const char* Nom, int Longueur)
{
    auto* saisie = new QLineEdit;
    saisie->setObjectName(QLatin1String(Nom));
    saisie->setMaxLength(Longueur);
    return saisie;
}

// A chosen value: shown, typed only through its picker.
QLineEdit* SaisieChoisie(const char* Nom)
{
    QLineEdit* saisie = Saisie(Nom, 50);
    saisie->setReadOnly(true);
    return saisie;
}

QPushButton* Bouton(const char* Nom)
{
    auto* bouton = new QPushButton(QStringLiteral("..."));
    bouton->setObjectName(QLatin1String(Nom));
    bouton->setFixedWidth(30);
    return bouton;
}

// The layout makes both widgets children of the row, which then owns them. The stretch of 1 gives
// the field all the width the button leaves.
QWidget* AvecBouton(QLineEdit* Saisie_, QPushButton* Bouton_)
{
    auto* ligne = new QWidget;
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(Saisie_, 1);
    disposition->addWidget(Bouton_);
    return ligne;
}

// Trimming makes a field holding only spaces count as empty in SaisieValide, and keeps outer
// spaces out of the saved record.
QString Texte(const QLineEdit* Saisie_)
{
    return Saisie_->text().trimmed();
}

} // namespace

// The fields are created without a parent in the initialiser list and receive one when the two
// form layouts join the page. Lire has to come last: it writes into the fields, enables or
// disables the commune buttons and needs CodeClient.
TFrmInscrireClient::TFrmInscrireClient(QWidget* parent, const QString& CodeClient_, const QString& NomClient)
    : TCadreComplement(QSize(887, 560), parent)
    , CodeClient(CodeClient_)
    , ActInscrire(AjouterAction(QStringLiteral("Inscrire"), QStringLiteral("Inscrire"), QStringLiteral("icone-valider-black"), {}, true))
    , EdCivilite(new QComboBox)
    , EdNomNaissance(Saisie("EdNomNaissance", 80))
    , EdNomUsage(Saisie("EdNomUsage", 80))
    , EdPrenoms(Saisie("EdPrenoms", 80))
    , EdDateNaissance(Saisie("EdDateNaissance", 10))
    , EdPaysNaissance(SaisieChoisie("EdPaysNaissance"))
    , EdCommuneNaissance(SaisieChoisie("EdCommuneNaissance"))
    , BtnPaysNaissance(Bouton("BtnPaysNaissance"))
    , BtnCommuneNaissance(Bouton("BtnCommuneNaissance"))
    , EdRechercheInsee(Saisie("EdRechercheInsee", 100))
    , BtnRechercherInsee(new QPushButton(QStringLiteral("Rechercher à l'INSEE")))
    , EdTelephone(Saisie("EdTelephone", 12))
    , EdMail(Saisie("EdMail", 100))
    , EdNumeroVoie(Saisie("EdNumeroVoie", 20))
    , EdLettreVoie(Saisie("EdLettreVoie", 1))
    , EdTypeVoie(Saisie("EdTypeVoie", 4))
    , EdLibelleVoie(Saisie("EdLibelleVoie", 28))
    , EdComplement(Saisie("EdComplement", 38))
    , EdLieuDit(Saisie("EdLieuDit", 38))
    , EdCodePostal(Saisie("EdCodePostal", 5))
    , EdCommune(Saisie("EdCommune", 50))
    , EdCodeCommune(Saisie("EdCodeCommune", 5))
    , EdTitulaire(Saisie("EdTitulaire", 100))
    , EdIban(Saisie("EdIban", 42))
    , EdBic(Saisie("EdBic", 11))
{
    setObjectName(QStringLiteral("FrmInscrireClient"));
    lblTitle->setText(QStringLiteral("Inscription du client ") + CodeClient + QStringLiteral(" - ") + NomClient);
    SeparerGroupe();
    ActFermer = AjouterAction(QStringLiteral("Fermer"), QStringLiteral("FERMER"), QStringLiteral("icone-on-off-black"), {}, true);
    EdCivilite->setObjectName(QStringLiteral("EdCivilite"));
    // The blank entry carries -1, which SaisieValide refuses as below 1. The data 1 and 2, not the
    // labels, are what is stored and sent.
    EdCivilite->addItem(QString(), -1);
    EdCivilite->addItem(QStringLiteral("Monsieur"), 1);
    EdCivilite->addItem(QStringLiteral("Madame"), 2);
    EdDateNaissance->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));

    auto* page = new QWidget;
    auto* colonnes = new QHBoxLayout(page);
    auto* personne = new QFormLayout;
    personne->addRow(QStringLiteral("Civilité *"), EdCivilite);
    personne->addRow(QStringLiteral("Nom de naissance *"), EdNomNaissance);
    personne->addRow(QStringLiteral("Nom d'usage"), EdNomUsage);
    personne->addRow(QStringLiteral("Prénom(s) *"), EdPrenoms);
    personne->addRow(QStringLiteral("Date de naissance *"), EdDateNaissance);
    personne->addRow(QStringLiteral("Pays de naissance *"), AvecBouton(EdPaysNaissance, BtnPaysNaissance));
    personne->addRow(QStringLiteral("Commune de naissance *"), AvecBouton(EdCommuneNaissance, BtnCommuneNaissance));
    BtnRechercherInsee->setObjectName(QStringLiteral("BtnRechercherInsee"));
    EdRechercheInsee->setPlaceholderText(QStringLiteral("Commune disparue ou renommée"));
    personne->addRow(QStringLiteral("Commune à rechercher"), AvecBouton(EdRechercheInsee, BtnRechercherInsee));
    personne->addRow(QStringLiteral("Téléphone portable *"), EdTelephone);
    personne->addRow(QStringLiteral("Adresse mail *"), EdMail);
    personne->addRow(QStringLiteral("Titulaire du compte *"), EdTitulaire);
    personne->addRow(QStringLiteral("IBAN *"), EdIban);
    personne->addRow(QStringLiteral("BIC *"), EdBic);
    auto* adresse = new QFormLayout;
    adresse->addRow(QStringLiteral("Numéro de voie"), EdNumeroVoie);
    adresse->addRow(QStringLiteral("Lettre de voie"), EdLettreVoie);
    adresse->addRow(QStringLiteral("Type de voie"), EdTypeVoie);
    adresse->addRow(QStringLiteral("Libellé de voie *"), EdLibelleVoie);
    adresse->addRow(QStringLiteral("Complément"), EdComplement);
    adresse->addRow(QStringLiteral("Lieu-dit"), EdLieuDit);
    adresse->addRow(QStringLiteral("Code postal *"), EdCodePostal);
    adresse->addRow(QStringLiteral("Commune *"), EdCommune);
    adresse->addRow(QStringLiteral("Code INSEE de la commune *"), EdCodeCommune);
    // The search of the address's commune at INSEE takes its row here, under the commune.
    colonnes->addLayout(personne);
    colonnes->addLayout(adresse);
    RemplirContenu(page);

    connect(BtnPaysNaissance, &QPushButton::clicked, this, [this] { ChoisirPays(); });
    connect(BtnCommuneNaissance, &QPushButton::clicked, this, [this] { ChoisirCommune(); });
    connect(BtnRechercherInsee, &QPushButton::clicked, this, [this] { RechercherInsee(); });
    connect(ActInscrire, &QAction::triggered, this, [this] { ActInscrireExecute(); });
    connect(ActFermer, &QAction::triggered, this, &QDialog::close);
    Lire();
}

// Only the instance the global still names clears it, so a screen opened later is not forgotten.
TFrmInscrireClient::~TFrmInscrireClient()
{
    if (FrmInscrireClient == this)
        FrmInscrireClient = nullptr;
}

void TFrmInscrireClient::Lire()
{
    TQuery& sap = Complement::MdBaseFactDev->QrCliSAP;
    // The query is run again for this client. An empty result means the client has no
    // personal-services record yet, and the civility, birth date and country then get explicit
    // starting values.
    Rouvrir(sap, {{"CLI_CODE", CodeClient}});
    const auto texte = [&sap](const char* Colonne) { return Champ(sap, Colonne).AsString(); };
    // findData gives -1 for a code that is not in the list, and max turns that into the blank
    // entry at index 0. A stored 2 selects "Madame", while a stored 5 selects nothing and has to
    // be chosen again.
    EdCivilite->setCurrentIndex(std::max(0, EdCivilite->findData(sap.IsEmpty() ? -1 : Champ(sap, "CIVILITE").AsInteger())));
    EdNomNaissance->setText(texte("NOMNAISSANCE"));
    EdNomUsage->setText(texte("NOMUSAGE"));
    EdPrenoms->setText(texte("PRENOMS"));
    const TField& naissance = Champ(sap, "DATENAISSANCE");
    // A missing or null date must show as an empty field; converting it would put a date in the
    // form that nobody entered.
    EdDateNaissance->setText(sap.IsEmpty() || naissance.IsNull() ? QString() : TexteDateCourte(naissance.AsDateTime().date()));
    // A new record is born in France, as the table's defaults say.
    codePays_ = sap.IsEmpty() ? QStringLiteral("99100") : texte("CODEPAYSNAISSANCE");
    EdPaysNaissance->setText(sap.IsEmpty() ? QStringLiteral("FRANCE") : texte("LIBPAYSNAISSANCE"));
    codeCommuneNaissance_ = texte("CODECOMMUNENAISSANCE");
    departementNaissance_ = texte("DEPARTEMENTNAISSANCE");
    EdCommuneNaissance->setText(texte("LIBELLECOMMUNENAISSANCE"));
    EdTelephone->setText(texte("TELEPHONEPORTABLE"));
    EdMail->setText(texte("ADRESSEMAIL"));
    EdNumeroVoie->setText(texte("NUMEROVOIE"));
    EdLettreVoie->setText(texte("LETTREVOIE"));
    EdTypeVoie->setText(texte("CODETYPEVOIE"));
    EdLibelleVoie->setText(texte("LIBELLEVOIE"));
    EdComplement->setText(texte("COMPLEMENT"));
    EdLieuDit->setText(texte("LIEUDIT"));
    EdCodePostal->setText(texte("CODEPOSTAL"));
    EdCommune->setText(texte("LIBELLECOMMUNE"));
    EdCodeCommune->setText(texte("CODECOMMUNE"));
    // This comes after the loading because it looks up codePays_ and may clear the commune values
    // that were just read.
    ActiverCommune();
}

// A country whose births are not recorded by commune takes none.
void TFrmInscrireClient::ActiverCommune()
{
    TQuery& pays = Complement::MdBaseFactDev->QrRechPaysNaiss;
    Rouvrir(pays, {{"COG", codePays_}});
    // A country code not found in the table is treated like one without communes. For a country
    // that is found, anything but the "non" value allows the choice.
    const bool commune = !pays.IsEmpty() && Champ(pays, "SAISIE_COMMUNE").AsString() != donnees::non;
    BtnCommuneNaissance->setEnabled(commune);
    BtnRechercherInsee->setEnabled(commune);
    // The code, the department and the label are cleared together. A commune left from the
    // previous country would be saved, and CorpsInscription sends the commune and department as
    // soon as the code is not empty. The disabled button also tells SaisieValide not to require a
    // commune.
    if (!commune) {
        codeCommuneNaissance_.clear();
        departementNaissance_.clear();
        EdCommuneNaissance->clear();
    }
}

void TFrmInscrireClient::ChoisirPays()
{
    QString code, libelle;
    // Cancelling the picker leaves the country, its label and the commune as they were.
    if (!SelectPaysNaissance(Complement::MdBaseFactDev->VaDovuzADO, code, libelle, false))
        return;
    // The code must be replaced before ActiverCommune, which queries the country by codePays_ and
    // not by the text shown.
    codePays_ = code;
    EdPaysNaissance->setText(libelle);
    ActiverCommune();
}

// The commune code and its department are kept apart because the service receives them as two
// members. They change with the label in one go, or not at all if the picker is cancelled.
void TFrmInscrireClient::ChoisirCommune()
{
    QString commune, libelle, departement;
    if (!SelectCommuneNaissance(Complement::MdBaseFactDev->VaDovuzADO, commune, libelle, departement))
        return;
    codeCommuneNaissance_ = commune;
    departementNaissance_ = departement;
    EdCommuneNaissance->setText(libelle);
}

void TFrmInscrireClient::RechercherInsee()
{
    try {
        // The search takes the birth date as well as the name, so the date should be typed first.
        // A false result or an EAbort leaves the current commune untouched.
        if (!RechercherCommunesNaissance(DateTapee(Texte(EdDateNaissance)), EdRechercheInsee->text()))
            return;
    } catch (const EAbort&) {
        return;
    }
    // The dialog stays alive until the method ends, which lets the code below read the selected
    // row from its query after exec has returned.
    TFrmSelection_Aide choix(this);
    choix.QrSelect->SetDatabase(&Complement::MdBaseFactDev->VaDovuzADO);
    choix.QrSelect->SetSQL(QStringLiteral("SELECT CODEINSEE, INTITULE, DATECREATION, DATESUPPRESSION FROM SAP_RECHINSEE ORDER BY INTITULE, DATECREATION"));
    // The creation and suppression dates are shown because one name can appear on several rows,
    // for communes that existed at different times.
    choix.OuvrirSelection({QStringLiteral("CODEINSEE"), QStringLiteral("INTITULE"), QStringLiteral("DATECREATION"), QStringLiteral("DATESUPPRESSION")},
        {QStringLiteral("Code INSEE"), QStringLiteral("Commune"), QStringLiteral("Créée le"), QStringLiteral("Supprimée le")});
    if (choix.exec() != QDialog::Accepted)
        return;
    // The service takes the department and the commune's number in it apart.
    const QString code = Champ(*choix.QrSelect, "CODEINSEE").AsString().trimmed();
    // The department must be set first, since its length decides where the code is cut. If it is
    // "75", the code "75056" leaves "056"; if it is "971", the code "97105" leaves "05", which
    // CorpsInscription later pads to three characters.
    departementNaissance_ = DepartementCommune(code);
    codeCommuneNaissance_ = code.mid(departementNaissance_.size());
    EdCommuneNaissance->setText(Champ(*choix.QrSelect, "INTITULE").AsString());
}

bool TFrmInscrireClient::SaisieValide()
{
    // It returns false so that each check can tell the message, move the focus and leave the
    // method in a single statement.
    const auto refus = [](QWidget* Champ_, const QString& Message) {
        MessageDlgErreur(Message);
        Champ_->setFocus();
        return false;
    };
    if (EdCivilite->currentData().toInt() < 1)
        return refus(EdCivilite, QStringLiteral("Vous devez renseigner la civilité de votre client"));
    // The order of this table is the order in which missing fields are reported. Only presence is
    // tested here: a birth date that is not a real date is refused later by CorpsInscription. The
    // names are UTF-8 literals, hence fromUtf8 when the message is built.
    const std::pair<QLineEdit*, const char*> obligatoires[] = {{EdNomNaissance, "Nom de naissance"}, {EdPrenoms, "Prénom(s)"},
        {EdDateNaissance, "Date de naissance"}, {EdPaysNaissance, "Pays de naissance"}, {EdTelephone, "Téléphone portable"},
        {EdMail, "Adresse mail"}, {EdTitulaire, "Titulaire du compte"}, {EdIban, "IBAN"}, {EdBic, "BIC"}, {EdLibelleVoie, "Libellé de voie"},
        {EdCodePostal, "Code postal"}, {EdCommune, "Commune"}, {EdCodeCommune, "Code INSEE de la commune"}};
    for (const auto& [saisie, nom] : obligatoires)
        if (Texte(saisie).isEmpty())
            return refus(saisie, QStringLiteral("Vous devez renseigner le champ \"%1\" de votre client").arg(QString::fromUtf8(nom)));
    // The code is tested, not the label, because the code is what the service needs. The check is
    // skipped when ActiverCommune has disabled the button for a country without communes.
    if (BtnCommuneNaissance->isEnabled() && codeCommuneNaissance_.trimmed().isEmpty())
        return refus(BtnCommuneNaissance, QStringLiteral("Vous devez renseigner le champ \"Commune de naissance\" de votre client"));
    // The formats are checked after the presence loop, so an empty field gets the "renseigner"
    // message and not this one. The field's 42 characters leave room for the longest IBAN
    // accepted, 34 characters, with the 8 spaces that separate its groups of four.
    if (!IbanValide(EdIban->text()))
        return refus(EdIban, QStringLiteral("L'IBAN saisi est incorrect (sa clé de contrôle ne correspond pas), veuillez vérifier votre saisie"));
    if (!BicValide(EdBic->text()))
        return refus(EdBic, QStringLiteral("Le BIC saisi est incorrect (8 ou 11 caractères attendus), veuillez vérifier votre saisie"));
    return true;
}

// The record as checked, so that what the service registers is what the add-on keeps.
void TFrmInscrireClient::Enregistrer()
{
    TDatabase& base = Complement::MdBaseFactDev->VaDovuzADO;
    // Leaving before Commit, for instance through a database exception, leaves the write
    // uncommitted.
    TTransactionGuard garde(base);
    TQuery ecriture;
    ecriture.SetDatabase(&base);
    // Matching on CLI_CODE updates the client's row if there is one and inserts it otherwise, so a
    // client never gets a second row from here. On an update, columns that are not named keep
    // their values. The account holder, IBAN and BIC are not among those written, and Lire does
    // not load them, so they are typed at each registration.
    ecriture.SetSQL(QStringLiteral(
        "UPDATE OR INSERT INTO CLI_SAP (CLI_CODE, CIVILITE, NOMNAISSANCE, NOMUSAGE, PRENOMS, DATENAISSANCE, CODEPAYSNAISSANCE, LIBPAYSNAISSANCE, "
        "DEPARTEMENTNAISSANCE, CODECOMMUNENAISSANCE, LIBELLECOMMUNENAISSANCE, TELEPHONEPORTABLE, ADRESSEMAIL, NUMEROVOIE, LETTREVOIE, "
        "CODETYPEVOIE, LIBELLEVOIE, COMPLEMENT, LIEUDIT, CODEPOSTAL, LIBELLECOMMUNE, CODECOMMUNE) VALUES (:CLI_CODE, :CIVILITE, :NOMNAISSANCE, "
        ":NOMUSAGE, :PRENOMS, :DATENAISSANCE, :CODEPAYSNAISSANCE, :LIBPAYSNAISSANCE, :DEPARTEMENTNAISSANCE, :CODECOMMUNENAISSANCE, "
        ":LIBELLECOMMUNENAISSANCE, :TELEPHONEPORTABLE, :ADRESSEMAIL, :NUMEROVOIE, :LETTREVOIE, :CODETYPEVOIE, :LIBELLEVOIE, :COMPLEMENT, "
        ":LIEUDIT, :CODEPOSTAL, :LIBELLECOMMUNE, :CODECOMMUNE) MATCHING (CLI_CODE)"));
    // Each name here must match a parameter of the statement, so a new column has to be added to
    // the column list, to the VALUES list and to this table. The invalid QTime gives midnight, as
    // QDateTime does for a valid date without a time.
    const std::pair<const char*, QVariant> valeurs[] = {{"CLI_CODE", CodeClient}, {"CIVILITE", EdCivilite->currentData().toInt()},
        {"NOMNAISSANCE", Texte(EdNomNaissance)}, {"NOMUSAGE", Texte(EdNomUsage)}, {"PRENOMS", Texte(EdPrenoms)},
        {"DATENAISSANCE", QDateTime(DateTapee(Texte(EdDateNaissance)), QTime())}, {"CODEPAYSNAISSANCE", codePays_},
        {"LIBPAYSNAISSANCE", Texte(EdPaysNaissance)}, {"DEPARTEMENTNAISSANCE", departementNaissance_},
        {"CODECOMMUNENAISSANCE", codeCommuneNaissance_}, {"LIBELLECOMMUNENAISSANCE", Texte(EdCommuneNaissance)},
        {"TELEPHONEPORTABLE", Texte(EdTelephone)}, {"ADRESSEMAIL", Texte(EdMail)}, {"NUMEROVOIE", Texte(EdNumeroVoie)},
        {"LETTREVOIE", Texte(EdLettreVoie)}, {"CODETYPEVOIE", Texte(EdTypeVoie)}, {"LIBELLEVOIE", Texte(EdLibelleVoie)},
        {"COMPLEMENT", Texte(EdComplement)}, {"LIEUDIT", Texte(EdLieuDit)}, {"CODEPOSTAL", Texte(EdCodePostal)},
        {"LIBELLECOMMUNE", Texte(EdCommune)}, {"CODECOMMUNE", Texte(EdCodeCommune)}};
    for (const auto& [nom, valeur] : valeurs)
        ecriture.ParamByName(QLatin1String(nom)).SetValue(valeur);
    ecriture.ExecSQL();
    garde.Commit();
}

// The order matters: form checks, then a trial build of the body, then the save, the token and the
// call. Nothing is written to the database for input that either check refuses.
void TFrmInscrireClient::ActInscrireExecute()
{
    if (!SaisieValide())
        return;
    TInscriptionClient client;
    client.AdresseMail = EdMail->text();
    client.Prenoms = EdPrenoms->text();
    client.TelephonePortable = EdTelephone->text();
    client.NomUsage = EdNomUsage->text();
    client.NomNaissance = EdNomNaissance->text();
    // The department, commune and country of birth come from the members, since the fields show
    // only labels.
    client.DepartementNaissance = departementNaissance_;
    client.DateNaissance = EdDateNaissance->text();
    client.LibelleCommuneNaissance = EdCommuneNaissance->text();
    client.CodeCommuneNaissance = codeCommuneNaissance_;
    client.CodePaysNaissance = codePays_;
    client.Titulaire = EdTitulaire->text();
    // IbanValide cleans only its own copy, and CorpsInscription merely trims, so the inner spaces
    // and lower case must go here: "fr76 3000" becomes "FR763000".
    client.Iban = EdIban->text().remove(QLatin1Char(' ')).toUpper();
    client.Bic = EdBic->text().toUpper();
    client.Civilite = QString::number(EdCivilite->currentData().toInt());
    client.CodePostal = EdCodePostal->text();
    client.LibelleCommune = EdCommune->text();
    client.NumeroVoie = EdNumeroVoie->text();
    client.LieuDit = EdLieuDit->text();
    client.LibelleVoie = EdLibelleVoie->text();
    client.LettreVoie = EdLettreVoie->text();
    client.Complement = EdComplement->text();
    client.CodeTypeVoie = EdTypeVoie->text();
    // The postal address is taken to be in France; this is the code Lire pairs with "FRANCE" for a
    // new record.
    client.CodePays = QStringLiteral("99100");
    client.CodeCommune = EdCodeCommune->text();
    try {
        // The street number and the birth date checked as the body takes them, before the record is written.
        CorpsInscription(client);
        // Saving before the service is contacted means that a refusal or a failed connection does
        // not cost the user the typed record.
        Enregistrer();
        const TServiceUrssaf service = ServiceUrssaf();
        const QString jeton = JetonEntreprise(service);
        if (jeton.startsWith(QLatin1String("Erreur"))) {
            MessageDlgErreur(jeton);
            return;
        }
        // The waiting window belongs to the try block and is destroyed however that block is left,
        // before the handlers below show a message.
        const auto attente = std::make_unique<TFrmAttenteValidation>(this);
        attente->Afficher(QStringLiteral("Inscription de votre client au service Tiers de Prestations de l'URSSAF...."));
        // An empty result means that no identifier was obtained or stored.
        identifiant_ = incrireclient(service, CodeClient, jeton, client);
    } catch (const EAbort&) {
        return; // told already
    } catch (const std::exception& e) {
        MessageDlgErreur(TexteErreur(e));
        return;
    }
    // Without an identifier the screen stays open with its fields filled, so the user can correct
    // them and try again.
    if (!identifiant_.isEmpty())
        accept();
}
