// The save check of a customer: the order of the checks, the addresses it completes, the
// personal-services identity with the library's checks, the duplicate warnings.
#include "ClientsFixture.h"

#include "UClasses.h"

namespace {

// Checks what VerifierSaisieClient refuses, with which message, and to which control it sends the
// user. SetUp starts a new customer that passes the check and attaches a recording view to the
// data module; the tests then spoil fields and call refuse, or save to see what reaches the
// database. Edits accumulate on the same open record within a test, so a fault has to be repaired
// before the next one can be reported. Messages and visited controls pile up in two recorders,
// which refuse empties before it runs the check.
struct Verification : ClientsFixture {
    // Takes the place of the card on screen: it records the controls the module sends the user to,
    // and holds the title choice that the check reads.
    CarteEnregistree carte;

    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The view is attached through md, so the base SetUp has to come first.
        md->Vue = &carte;
        nouveauClient();
    }

    // The check refuses with this one message and takes the user to the control.
    void refuse(const QString& message, const QString& controle)
    {
        // Setting a field can itself raise a message, so both recorders are emptied here and hold
        // only what the check below produces.
        messages.clear();
        carte.controles.clear();
        // The check stops by throwing EAbort at the first fault. That is why exactly one message
        // and one control are expected, even when several fields are wrong.
        EXPECT_THROW(md->VerifierSaisieClient(), EAbort);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{message});
        EXPECT_EQ(carte.controles, QStringList{controle});
    }

    // A personal-services customer whose identity passes every check.
    void clientSAP()
    {
        // Some tests call this method several times on one database. UPDATE OR INSERT with
        // MATCHING updates the existing 44000 NANTES row instead of adding a second one.
        sql(QStringLiteral("UPDATE OR INSERT INTO CODE_POSTAUX (CODE_POSTAL, VILLE, PAYS, CODE_INSEE) VALUES ('44000', 'NANTES', 'FR', '44109') "
                           "MATCHING (CODE_POSTAL, VILLE)"));
        TSQuery& sap = md->TblcliSAP;
        // The names use the special characters that are allowed: a space in "Le Gall", an
        // apostrophe and a hyphen in "D'Arc-Martin". The postcode and town repeat the pair stored
        // above, which the check looks up. LETTREVOIE is not in the list, so a value put there by
        // a test survives the next call.
        const std::pair<const char*, const char*> valeurs[] = {{"ACTIF", "T"}, {"NOMNAISSANCE", "Le Gall"}, {"NOMUSAGE", "D'Arc-Martin"},
            {"PRENOMS", "Jean Loïc"}, {"TELEPHONEPORTABLE", "0612345678"}, {"ADRESSEMAIL", "jean.legall@exemple.fr"}, {"NUMEROVOIE", "12"},
            {"LIBELLEVOIE", "des Lilas"}, {"CODEPOSTAL", "44000"}, {"LIBELLECOMMUNE", "NANTES"}};
        for (const auto& [champ, v] : valeurs)
            texte(sap, champ, QString::fromUtf8(v));
        // Set apart from the table, which carries text only. The empty QTime gives midnight.
        sap.FieldByName(QStringLiteral("DATENAISSANCE")).SetAsDateTime(QDateTime(QDate(1980, 5, 17), QTime()));
        // The title lives in the view, not in the dataset, so it has to be restored separately.
        // The value -1 stands for no choice and is refused.
        carte.civilite = 1;
    }
};

// The placeholder takes the label shown to the user, which for some fields is the bare column
// name, such as COD_CIV.
const QString Obligatoire = QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire");

} // namespace

TEST_F(Verification, AnEmptyLegalCategoryIsRefusedFirst)
{
    // Three faults are present at once: no legal category, no company name and a telephone prefix
    // without its +. Only the category is reported. Once it is filled in, the name comes next,
    // while the prefix is still wrong and still unreported.
    texte(md->TblClient, "COD_CIV", QString());
    texte(md->TblClient, "CLI_RAISOC", QString());
    texte(md->TblCliTel, "CLI_PREF_TEL", QStringLiteral("33"));
    refuse(Obligatoire.arg(QStringLiteral("COD_CIV")), QStringLiteral("AdvGeneral/EdCatJur"));
    texte(md->TblClient, "COD_CIV", QStringLiteral("SARL"));
    refuse(Obligatoire.arg(QStringLiteral("CLI_RAISOC")), QStringLiteral("AdvGeneral/EdRaisoc"));
}

