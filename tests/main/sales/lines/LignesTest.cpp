// The lines of a sales document being entered: what choosing an article fills in, the defaults
// and numbering of a new line, the refusals of a post, the amounts a line shows, the line actions
// of the entry screen, the interventions and designation of a personal-services line, the sales
// accounts a line is offered, and the contact added from a document.
#include "FacturesFixture.h"

#include "Globales.h"

#include <QTextDocument>

namespace {

using Kind = ScriptedMessages::Kind;

// Every helper works on the current record of the working lines dataset or of the document header,
// so a test must open or create a document before it uses them.
struct Lignes : Factures {
    TClientDataSet& lignes() { return md->CdsLigFactAff; }
    // Names go through fromLatin1, which is enough for field names in plain ASCII. The spelling
    // ARt_QTE is the one used throughout for the quantity.
    TField& champ(const char* nom) { return lignes().FieldByName(QString::fromLatin1(nom)); }
    QString texte(const char* nom) { return champ(nom).AsString(); }
    // Amounts are compared as whole cents, so a float that falls just short of 16.67 still reads
    // as 1667. The percentage of a VAT rate goes through it too: 20 % reads as 2000.
    qint64 cents(const char* nom) { return qRound64(champ(nom).AsFloat() * 100); }
    void entete(const char* nom, const char* valeur)
    {
        md->TblFactures.FieldByName(QString::fromLatin1(nom)).SetAsString(QString::fromLatin1(valeur));
    }

    // A new line with what every post asks for, typed in the line dialog without VAT, whose price
    // is the one including VAT.
    void ligneSaisie(double Quantite, double Prix)
    {
        // The dialog and its VAT setting are in place before the append, so the line is created
        // and filled with them already known.
        md->VueLigne = &ligne;
        ligne.tva = false;
        lignes().Append();
        champ("ART_DESIGNATION").SetAsString(QStringLiteral("Ligne libre"));
        champ("TYPE_ART").SetAsString(QStringLiteral("Services"));
        champ("ARt_QTE").SetAsFloat(Quantite);
        champ("ART_PU").SetAsFloat(Prix);
    }
    // How a post of the working line ended: empty when posted, else the texts of the error box.
    QString poster()
    {
        // The error boxes of earlier posts are dropped first, so that the text returned belongs to
        // this post alone.
        messages.clear();
        try {
            // A refused post leaves the line being entered: a test can correct a field and call
            // this again, or must cancel the line.
            lignes().Post();
        } catch (const EAbort&) {
            const QStringList erreurs = messages.textsOf(Kind::Erreur);
            // An abort without any error box returns "?", so it can't pass for a successful post.
            // Several boxes are joined with a bar, and exceptions other than EAbort go through to
            // the test.
            return erreurs.isEmpty() ? QStringLiteral("?") : erreurs.join(QLatin1Char('|'));
        }
        return {};
    }
    // Walks the accounts query as it is currently filtered and returns the numbers in its order.
    // It leaves the cursor at the end and doesn't refresh the filter, which is the caller's task.
    QStringList comptesOfferts()
    {
        QStringList numeros;
        for (md->QrCompteComptaVente.First(); !md->QrCompteComptaVente.Eof(); md->QrCompteComptaVente.Next())
            numeros << md->QrCompteComptaVente.FieldByName(QStringLiteral("NUMERO")).AsString();
        return numeros;
    }
};

} // namespace

