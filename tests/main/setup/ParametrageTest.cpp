// The settings data module on a real database: the checks run when the company record is posted,
// the one-transaction save of every settings table, and the refresh of the parameter objects.
#include "AppSettings.h"
#include "Lea.h"
#include "ModuleParametrage.h"
#include "ProtectionSecret.h"
#include "UClassesParam.h"

namespace {

using Kind = ScriptedMessages::Kind;

using Parametrage = ModuleParametrage;

// Shared by the required-field checks; %1 receives the name shown to the user, which is the bare
// column name in the case of SVG_AUTO_NB_JOURS.
const QString MessageChamp = QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire");

} // namespace

TEST_F(Parametrage, AThirteenCharacterSiretIsRefusedAndNothingWritten)
{
    // One character short of a valid number, so the length is the only thing wrong with it.
    Ecrire("ENT_SIRET", SiretValide.left(13));
    // A second, valid change: finding PARIS still stored at the end shows that the refusal held
    // back the whole record and not just the SIRET.
    Ecrire("ENT_VILLE", QStringLiteral("LYON"));
    EXPECT_FALSE(Enregistrer());
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le numéro de SIRET doit faire 14 caractères")});
    EXPECT_EQ(vue.page, QStringLiteral("AdvImmatriculation"));
    EXPECT_EQ(vue.controle, QStringLiteral("EdSIRET"));
    // A refused post leaves the record in edit, so the user can correct the entry without typing
    // everything again.
    EXPECT_EQ(md->TblEntreprise.State(), dsEdit);
    EXPECT_EQ(Stocke("ENT_VILLE"), QStringLiteral("PARIS"));
}

TEST_F(Parametrage, TheSiretFillsTheSiren)
{
    // A recognisable old value tells "left alone" apart from "filled in". It is written behind the
    // module, so Ouvrir must run again to read it.
    sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_SIREN = 'ANCIEN'"));
    md->Ouvrir();
    // It does have 14 characters, so the length is not the reason. Its Luhn sum is 41, which is
    // not a multiple of ten. The SIREN must then stay as it was.
    Ecrire("ENT_SIRET", QStringLiteral("12345678200003")); // fails the check
    EXPECT_EQ(Champ("ENT_SIREN").AsString(), QStringLiteral("ANCIEN"));
    // The SIREN follows as soon as the field is set, before any post.
    Ecrire("ENT_SIRET", SiretValide);
    EXPECT_EQ(Champ("ENT_SIREN").AsString(), SirenValide);
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(Stocke("ENT_SIREN"), SirenValide);
    // Ouvrir leaves the record ready for editing, but after a successful post it has to be put
    // back in edit by hand.
    md->TblEntreprise.Edit();
    // Emptying the SIRET empties the SIREN too, unlike an invalid number, which leaves it alone.
    Ecrire("ENT_SIRET", QString());
    EXPECT_EQ(Champ("ENT_SIREN").AsString(), QString());
}

TEST_F(Parametrage, ThePostcodePlacesAlsaceAndMoselle)
{
    // 67 and 68 give Alsace, 57 gives Moselle, and a postcode still being typed, such as "6",
    // gives neither. The order matters: the record is not reopened between cases, so 75001 after
    // 67000 and 68100 after 57100 also check that a flag set earlier goes back to F.
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"67000", "T", "F"},
        {"75001", "F", "F"},
        {"57100", "F", "T"},
        {"68100", "T", "F"},
        {"6", "F", "F"},
    };
    for (const auto& [cp, alsace, moselle] : cas) {
        Ecrire("ENT_CP", QLatin1String(cp));
        EXPECT_EQ(Champ("ENT_ALSACE").AsString(), QLatin1String(alsace)) << cp;
        EXPECT_EQ(Champ("ENT_MOSELLE").AsString(), QLatin1String(moselle)) << cp;
    }
}