// What the card refuses is never stored, so never printed on an invoice.
TEST_F(Verification, TheSiretAndVatNumberAreCheckedAsTheCompanysOwnAre)
{
    texte(md->TblClient, "SIRET", QStringLiteral("12345"));
    refuse(QStringLiteral("Le numéro de SIRET doit faire 14 caractères"), QStringLiteral("AdvGeneral/EdSIRET"));
    // Fourteen digits, so the SIRET passes and the next refusal can only come from the VAT number.
    texte(md->TblClient, "SIRET", QStringLiteral("73282932000074"));
    // The first two letters are read as a country code, and "no" is not one of the European
    // Union's.
    texte(md->TblClient, "NUM_TVA_INTRA", QStringLiteral("nonsense!"));
    refuse(QStringLiteral("Le numéro de TVA intracommunautaire doit commencer par le code d'un pays de l'Union européenne (FR, DE, BE…), "
                          "veuillez vérifier votre saisie."),
        QStringLiteral("AdvGeneral/EdNumTvaIntra"));
    // The country is right but the key is wrong. For the company number 404833048 the remainder by
    // 97 is 56, and (12 + 3 × 56) modulo 97 gives 83, not 84. The same number with key 83 is
    // accepted below.
    texte(md->TblClient, "NUM_TVA_INTRA", QStringLiteral("FR84404833048"));
    refuse(QStringLiteral("Le numéro de TVA intracommunautaire est incorrect, veuillez vérifier votre saisie."),
        QStringLiteral("AdvGeneral/EdNumTvaIntra"));
    texte(md->TblClient, "NUM_TVA_INTRA", QStringLiteral("FR83404833048"));
    messages.clear();
    EXPECT_NO_THROW(md->VerifierSaisieClient());
}

