// The payment terms of the grouped layouts: the terms rows and their design, the net-to-pay
// caption, the bank details of an invoice paid by transfer, the recovery-indemnity line, the
// pre-printed paper's mentions and the height of the recap band.
#include "RegroupeFixture.h"

#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"

namespace {

const QString art441 = QStringLiteral("Art. D. 441-5. - Le montant de l'indemnité forfaitaire pour frais de recouvrement prévue au douzième "
                                      "alinéa du I de l'article L. 441-6 est fixé à 40 euros.");

// Reads the record left by a printing, so the layout must have gone through preparer() or pdf()
// first; before that an absence would prove nothing.
bool MentionImprimee(const TEditionVente& E, const char* Nom)
{
    return !E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)).empty();
}

// Takes the first printing of the band. The band must have printed at least once, since front() on
// an empty list is undefined.
int HauteurRecap(const TEditionVente& E)
{
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrRecap")).front().Hauteur;
}

// The component must have printed: callers use this on lines they expect to be there, never to
// find out whether they are.
int PointsImprimes(const TEditionVente& E, const char* Nom)
{
    return E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)).front().Police.pointSize();
}

// The grouped invoice paid by the cheque code that TYPE_PAIEMENT knows.
struct ModalitesRegroupe : Regroupe {
    // An ASSERT that fails in the base SetUp only leaves that function, so the failure is tested
    // before a row is added to a database that may not be ready.
    void SetUp() override
    {
        Regroupe::SetUp();
        if (!HasFatalFailure())
            typePaiement(QStringLiteral("Chèque"), QStringLiteral("Chèque à réception"), QStringLiteral("Chèque"));
    }

    // Code is what the invoice refers to in DF_TYPE_PAIEMENT, Libelle is the wording printed after
    // "Mode de paiement", and Famille fills the PAIEMENT column. Each call adds a row, so a code
    // is given once per test.
    void typePaiement(const QString& Code, const QString& Libelle, const QString& Famille)
    {
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), Libelle}, {QStringLiteral("PAIEMENT"), Famille}});
    }

    // An account of the company by its bank code, IBAN and BIC; the default one when Defaut.
    void compte(const QString& Nom, const QString& CodeBanque, const QString& Iban, const QString& Bic, bool Defaut)
    {
        // Branch, account number, key and domiciliation are the same for each account created
        // here. Two accounts therefore differ by the arguments alone, and a test that must tell
        // them apart looks at the bank code.
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), Nom}, {QStringLiteral("BANQUE"), Nom}, {QStringLiteral("RBA_BANQUE"), CodeBanque},
                {QStringLiteral("RBA_GUICHET"), QStringLiteral("00012")}, {QStringLiteral("RBA_COMPTE"), QStringLiteral("98765432100")},
                {QStringLiteral("RBA_CLERIB"), QStringLiteral("17")}, {QStringLiteral("RBA_DOMICI"), QStringLiteral("LYON TERREAUX")},
                {QStringLiteral("RBA_IBAN"), Iban}, {QStringLiteral("RBA_BIC"), Bic},
                {QStringLiteral("RBA_DEFAUT"), Defaut ? QStringLiteral("T") : QStringLiteral("F")}});
    }

    // The invoice paid by transfer, the bank details printed in the form chosen (0 RIB, 1 IBAN).
    void virement(int FormeRIB)
    {
        // The payment type is added first so that the code then written to the invoice has its
        // row. The print options come last, followed by the reread that brings them into use.
        typePaiement(QStringLiteral("VIR"), QStringLiteral("Virement à 30 jours"), QStringLiteral("Virement"));
        sql(QStringLiteral("UPDATE FACTDEV SET DF_TYPE_PAIEMENT = 'VIR' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumRegroupe}});
        sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = 'T', IMP_RIB_IBAN = :F"), {{QStringLiteral("F"), FormeRIB}});
        // This reread comes before any account is added by the tests, which is why they call
        // relireParametres() again after compte().
        relireParametres();
    }

    // A quote (or order) of the grouped lines: goods 2 × 50.00, services 10 × 110.00.
    void devis(const QString& Num, const QString& Type, const ParametresSql& Entete = {})
    {
        // Services are stored before goods, the reverse of the printed order. The lines come to
        // 100.00 and 1 100.00, so 1 200.00 before tax and 1 440.00 with it. Entete sets further
        // columns of the document, such as its due date or legal category.
        facture(Num, Type, {{10, 110, 132, "03", "A", 0, "Services"}, {2, 50, 60, "03", "A", 0, "Biens"}}, Entete);
        ouvrirRegroupe(Num, Type);
    }
};

// TVA tells which of the two designs the layout follows. The tests use it to choose the expected
// values, or to skip the layouts a rule does not concern.
struct CasModalite {
    const char* Classe;
    Edition::TFabrique Creer;
    bool TVA;
};

const CasModalite MembresModalites[] = {
    {"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), true},
    {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), true},
    {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), true},
    {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), false},
    {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), false},
    {"TFrmEFactureAE3IMPPDF", Edition::De<TFrmEFactureAE3IMPPDF>(), false},
};

} // namespace

