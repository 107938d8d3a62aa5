// The purchase statistics on a real database: the rows of a selection without credit-note refunds
// and refunded expenses, the supplier picked on the screen, and both layouts exported from their
// preview, the empty selection included.
#include "StatistiquesFixture.h"

#include "ChoixEntite.h"
#include "FStatAchat.h"
#include "Globales.h"
#include "MStatAchat.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QRegularExpression>

#include <set>

using donnees::S;

namespace {

// Feeds expenses and opening amounts into a real database and looks at the purchase statistics at
// three levels: the rows computed by TMdStatAchat, the choices of the screen, and the text of the
// exported preview. depense() writes the expenses; rows() and ids() read the computed dataset, the
// first with its order and the second as a plain set; ecran() opens the screen, runs an action on
// it and closes it.
struct StatAchats : StatistiquesFixture {
    void SetUp() override
    {
        StatistiquesFixture::SetUp();
        // A fatal failure in the base SetUp() returns from that function only. Without this test
        // the inserts would go on with a database that may not be ready.
        if (HasFatalFailure())
            return;
        inserer(S("TYPE_DEPENSE"), {{S("CODE_TYP_DEP"), S("LOYER")}, {S("LIB_TYP_DEP"), S("Loyer du local")}, {S("SUPP_POSS"), S("T")}});
        inserer(S("FOURNISSEUR"), {{S("FOU_CODE"), S("F12")}, {S("FOU_RAISOC"), S("Durand")}});
        // The two suppliers have codes of different lengths, and this name holds an apostrophe, so
        // the selection and the labels are tried with both.
        inserer(S("FOURNISSEUR"), {{S("FOU_CODE"), S("FO00001")}, {S("FOU_RAISOC"), S("Dupont d'Arc")}});
    }

    // An expense of the fiscal year Exercice (1 is 2024) paid on the 10th of Mois.
    void depense(int Exercice, int Id, int Mois, double Montant, const QString& Type, const QString& Fournisseur, const QString& Remboursement = {},
        const QString& Entite = {})
    {
        // An empty text is stored as null, which is how an expense without supplier, refund or
        // entity is told apart from one with an empty value.
        const auto ouNul = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // The year follows from the fiscal year number: 1 gives 2023 + 1 = 2024, and 3 gives 2026.
        inserer(S("ACHAT"),
            {{S("ID_EXERCICE"), Exercice}, {S("ID"), Id}, {S("ORDER_ID"), 1}, {S("AC_MONTANT"), Montant},
                {S("AC_DATE"), QDateTime(QDate(2023 + Exercice, Mois, 10), QTime())}, {S("AC_TYPE_DEP"), Type},
                {S("AC_FOU_CODE"), ouNul(Fournisseur)}, {S("DF_NUM_RBT"), ouNul(Remboursement)}, {S("ENTITE_RAISOC"), ouNul(Entite)},
                {S("AC_NATURE"), S("Dépense %1").arg(Id)}});
    }

    // The defaulted comparison includes the amount as an exact double, which suits the whole
    // amounts used in these tests.
    struct TRow {
        int exercice, id;
        QString type, fournisseur;
        double montant;
        bool operator==(const TRow&) const = default;
    };
    static std::vector<TRow> rows(TMdStatAchat& Md)
    {
        std::vector<TRow> r;
        // Reading moves the cursor of the dataset to its end; the rows come in the order the
        // module sorted them.
        TClientDataSet& c = Md.CdsStat;
        for (c.First(); !c.Eof(); c.Next())
            r.push_back({c.FieldByName(S("EXERCICE")).AsInteger(), c.FieldByName(S("ID")).AsInteger(), c.FieldByName(S("CODE_TYPE_DEP")).AsString(),
                c.FieldByName(S("FOU_RAISOC")).AsString(), c.FieldByName(S("MONTANT")).AsFloat()});
        return r;
    }
    static std::set<int> ids(TMdStatAchat& Md)
    {
        std::set<int> r;
        for (const TRow& row : rows(Md))
            r.insert(row.exercice * 100 + row.id);
        // Year and ID are packed in one number, so expense 4 of year 1 reads 104. This stays
        // unique while the IDs are below 100, and the order of the rows is lost in the set.
        return r;
    }

