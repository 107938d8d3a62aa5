// The page footer of the credit notes: the legal mentions stacked from the top of the band, the
// SIRET line with the registration, the page number with the total count.
#include "AvoirFixture.h"

#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"

namespace {

// A component that did not print has a null rectangle. This helper and the two below read what a
// preparation left behind, so the member has to be prepared first, which PourChaqueMembre does
// before it calls a check.
bool PiedImprime(const TEditionVente& E, const char* Nom)
{
    return !Avoir::boite(E, Nom).isNull();
}

// The absent corner is (-1, -1) because a null QRect has its top left at (0, 0), a place where the
// VAT line really is expected. A missing component therefore fails a position check instead of
// passing it.
QPoint Coin(const TEditionVente& E, const char* Nom)
{
    return PiedImprime(E, Nom) ? Avoir::boite(E, Nom).topLeft() : QPoint(-1, -1);
}

// Height of the first footer printed. front() needs at least one, so the document must have been
// prepared.
int HauteurPied(const TEditionVente& E)
{
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("PageFooterBand")).front().Hauteur;
}

using TFabriqueAvoir = std::function<std::unique_ptr<TEditionVente>(Avoir&)>;
// Hides the concrete class behind one function type, so classes with different types fit in the
// same table. T has to derive from TEditionVente.
template <class T> TFabriqueAvoir FabriqueDe()
{
    return [](Avoir& f) -> std::unique_ptr<TEditionVente> { return f.avoir<T>(); };
}

// What sets the classes apart is kept here as data: the checks branch on these flags and use the
// class name only to label a failure.
struct TMembreAvoir {
    const char* Classe;
    TFabriqueAvoir Creer;
    bool Pdf; // a PDF member proper: no pre-printed paper, two blanks in the pending registration
    bool UneLigne; // the date, the SIRET and the page number on one line
    bool TextesSepares; // the RCS and RM texts rather than the mention
};

const TMembreAvoir membres[] = {
    {"TFrmEFactureAV", FabriqueDe<TFrmEFactureAV>(), false, false, true},
    {"TFrmEFacturesAV_PDF", FabriqueDe<TFrmEFacturesAV_PDF>(), true, false, false},
    {"TFrmEFactureAV_TVA", FabriqueDe<TFrmEFactureAV_TVA>(), false, true, true},
    {"TFrmEFacturesAV_PDF_TVA", FabriqueDe<TFrmEFacturesAV_PDF_TVA>(), true, true, false},
    {"TFrmEFacturesAV_IMPPDF", FabriqueDe<TFrmEFacturesAV_IMPPDF>(), false, false, true},
    {"TFrmEFacturesAV_IMPPDF_TVA", FabriqueDe<TFrmEFacturesAV_IMPPDF_TVA>(), false, true, true},
};

// Every member built on the open credit note and prepared as a preview does, then checked.
void PourChaqueMembre(Avoir& F, const std::function<void(const TMembreAvoir&, const TEditionVente&)>& Verifier)
{
    for (const TMembreAvoir& m : membres) {
        SCOPED_TRACE(m.Classe);
        // The member lives for one turn of the loop. The check receives it by reference and must
        // not keep it.
        const std::unique_ptr<TEditionVente> e = m.Creer(F);
        Avoir::preparer(*e);
        Verifier(m, *e);
    }
}

const QString ligneInscrite = QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z");

} // namespace

TEST_F(Avoir, TheSiretLineCarriesTheRegistrationAndTheVatMembersTheirVatNumber)
{
    ouvrirAvoir();
    PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
        EXPECT_EQ(imprime(E, "LblSiret"), ligneInscrite);
        EXPECT_FALSE(PiedImprime(E, "LblRCS"));
        EXPECT_EQ(imprime(E, "QrTVANonApplic"),
            E.Membre.AvecTVA() ? QStringLiteral("N° TVA : FR44732829320") : QStringLiteral("TVA non applicable art. 293 B du CGI"));
        EXPECT_EQ(Coin(E, "QrTVANonApplic"), QPoint(0, 0));
        EXPECT_FALSE(PiedImprime(E, "LblTitreAss"));
        // Registered, no insurance: the SIRET line at 15.
        EXPECT_EQ(Coin(E, "LblSiret").y(), 15);
        EXPECT_EQ(Coin(E, "LblPage").y(), m.UneLigne ? 15 : 32);
        EXPECT_EQ(Coin(E, "LblPage").x(), 664);
        EXPECT_EQ(HauteurPied(E), m.UneLigne ? 30 : 51);
    });
}

