// The grouped layouts' captions: the title by kind, the texts each member words its own way, and
// every caption from the document's language row.
#include "RegistreRempli.h"
#include "RegroupeFixture.h"

#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "UClassesParam.h"

namespace {

QString SansRetours(QString Texte)
{
    // A title can be broken over two lines when printed, and the expected titles are written on
    // one. The parameter is a copy, so the caller's text stays as it was.
    return Texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The texts in that order in the PDF's text, blanks simplified.
void ExpectDansLOrdre(const QString& Pdf, const std::vector<QString>& Attendus)
{
    // Runs of blanks and line breaks become one blank, so a text matches even where the PDF breaks
    // it. The expected texts must therefore hold single blanks too.
    const QString texte = PdfTexte(Pdf).simplified();
    qsizetype depuis = 0;
    for (const QString& attendu : Attendus) {
        // The search goes on after the previous find, which is what checks the order and lets a
        // word come twice: "Waren" is found as the group's header, then "Total Waren" after it. A
        // text that isn't found leaves the position alone, so the following ones are still looked
        // for from the last good place.
        const qsizetype ici = texte.indexOf(attendu, depuis);
        EXPECT_GE(ici, 0) << attendu.toStdString() << " after position " << depuis << "\n" << texte.toStdString();
        if (ici >= 0)
            depuis = ici + attendu.size();
    }
}

} // namespace

TEST_F(Regroupe, TheTitleFollowsTheKindTheNumberingTitleAndItsLength)
{
    // 42 characters, cut where no blank ends the title.
    const QString long42 = QStringLiteral("Proposition commerciale chiffrée et signée");
    struct Cas {
        const char* nom;
        const char* type;
        const char* debours;
        TFabrique fabrique;
        QString libelle; // LIBELLE_DEVIS or LIBELLE_BC
        QString titre;
        int points;
    };
    // Disbursements change the title in the members with VAT only; the others keep FACTURE. A
    // label made of blanks counts as none and gives DEVIS. A contract prints an empty title, still
    // in 17 points. The lengths 40 and 41 hold the edge where the size goes from 13 back to 17.
    const Cas cas[] = {
        {"invoice", "FA", "F", De<TFrmEFactureAE3_TVA>(), {}, QStringLiteral("FACTURE"), 17},
        {"disbursement invoice with VAT", "FA", "T", De<TFrmEFactureAE3_TVA>(), {}, QStringLiteral("FACTURE DEBOURS"), 17},
        {"disbursement invoice, VAT PDF", "FA", "T", De<TFrmFacturesAE3_PDF_TVA>(), {}, QStringLiteral("FACTURE DEBOURS"), 17},
        {"disbursement invoice without VAT", "FA", "T", De<TFrmEFactureAE3>(), {}, QStringLiteral("FACTURE"), 17},
        {"disbursement invoice, no-VAT PDF", "FA", "T", De<TFrmFacturesAE3_PDF>(), {}, QStringLiteral("FACTURE"), 17},
        {"quote", "DV", "F", De<TFrmEFactureAE3_TVA>(), {}, QStringLiteral("DEVIS"), 17},
        {"quote titled with blanks", "DV", "F", De<TFrmEFactureAE3_TVA>(), QStringLiteral("    "), QStringLiteral("DEVIS"), 17},
        {"quote titled in 20 characters", "DV", "F", De<TFrmEFactureAE3_TVA>(), long42.left(20), long42.left(20), 17},
        {"quote titled in 25 characters", "DV", "F", De<TFrmEFactureAE3_TVA>(), long42.left(25), long42.left(25), 15},
        {"quote titled in 30 characters", "DV", "F", De<TFrmFacturesAE3_PDF_TVA>(), long42.left(30), long42.left(30), 13},
        {"quote titled in 40 characters", "DV", "F", De<TFrmEFactureAE3>(), long42.left(40), long42.left(40), 13},
        {"quote titled in 41 characters", "DV", "F", De<TFrmEFactureAE3_TVA>(), long42.left(41), long42.left(41), 17},
        {"order", "BC", "F", De<TFrmEFactureAE3_TVA>(), {}, QStringLiteral("BON DE COMMANDE"), 17},
        {"order titled", "BC", "F", De<TFrmFacturesAE3_PDF>(), QStringLiteral("COMMANDE CLIENT"), QStringLiteral("COMMANDE CLIENT"), 17},
        {"contract", "CO", "F", De<TFrmEFactureAE3_TVA>(), {}, QString(), 17},
    };
    // The counter goes up before use, so the numbers run from FA-2024-00011 to CO-2024-00025 and
    // no two cases make the same document.
    int n = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString type = QString::fromLatin1(c.type);
        const QString num = QStringLiteral("%1-2024-000%2").arg(type).arg(++n);
        facture(num, type, {{1, 10, 12, "03", "A", 0, "Biens"}}, {{QStringLiteral("DF_DEBOURS"), QString::fromLatin1(c.debours)}});
        // Both labels are written in each round, empty for the other kinds. Otherwise the title
        // given to the last quote would still be there for the cases after it.
        Prefixe->SetLibelleDevis(type == QLatin1String("DV") ? c.libelle : QString());
        Prefixe->SetLibelleBC(type == QLatin1String("BC") ? c.libelle : QString());
        ouvrirRegroupe(num, type);
        // A fatal failure in a helper ends the helper, not the test, so it has to be asked for
        // here before a member is made on a document that didn't open.
        ASSERT_FALSE(HasFatalFailure());
        auto e = c.fabrique(*this);
        preparer(*e);
        const auto titre = e->QRFactDev.Releve().Impressions(QStringLiteral("LblFactDev"));
        // The title must be printed exactly once, which also makes front() below valid.
        ASSERT_EQ(titre.size(), 1u);
        EXPECT_EQ(SansRetours(titre.front().Texte), c.titre);
        EXPECT_EQ(titre.front().Police.pointSize(), c.points);
    }
}