    // Opens the screen and runs Action on it, then closes it.
    void ecran(const std::function<void(TFrmStatAchat&)>& Action, const QString& Entite = ToutesEntites)
    {
        // The base method has the same name and is hidden by this one, so it has to be called with
        // its class. The cast relies on the window found under that name being the statistics
        // screen.
        StatistiquesFixture::ecran(
            S("FrmStatAchat"), [&] { AfficherStatistiquesAchats(Entite); }, [&](QWidget* w) { Action(*static_cast<TFrmStatAchat*>(w)); });
    }
};

TEST_F(StatAchats, EveryYearIsListedByTypeAndSupplierWithoutRefundsAndAnExpenseWithoutSupplierIsNotSpecified)
{
    // The expenses are inserted out of order on purpose, so the expected list can only come from
    // the sorting of the module.
    depense(3, 1, 5, 40, S("LOYER"), S("FO00001"));
    depense(3, 2, 2, 30, S("LOYER"), S("F12"));
    depense(3, 3, 1, 20, S("DEBOURS"), {});
    depense(1, 1, 6, 10, S("LOYER"), S("F12"));
    // A credit-note refund and a refunded expense are never listed.
    depense(3, 4, 3, 500, S("AVOIR"), S("F12"));
    depense(3, 5, 3, 700, S("LOYER"), S("F12"), S("RB0001"));

    TMdStatAchat md;
    // The dates of the current year do not restrict the expenses: the one of 2024 is listed too.
    // The total is 10 + 20 + 30 + 40 = 100, without the 500 and the 700.
    const TMdStatAchat::TResultat r = md.Calculer({}, {}, ToutesEntites, DebutExerciceCourant, FinExerciceCourant);
    EXPECT_EQ(qRound(r.Total * 100), 10000);
    // By year, type and supplier code: the expense without supplier first, as "0000000".
    const std::vector<TRow> attendues = {{1, 1, S("LOYER"), S("Durand"), 10}, {3, 3, S("DEBOURS"), S("Non précisé"), 20},
        {3, 2, S("LOYER"), S("Durand"), 30}, {3, 1, S("LOYER"), S("Dupont d'Arc"), 40}};
    EXPECT_EQ(rows(md), attendues);
    ASSERT_TRUE(md.CdsStat.Locate(S("ID"), 3));
    EXPECT_EQ(md.CdsStat.FieldByName(S("FOU_CODE")).AsString(), S("0000000"));
    EXPECT_EQ(md.CdsStat.FieldByName(S("PERIODE_DU")).DisplayText(), S("01/01/2026"));
    EXPECT_EQ(md.CdsStat.FieldByName(S("AC_DATE")).DisplayText(), S("10/01/2026"));
}

TEST_F(StatAchats, TheSelectionKeepsItsTypeSupplierAndEntityAndTheOpeningExpensesTheirEntity)
{
    const QString atelier = S("Atelier d'Olonne");
    depense(3, 1, 1, 10, S("LOYER"), S("F12"), {}, atelier);
    depense(3, 2, 2, 20, S("LOYER"), {});
    depense(3, 3, 3, 30, S("DEBOURS"), S("FO00001"), {}, atelier);
    depense(1, 4, 5, 50, S("DEBOURS"), S("F12"));
    // Even asked for, a credit-note refund is no expense.
    depense(3, 5, 4, 60, S("AVOIR"), S("F12"));
    const struct {
        const char *type, *fournisseur, *entite;
        // An empty type or supplier means no restriction, and the conditions add up: DEBOURS with
        // F12 leaves 104 alone. Expense 305 is in none of the sets, not even when AVOIR is the
        // type selected.
        std::set<int> ids;
    } cas[] = {{"", "", "TOUTES", {301, 302, 303, 104}}, {"DEBOURS", "", "TOUTES", {303, 104}}, {"", "F12", "TOUTES", {301, 104}},
        {"DEBOURS", "F12", "TOUTES", {104}}, {"AVOIR", "", "TOUTES", {}}, {"", "", "Atelier d'Olonne", {301, 303}},
        {"", "F12", "Atelier d'Olonne", {301}}};
    TMdStatAchat md;
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.fournisseur + "/" + c.entite);
        md.Calculer(S(c.type), S(c.fournisseur), S(c.entite), DebutExerciceCourant, FinExerciceCourant);
        EXPECT_EQ(ids(md), c.ids);
    }
    // The opening expenses of 2026 with their VAT: 60 for the entity (whose name holds a quote), 7 for another.
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("ENTITE_RAISOC"), atelier}, {S("DEP_02"), 50}, {S("DEP_02_TVA"), 10}});
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("ENTITE_RAISOC"), S("Autre")}, {S("DEP_04"), 7}});
    inserer(S("INIT_CA"), {{S("ANNEE"), 2025}, {S("ENTITE_RAISOC"), atelier}, {S("DEP_04"), 1000}});
    EXPECT_EQ(qRound(md.Calculer({}, {}, atelier, DebutExerciceCourant, FinExerciceCourant).MontantInitial * 100), 6000);
    EXPECT_EQ(qRound(md.Calculer({}, {}, ToutesEntites, DebutExerciceCourant, FinExerciceCourant).MontantInitial * 100), 6700);
}

