/*
 * Prints invoices, quotes and other sales documents through the layout classes and checks which
 * payment terms, bank details and legal mentions come out, with what text and at what place. Most
 * tests follow one path: write columns by SQL, reread the parameters after changing a PARAM table,
 * open the document with ouvrirPourImpression, build a layout with membre, then run preparer or
 * pdf. Only after that run do the checks read the layout's record of printed items, by item name.
 * The Virement fixture adds an invoice paid by transfer to the Mentions one, for the tests on bank
 * accounts.
 */
#include "Banque.h"
#include "CouleursEdition.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "MentionsFixture.h"
#include "ModalDriver.h"
#include "RegistreFenetres.h"
#include "RegistreRempli.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// Compared whole with the printed label and also searched in the simplified text of a PDF, so it
// must hold single spaces and no line break.
const QString art441 = QStringLiteral("Art. D. 441-5. - Le montant de l'indemnité forfaitaire pour frais de recouvrement prévue au douzième "
                                      "alinéa du I de l'article L. 441-6 est fixé à 40 euros.");

// True as soon as the record holds one printed appearance of the item, whatever its text. The
// layout must have been through preparer or pdf first.
bool MentionImprimee(const TEditionVente& E, const char* Nom)
{
    return !E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)).empty();
}

// Gives the frame of the first appearance. An item that did not print gives a null QRect, with top
// 0 and bottom -1, so callers check that it printed where that matters. QRect::bottom() is the
// last row inside the frame: the tests add 1 to reach the first row under it, then the gap.
QRect Cadre(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    return impressions.empty() ? QRect() : impressions.front().Geometrie;
}

// Reads the first QrRecap band and takes front() directly, so the band must have printed at least
// once.
int HauteurRecap(const TEditionVente& E)
{
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrRecap")).front().Hauteur;
}

} // namespace

TEST_F(Mentions, TheInvoicePdfPrintsItsTermsAndEveryLegalMention)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    relireParametres();
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    // simplified() turns line breaks and runs of spaces into single spaces, so a mention that
    // wraps in the page is still found as one string.
    const QString texte = PdfTexte(pdf(*e)).simplified();
    for (const QString& attendu : {QStringLiteral("Taux pénalités de retard 11,00%"), QStringLiteral("Date d'échéance 14/04/2024"),
             QStringLiteral("N° TVA : FR44732829320"), QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z"), art441,
             QStringLiteral("Papillon à découper et à joindre à votre règlement")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
}

TEST_F(Mentions, EveryInvoiceStatesItsCashDiscountOrThatItHasNone)
{
    // Each entry pairs a class name for the trace with a factory, so the same checks run on all
    // six layouts.
    const std::pair<const char*, Edition::TFabrique> membres[] = {{"TFrmEFactureAE2", De<TFrmEFactureAE2>()},
        {"TFrmEFactureAE2_TVA", De<TFrmEFactureAE2_TVA>()}, {"TFrmEFactureAE2_PDF", De<TFrmEFactureAE2_PDF>()},
        {"TFrmEFactureAE2_PDF_TVA", De<TFrmEFactureAE2_PDF_TVA>()}, {"TFrmEFactureAE2_IMPPDF", De<TFrmEFactureAE2_IMPPDF>()},
        {"TFrmEFactureAE2_IMPPDF_TVA", De<TFrmEFactureAE2_IMPPDF_TVA>()}};
    // A rate of 0 selects the sentence that states no discount; a rate of 2 prints with two
    // decimals and a comma, as 2,00 %.
    const std::pair<double, const char*> cas[] = {{0, "Pas d'escompte pour paiement anticipé"}, {2, "Escompte pour paiement anticipé : 2,00 %"}};
    for (const auto& [taux, mention] : cas) {
        SCOPED_TRACE(mention);
        // MATCHING makes the statement update the row with this number and type, or insert it if
        // there is none, so the second rate replaces the first instead of adding a row.
        sql(QStringLiteral("UPDATE OR INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_ESCOMPTE) VALUES (:N, 'FA', :E) MATCHING (DF_NUM, DF_TYPE)"),
            {{QStringLiteral("N"), Numero}, {QStringLiteral("E"), taux}});
        // Opened once per rate, after the rate is stored; the six layouts below are all built on
        // that same opening.
        ouvrirPourImpression();
        for (const auto& [nom, creer] : membres) {
            SCOPED_TRACE(nom);
            const auto e = creer(*this);
            // The export must come first: the frames read below come from the record it leaves.
            EXPECT_TRUE(PdfTexte(pdf(*e)).simplified().contains(QString::fromUtf8(mention)));
            // Under the indemnity line, and the band ends under it.
            EXPECT_EQ(Cadre(*e, "LblEscompte").top(), Cadre(*e, "LblArt2013").bottom() + 1 + 2);
            // The band has a floor of 153. A discount line whose last row is 159 gives a height of
            // 160, and one ending at row 140 still gives 153.
            EXPECT_EQ(HauteurRecap(*e), std::max(Cadre(*e, "LblEscompte").bottom() + 1, 153));
        }
    }
    // A quote states none.
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{2, 60, 72, "03", "A", 0, "Biens"}});
    // The discount rows stored above are of type FA, so they do not belong to this quote.
    ouvrirPourImpression(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
    const auto devis = membre<TFrmEFactureAE2_TVA>();
    // The search is case-sensitive and aims at the sentence used when there is no rate, "Pas
    // d'escompte".
    EXPECT_FALSE(PdfTexte(pdf(*devis)).contains(QStringLiteral("escompte")));
}

