// The lines behind each CA12 box query: one line at a time, every query in its two variants over
// 2025, and the names of those that return it.

#include "DeclaCA12Fixture.h"
#include "OutilsDonnees.h"

#include <QSet>

namespace {

// Requetes is the complete expected answer: a query missing from it must not return the line, and
// an empty set means that no query may.
struct CasFiltreCA12 {
    const char* Nom;
    LigneTVA Ligne;
    QSet<QString> Requetes;
};

// Both variants of each query named.
QSet<QString> Deux(std::initializer_list<const char*> Requetes)
{
    QSet<QString> noms;
    for (const char* requete : Requetes) {
        // "5A" gives QrCase5A and QrCase5AE. The tests build their names the same way, so the sets
        // can be compared directly.
        noms.insert(QStringLiteral("QrCase") + QString::fromLatin1(requete));
        noms.insert(QStringLiteral("QrCase") + QString::fromLatin1(requete) + QStringLiteral("E"));
    }
    return noms;
}

// Passed to Avec to turn a line into a purchase. The account and VAT code stay as they are, so a
// case can show that the purchase mark alone changes the boxes.
void Achat(LigneTVA& Ligne)
{
    Ligne.Achat = 3;
    Ligne.Journal = QStringLiteral("60");
}

// The reference line: a credit of 20 under code 03, found in both variants of box 5A. Many cases
// change one thing in it, so a different result can be put down to that change.
const LigneTVA Collectee20 = LigneSur("4457110000", "03", 0, 20);

std::vector<CasFiltreCA12> CasCA12()
{
    // The plain variant goes by the date of the line and the E variant by its due date: dated in
    // 2025 but due on 5 January 2026, a line is in QrCase5A only, and the same holds with no due
    // date. One line may also feed several boxes: code 63 on 4452700000 is expected in 14T, 15 and
    // 23.
    return {
        {"collected VAT at 20 %", Collectee20, Deux({"5A"})},
        {"a line dated on the last day of the year",
            Avec(Collectee20,
                [](LigneTVA& l) {
                    // Both dates sit on the upper bound, which shows that the last day is included
                    // in both variants.
                    l.Date = Fin2025;
                    l.Echeance = Fin2025;
                }),
            Deux({"5A"})},
        {"a line of the next year",
            Avec(Collectee20,
                [](LigneTVA& l) {
                    // One day past the upper bound on both dates, so neither variant may keep the
                    // line.
                    l.Date = QDate(2026, 1, 1);
                    l.Echeance = QDate(2026, 1, 1);
                }),
            {}},
        {"an earlier line no return declared",
            Avec(Collectee20,
                [](LigneTVA& l) {
                    // One day before the lower bound: being undeclared does not bring an earlier
                    // line into the period.
                    l.Date = QDate(2024, 12, 31);
                    l.Echeance = QDate(2024, 12, 31);
                }),
            {}},
        {"a line of journal RP", Avec(Collectee20, [](LigneTVA& l) { l.Journal = QStringLiteral("RP"); }), {}},
        {"a line with neither debit nor credit", LigneSur("4457110000", "03", 0, 0), {}},
        {"a line dated in the year, due the next one", Avec(Collectee20, [](LigneTVA& l) { l.Echeance = QDate(2026, 1, 5); }),
            {QStringLiteral("QrCase5A")}},
        {"a line without a due date", Avec(Collectee20, [](LigneTVA& l) { l.Echeance = QDate(); }), {QStringLiteral("QrCase5A")}},
        {"collected VAT at 5,5 %", LigneSur("4457110000", "01", 0, 5.5), Deux({"06"})},
        {"collected VAT at 10 %", LigneSur("4457110000", "02", 0, 10), Deux({"6C"})},
        {"collected VAT at 8,5 %", LigneSur("4457110000", "13", 0, 8.5), Deux({"07"})},
        {"collected VAT at 2,1 %", LigneSur("4457110000", "04", 0, 2.1), Deux({"08"})},
        {"code 05 on an account not flagged collected", LigneSur("4456610000", "05", 0, 1), Deux({"09", "20"})},
        {"code 04 on an account not flagged collected", LigneSur("4456610000", "04", 0, 2.1), Deux({"20"})},
        {"an export", LigneSur("7071000000", "10", 0, 100), Deux({"02"})},
        {"a sale of code 10 on an account of rate 00", LigneSur("7010000000", "10", 0, 100), {}},
        {"an untaxed sale", LigneSur("7010000000", "00", 0, 100), Deux({"03"})},
        {"a purchase of code 03 on the collected account is not a sale", Avec(Collectee20, Achat), {}},
        {"the VAT owed on an intra-community purchase", Avec(LigneSur("4452700000", "43", 0, 20), Achat), Deux({"14T"})},
        {"the VAT owed on a fixed asset bought abroad", Avec(LigneSur("4452700000", "63", 0, 20), Achat), Deux({"14T", "15", "23"})},
        {"the base of an intra-community purchase", Avec(LigneSur("6064000000", "43", 100, 0), Achat), Deux({"14"})},
        {"a service bought abroad", Avec(LigneSur("6040000000", "53", 100, 0), Achat), Deux({"14", "AC"})},
        {"deductible VAT on a fixed asset", Avec(LigneSur("4456210000", "23", 20, 0), Achat), Deux({"23a"})},
        {"deductible VAT on a purchase", Avec(LigneSur("4456610000", "03", 20, 0), Achat), Deux({"20"})},
        {"deductible VAT of code 23 on another account", Avec(LigneSur("4457180000", "23", 20, 0), Achat), Deux({"23", "23a"})},
    };
}

struct FiltresCA12Test : DeclaCA12Fixture { };

TEST_F(FiltresCA12Test, EachLineIsInExactlyTheBoxQueriesItsFiltersName)
{
    for (const CasFiltreCA12& cas : CasCA12()) {
        SCOPED_TRACE(cas.Nom);
        // Each case works on an emptied table, so a line of an earlier case cannot be found in its
        // place.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        // The id is kept to recognise the line itself among the records a query returns.
        const int id = ligneTVA(cas.Ligne);
        QSet<QString> trouvees;
        for (const TFiltreCase& filtre : FiltresCasesCA12())
            for (const QString& suffixe : {QString(), QStringLiteral("E")}) {
                const QString nom = QStringLiteral("QrCase") + filtre.Requete + suffixe;
                TSQuery& requete = md12->QrCase(nom);
                // Every query is reopened for every case with the bounds of 2025, since its result
                // must reflect the line just inserted.
                donnees::Rouvrir(requete, {{"DATE_DEBUT", Debut2025}, {"DATE_FIN", Fin2025}});
                // The whole result is read. As trouvees is a set, a line returned twice by one
                // query still counts once.
                for (requete.First(); !requete.Eof(); requete.Next())
                    if (requete.FieldByName(QStringLiteral("ID")).AsInteger() == id)
                        trouvees.insert(nom);
                requete.Close();
            }
        // Equality of sets fails both ways: on a query that missed the line and on one that took
        // it wrongly.
        EXPECT_EQ(trouvees, cas.Requetes);
    }
}

// The computations sum the lines in groups of their attributes: each golden line lands in the
// same queries as through their SQL.
TEST_F(FiltresCA12Test, TheGroupedLinesGoToTheBoxQueriesTheirFiltersName)
{
    for (const CasFiltreCA12& cas : CasCA12()) {
        SCOPED_TRACE(cas.Nom);
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        // The id is not needed here: groups are matched on their attributes, and this is the only
        // line in the table.
        ligneTVA(cas.Ligne);
        QSet<QString> trouvees;
        // The two periods stand for the two variants of each query, and SuffixeTranche gives the
        // ending that makes the names agree with those of Deux.
        for (TTranche tranche : {TTranche::Periode, TTranche::PeriodeEncaissement})
            for (const TMdDeclaTVA::TGroupeLignes& groupe : md->LireGroupes(tranche, Debut2025, Fin2025, SansLimite))
                for (const TFiltreCase& filtre : FiltresCasesCA12())
                    if (FiltreAccepte(filtre, groupe.Attributs))
                        trouvees.insert(QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche));
        EXPECT_EQ(trouvees, cas.Requetes);
    }
}

