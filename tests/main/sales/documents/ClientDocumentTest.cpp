// The customer of a document: the chosen one copied into the header with its civility, addresses,
// payment term, discount and deposit, an unknown code, the quote and order import controls of
// the entry screen, and whether a code names a customer.
#include "FacturesFixture.h"

#include "Globales.h"

namespace {

using Kind = ScriptedMessages::Kind;

// The tests start a new document, choose a customer with ChoisirClient and read the header, which
// is still being entered. Both the entry screen and the list are replaced by recording fakes, so
// what is shown, hidden or focused can be checked without a window.
struct ClientDocument : Factures {
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        md->VueSaisie = &saisie;
        md->VueListe = &liste;
    }
    // Reads the header in its present state, posted or not, so values can be set before the
    // customer is chosen and read again after.
    TField& champ(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    QString texte(const char* nom) { return champ(nom).AsString(); }
    QDate date(const char* nom) { return champ(nom).AsDateTime().date(); }
    // Choix and Jours are the term's rule and number of days, and FinMois is T or F. The second
    // end-of-month flag stays F.
    void modePaiement(const QString& Code, int Choix, int Jours, const char* FinMois)
    {
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), Code}, {QStringLiteral("CHOIX"), Choix}, {QStringLiteral("JOURS"), Jours},
                {QStringLiteral("FIN_MOIS"), QString::fromLatin1(FinMois)}, {QStringLiteral("FIN_MOIS_2"), QStringLiteral("F")}});
    }
};

} // namespace

TEST_F(ClientDocument, TheCustomerChosenIsCopiedWithItsCivilityAndAddresses)
{
    // The first two cases differ by the category alone: PP gives civility 1 and SARL gives 0. The
    // third adds a billing address of its own.
    const struct {
        const char* categorie;
        bool facturation;
        int civilite;
        const char* adresseFacturation;
    } cas[] = {
        {"PP", false, 1, "1 rue du Siège 69001 LYON"},
        {"SARL", false, 0, "1 rue du Siège 69001 LYON"},
        {"PP", true, 1, "9 quai de la Facture 13002 MARSEILLE"},
    };
    int n = 0;
    for (const auto& c : cas) {
        // One new customer per case, numbered from CL00001. The single digit at the end is enough
        // for up to nine cases.
        const QString code = QStringLiteral("CL0000%1").arg(++n);
        client(code, QStringLiteral("Client %1").arg(n), {{QStringLiteral("COD_CIV"), QString::fromLatin1(c.categorie)}}, c.facturation);
        nouveauDocument(QStringLiteral("FA"));
        EXPECT_TRUE(md->ChoisirClient(code));
        EXPECT_EQ(texte("CLI_CODE"), code);
        EXPECT_EQ(texte("COD_CIV"), QString::fromLatin1(c.categorie));
        EXPECT_EQ(champ("CIVILITE").AsInteger(), c.civilite) << c.categorie;
        EXPECT_EQ(texte("CLI_RAISOC"), QStringLiteral("Client %1").arg(n));
        EXPECT_EQ(champ("CLI_ADR_FACT").AsInteger(), c.facturation ? 1 : 0);
        EXPECT_EQ(texte("CLI_ADR1") + QLatin1Char(' ') + texte("CLI_CP") + QLatin1Char(' ') + texte("CLI_VILLE"),
            QStringLiteral("1 rue du Siège 69001 LYON"));
        // Without a billing address the main one is copied into the billing fields, so they are
        // filled in the three cases. CLI_ADR_FACT tells whether the customer really has one.
        EXPECT_EQ(texte("CLI_ADR1_FACT") + QLatin1Char(' ') + texte("CLI_CP_FACT") + QLatin1Char(' ') + texte("CLI_VILLE_FACT"),
            QString::fromUtf8(c.adresseFacturation));
        EXPECT_EQ(texte("CLI_PAYS_FACT"), QStringLiteral("France"));
        // The header is dropped unposted, which frees it for the document of the next case.
        md->TblFactures.Cancel();
    }
}

TEST_F(ClientDocument, ACustomerDiscountIsOfferedAndAnyOtherDiscountCleared)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"), {{QStringLiteral("CLI_REMISE"), 5.0}});
    client(QStringLiteral("CL00002"), QStringLiteral("Petit"));
    for (const bool accepte : {true, false}) {
        nouveauDocument(QStringLiteral("FA"));
        // A discount of 3.00 is typed beforehand. Accepting the customer's puts P and 5.00 in its
        // place, and refusing leaves A and 0, so the typed one is lost either way.
        champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("M"));
        champ("DF_REMISE").SetAsFloat(3);
        messages.clear();
        messages.answer(accepte);
        EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00001")));
        ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
        // Only the first two texts of the dialog are compared. The percentage is written in the
        // French manner, with a comma and two decimals.
        EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[0].texts.mid(0, 2),
            (QStringList{
                QStringLiteral("Une remise de 5,00% est paramétrée pour ce client"), QStringLiteral("Voulez-vous l'appliquer sur cette facture ?")}));
        EXPECT_EQ(texte("DF_TYPE_REMISE"), accepte ? QStringLiteral("P") : QStringLiteral("A"));
        EXPECT_EQ(cents(champ("DF_REMISE").AsFloat()), accepte ? 500 : 0);
        md->TblFactures.Cancel();
    }

    // A customer without a discount clears the one typed and asks nothing.
    nouveauDocument(QStringLiteral("FA"));
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("P"));
    champ("DF_REMISE").SetAsFloat(10);
    messages.clear();
    EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00002")));
    // No dialog of whatever kind may appear, not merely no question.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(texte("DF_TYPE_REMISE"), QStringLiteral("A"));
    EXPECT_EQ(cents(champ("MNT_REMISE").AsFloat()), 0);
}