TEST_F(StatAchats, TheScreenOffersTheTypesButAvoirAndTheSuppliersAndEnterPrintsForASupplierWhateverTheLengthOfItsCode)
{
    depense(3, 1, 1, 10, S("LOYER"), S("F12"));
    depense(3, 2, 2, 20, S("LOYER"), S("FO00001"));
    ecran([](TFrmStatAchat& f) {
        const auto textes = [](QComboBox* c) {
            QStringList r;
            for (int i = 0; i < c->count(); ++i)
                r << c->itemText(i);
            return r;
        };
        EXPECT_EQ(f.windowTitle(), S("Sélectionner les postes à visualiser"));
        // AVOIR is missing from the choices, in keeping with the refunds being left out of the
        // statistics.
        EXPECT_EQ(textes(f.CbPosteDepense), (QStringList{S("Tous"), S("CHRGES SOC"), S("CONT FORM"), S("DEBOURS"), S("LOYER"), S("TAXE_FC")}));
        EXPECT_EQ(textes(f.CbFournisseur), (QStringList{S("Tous"), S("F12 - Durand"), S("FO00001 - Dupont d'Arc")}));
        EXPECT_FALSE(f.CbssTot->isChecked());
        // Index 0 is "Tous", so 1 is F12, the shorter code.
        f.CbFournisseur->setCurrentIndex(1);
        // Enter prints; cancelling the print choice stops silently.
        OnNextModal(S("FrmImpAper"), [](QWidget* choix) { ClickButton(choix, S("BtnAnnuler")); });
        // The handler above must be registered first, as the key opens a modal window and returns
        // once it is closed.
        PressKey(&f, Qt::Key_Return);
        ASSERT_NE(MdStatAchat, nullptr);
        // The rows are there although the print choice was cancelled, so the selection is computed
        // before that choice is offered.
        EXPECT_EQ(ids(*MdStatAchat), std::set<int>{301});
    });
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(StatAchats, BothLayoutsExportFromThePreviewWithTheirSectionsTotalsAndSelection)
{
    depense(1, 1, 3, 100, S("LOYER"), S("F12"));
    depense(2, 1, 3, 200, S("LOYER"), S("F12"));
    depense(3, 1, 3, 300, S("LOYER"), {});
    depense(3, 2, 5, 1234.5, S("DEBOURS"), S("FO00001"));
    // The opening expenses of 2026: 100 and its VAT 20 in January.
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("DEP_01"), 100}, {S("DEP_01_TVA"), 20}});

    // Sets the three choices, exports the preview and returns the text of the document. A label
    // that is not in a box would give index -1 and select nothing, so the labels must match the
    // screen exactly.
    const auto exporter = [&](bool SousTotal, const QString& Poste, const QString& Fournisseur) {
        QString texte;
        ecran([&](TFrmStatAchat& f) {
            f.CbssTot->setChecked(SousTotal);
            f.CbPosteDepense->setCurrentIndex(f.CbPosteDepense->findText(Poste));
            f.CbFournisseur->setCurrentIndex(f.CbFournisseur->findText(Fournisseur));
            texte = StatistiquesFixture::exporter(&f, S("Stats Achats.pdf"));
        });
        EXPECT_FALSE(texte.isEmpty());
        return texte;
    };

    const QString tout = exporter(true, S("Tous"), S("Tous"));
    // The figures to find: 300 + 1 234,50 = 1 534,50 for 2026, the opening 100 + 20 = 120,00, and
    // the grand total 100 + 200 + 1 534,50 + 120 = 1 954,50.
    for (const char* texte : {"Atelier Brenvo", "Dépenses", "Poste de dépenses", "Fournisseurs", "Exercice 01/01/2024 - 31/12/2024",
             "TOTAL EXERCICE : 01/01/2025 - 31/12/2025", "Exercice 01/01/2026 - 31/12/2026", "Date règl.", "Montant (€)", "10/05/2026", "Non précisé",
             "TOTAL : DEBOURS - Débours", "TOTAL : LOYER - Loyer du local", "1 534,50", "Montant initial sur la période", "120,00", "TOTAL DEPENSES",
             "1 954,50"}) {
        SCOPED_TRACE(texte);
        EXPECT_TRUE(tout.contains(S(texte)));
    }
    // The spacing between a label and its colon depends on how the text is laid out in the
    // document, so any amount of it is accepted.
    EXPECT_TRUE(tout.contains(QRegularExpression(S("Poste de dépenses\\s*: Tous"))));
    EXPECT_TRUE(tout.contains(QRegularExpression(S("Page n°\\s*1\\s*/\\s*1"))));

    // For F12 remain the 100 of 2024 and the 200 of 2025; the rent of 2026 has no supplier.
    const QString fournisseur = exporter(false, S("Tous"), S("F12 - Durand"));
    EXPECT_TRUE(fournisseur.contains(QRegularExpression(S("Poste de dépenses\\s*: Tous"))));
    EXPECT_TRUE(fournisseur.contains(QRegularExpression(S("Fournisseurs\\s*: F12 - Durand"))));
    EXPECT_FALSE(fournisseur.contains(S("TOTAL EXERCICE")));
    EXPECT_FALSE(fournisseur.contains(S("DEBOURS")));
    // Without the sections the type group breaks only where the type changes: 2024 and 2025 make one.
    EXPECT_EQ(fournisseur.count(S("TOTAL : LOYER - Loyer du local")), 1);
    EXPECT_TRUE(fournisseur.contains(S("300,00")));
    // 300 of expenses and the opening 120.
    EXPECT_TRUE(fournisseur.contains(S("420,00")));
    // Between the loyers of 2025 and 2026 stands the débours of 2026.
    const QString sansSections = exporter(false, S("Tous"), S("Tous"));
    // The rows are sorted by year first, so the same type can come back later and open a second
    // group with its own total.
    EXPECT_EQ(sansSections.count(S("TOTAL : LOYER - Loyer du local")), 2);
    EXPECT_EQ(sansSections.count(S("TOTAL : DEBOURS - Débours")), 1);

    // Nothing matches: the title, the grand total and the opening amount only.
    const QString vide = exporter(false, S("DEBOURS"), S("F12 - Durand"));
    EXPECT_TRUE(vide.contains(S("Dépenses")));
    EXPECT_FALSE(vide.contains(S("TOTAL :")));
    EXPECT_TRUE(vide.contains(S("TOTAL DEPENSES")));
    // The opening amount shows 120,00 and so does the grand total, which is 0 of expenses plus the
    // opening 120.
    EXPECT_EQ(vide.count(S("120,00")), 2);
}

TEST_F(StatAchats, ATypeGoingOnToANewPageHasItsHeaderAndColumnTitlesAgainAndOneTotal)
{
    // Eighty lines of 10, spread over the twelve months, fill more than one page with a single
    // type and supplier.
    for (int id = 1; id <= 80; ++id)
        depense(3, id, 1 + id % 12, 10, S("LOYER"), S("F12"));
    QString texte;
    ecran([&](TFrmStatAchat& f) { texte = exporter(&f, S("Stats Achats.pdf")); });
    // A form feed separates the pages in the exported text.
    const QStringList pages = texte.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(S("Date règl.")));
    // The header on each page, the total once, on the last.
    EXPECT_EQ(pages[0].count(S("LOYER - Loyer du local")), 1);
    // The label is part of both the header and the total line, so the last page holds it twice and
    // the first page once. The total covers the 80 lines of both pages: 80 × 10 = 800,00.
    EXPECT_EQ(pages[1].count(S("LOYER - Loyer du local")), 2);
    EXPECT_TRUE(pages[1].contains(QRegularExpression(S("TOTAL : LOYER - Loyer du local\\s+800,00"))));
}

} // namespace
