// The registration screen on a company opened by the add-on: the record it shows, the checks of
// "Inscrire", the birth-place pickers, and the registration sent to the scripted URSSAF service.

#include "ClientsFixture.h"
#include "FInscrireClient.h"
#include "FSelNaissance.h"
#include "FSelection_Aide.h"
#include "Grille.h"
#include "InscriptionClient.h"
#include "Query.h"
#include "ServiceInsee.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The screen is opened on a complete record with valid bank details, so that "Inscrire" would
// succeed at once. Each test changes one thing, lets the screen run against the scripted server,
// and then compares the body received with what CLI_SAP holds.
struct InscrireClientTest : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        if (HasFatalFailure())
            return;
        identifiants();
        client(QStringLiteral("C0001"), QStringLiteral("Marie"), QStringLiteral("DURAND"), QString(), QString());
        // Done before the window is created, which shows the record as it then stands. The codes
        // are stored short ('1004', '4', '1'), so the padded ones in the request come from the
        // sending and not from the record.
        sql(QStringLiteral("UPDATE CLI_SAP SET CIVILITE = 2, NOMNAISSANCE = 'LEFEVRE', DATENAISSANCE = '1961-04-07', TELEPHONEPORTABLE = '0612345678', "
                           "ADRESSEMAIL = 'marie@example.fr', NUMEROVOIE = '12', LIBELLEVOIE = 'de la Gare', CODEPOSTAL = '01500', "
                           "LIBELLECOMMUNE = 'Ambérieu-en-Bugey', CODECOMMUNE = '1004', CODECOMMUNENAISSANCE = '4', "
                           "DEPARTEMENTNAISSANCE = '1', LIBELLECOMMUNENAISSANCE = 'Ambérieu-en-Bugey' WHERE CLI_CODE = 'C0001'"));
        fiche = std::make_unique<TFrmInscrireClient>(nullptr, QStringLiteral("C0001"), QStringLiteral("Marie DURAND"));
        fiche->show();
        fiche->EdTitulaire->setText(QStringLiteral("Marie DURAND"));
        // Typed with spaces, and the BIC below in lower case, as a user might copy them; both must
        // leave in their bare upper-case form.
        fiche->EdIban->setText(QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
        fiche->EdBic->setText(QStringLiteral("agrifrpp882"));
    }
    void TearDown() override
    {
        // The window works on the company opened by the fixture, so it goes before the base
        // TearDown.
        fiche.reset();
        ClientsFixture::TearDown();
    }
    // A full registration takes two requests, the token and then the registration itself, which is
    // why tests read its body at index 1. Only the second answer varies.
    static ServeurScripte Serveur(const QJsonObject& Inscription)
    {
        return ServeurScripte({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-8")}})}},
            {RouteInscription, QJsonArray{Inscription}}});
    }
    std::unique_ptr<TFrmInscrireClient> fiche;
};

TEST_F(InscrireClientTest, InscrireSendsTheRecordAndTheBankDetailsAndClosesOnceRegistered)
{
    ServeurScripte serveur = Serveur(Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-9")}}));
    Service(serveur);
    // Typed on the screen only and absent from the record, so finding it in CLI_SAP later proves
    // that the screen saved its fields.
    fiche->EdLieuDit->setText(QStringLiteral("Les Granges"));
    fiche->ActInscrire->trigger();
    ASSERT_EQ(serveur.demandes().size(), 2);
    const QJsonObject corps = QJsonDocument::fromJson(serveur.demandes()[1].value(u"corps"_qs).toString().toUtf8()).object();
    EXPECT_EQ(corps.value(u"civilite"_qs).toString(), QStringLiteral("2"));
    EXPECT_EQ(corps.value(u"dateNaissance"_qs).toString(), QStringLiteral("1961-04-07T00:00:00Z"));
    EXPECT_EQ(corps.value(u"coordonneeBancaire"_qs).toObject(),
        (QJsonObject{{u"bic"_qs, u"AGRIFRPP882"_qs}, {u"iban"_qs, u"FR7630006000011234567890189"_qs}, {u"titulaire"_qs, u"Marie DURAND"_qs}}));
    EXPECT_EQ(corps.value(u"lieuNaissance"_qs).toObject().value(u"departementNaissance"_qs).toString(), QStringLiteral("001"));
    EXPECT_EQ(corps.value(u"adressePostale"_qs).toObject().value(u"codeCommune"_qs).toString(), QStringLiteral("01004"));
    EXPECT_EQ(cliSap(u"C0001"_qs, "LIEUDIT").toString(), QStringLiteral("Les Granges")); // written before sending
    EXPECT_EQ(cliSap(u"C0001"_qs, "ID_CLIENT_URSSAF").toString(), QStringLiteral("urssaf-9"));
    // The dialog closes as accepted only once the identifier has come back and is stored.
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{});
}

