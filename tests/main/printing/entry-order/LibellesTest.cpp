/*
 * Checks what a layout settles on from the document's kind, the company's settings and the
 * language row: title, register mention, footer heights, telephone and fax captions. Several
 * tables of cases pair their input with a factory, because the members with VAT, without VAT and
 * for PDF can differ on the same data. What Libelles holds can be read as soon as the member is
 * built; what is printed has to be prepared first.
 */
#include "EditionFixture.h"
#include "Etiquettes.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2_TVA.h"

// The usual size is 17 points; a title of 25 characters prints at 15 and one of 36 at 13, but at
// 45 characters the size is 17 again. A custom title made of blanks counts as none and gives
// DEVIS. A contract has no title, yet its component still prints once, with an empty text.
TEST_F(Edition, TheTitleFollowsTheKindAndOnlyThreeKindsHaveOne)
{
    struct Cas {
        const char* nom;
        const char* type;
        const char* debours;
        TFabrique fabrique;
        QString libelle; // LIBELLE_DEVIS or LIBELLE_BC
        QString titre;
        int points;
    };
    const QString l25 = QStringLiteral("Proposition commerciale n"); // 25 characters
    const QString l35 = QStringLiteral("Proposition commerciale et technique"); // 36 characters
    const QString l45 = QStringLiteral("Proposition commerciale, technique et tarifée"); // 45 characters
    const Cas cas[] = {
        {"invoice", "FA", "F", De<TFrmEFactureAE2_TVA>(), {}, QStringLiteral("FACTURE"), 17},
        {"disbursement invoice with VAT", "FA", "T", De<TFrmEFactureAE2_TVA>(), {}, QStringLiteral("FACTURE DEBOURS"), 17},
        {"disbursement invoice in a PDF member", "FA", "T", De<TFrmEFactureAE2_PDF_TVA>(), {}, QStringLiteral("FACTURE DEBOURS"), 17},
        {"disbursement invoice without VAT", "FA", "T", De<TFrmEFactureAE2>(), {}, QStringLiteral("FACTURE"), 17},
        {"quote", "DV", "F", De<TFrmEFactureAE2_TVA>(), {}, QStringLiteral("DEVIS"), 17},
        {"quote titled with blanks", "DV", "F", De<TFrmEFactureAE2_TVA>(), QStringLiteral("     "), QStringLiteral("DEVIS"), 17},
        {"quote titled in 25 characters", "DV", "F", De<TFrmEFactureAE2_TVA>(), l25, l25, 15},
        {"quote titled in 36 characters", "DV", "F", De<TFrmEFactureAE2_TVA>(), l35, l35, 13},
        {"quote titled in 45 characters", "DV", "F", De<TFrmEFactureAE2_TVA>(), l45, l45, 17},
        {"order", "BC", "F", De<TFrmEFactureAE2_TVA>(), {}, QStringLiteral("BON DE COMMANDE"), 17},
        {"order titled", "BC", "F", De<TFrmEFactureAE2>(), QStringLiteral("COMMANDE CLIENT"), QStringLiteral("COMMANDE CLIENT"), 17},
        {"contract", "CO", "F", De<TFrmEFactureAE2_TVA>(), {}, QString(), 17},
    };
    int n = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The counter is raised before use, so the numbers run from FA-2024-00011 to CO-2024-00022
        // and no two cases share a document.
        const QString num = QStringLiteral("%1-2024-000%2").arg(QLatin1String(c.type)).arg(++n);
        facture(num, QString::fromLatin1(c.type), {{1, 10, 12}}, {{QStringLiteral("DF_DEBOURS"), QString::fromLatin1(c.debours)}});
        // Only a title of the case's own kind is set and the other is emptied, so that a title
        // from an earlier case cannot show.
        Prefixe->SetLibelleDevis(QLatin1String(c.type) == QLatin1String("DV") ? c.libelle : QString());
        Prefixe->SetLibelleBC(QLatin1String(c.type) == QLatin1String("BC") ? c.libelle : QString());
        ouvrirPourImpression(num, QString::fromLatin1(c.type));
        ASSERT_FALSE(HasFatalFailure());
        auto e = c.fabrique(*this);
        preparer(*e);
        const auto titre = e->QRFactDev.Releve().Impressions(QStringLiteral("LblFactDev"));
        // Stops the test on another count, since front() below needs an element.
        ASSERT_EQ(titre.size(), 1u);
        // A long title wraps in its box.
        EXPECT_EQ(QString(titre.front().Texte).replace(QLatin1Char('\n'), QLatin1Char(' ')), c.titre);
        EXPECT_EQ(titre.front().Police.pointSize(), c.points);
        EXPECT_TRUE(titre.front().Police.bold());
    }
}

