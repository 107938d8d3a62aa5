// The supplier data module on a real database: numbering, the checks of the card and of a contact,
// the save of the four tables all or nothing, and the deletion with its checks.
#include "FournisseursFixture.h"

#include "ConditionsRecherche.h"
#include "UStdCom1Fiche.h"

#include <QRegularExpression>

namespace {

// The refusal expected when the supplier is named in ACHAT, the purchase book. The five other
// tables of the deletion test expect the more general message below.
const QString UtiliseAchats = QStringLiteral("Ce fournisseur est utilisé dans le livre des achats, <B>Suppression Impossible</B>");
const QString UtiliseApplication = QStringLiteral("Ce fournisseur est utilisé dans l'application, <B>Suppression Impossible</B>");

// The fixture plugs vue into both view pointers of the module, so a refused check leaves the name
// of its control in vue.controles, where the tests compare it.
struct Fournisseurs : FournisseursFixture {
    void SetUp() override
    {
        // The base runs first because the next lines already write through md.
        FournisseursFixture::SetUp();
        md->Vue = &vue;
        md->VueSaisie = &vue;
    }
    void TearDown() override
    {
        // Both pointers are cleared before the base tears down, so the module no longer refers to
        // vue while the rest is dismantled.
        md->Vue = nullptr;
        md->VueSaisie = nullptr;
        FournisseursFixture::TearDown();
    }
    // A contact of the new supplier, posted as its window posts it; false after a refusal.
    bool contact(const std::vector<std::pair<const char*, QString>>& Valeurs)
    {
        // The civility and the name are filled first, so that only the values of the case can
        // cause a refusal. Valeurs is written after them and may therefore replace either one.
        md->TblContactFou.Append();
        md->TblContactFou.FieldByName(QStringLiteral("FOU_CIVILITE")).SetAsInteger(2);
        texte(md->TblContactFou, "FOU_INTERLOCUTEUR", QStringLiteral("Jean Martin"));
        for (const auto& [champ, v] : Valeurs)
            texte(md->TblContactFou, champ, v);
        // A refused Post leaves the row being inserted. The Cancel below drops it, otherwise the
        // next call would append on top of an unfinished contact.
        const bool poste = ExecuterCommande([this] { md->TblContactFou.Post(); });
        if (!poste)
            md->TblContactFou.Cancel();
        return poste;
    }
};

} // namespace

// The sequence restarted at 11 gives 0000012 to the first creation. Cancelling does not hand that
// number back: the next draw is 13, which the imported supplier holds, so the second creation gets
// 0000014. A reused number would show here as 0000012 again.
TEST_F(Fournisseurs, EveryCreationDrawsTheNextNumberPaddedToSevenDigitsAndKeepsItWhenCancelled)
{
    sql(QStringLiteral("ALTER SEQUENCE GEN_NUM_FOUR RESTART WITH 11"));
    md->OuvrirFournisseurs(TConditionsRecherche());
    md->TblFournisseur.Append();
    EXPECT_EQ(md->TblFournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString(), QStringLiteral("0000012"));
    md->AnnulerFournisseur();
    // A code already held by a supplier (an imported one) is passed over.
    fournisseur(QStringLiteral("0000013"), QStringLiteral("Importé"));
    md->TblFournisseur.Append();
    EXPECT_EQ(md->TblFournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString(), QStringLiteral("0000014"));
}

