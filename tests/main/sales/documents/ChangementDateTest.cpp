// The change of a document's date from the entry screen: the questions, the VAT taken off or put
// on every working line and both fees when the date crosses the day the company became liable,
// the sales account of a goods line, the due date of an invoice and the totals shown again.
#include "FacturesFixture.h"

#include "Globales.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

namespace {

using Kind = ScriptedMessages::Kind;

// The first day of liability. A document dated on it counts as liable, so Juillet, 14 days later,
// and Juin, 11 days earlier, lie on opposite sides, and a move between them is a crossing.
const QDate Assujetti(2026, 7, 1);
const QDate Juillet(2026, 7, 15);
const QDate Juin(2026, 6, 20);
// Supprimer and Generer are the first text of the crossing question, one for each direction. The
// tests compare them whole, accents included.
const QString Supprimer = QStringLiteral("Attention, en modifiant la date, vous allez supprimer la TVA sur votre facture");
const QString Generer = QStringLiteral("Attention, en modifiant la date, vous allez générer de la TVA sur votre facture");
const QString Modifier = QStringLiteral("Voulez-vous modifier la date ?");

// Each test stores a document, opens it, then runs the date command through changer() with its
// answers queued beforehand. The results are read back from the header, the fee record and the
// working lines of md, and from what the fake entry screen recorded.
struct ChangementDate : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        assujetti(Assujetti);
        // The code that is put on lines and fees when VAT comes back. A test that needs another
        // one sets it again before changing the date.
        Entreprise->SetTVADefault(QStringLiteral("03"));
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        // The command reports to the entry screen through this pointer, which is how the tests can
        // count the totals shown and read which controls were enabled.
        md->VueSaisie = &saisie;
    }

    TField& entete(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    TField& option(const char* nom) { return md->TblFactOpt.FieldByName(QString::fromLatin1(nom)); }
    // Reads the line the cursor of CdsLigFactAff stands on, so its answer depends on the last
    // move: ouvrir() puts the cursor on the first line and lignes() leaves it at the end.
    TField& ligne(const char* nom) { return md->CdsLigFactAff.FieldByName(QString::fromLatin1(nom)); }
    // Drops the time of day, so that a stored timestamp can be compared with a plain day.
    QDate date(const char* nom) { return entete(nom).AsDateTime().date(); }

    // An invoice of that day in HT entry (or TTC), with its fees of 10.00 and 5.00 under the code.
    void facture(const QDate& Date, const std::vector<TLigneStockee>& Lignes, const char* CodeFrais, bool TTC = false)
    {
        // The due date starts equal to the document's date, so a due date that differs after a
        // change was computed by the command. Both fees are stored without VAT and share one code.
        document(QStringLiteral("FA-1"), QStringLiteral("FA"), Lignes,
            {{QStringLiteral("DF_DATE"), Date}, {QStringLiteral("DF_DATE_ECHEANCE"), Date},
                {QStringLiteral("FACTURER_TTC"), QLatin1String(TTC ? "T" : "F")}},
            {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 5.0},
                {QStringLiteral("DF_TYPE_TVA_PORT"), QString::fromLatin1(CodeFrais)},
                {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QString::fromLatin1(CodeFrais)}});
    }
    void ouvrir()
    {
        ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
        md->CdsLigFactAff.First();
    }
    // The button, the date dialog (when the first answer is "Oui") confirmed on that day.
    bool changer(bool Modifier, const QDate& Nouvelle = {}, std::initializer_list<bool> Reponses = {})
    {
        // Answers are given out in the order the questions are asked, so the queue is filled in
        // that order: whether to change the date, the date dialog, then the crossing and any
        // resale questions. The parameter Modifier hides the text constant of the same name, and
        // Nouvelle is ignored when it is false.
        messages.clear();
        messages.answer(Modifier);
        if (Modifier)
            dateValidation(Nouvelle);
        for (bool r : Reponses)
            messages.answer(r);
        return ExecuterCommande([&] { md->ChangerDateDocument(); });
    }
    // One text per working line, from the first.
    QStringList lignes(const std::function<QString()>& Texte)
    {
        // Texte takes no argument: it reads through ligne(), which follows the cursor this loop
        // moves.
        QStringList textes;
        TClientDataSet& l = md->CdsLigFactAff;
        for (l.First(); !l.Eof(); l.Next())
            textes << Texte();
        return textes;
    }
};

} // namespace