TEST_F(Mentions, TheRecoveryIndemnityLineFollowsTheDateAndTheLegalCategory)
{
    struct Cas {
        const char* nom;
        QDate date;
        const char* codCiv;
        bool ligne;
    };
    // The first two rows stand on either side of the first day that prints the line, with the same
    // category. The last two share a later date and change only the category: PP drops the line,
    // while XYZ, which has no row to describe it, keeps it as a company would.
    const Cas cas[] = {
        {"31/12/2012", QDate(2012, 12, 31), "SARL", false},
        {"01/01/2013", QDate(2013, 1, 1), "SARL", true},
        {"a private person, CIV_PRO 1", QDate(2024, 3, 15), "PP", false},
        {"a legal category without a row", QDate(2024, 3, 15), "XYZ", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // There is no WHERE clause, so every stored document takes the date and the category of
        // the case.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE = :D, COD_CIV = :C"),
            {{QStringLiteral("D"), QDateTime(c.date, QTime())}, {QStringLiteral("C"), QString::fromLatin1(c.codCiv)}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(MentionImprimee(*e, "LblArt2013"), c.ligne);
        // The text and the positions are checked only when the line is expected, since an item
        // that did not print has no frame to compare.
        if (c.ligne) {
            EXPECT_EQ(imprime(*e, "LblArt2013"), art441);
            // Under the taller column, and the band ends under it.
            EXPECT_EQ(Cadre(*e, "LblArt2013").top(), std::max(Cadre(*e, "QrPdfTVA1").bottom(), Cadre(*e, "QrPdflblMntTotal").bottom()) + 1 + 17);
            EXPECT_EQ(HauteurRecap(*e), std::max(Cadre(*e, "LblEscompte").bottom() + 1, 153));
        }
    }
}

TEST_F(Mentions, ThePaymentModeAndDueDateFollowThePaymentCodeAndTheState)
{
    paiement(QStringLiteral("VIR30"), QStringLiteral("Virement à 30 jours"), QStringLiteral("Virement"));
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    relireParametres();
    struct Cas {
        const char* nom;
        const char* codeDocument;
        const char* codeClient;
        const char* reglee;
        const char* entete; // the header's mode, and the mode row's
        const char* echeance;
        const char* dateEcheance;
        const char* net;
        bool papillon;
    };
    // The document's own code comes first, then the customer's, and a code without a row prints as
    // empty as no code at all. The paid flag moves three items together: F gives Echéance,
    // 14/04/2024 and A payer, T gives Réglée le, 20/03/2024 and Solde. The slip is expected only
    // for the unpaid cheque.
    const Cas cas[] = {
        {"unpaid, its own code", "Chèque", "", "F", "Chèque à réception", "Echéance", "14/04/2024", "A payer", true},
        {"paid", "Chèque", "", "T", "Chèque à réception", "Réglée le", "20/03/2024", "Solde", false},
        {"no code of its own: the customer's", "", "VIR30", "F", "VIR30", "Echéance", "14/04/2024", "A payer", false},
        // An invoice left without a mode states none, and so asks for no cheque.
        {"no code at all", "", "", "F", "", "Echéance", "14/04/2024", "A payer", false},
        {"a code without its row", "XX", "", "F", "", "Echéance", "14/04/2024", "A payer", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The payment date is stored in every case, even the unpaid ones, so the date row shows
        // that DF_REGLEE makes the choice and not the mere presence of a payment date.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_TYPE_PAIEMENT = :P, DF_REGLEE = :R, DF_DATE_REGLEE = :D"),
            {{QStringLiteral("P"), QString::fromUtf8(c.codeDocument)}, {QStringLiteral("R"), QString::fromLatin1(c.reglee)},
                {QStringLiteral("D"), QDateTime(QDate(2024, 3, 20), QTime())}});
        // Written in each round, empty string included, so the customer's code of one case does
        // not carry over into the next.
        sql(QStringLiteral("UPDATE CLIENT SET DF_TYPE_PAIEMENT = :P"), {{QStringLiteral("P"), QString::fromUtf8(c.codeClient)}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        // The header and the mode row are two separate items that must agree, so both are compared
        // with the same expected text.
        EXPECT_EQ(imprime(*e, "LblModeReglement"), QString::fromUtf8(c.entete));
        EXPECT_EQ(imprime(*e, "LblModPaiement"), QString::fromUtf8(c.entete));
        EXPECT_EQ(imprime(*e, "LblEcheance"), QString::fromUtf8(c.echeance));
        EXPECT_EQ(imprime(*e, "LblDateEcheance"), QString::fromLatin1(c.dateEcheance));
        EXPECT_EQ(imprime(*e, "LblNetAPayer"), QString::fromLatin1(c.net));
        EXPECT_EQ(MentionImprimee(*e, "LblPapillon"), c.papillon);
    }
}

TEST_F(Mentions, TheDateRowReadsOnReceiptOnlyOnInvoicesDueTheirDay)
{
    // Makes the due date equal to the document's own date, the one case in which the invoice
    // prints words in place of a date.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE_ECHEANCE = DF_DATE"));
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "DatePaiement"), QStringLiteral("Date d'échéance"));
    EXPECT_EQ(imprime(*e, "LblDatePaiement"), QStringLiteral("A réception"));

    e.reset();
    // This quote also falls due on its own date, yet it prints 15/03/2024: the wording "A
    // réception" depends on the document type as well as on the two dates.
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{2, 60, 72}},
        {{QStringLiteral("DF_DATE_ECHEANCE"), QDateTime(DateFacture, QTime())}});
    ouvrirPourImpression(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
    auto devis = membre<TFrmEFactureAE2_TVA>();
    preparer(*devis);
    EXPECT_EQ(imprime(*devis, "DatePaiement"), QStringLiteral("Date de validité"));
    EXPECT_EQ(imprime(*devis, "LblDatePaiement"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(imprime(*devis, "LblNetAPayer"), QStringLiteral("Total"));
    // A quote shows only the title and the date row.
    for (const char* nom : {"QrPdfModePaiement", "LblModPaiement", "QrPdfPenalites", "NlTauxPen", "LblArt2013", "LblRIBIBAN", "LblEcheance"})
        EXPECT_FALSE(MentionImprimee(*devis, nom)) << nom;
    // The quote's band must reach at least 177, although few rows print in it; for invoices the
    // tests use a floor of 153.
    EXPECT_GE(HauteurRecap(*devis), 177);
}

TEST_F(Mentions, QuotesAskTheAgreementOfACompanyOrOfAPrivatePerson)
{
    struct Cas {
        const char* codCiv;
        const char* texte;
    };
    // Only the company is asked for a stamp, and the French agreement changes with it: "précédés"
    // with "cachet", "précédées" without.
    const Cas cas[] = {
        {"SARL", "Date, cachet et signature précédés de \"Bon pour accord\""},
        {"PP", "Date et signature précédées de \"Bon pour accord\""},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.codCiv);
        // The counter gives DV-2024-00001, then DV-2024-00002: each category needs a number of its
        // own because the first quote is still stored when the second is created.
        const QString num = QStringLiteral("DV-2024-0000") + QString::number(++n);
        facture(num, QStringLiteral("DV"), {{2, 60, 72}}, {{QStringLiteral("COD_CIV"), QString::fromLatin1(c.codCiv)}});
        ouvrirPourImpression(num, QStringLiteral("DV"));
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblBonPourAccord"), QString::fromUtf8(c.texte));
        // Without a footer text the line goes 3 under the VAT table.
        EXPECT_EQ(Cadre(*e, "LblBonPourAccord").top(), Cadre(*e, "QrPdfTVA1").bottom() + 1 + 3);
    }
    // Called without arguments, it goes back to the fixture's invoice, which must not ask for an
    // agreement.
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_FALSE(MentionImprimee(*e, "LblBonPourAccord"));
}

TEST_F(Mentions, WithoutPenaltyRateTheRowGoesAndTheBlocksBelowMoveUp)
{
    // A rate of zero stands for no penalty rate: the whole row goes, caption and value, instead of
    // printing 0,00%.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET NL_TX_PEN = 0"));
    relireParametres();
    ParamMEP->SetMEPModpai(true);
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_FALSE(MentionImprimee(*e, "QrPdfPenalites"));
    EXPECT_FALSE(MentionImprimee(*e, "NlTauxPen"));
    // With the penalty row gone, the VAT block hangs from the payment mode row with a gap of 6: a
    // mode row whose last pixel row is 60 puts the block at 67.
    EXPECT_EQ(Cadre(*e, "QrPdfTVA").top(), Cadre(*e, "QrPdfModePaiement").bottom() + 1 + 6);
    // The frame holds the title and the two rows left.
    EXPECT_EQ(Cadre(*e, "QrShapeMdP"), QRect(6, 0, 313, 66));
}

// Calls LigneRIBIBAN directly on accounts built in memory, so no document is opened and no layout
// is built.
TEST_F(Mentions, TheBankLineShowsTheFilledPartsOfTheAccount)
{
    struct Cas {
        const char* codeBanque;
        const char* iban;
        const char* ligne;
    };
    // Only the bank code and the IBAN vary. The bank code brings the RIB part; the IBAN brings
    // itself, the BIC and the bank's name. The BIC and the name are filled in all four cases, so
    // the second row shows that they do not print without an IBAN, and the last that branch,
    // number and key do not print without a bank code.
    const Cas cas[] = {
        {"30002", "FR7630002000121234567890145", "RIB : 30002 00012 12345678901 45 - IBAN : FR7630002000121234567890145 - BIC : CRLYFRPP - LCL"},
        {"30002", "", "RIB : 30002 00012 12345678901 45"},
        {"", "FR7630002000121234567890145", "IBAN : FR7630002000121234567890145 - BIC : CRLYFRPP - LCL"},
        {"", "", ""},
    };
    for (const Cas& c : cas) {
        // The fields are filled by position, so the bank code must stay third and the IBAN next to
        // last; all are strings, and the compiler would not notice a swap.
        const TCoordonneesBancaires compte{QStringLiteral("LCL"), QStringLiteral("LCL"), QString::fromLatin1(c.codeBanque), QStringLiteral("00012"),
            QStringLiteral("12345678901"), QStringLiteral("45"), QStringLiteral("LYON"), QString::fromLatin1(c.iban), QStringLiteral("CRLYFRPP")};
        EXPECT_EQ(LigneRIBIBAN(compte), QString::fromLatin1(c.ligne));
    }
}

// The invoice paid by transfer, with IMP_VIREMENT on.
struct Virement : Mentions {
    // Runs after the base fixture has stored its invoice, and changes that invoice and the
    // printing settings. The bank accounts are left to each test, because their number and the
    // default flag are what the tests vary.
    void SetUp() override
    {
        Mentions::SetUp();
        // A fatal assertion only leaves the function it stands in, so the base SetUp can fail and
        // still return here; the test stops before writing to a database that may not be ready.
        if (HasFatalFailure())
            return;
        paiement(QStringLiteral("VIR"), QStringLiteral("Virement à réception"), QStringLiteral("Virement"));
        sql(QStringLiteral("UPDATE FACTDEV SET DF_TYPE_PAIEMENT = 'VIR'"));
        // IMP_RIB_IBAN at 0 selects the RIB form; the tests on the IBAN form set it to 1
        // themselves.
        sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = 'T', IMP_RIB_IBAN = 0"));
        relireParametres();
    }
};

TEST_F(Virement, TheDefaultOrOnlyAccountPrintsWithoutAsking)
{
    // Two accounts are stored and only the second carries the closing true, the default flag. The
    // 30004 expected below therefore comes from the flag and not from the order of storage.
    banque(QStringLiteral("LCL"), QStringLiteral("LCL"), QStringLiteral("30002"), QString());
    banque(QStringLiteral("BNP"), QStringLiteral("BNP Paribas"), QStringLiteral("30004"), QString(), true);
    relireParametres();
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QStringLiteral("RIB : 30004 00012 12345678901 45"));
    // The line goes 7 under the taller column, the indemnity line 17 under it.
    EXPECT_EQ(Cadre(*e, "LblRIBIBAN").top(), std::max(Cadre(*e, "QrPdfTVA1").bottom(), Cadre(*e, "QrPdflblMntTotal").bottom()) + 1 + 7);
    EXPECT_EQ(Cadre(*e, "LblArt2013").top(), Cadre(*e, "LblRIBIBAN").bottom() + 1 + 17);

    // Leaves LCL, which was stored without the default flag, so it can only be taken for being the
    // single account.
    sql(QStringLiteral("DELETE FROM BANQUE WHERE RBA_NOM = 'BNP'"));
    relireParametres();
    ouvrirPourImpression();
    e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QStringLiteral("RIB : 30002 00012 12345678901 45"));
}