// The whole text of the PDF is searched, so this covers the wording alone; places and font sizes
// are measured in the tests that follow.
TEST_F(ModalitesRegroupe, TheInvoicePrintsItsTermsAndItsLegalMentionsInEveryMember)
{
    ouvrirRegroupe();
    for (const CasModalite& c : MembresModalites) {
        SCOPED_TRACE(c.Classe);
        const auto e = c.Creer(*this);
        const QString texte = PdfTexte(pdf(*e)).simplified();
        std::vector<QString> attendus = {QStringLiteral("Taux pénalités de retard 11,00%"), QStringLiteral("Date d'échéance 14/04/2024"),
            QStringLiteral("Mode de paiement Chèque à réception"), QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z"),
            art441};
        // The two texts exclude each other: a layout with VAT gives the VAT number, the others
        // give the exemption.
        attendus.push_back(c.TVA ? QStringLiteral("N° TVA : FR44732829320") : QStringLiteral("TVA non applicable art. 293 B du CGI"));
        attendus.push_back(QStringLiteral("Pas d'escompte pour paiement anticipé"));
        for (const QString& attendu : attendus)
            EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
    }
}

TEST_F(ModalitesRegroupe, TheTermsRowsAndTheIndemnityLineTakeTheGroupedDesign)
{
    // With VAT the row texts stand at their row's top; without, inside the taller rows.
    struct CasDessin {
        const char* Composant;
        // Left, top, width and height. With VAT the rows are 20 high and touch: 25, 45, 65.
        // Without VAT they are 25 high and start 26 apart, at 33, 59 and 85, which leaves one unit
        // between them.
        QRect TVA, SansTVA;
    };
    const CasDessin dessins[] = {
        {"QrPdfDatePaiement", QRect(7, 25, 310, 20), QRect(9, 33, 311, 25)},
        {"DatePaiement", QRect(13, 25, 143, 17), QRect(14, 37, 170, 17)},
        {"LblDatePaiement", QRect(187, 25, 125, 17), QRect(188, 37, 125, 17)},
        {"QrPdfModePaiement", QRect(7, 45, 310, 20), QRect(9, 59, 311, 25)},
        {"Modepaiement", QRect(13, 46, 144, 17), QRect(14, 63, 170, 17)},
        {"LblModPaiement", QRect(188, 46, 125, 17), QRect(188, 63, 125, 17)},
        {"QrPdfPenalites", QRect(7, 65, 310, 20), QRect(9, 85, 311, 25)},
        {"LblNlTauxPen", QRect(13, 67, 167, 17), QRect(14, 89, 170, 17)},
        {"NlTauxPen", QRect(187, 67, 125, 17), QRect(187, 89, 125, 17)},
    };
    ouvrirRegroupe();
    for (const CasModalite& c : MembresModalites) {
        SCOPED_TRACE(c.Classe);
        const auto e = c.Creer(*this);
        preparer(*e);
        for (const CasDessin& d : dessins)
            EXPECT_EQ(boite(*e, d.Composant), c.TVA ? d.TVA : d.SansTVA) << d.Composant;
        // The terms text is one point larger without VAT, while the indemnity line below keeps its
        // left edge and its 7 points in both designs.
        EXPECT_EQ(PointsImprimes(*e, "NlTauxPen"), c.TVA ? 9 : 10);
        EXPECT_EQ(boite(*e, "LblArt2013").left(), 7);
        EXPECT_EQ(PointsImprimes(*e, "LblArt2013"), 7);
        EXPECT_EQ(imprime(*e, "LblArt2013"), art441);
    }
}