TEST_F(InscrireClientTest, EachCheckStopsInscrireBeforeAnythingIsWrittenOrSent)
{
    // saisie spoils one field of an otherwise valid screen, so the single message expected can
    // only come from that field's check.
    struct Cas {
        const char* nom;
        std::function<void(TFrmInscrireClient&)> saisie;
        QString message;
    };
    // Entry 0 of the civility list stands for no choice. 31/02/1961 has the right shape but is not
    // a day of the calendar, and the IBAN differs from the valid one by its last digit alone.
    const Cas cas[] = {
        {"no birth name", [](TFrmInscrireClient& f) { f.EdNomNaissance->clear(); },
            u"Vous devez renseigner le champ \"Nom de naissance\" de votre client"_qs},
        {"no civility", [](TFrmInscrireClient& f) { f.EdCivilite->setCurrentIndex(0); }, u"Vous devez renseigner la civilité de votre client"_qs},
        {"IBAN key", [](TFrmInscrireClient& f) { f.EdIban->setText(u"FR7630006000011234567890188"_qs); },
            u"L'IBAN saisi est incorrect (sa clé de contrôle ne correspond pas), veuillez vérifier votre saisie"_qs},
        {"BIC", [](TFrmInscrireClient& f) { f.EdBic->setText(u"AGRIFRP"_qs); },
            u"Le BIC saisi est incorrect (8 ou 11 caractères attendus), veuillez vérifier votre saisie"_qs},
        {"street number", [](TFrmInscrireClient& f) { f.EdNumeroVoie->setText(u"12 bis"_qs); }, NumeroVoieRefuse},
        {"birth date", [](TFrmInscrireClient& f) { f.EdDateNaissance->setText(u"31/02/1961"_qs); },
            u"La date de naissance de votre client n'est pas une date valide, veuillez vérifier votre saisie"_qs},
    };
    ServeurScripte serveur = Serveur(Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-9")}}));
    Service(serveur);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // A new window for each case, reading the record again, so a field spoiled by one case
        // does not reach the next.
        TFrmInscrireClient f(nullptr, QStringLiteral("C0001"), QStringLiteral("Marie DURAND"));
        f.EdTitulaire->setText(QStringLiteral("Marie DURAND"));
        f.EdIban->setText(QStringLiteral("FR7630006000011234567890189"));
        f.EdBic->setText(QStringLiteral("AGRIFRPP882"));
        // A marker: the record has no such value, so if any case saved before its check stopped
        // it, LIEUDIT would no longer be null at the end.
        f.EdLieuDit->setText(QStringLiteral("Les Granges"));
        c.saisie(f);
        f.ActInscrire->trigger();
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{c.message});
    }
    EXPECT_TRUE(serveur.demandes().isEmpty());
    EXPECT_TRUE(cliSap(u"C0001"_qs, "LIEUDIT").isNull());
}