// The card takes French numbers in nine digits, without the leading 0 that a contact requires.
// Each case writes one prefix and one number on a new supplier, runs ControleSaisie, and compares
// the verdict, the message and the control named.
TEST_F(Fournisseurs, TheCardChecksItsPhonesWithoutTheNationalZero)
{
    // message and controle go together: both are empty for an accepted case, and both are filled
    // for a refused one.
    struct Cas {
        const char* prefixe;
        const char* numero;
        const char* valeurPrefixe;
        const char* valeur;
        const char* message; // empty: accepted
        const char* controle;
    };
    // The length is judged before the first digit: 0123456789 has ten digits and gets the length
    // message, while 612345678 has nine and is refused as a fixed line because it starts with 6.
    // These rules belong to +33 alone: +41 accepts ten digits, and an empty prefix accepts 12. A
    // prefix such as 0033 is refused on the prefix control, although its number is a valid one.
    const Cas cas[] = {
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "+33", "0123456789",
            "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdTelFixe"},
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "+33", "123456789", "", ""},
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "+33", "612345678",
            "Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie", "EdTelFixe"},
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "0033", "123456789",
            "Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie", "EdPrefTel"},
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "", "12", "", ""},
        {"FOU_PREF_TEL", "FOU_TEL_FIXE", "+41", "0123456789", "", ""},
        {"FOU_PREF_FAX", "FOU_FAX", "+33", "12345678",
            "Vous devez saisir 9 chiffres pour le n° de fax lorsque le préfixe est +33 (France), veuillez vérifier votre saisie", "EdFax"},
        {"FOU_PREF_FAX", "FOU_FAX", "+33", "712345678",
            "Un numéro de fax français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie", "EdFax"},
        {"FOU_PREF_PORT", "FOU_PORT", "+33", "0612345678",
            "Vous devez saisir 9 chiffres pour le n° de téléphone portable lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdPort"},
        {"FOU_PREF_PORT", "FOU_PORT", "+33", "512345678",
            "Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie", "EdPort"},
        {"FOU_PREF_PORT", "FOU_PORT", "+33", "712345678", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        // Each case has its own supplier, cancelled at the end of the loop, so a bad phone of one
        // case cannot make the next one fail.
        nouveauFournisseur();
        texte(md->TblFouTel, c.prefixe, QString::fromUtf8(c.valeurPrefixe));
        texte(md->TblFouTel, c.numero, QString::fromUtf8(c.valeur));
        // Cleared after the fields are written, so that the comparisons below see only what
        // ControleSaisie reports.
        messages.clear();
        vue.controles.clear();
        const bool accepte = ExecuterCommande([this] { md->ControleSaisie(); });
        // An empty message starts with the terminating zero, which marks the case as accepted.
        EXPECT_EQ(accepte, *c.message == '\0');
        // The whole list is compared, so a second error raised after the first would fail the case
        // too.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(vue.controles, *c.controle ? QStringList{QString::fromLatin1(c.controle)} : QStringList{});
        md->AnnulerFournisseur();
    }
}

// One mandatory field at a time is blanked on an otherwise complete supplier, and the check must
// name the control of that field and no other. The last part shows that an unknown address lifts
// the demand on the address fields.
TEST_F(Fournisseurs, TheCardAsksForItsMandatoryFieldsInOrderUnlessTheAddressIsUnknown)
{
    struct Cas {
        const char* table; // "F" supplier, "A" address
        const char* champ;
        const char* controle;
    };
    const Cas cas[] = {{"F", "COD_CIV", "EdCatJur"}, {"F", "FOU_RAISOC", "EdRaisoc"}, {"A", "FOU_ADR1", "EdAdresseLig1"},
        {"A", "FOU_CP", "EdCodePostal"}, {"A", "FOU_VILLE", "EdVille"}, {"F", "DF_TYPE_PAIEMENT", "EdModePaiement"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champ);
        nouveauFournisseur();
        // Two spaces and not an empty text: a field holding only blanks must count as missing. The
        // first letter of table chooses between the supplier's row and the address row.
        texte(*c.table == 'F' ? md->TblFournisseur : md->TblFouAdr, c.champ, QStringLiteral("  "));
        vue.controles.clear();
        messages.clear();
        EXPECT_FALSE(ExecuterCommande([this] { md->ControleSaisie(); }));
        EXPECT_EQ(vue.controles, QStringList{QString::fromLatin1(c.controle)});
        // An assertion and not an expectation, because front() below must not be called on an
        // empty list.
        ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        // QByteArray compares the characters, where == on the two char pointers would compare
        // addresses. The message names the field ADRESSE and not by its column, FOU_ADR1.
        if (QByteArray(c.champ) == "FOU_ADR1") {
            EXPECT_EQ(messages.textsOf(Kind::Erreur).front(), QStringLiteral("Le champ <B>ADRESSE</B> est obligatoire"));
        }
        md->AnnulerFournisseur();
    }

    // An unknown address asks for nothing and is stored empty, its country too.
    nouveauFournisseur();
    // Set after the supplier has been filled in, so the save has to empty an address that was
    // already there.
    md->AdresseInconnue(true);
    ASSERT_TRUE(enregistrer());
    const QString code = md->TblFournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString();
    // In SQL a null joined with || makes the whole result null, hence the Coalesce around each
    // address column. The result is exactly T only if the four columns are empty and ADR_INCONNUE
    // holds T.
    EXPECT_EQ(valeur(QStringLiteral("Select Coalesce(FOU_ADR1, '') || Coalesce(FOU_CP, '') || Coalesce(FOU_VILLE, '') || Coalesce(FOU_PAYS, '') "
                                    "|| ADR_INCONNUE From FOU_ADR Where FOU_CODE = :C"),
                  {{QStringLiteral("C"), code}})
                  .toString(),
        QStringLiteral("T"));
}

