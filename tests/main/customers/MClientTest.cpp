// The customer data module on a real database: the code of a new customer, the one-transaction
// save of the customer with its satellites, what follows the head office, and the
// personal-services row.
#include "ClientsFixture.h"

#include "ModalDriver.h"
#include "RegistreRempli.h"

#include <QLineEdit>
#include <QTest>

namespace {

struct Client : ClientsFixture {
    // The follow-ups of CL001 open, with a new one written under that type and state.
    TSQuery& SuiviAjoute(const QString& Resume, int Type, int Statut)
    {
        md->TblClient.Open();
        TSQuery& suivis = md->TblSuiviCli;
        // The query is limited to one customer by this parameter, so it is set before Open.
        suivis.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
        suivis.Open();
        suivis.Append();
        suivis.FieldByName(QStringLiteral("CLI_RESUME")).SetAsString(Resume);
        suivis.FieldByName(QStringLiteral("CLI_TYPE_SUIVI")).SetAsInteger(Type);
        suivis.FieldByName(QStringLiteral("STATUS")).SetAsInteger(Statut);
        suivis.Post();
        // The module's own query, left open, so a caller can go on adding to it or reopen it.
        return suivis;
    }
};

QString Code(TMdClient& m)
{
    return m.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
}

} // namespace

TEST_F(Client, ANewCustomerTakesTheNextAutomaticCode)
{
    struct Cas {
        std::vector<const char*> stockes;
        const char* attendu;
    };
    // An empty table starts at CL001. With CL007 and CLX12 the next code is CL008: CLX12 comes
    // last in text order, but what follows its "CL" is not a number, so it must not be taken for
    // the highest code.
    const Cas cas[] = {{{}, "CL001"}, {{"CL007", "CLX12"}, "CL008"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        sql(QStringLiteral("DELETE FROM CLIENT"));
        for (const char* code : c.stockes)
            sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE) VALUES (:C)"), {{QStringLiteral("C"), QString::fromLatin1(code)}});
        // The rows were changed directly in SQL, so the query is reopened for each case.
        md->TblClient.Close();
        md->TblClient.Open();
        md->TblClient.Append();
        EXPECT_EQ(Code(*md), QString::fromLatin1(c.attendu));
        EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("ACTIF")).AsString(), QStringLiteral("T"));
        // Drops the unsaved customer, so the next case can empty the table and start again.
        md->TblClient.Cancel();
    }
}

TEST_F(Client, CustomersCreatedPastTheCodeWidthTakeTheCodesThatFollow)
{
    client(QStringLiteral("CL999"), QStringLiteral("ANCIEN"));
    // CL999 fills five characters and CL1000 needs six. In text order CL1000 comes before CL999,
    // so a search for the highest code as text would offer CL1000 a second time; the second pass
    // catches that.
    for (const QString& attendu : {QStringLiteral("CL1000"), QStringLiteral("CL1001")}) {
        SCOPED_TRACE(attendu.toStdString());
        nouveauClient(QStringLiteral("NOUVEAU ") + attendu);
        // The card shows the code it will be saved under.
        EXPECT_EQ(Code(*md), attendu);
        ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC FROM CLIENT WHERE CLI_CODE = :C"), {{QStringLiteral("C"), attendu}}).toString(),
            QStringLiteral("NOUVEAU ") + attendu);
    }
}

