// The receipts statistics on a real database: the rows of a selection with the credit notes
// refunded on the documents settled, the customer picked on the screen, the empty selection, and
// both layouts exported from their preview.
#include "StatistiquesFixture.h"

#include "ChoixEntite.h"
#include "FStatRecette.h"
#include "Globales.h"
#include "MStatRecette.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QRegularExpression>

#include <set>

using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

struct StatRecettes : StatistiquesFixture {
    void SetUp() override
    {
        StatistiquesFixture::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base SetUp still
        // returns here; inserting rows after that would only add misleading errors.
        if (HasFatalFailure())
            return;
        // VENTE is added beside RECETTE, which the tests use without inserting it. INCONNU, used
        // further down, is left undeclared on purpose.
        inserer(S("TYPE_RECETTE"), {{S("CODE_TYP_REC"), S("VENTE")}, {S("LIB_TYP_REC"), S("Vente comptoir")}, {S("SUPP_POSS"), S("T")}});
        // The two customer codes have different lengths, 3 and 7 characters, which the test on the
        // customer box depends on.
        inserer(S("CLIENT"), {{S("CLI_CODE"), S("C12")}, {S("CLI_RAISOC"), S("Durand")}});
        inserer(S("CLIENT"), {{S("CLI_CODE"), S("CL00001")}, {S("CLI_RAISOC"), S("Dupont d'Arc")}});
    }

    // A receipt line of the fiscal year Exercice (1 is 2024) settling the document Document.
    void recette(int Exercice, int Id, int Mois, double Montant, const QString& Type, const QString& Client, const QString& Document = {},
        const QString& Entite = {})
    {
        // An empty text is written as null and not as an empty string, so that a receipt without
        // customer, document or entity really has none.
        const auto ouNul = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // The date is the 10th of the month in the year 2023 + Exercice, so fiscal year 3 falls in
        // 2026. The nature is built from the id, "Règlement 1" for receipt 1, which lets a row be
        // recognised in the result.
        inserer(S("RECETTE"),
            {{S("ID_EXERCICE"), Exercice}, {S("ID"), Id}, {S("ORDER_ID"), 1}, {S("RC_MONTANT"), Montant},
                {S("RC_DATE"), QDateTime(QDate(2023 + Exercice, Mois, 10), QTime())}, {S("RC_TYP_REC"), Type}, {S("RC_CLI_CODE"), ouNul(Client)},
                {S("DF_NUM"), ouNul(Document)}, {S("TYPE_DF"), Document.isEmpty() ? QVariant() : QVariant(S("FA"))},
                {S("ENTITE_RAISOC"), ouNul(Entite)}, {S("RC_NATURE"), S("Règlement %1").arg(Id)}});
    }
    // A credit note of Montant refunded on the document (Remboursement empty), or a refund expense.
    void avoir(int Id, double Montant, const QString& Document, const QString& Avoir, const QString& Remboursement = {})
    {
        // Always dated 20 March 2026 in fiscal year 3, so a test places it among its receipts by
        // choosing their months.
        inserer(S("ACHAT"),
            {{S("ID_EXERCICE"), 3}, {S("ID"), Id}, {S("AC_MONTANT"), Montant}, {S("AC_DATE"), QDateTime(QDate(2026, 3, 20), QTime())},
                {S("AC_TYPE_DEP"), S("AVOIR")}, {S("DF_NUM"), Document}, {S("DF_NUM_AV"), Avoir},
                {S("DF_NUM_RBT"), Remboursement.isEmpty() ? QVariant() : QVariant(Remboursement)}});
    }