// A contact's rules differ from the card's: a +33 number has ten digits with its leading 0, so
// 0123456789 passes here and is refused on the card. The checks run when the contact is posted,
// not in ControleSaisie.
TEST_F(Fournisseurs, AContactChecksItsPhonesWithTheNationalZeroAndItsMailForOrders)
{
    // valeurs holds the columns to write, in that order, on top of the civility and the name that
    // contact() gives.
    struct Cas {
        std::vector<std::pair<const char*, QString>> valeurs;
        const char* message; // empty: accepted
        const char* controle;
    };
    // Length comes first again: 123456789 is one digit short, while 0612345678 has its ten digits
    // and fails as a fixed line because of 06. The fax has no such rule, as 12 is accepted. An
    // address without a dot after the @ is refused, and ENVOI_BDC set to T makes the mail
    // mandatory.
    const Cas cas[] = {
        {{{"FOU_PREF_TEL", "+33"}, {"FOU_TEL", "0123456789"}}, "", ""},
        {{{"FOU_PREF_TEL", "+33"}, {"FOU_TEL", "123456789"}},
            "Vous n'avez pas saisi 10 chiffres pour le n° de téléphone fixe, veuillez vérifier votre saisie", "EdTel"},
        {{{"FOU_PREF_TEL", "+33"}, {"FOU_TEL", "0612345678"}},
            "Un numéro de téléphone fixe français (+33) doit commencer par 01, 02, 03, 04, 05, 08 ou 09, veuillez vérifier votre saisie", "EdTel"},
        {{{"FOU_PREF_PORT", "+33"}, {"FOU_PORT", "0512345678"}},
            "Un numéro de téléphone portable français (+33) doit commencer par 06 ou 07, veuillez vérifier votre saisie", "EdPort"},
        {{{"FOU_PREF_PORT", "+33"}, {"FOU_PORT", "061234567"}},
            "Vous n'avez pas saisi 10 chiffres pour le n° de téléphone portable, veuillez vérifier votre saisie", "EdPort"},
        {{{"FOU_PREF_PORT", "0033"}, {"FOU_PORT", "0612345678"}},
            "Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie", "EdPrefPort"},
        {{{"FOU_PREF_TEL", "+33"}, {"FOU_FAX", "12"}}, "", ""},
        {{{"FOU_MAIL", "jean@martin"}}, "Il existe une erreur dans la saisie de l'adresse e-mail, veuillez vérifier votre saisie", "EdMail"},
        {{{"ENVOI_BDC", "T"}},
            "Si vous cochez la case \"destinataire bon de commande par mail\", vous devez saisir une adresse e-mail pour ce contact", "EdMail"},
        {{{"ENVOI_BDC", "T"}, {"FOU_MAIL", "jean@martin.fr"}}, "", ""},
    };
    // One supplier serves the whole loop. contact() cancels a refused row and the end of the loop
    // deletes an accepted one, so each case starts without contacts.
    nouveauFournisseur();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        messages.clear();
        vue.controles.clear();
        const bool accepte = contact(c.valeurs);
        EXPECT_EQ(accepte, *c.message == '\0');
        EXPECT_EQ(messages.textsOf(Kind::Erreur), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(vue.controles, *c.controle ? QStringList{QString::fromLatin1(c.controle)} : QStringList{});
        if (accepte)
            md->TblContactFou.Delete();
    }

    // No civility, then no name.
    md->TblContactFou.Append();
    // The row just appended holds neither civility nor name, and the civility must be the one
    // reported. After this refusal the same row is still being inserted, and the next Post tries
    // it again.
    messages.clear();
    EXPECT_FALSE(ExecuterCommande([this] { md->TblContactFou.Post(); }));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La <B>civilité</B> est obligatoire")});
    // Zero is a civility like another, not a missing one: with it the check moves on to the name,
    // and the control named becomes EdInterlocuteur.
    md->TblContactFou.FieldByName(QStringLiteral("FOU_CIVILITE")).SetAsInteger(0);
    vue.controles.clear();
    EXPECT_FALSE(ExecuterCommande([this] { md->TblContactFou.Post(); }));
    EXPECT_EQ(vue.controles, QStringList{QStringLiteral("EdInterlocuteur")});
}