TEST_F(Lignes, ATariffPriceIsRoundedToTwoDecimalsOrToThree)
{
    for (const bool troisDecimales : {false, true}) {
        SCOPED_TRACE(troisDecimales);
        ParamGeneraux->SetParamGeneAppli3Dec(troisDecimales);
        const QString code = troisDecimales ? QStringLiteral("T3") : QStringLiteral("T2");
        // 10.1275 rounds differently in the two settings: 10.13 with two decimals, 10.128 with
        // three. The setting is changed before the article is created and chosen, and each pass
        // has its own article code.
        article(code, QStringLiteral("Services"), {{10.1275, 10.1275}});
        nouveauDocument(QStringLiteral("FA"));
        lignes().Append();
        champ("ART_CODE").SetAsString(code);
        // Prices are compared in thousandths here, because cents would hide the third decimal:
        // 10.128 gives 10128 and 10.13 gives 10130.
        const qint64 attendu = troisDecimales ? 10128 : 10130;
        EXPECT_EQ(qRound64(champ("ART_PU").AsFloat() * 1000), attendu);
        EXPECT_EQ(qRound64(champ("ART_PU_HT").AsFloat() * 1000), attendu);
        // The line is cancelled before its header, so the next pass starts with neither of them
        // still being entered.
        lignes().Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Lignes, AnArticleWithSeveralTariffsTakesItsDefaultOneOrLeavesThePrices)
{
    assujetti(QDate(2026, 1, 1));
    Entreprise->SetActivite(0);
    // A tariff is given as price without VAT, price with VAT and VAT code, then the flag for the
    // default one. Both articles have the same two tariffs, and only the flag on the second
    // differs.
    article(QStringLiteral("DEFAUT"), QStringLiteral("Biens"), {{10, 12, "03"}, {20, 22, "02", true}});
    article(QStringLiteral("SANS"), QStringLiteral("Biens"), {{10, 12, "03"}, {20, 22, "02"}});
    struct Cas {
        const char* article;
        qint64 prixHT, prixTTC;
        int tarif;
        const char* codeTVA;
        const char* compteTVA;
    };
    // DEFAUT takes its second tariff whole: 20.00, 22.00, identifier 2 and code 02. SANS has two
    // tariffs and no default, so prices and identifier stay at 0, and its code is 03, the one a
    // new line of a liable company starts with.
    for (const Cas& c : {Cas{"DEFAUT", 2000, 2200, 2, "02", "4457120000"}, Cas{"SANS", 0, 0, 0, "03", "4457110000"}}) {
        SCOPED_TRACE(c.article);
        nouveauDocument(QStringLiteral("FA"));
        lignes().Append();
        champ("ART_CODE").SetAsString(QString::fromLatin1(c.article));
        EXPECT_EQ(cents("ART_PU_HT"), c.prixHT);
        EXPECT_EQ(cents("ART_PU"), c.prixTTC);
        EXPECT_EQ(champ("TAR_ID").AsInteger(), c.tarif);
        // Whatever the prices, the article gives the rest of the line.
        EXPECT_EQ(texte("TYPE_ART"), QStringLiteral("Biens"));
        EXPECT_EQ(texte("ART_UNITE"), QStringLiteral("U"));
        EXPECT_EQ(texte("DF_TYPE_TVA"), QString::fromLatin1(c.codeTVA));
        EXPECT_EQ(texte("COMPTE_TVA"), QString::fromLatin1(c.compteTVA));
        lignes().Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Lignes, AZeroAmountTariffMakesTheLineFreeAndLocksItsPrices)
{
    // The fifth value of the tariff marks a zero amount. Its prices of 15 and 18 are there to show
    // that they aren't used.
    article(QStringLiteral("OFFERT"), QStringLiteral("Services"), {{15, 18, "03", false, true}});
    nouveauDocument(QStringLiteral("FA"));
    md->VueLigne = &ligne;
    ligne.tva = false;
    lignes().Append();
    // A discount of 10 % is entered before the article is chosen, so the test can see the choice
    // withdraw it: the kind goes from "P" back to "A", which is no discount.
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("P"));
    champ("DF_REMISE").SetAsFloat(10);
    champ("ART_CODE").SetAsString(QStringLiteral("OFFERT"));
    EXPECT_EQ(cents("ART_PU"), 0);
    EXPECT_EQ(cents("ART_PU_HT"), 0);
    EXPECT_EQ(texte("DF_TYPE_REMISE"), QStringLiteral("A"));
    // This flag is what lets the post below go through with a price of 0; without it an invoice
    // line at that price is refused.
    EXPECT_EQ(texte("MNT_A_ZERO"), QStringLiteral("T"));
    for (const char* controle : {"EdArtPU", "EdArtPU2", "EdTypeRemise", "EdMntRemise"})
        EXPECT_EQ(ligne.actif(QString::fromLatin1(controle)), 0) << controle;
    EXPECT_EQ(poster(), QString());
}

TEST_F(Lignes, UnderReverseChargeAnArticleIsSoldWithoutVAT)
{
    // The company has to be liable for this test to prove anything: a line of a company that isn't
    // liable has code "00" even without reverse charge.
    assujetti(QDate(2026, 1, 1));
    article(QStringLiteral("AUTO"), QStringLiteral("Services"), {{50, 60, "03"}});
    nouveauDocument(QStringLiteral("FA"));
    // The flag is set on the header before the line exists, so that both the new line and the
    // choice of the article see it.
    entete("AUTO_LIQUIDATION", "T");
    lignes().Append();
    champ("ART_CODE").SetAsString(QStringLiteral("AUTO"));
    EXPECT_EQ(texte("DF_TYPE_TVA"), QStringLiteral("00"));
    // The price field that otherwise includes VAT takes the 50.00 without VAT, not the 60.00. No
    // quantity is typed, so a line amount of 50.00 also shows that the quantity is 1.
    EXPECT_EQ(cents("ART_PU"), 5000);
    EXPECT_EQ(cents("DF_MNT_LIG"), 5000);
    // The services account of the company's default code is none of those of "00": the line takes
    // the one of "00".
    EXPECT_EQ(texte("CODE_COMPTA"), QStringLiteral("7060000000"));
}

TEST_F(Lignes, ADisbursementTakesTheDisbursementAccountsAndItsTypedPrice)
{
    article(QStringLiteral("TIMBRE"), QStringLiteral("Services"), {{8, 8, "00"}});
    nouveauDocument(QStringLiteral("FA"));
    // Set before the append, because the VAT code a new line receives depends on it.
    entete("DF_DEBOURS", "T");
    lignes().Append();
    champ("ART_CODE").SetAsString(QStringLiteral("TIMBRE"));
    EXPECT_EQ(texte("COMPTE_TVA"), QStringLiteral("00"));
    EXPECT_EQ(texte("CODE_COMPTA"), QStringLiteral("4670000000"));
    // The typed 12.50 replaces the 8.00 of the tariff. With no VAT on the line, the post carries
    // the same 12.50 to the price and the amount without VAT.
    champ("ART_PU").SetAsFloat(12.5);
    lignes().Post();
    EXPECT_EQ(cents("ART_PU_HT"), 1250);
    EXPECT_EQ(cents("DF_MNT_LIG_HT"), 1250);
}

TEST_F(Lignes, AnAmountDiscountAboveTheGrossAmountIsRefused)
{
    // At post whatever the entry screen; on choosing the kind only while it is open, in the words
    // of the entry mode.
    nouveauDocument(QStringLiteral("FA"));
    ligneSaisie(1, 100);
    // The gross amount is 1 x 100 = 100.00, so a discount of 120.00 would leave -20.00. No entry
    // screen is attached at this point, so choosing the kind "M" passes and the refusal waits for
    // the post.
    champ("DF_REMISE").SetAsFloat(120);
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("M"));
    EXPECT_EQ(poster(),
        QStringLiteral("En appliquant une remise d'un montant de 120,00€ pour un montant brut H.T. de 100,00€, le montant de la ligne de facture "
                       "serait négatif. <B>Opération impossible</B>"));
    EXPECT_EQ(ligne.focus.last(), QStringLiteral("EdMntRemise"));
    // The limit itself is accepted: a discount of 100.00 on 100.00 leaves a line of zero. The same
    // line is corrected and posted again.
    champ("DF_REMISE").SetAsFloat(100);
    EXPECT_EQ(poster(), QString());

    nouveauDocument(QStringLiteral("FA"));
    entete("FACTURER_TTC", "T");
    md->VueSaisie = &saisie;
    lignes().Append();
    champ("ARt_QTE").SetAsFloat(2);
    champ("ART_PU").SetAsFloat(30);
    // One cent above the gross amount of 2 x 30 = 60.00. The discount must be entered before its
    // kind, since it is the change of kind that compares the two.
    champ("DF_REMISE").SetAsFloat(60.01);
    messages.clear();
    EXPECT_THROW(champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("M")), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("En appliquant une remise d'un montant de 60,01€ pour un montant brut TTC. de 60,00€, le montant de la ligne de "
                                   "facture serait négatif. Opération impossible")});
    // The refused choice isn't kept: the kind is "A", no discount, after the exception.
    EXPECT_EQ(texte("DF_TYPE_REMISE"), QStringLiteral("A"));
}