TEST_F(Virement, SeveralAccountsAskOncePerLayout)
{
    // Held as a local so that it lasts until the test ends, through both dialogs.
    const TRegistreRempli registre;
    banque(QStringLiteral("A-LCL"), QStringLiteral("LCL"), QStringLiteral("30002"), QString());
    banque(QStringLiteral("B-BNP"), QStringLiteral("BNP Paribas"), QStringLiteral("30004"), QString());
    ouvrirPourImpression();
    // The answer must be prepared before the dialog can open, because a modal dialog holds its
    // caller until it is closed.
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Liste des comptes bancaires"));
        // The list starts on A-LCL, so one step down reaches B-BNP and its bank code 30004 is the
        // one expected in print.
        PressKey(w, Qt::Key_Down);
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    auto e = membre<TFrmEFactureAE2_TVA>(false, demande());
    preparer(*e);
    EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QStringLiteral("RIB : 30004 00012 12345678901 45"));

    // Cancelled: no bank details, and no second question on the next pass.
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    // A new layout asks again, although the previous one had its answer: the choice belongs to the
    // layout and is not kept for the document.
    e = membre<TFrmEFactureAE2_TVA>(false, demande());
    preparer(*e);
    EXPECT_FALSE(MentionImprimee(*e, "LblRIBIBAN"));
    ExpectModalStepsDone();
}

