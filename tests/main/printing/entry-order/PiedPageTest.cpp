/*
 * Checks the foot of printed invoices: payment coupon, insurance, registration and VAT mentions,
 * entity text and page number, by their text or their place. A test changes the database with sql,
 * has changed settings read again with relireParametres, opens a document, builds a layout with
 * membre and runs preparer on it. The record returned by QRFactDev.Releve() is then queried by
 * component name. Mentions share the band and make room for each other, so a single option can
 * move several expected numbers.
 */
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2_TVA.h"
#include "MentionsFixture.h"

namespace {

bool PiedImprime(const TEditionVente& E, const char* Nom)
{
    return !E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)).empty();
}

// Gives the first occurrence, or (-1, -1) when the component did not print. Places expected in
// this file are never negative, so a missing component fails the comparison instead of reading
// front() on an empty list.
QPoint Coin(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    return impressions.empty() ? QPoint(-1, -1) : impressions.front().Geometrie.topLeft();
}

// Calls front() without testing for an empty list, so use it only after preparer, on a layout
// whose footer band prints.
int HauteurPied(const TEditionVente& E)
{
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("PageFooterBand")).front().Hauteur;
}

} // namespace

// The coupon needs four things at once: the setting on, an invoice, still unpaid, and an accepted
// kind of payment. The first four cases go through the kinds; the others differ from the cheque
// case in one value each.
TEST_F(Mentions, TheCouponPrintsOnUnpaidInvoicesSettledByChequeCashOrCesu)
{
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{2, 60, 72}});
    struct Cas {
        const char* nom;
        const char* bordereau;
        const char* famille;
        const char* type;
        const char* reglee;
        bool papillon;
    };
    // The kind has to match as written: CHEQUE, in capitals and without its accent, brings no
    // coupon.
    const Cas cas[] = {
        {"cheque", "T", "Chèque", "FA", "F", true},
        {"cash", "T", "Espèces", "FA", "F", true},
        {"CESU", "T", "CESU", "FA", "F", true},
        {"prepaid CESU", "T", "CESU Pré-Financé", "FA", "F", true},
        {"no coupon in the settings", "F", "Chèque", "FA", "F", false},
        {"paid", "T", "Chèque", "FA", "T", false},
        {"a transfer", "T", "Virement", "FA", "F", false},
        {"cheque in capitals", "T", "CHEQUE", "FA", "F", false},
        {"a quote", "T", "Chèque", "DV", "F", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // None of these updates has a WHERE clause, so the kind holds for whichever payment type
        // the document refers to, and the paid flag reaches the invoice and the quote alike.
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = :B"), {{QStringLiteral("B"), QString::fromLatin1(c.bordereau)}});
        sql(QStringLiteral("UPDATE TYPE_PAIEMENT SET PAIEMENT = :F"), {{QStringLiteral("F"), QString::fromUtf8(c.famille)}});
        sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = :R"), {{QStringLiteral("R"), QString::fromLatin1(c.reglee)}});
        relireParametres();
        const QString type = QString::fromLatin1(c.type);
        ouvrirPourImpression(type == QLatin1String("FA") ? Numero : QStringLiteral("DV-2024-00001"), type);
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(PiedImprime(*e, "LblPapillon"), c.papillon);
        EXPECT_EQ(PiedImprime(*e, "QrShapePapillon"), c.papillon);
        if (c.papillon) {
            EXPECT_EQ(imprime(*e, "LblPapillon"), QStringLiteral("Papillon à découper et à joindre à votre règlement"));
            EXPECT_EQ(imprime(*e, "DatePapillon"), QStringLiteral("15/03/2024"));
            EXPECT_EQ(imprime(*e, "ClientPapillon"), QStringLiteral("Durand SARL"));
            EXPECT_EQ(imprime(*e, "FacturePapillon"), Numero);
            EXPECT_EQ(imprime(*e, "MontantPapillon"), imprime(*e, "NetAPayer"));
            // With the coupon, the SIRET line, the page row and the band height are 90 more than
            // without it: 105 against 15, 122 against 32, 139 against 49. Either way the page row
            // is 17 under the SIRET line and the band ends 17 under the page row.
            EXPECT_EQ(Coin(*e, "QrTVANonApplic"), QPoint(217, 86));
            EXPECT_EQ(Coin(*e, "LblSiret"), QPoint(5, 105));
            EXPECT_EQ(Coin(*e, "LblPage").y(), 122);
            EXPECT_EQ(HauteurPied(*e), 139);
        } else {
            // The mentions move to the left edge and the band shrinks.
            EXPECT_EQ(Coin(*e, "QrTVANonApplic"), QPoint(0, 0));
            EXPECT_EQ(Coin(*e, "LblSiret"), QPoint(5, 15));
            EXPECT_EQ(Coin(*e, "LblPage").y(), 32);
            EXPECT_EQ(HauteurPied(*e), 49);
        }
        // The PDF layout's mentions are taller: its lines fall lower.
        auto pdf = membre<TFrmEFactureAE2_PDF_TVA>();
        preparer(*pdf);
        EXPECT_EQ(Coin(*pdf, "LblPage").y(), c.papillon ? 124 : 34);
        // Coin gives -1 for a missing component, so two missing ones would agree here. The fixed
        // values of LblPage checked above rule that out.
        EXPECT_EQ(Coin(*e, "LblPageNumber").y(), Coin(*e, "LblPage").y());
        EXPECT_EQ(Coin(*e, "LblEdite"), QPoint(0, Coin(*e, "LblPage").y()));
    }
}