TEST_F(Lignes, AQuantityOrAPriceOfZeroIsRefusedUnlessTheLineMayBeFree)
{
    // Each case changes one thing against an ordinary invoice line. A zero quantity is refused,
    // and so is a zero price, unless the document is a credit note ("AV") or the line is flagged
    // as free.
    struct Cas {
        const char* type;
        double quantite, prix;
        bool offert;
        const char* refus; // empty: posted
        const char* focus;
    };
    const Cas cas[] = {
        {"FA", 0, 10, false, "Le champ \"<B>Quantité</B>\" est obligatoire", "EdArtQte2"},
        {"FA", 1, 0, false, "Le champ \"<B>Prix unitaire</B>\" est obligatoire", "EdArtPU2"},
        {"AV", 1, 0, false, "", ""},
        {"FA", 1, 0, true, "", ""},
        {"FA", 1, 10, false, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.quantite << " " << c.prix << " " << c.offert);
        nouveauDocument(QString::fromLatin1(c.type));
        ligneSaisie(c.quantite, c.prix);
        // The flag belongs to the line, so it can only be set once ligneSaisie has appended it.
        champ("MNT_A_ZERO").SetAsString(c.offert ? QStringLiteral("T") : QStringLiteral("F"));
        // The list of focused controls grows as the test runs. It is emptied just before the post,
        // so that it holds what the refusal focuses and nothing else.
        ligne.focus.clear();
        EXPECT_EQ(poster(), QString::fromUtf8(c.refus));
        EXPECT_EQ(ligne.focus, *c.focus ? QStringList{QString::fromLatin1(c.focus)} : QStringList());
        lignes().Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Lignes, APostedLineKeepsItsDesignationAsPlainText)
{
    // Tags, paragraph breaks and line feeds are removed with nothing put in their place, not even
    // a space: "ab" and "cd" become "abcd" in both cases.
    const std::pair<const char*, const char*> cas[] = {
        {"<p>ab</p><p>c<b>d</b></p>", "abcd"},
        {"ab\ncd", "abcd"},
    };
    nouveauDocument(QStringLiteral("FA"));
    for (const auto& [designation, texteSeul] : cas) {
        SCOPED_TRACE(designation);
        ligneSaisie(1, 10);
        champ("ART_DESIGNATION").SetAsString(QString::fromLatin1(designation));
        // The plain text is read after the post, so a refused post stops the test here. Both lines
        // go into the same document, each posted before the next is appended.
        ASSERT_EQ(poster(), QString());
        EXPECT_EQ(texte("ART_DESIGNATION_TXT"), QString::fromLatin1(texteSeul));
    }
}

TEST_F(Lignes, ANewLineIsNumberedAfterTheLinesThereAre)
{
    // Each pair is the quantity and the price of one line. Five lines make the next number 6, and
    // the document without lines starts at 1.
    document(QStringLiteral("FA00001"), QStringLiteral("FA"), {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}});
    document(QStringLiteral("FA00002"), QStringLiteral("FA"), {});
    for (const auto& [numero, attendu] : {std::pair{"FA00001", 6}, std::pair{"FA00002", 1}}) {
        SCOPED_TRACE(numero);
        ouvrirDocument(QString::fromLatin1(numero), QStringLiteral("FA"));
        lignes().Append();
        EXPECT_EQ(champ("DF_LIG").AsInteger(), attendu);
        EXPECT_EQ(champ("DF_NB_LIG").AsInteger(), attendu);
        EXPECT_EQ(texte("DF_NUM"), QString::fromLatin1(numero));
        // Nothing is posted: the number is already there after the append.
        lignes().Cancel();
    }
}