// The single language row names both titles. For the same document the member with VAT prints the
// disbursement title, while the member without VAT keeps the plain invoice title.
TEST_F(Edition, ALanguageTitlesDisbursementInvoicesOnlyWithVat)
{
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")},
            {QStringLiteral("NOM_FACTURE_DEBOURS"), QStringLiteral("DISBURSEMENT INVOICE")}});
    ParamGeneraux->SetMultiLingue(true);
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T'"));
    ouvrirPourImpression();
    const std::pair<TFabrique, const char*> cas[] = {{De<TFrmEFactureAE2_TVA>(), "DISBURSEMENT INVOICE"}, {De<TFrmEFactureAE2>(), "INVOICE"}};
    for (const auto& [fabrique, titre] : cas) {
        auto e = fabrique(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblFactDev")).replace(QLatin1Char('\n'), QLatin1Char(' ')), QString::fromLatin1(titre));
    }
}

// A flag other than T leaves the trade register out even when its number is stored; F and an empty
// flag act alike. On pre-printed paper it also needs INSCRIT_RCS, which the PDF member does not
// depend on. AvecNumRCSRM does not follow the mention: it stays true where a number is stored but
// the mention is empty, and is false in the case without numbers.
TEST_F(Edition, TheRegistrationMentionTakesTheRegistersTheCompanyIsOn)
{
    struct Cas {
        const char* nom;
        const char* numRCS;
        const char* numRM;
        const char* entRCS;
        const char* entRM;
        const char* preImprime;
        const char* inscritRCS;
        TFabrique fabrique;
        const char* mention;
        bool avecNumero;
    };
    const Cas cas[] = {
        {"trade register", "Lyon B 732 829 320", "", "T", "F", "F", "F", De<TFrmEFactureAE2_TVA>(), "RCS Lyon B 732 829 320", true},
        {"both registers, no crafts number", "Lyon B 732 829 320", "", "T", "T", "F", "F", De<TFrmEFactureAE2_TVA>(), "RCS Lyon B 732 829 320 - ",
            true},
        {"both registers", "Lyon B 732 829 320", "69 123", "T", "T", "F", "F", De<TFrmEFactureAE2>(), "RCS Lyon B 732 829 320 - RM 69 123", true},
        {"crafts register only", "Lyon B 732 829 320", "69 123", "F", "T", "F", "F", De<TFrmEFactureAE2_TVA>(), "RM 69 123", true},
        {"pre-printed paper without the trade register", "Lyon B 732 829 320", "", "T", "F", "T", "F", De<TFrmEFactureAE2_TVA>(), "", true},
        {"pre-printed paper with the trade register", "Lyon B 732 829 320", "", "T", "F", "T", "T", De<TFrmEFactureAE2_TVA>(),
            "RCS Lyon B 732 829 320", true},
        {"the PDF member ignores the pre-printed paper", "Lyon B 732 829 320", "", "T", "F", "T", "F", De<TFrmEFactureAE2_PDF_TVA>(),
            "RCS Lyon B 732 829 320", true},
        {"no number", "", "", "T", "F", "F", "F", De<TFrmEFactureAE2_TVA>(), "", false},
        {"a register flag unset", "Lyon B 732 829 320", "", "T", "", "F", "F", De<TFrmEFactureAE2_TVA>(), "", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = :NR, NUM_RM = :NM, ENT_RCS = :R, ENT_RM = :M"),
            {{QStringLiteral("NR"), QString::fromUtf8(c.numRCS)}, {QStringLiteral("NM"), QString::fromUtf8(c.numRM)},
                {QStringLiteral("R"), QString::fromLatin1(c.entRCS)}, {QStringLiteral("M"), QString::fromLatin1(c.entRM)}});
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = :P, INSCRIT_RCS = :I, INSCRIT_RM = 'T'"),
            {{QStringLiteral("P"), QString::fromLatin1(c.preImprime)}, {QStringLiteral("I"), QString::fromLatin1(c.inscritRCS)}});
        relireParametres();
        ouvrirPourImpression();
        auto e = c.fabrique(*this);
        // The mention is already settled when the member is built, so it is read here without
        // preparing the print.
        EXPECT_EQ(e->Libelles.MentionRCSRM, QString::fromUtf8(c.mention));
        EXPECT_EQ(e->Libelles.AvecNumRCSRM, c.avecNumero);
    }
}