TEST_F(Client, ClosingTheManualCodeWindowGivesUpTheCreation)
{
    const TRegistreRempli registre;
    // With this setting Append itself opens the window that asks for the code, so the handler must
    // be ready before the call.
    ParamGeneraux->SetSaiManCLICode(true);
    md->TblClient.Open();
    OnNextModal([](QWidget* fenetre) {
        auto* edit = fenetre->findChild<QLineEdit*>(QStringLiteral("EdCodeCli"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("CL"));
        // "CL" is already in the box and five characters are allowed, which leaves three to type.
        EXPECT_EQ(edit->maxLength(), 5);
        PressKey(fenetre, Qt::Key_Escape);
    });
    // Escape makes Append fail with EAbort. The query must then be back in browse state and empty,
    // with no half-created customer left in it.
    EXPECT_THROW(md->TblClient.Append(), EAbort);
    EXPECT_EQ(md->TblClient.State(), dsBrowse);
    EXPECT_TRUE(md->TblClient.IsEmpty());

    OnNextModal([](QWidget* fenetre) {
        // The keys are added after the "CL" already there, giving CLA12.
        QTest::keyClicks(fenetre->findChild<QLineEdit*>(QStringLiteral("EdCodeCli")), QStringLiteral("A12"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    md->TblClient.Append();
    EXPECT_EQ(Code(*md), QStringLiteral("CLA12"));
}

TEST_F(Client, SavingWritesTheCustomerAndItsSatellitesInOneTransaction)
{
    nouveauClient();
    // These calls fill fields in the module; the telephone row reaches the database with
    // enregistrer below, together with the customer.
    texte(md->TblCliTel, "CLI_PREF_TEL", QStringLiteral("+33"));
    texte(md->TblCliTel, "CLI_TEL_FIXE", QStringLiteral("240000000"));
    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    const ParametresSql code = {{QStringLiteral("C"), QStringLiteral("CL001")}};
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC FROM CLIENT WHERE CLI_CODE = :C"), code).toString(), QStringLiteral("DUPONT"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_VILLE FROM CLI_ADR_SIEGE WHERE CLI_CODE = :C"), code).toString(), QStringLiteral("PARIS"));
    // Billing and delivery follow the head office.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_VILLE_FACT FROM CLI_ADR_FACT WHERE CLI_CODE = :C"), code).toString(), QStringLiteral("PARIS"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_TEMPS_TRAJET FROM CLI_ADR WHERE CLI_CODE = :C"), code).toString(), QStringLiteral("Non calculé"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_TEL_FIXE FROM CLI_TEL WHERE CLI_CODE = :C"), code).toString(), QStringLiteral("240000000"));
    // Not a personal-services customer: no CLI_SAP row.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_SAP WHERE CLI_CODE = :C"), code).toInt(), 0);
    // Read from the module and not from the table: the label of the legal form must still be
    // available on the record after saving.
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("LIB_CIV")).AsString(), QStringLiteral("Société à responsabilité limitée"));
}

TEST_F(Client, ATypedCodeTakenMeanwhileIsRefusedWithNothingWrittenAndTheEntryKept)
{
    const TRegistreRempli registre;
    ParamGeneraux->SetSaiManCLICode(true);
    // nouveauClient opens the code window, so the handler that types CLA12 comes first.
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(fenetre->findChild<QLineEdit*>(QStringLiteral("EdCodeCli")), QStringLiteral("A12"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    nouveauClient();
    // Another workstation takes the code meanwhile: the customer row, written last, fails.
    sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CLA12', 'AUTRE')"));
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La création de l'enregistrement suivant a échoué car le code saisi existe déjà\n\nCLI_CODE : CLA12")});
    // The address rows are written before the customer row that fails, so finding none shows that
    // the transaction was undone as a whole.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_ADR_SIEGE WHERE CLI_CODE = 'CLA12'")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_ADR_FACT WHERE CLI_CODE = 'CLA12'")).toInt(), 0);

    // The user frees the code and saves again: everything typed is still there.
    sql(QStringLiteral("DELETE FROM CLIENT WHERE CLI_CODE = 'CLA12'"));
    // No handler is prepared this time: the second save must reuse the typed code without asking
    // for it again.
    ASSERT_TRUE(enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC FROM CLIENT WHERE CLI_CODE = 'CLA12'")).toString(), QStringLiteral("DUPONT"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ADR1 FROM CLI_ADR_SIEGE WHERE CLI_CODE = 'CLA12'")).toString(), QStringLiteral("1 rue de la Paix"));
}