TEST_F(Lignes, ANewLineOfALiableCompanyTakesTheDefaultVATCodeFromItsStartDate)
{
    struct Cas {
        QDate depuis;
        const char* debours;
        const char* code;
    };
    // The start date is inclusive: liable from the day itself gives 03, from the day after gives
    // 00. A disbursement document gives 00 even when liable, and a null date stands for a company
    // that isn't liable.
    for (const Cas& c : {Cas{Jour, "F", "03"}, Cas{Jour.addDays(1), "F", "00"}, Cas{Jour, "T", "00"}, Cas{QDate(), "F", "00"}}) {
        SCOPED_TRACE(testing::Message() << c.depuis.toString(Qt::ISODate).toStdString() << " " << c.debours);
        assujetti(c.depuis);
        nouveauDocument(QStringLiteral("FA"));
        entete("DF_DEBOURS", c.debours);
        lignes().Append();
        EXPECT_EQ(texte("DF_TYPE_TVA"), QString::fromLatin1(c.code));
        // The company's services activity gives the services account of that code.
        EXPECT_EQ(texte("TYPE_ART"), QStringLiteral("Services"));
        // The VAT code forms the fourth and fifth digits: 706 + 03 + 00000 is 7060300000. A new
        // line of a disbursement document starts with 7060000000 as well; the disbursement account
        // comes with the article.
        EXPECT_EQ(texte("CODE_COMPTA"), QStringLiteral("706") + QString::fromLatin1(c.code) + QStringLiteral("00000"));
        lignes().Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Lignes, ALineShowsItsAmountsAfterItsDiscountInTheEntryModeOfTheDocument)
{
    struct Cas {
        const char* facturerTTC;
        double quantite, prix;
        const char* type;
        double remise;
        qint64 htRemise, montantRemise, net, tva, ttc;
    };
    // First row: 3 x 10 = 30.00, less 10 % = 27.00, plus 20 % VAT of 5.40 = 32.40. Fourth row,
    // with prices including VAT: 2 x 12 = 24.00, less 4.00 = 20.00, which is 16.67 without VAT and
    // 3.33 of VAT. An amount discount applies to the whole line, not to each unit.
    const Cas cas[] = {
        {"F", 3, 10, "P", 10, 2700, 300, 2700, 540, 3240},
        {"F", 3, 10, "M", 6, 2400, 600, 2400, 480, 2880},
        {"F", 3, 10, "A", 0, 3000, 0, 3000, 600, 3600},
        {"T", 2, 12, "M", 4, 1667, 400, 2000, 333, 2000},
        {"T", 2, 12, "P", 50, 1000, 1200, 1200, 200, 1200},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.facturerTTC << " " << c.type);
        nouveauDocument(QStringLiteral("FA"));
        entete("FACTURER_TTC", c.facturerTTC);
        lignes().Append();
        champ("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
        champ("ARt_QTE").SetAsFloat(c.quantite);
        // The price is typed in the field of the entry mode: with VAT when the document is
        // invoiced that way, otherwise without.
        champ(*c.facturerTTC == 'T' ? "ART_PU" : "ART_PU_HT").SetAsFloat(c.prix);
        champ("DF_TYPE_REMISE").SetAsString(QString::fromLatin1(c.type));
        champ("DF_REMISE").SetAsFloat(c.remise);
        EXPECT_EQ(cents("DF_MNT_HT_REMISE"), c.htRemise);
        EXPECT_EQ(cents("DF_MNT_REMISE"), c.montantRemise);
        // This field holds the net amount in the entry mode of the document. In the first row it
        // is therefore 27.00, without VAT, and the amount with VAT is read from MNT_TTC_TVA.
        EXPECT_EQ(cents("DF_MNT_LIG_TTC"), c.net);
        EXPECT_EQ(cents("DF_MNT_TVA"), c.tva);
        EXPECT_EQ(cents("MNT_TTC_TVA"), c.ttc);
        EXPECT_EQ(cents("DF_TVA_POURC"), 2000);
        lignes().Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Lignes, TheMoveActionsFollowThePlaceOfTheCurrentLine)
{
    document(QStringLiteral("FA00001"), QStringLiteral("FA"), {{1, 10}});
    document(QStringLiteral("FA00003"), QStringLiteral("FA"), {{1, 10}, {1, 20}, {1, 30}});
    struct Cas {
        const char* numero;
        int position;
        bool visualisation;
        int monter, descendre, modifier;
    };
    // A lone line can't move, the first can only go down, the last only up, and a middle one both
    // ways. In display mode the moves and the changes are all disabled, even for a middle line.
    const Cas cas[] = {
        {"FA00001", 1, false, 0, 0, 1},
        {"FA00003", 1, false, 0, 1, 1},
        {"FA00003", 2, false, 1, 1, 1},
        {"FA00003", 3, false, 1, 0, 1},
        {"FA00003", 2, true, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.numero << " " << c.position << " " << c.visualisation);
        ouvrirDocument(QString::fromLatin1(c.numero), QStringLiteral("FA"));
        md->ModeVisualisation = c.visualisation;
        // The screen is attached after the document is opened and its record of enabled controls
        // emptied, so the states read below come from the move to the line.
        md->VueSaisie = &saisie;
        saisie.actifs.clear();
        lignes().SetRecNo(c.position);
        // Every kind's bar follows, and the labels with them.
        for (const char* nom : {"ActMonter", "BtnUp", "BtnMonterLigneDevis", "BtnUpBdC", "BtnMonterLigneAvoir", "LblMonterLigFacture"})
            EXPECT_EQ(saisie.actif(QString::fromLatin1(nom)), c.monter) << nom;
        for (const char* nom : {"ActDescendre", "BtnDown", "BtnDescendreLigneDevis", "BtnDownBdC", "BtnDescendreLigneAvoir", "LblDownLigFacture"})
            EXPECT_EQ(saisie.actif(QString::fromLatin1(nom)), c.descendre) << nom;
        for (const char* nom : {"ActCreer", "ActModifier", "ActSupprimer", "BtnModifierLigneDevis", "LblSuppLigFacture"})
            EXPECT_EQ(saisie.actif(QString::fromLatin1(nom)), c.modifier) << nom;
        // Detached so that the next document is opened without a screen, as the first one was.
        md->VueSaisie = nullptr;
    }
}

TEST_F(Lignes, ALineChangedOnTheEntryScreenPutsTheDocumentInEditUnlessItIsOnlyShown)
{
    document(QStringLiteral("FA00001"), QStringLiteral("FA"), {{1, 10}});
    for (const bool visualisation : {false, true}) {
        SCOPED_TRACE(visualisation);
        ouvrirDocument(QStringLiteral("FA00001"), QStringLiteral("FA"));
        // Loading the lines leaves it as it was.
        EXPECT_EQ(md->TblFactures.State(), dsBrowse);
        md->ModeVisualisation = visualisation;
        // Attached only once the document is loaded. With a screen in place, editing a line puts
        // the header in edit too, which the display mode set just above must prevent.
        md->VueSaisie = &saisie;
        lignes().Edit();
        EXPECT_EQ(md->TblFactures.State(), visualisation ? dsBrowse : dsEdit);
        lignes().Cancel();
        md->TblFactures.Cancel();
        md->VueSaisie = nullptr;
    }
}

TEST_F(Lignes, ALineReachedIsTheOneWhoseAmountsLeaveTheTotalsWhenItIsDeleted)
{
    for (const bool microEntreprise : {false, true}) {
        SCOPED_TRACE(microEntreprise);
        Entreprise->SetEntAutoEntrepreneur(microEntreprise);
        // The lines are worth 2 x 10 = 20.00 and 3 x 20 = 60.00. At 20 % VAT the whole document
        // comes to 80.00, 16.00 and 96.00.
        document(microEntreprise ? QStringLiteral("FA00002") : QStringLiteral("FA00001"), QStringLiteral("FA"), {{2, 10}, {3, 20}});
        ouvrirDocument(microEntreprise ? QStringLiteral("FA00002") : QStringLiteral("FA00001"), QStringLiteral("FA"));
        // Reaching the line stores its amounts: 60.00, VAT 12.00 and 72.00 with VAT. For a
        // micro-enterprise the last two are 0.
        lignes().SetRecNo(2);
        EXPECT_EQ(qRound64(md->AncMntLigne * 100), 6000);
        EXPECT_EQ(qRound64(md->AncMntTVALigne * 100), microEntreprise ? 0 : 1200);
        EXPECT_EQ(qRound64(md->AncMntTTCLigne * 100), microEntreprise ? 0 : 7200);
        TMdBaseFactDev& totaux = *MdBaseFactDev;
        // The totals are set by hand to those of the two lines, so the deletion starts from known
        // values whatever opening the document computed.
        totaux.MntHT = totaux.MntHTLignes = 80;
        totaux.MntTVALignes = 16;
        totaux.MntTTCLignes = 96;
        totaux.MntFraisPortSaisi = 5;
        lignes().Delete();
        EXPECT_EQ(qRound64(totaux.MntHT * 100), 2000);
        EXPECT_EQ(qRound64(totaux.MntHTLignes * 100), 2000);
        // An ordinary company has the line subtracted: 16 - 12 = 4.00 and 96 - 72 = 24.00, and the
        // postage stays at 5.00. For a micro-enterprise these totals end at 0. Subtracting its
        // stored zeros would have left 16.00 and 96.00, so they are reset rather than reduced.
        EXPECT_EQ(qRound64(totaux.MntTVALignes * 100), microEntreprise ? 0 : 400);
        EXPECT_EQ(qRound64(totaux.MntTTCLignes * 100), microEntreprise ? 0 : 2400);
        EXPECT_EQ(qRound64(totaux.MntFraisPortSaisi * 100), microEntreprise ? 0 : 500);
    }
}

TEST_F(Lignes, AMonthlyPersonalServicesLineWritesItsPeriodInItsDesignation)
{
    // Both company settings are on before the article is chosen, since that choice decides the
    // billing kind, the dialog page and the intervention.
    Entreprise->SetSpFacturationMens(true);
    Entreprise->SetSpDescriptionSAP(true);
    article(QStringLiteral("MENAGE"), QStringLiteral("Services"), {{20, 20, "00"}},
        {{QStringLiteral("SERV_PERS"), QStringLiteral("T")}, {QStringLiteral("UNIT_J_H"), 0},
            {QStringLiteral("SP_DESCRIPTION_SAP"), QStringLiteral("T")}});
    nouveauDocument(QStringLiteral("FA"));
    md->VueLigne = &ligne;
    lignes().Append();
    champ("ART_CODE").SetAsString(QStringLiteral("MENAGE"));
    EXPECT_EQ(texte("SERV_PERS"), QStringLiteral("T"));
    EXPECT_EQ(texte("ART_UNITE"), QStringLiteral("HR"));
    EXPECT_EQ(texte("SP_TYPE_FACTURATION"), QStringLiteral("M"));
    EXPECT_EQ(ligne.page, QStringLiteral("AdvLigFactSP"));
    EXPECT_EQ(ligne.visibles[QStringLiteral("EdDateDebutPerFact")], true);
    EXPECT_EQ(ligne.visibles[QStringLiteral("BtnIntervenants")], false);
    TClientDataSet& interventions = md->CdsInterventions;
    // Choosing the article has created the single intervention of the line. The checks stop here
    // if it is missing, because what follows reads and edits the current record.
    ASSERT_EQ(interventions.RecordCount(), 1);
    EXPECT_EQ(interventions.FieldByName(QStringLiteral("FACTURATION_MENS")).AsString(), QStringLiteral("T"));
    EXPECT_TRUE(interventions.FieldByName(QStringLiteral("DATE_PRESTA_DEBUT")).IsNull());

    // The designation needs the quantity, the start date and the end date. It is checked to be
    // still empty after the first two, and is written when DATE_PRESTA, the end of the period,
    // arrives.
    champ("ARt_QTE").SetAsFloat(1.5);
    EXPECT_TRUE(ligne.designation.isEmpty());
    interventions.Edit();
    interventions.FieldByName(QStringLiteral("DATE_PRESTA_DEBUT")).SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime()));
    EXPECT_TRUE(ligne.designation.isEmpty());
    interventions.FieldByName(QStringLiteral("DATE_PRESTA")).SetAsDateTime(QDateTime(QDate(2024, 3, 31), QTime()));
    QTextDocument designation;
    // The dialog receives HTML, so it is converted to plain text before the comparison. The
    // quantity of 1.5 hours is spelt out as 1 hour and 30 minutes.
    designation.setHtml(ligne.designation);
    EXPECT_EQ(designation.toPlainText(), QStringLiteral("Désignation de MENAGE\nDate : 01/03/2024 au 31/03/2024 - Durée : 1 heure et 30 minutes"));
}