TEST_F(Avoir, WithoutRegistrationNumberTheRegistrationLineKeepsItsRowAboveTheSiret)
{
    // The insurance texts stay filled in for both turns of the loop, so in the second turn only
    // the ENT_ASS_PRO flag can make them disappear.
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = NULL, ENT_ASS_RAISOC = 'Mutuelle des Artisans', ENT_ASS_ADR = '5 quai Rambaud Lyon', "
                       "ENT_ASS_NUMCONTRAT = 'C-778', ENT_ASS_COUV = 'France'"));
    for (const bool assurance : {true, false}) {
        SCOPED_TRACE(assurance ? "insured" : "not insured");
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_ASS_PRO = :A"), {{QStringLiteral("A"), assurance ? QStringLiteral("T") : QStringLiteral("F")}});
        // The order matters: write the settings, read them again, open the credit note, and only
        // then build the members.
        relireParametres();
        ouvrirAvoir();
        PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
            // Insured, the two insurance rows at 0 and 15 push the VAT line to 29, the
            // registration to 45 and the SIRET to 60. Not insured, the same three are at 0, 15 and
            // 30.
            const int hautRCS = assurance ? 45 : 15;
            EXPECT_EQ(Coin(E, "LblRCS"), QPoint(0, hautRCS));
            // Printed but blank: the corner checked just above shows that the row exists, which an
            // empty text alone would not.
            EXPECT_EQ(imprime(E, "LblRCS"), QString());
            EXPECT_EQ(imprime(E, "LblSiret"), QStringLiteral("SIRET 73282932000074 - NAF 1623Z"));
            EXPECT_EQ(Coin(E, "QrTVANonApplic"), QPoint(0, assurance ? 29 : 0));
            const QRect siret = boite(E, "LblSiret");
            EXPECT_EQ(siret.top(), hautRCS + 15);
            if (!m.UneLigne) {
                EXPECT_EQ(siret.left(), 5);
                EXPECT_EQ(Coin(E, "LblPage").y(), siret.top() + 12 + 5);
                EXPECT_EQ(Coin(E, "LblEdite"), QPoint(0, siret.top() + 12 + 5));
                // Insured, the SIRET at 60 puts the page number at 77 and the end of the band at
                // 96; not insured, 30 gives 47 and 66.
                EXPECT_EQ(HauteurPied(E), siret.top() + 12 + 5 + 14 + 5);
            } else {
                EXPECT_EQ(Coin(E, "LblPage").y(), siret.top());
                EXPECT_EQ(Coin(E, "LblEdite").y(), siret.top());
                EXPECT_EQ(HauteurPied(E), assurance ? 75 : 45);
                // QRect::right() is the last pixel inside, so + 1 gives the real edge and 3 is the
                // gap. The other one-line members keep a fixed place for the SIRET.
                if (m.Pdf)
                    EXPECT_EQ(siret.left(), boite(E, "LblEdite").right() + 1 + 3);
                else
                    EXPECT_EQ(siret, QRect(94, siret.top(), 565, 12));
            }
            // The page number 3 after the word, the count 3 after the number.
            const QRect page = boite(E, "LblPage");
            const QRect numero = boite(E, "LblPageNumber");
            EXPECT_EQ(numero.topLeft(), QPoint(page.right() + 1 + 3, page.top()));
            EXPECT_EQ(Coin(E, "LblPageSur"), QPoint(numero.right() + 1 + 3, page.top()));
            EXPECT_EQ(PiedImprime(E, "LblAssurancePro"), assurance);
            if (assurance) {
                const QRect titre = boite(E, "LblTitreAss");
                EXPECT_EQ(imprime(E, "LblTitreAss"), QStringLiteral("Assurance professionnelle"));
                // Both insurance texts are aligned 10 to the right of the title, whatever width
                // its font gives it.
                EXPECT_EQ(Coin(E, "LblAssurancePro"), QPoint(titre.width() + 10, 0));
                EXPECT_EQ(Coin(E, "LblAssNumContrat"), QPoint(titre.width() + 10, 15));
                EXPECT_EQ(imprime(E, "LblAssurancePro"), QStringLiteral("Mutuelle des Artisans 5 quai Rambaud Lyon"));
            }
        });
    }
}

TEST_F(Avoir, APendingRegistrationReadsDifferentlyInPrintAndInPdf)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_SIRET = NULL"));
    relireParametres();
    ouvrirAvoir();
    PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
        // Compared to the exact text, because the wordings differ by a single blank. No NAF code
        // follows while the SIRET is pending.
        EXPECT_EQ(imprime(E, "LblSiret"),
            m.Pdf ? QStringLiteral("RCS Lyon B 732 829 320 - SIRET Immatriculation  en cours")
                  : QStringLiteral("RCS Lyon B 732 829 320 - SIRET Immatriculation en cours"));
    });
}

TEST_F(Avoir, OnlyThePrintMembersWriteTheRegistrationTheSettingsLeftOutOfTheMention)
{
    // Registered at the RCS by number, not by the company's flag.
    sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_RCS = 'F'"));
    relireParametres();
    ouvrirAvoir();
    PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
        // NUM_RCS is still filled in, and that is enough for the members with separate texts. The
        // others follow the mention, which leaves the registration out.
        EXPECT_EQ(imprime(E, "LblSiret"), m.TextesSepares ? ligneInscrite : QStringLiteral("SIRET 73282932000074 - NAF 1623Z"));
        EXPECT_FALSE(PiedImprime(E, "LblRCS"));
    });
}

