// Two rules of an invoice's header that read the right source: each fee takes the VAT account of
// its own code, down to the entries posted; and a change of date computes the due date from the
// invoice's own customer, whichever customer the session chose last, or none.
#include "FacturesFixture.h"

#include "Globales.h"
#include "RegistreRempli.h"
#include "UStdCom1Fiche.h"

namespace {

struct FraisEcheance : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        md->VueSaisie = &saisie;
    }
    TField& option(const char* nom) { return md->TblFactOpt.FieldByName(QString::fromLatin1(nom)); }
    QDate echeance() { return md->TblFactures.FieldByName(QStringLiteral("DF_DATE_ECHEANCE")).AsDateTime().date(); }
    // A payment term of that many months of 30 days (CHOIX 1 to 3).
    void terme(const QString& Code, int Choix)
    {
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), Code}, {QStringLiteral("CHOIX"), Choix}, {QStringLiteral("JOURS"), 0}});
    }
};

} // namespace

TEST_F(FraisEcheance, EachFeeIsPostedOnTheVATAccountOfItsOwnCode)
{
    assujetti(QDate(2026, 1, 1));
    prefixes();
    const QString numero = QStringLiteral("FA-2026-00001");
    document(numero, QStringLiteral("FA"), {{1, 100, 120, "03"}},
        {{QStringLiteral("COD_CIV"), QStringLiteral("PP")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")},
            {QStringLiteral("DF_DATE_ECHEANCE"), Jour.addDays(30)}},
        {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0},
            {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("00")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("00")},
            {QStringLiteral("COMPTE_COMPTA_FDP"), QStringLiteral("7085100000")}, {QStringLiteral("COMPTE_COMPTA_FDD"), QStringLiteral("7060100000")},
            {QStringLiteral("REM_FDP"), QStringLiteral("F")}, {QStringLiteral("REM_FDD"), QStringLiteral("F")}});
    comptes(numero, QStringLiteral("FA"), 1, "Services", "7060300000", "4457110000");
    ouvrirDocument(numero, QStringLiteral("FA"));

    // Shipping of 10.00 at 20 % and file fees of 20.00 at 5.5 %, typed in the options dialog.
    md->VueOptions = &options;
    md->TblFactOpt.Edit();
    option("DF_TYPE_TVA_PORT").SetAsString(QStringLiteral("03"));
    option("DF_TYPE_TVA_DOSSIER").SetAsString(QStringLiteral("01"));
    option("DF_FRAIS_PORT").SetAsFloat(10);
    option("DF_FRAIS_DOSSIER").SetAsFloat(20);
    md->TblFactOpt.Post();
    md->VueOptions = nullptr;
    EXPECT_EQ(option("COMPTE_TVA_FDP").AsString(), QStringLiteral("4457110000"));
    EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QStringLiteral("4457130000"));

    messages.clear();
    ASSERT_TRUE(ExecuterCommande([&] { md->EnregistrerDocument(); }))
        << messages.textsOf(ScriptedMessages::Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    messages.answer(true);
    dateValidation(Jour);
    ASSERT_TRUE(ExecuterCommande([&] { md->ValiderDocument(); }))
        << messages.textsOf(ScriptedMessages::Kind::Erreur).join(QLatin1Char('\n')).toStdString();

    QStringList tva;
    for (const QString& l : parCompte(numero))
        if (l.startsWith(QLatin1String("44571")))
            tva << l;
    // The line's 20.00 and the shipping's 2.00 at 20 %, the file fees' 1.10 at 5.5 %.
    EXPECT_EQ(tva, (QStringList{QStringLiteral("4457110000 0 2200 11000"), QStringLiteral("4457130000 0 110 2000")}));
}

TEST_F(FraisEcheance, TheDueDateFollowsTheNewDateByTheInvoicesOwnCustomer)
{
    assujetti({});
    terme(QStringLiteral("TRENTE"), 1);
    terme(QStringLiteral("SOIXANTE"), 2);
    sql(QStringLiteral("UPDATE CLIENT SET DF_TYPE_PAIEMENT = 'TRENTE' WHERE CLI_CODE = 'CL00001'"));
    client(QStringLiteral("CL00002"), QStringLiteral("Martin"), {{QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("SOIXANTE")}});
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 100, "00"}},
        {{QStringLiteral("DF_DATE_ECHEANCE"), Jour}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("TRENTE")}});

    struct Cas {
        const char* Nom;
        const char* ClientChoisi; // the customer the customer query last held, none when never opened
    };
    for (const Cas& c : {Cas{"no customer chosen in this session", nullptr}, Cas{"another customer chosen last", "CL00002"}}) {
        SCOPED_TRACE(c.Nom);
        ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
        md->QrClient.Close();
        if (c.ClientChoisi) {
            md->QrClient.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QString::fromLatin1(c.ClientChoisi));
            md->QrClient.Open();
        }
        messages.clear();
        messages.answer(true);
        dateValidation(QDate(2026, 9, 1));
        ASSERT_TRUE(ExecuterCommande([&] { md->ChangerDateDocument(); }));
        EXPECT_EQ(echeance(), QDate(2026, 10, 1));
        md->TblFactures.Cancel();
    }
}