TEST_F(Virement, TheIbanPickerServesTheIbanSetting)
{
    const TRegistreRempli registre;
    // Both accounts have an IBAN and no bank code, so the printed line can hold no RIB part.
    banque(QStringLiteral("A-LCL"), QStringLiteral("LCL"), QString(), QStringLiteral("FR7630002000121234567890145"));
    banque(QStringLiteral("B-BNP"), QStringLiteral("BNP Paribas"), QString(), QStringLiteral("FR7630004000031234567890143"));
    // Replaces the 0 set by the fixture, which is why a different dialog, FrmSelBanqueIBAN, is
    // awaited below.
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_RIB_IBAN = 1"));
    relireParametres();
    ouvrirPourImpression();
    OnNextModal(QStringLiteral("FrmSelBanqueIBAN"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sélection de la banque"));
        // Confirmed without moving in the list, so the first account, A-LCL, is the one that
        // prints.
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    auto e = membre<TFrmEFactureAE2_TVA>(false, demande());
    preparer(*e);
    EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QStringLiteral("IBAN : FR7630002000121234567890145 - BIC : CRLYFRPP - LCL"));
}

TEST_F(Virement, TheLayoutAsksNothingAndPrintsTheAccountItsRoadGives)
{
    int questions = 0;
    // Stands in for the dialog: the comma expression counts the call, then returns false. Both
    // replacements hold a reference to questions.
    Fenetres::SelBanque = [&](QString&, QString&, QString&, QString&, QString&, QString&, QString&) { return ++questions, false; };
    Fenetres::SelBanqueIBAN = [&](QString&, QString&, QString&, QString&) { return ++questions, false; };
    // Locals are destroyed in reverse order, so this guard runs before questions disappears, at
    // whatever point the test ends. Without it the replacements would outlive the counter they
    // refer to.
    const auto vider = qScopeGuard([] { Fenetres::Vider(); });
    // Two accounts and no default: the situation in which the layout would otherwise need a
    // question.
    banque(QStringLiteral("A-LCL"), QStringLiteral("LCL"), QStringLiteral("30002"), QString());
    banque(QStringLiteral("B-BNP"), QStringLiteral("BNP Paribas"), QStringLiteral("30004"), QString());
    ouvrirPourImpression();
    TChoixEdition choix;
    // This account is not among those stored, so its 30003 can only reach the page through choix.
    // It has no IBAN, hence a line with the RIB part alone.
    choix.Compte = TCoordonneesBancaires{QStringLiteral("C-SG"), QStringLiteral("Société Générale"), QStringLiteral("30003"), QStringLiteral("00050"),
        QStringLiteral("00020012345"), QStringLiteral("12"), QStringLiteral("PARIS"), QString(), QString()};
    struct Cas {
        const char* nom;
        bool imprimeVirement;
        bool avecCompte;
        const char* ligne;
    };
    // The setting outranks the account given: the third case passes the same account as the first
    // and prints nothing.
    const Cas cas[] = {
        {"the road's account", true, true, "RIB : 30003 00050 00020012345 12"},
        {"no account given: none that needs a question", true, false, ""},
        {"the settings print no transfer: not even the one given", false, true, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = :V"),
            {{QStringLiteral("V"), c.imprimeVirement ? QStringLiteral("T") : QStringLiteral("F")}});
        relireParametres();
        auto e = membre<TFrmEFactureAE2_PDF_TVA>(false, c.avecCompte ? choix : TChoixEdition{});
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QString::fromUtf8(c.ligne));
    }
    // Checked once after the loop, so it covers all three cases.
    EXPECT_EQ(questions, 0);
}

