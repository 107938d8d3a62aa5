// The print working set of a document: its stored lines in the base data module's CdsLigFact
// with the amounts the layouts print, and the document's VAT breakdown by rate.
#include "FacturesFixture.h"

#include "MBaseFactDev.h"
#include "TotauxDocument.h"

namespace {

struct LignesImpression : Factures {
    TClientDataSet& edition() { return module->CdsLigFact; }
    QString texte(const char* Nom) { return edition().FieldByName(QString::fromLatin1(Nom)).AsString(); }
    // A printed amount to three decimals, "-" when it was not set.
    QString montant(const char* Nom)
    {
        const TField& f = edition().FieldByName(QString::fromLatin1(Nom));
        return f.IsNull() ? QStringLiteral("-") : QString::number(f.AsFloat(), 'f', 3);
    }
    // The document opened as its list opens it, then its print working set filled.
    void remplir(const QString& Num)
    {
        ouvrirDocument(Num, QStringLiteral("FA"));
        if (HasFatalFailure())
            return;
        md->RemplirLignesEdition();
    }
    // One row of the breakdown per code: code, base, VAT, total to three decimals.
    static QStringList ventilation()
    {
        QStringList rangs;
        for (const TStructTVA& t : TabTVA)
            rangs << QStringLiteral("%1 %2 %3 %4")
                         .arg(t.CodeTVA, QString::number(t.BaseHT, 'f', 3), QString::number(t.MontantTVA, 'f', 3),
                             QString::number(t.MontantTTC, 'f', 3));
        return rangs;
    }
};

// 2 × 50.00 excluding VAT, 60.00 including it, at 20 %, by the document's entry mode and the
// line's discount: FACTURER_TTC, the net amount, the discount and the printed net. Ecart lowers
// the stored line totals, as a rounded total leaves them: the discount is taken from those.
struct CasMontants {
    const char* Nom;
    double Ecart;
    const char* FacturerTTC;
    const char* Debours;
    const char* TypeRemise;
    double Remise;
    const char* Ttc;
    const char* Net;
    const char* MontantRemise;
    const char* Imprime;
};

TEST_F(LignesImpression, LineAmountsFollowTheEntryModeAndTheDiscount)
{
    const CasMontants cas[] = {
        {"HT, remise en %", 0, "F", "F", "P", 10, "F", "90.000", "10.000", "90.000"},
        {"HT, remise en euros", 0, "F", "F", "M", 15, "F", "85.000", "15.000", "85.000"},
        {"HT, sans remise", 0, "F", "F", "A", 0, "F", "100.000", "0.000", "100.000"},
        {"HT, type inconnu", 0, "F", "F", "Z", 15, "F", "-", "-", "100.000"},
        {"HT, total stocké arrondi", 0.01, "F", "F", "P", 10, "F", "90.000", "9.990", "90.010"},
        {"TTC, remise en %", 0, "T", "F", "P", 10, "T", "108.000", "12.000", "108.000"},
        {"TTC, remise en euros", 0, "T", "F", "M", 15, "T", "105.000", "15.000", "105.000"},
        {"TTC, total stocké arrondi", 0.01, "T", "F", "M", 15, "T", "105.000", "14.990", "105.010"},
        {"débours HT, remise en euros", 0, "F", "T", "M", 15, "", "105.000", "15.000", "105.000"},
        {"débours TTC, sans remise", 0, "T", "T", "A", 0, "T", "120.000", "0.000", "120.000"},
    };
    int n = 0;
    for (const CasMontants& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString num = QStringLiteral("FA-%1").arg(++n);
        document(num, QStringLiteral("FA"), {{2, 50, 60, "03", c.TypeRemise, c.Remise}},
            {{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(c.FacturerTTC)}, {QStringLiteral("DF_DEBOURS"), QString::fromLatin1(c.Debours)}});
        sql(QStringLiteral("UPDATE LIGNE_DF SET DF_MNT_LIG_HT = DF_MNT_LIG_HT - :E, DF_MNT_LIG = DF_MNT_LIG - :E WHERE DF_NUM = :N"),
            {{QStringLiteral("E"), c.Ecart}, {QStringLiteral("N"), num}});
        remplir(num);
        ASSERT_EQ(edition().RecordCount(), 1);
        EXPECT_EQ(texte("FACTURER_TTC"), QString::fromLatin1(c.Ttc));
        EXPECT_EQ(montant("DF_MNT_HT_REMISE"), QString::fromLatin1(c.Net));
        EXPECT_EQ(montant("DF_MNT_REMISE"), QString::fromLatin1(c.MontantRemise));
        EXPECT_EQ(montant("DF_MNT_LIG_TTC"), QString::fromLatin1(c.Imprime));
    }
}

TEST_F(LignesImpression, LinesComeInTheirOrderWithTheirRatesAndTheVatBreakdownByRate)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{2, 50, 60, "03"}, {1, 100, 105.5, "01"}, {1, 10, 12, "03"}, {1, 5, 5, "99"}});
    // The printed order is DF_NB_LIG's, not the lines' numbers.
    sql(QStringLiteral("UPDATE LIGNE_DF SET DF_NB_LIG = 5 - DF_LIG, UNITE = :U WHERE DF_NUM = :N"),
        {{QStringLiteral("U"), QStringLiteral("h")}, {QStringLiteral("N"), QStringLiteral("FA-1")}});
    remplir(QStringLiteral("FA-1"));
    QStringList imprimees;
    for (edition().First(); !edition().Eof(); edition().Next())
        imprimees << QStringList{texte("DF_NB_LIG"), texte("DF_LIG"), texte("ART_DESIGNATION"), texte("TYP_ART"), texte("ART_UNITE"),
            texte("DF_TYPE_TVA"), montant("DF_TAUX_TVA"), texte("SELECTED"), montant("DF_MNT_LIG_TTC")}
                         .join(QLatin1Char(' '));
    EXPECT_EQ(imprimees,
        QStringList({"1 4 Ligne 4 Services h 99 0.000 F 5.000", "2 3 Ligne 3 Services h 03 20.000 F 10.000",
            "3 2 Ligne 2 Services h 01 5.500 F 100.000", "4 1 Ligne 1 Services h 03 20.000 F 100.000"}));
    // A code missing from the rates adds nothing; the others in the order they first appear.
    EXPECT_EQ(ventilation(), QStringList({"03 110.000 22.000 132.000", "01 100.000 5.500 105.500"}));
}