    struct TRow {
        int id;
        QString type, client, nature;
        double montant;
        // The default comparison takes every field, the amount included, as an exact double. That
        // suits the whole amounts compared here.
        bool operator==(const TRow&) const = default;
    };
    // Reads the rows in the order of the dataset and leaves its cursor at the end, so a caller
    // needing a given record must position the dataset again.
    static std::vector<TRow> rows(TMdStatRecette& Md)
    {
        std::vector<TRow> r;
        TClientDataSet& c = Md.CdsStat;
        for (c.First(); !c.Eof(); c.Next())
            r.push_back({c.FieldByName(S("ID")).AsInteger(), c.FieldByName(S("CODE_TYPE_REC")).AsString(), c.FieldByName(S("CLI_RAISOC")).AsString(),
                c.FieldByName(S("NATURE")).AsString(), c.FieldByName(S("MONTANT")).AsFloat()});
        return r;
    }
    // The set drops order and repetition. A credit note row bears the id of its receipt and so
    // merges with it; compare rows() when that matters.
    static std::set<int> ids(TMdStatRecette& Md)
    {
        std::set<int> r;
        for (const TRow& row : rows(Md))
            r.insert(row.id);
        return r;
    }

    // Opens the screen and runs Action on it, then closes it.
    void ecran(const std::function<void(TFrmStatRecette&)>& Action, const QString& Entite = ToutesEntites)
    {
        // Called by its qualified name because this function hides the base one. The base hands
        // over a plain QWidget, which is cast back to the screen's class.
        StatistiquesFixture::ecran(
            S("FrmStatRecette"), [&] { AfficherStatistiquesRecettes(Entite); }, [&](QWidget* w) { Action(*static_cast<TFrmStatRecette*>(w)); });
    }
};

TEST_F(StatRecettes, ACreditNoteRefundedOnAnInvoicePaidInTwoReceiptsIsTakenOffOnce)
{
    // Two receipts settle the same invoice. Joining the credit note to each of them would subtract
    // it twice and give 40 instead of 70.
    recette(3, 1, 2, 60, S("RECETTE"), S("C12"), S("FA0001"));
    recette(3, 2, 4, 40, S("RECETTE"), S("C12"), S("FA0001"));
    avoir(1, 30, S("FA0001"), S("AV0001"));
    // A refund of the credit note to the customer is no credit note of the document.
    avoir(2, 99, S("FA0001"), S("AV0001"), S("RB0001"));

    TMdStatRecette md;
    const TMdStatRecette::TResultat r = md.Calculer({}, {}, ToutesEntites, DebutExerciceCourant, FinExerciceCourant);
    EXPECT_TRUE(r.Trouve);
    // 60 + 40 - 30 = 70, compared in whole cents to keep clear of floating-point noise. The 99
    // refunded to the customer has no part in it.
    EXPECT_EQ(qRound(r.Total * 100), 7000);
    // By date: the credit note of 20/03 stands between the receipts of 10/02 and 10/04.
    const std::vector<TRow> attendues = {{1, S("RECETTE"), S("Durand"), S("Règlement 1"), 60},
        {1, S("AVOIR"), S("Durand"), S("Avoir du règlement N° 1 - Avoir N°AV0001"), -30}, {2, S("RECETTE"), S("Durand"), S("Règlement 2"), 40}};
    EXPECT_EQ(rows(md), attendues);
}

