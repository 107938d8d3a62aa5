// The captions and the stored texts of the credit notes, in French or in a language of LANGUAGE.
#include "AvoirFixture.h"

#include "EditionAvoir.h"
#include "Etiquettes.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFacturesAA.h"
#include "FEFacturesAA_TVA.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <functional>
#include <type_traits>

namespace {

// Stands for a component that no longer exists, so that it can't be confused with one whose
// caption is empty. The tables below spell the same text out in their expected values, so changing
// it here means changing it there too.
const QString absent = QStringLiteral("<removed>");

// The caption a component has now, or <removed>.
QString legende(const TEditionVente& E, const char* Nom)
{
    // A null pointer means the layout has no label of that name. The check keeps a removed label
    // from being dereferenced, and lets one table expect texts and removals side by side.
    const auto* etiquette = E.C<TQRLabel>(Nom);
    return etiquette == nullptr ? absent : etiquette->Caption();
}

// Adds to the credit note of Avoir a second document, a credit note on a deposit, and a clock that
// stands still. A test changes the database or the parameters first and makes its layout
// afterwards, because the captions and stored texts are checked on the layout as constructed,
// mostly without preparing it.
struct Langues : Avoir {
    static inline const QString NumAcompte = QStringLiteral("AA-2024-00001");
    // The moment the layouts are made in these tests.
    static inline const QDateTime Creation = QDateTime(QDate(2024, 3, 6), QTime(14, 5, 9));

    // The base goes first, because the deposit credit note is added to the database it sets up.
    // The clock is replaced here, before a test makes any layout, so the edition date can be
    // compared as a fixed text.
    void SetUp() override
    {
        Avoir::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        HorlogeProgramme = [] { return Creation; };
        // A valid date with an invalid QTime() gives midnight, so the document's own date carries
        // no time of day and can't pass for the 14:05:09 of the clock.
        facture(NumAcompte, QStringLiteral("AA"), {{1, 50, 60}}, {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}});
    }

    // A language row, the only one: every credit note prints in it without a question.
    void anglais(const ParametresSql& Colonnes)
    {
        // The two columns that identify the language come first and the caller's captions are
        // appended, so a test lists just the columns it is about. Nothing is deleted here: a test
        // that loops over cases has to empty LANGUAGE before it calls this again, or the row would
        // no longer be the only one.
        ParametresSql ligne = {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("LIBELLE_LANG"), QStringLiteral("English")}};
        ligne.insert(ligne.end(), Colonnes.begin(), Colonnes.end());
        inserer(QStringLiteral("LANGUAGE"), ligne);
        // The row alone is not enough: with this flag off the layouts keep their French texts even
        // while the row is there. The flag stays on until a test sets it back.
        ParamGeneraux->SetMultiLingue(true);
    }

    void ouvrirAcompte()
    {
        // Opens the deposit document under its kind and then sets the global TypeDFCourant to the
        // same kind. Both happen before De constructs the layout.
        ouvrirDocument(NumAcompte, QStringLiteral("AA"));
        TypeDFCourant = QStringLiteral("AA");
    }

    // A member of either kind on the document of its kind, opened first.
    using TCreation = std::function<std::unique_ptr<TEditionVente>(Langues&)>;
    // Returns a function instead of a layout, so a table can list its members before any document
    // is open. The document is opened and the layout constructed when the function is called,
    // which lets a test update the rows first and have the layout see the new values.
    template <class T> static TCreation De()
    {
        return [](Langues& f) -> std::unique_ptr<TEditionVente> {
            // The base class decides at compile time which document is opened: a class derived
            // from TEditionAvoir gets the credit note through the fixture's avoir, the others get
            // the deposit one and are constructed here.
            if constexpr (std::is_base_of_v<TEditionAvoir, T>) {
                f.ouvrirAvoir();
                return f.avoir<T>();
            } else {
                f.ouvrirAcompte();
                // Some deposit members also take the client's query and some don't. The
                // constructor is chosen with if constexpr because, for a given T, the call that
                // doesn't match would not compile; the branch not taken is discarded.
                if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool>)
                    return std::make_unique<T>(f.md->TblFactures, f.md->QrAvoirRbt_Edt, f.md->QrClient, false);
                else
                    return std::make_unique<T>(f.md->TblFactures, f.md->QrAvoirRbt_Edt, false);
            }
        };
    }
};