TEST_F(Virement, WithoutVatTheBankDetailsPrintAsATable)
{
    // The account has both a bank code and an IBAN, so IMP_RIB_IBAN alone decides which form of
    // the table prints.
    banque(QStringLiteral("LCL"), QStringLiteral("LCL"), QStringLiteral("30002"), QStringLiteral("FR7630002000121234567890145"), true);
    relireParametres();
    ouvrirPourImpression();
    auto rib = membre<TFrmEFactureAE2>();
    preparer(*rib);
    EXPECT_EQ(imprime(*rib, "LblRIB"), QStringLiteral("RIB - LCL"));
    // The table follows the penalty row with a gap of 6: a row ending at 90 puts it at 97.
    EXPECT_EQ(Cadre(*rib, "QRPDFRIB").top(), Cadre(*rib, "QrPdfPenalites").bottom() + 1 + 6);
    const std::pair<const char*, const char*> valeurs[] = {{"LblRbaBanque", "30002"}, {"LblRbaGuichet", "00012"}, {"LblRbaCompte", "12345678901"},
        {"LblRbaCle", "45"}, {"LblRbaDomici", "LYON BELLECOUR"}};
    for (const auto& [nom, valeur] : valeurs) {
        EXPECT_EQ(imprime(*rib, nom), QString::fromLatin1(valeur)) << nom;
        // Each value sits 3 below the top of the same background row, which keeps the five cells
        // on one line.
        EXPECT_EQ(Cadre(*rib, nom).top(), Cadre(*rib, "QRPDFBanque").top() + 3) << nom;
    }

    const TReleve& r = rib->QRFactDev.Releve();
    EXPECT_EQ(r.Impressions(QStringLiteral("QRPDFRIB")).front().CouleurFond, CouleurQt(rib->CouleurDocument));
    EXPECT_EQ(r.Impressions(QStringLiteral("LblBanque")).front().CouleurTexte, CouleurQt(rib->CouleurTexteEntete));
    EXPECT_EQ(r.Impressions(QStringLiteral("QRPDFBanque")).front().CouleurFond, QColor(243, 243, 244));
    // Built with true for black and white on the same opened document; the backgrounds that were
    // coloured or grey above must all turn white.
    auto noirEtBlanc = membre<TFrmEFactureAE2>(true);
    preparer(*noirEtBlanc);
    for (const char* nom : {"QRPDFRIB", "LblBanque", "QRPDFBanque", "LblRbaBanque"})
        EXPECT_EQ(noirEtBlanc->QRFactDev.Releve().Impressions(QString::fromLatin1(nom)).front().CouleurFond, QColor(Qt::white)) << nom;

    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_RIB_IBAN = 1"));
    relireParametres();
    auto iban = membre<TFrmEFactureAE2_PDF>();
    preparer(*iban);
    // The IBAN form reuses the first two cells of the RIB table: the bank cell carries the IBAN
    // and the branch cell the BIC. The RIB title and the account number have no use there and must
    // not print.
    EXPECT_FALSE(MentionImprimee(*iban, "QRPDFRIB"));
    EXPECT_FALSE(MentionImprimee(*iban, "LblRbaCompte"));
    EXPECT_EQ(imprime(*iban, "LblBanque"), QStringLiteral("IBAN"));
    EXPECT_EQ(imprime(*iban, "LblRbaBanque"), QStringLiteral("FR7630002000121234567890145"));
    EXPECT_EQ(imprime(*iban, "LblGuichet"), QStringLiteral("BIC"));
    EXPECT_EQ(imprime(*iban, "LblRbaGuichet"), QStringLiteral("CRLYFRPP"));
    // The BIC starts 250 plus a gap of 3 after the left edge of the IBAN: an IBAN at 100 puts it
    // at 353.
    EXPECT_EQ(Cadre(*iban, "LblRbaGuichet").left(), Cadre(*iban, "LblRbaBanque").left() + 250 + 3);
}