TEST_F(ChangementDate, MovingAnInvoiceBeforeTheLiabilityDayTakesTheVatOffEveryLineAndFee)
{
    // The first line is 2 at 100.00, or 120.00 with VAT. The second has another VAT code, so the
    // test shows that the removal does not depend on the default code 03.
    facture(Juillet, {{2, 100, 120, "03"}, {1, 33.33, 40, "01"}}, "03");
    ouvrir();
    ASSERT_TRUE(changer(true, Juin, {true}));

    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{Modifier, Supprimer}));
    // textsOf gives the first text of each dialog, so the second text of the crossing question is
    // read from the call itself.
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[1].texts.value(1), QStringLiteral("Confirmez-vous votre saisie ?"));
    EXPECT_EQ(date("DF_DATE"), Juin);
    // Each text holds the code, the VAT account in brackets, the two unit prices and the line
    // amount in cents. The price with VAT falls back to the one without: 120.00 becomes 100.00,
    // and 2 × 100.00 gives 20000.
    EXPECT_EQ(lignes([&] {
        return QStringLiteral("%1 [%2] %3 %4 %5")
            .arg(ligne("DF_TYPE_TVA").AsString(), ligne("COMPTE_TVA").AsString())
            .arg(cents(ligne("ART_PU").AsFloat()))
            .arg(cents(ligne("ART_PU_HT").AsFloat()))
            .arg(cents(ligne("DF_MNT_LIG").AsFloat()));
    }),
        (QStringList{QStringLiteral("00 [] 10000 10000 20000"), QStringLiteral("00 [] 3333 3333 3333")}));
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("00"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("00"));
    EXPECT_EQ(option("COMPTE_TVA_FDP").AsString(), QString());
    EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QString());
    // The shipping account is the same with or without VAT, whereas the account of the other fee
    // carries the VAT code after 706: 00 gives 7060000000 and 03 gives 7060300000.
    EXPECT_EQ(option("COMPTE_COMPTA_FDP").AsString(), QStringLiteral("7085100000"));
    EXPECT_EQ(option("COMPTE_COMPTA_FDD").AsString(), QStringLiteral("7060000000"));
    // With no VAT left, the typed fees equal their stored amounts, 10.00 and 5.00.
    EXPECT_EQ(cents(MdBaseFactDev->MntTVAFraisPort), 0);
    EXPECT_EQ(cents(MdBaseFactDev->MntFraisPortSaisi), 1000);
    EXPECT_EQ(cents(MdBaseFactDev->MntFraisDossierSaisi), 500);
    // actif() gives 0 for a control that was disabled, 1 for one that was enabled and -1 for one
    // that was not touched.
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxAutoLiquidation")), 0);
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxDebours")), 1);
    EXPECT_EQ(saisie.totaux, 1);
    // The command leaves the header in edit and does not post it, so the new date can still be
    // cancelled.
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
}

TEST_F(ChangementDate, MovingItBackPutsTheDefaultCodeOnTheLinesAndFees)
{
    // Without VAT both unit prices of a line are equal, so the price with VAT expected below has
    // to come from the 20 % of code 03.
    facture(Juin, {{3, 100, 100, "00"}, {1.5, 33.33, 33.33, "00"}}, "00");
    ouvrir();
    ASSERT_TRUE(changer(true, Juillet, {true}));

    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{Modifier, Generer}));
    EXPECT_EQ(date("DF_DATE"), Juillet);
    // 1.5 × 39.996 = 59.994, rounded to cents.
    EXPECT_EQ(lignes([&] {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(ligne("DF_TYPE_TVA").AsString(), ligne("COMPTE_TVA").AsString(), ligne("CODE_COMPTA").AsString())
            .arg(std::llround(ligne("ART_PU").AsFloat() * 1000))
            .arg(cents(ligne("DF_MNT_LIG").AsFloat()));
    }),
        (QStringList{QStringLiteral("03 4457110000 7060300000 120000 36000"), QStringLiteral("03 4457110000 7060300000 39996 5999")}));
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("03"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("03"));
    EXPECT_EQ(option("COMPTE_TVA_FDP").AsString(), QStringLiteral("4457110000"));
    EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QStringLiteral("4457110000"));
    EXPECT_EQ(option("COMPTE_COMPTA_FDP").AsString(), QStringLiteral("7085100000"));
    EXPECT_EQ(option("COMPTE_COMPTA_FDD").AsString(), QStringLiteral("7060300000"));
    // The fees gain 20 %: 10.00 takes 2.00 and shows 12.00, and 5.00 takes 1.00 and shows 6.00.
    EXPECT_EQ(cents(MdBaseFactDev->MntTVAFraisPort), 200);
    EXPECT_EQ(cents(MdBaseFactDev->MntFraisPortSaisi), 1200);
    EXPECT_EQ(cents(MdBaseFactDev->MntTVAFraisDossier), 100);
    EXPECT_EQ(cents(MdBaseFactDev->MntFraisDossierSaisi), 600);
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxAutoLiquidation")), 1);
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxDebours")), 1);
    EXPECT_EQ(saisie.totaux, 1);
}