// The language row's captions replace RCS and RM, and a dash instead of a blank stands between
// caption and number. Only the crafts number is written here; the trade register's number comes
// from the fixture's company.
TEST_F(Edition, ALanguageNamesTheRegisters)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RM = '69 123', ENT_RM = 'T'"));
    relireParametres();
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("ML_RCS"), QStringLiteral("Trade register")},
            {QStringLiteral("ML_RM"), QStringLiteral("Crafts register")}});
    ParamGeneraux->SetMultiLingue(true);
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    EXPECT_EQ(e->Libelles.MentionRCSRM, QStringLiteral("Trade register - Lyon B 732 829 320 - Crafts register - 69 123"));
}

// The six heights all differ, so one taken from the wrong row or for the wrong kind of document
// would show. The first member takes 40, 41 and 42 from the numbering row although an entity row
// exists; the second takes 70, 71 and 72 once the invoice names that entity.
TEST_F(Edition, FooterHeightsComeFromTheEntityRowOrTheNumberingRow)
{
    sql(QStringLiteral("UPDATE PREFIXE SET DOC_HEIGHT_FACT = 40, DOC_HEIGHT_DEVIS = 41, DOC_HEIGHT_BDC = 42"));
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")}, {QStringLiteral("DOC_HEIGHT_FACT"), 70},
            {QStringLiteral("DOC_HEIGHT_DEVIS"), 71}, {QStringLiteral("DOC_HEIGHT_BDC"), 72}});
    ouvrirPourImpression();
    auto societe = membre<TFrmEFactureAE2_TVA>();
    EXPECT_EQ(std::vector<int>({societe->Libelles.HauteurPiedFact, societe->Libelles.HauteurPiedDevis, societe->Libelles.HauteurPiedBdc}),
        std::vector<int>({40, 41, 42}));
    sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Dupont Agencement'"));
    // The invoice is opened again because its entity name was changed in the database after the
    // first opening.
    ouvrirPourImpression();
    auto entite = membre<TFrmEFactureAE2_TVA>();
    EXPECT_EQ(std::vector<int>({entite->Libelles.HauteurPiedFact, entite->Libelles.HauteurPiedDevis, entite->Libelles.HauteurPiedBdc}),
        std::vector<int>({70, 71, 72}));
}

// A telephone made of blanks counts as none: its caption and number both go, and the fax caption
// loses its leading dash. A component that did not print gives an empty text, so the telephone
// caption can be compared in both cases.
TEST_F(Edition, TheTelephoneCaptionsFollowTheCompanysNumber)
{
    struct Cas {
        const char* nom;
        const char* telephone;
        bool libelleTel;
        const char* fax;
    };
    const Cas cas[] = {
        {"with a telephone number", "0478000000", true, " - Fax :"},
        {"without", "  ", false, "Fax :"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_TEL = :T, ENT_FAX = '0478000001'"), {{QStringLiteral("T"), QString::fromLatin1(c.telephone)}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(e->Existe("LblStaticTel"), c.libelleTel);
        EXPECT_EQ(e->Existe("LblEntTelFixe"), c.libelleTel);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblStaticTel")), c.libelleTel ? QStringLiteral("Téléphone :") : QString());
        // The captions end with a blank, which does not print.
        EXPECT_EQ(imprime(*e, QStringLiteral("LblStaticFax")), QString::fromLatin1(c.fax));
    }
}