TEST_F(Regroupe, EachMemberWordsItsGroupsRecapAndTermsInFrench)
{
    // The quote is there for the terms caption alone, the one text here that some members word
    // differently for a quote.
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{1, 10, 12, "03", "A", 0, "Biens"}});
    struct Cas {
        const char* classe;
        TFabrique fabrique;
        const char* ssTotProduits;
        const char* ssTotServices;
        const char* ssTotProduitsTTC; // empty: not a text of the member
        const char* remise;
        const char* numContrat;
        const char* modalitesFacture;
        const char* modalitesDevis;
        const char* aPayer;
        const char* total;
    };
    // The two texts differ by one accent, é or è, and the members really use both. The comparison
    // is exact, so they can't be merged into one constant.
    const char* const reglementAccent = "Modalités et conditions de réglement";
    const char* const reglement = "Modalités et conditions de règlement";
    // The two members with IMPPDF in their names word everything as the print layouts do, not as
    // the PDF members. With VAT, for instance, they say "Numéro contrat" where the PDF member says
    // "Numéro de contrat".
    const Cas cas[] = {
        {"TFrmEFactureAE3_TVA", De<TFrmEFactureAE3_TVA>(), "Sous-Total produits H.T.", "Sous-Total prestations de services H.T.",
            "Sous-Total produits TTC", "Remise", "Numéro contrat", reglementAccent, reglementAccent, "A payer", "Total"},
        {"TFrmFacturesAE3_PDF_TVA", De<TFrmFacturesAE3_PDF_TVA>(), "Sous-Total produits H.T.", "Sous-Total prestations de services H.T.",
            "Sous-Total produits TTC", "Remise", "Numéro de contrat", reglement, "Modalités", "A payer", "Total"},
        {"TFrmEFactureAE3", De<TFrmEFactureAE3>(), "Sous-Total produits", "Sous-Total prestations de services", "", "Remise", "Numéro contrat",
            reglement, "Modalités", "Net à payer", "Total net de taxes"},
        {"TFrmFacturesAE3_PDF", De<TFrmFacturesAE3_PDF>(), "Sous-Total produits", "Sous-Total prestations de services", "", "Remise",
            "Numéro de contrat", reglement, "Modalités", "Net à payer", "Total net de taxes"},
        {"TFrmEFactureAE3IMPPDF_TVA", De<TFrmEFactureAE3IMPPDF_TVA>(), "Sous-Total produits H.T.", "Sous-Total prestations de services H.T.",
            "Sous-Total produits TTC", "Remise", "Numéro contrat", reglementAccent, reglementAccent, "A payer", "Total"},
        {"TFrmEFactureAE3IMPPDF", De<TFrmEFactureAE3IMPPDF>(), "Sous-Total produits", "Sous-Total prestations de services", "", "Remise",
            "Numéro contrat", reglement, "Modalités", "Net à payer", "Total net de taxes"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        ouvrirRegroupe();
        auto e = c.fabrique(*this);
        // The captions are ready as soon as the member is made, so nothing is printed in this
        // test. The reference is good for as long as e lives.
        const TLibellesEdition& l = e->Libelles;
        EXPECT_EQ(l.LibEnteteProduits, QStringLiteral("Produits"));
        EXPECT_EQ(l.LibEnteteServices, QStringLiteral("Services"));
        EXPECT_EQ(l.LibSsTotProduits, QString::fromUtf8(c.ssTotProduits));
        EXPECT_EQ(l.LibSsTotServices, QString::fromUtf8(c.ssTotServices));
        // An empty expected text also matches a caption that was never set, since Qt compares null
        // and empty strings as equal.
        EXPECT_EQ(l.LibSsTotProduitsTTC, QString::fromUtf8(c.ssTotProduitsTTC));
        EXPECT_EQ(l.LibelleRemise, QString::fromUtf8(c.remise));
        EXPECT_EQ(l.LibelleNumContrat, QString::fromUtf8(c.numContrat));
        EXPECT_EQ(l.LibelleModalites, QString::fromUtf8(c.modalitesFacture));
        EXPECT_EQ(l.LibelleAPayer, QString::fromUtf8(c.aPayer));
        EXPECT_EQ(l.LibelleTotalNet, QString::fromUtf8(c.total));
        EXPECT_EQ(l.LibelleNumTVA, e->Membre.AvecTVA() ? QStringLiteral("N° TVA :") : QString());
        // The kind is taken from the open document when a member is made, so the quote needs a
        // member of its own. It lives until the end of the comparison.
        ouvrirRegroupe(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
        EXPECT_EQ(c.fabrique(*this)->Libelles.LibelleModalites, QString::fromUtf8(c.modalitesDevis));
    }
}

TEST_F(Regroupe, TheRecapAndVatTitlesOfAVatInclusiveDocumentInFrench)
{
    // The document is now billed with VAT included, before it is opened for any member.
    sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumRegroupe}});
    struct Cas {
        const char* classe;
        TFabrique fabrique;
        const char* totalRecap;
        const char* pu;
        const char* montantTVA; // null: no VAT block
    };
    // The recap's title is where they differ: the PDF member says "Total TTC", the print layout
    // and the PDF made from it "Total HT". The PDF member also writes "MontantTVA" in one word,
    // and the comparison keeps that spelling.
    const Cas cas[] = {
        {"TFrmEFactureAE3_TVA", De<TFrmEFactureAE3_TVA>(), "Total HT", "P.U.", "Montant TVA"},
        {"TFrmFacturesAE3_PDF_TVA", De<TFrmFacturesAE3_PDF_TVA>(), "Total TTC", "P.U.", "MontantTVA"},
        {"TFrmEFactureAE3IMPPDF_TVA", De<TFrmEFactureAE3IMPPDF_TVA>(), "Total HT", "P.U.", "Montant TVA"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        ouvrirRegroupe();
        auto e = c.fabrique(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblMontantTTC")), QString::fromUtf8(c.totalRecap));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblPU")), QString::fromUtf8(c.pu));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblMontantNet")), QStringLiteral("Total TTC"));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblMntTVA")), QString::fromUtf8(c.montantTVA));
    }
}