TEST_F(ModalitesRegroupe, TheIndemnityLineFollowsTheDateAndTheLegalCategoryAndTheBandItsFloor)
{
    struct Cas {
        const char* Nom;
        QDate Date;
        const char* CodCiv;
        bool Ligne;
    };
    // The first two rows stand on either side of the starting date, 1 January 2013. The others
    // keep a later date and vary the legal category: a code that has no row of its own still gets
    // the line, so the exclusion needs a known category.
    const Cas cas[] = {
        {"31/12/2012", QDate(2012, 12, 31), "SARL", false},
        {"01/01/2013", QDate(2013, 1, 1), "SARL", true},
        {"a private person, CIV_PRO 1", QDate(2024, 3, 15), "PP", false},
        {"a company of a legal category owing it", QDate(2024, 3, 15), "EURL", true},
        {"a legal category without its row", QDate(2024, 3, 15), "XYZ", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A valid date with a null QTime becomes midnight of that day, so the stored value carries
        // no stray hour. The same invoice serves each case, and date and category are therefore
        // both rewritten every time.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE = :D, COD_CIV = :C WHERE DF_NUM = :N"),
            {{QStringLiteral("D"), QDateTime(c.Date, QTime())}, {QStringLiteral("C"), QString::fromLatin1(c.CodCiv)},
                {QStringLiteral("N"), NumRegroupe}});
        ouvrirRegroupe();
        const auto e = membre<TFrmEFactureAE3_TVA>();
        preparer(*e);
        EXPECT_EQ(MentionImprimee(*e, "LblArt2013"), c.Ligne);
        // The taller of the two columns: the VAT table on the left, the net box on the right.
        const int colonnes = std::max(boite(*e, "QrPdfTVA1").bottom(), boite(*e, "QrPdflblMntTotal").bottom()) + 1;
        // The columns must end above the floor of 153, otherwise the height expected at the end of
        // the loop could never be the floor itself.
        ASSERT_LT(colonnes, 153);
        // The cash-discount line under the indemnity line, or in its place.
        if (c.Ligne) {
            EXPECT_EQ(boite(*e, "LblArt2013").top(), colonnes + 17);
            EXPECT_EQ(boite(*e, "LblEscompte").top(), boite(*e, "LblArt2013").bottom() + 1 + 2);
        } else {
            EXPECT_EQ(boite(*e, "LblEscompte").top(), colonnes + 17);
        }
        // The band stops right under the cash-discount line, the last one placed, but never
        // shrinks below 153.
        EXPECT_EQ(HauteurRecap(*e), std::max(boite(*e, "LblEscompte").bottom() + 1, 153));
    }
}