TEST_F(Parametrage, PhonesAreCheckedUnderTheFrenchPrefix)
{
    const QString fixe9 = QStringLiteral(
        "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie");
    const QString fixeDebut
        = QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie");
    const QString prefixe = QStringLiteral("Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie");
    const QString portableDebut
        = QStringLiteral("Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie");
    const QString fax9
        = QStringLiteral("Vous devez saisir 9 chiffres pour le n° de fax lorsque le préfixe est +33 (France), veuillez vérifier votre saisie");
    // One phone entry: the columns to fill, the values typed, and the message and focused control
    // expected from the save.
    struct Cas {
        const char* prefixeCol;
        const char* numeroCol;
        const char* pref;
        const char* numero;
        QString message; // empty: accepted
        const char* focus;
    };
    // Under +33 a number has nine digits, without the leading zero: "1234567890" has ten and
    // "12345678" eight. "612345678" has the right length but the first digit of a mobile, so it is
    // refused as a landline. Under +32 neither rule applies, and an empty number is accepted under
    // +33.
    const Cas cas[] = {
        {"ENT_PREF_TEL", "ENT_TEL", "+33", "612345678", fixeDebut, "EdEntTel"},
        {"ENT_PREF_TEL", "ENT_TEL", "+33", "1234567890", fixe9, "EdEntTel"},
        {"ENT_PREF_TEL", "ENT_TEL", "+32", "6", {}, ""},
        {"ENT_PREF_TEL", "ENT_TEL", "33", "", prefixe, ""}, // page and focus stay
        {"ENT_PREF_TEL", "ENT_TEL", "+33", "", {}, ""},
        {"ENT_PREF_FAX", "ENT_FAX", "+33", "12345678", fax9, "EdCliFax"},
        {"ENT_PREF_PORT", "ENT_PORTABLE", "+33", "512345678", portableDebut, "EdEntPort"},
        {"ENT_PREF_PORT", "ENT_PORTABLE", "+33", "712345678", {}, ""},
        {"ENT_PREF_PORT", "ENT_PORTABLE", "+32", "512345678", {}, ""},
    };
    for (const Cas& c : cas) {
        // What the previous case left in the messages and in the window must go, because several
        // cases expect no message and no focus at all.
        messages.clear();
        vue.page.clear();
        vue.controle.clear();
        // Reopening drops the values of a refused case. Those of an accepted case have been saved
        // and stay in the row, which is why each case sets both the prefix and the number.
        md->Ouvrir();
        Ecrire(c.prefixeCol, QLatin1String(c.pref));
        Ecrire(c.numeroCol, QLatin1String(c.numero));
        // An empty expected message also means that the save must succeed, so one field drives
        // both expectations.
        EXPECT_EQ(Enregistrer(), c.message.isEmpty()) << c.pref << " " << c.numero;
        EXPECT_EQ(Erreurs(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.pref << " " << c.numero;
        EXPECT_EQ(vue.controle, QLatin1String(c.focus)) << c.pref << " " << c.numero;
    }
}

TEST_F(Parametrage, AddressesAndRequiredFields)
{
    struct Cas {
        const char* colonne;
        const char* valeur;
        QString message;
        const char* focus;
    };
    // Spaces alone count as empty, for the company name as for the address. The address case works
    // because the fixture fills no other address line.
    const Cas cas[] = {
        {"ENT_RAISOC", "  ", MessageChamp.arg(QStringLiteral("Raison Sociale")), "EdRaisoc"},
        {"ENT_ADR1", "   ", QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie"),
            "EdEntAdr1"},
        {"ENT_CP", "", MessageChamp.arg(QStringLiteral("Code Postal")), "EdListCP"}, // the list stands in place of the edit
        {"ENT_MAIL", "contact@", QStringLiteral("Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie"),
            "EdEntMail"},
    };
    // With the postcode edit reported as hidden, the check has to send the focus to the list,
    // EdListCP.
    vue.caches = {QStringLiteral("EdEntCP")};
    for (const Cas& c : cas) {
        messages.clear();
        md->Ouvrir();
        Ecrire(c.colonne, QLatin1String(c.valeur));
        EXPECT_FALSE(Enregistrer()) << c.colonne;
        EXPECT_EQ(Erreurs(), QStringList{c.message}) << c.colonne;
        EXPECT_EQ(vue.controle, QLatin1String(c.focus)) << c.colonne;
    }
    messages.clear();
    md->Ouvrir();
    // The three address fields stand in for one another: a place name alone is enough once the
    // first line is empty.
    Ecrire("ENT_ADR1", QString());
    Ecrire("ENT_LIEU_DIT", QStringLiteral("Le Moulin"));
    EXPECT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Parametrage, AnUnknownNafCodeOnceConfirmedIsNotAskedAgain)
{
    const QString question = QStringLiteral("Le code NAF saisi est inconnu du référentiel contenu dans Ombrix Zozuv-Oridurud TVA");
    Ecrire("ENT_NAF", QStringLiteral("0000Z"));
    // The answer is scripted before the post, because the question comes up while the record is
    // being checked.
    messages.answer(true);
    ASSERT_TRUE(Enregistrer());
    // The agreement is stored with the company, which is how a later save can know that the code
    // was already confirmed.
    EXPECT_EQ(Stocke("NAF_FORCER"), QStringLiteral("T"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{question});

    messages.clear();
    md->Ouvrir();
    // Only the town changes and no answer is scripted: the code confirmed earlier must go through
    // without a question.
    Ecrire("ENT_VILLE", QStringLiteral("LYON"));
    ASSERT_TRUE(Enregistrer());
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());

    messages.clear();
    md->Ouvrir();
    // The agreement covers one code only. Another unknown code brings the question back, and after
    // a refusal NAF_FORCER is F again although T was stored.
    Ecrire("ENT_NAF", QStringLiteral("0000Y"));
    messages.answer(false);
    EXPECT_FALSE(Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{question});
    EXPECT_EQ(Champ("NAF_FORCER").AsString(), QStringLiteral("F"));
    EXPECT_EQ(vue.controle, QStringLiteral("EdNAF"));
}

TEST_F(Parametrage, ASiretBeingRegisteredIsNotChecked)
{
    // While the registration is under way, a 3-character SIRET and an incomplete NAF code are both
    // accepted; the other checks still run.
    Ecrire("EN_COURS_IMMAT_SIRET", QStringLiteral("T"));
    Ecrire("ENT_SIRET", QStringLiteral("123"));
    Ecrire("ENT_NAF", QStringLiteral("96A"));
    EXPECT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Parametrage, TheActivityIsDerivedFromTheBoxesAndRecalculatesTheRates)
{
    std::vector<TValeursCotisations> appels;
    // The hook is a global that would outlive the local vector it writes to, so the fixture's
    // TearDown sets it back to null.
    RecalculTauxCotisations = [&appels](const TValeursCotisations& v) { appels.push_back(v); };
    Ecrire("DT_DEBUT_ACT", QDateTime(QDate(2017, 5, 2), QTime(0, 0)));
    messages.answer(false); // not an ACRE beneficiary
    Ecrire("ENT_CAISSE", QStringLiteral("T"));
    // The test never writes ACTIVITE itself. The post works it out from the ticked boxes, and
    // these two together give 33, both in the table and in the values passed to the hook.
    vue.coches = {QStringLiteral("CbxRSIServ"), QStringLiteral("CbxEntDom")};
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Stocke("ACTIVITE").toInt(), 33);
    // One save makes one recalculation. The assertion also stops the test before appels[0] is read
    // from an empty vector.
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].Activite, 33);
    EXPECT_EQ(appels[0].DateDebAccre, QDate(2017, 5, 2));
    EXPECT_EQ(appels[0].EntCaisse, QStringLiteral("T"));

    messages.clear();
    md->Ouvrir();
    // The fixture ticks CbxRSIBiens so that the other tests pass this check; with no box ticked at
    // all the save is refused.
    vue.coches.clear();
    EXPECT_FALSE(Enregistrer());
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Vous devez préciser le détail de votre activité")});
    EXPECT_EQ(vue.controle, QStringLiteral("GBRSI"));
}