// A document discount of 10 %, REM_FDP "T" and REM_FDD "F": the shipping takes the discount, the
// file fee does not; both come at their own codes, after the lines, on every road.
TEST_F(LignesImpression, FeesComeWithTheDiscountThatCoversThemAndEachRateIsRoundedOnce)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 105.5, "01"}, {1, 10, 10.21, "04"}},
        {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 10.0}},
        {{QStringLiteral("DF_FRAIS_DOSSIER"), 10.0}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")},
            {QStringLiteral("DF_FRAIS_PORT"), 7.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("04")},
            {QStringLiteral("REM_FDP"), QStringLiteral("T")}, {QStringLiteral("REM_FDD"), QStringLiteral("F")}});
    remplir(QStringLiteral("FA-1"));
    EXPECT_EQ(ventilation(), QStringList({"01 90.000 4.950 94.950", "04 15.300 0.320 15.620", "03 10.000 2.000 12.000"}));
}

TEST_F(LignesImpression, ANewCallReplacesTheLines)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 10, 12}, {1, 20, 24}, {1, 30, 36}});
    document(QStringLiteral("FA-2"), QStringLiteral("FA"), {{4, 25, 30}});
    remplir(QStringLiteral("FA-1"));
    ASSERT_EQ(edition().RecordCount(), 3);
    remplir(QStringLiteral("FA-1"));
    EXPECT_EQ(edition().RecordCount(), 3);
    remplir(QStringLiteral("FA-2"));
    ASSERT_EQ(edition().RecordCount(), 1);
    EXPECT_EQ(texte("DF_NUM"), QStringLiteral("FA-2"));
    EXPECT_EQ(montant("DF_MNT_LIG_TTC"), QStringLiteral("100.000"));
    EXPECT_EQ(ventilation(), QStringList({"03 100.000 20.000 120.000"}));
}

} // namespace