TEST_F(ModalitesRegroupe, QuotesAndOrdersShowTheirDateRowTheirTotalAndTheAgreementLine)
{
    // The association option is on for the whole test. Its absence from the quote and the order is
    // then due to the document type, which the invoice at the end confirms.
    sql(QStringLiteral("UPDATE ENTREPRISE SET CGA = 'T'"));
    struct Cas {
        const char* Num;
        const char* Type;
        const char* Date;
        const char* CodCiv;
        const char* Accord;
    };
    // The legal category changes the agreement line: a company is asked for its stamp ("cachet"),
    // a private person for a date and signature only. The wording of the date row depends on the
    // document type.
    const Cas cas[] = {
        {"DV-2024-00001", "DV", "Date de validité", "SARL", "Date, cachet et signature précédés de \"Bon pour accord\""},
        {"BC-2024-00001", "BC", "Date de livraison", "PP", "Date et signature précédées de \"Bon pour accord\""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Type);
        devis(QString::fromLatin1(c.Num), QString::fromLatin1(c.Type),
            {{QStringLiteral("DF_DATE_ECHEANCE"), QDateTime(DateFacture, QTime())}, {QStringLiteral("COD_CIV"), QString::fromLatin1(c.CodCiv)}});
        const auto e = membre<TFrmEFactureAE3_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, "DatePaiement"), QString::fromUtf8(c.Date));
        // The date itself, even when it is the document's day.
        EXPECT_EQ(imprime(*e, "LblDatePaiement"), QStringLiteral("15/03/2024"));
        EXPECT_EQ(imprime(*e, "LblNetAPayer"), QStringLiteral("Total"));
        EXPECT_EQ(imprime(*e, "LblBonPourAccord"), QString::fromUtf8(c.Accord));
        // The penalties and payment rows are not printed on these documents, so the VAT table
        // moves up and starts 6 under the date row.
        EXPECT_EQ(boite(*e, "QrPdfTVA").top(), boite(*e, "QrPdfDatePaiement").bottom() + 1 + 6);
        // Without a footer text the agreement line goes 3 under the VAT table.
        EXPECT_EQ(boite(*e, "LblBonPourAccord").top(), boite(*e, "QrPdfTVA1").bottom() + 1 + 3);
        for (const char* nom : {"QrPdfModePaiement", "LblModPaiement", "QrPdfPenalites", "NlTauxPen", "LblArt2013", "LblRIBIBAN", "QrMembreCGA"})
            EXPECT_FALSE(MentionImprimee(*e, nom)) << nom;
        // Quotes and orders have a higher floor than invoices, 177 against 153.
        EXPECT_EQ(HauteurRecap(*e), 177);
    }
    // An invoice carries the association mention and no agreement line.
    ouvrirRegroupe();
    const auto facture = membre<TFrmEFactureAE3_TVA>();
    preparer(*facture);
    EXPECT_TRUE(MentionImprimee(*facture, "QrMembreCGA"));
    EXPECT_FALSE(MentionImprimee(*facture, "LblBonPourAccord"));
}

TEST_F(ModalitesRegroupe, ADisbursementQuoteWithoutVatBlockPlacesItsFooterUnderTheDateRow)
{
    // A disbursement document has no VAT table, so the blocks normally placed below it have to
    // hang from the date row instead.
    const ParametresSql debours = {{QStringLiteral("DF_DEBOURS"), QStringLiteral("T")}};
    devis(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), debours);
    const auto sansPied = membre<TFrmEFactureAE3_TVA>();
    preparer(*sansPied);
    EXPECT_FALSE(MentionImprimee(*sansPied, "QrPdfTVA"));
    EXPECT_FALSE(MentionImprimee(*sansPied, "EdPiedDePage"));
    // The same gap of 6 that the VAT table would have had. Whatever comes first, footer text or
    // agreement line, starts at this height.
    const int sousDate = boite(*sansPied, "QrPdfDatePaiement").bottom() + 1 + 6;
    EXPECT_EQ(boite(*sansPied, "LblBonPourAccord").top(), sousDate);

    // The text and its height are set before the second quote is opened, so that one has a footer
    // and the first does not.
    sql(QStringLiteral("UPDATE PREFIXE SET PIED_DEVIS = '<p>Devis valable un mois</p>', DOC_HEIGHT_DEVIS = 40"));
    devis(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), debours);
    const auto avecPied = membre<TFrmEFactureAE3_TVA>();
    preparer(*avecPied);
    EXPECT_EQ(boite(*avecPied, "EdPiedDePage").top(), sousDate);
    EXPECT_EQ(boite(*avecPied, "EdPiedDePage").height(), 40);
    // With a text the agreement line is pushed down by the footer's height and a gap of 10. If the
    // date row ended at 44, the footer would start at 51 and the agreement line at 101.
    EXPECT_EQ(boite(*avecPied, "LblBonPourAccord").top(), sousDate + 40 + 10);
}