// The word DEBOURS needs both the flag DF_DEBOURS at T and a credit note member with VAT. The same
// flag leaves the title at AVOIR without VAT, and on a deposit even with VAT.
TEST_F(Langues, TheTitleNamesTheCreditNoteAndDisbursementsOnlyWithVat)
{
    struct Cas {
        const char* Membre;
        TCreation Creer;
        const char* Debours;
        const char* Titre;
    };
    const Cas cas[] = {
        {"VAT print, disbursements", De<TFrmEFactureAV_TVA>(), "T", "AVOIR DEBOURS"},
        {"VAT PDF, disbursements", De<TFrmEFacturesAV_PDF_TVA>(), "T", "AVOIR DEBOURS"},
        {"VAT print, no disbursements", De<TFrmEFactureAV_TVA>(), "F", "AVOIR"},
        {"no VAT print, disbursements", De<TFrmEFactureAV>(), "T", "AVOIR"},
        {"no VAT PDF, disbursements", De<TFrmEFacturesAV_PDF>(), "T", "AVOIR"},
        {"deposit, disbursements", De<TFrmEFactureAA_TVA>(), "T", "AVOIR"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Membre);
        // There is no WHERE, so the flag changes on both the credit note and the deposit one,
        // whichever the case opens. It has to be set before Creer, which opens the document.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = :D"), {{QStringLiteral("D"), QString::fromLatin1(c.Debours)}});
        auto e = c.Creer(*this);
        EXPECT_EQ(legende(*e, "LblFactDev"), QString::fromLatin1(c.Titre));
    }
    // What prints.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T'"));
    // The first pair of parentheses makes the creation function, the second runs it on this
    // fixture.
    auto e = De<TFrmEFactureAV_TVA>()(*this);
    preparer(*e);
    // The printed title may be broken over two lines. Turning the line break into a space compares
    // the words without depending on where they wrap.
    EXPECT_EQ(imprime(*e, QStringLiteral("LblFactDev")).replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("AVOIR DEBOURS"));
}