TEST_F(Parametrage, AGoodsOnlyActivityWithAnOpeningServicesTurnover)
{
    const QString question = QStringLiteral("Vous avez déclaré des prestations de services dans le CA initial, si vous cochez uniquement la vente de "
                                            "marchandises, votre comptabilité sera incohérente");
    // The fixture ticks goods only, so any turnover from services contradicts it. The amount is
    // compared once rounded to two decimals: 0.004 becomes 0.00 and does not count.
    sql(QStringLiteral("INSERT INTO INIT_CA (ANNEE, SERV_03) VALUES (2024, 0.004)"));
    ASSERT_TRUE(Enregistrer()); // rounds to 0.00: nothing asked
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());

    // The smallest amount that survives the rounding is enough to bring up the question.
    sql(QStringLiteral("UPDATE INIT_CA SET SERV_03 = 0.01"));
    md->Ouvrir();
    // No answer was scripted, which counts as a no: the save stops and the focus goes to the
    // choice of activity.
    EXPECT_FALSE(Enregistrer()); // no
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{question});
    EXPECT_EQ(vue.controle, QStringLiteral("RGEntCaisse"));

    // Agreed, but a later check refuses the save: the turnover stays as it was.
    messages.clear();
    messages.answer(true);
    Ecrire("ASSUJETTI_TVA", QStringLiteral("T"));
    // This date, with ASSUJETTI_TVA at T, is what makes a check placed after the question refuse
    // the save.
    Ecrire("DATE_ASSUJETTI_TVA", QDateTime(QDate(2024, 4, 15), QTime(0, 0)));
    EXPECT_FALSE(Enregistrer());
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    // Agreeing does not reset the turnover at once. The reset belongs to the save, so a refusal
    // further on must leave the 0.01 in place, and the information message must not appear either.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SERV_03 FROM INIT_CA")).toDouble(), 0.01);

    messages.clear();
    // The question is asked again at each attempt, since the earlier agreement led to no save, so
    // it needs a new answer.
    messages.answer(true);
    // This alone lifts the refusal; the date typed before is still in the record.
    Ecrire("ASSUJETTI_TVA", QStringLiteral("F"));
    EXPECT_TRUE(Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Les données liées aux prestations de services ont été initialisées à 0 (CA initial)")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT SERV_03 FROM INIT_CA")).toDouble(), 0.0);
}