TEST_F(ModalitesRegroupe, TheNetToPayCaptionFollowsWhatWasSettled)
{
    struct Cas {
        const char* Nom;
        Edition::TFabrique Creer;
        const char* Reglee;
        double Recu;
        const char* Libelle;
    };
    // The first row has the settled flag but no receipt, the second a receipt but no flag: either
    // is enough for "Solde". With neither, the caption depends on the layout, "A payer" with VAT
    // and "Net à payer" without.
    const Cas cas[] = {
        {"settled", Edition::De<TFrmEFactureAE3_TVA>(), "T", 0, "Solde"},
        {"partly paid", Edition::De<TFrmEFactureAE3_TVA>(), "F", 200, "Solde"},
        {"nothing paid", Edition::De<TFrmEFactureAE3_TVA>(), "F", 0, "A payer"},
        {"nothing paid, without VAT", Edition::De<TFrmFacturesAE3_PDF>(), "F", 0, "Net à payer"},
    };
    int id = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Receipts of the previous case are removed, otherwise its 200 would still count as paid
        // in the next one.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = :R WHERE DF_NUM = :N"),
            {{QStringLiteral("R"), QString::fromLatin1(c.Reglee)}, {QStringLiteral("N"), NumRegroupe}});
        if (c.Recu > 0)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), ++id}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("DF_NUM"), NumRegroupe},
                    {QStringLiteral("RC_MONTANT"), c.Recu}});
        ouvrirRegroupe();
        const auto e = c.Creer(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblNetAPayer"), QString::fromUtf8(c.Libelle));
    }
}

TEST_F(ModalitesRegroupe, TheVatMembersPrintTheAccountOnOneLineUnderTheTallerColumn)
{
    virement(0);
    // The account is added after virement() has reread the parameters, so a second reread is
    // needed before the document is opened.
    compte(QStringLiteral("LCL"), QStringLiteral("30002"), QStringLiteral("FR7630002000129876543210017"), QStringLiteral("CRLYFRPP"), true);
    relireParametres();
    ouvrirRegroupe();
    for (const CasModalite& c : MembresModalites) {
        if (!c.TVA)
            continue;
        SCOPED_TRACE(c.Classe);
        const auto e = c.Creer(*this);
        preparer(*e);
        // The form asked for is the RIB, yet the single line also carries the IBAN, the BIC and
        // the bank name. The choice between the two forms shows in the layouts without VAT.
        EXPECT_EQ(imprime(*e, "LblRIBIBAN"),
            QStringLiteral("RIB : 30002 00012 98765432100 17 - IBAN : FR7630002000129876543210017 - BIC : CRLYFRPP - LCL"));
        const QRect ligne = boite(*e, "LblRIBIBAN");
        EXPECT_EQ(ligne.left(), 7);
        EXPECT_EQ(PointsImprimes(*e, "LblRIBIBAN"), 7);
        const int colonnes = std::max(boite(*e, "QrPdfTVA1").bottom(), boite(*e, "QrPdflblMntTotal").bottom()) + 1;
        EXPECT_EQ(ligne.top(), colonnes + 7);
        // The account line takes the place under the columns, and the indemnity line now keeps its
        // gap of 17 from that line instead of from the columns.
        EXPECT_EQ(boite(*e, "LblArt2013").top(), ligne.bottom() + 1 + 17);
        EXPECT_EQ(HauteurRecap(*e), std::max(boite(*e, "LblEscompte").bottom() + 1, 153));
    }
}

TEST_F(ModalitesRegroupe, WithoutVatTheIbanFormShowsTwoColumnsWithoutTitle)
{
    virement(1);
    compte(QStringLiteral("LCL"), QStringLiteral("30002"), QStringLiteral("FR7630002000129876543210017"), QStringLiteral("CRLYFRPP"), true);
    relireParametres();
    ParamMEP->SetMEPVirement(true);
    ouvrirRegroupe();
    for (const CasModalite& c : MembresModalites) {
        if (c.TVA)
            continue;
        SCOPED_TRACE(c.Classe);
        const auto e = c.Creer(*this);
        preparer(*e);
        const QRect entete = boite(*e, "QRPDFEnteteBanque");
        const QRect valeurs = boite(*e, "QRPDFBanque");
        // With no title bar, the column headings start 6 under the penalties row, exactly where
        // the RIB form puts its title.
        EXPECT_EQ(entete.top(), boite(*e, "QrPdfPenalites").bottom() + 1 + 6);
        EXPECT_EQ(valeurs.top(), entete.bottom() + 1 + 3);
        // The expected boxes are built from the two bars just measured, so each text is checked by
        // its distance to its own bar: 3 under the top of the headings or of the values.
        const struct {
            const char* Nom;
            const char* Texte;
            QRect Place;
        } colonnes[] = {
            {"LblBanque", "IBAN", QRect(14, entete.top() + 3, 250, 17)},
            {"LblRbaBanque", "FR7630002000129876543210017", QRect(14, valeurs.top() + 3, 250, 17)},
            {"LblGuichet", "BIC", QRect(267, entete.top() + 3, 180, 17)},
            {"LblRbaGuichet", "CRLYFRPP", QRect(267, valeurs.top() + 3, 180, 17)},
        };
        for (const auto& col : colonnes) {
            EXPECT_EQ(imprime(*e, col.Nom), QString::fromLatin1(col.Texte)) << col.Nom;
            EXPECT_EQ(boite(*e, col.Nom), col.Place) << col.Nom;
        }
        for (const char* nom : {"QRPDFRIB", "LblRIB", "LblNumCompte", "LblCle", "LblDomici", "LblRbaCompte", "LblRbaCle", "LblRbaDomici"})
            EXPECT_FALSE(MentionImprimee(*e, nom)) << nom;
        // The frame one unit outside the two bars.
        EXPECT_EQ(boite(*e, "QRShapeRIB"), QRect(8, entete.top() - 1, 446, valeurs.bottom() - entete.top() + 3));
        EXPECT_GE(HauteurRecap(*e), 153);
    }
}