TEST_F(Mentions, WhatWasSettledTurnsTheNetCaptionIntoTheBalance)
{
    struct Cas {
        const char* nom;
        const char* debours;
        double recu;
        const char* net;
    };
    // The pairs show that DF_DEBOURS has no effect on the caption: only a receipt turns "A payer"
    // into "Solde".
    const Cas cas[] = {
        {"nothing received", "F", 0, "A payer"},
        {"a receipt", "F", 50, "Solde"},
        {"a disbursement invoice, nothing received", "T", 0, "A payer"},
        {"a disbursement invoice, a receipt", "T", 50, "Solde"},
    };
    int id = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Empties the receipts of the previous case, so a case with nothing received really starts
        // without a row.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = :D"), {{QStringLiteral("D"), QString::fromLatin1(c.debours)}});
        // A case at 0 stores no row at all, rather than a receipt of zero.
        if (c.recu > 0)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), ++id}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("RC_MONTANT"), c.recu}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblNetAPayer"), QString::fromLatin1(c.net));
    }
}

TEST_F(Mentions, PrePrintedPaperPrintsOnlyTheChosenMentions)
{
    // The company is made a member once and stays so; when the membership mention disappears
    // later, the cause is the printing option and not the company.
    sql(QStringLiteral("UPDATE ENTREPRISE SET CGA = 'T'"));
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', MEMBRE_CGA = 'T', IMP_NUM_TVA = 'T', SIRET_NAF = 'T', ART_441 = 'T', "
                       "INSCRIT_RCS = 'T'"));
    relireParametres();
    ouvrirPourImpression();
    auto tout = membre<TFrmEFactureAE2_TVA>();
    preparer(*tout);
    EXPECT_EQ(imprime(*tout, "QrTVANonApplic"), QStringLiteral("N° TVA : FR44732829320"));
    EXPECT_TRUE(MentionImprimee(*tout, "QrMembreCGA"));
    EXPECT_TRUE(MentionImprimee(*tout, "LblArt2013"));

    // PRE_IMPRIME and the other options keep their values, so only the three mentions listed below
    // can change between the two layouts.
    sql(QStringLiteral("UPDATE PARAM_EDT SET MEMBRE_CGA = 'F', IMP_NUM_TVA = 'F', ART_441 = 'F'"));
    relireParametres();
    auto choisies = membre<TFrmEFactureAE2_TVA>();
    preparer(*choisies);
    for (const char* nom : {"QrTVANonApplic", "QrMembreCGA", "LblArt2013"})
        EXPECT_FALSE(MentionImprimee(*choisies, nom)) << nom;
    // The band keeps the room of the indemnity line.
    EXPECT_EQ(HauteurRecap(*choisies), HauteurRecap(*tout));

    // A PDF prints every mention whatever the paper's options.
    auto pdf = membre<TFrmEFactureAE2_PDF_TVA>();
    // From its declaration on, the local variable pdf hides the fixture's function of the same
    // name.
    preparer(*pdf);
    for (const char* nom : {"QrTVANonApplic", "QrMembreCGA", "LblArt2013"})
        EXPECT_TRUE(MentionImprimee(*pdf, nom)) << nom;
}