TEST_F(Mentions, TheInsuranceLinesFollowTheCompanyAndThePrePrintedOptions)
{
    // NUM_RCS is cleared so that the registration mention takes a row of its own, which the places
    // expected below count on.
    sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_ASS_PRO = 'T', ENT_ASS_RAISOC = 'Mutuelle des Artisans', ENT_ASS_ADR = '5 quai Rambaud Lyon', "
                       "ENT_ASS_NUMCONTRAT = 'C-778', ENT_ASS_COUV = 'France', NUM_RCS = NULL"));
    relireParametres();
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "LblTitreAss"), QStringLiteral("Assurance professionnelle"));
    EXPECT_EQ(imprime(*e, "LblAssurancePro"), QStringLiteral("Mutuelle des Artisans 5 quai Rambaud Lyon"));
    EXPECT_EQ(imprime(*e, "LblAssNumContrat"), QStringLiteral("Numéro de contrat C-778 - Couverture géographique France"));
    // With insurance, without coupon or registration number: the lines from the top left corner.
    const auto titre = e->QRFactDev.Releve().Impressions(QStringLiteral("LblTitreAss")).front().Geometrie;
    EXPECT_EQ(titre.topLeft(), QPoint(0, 0));
    EXPECT_EQ(Coin(*e, "LblAssurancePro"), QPoint(titre.width() + 10, 0));
    EXPECT_EQ(Coin(*e, "LblAssNumContrat"), QPoint(titre.width() + 10, 15));
    EXPECT_EQ(Coin(*e, "QrTVANonApplic"), QPoint(0, 29));
    EXPECT_EQ(Coin(*e, "LblRCS"), QPoint(0, 45));
    EXPECT_EQ(imprime(*e, "LblSiret"), QStringLiteral("SIRET 73282932000074 - NAF 1623Z"));
    EXPECT_EQ(Coin(*e, "LblSiret"), QPoint(5, 60));
    EXPECT_EQ(Coin(*e, "LblPage").y(), 77);
    EXPECT_EQ(HauteurPied(*e), 94);

    // Pre-printed paper prints the insurance only when asked; a PDF always does.
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', ASS_PRO = 'F'"));
    relireParametres();
    e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_FALSE(PiedImprime(*e, "LblTitreAss"));
    EXPECT_FALSE(PiedImprime(*e, "LblAssurancePro"));
    auto pdf = membre<TFrmEFactureAE2_PDF_TVA>();
    preparer(*pdf);
    EXPECT_TRUE(PiedImprime(*pdf, "LblAssurancePro"));
}

TEST_F(Mentions, TheSiretLineJoinsTheRegistrationMentionAndTheSiret)
{
    struct Cas {
        const char* nom;
        const char* numRcs;
        const char* siret;
        const char* preImprime;
        const char* siretNaf;
        const char* ligne; // null: no SIRET line
    };
    // Without a SIRET the line announces a pending registration and drops the NAF code. On
    // pre-printed paper with SIRET_NAF off, only the registration part is left, and without a
    // registration number either, the component does not print at all.
    const Cas cas[] = {
        {"both", "Lyon B 732 829 320", "73282932000074", "F", "F", "RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z"},
        {"no SIRET yet", "Lyon B 732 829 320", nullptr, "F", "F", "RCS Lyon B 732 829 320 - SIRET Immatriculation en cours"},
        {"no registration number", nullptr, "73282932000074", "F", "F", "SIRET 73282932000074 - NAF 1623Z"},
        {"pre-printed without the SIRET", "Lyon B 732 829 320", "73282932000074", "T", "F", "RCS Lyon B 732 829 320"},
        {"pre-printed with neither", nullptr, "73282932000074", "T", "F", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A null pointer in the table is bound as an empty QVariant, so the column receives NULL
        // and not a text.
        sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = :R, ENT_SIRET = :S"),
            {{QStringLiteral("R"), c.numRcs ? QVariant(QString::fromLatin1(c.numRcs)) : QVariant()},
                {QStringLiteral("S"), c.siret ? QVariant(QString::fromLatin1(c.siret)) : QVariant()}});
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = :P, SIRET_NAF = :N, INSCRIT_RCS = 'T'"),
            {{QStringLiteral("P"), QString::fromLatin1(c.preImprime)}, {QStringLiteral("N"), QString::fromLatin1(c.siretNaf)}});
        relireParametres();
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        if (c.ligne == nullptr) {
            EXPECT_FALSE(PiedImprime(*e, "LblSiret"));
            // The page number takes the SIRET line's row.
            EXPECT_EQ(Coin(*e, "LblPage").y(), 30);
        } else {
            EXPECT_EQ(imprime(*e, "LblSiret"), QString::fromLatin1(c.ligne));
        }
        // The registration mention prints apart only without a registration number.
        EXPECT_EQ(PiedImprime(*e, "LblRCS"), c.numRcs == nullptr);
    }
}