TEST_F(ModalitesRegroupe, WithoutVatTheRibFormShowsFiveColumnsUnderItsTitle)
{
    virement(0);
    // The null IBAN plays no part here, because this form shows the five parts of the RIB and
    // names the bank in its title.
    compte(QStringLiteral("LCL"), QStringLiteral("30002"), QString(), QStringLiteral("CRLYFRPP"), true);
    relireParametres();
    ouvrirRegroupe();
    const auto e = membre<TFrmEFactureAE3>();
    preparer(*e);
    const QRect titre = boite(*e, "QRPDFRIB");
    EXPECT_EQ(titre, QRect(9, boite(*e, "QrPdfPenalites").bottom() + 1 + 6, 444, 22));
    EXPECT_EQ(imprime(*e, "LblRIB"), QStringLiteral("RIB - LCL"));
    EXPECT_EQ(boite(*e, "LblRIB"), QRect(16, titre.top() + 3, 429, 17));
    const std::pair<const char*, const char*> valeurs[] = {{"LblRbaBanque", "30002"}, {"LblRbaGuichet", "00012"}, {"LblRbaCompte", "98765432100"},
        {"LblRbaCle", "17"}, {"LblRbaDomici", "LYON TERREAUX"}};
    for (const auto& [nom, valeur] : valeurs)
        EXPECT_EQ(imprime(*e, nom), QString::fromLatin1(valeur)) << nom;
    EXPECT_EQ(boite(*e, "LblRbaGuichet").width(), 54);
}

TEST_F(ModalitesRegroupe, SeveralAccountsAskOncePerLayoutAndOnlyWhenTheDetailsPrint)
{
    const TRegistreRempli registre;
    virement(0);
    // Neither account is the default one, so nothing decides between them and the user has to be
    // asked.
    compte(QStringLiteral("A-LCL"), QStringLiteral("30002"), QString(), QStringLiteral("CRLYFRPP"), false);
    compte(QStringLiteral("B-BNP"), QStringLiteral("30004"), QString(), QStringLiteral("BNPAFRPP"), false);
    relireParametres();
    ouvrirRegroupe();
    // One question for the two passes of the preview.
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) {
        PressKey(w, Qt::Key_Down);
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    const auto e = membre<TFrmEFactureAE3_TVA>(false, demande());
    preparer(*e);
    ExpectModalStepsDone();
    // Without an IBAN the line ends after the RIB: the BIC is left out although the account has
    // one, and so is the bank name.
    EXPECT_EQ(imprime(*e, "LblRIBIBAN"), QStringLiteral("RIB : 30004 00012 98765432100 17"));

    // Bank details not printed: no question.
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = 'F'"));
    relireParametres();
    const auto sansBanque = membre<TFrmEFactureAE3_TVA>(false, demande());
    preparer(*sansBanque);
    EXPECT_FALSE(MentionImprimee(*sansBanque, "LblRIBIBAN"));
    EXPECT_EQ(boite(*sansBanque, "LblArt2013").top(),
        std::max(boite(*sansBanque, "QrPdfTVA1").bottom(), boite(*sansBanque, "QrPdflblMntTotal").bottom()) + 1 + 17);
}

