// A client's registration with the scripted URSSAF service: the body it receives, what an
// accepted or a refused registration leaves in the database, the log and the messages.

#include "ClientsFixture.h"
#include "DbError.h"
#include "FenetresComplement.h"
#include "InscriptionClient.h"
#include "SelectRows.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace {


// Each test registers client C0001 through inscrire() and then looks at three traces: the request
// the server received (Recu), the rows of SAP_INSCLI_RETOUR (retours) and the log files (Logs).
// SetUp leaves a client without an URSSAF identifier and no log folder, so what is found
// afterwards comes from the test itself.
struct InscriptionClientTest : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this test the
        // code below would go on with a company that may not be open.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("C0001"), QStringLiteral("Marie"), QStringLiteral("DURAND"), QString(), QString());
        // Removes the whole folder, so that the logs of earlier runs do not count in Logs().size()
        // or come first in the list.
        QDir(DossierLogs()).removeRecursively();
    }
    static QString DossierLogs() { return QDir::home().filePath(QStringLiteral("BRENVO-Zozuv-Oridurud")); }
    // The registration logs written so far.
    static QStringList Logs()
    {
        // A folder that does not exist gives an empty list, which is how a test sees that no log
        // was started.
        return QDir(DossierLogs()).entryList({QStringLiteral("log_inscription_client-*.log")}, QDir::Files, QDir::Name);
    }
    // A registration that is accepted as it stands; the cases alter one part of it. Several values
    // are deliberately not in the form the service receives: spaces around the mail address, short
    // codes and a French date.
    static TInscriptionClient Marie()
    {
        TInscriptionClient c;
        c.AdresseMail = QStringLiteral(" marie.durand@example.fr ");
        c.Prenoms = QStringLiteral("Marie");
        c.TelephonePortable = QStringLiteral("0612345678");
        c.NomUsage = QStringLiteral("DURAND");
        c.NomNaissance = QStringLiteral("LEFÈVRE");
        // Padded to three characters when sent: "001".
        c.DepartementNaissance = QStringLiteral("1");
        // Day first: sent as 1961-04-07T00:00:00Z, so swapping day and month would show.
        c.DateNaissance = QStringLiteral("07/04/1961");
        c.LibelleCommuneNaissance = QStringLiteral("Ambérieu-en-Bugey");
        // Padded to three characters, "004", while the commune of the address below is padded to
        // five: "1004" becomes "01004".
        c.CodeCommuneNaissance = QStringLiteral("4");
        c.CodePaysNaissance = QStringLiteral("99100");
        c.Titulaire = QStringLiteral("Marie DURAND");
        c.Iban = QStringLiteral("FR7630006000011234567890189");
        c.Bic = QStringLiteral("AGRIFRPP882");
        c.Civilite = QStringLiteral("2");
        c.CodePostal = QStringLiteral("01500");
        c.LibelleCommune = QStringLiteral("Ambérieu-en-Bugey");
        c.NumeroVoie = QStringLiteral("12");
        c.LibelleVoie = QStringLiteral("de la Gare");
        c.CodeTypeVoie = QStringLiteral("R");
        c.CodePays = QStringLiteral("99350"); // never sent
        c.CodeCommune = QStringLiteral("1004");
        return c;
    }
    // Gives the identifier returned by URSSAF, or an empty string when the service lists its
    // errors. EAbort comes out when the input is refused before sending or the answer cannot be
    // used.
    QString inscrire(ServeurScripte& Serveur, const TInscriptionClient& Client)
    {
        return incrireclient(Service(Serveur), QStringLiteral("C0001"), QStringLiteral("jeton-5"), Client);
    }
    // Reads the first request only, and gives an empty object if none arrived. Parsing loses the
    // order and spacing of the members, so a test on those has to compare the raw text.
    static QJsonObject Recu(const ServeurScripte& Serveur)
    {
        return QJsonDocument::fromJson(Serveur.demandes().value(0).value(u"corps"_qs).toString().toUtf8()).object();
    }
    // Tests pick columns by position: 0 and 1 are the attempt and the line in it, 2 the date, 3
    // and 4 the status and its text, 5 to 7 the error, 8 the body kept. Adding a column in the
    // middle would shift them all.
    QList<QVariantList> retours()
    {
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT ID, ORDER_ID, DATE_DDE_INSCRIPTION, STATUT_RETOUR, STATUT_RETOUR_LIB, CODE_MESSAGE_ERREUR, MESSAGE_ERREUR, "
                           "DESCRIPTION, DATA_SEND FROM SAP_INSCLI_RETOUR WHERE CLI_CODE = 'C0001' ORDER BY ID, ORDER_ID"));
    }
};