TEST_F(Lignes, ChoosingAnOrdinaryArticleRemovesTheInterventionsOfThatLineOnly)
{
    // The code contains an apostrophe, the character that closes a quoted text in SQL, so finding
    // the interventions has to work with it too.
    article(QStringLiteral("L'OUTIL"), QStringLiteral("Biens"), {{10, 12}});
    nouveauDocument(QStringLiteral("FA"));
    lignes().Append();
    TClientDataSet& interventions = md->CdsInterventions;
    // The new line is number 1. The three interventions match it on both number and code, on the
    // code alone, and on the number alone; only the first may go.
    for (const auto& [numeroLigne, code] : {std::pair{1, "L'OUTIL"}, std::pair{2, "L'OUTIL"}, std::pair{1, "AUTRE"}}) {
        interventions.Append();
        interventions.FieldByName(QStringLiteral("DF_LIG")).SetAsInteger(numeroLigne);
        interventions.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QString::fromLatin1(code));
        interventions.Post();
    }
    champ("ART_CODE").SetAsString(QStringLiteral("L'OUTIL"));
    QStringList restent;
    for (interventions.First(); !interventions.Eof(); interventions.Next())
        restent << QStringLiteral("%1 %2")
                       .arg(interventions.FieldByName(QStringLiteral("DF_LIG")).AsInteger())
                       .arg(interventions.FieldByName(QStringLiteral("ART_CODE")).AsString());
    EXPECT_EQ(restent, (QStringList{QStringLiteral("2 L'OUTIL"), QStringLiteral("1 AUTRE")}));
}