TEST_F(ChangementDate, InTtcEntryTheVatIsTakenOutOfTheTypedPrice)
{
    // In this mode the typed price is the one with VAT, so 120.00 stays and the price without VAT
    // drops to 120 / 1.2 = 100.00. Over 3 units that makes 360.00 and 300.00, where HT entry would
    // have raised the price to 144.00.
    facture(Juin, {{3, 120, 120, "00"}}, "00", true);
    ouvrir();
    ASSERT_TRUE(changer(true, Juillet, {true}));
    EXPECT_EQ(cents(ligne("ART_PU").AsFloat()), 12000);
    EXPECT_EQ(cents(ligne("ART_PU_HT").AsFloat()), 10000);
    EXPECT_EQ(cents(ligne("DF_MNT_LIG").AsFloat()), 36000);
    EXPECT_EQ(cents(ligne("DF_MNT_LIG_HT").AsFloat()), 30000);
    EXPECT_EQ(ligne("DF_TYPE_TVA").AsString(), QStringLiteral("03"));
}

TEST_F(ChangementDate, AGoodsLineTakesItsArticleAccountOrAsksWhetherItIsResale)
{
    article(QStringLiteral("VIS"), QStringLiteral("Biens"), {{1, 1.2}}, {{QStringLiteral("CODE_COMPTA_VENTE"), QStringLiteral("7070300000")}});
    facture(Juin, {{1, 10, 10, "00"}, {1, 20, 20, "00"}, {1, 30, 30, "00"}, {1, 40, 40, "00"}}, "00");
    sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = 'Biens', ART_DESIGNATION_TXT = 'Écrou ' || DF_LIG"));
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'VIS' WHERE DF_LIG = 1"));
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'DISPARU' WHERE DF_LIG = 2"));
    sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = 'Services' WHERE DF_LIG = 4"));
    ouvrir();
    // Line 2 is resale, line 3 (no article) is goods bought to sell.
    ASSERT_TRUE(changer(true, Juillet, {true, true, false}));

    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{Modifier, Generer, QStringLiteral("Le produit DISPARU - Écrou 2 correspond-il à de la revente de produits finis ?"),
            QStringLiteral("Le produit Écrou 3 correspond-il à de la revente de produits finis ?")}));
    EXPECT_EQ(lignes([&] { return ligne("COMPTE_TVA").AsString() + QLatin1Char(' ') + ligne("CODE_COMPTA").AsString(); }),
        (QStringList{QStringLiteral("4457110000 7070300000"), QStringLiteral("4457110000 7010300000"), QStringLiteral("4457110000 7070300000"),
            QStringLiteral("4457110000 7060300000")}));
}

TEST_F(ChangementDate, ADefaultCodeWithoutRateLeavesTheLinesAndGivesTheFeesItsCode)
{
    // Replaces the 03 of SetUp. This code has no rate, so there is no VAT to add to a price.
    Entreprise->SetTVADefault(QStringLiteral("10"));
    facture(Juin, {{1, 100, 100, "01"}}, "00");
    ouvrir();
    ASSERT_TRUE(changer(true, Juillet, {true}));
    // The line keeps its code and its price of 100.00, while both fees take code 10 with their
    // amounts unchanged. The account of the second fee follows that code: 706 then 10, filled up
    // with zeros.
    EXPECT_EQ(ligne("DF_TYPE_TVA").AsString(), QStringLiteral("01"));
    EXPECT_EQ(cents(ligne("ART_PU").AsFloat()), 10000);
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("10"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("10"));
    EXPECT_EQ(option("COMPTE_COMPTA_FDD").AsString(), QStringLiteral("7061000000"));
    EXPECT_EQ(cents(MdBaseFactDev->MntFraisPortSaisi), 1000);
}