TEST_F(Avoir, PrePrintedPaperLeavesTheInsuranceToTheOptionsButThePdfShowsIt)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_ASS_PRO = 'T', ENT_ASS_RAISOC = 'Mutuelle des Artisans'"));
    // The company is insured but the paper's options say not to print it. The other options stay
    // on, so only the insurance rows can move the lines below.
    sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', ASS_PRO = 'F', IMP_NUM_TVA = 'T', TVA_NON_APPLIC = 'T', SIRET_NAF = 'T'"));
    relireParametres();
    ouvrirAvoir();
    PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
        EXPECT_EQ(PiedImprime(E, "LblTitreAss"), m.Pdf);
        EXPECT_EQ(PiedImprime(E, "LblAssurancePro"), m.Pdf);
        EXPECT_EQ(PiedImprime(E, "LblAssNumContrat"), m.Pdf);
        // Without the insurance rows the VAT line returns to the top, and the SIRET goes from 45
        // to 15.
        EXPECT_EQ(Coin(E, "QrTVANonApplic"), QPoint(0, m.Pdf ? 29 : 0));
        EXPECT_EQ(Coin(E, "LblSiret").y(), m.Pdf ? 45 : 15);
    });
}

TEST_F(Avoir, PrePrintedPaperWithoutTheSiretKeepsTheRegistrationAlone)
{
    struct Cas {
        const char* nom;
        const char* numRcs;
        const char* ligne; // null: no SIRET line
    };
    const Cas cas[] = {
        {"registered", "Lyon B 732 829 320", "RCS Lyon B 732 829 320"},
        {"not registered", nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // An empty QVariant writes NULL. The column is set in each case, so neither depends on the
        // one before.
        sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = :R"),
            {{QStringLiteral("R"), c.numRcs ? QVariant(QString::fromLatin1(c.numRcs)) : QVariant()}});
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = 'T', SIRET_NAF = 'F', INSCRIT_RCS = 'T', IMP_NUM_TVA = 'T', TVA_NON_APPLIC = 'T'"));
        relireParametres();
        ouvrirAvoir();
        PourChaqueMembre(*this, [&](const TMembreAvoir& m, const TEditionVente& E) {
            if (m.Pdf) {
                // The PDF members never read the paper's options.
                EXPECT_TRUE(imprime(E, "LblSiret").contains(QStringLiteral("SIRET 73282932000074")));
                // Leaves this check only; the loop goes on with the next member.
                return;
            }
            // The registration alone takes the row at 15. Without a number that row stays empty,
            // so the page number starts at 30, where the SIRET would have been, and a two-line
            // footer ends at 30 + 14 + 5 = 49.
            const int base = c.numRcs ? 15 : 30;
            if (c.ligne == nullptr) {
                EXPECT_FALSE(PiedImprime(E, "LblSiret"));
                EXPECT_EQ(Coin(E, "LblPage").y(), base);
                EXPECT_EQ(HauteurPied(E), m.UneLigne ? 45 : base + 14 + 5);
            } else {
                EXPECT_EQ(imprime(E, "LblSiret"), QString::fromLatin1(c.ligne));
                EXPECT_EQ(Coin(E, "LblSiret").y(), base);
            }
        });
    }
}

TEST_F(Avoir, EveryPageOfATwoPageCreditNoteCountsBothPages)
{
    const QString num = QStringLiteral("AV-2024-00002");
    // Parentheses, not braces, to get forty copies of one row, enough to run onto a second page.
    facture(num, QStringLiteral("AV"), std::vector<TLigneStockee>(40, {1, 10, 12}),
        {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    ouvrirAvoir(num);
    PourChaqueMembre(*this, [&](const TMembreAvoir&, const TEditionVente& E) {
        // A failed ASSERT leaves the lambda, so the indexing below never goes past the end and the
        // next member is still checked.
        ASSERT_EQ(E.QRFactDev.Releve().Pages, 2);
        const auto sur = E.QRFactDev.Releve().Impressions(QStringLiteral("LblPageSur"));
        const auto numeros = E.QRFactDev.Releve().Impressions(QStringLiteral("LblPageNumber"));
        ASSERT_EQ(sur.size(), 2u);
        ASSERT_EQ(numeros.size(), 2u);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(sur[p].Page, p + 1);
            // Page 1 already shows the total, so the pages must have been counted before the first
            // one was printed.
            EXPECT_EQ(sur[p].Texte, QStringLiteral("/ 2"));
            EXPECT_EQ(numeros[p].Texte, QString::number(p + 1));
        }
        EXPECT_EQ(imprime(E, "LblPage"), QStringLiteral("Page"));
    });
}