TEST_F(Parametrage, CustomerCodesAndBackup)
{
    // One set of general parameters, by column name, with the length chosen in the window and the
    // outcome expected.
    struct Cas {
        QVariantMap parametres;
        int choixLongueur;
        QString message;
        int longueurStockee; // PREF_CLI_NB after the save, 0 when refused
    };
    const QString formats
        = QStringLiteral("Les formats sélectionnés sont incorrects pour le préfixe client sont incorrects, veuillez vérifier votre saisie");
    // "CL" followed by 1000 takes 2 + 4 = 6 characters. Choice 1 accepts it and stores 6, while
    // choice 0 refuses the same values. A prefix made of a space counts as missing, and a reminder
    // every 0 days counts as an empty field.
    const Cas cas[] = {
        {{{"PREF_CLI", "T"}, {"PREF_CLI_VAL", "CL"}, {"NUM_DEP_CLI", 1000}}, 0, formats, 0},
        {{{"PREF_CLI", "T"}, {"PREF_CLI_VAL", "CL"}, {"NUM_DEP_CLI", 1000}}, 1, {}, 6},
        {{{"PREF_CLI", "T"}, {"PREF_CLI_VAL", " "}}, 0,
            QStringLiteral("Si vous cochez la case \"Préfixer le code client\", vous devez saisir un préfixe, veuillez vérifier votre saisie"), 0},
        {{{"SVG_AUTO", "T"}, {"SVG_AUTO_RAPPEL", "F"}, {"SVG_AUTO_FERME", "F"}}, 0,
            QStringLiteral("Si vous cochez la case \"Sauvegarde automatique des données\", vous devez cochez soit la case \"A chaque fermeture de "
                           "l'application\" ou \"Rappel automatique de la sauvegarde\", veuillez corriger votre saisie."),
            0},
        {{{"SVG_AUTO", "T"}, {"SVG_AUTO_RAPPEL", "T"}, {"SVG_AUTO_NB_JOURS", 0}}, 0, MessageChamp.arg(QStringLiteral("SVG_AUTO_NB_JOURS")), 0},
    };
    for (const Cas& c : cas) {
        messages.clear();
        // An accepted case is really saved, so the row is put back before each one. PREF_CLI_NB
        // returns to 5, so reading 6 afterwards can only come from the save under test.
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET PREF_CLI = 'F', PREF_CLI_VAL = NULL, PREF_CLI_NB = 5, NUM_DEP_CLI = 1, SVG_AUTO = 'F'"));
        md->Ouvrir();
        md->QrParamGene.Edit();
        for (auto it = c.parametres.begin(); it != c.parametres.end(); ++it)
            md->QrParamGene.FieldByName(it.key()).SetValue(it.value());
        // Posting the parameters does not check them. The refusal comes later, when the company
        // record is posted.
        md->QrParamGene.Post();
        vue.choix[QStringLiteral("RgPrefCli")] = c.choixLongueur;
        EXPECT_EQ(Enregistrer(), c.message.isEmpty()) << c.parametres.keys().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(Erreurs(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.longueurStockee != 0) {
            EXPECT_EQ(valeur(QStringLiteral("SELECT PREF_CLI_NB FROM PARAM_GENE_APPLI")).toInt(), c.longueurStockee);
        }
    }
}

TEST_F(Parametrage, ThePassword)
{
    // The database holds the password as a hash written out as text, so the expected values are
    // built the same way.
    const QString ancien = HashToString(HashStr(QStringLiteral("secret1")));
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET APP_MDP = 'T', PWD = :PWD"), {{QStringLiteral("PWD"), ancien}});
    md->Ouvrir();
    md->MdpModifie = true;
    vue.textes = {{QStringLiteral("EdAncienMdp"), QStringLiteral("autre")}, {QStringLiteral("EdNewMdp"), QStringLiteral("nouv12")},
        {QStringLiteral("EdConfMdp"), QStringLiteral("nouv12")}};
    Ecrire("ENT_VILLE", QStringLiteral("LYON"));
    EXPECT_FALSE(Enregistrer());
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("L'ancien mot de passe saisi est incorrect, veuillez vérifier votre saisie")});

    messages.clear();
    // Only the old password is corrected. The flag and the new password are still there from the
    // refused attempt.
    vue.textes[QStringLiteral("EdAncienMdp")] = QStringLiteral("secret1");
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT PWD FROM PARAM_GENE_APPLI")).toString(), HashToString(HashStr(QStringLiteral("nouv12"))));

    md->Ouvrir();
    md->MdpModifie = true;
    // The set is left in edit without a post: saving the company must take the pending change
    // along, and switching the password off empties PWD.
    md->QrParamGene.Edit();
    md->QrParamGene.FieldByName(QStringLiteral("APP_MDP")).SetAsString(QStringLiteral("F"));
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT PWD FROM PARAM_GENE_APPLI")).toString(), QString());
}