TEST_F(ChangementDate, OnlyACrossingOfTheLiabilityDayAsksAndReworksTheLines)
{
    // depuis is the liability day, and a null date there means not liable. confirme is the answer
    // to the crossing question, used only in the cases that expect two questions.
    struct Cas {
        const char* nom;
        QDate depuis, ancienne, nouvelle;
        bool confirme;
        QStringList questions;
        QDate attendue;
        const char* code;
    };
    // In each case the line and the shipping fee must end with the code and price they were stored
    // with. That includes an invoice dated before the liability day that already carries VAT: a
    // move that does not cross the day corrects nothing.
    const Cas cas[] = {
        {"both after", Assujetti, Juillet, QDate(2026, 8, 3), true, {Modifier}, QDate(2026, 8, 3), "03"},
        {"both before", Assujetti, Juin, QDate(2026, 6, 2), true, {Modifier}, QDate(2026, 6, 2), "03"},
        {"on the day counts as after", Assujetti, Juillet, Assujetti, true, {Modifier}, Assujetti, "03"},
        {"not liable", QDate(), Juillet, Juin, true, {Modifier}, Juin, "03"},
        {"crossing refused", Assujetti, Juillet, Juin, false, {Modifier, Supprimer}, Juillet, "03"},
        {"crossing back refused", Assujetti, Juin, Juillet, false, {Modifier, Generer}, Juin, "03"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases store their document under the same number, FA-1, so the rows of the case
        // before have to go first.
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTOPT"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        assujetti(c.depuis);
        facture(c.ancienne, {{1, 100, 120, "03"}}, "03");
        ouvrir();
        // Emptied after the opening, so that the -1 expected below speaks of the date change
        // alone.
        saisie.actifs.clear();
        // The crossing is confirmed or refused only where it is asked: an answer left unasked
        // would answer the next case.
        ASSERT_TRUE(c.questions.size() > 1 ? changer(true, c.nouvelle, {c.confirme}) : changer(true, c.nouvelle));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), c.questions);
        EXPECT_EQ(date("DF_DATE"), c.attendue);
        EXPECT_EQ(ligne("DF_TYPE_TVA").AsString(), QString::fromLatin1(c.code));
        EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QString::fromLatin1(c.code));
        EXPECT_EQ(cents(ligne("ART_PU").AsFloat()), 12000);
        EXPECT_EQ(saisie.actif(QStringLiteral("CbxAutoLiquidation")), -1);
        EXPECT_EQ(saisie.actif(QStringLiteral("CbxDebours")), -1);
        // The change left the header in edit. Cancelling it lets the next case start from a header
        // at rest.
        md->TblFactures.Cancel();
    }
}

TEST_F(ChangementDate, NoStillPutsTheHeaderInEditRecomputesTheDueDateAndShowsTheTotals)
{
    // With CHOIX 1 the term counts 30 days although JOURS is 0, as the due dates expected below
    // show.
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("TRENTE")}, {QStringLiteral("LIBELLE"), QStringLiteral("30 jours")}, {QStringLiteral("CHOIX"), 1},
            {QStringLiteral("JOURS"), 0}});
    sql(QStringLiteral("UPDATE CLIENT SET DF_TYPE_PAIEMENT = 'TRENTE' WHERE CLI_CODE = 'CL00001'"));
    facture(Juillet, {{1, 100, 120, "03"}}, "03");
    ouvrir();
    // The term is read from the customer's open query, so the query is reopened after the update
    // to bring the new value in.
    md->QrClient.Close();
    md->QrClient.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
    md->QrClient.Open();
    // Checked before the command, so that the edit state found afterwards can only come from it.
    ASSERT_EQ(md->TblFactures.State(), dsBrowse);

    // With a first answer of no, the date dialog does not open and no second answer is queued.
    ASSERT_TRUE(changer(false));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{Modifier});
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
    EXPECT_EQ(date("DF_DATE"), Juillet);
    // 15 July plus 30 days is 14 August: the due date is worked out again although the date stayed
    // the same.
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), QDate(2026, 8, 14));
    EXPECT_EQ(saisie.totaux, 1);
    md->TblFactures.Cancel();

    // The due date follows a new date; a customer without a known term is due on the date itself.
    ASSERT_TRUE(changer(true, QDate(2026, 9, 1)));
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), QDate(2026, 10, 1));
    md->TblFactures.Cancel();
    sql(QStringLiteral("UPDATE CLIENT SET DF_TYPE_PAIEMENT = NULL"));
    // The query keeps its parameter, so closing and opening it is enough to read the customer
    // again, now without a term.
    md->QrClient.Close();
    md->QrClient.Open();
    ASSERT_TRUE(changer(true, QDate(2026, 9, 1)));
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), QDate(2026, 9, 1));
}

TEST_F(ChangementDate, AQuoteKeepsItsDueDate)
{
    // The due date of 20 July is earlier than the new date of 1 September. An invoice of this
    // customer, who has no term, would become due on 1 September, so a due date left at 20 July
    // sets the quote apart.
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 100, 120, "03"}},
        {{QStringLiteral("DF_DATE"), Juillet}, {QStringLiteral("DF_DATE_ECHEANCE"), QDate(2026, 7, 20)}});
    ouvrirDocument(QStringLiteral("DV-1"), QStringLiteral("DV"));
    md->QrClient.Close();
    md->QrClient.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
    md->QrClient.Open();
    // Both dates fall after the liability day, so one answer and one date are enough.
    ASSERT_TRUE(changer(true, QDate(2026, 9, 1)));
    EXPECT_EQ(date("DF_DATE"), QDate(2026, 9, 1));
    EXPECT_EQ(date("DF_DATE_ECHEANCE"), QDate(2026, 7, 20));
}