TEST_F(Verification, PhonesFollowTheFrenchNumberRule)
{
    struct Cas {
        const char* prefixe;
        const char* numero;
        const char* colonneNumero;
        const char* colonnePrefixe;
        const char* message;
        const char* controle;
    };
    // With +33, the number is typed without its leading 0. "0612345678" therefore has one digit
    // too many, and "12345678" one too few. "612345678" has the right length but starts with a
    // mobile digit, and "112345678" starts with a landline digit in the mobile field.
    const Cas cas[] = {
        {"33", "240000000", "CLI_TEL_FIXE", "CLI_PREF_TEL",
            "Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie", "EdCliPRefTel"},
        {"+33", "0612345678", "CLI_TEL_FIXE", "CLI_PREF_TEL",
            "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdCliTel"},
        {"+33", "612345678", "CLI_TEL_FIXE", "CLI_PREF_TEL",
            "Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie", "EdCliTel"},
        {"+33", "12345678", "CLI_FAX", "CLI_PREF_FAX",
            "Vous devez saisir 9 chiffres pour le n° de téléphone du fax lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdCliFax"},
        {"+33", "112345678", "CLI_PORT", "CLI_PREF_PORT",
            "Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie", "EdCliPort"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        // All six columns are emptied, because a bad number left by the previous case could be
        // reported in place of this one.
        for (const char* colonne : {"CLI_PREF_TEL", "CLI_TEL_FIXE", "CLI_PREF_FAX", "CLI_FAX", "CLI_PREF_PORT", "CLI_PORT"})
            texte(md->TblCliTel, colonne, QString());
        texte(md->TblCliTel, c.colonnePrefixe, QString::fromLatin1(c.prefixe));
        texte(md->TblCliTel, c.colonneNumero, QString::fromLatin1(c.numero));
        refuse(QString::fromUtf8(c.message), QStringLiteral("AdvComplements/") + QString::fromLatin1(c.controle));
    }
    // Another country accepts any number.
    texte(md->TblCliTel, "CLI_PREF_PORT", QStringLiteral("+32"));
    // These ten digits were refused under +33 in the second case. With +32 neither the length nor
    // the first digit is checked.
    texte(md->TblCliTel, "CLI_PORT", QStringLiteral("0612345678"));
    // An EAbort escaping from here would fail the test, so the bare call is the assertion.
    md->VerifierSaisieClient();
}

TEST_F(Verification, AnUnknownHeadOfficeLeavesTheFollowingAddressesUnknown)
{
    // The postcode and town are missing too, but the address lines are checked before them.
    for (const char* colonne : {"CLI_ADR1", "CLI_CP", "CLI_VILLE"})
        texte(md->TblCliAdrSiege, colonne, QString());
    refuse(QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie"),
        QStringLiteral("AdvGeneral/EdAdresseLig1"));

    // The flag lifts the need for an address. The customer has no delivery or billing address of
    // its own, so saving carries the flag over to both rows, as the queries below confirm.
    texte(md->TblCliAdrSiege, "ADR_INCONNUE", QStringLiteral("T"));
    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    for (const char* table : {"CLI_ADR", "CLI_ADR_FACT"})
        EXPECT_EQ(valeur(QStringLiteral("SELECT ADR_INCONNUE FROM %1 WHERE CLI_CODE = 'CL001'").arg(QString::fromLatin1(table))).toString(),
            QStringLiteral("T"))
            << table;
}

TEST_F(Verification, AnAddressOfItsOwnIsCheckedOnItsPage)
{
    // This CLI_ADR_FACT is a column of CLIENT, not the table of the same name. "1" says that the
    // customer has a billing address of its own, which is then checked instead of being filled
    // from the head office.
    texte(md->TblClient, "CLI_ADR_FACT", QStringLiteral("1"));
    for (const char* colonne : {"CLI_ADR1_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT"})
        texte(md->TblCliAdrFact, colonne, QString());
    refuse(QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie"),
        QStringLiteral("AdvAdresseFact/EdCliAdrFact1"));
    // The locality is enough for the lines.
    texte(md->TblCliAdrFact, "CLI_LIEU_DIT_FACT", QStringLiteral("La Rivière"));
    // The postcode is reported before the town, which is empty as well at this point.
    refuse(Obligatoire.arg(QStringLiteral("CODE POSTAL")), QStringLiteral("AdvAdresseFact/EdCPFact"));
    texte(md->TblCliAdrFact, "CLI_CP_FACT", QStringLiteral("44000"));
    texte(md->TblCliAdrFact, "CLI_VILLE_FACT", QStringLiteral("NANTES"));
    md->VerifierSaisieClient();
    // The delivery address, without one of its own, took the head office's.
    EXPECT_EQ(md->TblCliAdr.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("PARIS"));
    // The customer's own billing address was left as typed, not replaced by the head office's
    // PARIS.
    EXPECT_EQ(md->TblCliAdrFact.FieldByName(QStringLiteral("CLI_VILLE_FACT")).AsString(), QStringLiteral("NANTES"));

    // CLI_ADR_F is the same switch for the delivery address. The earlier check filled that row
    // from the head office, so emptying the town leaves a single fault to report.
    texte(md->TblClient, "CLI_ADR_F", QStringLiteral("1"));
    texte(md->TblCliAdr, "CLI_ADR1", QStringLiteral("2 quai Ouest"));
    texte(md->TblCliAdr, "CLI_VILLE", QString());
    refuse(Obligatoire.arg(QStringLiteral("VILLE")), QStringLiteral("AdvAdrLivraison/EdVilleLiv"));
}

TEST_F(Verification, APersonalServicesCustomerIsCheckedInOrder)
{
    struct Cas {
        const char* champ;
        const char* valeur;
        const char* message;
        const char* controle;
    };
    const QString support = MailSupport();
    // Each case breaks one rule of an otherwise valid identity: a digit in "Le Gall2", a leading
    // hyphen in "-Jean", ten digits starting with 05 instead of 06 or 07, a mail domain without a
    // dot, a street number made of zeros. The empty street name is refused only because clientSAP
    // leaves number 12 in place.
    const Cas cas[] = {
        {"NOMUSAGE", "", "Le champ \"<B>Nom d'usage</B>\" est obligatoire", "EdSAPNomUsage"},
        {"NOMNAISSANCE", "Le Gall2",
            "Le nom de naissance ne doit pas comporter de chiffres, ni de caractères spéciaux à l\u2019exception de l'apostrophe ('), "
            "du tiret (-) et de l\u2019espace ( ). Il ne doit ni commencer ni finir par un caractère spécial. Veuillez vérifier votre saisie",
            "EdSAPNomNiass"},
        {"PRENOMS", "-Jean",
            "Le prénom ne doit pas comporter de chiffres, ni de caractères spéciaux à l\u2019exception de l'apostrophe ('), du tiret (-) "
            "et de l\u2019espace ( ). Il ne doit ni commencer ni finir par un caractère spécial. Veuillez vérifier votre saisie",
            "EdSAPPrenoms"},
        {"TELEPHONEPORTABLE", "0512345678",
            "Le numéro de téléphone doit être composé de 10 chiffres (ou de 12 chiffres si le premier caractère est un +), sans espace. Il doit "
            "commencer par "
            "06, 07 ou +33. Veuillez vérifier votre saisie",
            "EdSAPTelPort"},
        {"ADRESSEMAIL", "jean@exemple", "L'adresse mail saisie est invalide Veuillez vérifier votre saisie", "EdSAPMail"},
        {"NUMEROVOIE", "00", "Le numéro de la voie ne peut-être égal à \"0\", \"00\", \"000\" ou \"0000\". Veuillez vérifier votre saisie",
            "EdSAPNumVoie"},
        {"LIBELLEVOIE", "", "Le libellé de la voie est obligatoire lorsque le numéro de la voie est renseigné. Veuillez vérifier votre saisie",
            "EdSAPLibelleVoie"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        // Restores the whole identity, including the field spoiled by the previous case, which
        // would otherwise be refused first.
        clientSAP();
        texte(md->TblcliSAP, c.champ, QString::fromUtf8(c.valeur));
        refuse(QString::fromUtf8(c.message), QStringLiteral("AdvCliSAP/") + QString::fromLatin1(c.controle));
    }

    clientSAP();
    // The opposite of the last case above: a letter needs a number, just as a number needs a
    // street name.
    texte(md->TblcliSAP, "NUMEROVOIE", QString());
    texte(md->TblcliSAP, "LETTREVOIE", QStringLiteral("B"));
    refuse(QStringLiteral("Le numéro de la voie est obligatoire lorsque la lettre voie est renseignée, veuillez vérifier votre saisie"),
        QStringLiteral("AdvCliSAP/EdSAPNumVoie"));
    // clientSAP does not reset the letter, so it is removed by hand. With the street name gone as
    // well, and no locality or complement filled in, nothing is left to locate the address.
    texte(md->TblcliSAP, "LETTREVOIE", QString());
    texte(md->TblcliSAP, "LIBELLEVOIE", QString());
    refuse(QStringLiteral("Vous devez renseigner soit le libellé de la voie, le lieu-dit ou le complément. Veuillez vérifier votre saisie"),
        QStringLiteral("AdvCliSAP/EdSAPLibelleVoie"));

    clientSAP();
    // Comes after clientSAP, which sets the title back to 1.
    carte.civilite = -1;
    refuse(QStringLiteral("Le champ civilité est obligatoire"), QStringLiteral("AdvCliSAP/CbxCivilite"));
}

TEST_F(Verification, ThePostcodeAndTownMustBeAKnownPairWhoseInseeCodeIsKept)
{
    clientSAP();
    // One letter short: the postcode exists, but not paired with this town, and the pair is what
    // is looked up.
    texte(md->TblcliSAP, "LIBELLECOMMUNE", QStringLiteral("NANTE"));
    refuse(QStringLiteral("Aucune référence à la commune saisie trouvée dans le référentiel Ombrix, envoyer un mail à ") + MailSupport(),
        QStringLiteral("AdvCliSAP/EdSAPCP"));
    texte(md->TblcliSAP, "LIBELLECOMMUNE", QStringLiteral("NANTES"));
    // Position 0 is a real choice, unlike -1, and is stored as CIVILITE 2 below. The stored value
    // is not the position itself.
    carte.civilite = 0;
    md->VerifierSaisieClient();
    // The user never typed this code: the check copied it from the CODE_INSEE of the matching
    // postcode row.
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CODECOMMUNE")).AsString(), QStringLiteral("44109"));
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CIVILITE")).AsInteger(), 2);

    // A personal-services customer: its row is written with it.
    ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT CODECOMMUNE FROM CLI_SAP WHERE CLI_CODE = 'CL001'")).toString(), QStringLiteral("44109"));
}

TEST_F(Verification, ANameOrNumberAlreadyUsedAsksOnCreationOnly)
{
    // DUPONT is the name that nouveauClient gives to the customer being created.
    client(QStringLiteral("CL500"), QStringLiteral("DUPONT"));
    sql(QStringLiteral("INSERT INTO CLI_TEL (CLI_CODE, CLI_PREF_FAX, CLI_FAX) VALUES ('CL500', '+33', '240000000')"));
    const QString memeNom = QStringLiteral("Un client avec une raison sociale identique existe déjà");
    const QString memeNumero = QStringLiteral("Un client avec un numéro de téléphone identique existe déjà");

    // Answers are queued before the call that asks the question. Saying no ends in EAbort, like a
    // refusal, and takes the user back to the company name.
    messages.answer(false);
    EXPECT_THROW(md->VerifierSaisieClient(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{memeNom});
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[0].texts[1], QStringLiteral("Confirmez-vous la création de ce client ?"));
    EXPECT_EQ(carte.controles, QStringList{QStringLiteral("AdvGeneral/EdRaisoc")});

    // A mobile number that is another customer's fax.
    texte(md->TblCliTel, "CLI_PREF_PORT", QStringLiteral("+33"));
    // Nine digits starting with 6, so the number passes the French mobile rule and only the
    // duplicate search can object. That search compares numbers across columns, here a mobile with
    // a fax.
    texte(md->TblCliTel, "CLI_PORT", QStringLiteral("640000000"));
    sql(QStringLiteral("UPDATE CLI_TEL SET CLI_FAX = '640000000' WHERE CLI_CODE = 'CL500'"));
    messages.clear();
    // One answer for each question, in the order asked: the name, then the number.
    messages.answer(true);
    messages.answer(true);
    ASSERT_TRUE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{memeNom, memeNumero}));

    // The same customer edited later is never warned.
    messages.clear();
    // CL500 still has the same name and number. What has changed is that the record already
    // exists, so it is being edited and not inserted.
    md->TblClient.Edit();
    md->OuvrirFicheClient();
    ASSERT_TRUE(enregistrer());
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
}