TEST_F(Mentions, TheAssociationMentionNeedsAMemberCompanyAndAnInvoice)
{
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{2, 60, 72}});
    struct Cas {
        const char* cga;
        const char* numero;
        const char* type;
        bool mention;
    };
    // One row meets both conditions, and each of the others breaks just one: the company's
    // membership, then the type of document.
    const Cas cas[] = {{"T", "FA-2024-00001", "FA", true}, {"F", "FA-2024-00001", "FA", false}, {"T", "DV-2024-00001", "DV", false}};
    for (const Cas& c : cas) {
        // The std::string in the middle is needed, as two plain character pointers cannot be
        // added; the first trace reads "FA CGA T".
        SCOPED_TRACE(c.type + std::string(" CGA ") + c.cga);
        sql(QStringLiteral("UPDATE ENTREPRISE SET CGA = :C"), {{QStringLiteral("C"), QString::fromLatin1(c.cga)}});
        ouvrirPourImpression(QString::fromLatin1(c.numero), QString::fromLatin1(c.type));
        auto e = membre<TFrmEFactureAE2_PDF_TVA>();
        preparer(*e);
        EXPECT_EQ(MentionImprimee(*e, "QrMembreCGA"), c.mention);
    }
}

TEST_F(Mentions, TheDateAndPenaltyRowsAreTintedUnlessInBlackAndWhite)
{
    ouvrirPourImpression();
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        auto e = membre<TFrmEFactureAE2_TVA>(noirEtBlanc);
        preparer(*e);
        const TReleve& r = e->QRFactDev.Releve();
        const QColor teinte = noirEtBlanc ? QColor(Qt::white) : QColor(243, 243, 244);
        for (const char* nom : {"QrPdfDatePaiement", "LblDatePaiement", "QrPdfPenalites", "NlTauxPen"})
            EXPECT_EQ(r.Impressions(QString::fromLatin1(nom)).front().CouleurFond, teinte) << nom;
        // The mode row stays white in both passes, so the tint belongs to the date and penalty
        // rows and not to the whole block.
        EXPECT_EQ(r.Impressions(QStringLiteral("QrPdfModePaiement")).front().CouleurFond, QColor(Qt::white));
        const auto titre = r.Impressions(QStringLiteral("LblModalite")).front();
        EXPECT_EQ(titre.Texte, QStringLiteral("Modalités et conditions de réglement"));
        // In black and white the title cannot keep the header's text colour, so it falls back to
        // black.
        EXPECT_EQ(titre.CouleurTexte, noirEtBlanc ? QColor(Qt::black) : CouleurQt(e->CouleurTexteEntete));
    }
}

TEST_F(Mentions, WithoutVatAQuotePlacesItsFooterTextEvenEmpty)
{
    facture(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"), {{2, 60, 72}});
    // Gives the footer text of this document type a height of 30, which is checked below even
    // though no text is stored here.
    sql(QStringLiteral("UPDATE PREFIXE SET DOC_HEIGHT_BDC = 30"));
    ouvrirPourImpression(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"));
    auto e = membre<TFrmEFactureAE2>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "DatePaiement"), QStringLiteral("Date de livraison"));
    const QRect pied = Cadre(*e, "EdPiedDePage");
    // The positions form a chain: a date row ending at 80 puts the footer text from 84 to 113, and
    // the agreement line at 124. Empty or not, the text keeps its room.
    EXPECT_EQ(pied.top(), Cadre(*e, "QrPdfDatePaiement").bottom() + 1 + 3);
    EXPECT_EQ(pied.height(), 30);
    EXPECT_EQ(Cadre(*e, "LblBonPourAccord").top(), pied.bottom() + 1 + 10);
    EXPECT_FALSE(MentionImprimee(*e, "QRPDFRIB"));
}
