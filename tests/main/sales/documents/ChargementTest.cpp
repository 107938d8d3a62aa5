// The loading of a stored document into the working sets, as the list does before the entry
// screen opens: the amounts its lines show, their plain designations, their article flags and
// the interventions of personal-services lines.
#include "FacturesFixture.h"

#include "ChargementDocument.h"
#include "Designation.h"

#include <QDateTime>

namespace {

// charger() opens the list of one kind, puts its cursor on the wanted document and runs the load,
// which fills the working sets of md from that row. champ() and texte() then read the line the
// working cursor stands on, so a test moves with Next() to see the following one.
struct Chargement : Factures {
    TClientDataSet& lignes() { return md->CdsLigFactAff; }
    double champ(const char* Nom) { return lignes().FieldByName(QString::fromLatin1(Nom)).AsFloat(); }
    QString texte(const char* Nom) { return lignes().FieldByName(QString::fromLatin1(Nom)).AsString(); }
    // The cursor must be on the document before the load, as the call receives the module and no
    // number. The assertion inside stops this helper but not the test that called it.
    void charger(const QString& Num, const QString& Type = QStringLiteral("FA"))
    {
        ouvrirListe(Type);
        ASSERT_TRUE(md->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        ChargerLignesDocument(*md);
    }
};

TEST_F(Chargement, HtEntryDiscountsGiveTheLineAmounts)
{
    // Each line gives its quantity, its prices without and with VAT, its code, then the kind and
    // value of its discount: P is a percentage, M an amount and A none. The first is 3 × 33.33 =
    // 99.99 less 10 %, or 89.991; the second is 3 × 33.333 = 99.999 less 1.00, or 98.999.
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"),
        {{3, 33.33, 40.0, "03", "P", 10}, {3, 33.333, 40.0, "03", "M", 1}, {2, 12.5, 15.0, "03", "A", 0}});
    charger(QStringLiteral("FA-0001"));
    ASSERT_EQ(lignes().RecordCount(), 3);
    // The load leaves the cursor on the first line, so the reads below need no First().
    EXPECT_EQ(lignes().FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 1);
    // A percentage discount gives whole cents: 89.991 becomes 89.99.
    EXPECT_EQ(std::llround(champ("DF_MNT_HT_REMISE") * 1000), 89990);
    lignes().Next();
    // An amount discount is not rounded: the thousandths stay.
    EXPECT_EQ(std::llround(champ("DF_MNT_HT_REMISE") * 1000), 98999);
    EXPECT_EQ(std::llround(champ("DF_MNT_REMISE") * 1000), 1000);
    lignes().Next();
    EXPECT_EQ(cents(champ("DF_MNT_HT_REMISE")), 2500);
    EXPECT_EQ(cents(champ("DF_MNT_REMISE")), 0);
    // In HT entry this field holds the amount without VAT, 2 × 12.50 = 25.00, in spite of its
    // name: with VAT it would be 30.00.
    EXPECT_EQ(cents(champ("DF_MNT_LIG_TTC")), 2500);
}

TEST_F(Chargement, TtcFormulasApplyToADisbursementDocument)
{
    // The document is marked as a disbursement and nothing here asks for TTC entry, so the mark
    // alone brings in the formulas with VAT. Worked from the price of 50, the same line would give
    // 90.00 and a discount of 10.00.
    document(QStringLiteral("FA-0002"), QStringLiteral("FA"), {{2, 50, 60, "03", "P", 10}}, {{QStringLiteral("DF_DEBOURS"), QStringLiteral("T")}});
    charger(QStringLiteral("FA-0002"));
    ASSERT_EQ(lignes().RecordCount(), 1);
    // 90 % of 2 x 60, VAT included.
    EXPECT_EQ(cents(champ("DF_MNT_LIG_TTC")), 10800);
    EXPECT_EQ(cents(champ("DF_MNT_REMISE")), 1200);
}

TEST_F(Chargement, DesignationParagraphsAreGluedIntoThePlainText)
{
    document(QStringLiteral("FA-0003"), QStringLiteral("FA"), {{1, 10, 12}});
    // The formatted designation is written straight into the stored line, and the plain text must
    // be derived from it during the load.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_DESIGNATION = :D WHERE DF_NUM = 'FA-0003'"),
        {{QStringLiteral("D"), QStringLiteral("<html><body><p>ab</p><p>cd</p></body></html>")}});
    charger(QStringLiteral("FA-0003"));
    EXPECT_EQ(texte("ART_DESIGNATION_TXT"), QStringLiteral("abcd"));
    // The same rule for a line break in plain text: it is removed without a space, so the words on
    // either side touch.
    EXPECT_EQ(TexteDesignation(QStringLiteral("ligne un\nligne deux")), QStringLiteral("ligne unligne deux"));
}