// The save is made to fail on the phone row, then repeated after the obstacle is removed. The
// first attempt must leave nothing in the database yet keep the entry in memory, and the second
// must write it without any retyping.
TEST_F(Fournisseurs, ASaveWritesTheFourTablesTogetherOrNoneOfThem)
{
    // The phone row of the code that the next supplier draws is there already: its insertion fails.
    sql(QStringLiteral("INSERT INTO FOU_TEL (FOU_CODE) VALUES ('0000001')"));
    nouveauFournisseur();
    // The obstacle works only if the new supplier draws this very code, so the test stops here
    // when it does not.
    ASSERT_EQ(md->TblFournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString(), QStringLiteral("0000001"));
    // Posting a contact only holds it in the module's memory; the row reaches CONTACT_FOURNISSEUR
    // with the save of the supplier.
    ASSERT_TRUE(contact({{"FOU_MAIL", "jean@martin.fr"}}));
    messages.clear();
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    // The single row counted is the phone row inserted by hand at the start. The third count is
    // that of FOU_TEL and the fourth that of the contacts.
    EXPECT_EQ(lignes(QStringLiteral("0000001")), (std::vector<int>{0, 0, 1, 0}));
    // The contact must still be waiting after the failure, or the second save would write the
    // supplier without it.
    EXPECT_TRUE(md->TblContactFou.UpdatesPending());

    // Once the obstacle has gone, the same entry is written whole.
    sql(QStringLiteral("DELETE FROM FOU_TEL"));
    EXPECT_TRUE(enregistrer());
    EXPECT_EQ(lignes(QStringLiteral("0000001")), (std::vector<int>{1, 1, 1, 1}));
    // No condition on the code is needed, since one supplier exists. A null in any of the four
    // columns would make the joined text null, so this also proves that each one was filled.
    EXPECT_EQ(valeur(QStringLiteral("Select FOU_PREF_TEL || FOU_PREF_FAX || FOU_PREF_PORT || FOU_PAYS From FOU_TEL T Join FOU_ADR A On "
                                    "A.FOU_CODE = T.FOU_CODE"))
                  .toString(),
        QStringLiteral("+33+33+33France"));
    // The save leaves the table out of editing. The city is stored in FOU_ADR but read here on the
    // supplier's own row, which must therefore show the saved address.
    EXPECT_EQ(md->TblFournisseur.State(), dsBrowse);
    EXPECT_EQ(md->TblFournisseur.FieldByName(QStringLiteral("FOU_VILLE")).AsString(), QStringLiteral("ANNECY"));
}