TEST_F(Parametrage, TheClientSecretIsCheckedInClearAndStaysProtected)
{
    // The identifier has its 36 characters, so the only thing left to refuse is the secret, one
    // short at 35. It is stored in protected form, but its length is judged on the clear text.
    sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SP_CONNEXION_URSSAF, CLIENT_ID, CLIENT_SECRET) VALUES (1, 'T', :ID, :S)"),
        {{QStringLiteral("ID"), QString(36, QLatin1Char('i'))}, {QStringLiteral("S"), ProtegerSecret(QString(35, QLatin1Char('s')))}});
    // The fixture opened the module before this row existed, so it has to be read again.
    md->Ouvrir();
    Ecrire("ENT_VILLE", QStringLiteral("LYON"));
    EXPECT_FALSE(Enregistrer());
    EXPECT_EQ(Erreurs(),
        QStringList{
            QStringLiteral("Le nombre de caractère du client-secret saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie")});
    EXPECT_EQ(vue.page, QStringLiteral("AdvSP"));
}

TEST_F(Parametrage, AFailureInOneOfTheSetsWritesNothingAndKeepsTheSettings)
{
    sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    md->Ouvrir();
    sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('DE', 'Allemand')")); // behind the module's back
    md->QrLanguage.Append();
    md->QrLanguage.FieldByName(QStringLiteral("CODE_LANG")).SetAsString(QStringLiteral("DE"));
    // The duplicate code raises nothing here: the set keeps its new row to itself until the
    // company record is posted, and that is where the clash with the stored DE appears.
    md->QrLanguage.Post();
    md->QrPrefixe.Edit();
    md->QrPrefixe.FieldByName(QStringLiteral("PREF_FACT")).SetAsString(QStringLiteral("Manuelle"));
    Ecrire("ENT_RAISOC", QStringLiteral("Durand et Fils"));
    // The record is posted directly because Enregistrer turns only EAbort into false, and a
    // database error may be of another type.
    EXPECT_ANY_THROW(md->TblEntreprise.Post());
    EXPECT_EQ(Stocke("ENT_RAISOC"), QStringLiteral("Atelier Durand"));
    // The prefix change was valid, but it shares the transaction with the failed language row and
    // is undone with it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT PREF_FACT FROM PREFIXE")).toString(), QStringLiteral("FA-AAAA-"));
    EXPECT_EQ(Entreprise->WEntRaisoc(), QString());
    // 5 is the length without any prefix. A refresh would have given 15 for "Manuelle", so the
    // objects have not been touched.
    EXPECT_EQ(Prefixe->WLgNumFact(), 5);
    EXPECT_FALSE(WSaisieManuelleFA);
}