// The pickers read the add-on's own connection; a country whose births have no commune empties it.
TEST_F(InscrireClientTest, TheBirthPlacePickersFillTheCountryAndTheCommune)
{
    // The 'F' in SAISIE_COMMUNE marks a country whose births are given without a commune; it is
    // what disables the commune's button further down.
    sql(QStringLiteral("INSERT INTO SAP_PAYS_INSEE (COG, LIB_COG, SAISIE_COMMUNE) VALUES ('99109', 'ALLEMAGNE', 'F')"));
    const auto choisir = [&](QPushButton* Bouton, const char* Recherche) {
        // Set up before the click, because the click does not return until the picker has been
        // closed.
        OnNextModal([Recherche](QWidget* modal) {
            auto* choix = qobject_cast<TFrmSelNaissance*>(modal);
            ASSERT_NE(choix, nullptr);
            choix->EdRecherche->setText(QString::fromLatin1(Recherche));
            // Exactly one match is needed, since the picker is validated without choosing a row.
            ASSERT_EQ(choix->QrListe->RecordCount(), 1);
            choix->BtnValider->click();
        });
        Bouton->click();
        ExpectModalStepsDone();
    };
    // The commune is filled first so that choosing the country has something to empty. "valserh"
    // also shows that the search ignores case.
    choisir(fiche->BtnCommuneNaissance, "valserh");
    EXPECT_EQ(fiche->EdCommuneNaissance->text(), QStringLiteral("Valserhône"));
    choisir(fiche->BtnPaysNaissance, "allem");
    EXPECT_EQ(fiche->EdPaysNaissance->text(), QStringLiteral("ALLEMAGNE"));
    EXPECT_FALSE(fiche->BtnCommuneNaissance->isEnabled());
    EXPECT_TRUE(fiche->EdCommuneNaissance->text().isEmpty());

    ServeurScripte serveur = Serveur(Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-9")}}));
    Service(serveur);
    fiche->ActInscrire->trigger();
    ASSERT_EQ(serveur.demandes().size(), 2);
    const QJsonObject corps = QJsonDocument::fromJson(serveur.demandes()[1].value(u"corps"_qs).toString().toUtf8()).object();
    // Compared as a whole object: for a birth abroad the country goes alone, though the record
    // still held department '1' and commune '4' at the start.
    EXPECT_EQ(corps.value(u"lieuNaissance"_qs).toObject(), (QJsonObject{{u"codePaysNaissance"_qs, u"99109"_qs}}));
    EXPECT_EQ(cliSap(u"C0001"_qs, "CODEPAYSNAISSANCE").toString(), QStringLiteral("99109"));
}

// A commune merged since the birth: found at INSEE on the birth date, chosen, and sent as the
// department and the commune's number in it.
TEST_F(InscrireClientTest, RechercherALInseeFillsTheCommuneOfBirthOfTheBirthDate)
{
    // The commune existed from 1956 to 2019, and the birth on 07/04/1961 falls between the two, so
    // it is a valid place of birth although it has since been removed.
    const QJsonObject ancienne{{u"code"_qs, u"01033"_qs}, {u"intitule"_qs, u"Bellegarde-sur-Valserine"_qs},
        {u"intituleSansArticle"_qs, u"Bellegarde-sur-Valserine"_qs}, {u"type"_qs, u"Commune"_qs}, {u"dateCreation"_qs, u"1956-10-19"_qs},
        {u"dateSuppression"_qs, u"2019-01-01"_qs}};
    const QJsonArray jeton{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-8")}})};
    // INSEE and URSSAF each have their own token route; the same answer serves both.
    ServeurScripte serveur({{QStringLiteral("POST /token"), jeton}, {RouteJeton, jeton},
        {QStringLiteral("GET /metadonnees/V1/geo/communes"), QJsonArray{Reponse(200, QJsonArray{ancienne})}},
        {RouteInscription, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-9")}})}}});
    Service(serveur);
    EnregistrerCompteInsee(serveur.adresse(), QStringLiteral("Cle_Consommateur_0123456789AB"), QStringLiteral("Secret_Consommateur_98765432"));
    fiche->EdRechercheInsee->setText(QStringLiteral("Bellegarde"));
    OnNextModal([](QWidget* modal) {
        auto* choix = qobject_cast<TFrmSelection_Aide*>(modal);
        ASSERT_NE(choix, nullptr);
        ASSERT_EQ(choix->QrSelect->RecordCount(), 1);
        choix->ActValider->trigger();
    });
    fiche->BtnRechercherInsee->click();
    ExpectModalStepsDone();
    EXPECT_EQ(fiche->EdCommuneNaissance->text(), QStringLiteral("Bellegarde-sur-Valserine"));
    // The INSEE token and the search. Fatal, because the next line reads the second request.
    ASSERT_EQ(serveur.demandes().size(), 2);
    // The search must be made as of the birth date and not of today, when this commune no longer
    // exists.
    EXPECT_TRUE(serveur.demandes()[1].value(u"chemin"_qs).toString().contains(QStringLiteral("date=1961-04-07")));

    fiche->ActInscrire->trigger();
    // Two more requests, the URSSAF token and the registration, whose body is therefore at index
    // 3.
    ASSERT_EQ(serveur.demandes().size(), 4);
    const QJsonObject corps = QJsonDocument::fromJson(serveur.demandes()[3].value(u"corps"_qs).toString().toUtf8()).object();
    const QJsonObject lieu = corps.value(u"lieuNaissance"_qs).toObject();
    // INSEE's code 01033 is split in two: the department 01 is padded to "001", and the remaining
    // 033 is the commune's number.
    EXPECT_EQ(lieu.value(u"departementNaissance"_qs).toString(), QStringLiteral("001"));
    EXPECT_EQ(lieu.value(u"communeNaissance"_qs).toObject().value(u"codeCommune"_qs).toString(), QStringLiteral("033"));
    EXPECT_EQ(cliSap(u"C0001"_qs, "LIBELLECOMMUNENAISSANCE").toString(), QStringLiteral("Bellegarde-sur-Valserine"));
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty());
}

} // namespace