TEST_F(Langues, ALanguageRowTitlesEachKindFromItsOwnColumn)
{
    // NOM_FACTURE is filled as well, though no case expects INVOICE: a title taken from the
    // invoice's column would show up as a mismatch.
    anglais({{QStringLiteral("NOM_AVOIR"), QStringLiteral("CREDIT NOTE")},
        {QStringLiteral("NOM_AVOIR_DEBOURS"), QStringLiteral("DISBURSEMENT CREDIT")},
        {QStringLiteral("NOM_AVOIR_ACOMPTE"), QStringLiteral("DEPOSIT CREDIT NOTE")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")}});
    // With disbursements on for both documents, the cases show the choice of column: the VAT
    // member takes NOM_AVOIR_DEBOURS, the one without VAT stays on NOM_AVOIR, and the deposit
    // members use NOM_AVOIR_ACOMPTE with or without VAT.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T'"));
    const std::pair<TCreation, const char*> cas[] = {{De<TFrmEFactureAV_TVA>(), "DISBURSEMENT CREDIT"}, {De<TFrmEFactureAV>(), "CREDIT NOTE"},
        {De<TFrmEFactureAA>(), "DEPOSIT CREDIT NOTE"}, {De<TFrmEFactureAA_PDF_TVA>(), "DEPOSIT CREDIT NOTE"}};
    for (const auto& [creer, titre] : cas) {
        auto e = creer(*this);
        EXPECT_EQ(legende(*e, "LblFactDev"), QString::fromLatin1(titre));
    }
    // An empty column gives an empty title, not the French one.
    sql(QStringLiteral("UPDATE LANGUAGE SET NOM_AVOIR = NULL"));
    // A null QString equals an empty one, whereas legende gives <removed> for a missing label. So
    // this also proves that the title label is still there, with nothing in it.
    EXPECT_EQ(legende(*De<TFrmEFactureAV>()(*this), "LblFactDev"), QString());
}

// The credit note's members show the date and the time, the deposit ones the date alone, for print
// and PDF alike. A translation replaces the words before the date but leaves the format dd/MM/yyyy
// as it is.
TEST_F(Langues, TheEditionDateIsTheMomentTheLayoutIsMade)
{
    struct Cas {
        const char* Membre;
        TCreation Creer;
        bool Anglais;
        const char* Edite;
    };
    const Cas cas[] = {
        {"credit note", De<TFrmEFactureAV>(), false, "Edité le 06/03/2024 14:05:09"},
        {"credit note with VAT, PDF", De<TFrmEFacturesAV_PDF_TVA>(), false, "Edité le 06/03/2024 14:05:09"},
        {"credit note on a deposit", De<TFrmEFactureAA>(), false, "Edité le 06/03/2024"},
        {"credit note on a deposit, PDF with VAT", De<TFrmEFactureAA_PDF_TVA>(), false, "Edité le 06/03/2024"},
        {"credit note, translated", De<TFrmEFactureAV_TVA>(), true, "Printed on 06/03/2024 14:05:09"},
        {"credit note on a deposit, translated", De<TFrmEFactureAA_TVA>(), true, "Printed on 06/03/2024"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Membre);
        // A translated case leaves its row and the flag behind. Both are cleared first, so the
        // cases don't depend on their order and anglais inserts the single row again.
        sql(QStringLiteral("DELETE FROM LANGUAGE"));
        ParamGeneraux->SetMultiLingue(false);
        if (c.Anglais)
            anglais({{QStringLiteral("EDITE_LE"), QStringLiteral("Printed on")}});
        auto e = c.Creer(*this);
        EXPECT_EQ(legende(*e, "LblEdite"), QString::fromUtf8(c.Edite));
    }
    // Printed later, the credit note keeps the moment it was made.
    ParamGeneraux->SetMultiLingue(false);
    // The row of the last translated case is still in LANGUAGE; the flag turned off just above is
    // enough to bring the French words back.
    auto e = De<TFrmEFactureAV>()(*this);
    // The clock moves between construction and preparation. A date read while printing would show
    // 15:05:09, so the 14:05:09 expected below proves that the caption was fixed when the layout
    // was made.
    HorlogeProgramme = [] { return Creation.addSecs(3600); };
    preparer(*e);
    EXPECT_EQ(imprime(*e, QStringLiteral("LblEdite")), QStringLiteral("Edité le 06/03/2024 14:05:09"));
}

// The joined mention puts " - " between the two registers when both have a text, and no separator
// when one is left out. A crafts number that is empty drops that part even with ENT_RM at T.
TEST_F(Langues, TheRegistrationMentionJoinsOnlyTheTextsTheCompanyHas)
{
    struct Cas {
        const char* Nom;
        const char* NumRM;
        const char* EntRCS;
        const char* EntRM;
        const char* PreImprime;
        const char* InscritRM;
        TCreation Creer;
        const char* Mention;
    };
    // Two cases are easy to break. An empty ENT_RCS is not the same as F: F leaves "RM 69 123"
    // alone, while empty gives no mention at all. On pre-printed paper with INSCRIT_RM at F, the
    // print and the printer PDF drop the crafts part, but the PDF members keep both parts under
    // the same settings.
    const Cas cas[] = {
        {"both registers, no crafts number", "", "T", "T", "F", "T", De<TFrmEFactureAV_TVA>(), "RCS Lyon B 732 829 320"},
        {"both registers", "69 123", "T", "T", "F", "T", De<TFrmEFactureAV>(), "RCS Lyon B 732 829 320 - RM 69 123"},
        {"crafts register only", "69 123", "F", "T", "F", "T", De<TFrmEFactureAA>(), "RM 69 123"},
        {"the register flag empty", "69 123", "", "T", "F", "T", De<TFrmEFactureAV_TVA>(), ""},
        {"pre-printed paper without the crafts register, print", "69 123", "T", "T", "T", "F", De<TFrmEFactureAV_TVA>(), "RCS Lyon B 732 829 320"},
        {"pre-printed paper without the crafts register, printer PDF", "69 123", "T", "T", "T", "F", De<TFrmEFacturesAV_IMPPDF_TVA>(),
            "RCS Lyon B 732 829 320"},
        {"pre-printed paper without the crafts register, PDF", "69 123", "T", "T", "T", "F", De<TFrmEFacturesAV_PDF_TVA>(),
            "RCS Lyon B 732 829 320 - RM 69 123"},
        {"pre-printed paper without the crafts register, deposit PDF", "69 123", "T", "T", "T", "F", De<TFrmEFactureAA_PDF>(),
            "RCS Lyon B 732 829 320 - RM 69 123"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RM = :NM, ENT_RCS = :R, ENT_RM = :M"),
            {{QStringLiteral("NM"), QString::fromLatin1(c.NumRM)}, {QStringLiteral("R"), QString::fromLatin1(c.EntRCS)},
                {QStringLiteral("M"), QString::fromLatin1(c.EntRM)}});
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = :P, INSCRIT_RCS = 'T', INSCRIT_RM = :I"),
            {{QStringLiteral("P"), QString::fromLatin1(c.PreImprime)}, {QStringLiteral("I"), QString::fromLatin1(c.InscritRM)}});
        // Both tables are updated before the parameters are read again, and the layout is made
        // after that, so it is built from this case's values and not from those of the case
        // before.
        relireParametres();
        auto e = c.Creer(*this);
        EXPECT_EQ(e->Libelles.MentionRCSRM, QString::fromUtf8(c.Mention));
        // Holds for the whole table, even for the case whose joined mention is empty, so this flag
        // can't be used to tell whether there is a text to print.
        EXPECT_TRUE(e->Libelles.AvecNumRCSRM);
        // The text of the trade register alone is filled whatever ENT_RCS says. With F or an empty
        // flag it is left out of the joined mention, yet this field still has it.
        EXPECT_EQ(e->Libelles.MentionRCS, QStringLiteral("RCS Lyon B 732 829 320"));
    }
}

// A translated name is set off from its number by " - ", where the French text has just a space:
// "RCS Lyon B 732 829 320" becomes "Trade register - Lyon B 732 829 320". The same separator joins
// the two registers, so the full mention has three of them.
TEST_F(Langues, ALanguageNamesTheRegistersBeforeTheirNumbers)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RM = '69 123', ENT_RM = 'T'"));
    relireParametres();
    anglais({{QStringLiteral("ML_RCS"), QStringLiteral("Trade register")}, {QStringLiteral("ML_RM"), QStringLiteral("Crafts register")}});
    auto e = De<TFrmEFactureAA_TVA>()(*this);
    EXPECT_EQ(e->Libelles.MentionRCS, QStringLiteral("Trade register - Lyon B 732 829 320"));
    EXPECT_EQ(e->Libelles.MentionRM, QStringLiteral("Crafts register - 69 123"));
    EXPECT_EQ(e->Libelles.MentionRCSRM, QStringLiteral("Trade register - Lyon B 732 829 320 - Crafts register - 69 123"));
}

// Members with VAT show the label followed by the company's number, the others a sentence saying
// that VAT does not apply. Turning ImpNumTVA off removes the line in one situation among these
// cases: a translated credit note in print or printer PDF. The French print, the PDF and the
// deposit member keep the number.
TEST_F(Langues, TheVatStatusLineGivesTheVatNumberOrSaysVatDoesNotApply)
{
    struct Cas {
        const char* Nom;
        TCreation Creer;
        bool Anglais;
        bool ImpNumTVA;
        const char* Ligne;
    };
    const Cas cas[] = {
        {"VAT print, French, number off", De<TFrmEFactureAV_TVA>(), false, false, "N° TVA : FR44732829320"},
        {"VAT print, translated, number on", De<TFrmEFactureAV_TVA>(), true, true, "VAT No: FR44732829320"},
        {"VAT print, translated, number off", De<TFrmEFactureAV_TVA>(), true, false, "<removed>"},
        {"VAT printer PDF, translated, number off", De<TFrmEFacturesAV_IMPPDF_TVA>(), true, false, "<removed>"},
        {"VAT PDF, translated, number off", De<TFrmEFacturesAV_PDF_TVA>(), true, false, "VAT No: FR44732829320"},
        {"deposit with VAT, translated, number off", De<TFrmEFactureAA_TVA>(), true, false, "VAT No: FR44732829320"},
        {"deposit with VAT, French", De<TFrmEFactureAA_PDF_TVA>(), false, true, "N° TVA : FR44732829320"},
        {"no VAT, French", De<TFrmEFactureAV>(), false, true, "TVA non applicable art. 293 B du CGI"},
        {"no VAT, translated", De<TFrmEFactureAA_PDF>(), true, true, "VAT not applicable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("DELETE FROM LANGUAGE"));
        ParamGeneraux->SetMultiLingue(false);
        if (c.Anglais)
            anglais({{QStringLiteral("ML_NUM_TVA"), QStringLiteral("VAT No:")},
                {QStringLiteral("ML_TVA_NON_APPLIC"), QStringLiteral("VAT not applicable")}});
        // Set straight on the parameter object, so unlike the values changed by SQL in the
        // registration test it needs no relireParametres before the layout is made.
        ParamEdt->SetImpNumTVA(c.ImpNumTVA);
        auto e = c.Creer(*this);
        EXPECT_EQ(legende(*e, "QrTVANonApplic"), QString::fromUtf8(c.Ligne));
    }
}

// The dash before the fax word separates it from the phone, so it goes when there is no phone: " -
// Fax : " becomes "Fax : ". The colon is part of the French words, except for the phone on the
// deposit print, and a translated word is used as it stands in its column, without one.
TEST_F(Langues, ThePhoneWordsFollowTheCompanysNumberInEveryLanguage)
{
    struct Cas {
        const char* Nom;
        TCreation Creer;
        const char* Telephone;
        bool Anglais;
        const char* Tel;
        const char* Fax;
    };
    // A phone of one blank, not an empty text, is what stands for no phone in these cases: a test
    // for emptiness alone would keep the word with nothing after it.
    const Cas cas[] = {
        {"French", De<TFrmEFactureAV_TVA>(), "0478000000", false, "Téléphone : ", " - Fax : "},
        {"French, deposit print", De<TFrmEFactureAA>(), "0478000000", false, "Téléphone", " - Fax : "},
        {"French, deposit PDF", De<TFrmEFactureAA_PDF>(), "0478000000", false, "Téléphone : ", " - Fax : "},
        {"French, no phone", De<TFrmEFactureAV>(), " ", false, "<removed>", "Fax : "},
        {"translated", De<TFrmEFactureAV>(), "0478000000", true, "Phone", " - Fax"},
        {"translated, no phone", De<TFrmEFactureAA_TVA>(), " ", true, "<removed>", "Fax"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("DELETE FROM LANGUAGE"));
        ParamGeneraux->SetMultiLingue(false);
        if (c.Anglais)
            anglais({{QStringLiteral("ENT_PHONE"), QStringLiteral("Phone")}, {QStringLiteral("ENT_FAX"), QStringLiteral("Fax")}});
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_TEL = :T, ENT_FAX = '0478000001'"), {{QStringLiteral("T"), QString::fromLatin1(c.Telephone)}});
        auto e = c.Creer(*this);
        EXPECT_EQ(legende(*e, "LblStaticTel"), QString::fromUtf8(c.Tel));
        // The number and its word go together: a layout must not keep one without the other.
        EXPECT_EQ(e->Existe("LblEntTelFixe"), legende(*e, "LblStaticTel") != absent);
        EXPECT_EQ(legende(*e, "LblStaticFax"), QString::fromUtf8(c.Fax));
    }
}

TEST_F(Langues, TheIntraEuMentionNamesAListedCountry)
{
    // The row has PAYS_UE at F and its country is named all the same, so in this test being listed
    // in PAYS is what counts.
    inserer(QStringLiteral("PAYS"),
        {{QStringLiteral("LIB_PAYS"), QStringLiteral("Ruritanie")}, {QStringLiteral("CODE_ISO"), QStringLiteral("ZZ")},
            {QStringLiteral("PAYS_UE"), QStringLiteral("F")}});
    const QString mention
        = QStringLiteral("Autoliquidation par le preneur, article 262 ter 1° du CGI ou selon l'article 138 de la directive 2006/112/CE");
    // CLI_PAYS is looked up by the country's name. Ruritanie is found and added after " - ";
    // Atlantide has no row, so the mention stays as it is instead of ending in a dash.
    const std::pair<const char*, QString> cas[] = {{"Ruritanie", mention + QStringLiteral(" - Ruritanie")}, {"Atlantide", mention}};
    for (const auto& [pays, attendu] : cas) {
        SCOPED_TRACE(pays);
        sql(QStringLiteral("UPDATE FACTDEV SET CLI_PAYS = :P"), {{QStringLiteral("P"), QString::fromLatin1(pays)}});
        auto e = De<TFrmEFactureAV_TVA>()(*this);
        EXPECT_EQ(legende(*e, "LblMentionUE"), attendu);
    }
    anglais({{QStringLiteral("ML_TVA_UE"), QStringLiteral("Reverse charge")}});
    // CLI_PAYS is still Atlantide from the last pass, so the translated mention is expected
    // without a country.
    EXPECT_EQ(legende(*De<TFrmEFacturesAV_PDF_TVA>()(*this), "LblMentionUE"), QStringLiteral("Reverse charge"));
}

// FACTURER_TTC chooses between the headings with and without tax in the VAT members alone. A
// member without VAT keeps "P.U." and "Montant Net" even with the flag at T.
TEST_F(Langues, TheVatMembersHeadThePriceColumnsByThePriceBasis)
{
    struct Cas {
        const char* Nom;
        TCreation Creer;
        const char* TTC;
        const char* PU;
        const char* Net;
    };
    const Cas cas[] = {
        {"VAT, prices with tax", De<TFrmEFactureAV_TVA>(), "T", "P.U.", "Total TTC"},
        {"VAT, prices before tax", De<TFrmEFacturesAV_PDF_TVA>(), "F", "PU HT", "Total HT"},
        {"no VAT", De<TFrmEFactureAV>(), "T", "P.U.", "Montant Net"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = :T"), {{QStringLiteral("T"), QString::fromLatin1(c.TTC)}});
        auto e = c.Creer(*this);
        EXPECT_EQ(legende(*e, "LblPU"), QString::fromLatin1(c.PU));
        EXPECT_EQ(legende(*e, "LblMontantNet"), QString::fromLatin1(c.Net));
        EXPECT_EQ(legende(*e, "LblTotalBrutlig"), QStringLiteral("Total Brut"));
    }
    // The columns with and without tax have different texts, so a heading taken from the wrong one
    // of a pair fails below.
    anglais({{QStringLiteral("COL_PU_TTC"), QStringLiteral("Unit price incl.")}, {QStringLiteral("COL_PU"), QStringLiteral("Unit price")},
        {QStringLiteral("COL_TOTBRUT_TTC"), QStringLiteral("Gross incl.")}, {QStringLiteral("COL_MONTANT_TTC"), QStringLiteral("Total incl.")},
        {QStringLiteral("COL_MONTANT"), QStringLiteral("Amount")}});
    sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = 'T'"));
    auto tva = De<TFrmEFactureAV_TVA>()(*this);
    EXPECT_EQ(legende(*tva, "LblPU"), QStringLiteral("Unit price incl."));
    EXPECT_EQ(legende(*tva, "LblTotalBrutlig"), QStringLiteral("Gross incl."));
    EXPECT_EQ(legende(*tva, "LblMontantNet"), QStringLiteral("Total incl."));
    // The document is still at FACTURER_TTC = T, yet the member without VAT reads COL_PU and
    // COL_MONTANT, not the columns ending in _TTC.
    auto sansTVA = De<TFrmEFactureAV>()(*this);
    EXPECT_EQ(legende(*sansTVA, "LblPU"), QStringLiteral("Unit price"));
    EXPECT_EQ(legende(*sansTVA, "LblMontantNet"), QStringLiteral("Amount"));
}

// The stored texts a credit note's later steps print.
struct TTextes {
    // The order of these fields is a contract: textes and the expected values fill them by
    // position, and since they are all QString a swapped pair would compile without a word.
    QString QteHr, Quantite, Remise, RemiseHT, RemiseTTC, MentionRemise, TotalHTRemise, TotalTVA, NumTVA, Modalites, DateRemb, Contrat, Couverture;
    // Being defaulted, the comparison takes in a field added later by itself; textes and PrintTo
    // have to be extended by hand.
    bool operator==(const TTextes&) const = default;
};

// Copies the texts out by value, so the result outlives the layout. The list must follow the field
// order of TTextes.
TTextes textes(const TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    return {l.LibelleQteHr, l.LibelleQuantite, l.LibelleRemise, l.LibelleRemiseHT, l.LibelleRemiseTTC, l.LibelleMentionRemise, l.LibelleTotalHTRemise,
        l.LibelleTotalTVA, l.LibelleNumTVA, l.LibelleModalites, l.LibelleDateRemboursement, l.LibelleNumContrat, l.LibelleCouvGeo};
}

// GoogleTest finds this by its name and argument type when a comparison fails. The quotes make an
// empty text visible, so its position can be counted against the field order.
void PrintTo(const TTextes& T, std::ostream* os)
{
    for (const QString* t : {&T.QteHr, &T.Quantite, &T.Remise, &T.RemiseHT, &T.RemiseTTC, &T.MentionRemise, &T.TotalHTRemise, &T.TotalTVA, &T.NumTVA,
             &T.Modalites, &T.DateRemb, &T.Contrat, &T.Couverture})
        *os << '"' << t->toStdString() << "\" ";
}

TEST_F(Langues, EachMemberStoresTheTextsItsLaterStepsPrint)
{
    // The discount mention is stored with its placeholders unfilled, and its text is compared as
    // it stands: the French one has %S1 and %S2, the translated one below %s1 and %s2.
    const QString qte = QStringLiteral("Qté / Hr."), quantite = QStringLiteral("Quantité"),
                  mention = QStringLiteral("Total avec remise %S1 soit (%S2)"), modalites = QStringLiteral("Modalités et conditions de règlement"),
                  date = QStringLiteral("Date de remboursement"), contrat = QStringLiteral("Numéro contrat"),
                  couverture = QStringLiteral("Couverture géographique"), numTVA = QStringLiteral("N° TVA :");
    // An empty pair of braces expects an empty text. The member without VAT has the plain discount
    // label; the VAT one leaves it empty and has the labels before and with tax, the discounted
    // total and the VAT total instead. The deposit members store just the contract and the
    // coverage, plus the VAT number label when they have VAT.
    const std::pair<TCreation, TTextes> cas[] = {
        {De<TFrmEFactureAV>(), {qte, quantite, QStringLiteral("Remise"), {}, {}, mention, {}, {}, {}, modalites, date, contrat, couverture}},
        {De<TFrmEFacturesAV_PDF_TVA>(),
            {qte, quantite, {}, QStringLiteral("Remise sur HT"), QStringLiteral("Remise sur TTC"), mention, QStringLiteral("Total HT remisé"),
                QStringLiteral("Total TVA"), numTVA, modalites, date, contrat, couverture}},
        {De<TFrmEFactureAA_TVA>(), {{}, {}, {}, {}, {}, {}, {}, {}, numTVA, {}, {}, contrat, couverture}},
        {De<TFrmEFactureAA_PDF>(), {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, contrat, couverture}},
    };
    for (const auto& [creer, attendus] : cas)
        EXPECT_EQ(textes(*creer(*this)), attendus);

    anglais({{QStringLiteral("COL_QTE_HR"), QStringLiteral("Qty / Hr")}, {QStringLiteral("QUANTITE"), QStringLiteral("Quantity")},
        {QStringLiteral("RECAP_REMISE"), QStringLiteral("Discount")},
        {QStringLiteral("MENTION_REMISE"), QStringLiteral("Total with discount %s1 (%s2)")},
        {QStringLiteral("ML_TOTAL_HT_REMISE"), QStringLiteral("Discounted total")}, {QStringLiteral("ML_TOTAL_TVA"), QStringLiteral("Total VAT")},
        {QStringLiteral("ML_NUM_TVA"), QStringLiteral("VAT No:")}, {QStringLiteral("MOD_MODALITES"), QStringLiteral("Payment terms")},
        {QStringLiteral("MOD_DATE_REMB"), QStringLiteral("Refund date")}, {QStringLiteral("NUM_CONTRAT"), QStringLiteral("Contract")},
        {QStringLiteral("COUV_GEO"), QStringLiteral("Coverage")}});
    // RECAP_REMISE is one column but fills both discount labels, hence "Discount" twice. From here
    // on the local name hides the fixture's anglais method, so the row has to be inserted before
    // this line.
    const TTextes anglais{QStringLiteral("Qty / Hr"), QStringLiteral("Quantity"), {}, QStringLiteral("Discount"), QStringLiteral("Discount"),
        QStringLiteral("Total with discount %s1 (%s2)"), QStringLiteral("Discounted total"), QStringLiteral("Total VAT"), QStringLiteral("VAT No:"),
        QStringLiteral("Payment terms"), QStringLiteral("Refund date"), QStringLiteral("Contract"), QStringLiteral("Coverage")};
    EXPECT_EQ(textes(*De<TFrmEFactureAV_TVA>()(*this)), anglais);
}

TEST_F(Langues, TheCaptionsOfTheCreditNoteComeFromTheirOwnColumns)
{
    // REF_REGLEMENT and REF_ECHEANCE are filled to catch a mix-up: LblEcheance must show "Date"
    // from REF_DATE, not "Due", and the settlement heading comes from AV_MOD_REMB.
    anglais({{QStringLiteral("AV_MOD_REMB"), QStringLiteral("Refund mode")}, {QStringLiteral("REF_DATE"), QStringLiteral("Date")},
        {QStringLiteral("REF_REGLEMENT"), QStringLiteral("Settlement")}, {QStringLiteral("REF_ECHEANCE"), QStringLiteral("Due")},
        {QStringLiteral("PAGE"), QStringLiteral("Page ")}, {QStringLiteral("ASS_PRO"), QStringLiteral("Insurance")},
        {QStringLiteral("COL_DESIGNATION"), QStringLiteral("Description")}, {QStringLiteral("UNITE"), QStringLiteral("Unit")}});
    auto av = De<TFrmEFactureAV_TVA>()(*this);
    const std::pair<const char*, const char*> legendes[] = {{"LblReglementHeader", "Refund mode"}, {"LblEcheance", "Date"},
        {"LblTitreAss", "Insurance"}, {"LblDesignation", "Description"}, {"LblUnite", "Unit"}, {"LblPage", "Page "}};
    for (const auto& [nom, attendu] : legendes)
        EXPECT_EQ(legende(*av, nom), QString::fromLatin1(attendu)) << nom;
    // The payment mode is also stored as a text, from the same column as the heading above.
    EXPECT_EQ(av->Libelles.Modepaiement, QStringLiteral("Refund mode"));

    // With the row gone and the flag off, the next layout must fall back to the French words.
    sql(QStringLiteral("DELETE FROM LANGUAGE"));
    ParamGeneraux->SetMultiLingue(false);
    auto francais = De<TFrmEFactureAV>()(*this);
    EXPECT_EQ(legende(*francais, "LblUnite"), QStringLiteral("Unité"));
    EXPECT_EQ(legende(*francais, "LblTitreAss"), QStringLiteral("Assurance professionnelle"));
    EXPECT_EQ(francais->Libelles.Modepaiement, QStringLiteral("Mode de paiement"));
}

} // namespace