TEST_F(Parametrage, ASuccessfulSaveWritesEverythingAndRefreshesTheSettings)
{
    // An existing invoice carries the old company name, to see that renaming the company reaches
    // it as well.
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ENTITE_RAISOC) VALUES ('FA-1', 'FA', 'Atelier Durand')"));
    vue.dossiers = QStringList(11, QStringLiteral("/srv/docs/"));
    md->QrPrefixe.Edit();
    // The case of the word matters. "Manuelle" switches invoices to numbers typed by hand, with a
    // length of 15, while "manuelle" is an ordinary prefix of 8 characters: 8 + 5 = 13 for quotes,
    // and no manual entry.
    md->QrPrefixe.FieldByName(QStringLiteral("PREF_FACT")).SetAsString(QStringLiteral("Manuelle"));
    md->QrPrefixe.FieldByName(QStringLiteral("PREF_DEV")).SetAsString(QStringLiteral("manuelle"));
    md->QrPrefixe.Post();
    // Posting a secondary set is enough to light the save buttons, and the company's own save
    // turns them off again.
    EXPECT_TRUE(vue.boutons);
    Ecrire("ENT_RAISOC", QStringLiteral("Durand et Fils"));
    // The default is typed as "5", but the row to be marked in the VAT table has the code "05".
    Ecrire("TVA_DEFAULT", QStringLiteral("5"));
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(vue.boutons);
    EXPECT_EQ(Stocke("ENT_RAISOC"), QStringLiteral("Durand et Fils"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ENTITE_RAISOC FROM FACTDEV")).toString(), QStringLiteral("Durand et Fils"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_TYPE_TVA FROM TVA WHERE TVA_DEFAULT = 'T'")).toString(), QStringLiteral("05"));
    EXPECT_EQ(Entreprise->WEntRaisoc(), QStringLiteral("Durand et Fils"));
    EXPECT_EQ(Prefixe->WLgNumFact(), 15);
    EXPECT_TRUE(WSaisieManuelleFA);
    EXPECT_EQ(Prefixe->WLgNumDev(), 13);
    EXPECT_FALSE(WSaisieManuelleDV);
    // The folders chosen in the window reach the object in memory even when the registry receives
    // nothing.
    EXPECT_EQ(Chemins->WChemFacture(), QStringLiteral("/srv/docs/"));
    EXPECT_FALSE(OuvrirRegistre()->childGroups().contains(QStringLiteral("Chemins"))); // no section: nothing written

    // Writing one key creates the section. The next save must then replace this old value and also
    // add keys that were missing, such as "Exports Excel".
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Rarod"), QStringLiteral("/ancien/"));
    vue.raisonSociale = QStringLiteral("Durand et Fils");
    md->Ouvrir();
    Ecrire("ENT_VILLE", QStringLiteral("LYON"));
    ASSERT_TRUE(Enregistrer());
    const auto registre = OuvrirRegistre();
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Rarod")).toString(), QStringLiteral("/srv/docs/"));
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Exports Excel")).toString(), QStringLiteral("/srv/docs/"));
}

