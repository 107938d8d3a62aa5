// The lines behind each box query: one line at a time, every box query in its four slices over
// the first quarter of 2025, and the names of those that return it.

#include "DeclaTVAFixture.h"
#include "OutilsDonnees.h"

#include <QSet>

namespace {

// One line to write and the complete set of box queries that must return it. An empty set means
// that no query may.
struct CasFiltre {
    const char* Nom;
    LigneTVA Ligne;
    QSet<QString> Requetes;
};

QSet<QString> Noms(std::initializer_list<const char*> Noms)
{
    QSet<QString> noms;
    for (const char* nom : Noms)
        noms.insert(QString::fromLatin1(nom));
    return noms;
}

// The reference sale from which several cases are derived through Avec, each changing just the
// fields it tests: no debit, a credit of 20.
const LigneTVA Vente20 = LigneSur("4457110000", "03", 0, 20);

// The names carry the slice as a suffix: none for the period by document date, J for earlier
// lines, and E or EJ for the same two by receipts date. An ordinary line is therefore expected
// twice, as in QrCase08 and QrCase08E.
std::vector<CasFiltre> Cas()
{
    return {
        {"a sale's collected VAT at 20 %", Vente20, Noms({"QrCase08", "QrCase08E"})},
        {"a line of journal RP", Avec(Vente20, [](LigneTVA& l) { l.Journal = QStringLiteral("RP"); }), {}},
        {"a line with neither debit nor credit", LigneSur("4457110000", "03", 0, 0), {}},
        {"an earlier line not yet declared",
            Avec(Vente20,
                [](LigneTVA& l) {
                    // Both dates are moved before the quarter, so the line is an earlier one on
                    // either basis.
                    l.Date = QDate(2024, 12, 10);
                    l.Echeance = QDate(2024, 12, 20);
                }),
            Noms({"QrCase08J", "QrCase08EJ"})},
        {"an earlier line another return declared",
            Avec(Vente20,
                [](LigneTVA& l) {
                    l.Date = QDate(2024, 12, 10);
                    l.Echeance = QDate(2024, 12, 20);
                    // A line that already carries a return number drops out of both earlier
                    // slices, which would otherwise declare it twice.
                    l.Declaration = 4;
                }),
            {}},
        {"a line without a receipts date", Avec(Vente20, [](LigneTVA& l) { l.Echeance = QDate(); }), Noms({"QrCase08"})},
        {"a manual entry on 4452700000 with 43",
            Avec(LigneSur("4452700000", "43", 0, 20),
                [](LigneTVA& l) {
                    // The same line belongs to two boxes, 08b and 17, so a match in one query must
                    // not stop the search in the others.
                    l.Provenance = QStringLiteral("E");
                    l.Journal = QStringLiteral("OD");
                }),
            Noms({"QrCase08b", "QrCase08bE", "QrCase17", "QrCase17E"})},
        {"a manual entry on 4452700000 with 03",
            Avec(LigneSur("4452700000", "03", 0, 20),
                [](LigneTVA& l) {
                    l.Provenance = QStringLiteral("E");
                    l.Journal = QStringLiteral("OD");
                }),
            Noms({"QrCase08", "QrCase08E"})},
        {"a purchase on 4452700000 with 03 is not a sale",
            Avec(LigneSur("4452700000", "03", 0, 20),
                [](LigneTVA& l) {
                    // Account and code are those of the manual entry above; the purchase number
                    // and the journal are what remove it from box 08.
                    l.Achat = 7;
                    l.Journal = QStringLiteral("60");
                }),
            {}},
        {"collected VAT on an account not flagged collected, code 04", LigneSur("4456610000", "04", 0, 2.1),
            Noms({"QrCase14", "QrCase14E", "QrCase20", "QrCase20E"})},
        {"collected VAT on an account not flagged collected, code 03", LigneSur("4456610000", "03", 0, 20), Noms({"QrCase20", "QrCase20E"})},
        {"a sale at 20 %", LigneSur("7010300000", "03", 0, 100), Noms({"QrCase01", "QrCase01E"})},
        {"an untaxed sale", LigneSur("7010000000", "00", 0, 100), Noms({"QrCase05", "QrCase05E"})},
        {"an export", LigneSur("7071000000", "10", 0, 100), Noms({"QrCase04", "QrCase04E"})},
        {"an intra-community acquisition outside class 44",
            Avec(LigneSur("6070000000", "43", 100, 0),
                [](LigneTVA& l) {
                    l.Achat = 3;
                    l.Journal = QStringLiteral("60");
                }),
            Noms({"QrCase03", "QrCase03E"})},
        {"deductible VAT on a fixed asset",
            Avec(LigneSur("4456210000", "23", 20, 0),
                [](LigneTVA& l) {
                    l.Achat = 3;
                    l.Journal = QStringLiteral("60");
                }),
            Noms({"QrCase19a", "QrCase19aE"})},
    };
}

struct FiltresCasesTest : DeclaTVAFixture { };

TEST_F(FiltresCasesTest, EachLineIsInExactlyTheBoxQueriesItsFiltersName)
{
    for (const CasFiltre& cas : Cas()) {
        SCOPED_TRACE(cas.Nom);
        // The line under test must be alone in the table.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        const int id = ligneTVA(cas.Ligne);
        QSet<QString> trouvees;
        for (const TFiltreCase& filtre : FiltresCases())
            for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur, TTranche::PeriodeEncaissement, TTranche::AnterieurEncaissement}) {
                // The name is assembled from the box and the slice: 08 with the earlier slice
                // gives QrCase08J.
                const QString nom = QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche);
                TSQuery& requete = md->QrCase(nom);
                requete.Close();
                requete.ParamByName(QStringLiteral("DATE_DEBUT")).SetValue(DebutT1);
                // The earlier slices are bounded by the start of the period alone, so DATE_FIN is
                // bound for the two period slices only.
                if (!TrancheAnterieure(tranche))
                    requete.ParamByName(QStringLiteral("DATE_FIN")).SetValue(FinT1);
                requete.Open();
                for (requete.First(); !requete.Eof(); requete.Next())
                    if (requete.FieldByName(QStringLiteral("ID")).AsInteger() == id)
                        trouvees.insert(nom);
                requete.Close();
            }
        // Comparing whole sets catches a query that returns the line without being named as well
        // as a named one that misses it.
        EXPECT_EQ(trouvees, cas.Requetes);
    }
}