TEST_F(Regroupe, EveryCaptionComesFromTheChosenLanguageRow)
{
    // The language picker is a window of the settings.
    const TRegistreRempli registre;
    // Adds a language whose texts can be told from the others. The sub-totals are built from the
    // group names, so "Waren" gives "Total Waren", and the footer carries the language's code,
    // which shows later which row was read.
    const auto langue = [this](const char* Code, const char* Facture, const char* Biens, const char* Services) {
        const QString biens = QString::fromUtf8(Biens);
        const QString services = QString::fromUtf8(Services);
        inserer(QStringLiteral("LANGUAGE"),
            {{QStringLiteral("CODE_LANG"), QString::fromLatin1(Code)}, {QStringLiteral("LIBELLE_LANG"), QString::fromLatin1(Code)},
                {QStringLiteral("NOM_FACTURE"), QString::fromUtf8(Facture)}, {QStringLiteral("HEADER_BIENS"), biens},
                {QStringLiteral("HEADER_SERVICES"), services}, {QStringLiteral("SS_TOT_BIENS"), QStringLiteral("Total ") + biens},
                {QStringLiteral("SS_TOT_SERVICES"), QStringLiteral("Total ") + services}, {QStringLiteral("ML_NUM_TVA"), QStringLiteral("VAT:")},
                {QStringLiteral("ML_RCS"), QStringLiteral("Register")},
                {QStringLiteral("ML_PIED_FACT"), QStringLiteral("<p>Footer %1</p>").arg(Code)}, {QStringLiteral("DOC_HEIGHT_FACT"), 33}});
    };
    // The order of these two calls counts: EN is the first row of the picker and DE the second,
    // one step further.
    langue("EN", "INVOICE", "Goods", "Services rendered");
    langue("DE", "RECHNUNG", "Waren", "Dienstleistungen");
    ParamGeneraux->SetMultiLingue(true);
    struct Cas {
        const char* nom;
        TFabrique fabrique;
        const char* facturerTTC;
        bool deuxiemeLangue; // the picker takes the second row; otherwise EN, the only row
        std::vector<QString> attendus;
    };
    // The case with one row must stay last, because it deletes the DE row that the cases before it
    // choose.
    const Cas cas[] = {
        {"VAT PDF, the second language chosen", De<TFrmFacturesAE3_PDF_TVA>(), "F", true,
            {QStringLiteral("RECHNUNG"), QStringLiteral("Waren"), QStringLiteral("Total Waren 134,50 €"), QStringLiteral("Dienstleistungen"),
                QStringLiteral("Total Dienstleistungen 1 100,00 €"), QStringLiteral("VAT: FR44732829320"),
                QStringLiteral("Register - Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z")}},
        // The VAT-inclusive sub-totals read the same columns.
        {"VAT PDF billed VAT included", De<TFrmFacturesAE3_PDF_TVA>(), "T", true,
            {QStringLiteral("Waren"), QStringLiteral("Total Waren 161,40 €"), QStringLiteral("Dienstleistungen"),
                QStringLiteral("Total Dienstleistungen 1 320,00 €")}},
        {"no-VAT PDF, one language row", De<TFrmFacturesAE3_PDF>(), "F", false,
            {QStringLiteral("INVOICE"), QStringLiteral("Goods"), QStringLiteral("Total Goods 134,50 €"), QStringLiteral("Services rendered"),
                QStringLiteral("Total Services rendered 1 100,00 €")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The answer is registered before the document is opened, since a modal window holds up
        // the code that shows it. One click on BtnSuiv goes from EN to DE and BtnValider accepts
        // it. With a single row there is no window to answer.
        if (c.deuxiemeLangue)
            OnNextModal([](QWidget* w) {
                ClickButton(w, QStringLiteral("BtnSuiv"));
                ClickButton(w, QStringLiteral("BtnValider"));
            });
        else
            sql(QStringLiteral("DELETE FROM LANGUAGE WHERE CODE_LANG = 'DE'"));
        // Written in each round, as the flag would otherwise stay from the case before. Billing
        // with VAT included raises the sub-totals by 20 %: 134.50 x 1.20 = 161.40 and 1 100 x 1.20
        // = 1 320.
        sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = :T WHERE DF_NUM = :N"),
            {{QStringLiteral("T"), QString::fromLatin1(c.facturerTTC)}, {QStringLiteral("N"), NumRegroupe}});
        ouvrirRegroupe();
        auto e = c.fabrique(*this);
        ExpectDansLOrdre(pdf(*e), c.attendus);
        const QString code = c.deuxiemeLangue ? QStringLiteral("DE") : QStringLiteral("EN");
        // Text and height of the footer must come from the same row as the captions; the code in
        // the text proves which one.
        EXPECT_EQ(e->TextePied, QStringLiteral("<p>Footer %1</p>").arg(code));
        EXPECT_EQ(e->Libelles.HauteurPiedFact, 33);
    }
}

TEST_F(Regroupe, AnEmptyLanguageColumnLeavesItsCaptionEmptyWithoutFallingBackToFrench)
{
    // The row fills just the code and the invoice title, so all the other captions are read from
    // columns without a value.
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")}});
    ParamGeneraux->SetMultiLingue(true);
    ouvrirRegroupe();
    auto e = membre<TFrmEFactureAE3_TVA>();
    preparer(*e);
    // The two group headers are still printed, with empty texts. The list has two entries because
    // a header that disappeared would be a different result from an empty one.
    EXPECT_EQ(imprimes(*e, "LblGroupHeader"), (std::vector<QString>{QString(), QString()}));
    const TLibellesEdition& l = e->Libelles;
    EXPECT_EQ(l.LibSsTotProduits, QString());
    EXPECT_EQ(l.LibSsTotProduitsTTC, QString());
    EXPECT_EQ(l.LibelleRemise, QString());
    EXPECT_EQ(l.LibelleNumContrat, QString());
}

TEST_F(Regroupe, TheRegistrationMentionKeepsItsSeparatorWhenBothRegistersApply)
{
    struct Cas {
        const char* nom;
        const char* numRM;
        const char* entRM;
        const char* preImprime;
        TFabrique fabrique;
        const char* mention;
    };
    // The separator belongs to the trade register's part, so it stays even when no crafts number
    // follows it. Pre-printed paper removes that part in the print layouts and in the PDF made
    // from one, but not in the PDF members. With the company's crafts flag empty the whole mention
    // is empty, although a number is there.
    const Cas cas[] = {
        {"both registers, no crafts number", "", "T", "F", De<TFrmEFactureAE3_TVA>(), "RCS Lyon B 732 829 320 - "},
        {"both registers", "69 123", "T", "F", De<TFrmEFactureAE3>(), "RCS Lyon B 732 829 320 - RM 69 123"},
        {"pre-printed paper without the trade register", "69 123", "T", "T", De<TFrmEFactureAE3_TVA>(), "RM 69 123"},
        {"the VAT PDF member ignores the pre-printed paper", "69 123", "T", "T", De<TFrmFacturesAE3_PDF_TVA>(), "RCS Lyon B 732 829 320 - RM 69 123"},
        {"the no-VAT PDF member too", "69 123", "T", "T", De<TFrmFacturesAE3_PDF>(), "RCS Lyon B 732 829 320 - RM 69 123"},
        {"a PDF made from the print layout reads the paper", "69 123", "T", "T", De<TFrmEFactureAE3IMPPDF>(), "RM 69 123"},
        {"a register flag unset", "69 123", "", "F", De<TFrmEFactureAE3_TVA>(), ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RM = :NM, ENT_RM = :M"),
            {{QStringLiteral("NM"), QString::fromUtf8(c.numRM)}, {QStringLiteral("M"), QString::fromLatin1(c.entRM)}});
        // INSCRIT_RCS is 'F' in all cases, yet the trade register is printed while PRE_IMPRIME is
        // 'F': the flag counts only for pre-printed paper.
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = :P, INSCRIT_RCS = 'F', INSCRIT_RM = 'T'"),
            {{QStringLiteral("P"), QString::fromLatin1(c.preImprime)}});
        relireParametres();
        ouvrirRegroupe();
        auto e = c.fabrique(*this);
        EXPECT_EQ(e->Libelles.MentionRCSRM, QString::fromUtf8(c.mention));
        // True in the last case as well, so its mention is empty by its content and not because
        // the numbers are switched off.
        EXPECT_TRUE(e->Libelles.AvecNumRCSRM);
    }
}