TEST_F(Chargement, ArticleFlagsComeFromTheArticleOrDefaultWhenItIsGone)
{
    article(QStringLiteral("SAP1"), QStringLiteral("Services"), {{10, 10}},
        {{QStringLiteral("SAP_API_TIERS"), QStringLiteral("T")}, {QStringLiteral("SP_DESCRIPTION_SAP"), QStringLiteral("T")}});
    document(QStringLiteral("FA-0004"), QStringLiteral("FA"), {{1, 10, 10}, {1, 10, 10}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = IIF(DF_LIG = 1, 'SAP1', 'DISPARU') WHERE DF_NUM = 'FA-0004'"));
    charger(QStringLiteral("FA-0004"));
    EXPECT_EQ(texte("SAP_API_TIERS"), QStringLiteral("T"));
    // The article's SP_DESCRIPTION_SAP arrives in the line under the name DESCRIPTION_SAP.
    EXPECT_EQ(texte("DESCRIPTION_SAP"), QStringLiteral("T"));
    lignes().Next();
    EXPECT_EQ(texte("ART_CODE"), QStringLiteral("DISPARU"));
    // A line whose article is gone keeps its code and gets the flag F, not an empty value.
    EXPECT_EQ(texte("SAP_API_TIERS"), QStringLiteral("F"));
}

TEST_F(Chargement, PersonalServicesLinesBringTheirInterventionsAndAReloadHoldsOnlyTheNewDocument)
{
    document(QStringLiteral("FA-0005"), QStringLiteral("FA"), {{2, 20, 20}, {1, 5, 5}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET SERV_PERS = 'T' WHERE DF_NUM = 'FA-0005' AND DF_LIG = 1"));
    for (int id : {1, 2})
        inserer(QStringLiteral("INTERVENTIONS"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-0005")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("INT_CODE"), QStringLiteral("INT%1").arg(id)},
                {QStringLiteral("DATE_PRESTA"), QDateTime(QDate(2026, 3, id), QTime())}, {QStringLiteral("UNIT_J_H"), 1},
                {QStringLiteral("INT_DUREE"), 1.5}, {QStringLiteral("SP_FACTURATION_MENS"), QStringLiteral("T")}});
    // An intervention of the line that is not personal services is not loaded.
    inserer(QStringLiteral("INTERVENTIONS"),
        {{QStringLiteral("ID"), 3}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-0005")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("DF_LIG"), 2}, {QStringLiteral("INT_CODE"), QStringLiteral("INT3")}});
    // A document without lines, so whatever remains after the second load would have to come from
    // the first.
    document(QStringLiteral("FA-0006"), QStringLiteral("FA"), {});

    charger(QStringLiteral("FA-0005"));
    TClientDataSet& interventions = md->CdsInterventions;
    ASSERT_EQ(interventions.RecordCount(), 2);
    interventions.First();
    EXPECT_EQ(interventions.FieldByName(QStringLiteral("INT_CODE")).AsString(), QStringLiteral("INT1"));
    // This field is stored as SP_FACTURATION_MENS and loses its prefix in the working set.
    EXPECT_EQ(interventions.FieldByName(QStringLiteral("FACTURATION_MENS")).AsString(), QStringLiteral("T"));
    EXPECT_EQ(interventions.FieldByName(QStringLiteral("DF_LIG")).AsInteger(), 1);
    EXPECT_EQ(cents(interventions.FieldByName(QStringLiteral("INT_DUREE")).AsFloat()), 150);

    // The load runs again on the same module, so it has to empty both working sets before it fills
    // them. Otherwise the lines and interventions of FA-0005 would show under FA-0006.
    charger(QStringLiteral("FA-0006"));
    EXPECT_TRUE(lignes().IsEmpty());
    EXPECT_TRUE(interventions.IsEmpty());
}

} // namespace