// The computations sum the lines in groups of their attributes and sort the groups into the box
// queries themselves: each golden line lands in the same queries as through their SQL.
TEST_F(FiltresCasesTest, TheGroupedLinesGoToTheBoxQueriesTheirFiltersName)
{
    for (const CasFiltre& cas : Cas()) {
        SCOPED_TRACE(cas.Nom);
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        ligneTVA(cas.Ligne);
        QSet<QString> trouvees;
        for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur, TTranche::PeriodeEncaissement, TTranche::AnterieurEncaissement})
            for (const TMdDeclaTVA::TGroupeLignes& groupe : md->LireGroupes(tranche, DebutT1, FinT1, SansLimite))
                for (const TFiltreCase& filtre : FiltresCases())
                    if (FiltreAccepte(filtre, groupe.Attributs))
                        trouvees.insert(QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche));
        EXPECT_EQ(trouvees, cas.Requetes);
    }
}

TEST_F(FiltresCasesTest, EveryQueryOfTheModuleOpensOnTheDatabase)
{
    const QDate jour(2025, 2, 1);
    // These queries are mostly reached from particular paths of the module, so each is opened here
    // by itself. The results are not looked at: the test shows that the SQL prepares and runs
    // against the real tables.
    for (TSQuery* requete :
        {&md->TblDeclaTVA, &md->TblDeclaTVAForcer, &md->TblDeclaTVARecap, &md->TblListeDeclaTVA, &md->TblListeDeclaTVARglt, &md->TblRechPaiement,
            &md->QrBanque, &md->QrTypePaiement, &md->QrPeriodeTVA, &md->QrRechExercice, &md->QrRechExercice2, &md->QrRechExercice3, &md->QrCase22,
            &md->QrRechRbt, &md->QrCase01Acpt, &md->QrCase01Acpt2, &md->QrCase01AcptLignes, &md->QrCase01Acpt2Lignes, &md->QrRecette, &md->QrRecetteJ,
            &md->QrRecette2, &md->QrRecette4, &md->QrRechFact, &md->QrRechAcompte3, &md->QrRechAcompte4, &md->QrRechAcompteT, &md->QrRechAA,
            &md->QrRechAA2, &md->QrCase01E, &md->QrCase01EJ, &md->QrCase05E_Fact, &md->QrCase05EJ_Fact, &md->QrCase05EJ_Acpt}) {
        SCOPED_TRACE(requete->objectName().toStdString());
        for (int i = 0; i < requete->Params().Count(); ++i) {
            TParam& parametre = requete->Params().Items(i);
            // Parameters whose name starts with DATE get a date. The others get the text 1, which
            // converts to a number as well as serving as a string.
            parametre.SetValue(parametre.Name().startsWith(QStringLiteral("DATE")) ? QVariant(jour) : QVariant(QStringLiteral("1")));
        }
        EXPECT_NO_THROW(requete->Open());
        requete->Close();
    }
}

TEST_F(FiltresCasesTest, TheReturnRecordHasItsHundredAndFortyEightColumns)
{
    // RDB$RELATION_FIELDS is the Firebird system table with one row per column of each table, so
    // adding or removing a column in either table requires changing the count here.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DECLARATION_TVA_CA3'")).toInt(), 148);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DECLA_TVA_RGLT'")).toInt(), 13);
}

} // namespace