TEST_F(ClientDocument, TheQuestionOfTheDiscountNamesTheKind)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"), {{QStringLiteral("CLI_REMISE"), 12.5}});
    // The second line of the question names the document with the article its gender needs. A kind
    // without wording of its own, here CO, still gets the question, with that line empty.
    const std::pair<const char*, const char*> cas[] = {{"DV", "Voulez-vous l'appliquer sur ce devis ?"},
        {"BC", "Voulez-vous l'appliquer sur ce bon de commande ?"}, {"AV", "Voulez-vous l'appliquer sur cet avoir ?"}, {"CO", ""}};
    for (const auto& [type, question] : cas) {
        nouveauDocument(QString::fromLatin1(type));
        messages.clear();
        md->ChoisirClient(QStringLiteral("CL00001"));
        ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u) << type;
        EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[0].texts.mid(0, 2),
            (QStringList{QStringLiteral("Une remise de 12,50% est paramétrée pour ce client"), QString::fromUtf8(question)}));
        md->TblFactures.Cancel();
    }
}

TEST_F(ClientDocument, AnInvoiceTakesTheDueDateOfItsCustomersPaymentTerm)
{
    // The rule counts to the end of the month and then adds 10 days: 20 December 2024 goes to 31
    // December and ends on 10 January 2025, across the new year.
    modePaiement(QStringLiteral("FM10"), 4, 10, "T");
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"), {{QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("FM10")}});
    // This customer names a term that TYPE_PAIEMENT does not hold.
    client(QStringLiteral("CL00002"), QStringLiteral("Petit"), {{QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("DISPARU")}});
    const QDate noel(2024, 12, 20);

    nouveauDocument(QStringLiteral("FA"));
    champ("DF_DATE").SetAsDateTime(QDateTime(noel, QTime()));
    EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00001")));
    EXPECT_EQ(texte("DF_TYPE_PAIEMENT"), QStringLiteral("FM10"));
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), QDate(2025, 1, 10));
    md->TblFactures.Cancel();

    // A term that no longer exists: due on the invoice's date, the term as it was.
    nouveauDocument(QStringLiteral("FA"));
    champ("DF_DATE").SetAsDateTime(QDateTime(noel, QTime()));
    EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00002")));
    EXPECT_EQ(texte("DF_TYPE_PAIEMENT"), QString());
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), noel);
    md->TblFactures.Cancel();

    // A quote keeps its validity.
    Prefixe->SetDureeValDevis(30);
    // The quote starts with a validity of 30 days from Jour. Choosing a customer whose term is
    // FM10 changes neither that date nor the empty term.
    nouveauDocument(QStringLiteral("DV"));
    EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00001")));
    EXPECT_EQ(texte("DF_TYPE_PAIEMENT"), QString());
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), Jour.addDays(30));
}

TEST_F(ClientDocument, TheCreditNotesAndTheBalanceOfTheCustomerAreShown)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    nouveauDocument(QStringLiteral("FA"));
    // The line is entered before the customer is chosen, so the balance shown by the choice
    // already has an amount to count.
    ajouterLigne(2, 50);
    EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00001")));
    EXPECT_EQ(saisie.texte(QStringLiteral("HCAvoir")).trimmed(), QStringLiteral("0,00"));
    // 100.00 and its VAT at 20 %.
    EXPECT_EQ(saisie.texte(QStringLiteral("HCARegler")).trimmed(), QStringLiteral("120,00"));
}

TEST_F(ClientDocument, AQuoteOrAnOrderTakesItsDefaultDepositUnlessItWasTyped)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    ParamGeneraux->SetPourcAcompte(30);
    for (const char* force : {"F", "T"}) {
        // Each pass works on a new module, so the pointer to the entry screen has to be set again.
        nouveauModule();
        md->VueSaisie = &saisie;
        nouveauDocument(QStringLiteral("DV"));
        ajouterLigne(1, 100);
        // ACPT_DV_FORC tells whether the deposit was typed by hand. Both passes start with 7.00 in
        // the field, so the flag alone makes the difference.
        champ("ACPT_DV_FORC").SetAsString(QString::fromLatin1(force));
        champ("DF_ACOMPTE").SetAsFloat(7);
        EXPECT_TRUE(md->ChoisirClient(QStringLiteral("CL00001")));
        // With F the deposit is 30 % of the total with VAT: 100.00 becomes 120.00, and 30 % of it
        // is 36.00. With T the 7.00 stays.
        EXPECT_EQ(cents(champ("DF_ACOMPTE").AsFloat()), QLatin1String(force) == QLatin1String("F") ? 3600 : 700) << force;
    }
}