TEST_F(ModalitesRegroupe, PrePrintedPaperPrintsOnlyTheChosenMentions)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET CGA = 'T'"));
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', MEMBRE_CGA = 'T', IMP_NUM_TVA = 'T', TVA_NON_APPLIC = 'T', SIRET_NAF = 'T', "
                       "ART_441 = 'T', INSCRIT_RCS = 'T'"));
    relireParametres();
    ouvrirRegroupe();
    const auto tout = membre<TFrmEFactureAE3_TVA>();
    preparer(*tout);
    // One component serves two mentions: the VAT number in a layout with VAT, and the exemption
    // text in a layout without, as checked just below.
    EXPECT_EQ(imprime(*tout, "QrTVANonApplic"), QStringLiteral("N° TVA : FR44732829320"));
    EXPECT_TRUE(MentionImprimee(*tout, "QrMembreCGA"));
    EXPECT_TRUE(MentionImprimee(*tout, "LblArt2013"));
    const auto sansTVA = membre<TFrmEFactureAE3>();
    preparer(*sansTVA);
    EXPECT_EQ(imprime(*sansTVA, "QrTVANonApplic"), QStringLiteral("TVA non applicable art. 293 B du CGI"));

    // The pre-printed option stays on, so the four mentions switched off here are taken to be on
    // the paper already.
    sql(QStringLiteral("UPDATE PARAM_EDT SET MEMBRE_CGA = 'F', IMP_NUM_TVA = 'F', TVA_NON_APPLIC = 'F', ART_441 = 'F'"));
    relireParametres();
    const auto choisies = membre<TFrmEFactureAE3_TVA>();
    preparer(*choisies);
    for (const char* nom : {"QrTVANonApplic", "QrMembreCGA", "LblArt2013"})
        EXPECT_FALSE(MentionImprimee(*choisies, nom)) << nom;
    // The band keeps the room of the indemnity line, as the paper does.
    EXPECT_EQ(HauteurRecap(*choisies), HauteurRecap(*tout));
    const auto sansTVAChoisies = membre<TFrmEFactureAE3>();
    preparer(*sansTVAChoisies);
    EXPECT_FALSE(MentionImprimee(*sansTVAChoisies, "QrTVANonApplic"));

    // A PDF prints every mention whatever the paper's options.
    const auto pdf = membre<TFrmFacturesAE3_PDF_TVA>();
    preparer(*pdf);
    for (const char* nom : {"QrTVANonApplic", "QrMembreCGA", "LblArt2013"})
        EXPECT_TRUE(MentionImprimee(*pdf, nom)) << nom;
}

TEST_F(ModalitesRegroupe, WithoutVatAnOrderPlacesItsFooterTextUnderTheDateRowEvenEmpty)
{
    // Only the height is given, no text: the room of 30 is kept even though there is nothing to
    // write in it.
    sql(QStringLiteral("UPDATE PREFIXE SET DOC_HEIGHT_BDC = 30"));
    devis(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"));
    const std::pair<const char*, Edition::TFabrique> membres[]
        = {{"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>()}, {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>()}};
    for (const auto& [classe, creer] : membres) {
        SCOPED_TRACE(classe);
        const auto e = creer(*this);
        preparer(*e);
        const QRect pied = boite(*e, "EdPiedDePage");
        // The gap is 3 here, against 6 in the layouts with VAT.
        EXPECT_EQ(pied.top(), boite(*e, "QrPdfDatePaiement").bottom() + 1 + 3);
        EXPECT_EQ(pied.height(), 30);
        const QRect accord = boite(*e, "LblBonPourAccord");
        EXPECT_EQ(accord, QRect(12, pied.bottom() + 1 + 10, 440, 20));
        EXPECT_FALSE(MentionImprimee(*e, "QRPDFRIB"));
        EXPECT_FALSE(MentionImprimee(*e, "LblArt2013"));
        // The band leaves 7 under the agreement line. The floor of 177 holds as long as that
        // line's bottom is at most 169, since 169 + 1 + 7 = 177.
        EXPECT_EQ(HauteurRecap(*e), std::max(accord.bottom() + 1 + 7, 177));
    }
}