TEST_F(Parametrage, ASecondaryChangeLightsTheButtons)
{
    // Ouvrir leaves the company record in edit. Cancelling comes first, or the state expected at
    // the end would already be there.
    md->TblEntreprise.Cancel();
    EXPECT_FALSE(vue.boutons);
    sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SP_FACTURATION_MENS) VALUES (1, 'F')"));
    // Only this set is reread to pick up the new row, since Ouvrir would put the company record
    // back in edit.
    md->QrServPers.Close();
    md->QrServPers.Open();
    // Editing the secondary set must put the company record in edit as well, because its post is
    // what saves all the sets.
    md->QrServPers.Edit();
    EXPECT_EQ(md->TblEntreprise.State(), dsEdit);
    EXPECT_TRUE(vue.boutons);
}

TEST_F(Parametrage, TheStartOfActivityDate)
{
    vue.choix[QStringLiteral("RGEntCaisse")] = 2;
    // Setting the date asks the question at once, without waiting for a post, so the answer has to
    // be ready beforehand.
    messages.answer(true);
    Ecrire("DT_DEBUT_ACT", QDateTime(QDate(2019, 3, 15), QTime(0, 0)));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous éligible à l'exonération de début d'activité ?")});
    EXPECT_EQ(Champ("ACCRE").AsString(), QStringLiteral("T"));
    EXPECT_EQ(Champ("SSI").AsString(), QStringLiteral("T"));
    EXPECT_FALSE(vue.actifs[QStringLiteral("CbxSSI")]);

    messages.clear();
    // The wording depends on the date: a 2019 start is asked about the exemption, a 2018 one about
    // the ACRE. With no answer scripted ACCRE goes back to F, and ANNEE_SSI follows the year of
    // the date.
    Ecrire("DT_DEBUT_ACT", QDateTime(QDate(2018, 3, 15), QTime(0, 0)));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous bénéficiaire de l'ACRE ?")});
    EXPECT_EQ(Champ("ACCRE").AsString(), QStringLiteral("F"));
    EXPECT_EQ(Champ("ANNEE_SSI").AsInteger(), 2018);

    // SSI is cleared before the date is set again: with a 2017 start the box is open to the user,
    // and the year field stays closed while SSI is F.
    Ecrire("SSI", QStringLiteral("F"));
    Ecrire("DT_DEBUT_ACT", QDateTime(QDate(2017, 3, 15), QTime(0, 0)));
    EXPECT_TRUE(vue.actifs[QStringLiteral("CbxSSI")]);
    EXPECT_FALSE(vue.actifs[QStringLiteral("EdAnneeRattachementSSI")]);
}

TEST_F(Parametrage, TheFirstFiscalYearDoesNotEndBeforeItStarts)
{
    sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (1, '2024-01-01', '2024-12-31')"));
    md->Ouvrir();
    TSQuery& ex = md->QrExercice;
    // Posts both dates and tells whether they were accepted. After a refusal the set is still in
    // edit, so Cancel drops the values before the next call.
    const auto poster = [&ex](const QDate& debut, const QDate& fin) {
        ex.Edit();
        ex.FieldByName(QStringLiteral("DT_DEB_PREM_EX")).SetAsDateTime(QDateTime(debut, QTime(0, 0)));
        ex.FieldByName(QStringLiteral("DT_FIN_PREM_EX")).SetAsDateTime(QDateTime(fin, QTime(0, 0)));
        try {
            ex.Post();
            return true;
        } catch (const EAbort&) {
            ex.Cancel();
            return false;
        }
    };
    // The end falls one day before the start, the closest pair that must be refused.
    EXPECT_FALSE(poster(QDate(2024, 6, 1), QDate(2024, 5, 31)));
    EXPECT_EQ(
        Erreurs(), QStringList{QStringLiteral("La date de début du premier exercice ne peut être postérieure a la date de fin du même exercice")});
    // 30 December 1899 is day zero of TDateTime, the value of a date left empty, so it is not
    // compared with the start.
    EXPECT_TRUE(poster(QDate(2024, 6, 1), QDate(1899, 12, 30))); // no end given
    EXPECT_TRUE(poster(QDate(2024, 6, 1), QDate(2025, 5, 31)));
    // The dates accepted so far wait in the set; saving the company writes them, and the last end
    // date given is the one stored.
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DT_FIN_PREM_EX FROM EXERCICES")).toDateTime().date(), QDate(2025, 5, 31));
}