TEST_F(Lignes, ALineIsOfferedTheSalesAccountsOfItsVATCodeForItsKind)
{
    nouveauDocument(QStringLiteral("FA"));
    lignes().Append();
    champ("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
    // The VAT code 03 is in every number offered. Services leave the 706 account, goods the 701
    // and 707 ones, and an empty kind removes that restriction.
    const std::pair<const char*, QStringList> cas[] = {
        {"Services", {QStringLiteral("7060300000")}},
        {"Biens", {QStringLiteral("7010300000"), QStringLiteral("7070300000")}},
        {"", {QStringLiteral("7010300000"), QStringLiteral("7060300000"), QStringLiteral("7070300000")}},
    };
    for (const auto& [type, comptes] : cas) {
        SCOPED_TRACE(type);
        champ("TYPE_ART").SetAsString(QString::fromLatin1(type));
        // The filter is applied again after each change of kind, because comptesOfferts only reads
        // the query as it stands.
        md->FiltreCompteComptaVente();
        EXPECT_EQ(comptesOfferts(), comptes);
    }
    // The last case left the kind empty, so an account is judged on its VAT code alone: the 707
    // account of 03 is offered, that of 02 isn't.
    EXPECT_TRUE(md->CompteVenteOffert(QStringLiteral("7070300000")));
    EXPECT_FALSE(md->CompteVenteOffert(QStringLiteral("7070200000")));
}

TEST_F(Lignes, WithTheVATDialogALinePostsOnlyWithAnAccountOfItsCodeAndKind)
{
    assujetti(QDate(2026, 1, 1));
    nouveauDocument(QStringLiteral("FA"));
    // Unlike ligneSaisie, this leaves the VAT setting of the dialog untouched, so the post also
    // checks the sales account.
    md->VueLigne = &ligne;
    lignes().Append();
    champ("ART_DESIGNATION").SetAsString(QStringLiteral("Conseil"));
    champ("ARt_QTE").SetAsFloat(2);
    champ("ART_PU_HT").SetAsFloat(10);
    // The code 03 is right but 707 is an account for goods, while the line is for services.
    champ("CODE_COMPTA").SetAsString(QStringLiteral("7070300000"));
    EXPECT_EQ(
        poster(), QStringLiteral("Le compte comptable n'est pas cohérent avec le taux de TVA et le type de produit, Veuillez corriger votre saisie"));
    // The refusal empties the account, so posting again without a correction fails for another
    // reason: the account is now missing.
    EXPECT_EQ(texte("CODE_COMPTA"), QString());
    EXPECT_EQ(poster(), QStringLiteral("La saisie du compte comptable associé à cette ligne de facture est obligatoire"));
    champ("CODE_COMPTA").SetAsString(QStringLiteral("7060300000"));
    EXPECT_EQ(poster(), QString());
    // Typed excluding VAT, the line carries its price including it.
    EXPECT_EQ(cents("ART_PU"), 1200);
    EXPECT_EQ(cents("DF_MNT_LIG"), 2400);
}

TEST_F(Lignes, AnArticleGivesALineWithoutAccountTheSalesAccountOfItsCodeAndKind)
{
    // A business of goods and services: a new line has no account of its own.
    Entreprise->SetActivite(1);
    assujetti(QDate(2026, 1, 1));
    struct Cas {
        const char* Article;
        const char* Type;
        QVariant TypeBiens;
        const char* CodeTVA;
        const char* Compte;
    };
    // TYPE_BIENS selects the account for goods: 0 gives 701, 1 gives 707, and null gives none.
    // Services take 706 without it. The VAT code of the tariff fills the next two digits, so PORTE
    // with 02 gets 7010200000.
    const Cas cas[] = {
        {"POSE", "Services", QVariant(), "03", "7060300000"},
        {"PORTE", "Biens", 0, "02", "7010200000"},
        {"VIS", "Biens", 1, "01", "7070100000"},
        {"CALE", "Biens", QVariant(), "03", ""},
    };
    nouveauDocument(QStringLiteral("DV"));
    md->VueLigne = &ligne;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Article);
        article(QString::fromLatin1(c.Article), QString::fromLatin1(c.Type), {{10, 12, c.CodeTVA}}, {{QStringLiteral("TYPE_BIENS"), c.TypeBiens}});
        lignes().Append();
        // Checked before the article is chosen, so that the account found afterwards can only come
        // from the article.
        EXPECT_EQ(texte("CODE_COMPTA"), QString());
        champ("ART_CODE").SetAsString(QString::fromLatin1(c.Article));
        EXPECT_EQ(texte("CODE_COMPTA"), QString::fromLatin1(c.Compte));
        if (c.Compte[0] != '\0') {
            EXPECT_EQ(poster(), QString());
        } else {
            // Goods of no known kind: the user picks the account.
            EXPECT_EQ(poster(), QStringLiteral("La saisie du compte comptable associé à cette ligne de facture est obligatoire"));
            // The refused line is still being entered and has to be dropped; the accepted ones
            // stay in the document.
            lignes().Cancel();
        }
    }
}