TEST_F(Mentions, WithoutVatTheFooterSaysVatDoesNotApply)
{
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_PDF>();
    // The text is read back from the finished PDF here, not from the record of printed components.
    const QString texte = PdfTexte(pdf(*e));
    EXPECT_TRUE(texte.contains(QStringLiteral("TVA non applicable art. 293 B du CGI"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("N° TVA")));

    // Pre-printed paper without the mention.
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', TVA_NON_APPLIC = 'F'"));
    relireParametres();
    auto papier = membre<TFrmEFactureAE2>();
    preparer(*papier);
    EXPECT_FALSE(PiedImprime(*papier, "QrTVANonApplic"));
}

TEST_F(Mentions, AnEntityDocumentPrintsTheFooterTextOfItsEntity)
{
    // Both heights are 40, so the height check below holds for either source, while the differing
    // texts show which one was taken.
    sql(QStringLiteral("UPDATE PREFIXE SET PIED_FACT = '<p>Texte de la société</p>', DOC_HEIGHT_FACT = 40"));
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")},
            {QStringLiteral("PIED_FACT"), QStringLiteral("<p>Merci de votre confiance</p>")}, {QStringLiteral("DOC_HEIGHT_FACT"), 40}});
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Escaliers")}});
    struct Cas {
        const char* entite;
        const char* texte; // null: no footer text
    };
    // An entity without a text of its own does not fall back on the company's: the third case must
    // print nothing. The first name has no ENTITE row inserted here, and it gets the company's
    // text.
    const Cas cas[] = {
        {"Menuiserie Dupont", "Texte de la société"},
        {"Dupont Agencement", "Merci de votre confiance"},
        {"Dupont Escaliers", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entite);
        sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = :E"), {{QStringLiteral("E"), QString::fromLatin1(c.entite)}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        if (c.texte == nullptr) {
            EXPECT_TRUE(e->TextePied.isEmpty());
            EXPECT_FALSE(PiedImprime(*e, "EdPiedDePage"));
        } else {
            EXPECT_EQ(imprime(*e, "EdPiedDePage"), QString::fromUtf8(c.texte));
            // 3 under the VAT table, as high as the invoices' footer height.
            const QRect pied = e->QRFactDev.Releve().Impressions(QStringLiteral("EdPiedDePage")).front().Geometrie;
            const QRect tva = e->QRFactDev.Releve().Impressions(QStringLiteral("QrPdfTVA1")).front().Geometrie;
            // QRect::bottom() is top + height - 1, so 1 is added to reach the first free row
            // before the gap of 3. A table at top 0 and 20 high has bottom 19, and the text starts
            // at 23.
            EXPECT_EQ(pied.top(), tva.bottom() + 1 + 3);
            EXPECT_EQ(pied.height(), 40);
        }
    }
}

TEST_F(Mentions, WithoutTheEditionDateThePageNumberKeepsItsPlace)
{
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_DATEEDITION = 'F'"));
    relireParametres();
    ouvrirPourImpression();
    std::unique_ptr<TEditionVente> membres[] = {membre<TFrmEFactureAE2_TVA>(), membre<TFrmEFactureAE2_PDF>()};
    for (auto& e : membres) {
        preparer(*e);
        EXPECT_FALSE(PiedImprime(*e, "LblEdite"));
        EXPECT_EQ(Coin(*e, "LblPage").x(), 664);
        EXPECT_EQ(imprime(*e, "LblPageSur"), QStringLiteral("/ 1"));
    }
    // 32 is also the page row of a footer that has the edition date and no coupon, so dropping the
    // date does not move it vertically either.
    EXPECT_EQ(Coin(*membres[0], "LblPage").y(), 32);
}

TEST_F(Mentions, ThePdfLayoutWithoutVatSetsTheAssociationMentionApartBesideTheCoupon)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = NULL, ENT_SIRET = NULL"));
    relireParametres();
    ouvrirPourImpression();
    auto pdf = membre<TFrmEFactureAE2_PDF>();
    preparer(*pdf);
    EXPECT_EQ(Coin(*pdf, "QrMembreCGA"), QPoint(428, 67));
    // The PDF layouts write the pending registration with two blanks.
    EXPECT_EQ(imprime(*pdf, "LblSiret"), QStringLiteral("SIRET Immatriculation  en cours"));
    auto papier = membre<TFrmEFactureAE2>();
    preparer(*papier);
    // On paper the association mention starts 3 after the end of the VAT mention. left + width is
    // already the first free column, so no 1 is added as it would be with right().
    const auto tva = papier->QRFactDev.Releve().Impressions(QStringLiteral("QrTVANonApplic")).front().Geometrie;
    EXPECT_EQ(Coin(*papier, "QrMembreCGA"), QPoint(tva.left() + tva.width() + 3, 67));
}