TEST_F(Regroupe, WithoutATelephoneNumberTheFaxCaptionStandsAloneInEveryLanguage)
{
    // The row is there for the French cases too; the multilingual setting alone decides whether it
    // is read.
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("ENT_PHONE"), QStringLiteral("Phone: ")},
            {QStringLiteral("ENT_FAX"), QStringLiteral("Fax: ")}});
    struct Cas {
        const char* nom;
        const char* telephone;
        bool traduit;
        const char* tel; // empty: not printed
        const char* fax;
    };
    // The " - " in front of the fax caption separates it from the telephone, so it goes when there
    // is no telephone number. A number made of blanks counts as none, just like an empty one. The
    // blank that ends the captions in the language row isn't part of the printed text.
    const Cas cas[] = {
        {"French, with a telephone number", "0478000000", false, "Téléphone :", " - Fax :"},
        {"French, without", "  ", false, "", "Fax :"},
        {"translated, with a telephone number", "0478000000", true, "Phone:", " - Fax:"},
        {"translated, without", "", true, "", "Fax:"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_TEL = :T, ENT_FAX = '0478000001'"), {{QStringLiteral("T"), QString::fromLatin1(c.telephone)}});
        // Set in each round, to true or to false, so that the result doesn't depend on the order
        // of the cases.
        ParamGeneraux->SetMultiLingue(c.traduit);
        ouvrirRegroupe();
        auto e = membre<TFrmEFactureAE3_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblStaticTel")), QString::fromUtf8(c.tel));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblStaticFax")), QString::fromUtf8(c.fax));
        // The fax number is printed in all four cases; only the caption in front of it changes.
        EXPECT_EQ(imprime(*e, QStringLiteral("LblEntFax")), QStringLiteral("0478000001"));
    }
}