TEST_F(FiltresCA12Test, EveryQueryOfTheModuleOpensOnTheDatabase)
{
    // These queries are not in the table of cases above. Opening them makes the server check their
    // SQL, so an unknown table or column shows up here.
    for (TSQuery* requete : {&md12->TblDeclaCA12, &md12->TblDeclaTVACA12Forcer, &md12->QrRechAcpt07, &md12->QrRechAcpt12, &md12->QrRechCase51,
             &md12->QrCase51, &md12->QrRechRbt}) {
        SCOPED_TRACE(requete->objectName().toStdString());
        // Parameters are filled by name: those starting with DATE get the first day of 2025, the
        // others 1. The values only have to be of an acceptable type, as the rows returned are not
        // looked at.
        for (int i = 0; i < requete->Params().Count(); ++i) {
            TParam& parametre = requete->Params().Items(i);
            parametre.SetValue(parametre.Name().startsWith(QStringLiteral("DATE")) ? QVariant(Debut2025) : QVariant(1));
        }
        EXPECT_NO_THROW(requete->Open());
        requete->Close();
    }
}

TEST_F(FiltresCA12Test, TheRecordsHaveTheirColumns)
{
    // RDB$RELATION_FIELDS is the Firebird system table with one row per column of each table.
    // Names must be given in capitals, as they are stored there; an unknown table would count 0.
    const auto colonnes = [this](const char* Table) {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'").arg(QString::fromLatin1(Table)))
            .toInt();
    };
    // Exact counts: adding or removing a column in one of these four tables means changing its
    // figure here too.
    EXPECT_EQ(colonnes("DECLARATION_TVA_CA12"), 189);
    EXPECT_EQ(colonnes("DECLA_TVA_ACOMPTE"), 12);
    EXPECT_EQ(colonnes("DECLARATION_TVA_CA12_A"), 9);
    EXPECT_EQ(colonnes("DECLA_TVA_RGLT_ACOMPTE"), 11);
}

} // namespace