TEST_F(InscriptionClientTest, TheBodyIsSentCompactInTheServicesOrderWithItsCodesPadded)
{
    ServeurScripte serveur(Routes(RouteInscription, Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-77")}})));
    EXPECT_EQ(inscrire(serveur, Marie()), QStringLiteral("urssaf-77"));
    ASSERT_EQ(serveur.demandes().size(), 1);
    const QJsonObject demande = serveur.demandes().first();
    EXPECT_EQ(demande.value(u"entetes"_qs).toObject().value(u"authorization"_qs).toString(), QStringLiteral("Bearer jeton-5"));
    EXPECT_EQ(demande.value(u"corps"_qs).toString(),
        QStringLiteral("{\"adresseMail\":\"marie.durand@example.fr\",\"adressePostale\":{\"codeCommune\":\"01004\",\"codePays\":\"99100\","
                       "\"codePostal\":\"01500\",\"codeTypeVoie\":\"R\",\"complement\":\"\",\"lettreVoie\":\"\",\"libelleVoie\":\"de la Gare\","
                       "\"lieuDit\":\"\",\"numeroVoie\":12,\"libelleCommune\":\"Amb\\u00e9rieu-en-Bugey\"},\"civilite\":\"2\","
                       "\"coordonneeBancaire\":{\"bic\":\"AGRIFRPP882\",\"iban\":\"FR7630006000011234567890189\",\"titulaire\":\"Marie DURAND\"},"
                       "\"dateNaissance\":\"1961-04-07T00:00:00Z\",\"lieuNaissance\":{\"codePaysNaissance\":\"99100\",\"communeNaissance\":"
                       "{\"codeCommune\":\"004\",\"libelleCommune\":\"Amb\\u00e9rieu-en-Bugey\"},\"departementNaissance\":\"001\"},"
                       "\"nomNaissance\":\"LEF\\u00c8VRE\",\"nomUsage\":\"DURAND\",\"numeroTelephonePortable\":\"0612345678\",\"prenoms\":\"Marie\"}"));
}

TEST_F(InscriptionClientTest, CodesNumbersAndABirthAbroadAsTheServiceWantsThem)
{
    // saisie alters the valid client, and chemin says where in the received body to look for
    // attendu.
    struct Cas {
        const char* nom;
        std::function<void(TInscriptionClient&)> saisie;
        const char* chemin; // member path, "/"-separated
        QJsonValue attendu;
    };
    // Padding only lengthens: "56" becomes "056" and "2A" becomes "02A", but "971" is already
    // three long and "123456" is not cut to five. A blank code stays empty instead of becoming a
    // row of zeros. The street number is trimmed and sent as a number, or as an empty string when
    // there is none.
    const Cas cas[] = {
        {"birth commune 56", [](TInscriptionClient& c) { c.CodeCommuneNaissance = u"56"_qs; }, "lieuNaissance/communeNaissance/codeCommune", u"056"_qs},
        {"department 2A", [](TInscriptionClient& c) { c.DepartementNaissance = u"2A"_qs; }, "lieuNaissance/departementNaissance", u"02A"_qs},
        {"department 971 stays", [](TInscriptionClient& c) { c.DepartementNaissance = u"971"_qs; }, "lieuNaissance/departementNaissance", u"971"_qs},
        {"a longer code is not cut", [](TInscriptionClient& c) { c.CodeCommune = u"123456"_qs; }, "adressePostale/codeCommune", u"123456"_qs},
        {"empty commune code", [](TInscriptionClient& c) { c.CodeCommune = u" "_qs; }, "adressePostale/codeCommune", u""_qs},
        {"empty street number", [](TInscriptionClient& c) { c.NumeroVoie = QString(); }, "adressePostale/numeroVoie", u""_qs},
        {"street number 7", [](TInscriptionClient& c) { c.NumeroVoie = u" 7 "_qs; }, "adressePostale/numeroVoie", 7},
        {"born abroad", [](TInscriptionClient& c) {
             // Marie's department is left filled on purpose. The whole lieuNaissance is compared,
             // so it must hold the country alone, without the department or an empty commune.
             c.CodePaysNaissance = u"99350"_qs;
             c.CodeCommuneNaissance.clear();
         },
            "lieuNaissance", QJsonObject{{QStringLiteral("codePaysNaissance"), QStringLiteral("99350")}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurScripte serveur(Routes(RouteInscription, Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-77")}})));
        TInscriptionClient client = Marie();
        c.saisie(client);
        inscrire(serveur, client);
        QJsonValue valeur = Recu(serveur);
        // Goes down one level for each name. A missing member ends as an undefined value, which
        // differs from the empty string some cases expect.
        for (const QString& membre : QString::fromLatin1(c.chemin).split(QLatin1Char('/')))
            valeur = valeur.toObject().value(membre);
        // The type counts as well: the number 7 is not equal to the text "7".
        EXPECT_EQ(valeur, c.attendu);
    }
}

TEST_F(InscriptionClientTest, AStreetNumberThatIsNotANumberIsRefusedBeforeAnythingIsSent)
{
    // "-3" and "1.5" are there because a general number parser would take them, although neither
    // can be a street number.
    for (const char* numero : {"12 bis", "12B", "-3", "1.5"}) {
        SCOPED_TRACE(numero);
        messages.clear();
        ServeurScripte serveur(Routes(RouteInscription, Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-77")}})));
        TInscriptionClient client = Marie();
        client.NumeroVoie = QString::fromLatin1(numero);
        // The user is told first and the call is then abandoned by the exception, so nothing after
        // it in the registration runs.
        EXPECT_THROW(inscrire(serveur, client), EAbort);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{NumeroVoieRefuse});
        EXPECT_TRUE(serveur.demandes().isEmpty());
    }
    // Checked once after the loop, for the four refusals together: the number is checked before
    // the log is opened and before a row is written.
    EXPECT_TRUE(Logs().isEmpty());
    EXPECT_TRUE(retours().isEmpty());
    EXPECT_TRUE(cliSap(u"C0001"_qs, "ID_CLIENT_URSSAF").isNull());
}

TEST_F(InscriptionClientTest, AnAcceptedRegistrationStoresTheIdentifierAndItsAnswerRowWithTheBankDetailsMasked)
{
    ServeurScripte serveur(Routes(RouteInscription, Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-77")}}, u"OK"_qs)));
    EXPECT_EQ(inscrire(serveur, Marie()), QStringLiteral("urssaf-77"));
    EXPECT_EQ(cliSap(u"C0001"_qs, "ID_CLIENT_URSSAF").toString(), QStringLiteral("urssaf-77"));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info),
        QStringList{QStringLiteral("L'inscription de votre client a été réalisée avec succès, vous pouvez l'informer qu'il va recevoir un courriel "
                                   "pour valider son inscription")});
    const QList<QVariantList> lignes = retours();
    ASSERT_EQ(lignes.size(), 1);
    // Column 2, the date of the request, is left out since it changes with each run.
    EXPECT_EQ(lignes[0].mid(0, 2), (QVariantList{1, 1}));
    // The status text "OK" is the one scripted in the answer; the three error columns stay empty
    // on success.
    EXPECT_EQ(lignes[0].mid(3, 5), (QVariantList{200, QStringLiteral("OK"), QString(), QString(), QString()}));
    const QString envoye = lignes[0][8].toString();
    // The last four characters are kept: AGRIFRPP882 becomes seven stars and P882. The copy kept
    // is indented with CRLF line ends, unlike the compact body that was sent.
    const QString masques = QStringLiteral("  \"bic\": \"*******P882\",\r\n  \"iban\": \"***********************0189\",\r\n");
    EXPECT_TRUE(envoye.contains(masques)) << envoye.toStdString();
    // Fatal, because first() needs a file in the list.
    ASSERT_EQ(Logs().size(), 1);
    const QString journal = TexteJournal(QDir(DossierLogs()).filePath(Logs().first()));
    EXPECT_TRUE(journal.contains(QStringLiteral(" DEBUT DU TRAITEMENT D'INSCRIPTION DU CLIENTS\r\n")));
    EXPECT_TRUE(journal.contains(masques));
    // The masked text being present does not prove the clear one is absent; this and the next line
    // look for the start of the BIC and of the IBAN anywhere in the log.
    EXPECT_FALSE(journal.contains(QStringLiteral("AGRIFRPP")));
    EXPECT_FALSE(journal.contains(QStringLiteral("FR763000")));
}

TEST_F(InscriptionClientTest, ARefusedRegistrationKeepsEachErrorUnderOneNumberWithItsAdviceInTheLog)
{
    // Takes number 1 for this client, so the new attempt must be numbered 2.
    inserer(QStringLiteral("SAP_INSCLI_RETOUR"), {{u"CLI_CODE"_qs, u"C0001"_qs}, {u"ID"_qs, 1}, {u"ORDER_ID"_qs, 1}}); // an earlier attempt
    // Two shapes of error: a code that has its own advice with text throughout, and one without
    // advice whose description is a number.
    const QJsonArray erreurs{
        QJsonObject{{u"code"_qs, u"ERR_DGFIP_R2P_INCONNU"_qs}, {u"message"_qs, u"Particulier inconnu"_qs}, {u"description"_qs, u"Non identifié"_qs}},
        QJsonObject{{u"code"_qs, u"ERR_FORMAT"_qs}, {u"message"_qs, u"Format"_qs}, {u"description"_qs, 12}},
    };
    ServeurScripte serveur(Routes(RouteInscription, Reponse(400, erreurs, u"Bad Request"_qs)));
    QStringList vu;
    // Stands in for the window that shows the log and notes what it was asked to open. It is
    // shared and holds a reference to vu, so it has to be reset before vu goes out of scope.
    FenetresComplement::AfficherJournal = [&vu](const QString& Fichier, const QString& Titre) { vu << QFileInfo(Fichier).fileName() << Titre; };
    messages.answer(true);
    EXPECT_EQ(inscrire(serveur, Marie()), QString());
    FenetresComplement::AfficherJournal = nullptr;
    EXPECT_EQ(vu, (QStringList{Logs().value(0), TitreErreursInscription}));
    EXPECT_TRUE(cliSap(u"C0001"_qs, "ID_CLIENT_URSSAF").isNull());
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::InfoAsk),
        QStringList{QStringLiteral("Le service API Urssaf indique des erreurs, voulez-vous les visualiser")});
    const QList<QVariantList> lignes = retours();
    ASSERT_EQ(lignes.size(), 3);
    // Both errors share attempt number 2 and are told apart by ORDER_ID, 1 then 2, in the order
    // the service listed them. They also bear the same date.
    EXPECT_EQ(lignes[1].mid(0, 2), (QVariantList{2, 1}));
    EXPECT_EQ(lignes[2].mid(0, 2), (QVariantList{2, 2}));
    EXPECT_EQ(lignes[1][2], lignes[2][2]);
    // Values are stored in their JSON form: texts keep their quotes, while the numeric description
    // of the second error is a plain 12.
    EXPECT_EQ(lignes[1].mid(3, 5),
        (QVariantList{400, u"Bad Request"_qs, u"\"ERR_DGFIP_R2P_INCONNU\""_qs, u"\"Particulier inconnu\""_qs, u"\"Non identifié\""_qs}));
    EXPECT_EQ(lignes[2].mid(5, 3), (QVariantList{u"\"ERR_FORMAT\""_qs, u"\"Format\""_qs, u"12"_qs}));
    const QString journal = TexteJournal(QDir(DossierLogs()).filePath(Logs().value(0)));
    // Each error is written as code, message and description, followed by its advice if it has
    // one: two more lines for ERR_DGFIP_R2P_INCONNU, none for ERR_FORMAT.
    EXPECT_TRUE(journal.endsWith(QStringLiteral(
        "\"ERR_DGFIP_R2P_INCONNU\"\r\n\"Particulier inconnu\"\r\n\"Non identifié\"\r\n"
        "\"Les données saisies \"Civilité\", \"Nom de naissance\", \"Nom d'usage\", \"Prénom(s)\", \"Date de naissance\", \"Pays de naissance\" et "
        "\"Commune de naissance\" n'ont pas permis aux services fiscaux d'identifier votre client particulier.\"\r\n"
        "\"Vérifier les données avec votre client ou demander lui de contacter son centre des impôts afin qu'il puisse vous indiquer les éléments "
        "par lesquels il est connu de l'administration fiscale.\"\r\n"
        "\"ERR_FORMAT\"\r\n\"Format\"\r\n12\r\n")))
        << journal.toStdString();
}

TEST_F(InscriptionClientTest, AnErrorWithoutItsDescriptionIsToldAndNothingIsStored)
{
    // The first error is complete and could have been stored. It must not be, because the second
    // has no description: the list is taken whole or not at all.
    const QJsonArray erreurs{
        QJsonObject{{u"code"_qs, u"ERR_CONTACT"_qs}, {u"message"_qs, u"Contact"_qs}, {u"description"_qs, u"Déjà utilisé"_qs}},
        QJsonObject{{u"code"_qs, u"ERR_X"_qs}, {u"message"_qs, u"Sans description"_qs}},
    };
    ServeurScripte serveur(Routes(RouteInscription, Reponse(500, erreurs, u"Internal Server Error"_qs)));
    EXPECT_THROW(inscrire(serveur, Marie()), EAbort);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{UrssafIllisible});
    EXPECT_TRUE(retours().isEmpty());
}

} // namespace

namespace {

TEST(CoordonneesBancaires, TheIbanKeyAndTheBicShape)
{
    // The key is a remainder: with the first four characters moved to the end and letters turned
    // into numbers (F is 15, R is 27), 30006000011234567890189152776 leaves 1 when divided by 97.
    // Ending the account part in 8 instead of 9 leaves 71. Spaces and lower case are accepted; a
    // missing digit, a missing country and an empty text are not.
    const std::pair<const char*, bool> ibans[] = {{"FR7630006000011234567890189", true}, {"fr76 3000 6000 0112 3456 7890 189", true},
        {"DE89370400440532013000", true}, {"GB82WEST12345698765432", true}, {"FR7630006000011234567890188", false},
        {"FR763000600001123456789018", false}, {"7630006000011234567890189", false}, {"", false}};
    for (const auto& [iban, valide] : ibans)
        EXPECT_EQ(IbanValide(QString::fromLatin1(iban)), valide) << iban;
    // Eight or eleven characters, in either case: the refused ones have seven and ten, and the
    // last has a digit among its first four letters.
    const std::pair<const char*, bool> bics[] = {
        {"AGRIFRPP882", true}, {"agrifrpp", true}, {"AGRIFRP", false}, {"AGRIFRPP88", false}, {"AGR1FRPP882", false}};
    for (const auto& [bic, valide] : bics)
        EXPECT_EQ(BicValide(QString::fromLatin1(bic)), valide) << bic;
}

} // namespace