TEST_F(Client, TheHeadOfficeTownIsFollowedOnlyByTheAddressesWithoutTheirOwn)
{
    nouveauClient();
    // Both addresses still follow the head office here, so the change of town shows in each of
    // them before any save.
    texte(md->TblCliAdrSiege, "CLI_VILLE", QStringLiteral("LYON"));
    EXPECT_EQ(md->TblCliAdrFact.FieldByName(QStringLiteral("CLI_VILLE_FACT")).AsString(), QStringLiteral("LYON"));
    EXPECT_EQ(md->TblCliAdr.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("LYON"));

    // 1 gives billing an address of its own. When the head office moves to LILLE, billing keeps
    // LYON and delivery, which still follows, takes LILLE.
    md->TblClient.FieldByName(QStringLiteral("CLI_ADR_FACT")).SetAsInteger(1);
    texte(md->TblCliAdrSiege, "CLI_VILLE", QStringLiteral("LILLE"));
    EXPECT_EQ(md->TblCliAdrFact.FieldByName(QStringLiteral("CLI_VILLE_FACT")).AsString(), QStringLiteral("LYON"));
    EXPECT_EQ(md->TblCliAdr.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("LILLE"));
}

TEST_F(Client, TheUrssafIdentifierShowsNonInscritWhileEmpty)
{
    nouveauClient();
    TField& id = md->TblcliSAP.FieldByName(QStringLiteral("ID_CLIENT_URSSAF"));
    EXPECT_EQ(id.DisplayText(), QStringLiteral("Non inscrit"));
    // An edit box sends back the text it displays. "Non inscrit" must be stored as an empty value,
    // or leaving the field untouched would record the words as an identifier.
    id.SetText(QStringLiteral("Non inscrit"));
    EXPECT_EQ(id.AsString(), QString());
    id.SetText(QStringLiteral("abc-123"));
    EXPECT_EQ(id.AsString(), QStringLiteral("abc-123"));
}

TEST_F(Client, APrivatePersonLosesItsSiretAndVatNumber)
{
    CarteEnregistree carte;
    // The module tells its view whether the SIRET and VAT fields apply; this one keeps the last
    // answer in siretTva.
    md->Vue = &carte;
    nouveauClient();
    texte(md->TblClient, "SIRET", QStringLiteral("73282932000074"));
    // The SIRET is filled in first, so that the switch to PP has something to erase. Going back to
    // a company form turns the fields on again.
    texte(md->TblClient, "COD_CIV", QStringLiteral("PP"));
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("SIRET")).AsString(), QString());
    EXPECT_FALSE(carte.siretTva);
    texte(md->TblClient, "COD_CIV", QStringLiteral("SAS"));
    EXPECT_TRUE(carte.siretTva);
}