TEST_F(StatRecettes, TheSelectionKeepsItsTypeCustomerAndEntityAndSkipsUnknownTypesAndTheOpeningTurnoverItsEntity)
{
    const QString atelier = S("Atelier d'Olonne");
    recette(3, 1, 1, 10, S("RECETTE"), S("C12"), {}, atelier);
    recette(3, 2, 2, 20, S("RECETTE"), {});
    recette(3, 3, 3, 30, S("VENTE"), S("CL00001"), {}, atelier);
    // Its type is not declared in TYPE_RECETTE, so none of the cases expects receipt 4, not even
    // the one without any filter.
    recette(3, 4, 4, 40, S("INCONNU"), S("C12"));
    // Dated 2024 and still expected with the receipts of 2026, so the period given to Calculer
    // below takes in that fiscal year as well.
    recette(1, 5, 5, 50, S("VENTE"), S("C12"));
    // An empty type or customer and the entity TOUTES set no filter; the filters given add up. C12
    // alone keeps 1 and 5, and with the workshop as entity only 1, since receipt 5 has no entity.
    const struct {
        const char *type, *client, *entite;
        std::set<int> ids;
    } cas[] = {{"", "", "TOUTES", {1, 2, 3, 5}}, {"VENTE", "", "TOUTES", {3, 5}}, {"", "C12", "TOUTES", {1, 5}}, {"VENTE", "C12", "TOUTES", {5}},
        {"", "", "Atelier d'Olonne", {1, 3}}, {"", "C12", "Atelier d'Olonne", {1}}};
    // The opening turnover of 2026: 50 for the entity (whose name holds a quote), 7 for another.
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("ENTITE_RAISOC"), atelier}, {S("SERV_02"), 50}});
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("ENTITE_RAISOC"), S("Autre")}, {S("BIENS_02"), 7}});
    TMdStatRecette md;
    EXPECT_EQ(qRound(md.Calculer({}, {}, atelier, DebutExerciceCourant, FinExerciceCourant).MontantInitial * 100), 5000);
    // With all entities the two opening amounts are added: 50 + 7 = 57, or 5700 cents.
    EXPECT_EQ(qRound(md.Calculer({}, {}, ToutesEntites, DebutExerciceCourant, FinExerciceCourant).MontantInitial * 100), 5700);
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.client + "/" + c.entite);
        md.Calculer(S(c.type), S(c.client), S(c.entite), DebutExerciceCourant, FinExerciceCourant);
        EXPECT_EQ(ids(md), c.ids);
    }
    // The last case left only receipt 1 in the dataset, so everything is selected again before
    // looking for receipt 2.
    md.Calculer({}, {}, ToutesEntites, DebutExerciceCourant, FinExerciceCourant);
    // Locate also makes the record current, and the two checks after it read that record; hence
    // the stop if it isn't found.
    ASSERT_TRUE(md.CdsStat.Locate(S("ID"), 2));
    // Receipt 2 was written without a customer. It is kept in the result under a substitute code
    // and name instead of being lost for want of a matching customer.
    EXPECT_EQ(md.CdsStat.FieldByName(S("CLI_CODE")).AsString(), S("0000000"));
    EXPECT_EQ(md.CdsStat.FieldByName(S("CLI_RAISOC")).AsString(), S("Non précisé"));
}

TEST_F(StatRecettes, NoReceiptShowsOnlyTheNoResultBox)
{
    // No receipt is written and no preview is expected, so the button must lead to the message
    // alone.
    ecran([](TFrmStatRecette& f) {
        EXPECT_EQ(f.CbPosteRecette->itemText(0), S("Tous"));
        ClickButton(&f, S("BtnOui"));
    });
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucun résultat pour votre sélection")});
}