// Each case names the supplier in one other table, tries the deletion, and expects a refusal that
// leaves its rows alone. With the last mention removed, the same deletion succeeds and takes the
// address, the phones and the contacts along.
TEST_F(Fournisseurs, ASupplierNamedAnywhereStaysAndAnUnusedOneGoesWithItsRows)
{
    // message refers to one of the two constants at the top, which outlive the test.
    struct Cas {
        const char* insertion;
        const QString& message;
    };
    // ACHAT has its own message. ECHEANCIER names the supplier through the same column,
    // AC_FOU_CODE, but gets the general one.
    const Cas cas[] = {
        {"INSERT INTO ACHAT (ID_EXERCICE, ID, AC_FOU_CODE) VALUES (1, 1, '0000001')", UtiliseAchats},
        {"INSERT INTO ECHEANCIER (AC_FOU_CODE) VALUES ('0000001')", UtiliseApplication},
        {"INSERT INTO COMMISSION_BQE (CODE, FOU_CODE) VALUES ('CHQ', '0000001')", UtiliseApplication},
        {"INSERT INTO ARTICLES (ART_CODE, FOU_CODE) VALUES ('A1', '0000001')", UtiliseApplication},
        {"INSERT INTO FOU_BDC (DF_NUM, FOU_CODE) VALUES ('BC1', '0000001')", UtiliseApplication},
        {"INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, FOU_CODE) VALUES (1, 1, 1, '0000001')", UtiliseApplication},
    };
    // This helper fills the first two of the counts read by lignes(). With the phone row and the
    // two contacts added below, they become 1, 1, 1, 2.
    fournisseur(QStringLiteral("0000001"), QStringLiteral("DUPONT"));
    sql(QStringLiteral("INSERT INTO FOU_TEL (FOU_CODE) VALUES ('0000001')"));
    for (const QString& nom : {QStringLiteral("Jean"), QStringLiteral("Paul")})
        sql(QStringLiteral("INSERT INTO CONTACT_FOURNISSEUR (FOU_CODE, FOU_INTERLOCUTEUR) VALUES ('0000001', :N)"), {{QStringLiteral("N"), nom}});
    md->OuvrirFournisseurs(TConditionsRecherche());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.insertion);
        sql(QString::fromUtf8(c.insertion));
        messages.clear();
        EXPECT_FALSE(ExecuterCommande([this] { md->TblFournisseur.Delete(); }));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        // A refusal must undo nothing by halves: the rows stay in the database, and the supplier
        // stays in the open table as well.
        EXPECT_EQ(lignes(QStringLiteral("0000001")), (std::vector<int>{1, 1, 1, 2}));
        EXPECT_EQ(md->TblFournisseur.RecordCount(), 1);
        // The expression keeps the table name and drops the rest: the first case becomes DELETE
        // FROM ACHAT. Without this, a mention left by one case would block the next ones and the
        // final deletion.
        sql(QString::fromUtf8(c.insertion).replace(QRegularExpression(QStringLiteral("^INSERT INTO (\\w+).*$")), QStringLiteral("DELETE FROM \\1")));
    }
    messages.clear();
    EXPECT_TRUE(ExecuterCommande([this] { md->TblFournisseur.Delete(); }));
    // calls() must be empty as well, so the accepted deletion shows no message of any kind.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(lignes(QStringLiteral("0000001")), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(md->TblFournisseur.IsEmpty());
}

// Opening a query makes the database prepare its text, so a misspelt column or table shows up here
// even if no other test uses that query.
TEST_F(Fournisseurs, EveryQueryOfTheModuleOpens)
{
    fournisseur(QStringLiteral("0000001"), QStringLiteral("DUPONT"));
    // The list holds pointers, so the module's own queries are opened and not copies.
    for (TSQuery* requete : {&md->QrRechCP, &md->QrListeVille, &md->QrCodePostaux, &md->QrPays, &md->QrCatJur, &md->QrTypePaiement, &md->QrRechFou,
             &md->TblFouAdr, &md->TblFouTel, &md->TblContactFou}) {
        // The object name tells which query of the loop failed.
        SCOPED_TRACE(requete->objectName().toStdString());
        requete->Open();
        EXPECT_TRUE(requete->Active());
    }
    // TblFournisseur is not in the list above because it is opened through this method, with
    // criteria left at their defaults.
    md->OuvrirFournisseurs(TConditionsRecherche());
    EXPECT_EQ(md->TblFournisseur.FieldByName(QStringLiteral("LIB_CIV")).AsString(), QStringLiteral("Société à responsabilité limitée"));
    // The category reserved to the company is never offered to a supplier.
    EXPECT_FALSE(md->QrCatJur.Locate(QStringLiteral("CODE_CIV"), QStringLiteral("IMP")));
    // No Locate comes before this, so it reads the row on which the query stands.
    EXPECT_EQ(md->QrTypePaiement.FieldByName(QStringLiteral("PAIEMENT")).AsString(), QStringLiteral("Chèque"));
}