TEST_F(Verification, TheBirthCountryIsLookedUpAsStored)
{
    sql(QStringLiteral("INSERT INTO SAP_PAYS_INSEE (COG, LIB_COG, SAISIE_COMMUNE) VALUES ('99109', 'ALLEMAGNE', 'F')"));
    TSQuery& sap = md->TblcliSAP;
    // The lookup runs as soon as the field is set, without waiting for the save check, and it
    // respects case: "Allemagne" does not match the stored "ALLEMAGNE". The error is shown and the
    // field emptied.
    texte(sap, "LIBPAYSNAISSANCE", QStringLiteral("Allemagne"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{
            QStringLiteral("Le pays saisi n'existe pas dans le référentiel INSEE, veuillez vérifier votre saisie ou cliquer sur le bouton aide")});
    EXPECT_EQ(sap.FieldByName(QStringLiteral("LIBPAYSNAISSANCE")).AsString(), QString());

    // A commune chosen from the help list carries its code.
    texte(sap, "CODECOMMUNENAISSANCE", QStringLiteral("109"));
    texte(sap, "LIBELLECOMMUNENAISSANCE", QStringLiteral("NANTES"));
    // Germany is stored with SAISIE_COMMUNE at 'F', so choosing it fills in the country code and
    // wipes both the name and the code of the commune set just before.
    texte(sap, "LIBPAYSNAISSANCE", QStringLiteral("ALLEMAGNE"));
    EXPECT_EQ(sap.FieldByName(QStringLiteral("CODEPAYSNAISSANCE")).AsString(), QStringLiteral("99109"));
    EXPECT_EQ(sap.FieldByName(QStringLiteral("LIBELLECOMMUNENAISSANCE")).AsString(), QString());
    EXPECT_EQ(sap.FieldByName(QStringLiteral("CODECOMMUNENAISSANCE")).AsString(), QString());
    EXPECT_TRUE(md->PaysSansSaisieCommune(QStringLiteral("ALLEMAGNE")));
    EXPECT_FALSE(md->PaysSansSaisieCommune(QStringLiteral("FRANCE")));
    // Case counts here too: "france" is not recognised as FRANCE and gets the opposite answer.
    EXPECT_TRUE(md->PaysSansSaisieCommune(QStringLiteral("france")));
}