TEST_F(Lignes, TheLineLookupsOpen)
{
    // Each query is listed with the parameters it needs. The test is that its SQL runs against the
    // database, so the value "X" doesn't have to match any row.
    const std::pair<TSQuery*, QStringList> requetes[] = {
        {&md->QrArticle, {QStringLiteral("Art_code")}},
        {&md->QrArtTarif, {QStringLiteral("ART_CODE")}},
        {&md->QrSAPLibCodeNature, {QStringLiteral("CODE_REF_NATURE"), QStringLiteral("ACTIVITE")}},
        {&md->QrRechIntArticle, {QStringLiteral("ART_CODE")}},
        {&md->QrRechArtSP, {QStringLiteral("ART_CODE")}},
        {&md->QrIntervenant, {}},
        {&md->QrCompteComptaVenteDebours, {}},
    };
    for (const auto& [requete, parametres] : requetes) {
        SCOPED_TRACE(requete->objectName().toStdString());
        for (const QString& p : parametres)
            requete->ParamByName(p).SetAsString(QStringLiteral("X"));
        EXPECT_NO_THROW(requete->Open());
    }
    // The last query of the list is still open here. Its first row is the account that a
    // disbursement line receives.
    EXPECT_EQ(md->QrCompteComptaVenteDebours.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("4670000000"));
}