TEST_F(ClientDocument, AnUnknownCodeIsRefusedAndLeavesTheHeaderWithItsCodeOnly)
{
    md->ModeCreation = true;
    nouveauDocument(QStringLiteral("FA"));
    // The refusal is told in two ways, by the result and by an error dialog. The unknown code
    // stays in the header, with no customer name beside it.
    EXPECT_FALSE(md->ChoisirClient(QStringLiteral("CL09999")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun client sélectionné, veuillez le saisir manuellement")});
    EXPECT_EQ(texte("CLI_CODE"), QStringLiteral("CL09999"));
    EXPECT_EQ(texte("CLI_RAISOC"), QString());
    // The import of a quote or an order stays offered to the invoice being created.
    EXPECT_EQ(saisie.visibles[QStringLiteral("BtnSelectDevisBdc")], true);
    EXPECT_EQ(saisie.texte(QStringLiteral("LblSelectDevisBdC")), QStringLiteral("Selection Rarod/BdC"));
}

TEST_F(ClientDocument, TheImportControlsFollowTheKindAndTheCreation)
{
    struct Cas {
        const char* type;
        bool creation;
        int bdc, libelle, devis; // -1: left as it was
        const char* legende;
    };
    // A kind that may import shows its label and one button: the invoice BtnSelectDevisBdc, the
    // order BtnSelectDevis. Outside creation they are hidden, yet the caption is still written.
    const Cas cas[] = {
        {"FA", true, 1, 1, 0, "Selection Rarod/BdC"},
        {"BC", true, 0, 1, 1, "Selection Rarod"},
        {"DV", true, 0, 0, 0, ""},
        {"AV", true, 0, 0, 0, ""},
        {"CO", true, 0, 0, 0, ""},
        {"FA", false, 0, 0, 0, "Selection Rarod/BdC"},
        {"BC", false, 0, 0, 0, "Selection Rarod"},
    };
    // Tells a control that was hidden, 0, from one that nobody touched, -1. A plain lookup with []
    // would add the missing entry and make both look alike.
    const auto etat = [this](const char* controle) {
        const auto v = saisie.visibles.find(QString::fromLatin1(controle));
        return v == saisie.visibles.end() ? -1 : int(v->second);
    };
    for (const Cas& c : cas) {
        // SansClient receives no argument: it takes the kind from this global and the creation
        // state from the module, so both are set before the call.
        TypeDFCourant = QString::fromLatin1(c.type);
        md->ModeCreation = c.creation;
        // Cleared for each case, or a control left alone would show the state of the case before.
        saisie.visibles.clear();
        saisie.textes.clear();
        md->SansClient();
        const std::string cle = std::string(c.type) + (c.creation ? " creation" : "");
        EXPECT_EQ(etat("BtnSelectDevisBdc"), c.bdc) << cle;
        EXPECT_EQ(etat("LblSelectDevisBdC"), c.libelle) << cle;
        EXPECT_EQ(etat("BtnSelectDevis"), c.devis) << cle;
        EXPECT_EQ(saisie.texte(QStringLiteral("LblSelectDevisBdC")), QString::fromLatin1(c.legende)) << cle;
    }

    // Without the no-customer path, a kind the table does not name leaves them as they are.
    TypeDFCourant = QStringLiteral("CO");
    saisie.visibles.clear();
    // For CO nothing is touched here, so the zeros found for that kind above come from SansClient
    // itself.
    md->AfficherSelectionDevis();
    EXPECT_TRUE(saisie.visibles.empty());
    TypeDFCourant = QStringLiteral("BC");
    md->AfficherSelectionDevis();
    // ModeCreation is still false from the last case, and yet the button is shown:
    // AfficherSelectionDevis goes by the kind, and hiding outside creation is the work of
    // SansClient.
    EXPECT_EQ(etat("BtnSelectDevis"), 1);
}

TEST_F(ClientDocument, WithTheReferenceRequiredTheNoCustomerPathFocusesIt)
{
    ParamGeneraux->SetSaisieReference(true);
    md->SansClient();
    EXPECT_EQ(saisie.focus, QStringList{QStringLiteral("EdReference")});
    ParamGeneraux->SetSaisieReference(false);
    // Emptied so that the second call is judged on its own, without the focus noted by the first.
    saisie.focus.clear();
    md->SansClient();
    EXPECT_TRUE(saisie.focus.isEmpty());
}

TEST_F(ClientDocument, ACodeNamesACustomerWhenTheFileHoldsIt)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    // Called on the class, with no module involved. An empty or blank code names no customer, like
    // one the file does not hold.
    EXPECT_TRUE(TMdFactures::ClientExiste(QStringLiteral("CL00001")));
    EXPECT_FALSE(TMdFactures::ClientExiste(QStringLiteral("CL00002")));
    EXPECT_FALSE(TMdFactures::ClientExiste(QStringLiteral("   ")));
    EXPECT_FALSE(TMdFactures::ClientExiste(QString()));
}