TEST_F(StatRecettes, TheCustomerPickedOnTheScreenSelectsItsReceiptsWhateverTheLengthOfItsCode)
{
    recette(3, 1, 1, 10, S("RECETTE"), S("C12"));
    recette(3, 2, 2, 20, S("RECETTE"), S("CL00001"));
    ecran([](TFrmStatRecette& f) {
        QStringList clients;
        for (int i = 0; i < f.CbClient->count(); ++i)
            clients << f.CbClient->itemText(i);
        EXPECT_EQ(clients, (QStringList{S("Tous"), S("C12 - Durand"), S("CL00001 - Dupont d'Arc")}));
        // Entry 0 is "Tous", so 1 is the customer C12.
        f.CbClient->setCurrentIndex(1);
        // The button opens the preview modally, so the handler that closes it must be set before
        // the click.
        OnNextModal(S("FrmImpAper"), [](QWidget* choix) { ClickButton(choix, S("BtnAnnuler")); });
        ClickButton(&f, S("BtnOui"));
        // Read while the screen is still open, as the module's pointer is used from inside the
        // action.
        ASSERT_NE(MdStatRecette, nullptr);
        EXPECT_EQ(ids(*MdStatRecette), std::set<int>{1});
    });
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(StatRecettes, BothLayoutsExportFromThePreviewWithTheirSectionsAndTotals)
{
    recette(1, 1, 3, 100, S("RECETTE"), S("C12"));
    recette(2, 1, 3, 200, S("RECETTE"), S("C12"));
    recette(3, 1, 3, 300, S("RECETTE"), {});
    recette(3, 2, 5, 1234.5, S("VENTE"), S("CL00001"));
    // The opening turnover of 2026: 100 and its VAT 20 in January.
    inserer(S("INIT_CA"), {{S("ANNEE"), 2026}, {S("BIENS_01"), 100}, {S("BIENS_01_TVA"), 20}});

    // Runs the screen with the given options, exports from the preview and returns the text cut
    // into pages at the form feeds. Empty parts are skipped, so a form feed at the end does not
    // count as a page.
    const auto exporter = [&](bool SousTotal, const QString& Poste) {
        QString texte;
        ecran([&](TFrmStatRecette& f) {
            f.CbssTot->setChecked(SousTotal);
            // The entry is found by its text, so the test does not depend on its position in the
            // box.
            f.CbPosteRecette->setCurrentIndex(f.CbPosteRecette->findText(Poste));
            texte = StatistiquesFixture::exporter(&f, S("Stats Recettes.pdf"));
        });
        EXPECT_FALSE(texte.isEmpty());
        return texte.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    };

    const QStringList sections = exporter(true, S("Tous"));
    // One page for each of the three fiscal years. The checks below index the pages directly, so a
    // different count must stop the test.
    ASSERT_EQ(sections.size(), 3);
    const char* exercices[] = {"01/01/2024 - 31/12/2024", "01/01/2025 - 31/12/2025", "01/01/2026 - 31/12/2026"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sections[i].contains(S("Atelier Brenvo")));
        EXPECT_TRUE(sections[i].contains(S("Exercice ") + S(exercices[i])));
        EXPECT_TRUE(sections[i].contains(S("TOTAL EXERCICE : ") + S(exercices[i])));
        // The pattern accepts any spacing around the numbers, since text taken from a PDF does not
        // keep it reliably.
        EXPECT_TRUE(sections[i].contains(QRegularExpression(S("Page n°\\s*%1\\s*/\\s*3").arg(i + 1))));
    }
    EXPECT_TRUE(sections[0].contains(S("Poste de recette")));
    EXPECT_TRUE(sections[0].contains(S(": Tous")));
    EXPECT_TRUE(sections[2].contains(S("Non précisé")));
    EXPECT_TRUE(sections[2].contains(S("TOTAL : VENTE - Vente comptoir")));
    // The receipts of 2026 alone: 300 + 1234.50.
    EXPECT_TRUE(sections[2].contains(S("1 534,50")));
    EXPECT_TRUE(sections[2].contains(S("Montant initial sur la période")));
    EXPECT_TRUE(sections[2].contains(S("120,00")));
    EXPECT_TRUE(sections[2].contains(S("TOTAL RECETTES")));
    // The grand total stands on the last page and covers the three years and the opening turnover:
    // 100 + 200 + 1534.50 + 120 = 1954.50.
    EXPECT_TRUE(sections[2].contains(S("1 954,50")));

    const QStringList seule = exporter(false, S("RECETTE"));
    // Without subtotals the years are no longer split into sections, so the three receipts share a
    // single page.
    ASSERT_EQ(seule.size(), 1);
    EXPECT_TRUE(seule[0].contains(S("Recettes")));
    EXPECT_TRUE(seule[0].contains(S(": RECETTE")));
    EXPECT_FALSE(seule[0].contains(S("TOTAL EXERCICE")));
    EXPECT_FALSE(seule[0].contains(S("VENTE")));
    EXPECT_TRUE(seule[0].contains(S("TOTAL : RECETTE - Recette")));
    // 600 of receipts and the opening 120.
    EXPECT_TRUE(seule[0].contains(S("720,00")));
}

} // namespace