TEST_F(Lignes, AContactAddedFromADocumentIsCheckedAsACustomerContact)
{
    struct Cas {
        const char* nom;
        const char* tel;
        const char* port;
        const char* message; // empty: accepted
        const char* focus;
    };
    // Numbers are typed without their leading 0, as the prefix is +33. Each refused case has one
    // fault: a landline starting with 6, one of 8 digits, a mobile starting with 5, one of 8
    // digits, or no name. An empty number isn't a fault.
    const Cas cas[] = {
        {"Paul", "612345678", "",
            "Un numéro de téléphone fixe français (+33) doit commencer par 01, 02, 03, 04, 05, 08 ou 09, veuillez vérifier votre saisie", "EdCliTel"},
        {"Paul", "12345678", "",
            "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdCliTel"},
        {"Paul", "", "512345678", "Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie",
            "EdCliPort"},
        {"Paul", "", "61234567",
            "Vous devez saisir 9 chiffres pour le n° de téléphone portable lorsque le préfixe est +33 (France), veuillez vérifier votre saisie",
            "EdCliPort"},
        {"", "", "", "Le champ \"<B>INTERLOCUTEUR</B>\" est obligatoire", "EdInterlocuteur"},
        {"Paul", "145678901", "612345678", "", ""},
    };
    md->VueContact = &contact;
    TClientDataSet& contacts = md->CdsContactCli;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        // Messages, focus and the result counter are shared by all the cases, so they are reset
        // before each one.
        messages.clear();
        contact.focus.clear();
        contact.resultatsAnnules = 0;
        contacts.Append();
        EXPECT_EQ(contacts.FieldByName(QStringLiteral("CLI_CIVILITE")).AsInteger(), -1);
        const std::pair<const char*, const char*> valeurs[]
            = {{"CLI_INTERLOCUTEUR", c.nom}, {"CLI_PREF_TEL", "+33"}, {"CLI_TEL", c.tel}, {"CLI_PREF_PORT", "+33"}, {"CLI_PORT", c.port}};
        // A new contact starts at -1. A title is chosen in every case, so that the outcome depends
        // only on the name and the numbers.
        contacts.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(1);
        for (const auto& [nom, valeur] : valeurs)
            contacts.FieldByName(QString::fromLatin1(nom)).SetAsString(QString::fromLatin1(valeur));
        if (*c.message) {
            EXPECT_THROW(contacts.Post(), EAbort);
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(contact.focus, QStringList{QString::fromLatin1(c.focus)});
            // Only a missing name keeps the dialog open by its result.
            EXPECT_EQ(contact.resultatsAnnules, *c.nom ? 0 : 1);
            // Drops the refused contact, which is still being entered, before the next append.
            contacts.Cancel();
        } else {
            contacts.Post();
            // An accepted contact must show no box of any kind, not just no error.
            EXPECT_TRUE(messages.calls().empty());
        }
    }
}