TEST_F(Client, AContactIsCheckedBeforeItIsKept)
{
    struct Cas {
        // -1 leaves the civility unset, which is not the same as storing a value.
        int civilite;
        const char* nom;
        const char* mail;
        const char* prefTel;
        const char* tel;
        const char* prefPort;
        const char* port;
        const char* envoi;
        const char* message; // empty: accepted
        const char* focus;
    };
    // Each refused case passes the checks of those before it and fails on one point. A lone space
    // counts as no name, and "paul@exemple" lacks a full domain. "0612345678" has ten digits where
    // +33 wants nine, yet it is accepted in the last case under +32. "512345678" has the right
    // length but starts with 5.
    const Cas cas[] = {
        {-1, "", "", "", "", "", "", "F", "Le champ <B>CIVILITE</B> est obligatoire", "RgCivilite"},
        {1, " ", "", "", "", "", "", "F", "Le champ \"<B>INTERLOCUTEUR</B>\" est obligatoire", "EdInterlocuteur"},
        {1, "Paul", "paul@exemple", "", "", "", "", "F", "Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie",
            "EdCliMail"},
        {1, "Paul", "", "33", "240000000", "", "", "F", "Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie",
            "EdTelPref"},
        {1, "Paul", "", "+33", "0612345678", "", "", "F",
            "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdCliTel"},
        {1, "Paul", "", "", "", "+33", "512345678", "F",
            "Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie", "EdCliPort"},
        {1, "Paul", "", "", "", "", "", "T",
            "Si vous cochez la case \"destinataire devis/factures par mail\", vous devez saisir une adresse e-mail pour ce contact", "EdCliMail"},
        {1, "Paul", "paul@exemple.fr", "+32", "0612345678", "+33", "612345678", "T", "", ""},
    };
    nouveauClient();
    CarteEnregistree fenetre;
    md->VueSaisie = &fenetre;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        messages.clear();
        // The list of focused controls is emptied too, so each case is judged on its own.
        fenetre.controles.clear();
        TSQuery& contact = md->TblContactCli;
        contact.Append();
        if (c.civilite >= 0)
            contact.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(c.civilite);
        // Empty texts are written as well, so the checks meet empty fields as a user would leave
        // them.
        const std::pair<const char*, const char*> valeurs[] = {{"CLI_INTERLOCUTEUR", c.nom}, {"CLI_MAIL", c.mail}, {"CLI_PREF_TEL", c.prefTel},
            {"CLI_TEL", c.tel}, {"CLI_PREF_PORT", c.prefPort}, {"CLI_PORT", c.port}, {"ENVOI_FACT", c.envoi}};
        for (const auto& [champ, v] : valeurs)
            contact.FieldByName(QString::fromLatin1(champ)).SetAsString(QString::fromUtf8(v));
        if (*c.message) {
            EXPECT_THROW(contact.Post(), EAbort);
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
            // Comparing the whole list means that one control receives the focus, the one the
            // message is about.
            EXPECT_EQ(fenetre.controles, QStringList{QStringLiteral("/") + QString::fromLatin1(c.focus)});
            // The refused contact is still being entered; it is dropped so that the next Append
            // starts on a new record.
            contact.Cancel();
        } else {
            contact.Post();
            EXPECT_TRUE(messages.calls().empty());
        }
    }
}

TEST_F(Client, AFollowUpIsWrittenAloneWithANumberPastSixteenBits)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    // A follow-up brought by an import from a previous edition, beyond what 16 bits hold.
    sql(QStringLiteral("INSERT INTO CLI_SUIV (ID, CLI_CODE, CLI_RESUME) VALUES (40000, 'CL001', 'Ancien')"));
    TSQuery& suivis = SuiviAjoute(QStringLiteral("Appel"), 1, 0);
    // One more than the highest number stored. A signed 16-bit integer stops at 32767, and 40001
    // cut to that size would read -25535. The row is found without saving the customer, since Post
    // writes a follow-up by itself.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM CLI_SUIV WHERE CLI_RESUME = 'Appel'")).toInt(), 40001);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_SUIV_FACT FROM CLI_SUIV WHERE CLI_RESUME = 'Appel'")).toString(), QStringLiteral("F"));

    // A follow-up without a type is refused before anything is written.
    suivis.Append();
    suivis.FieldByName(QStringLiteral("CLI_RESUME")).SetAsString(QStringLiteral("Sans type"));
    EXPECT_THROW(suivis.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Type Suivi</B>\" est obligatoire")});
}

TEST_F(Client, AFollowUpTakesATypeAndAStatePastSixteenBits)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    sql(QStringLiteral("INSERT INTO SUIVI (ID, SUIVI) VALUES (40000, 'Salon')"));
    sql(QStringLiteral("INSERT INTO STATUT (ID, STATUT) VALUES (70000, 'Relance')"));
    // 70000 is beyond even an unsigned 16-bit number: cut to that size it would become 4464 and
    // point to another state.
    TSQuery& suivis = SuiviAjoute(QStringLiteral("Rencontre"), 40000, 70000);

    // Reopening reads the row from the database again, so the labels come from the SUIVI and
    // STATUT tables through the stored numbers, not from what was just typed.
    suivis.Close();
    suivis.Open();
    EXPECT_EQ(suivis.FieldByName(QStringLiteral("SUIVI")).AsString(), QStringLiteral("Salon"));
    EXPECT_EQ(suivis.FieldByName(QStringLiteral("STATUT")).AsString(), QStringLiteral("Relance"));
    EXPECT_EQ(suivis.FieldByName(QStringLiteral("CLI_TYPE_SUIVI")).AsInteger(), 40000);
    EXPECT_TRUE(messages.calls().empty());
}
