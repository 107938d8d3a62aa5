// The import of a Brio database of 50,000 rows (1,000 customers, 5,000 documents, 30,000 lines,
// 5,000 receipts, the rest in small tables) into the program's database, the wait window shown
// offscreen, each row in a transaction of its own as the run writes it. The Brio file is made by
// the tests' script of its tables, filled by the engine itself.
#include "BaseBench.h"
#include "ReponsesBench.h"
#include "SourceBrio.h"

#include "ImportKorv.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a source database table by table, then times its import into the program's own database.
// Preparer creates the file and adds each table's rows to totalLignes, which Import later reports
// beside the target. Import opens that file as DbDIVAR and installs its module and message handler
// in globals for the length of the run, then takes them out again before the locals behind them
// are destroyed.
TParametresBench parametres;
std::unique_ptr<SourceBrio> brio;
int totalLignes = 0;

// N rows of the table, the k-th made by the values of its columns (the loop's variable is :K).
void Remplir(const QString& Table, int N, const QString& Colonnes, const QString& Valeurs)
{
    // The loop runs inside the engine, so N rows cost one call. The three texts are substituted
    // together, so a percent mark in one isn't taken for another's placeholder.
    brio->executer(QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= %1) DO BEGIN "
                                  "INSERT INTO %2 (%3) VALUES (%4); K = K + 1; END END")
                       .arg(N)
                       .arg(Table, Colonnes, Valeurs));
    totalLignes += N;
}

bool Preparer(TBaseBench& base)
{
    if (!base.Ouvrir())
        return false;
    parametres.Lire();
    // At full size the tables add up to 50,002 rows, counting the single rows of ENTREPRISE and
    // EXERCICES.
    const int clients = Volume(1000, 10), documents = Volume(5000, 20), lignes = Volume(30000, 60), recettes = Volume(5000, 20),
              petites = Volume(1000, 5);
    brio = std::make_unique<SourceBrio>(QDir::homePath() + QStringLiteral("/divar.gdb"));
    brio->inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Brio")}});
    // Assigned, not added: this is the ENTREPRISE row, which bypasses Remplir and its count.
    totalLignes = 1;
    // Shared by CLIENT and its four side tables, so the k-th row of each belongs to the same
    // customer, as C00001 for the first.
    const QString code = QStringLiteral("'C' || LPAD(:K, 5, '0')");
    Remplir(QStringLiteral("CLIENT"), clients, QStringLiteral("CLI_CODE, CLI_RAISOC, CLI_REMISE"), code + QStringLiteral(", 'Client ' || :K, 0"));
    for (const char* table : {"CLI_ADR_FACT", "CLI_ADR", "CLI_TEL", "CONTACT_CLIENT"})
        Remplir(QString::fromLatin1(table), clients, QStringLiteral("CLI_CODE"), code);
    Remplir(QStringLiteral("ARTICLES"), petites / 2, QStringLiteral("ART_CODE, ART_DESIGNATION, TYPE_ART"),
        QStringLiteral("'A' || :K, 'Article ' || :K, IIF(MOD(:K, 2) = 0, 'Services', 'Biens')"));
    Remplir(QStringLiteral("ART_TARIF"), petites / 2, QStringLiteral("ART_CODE, ART_TAR_ID, ART_PRIX_VENTE"), QStringLiteral("'A' || :K, 1, 10"));
    const QString numero = QStringLiteral("'FA' || LPAD(:K, 6, '0')");
    // MOD(:K, clients) + 1 stays within the customers made above: with 1,000 of them, document 999
    // goes to C01000 and document 1000 to C00001. The day offset is 0 to 364, so it stays in the
    // year inserted at the end.
    Remplir(QStringLiteral("FACTDEV"), documents, QStringLiteral("DF_NUM, DF_TYPE, CLI_CODE, DF_DATE, DF_MONTANT, ID_EXERCICE"),
        numero + QStringLiteral(", 'FA', 'C' || LPAD(MOD(:K, %1) + 1, 5, '0'), DATE '2021-01-01' + MOD(:K, 365), 120, 1").arg(clients));
    Remplir(QStringLiteral("FACTOPT"), 2 * petites, QStringLiteral("DF_NUM, DF_TYPE"), numero + QStringLiteral(", 'FA'"));
    // Six lines a document.
    Remplir(QStringLiteral("LIGNE_DF"), lignes, QStringLiteral("DF_NUM, DF_TYPE, DF_LIG, ART_PU, ART_QTE, DF_MNT_LIG"),
        QStringLiteral("'FA' || LPAD((:K - 1) / 6 + 1, 6, '0'), 'FA', MOD(:K - 1, 6) + 1, 20, 1, 20"));
    Remplir(QStringLiteral("RECETTE"), recettes, QStringLiteral("ID_EXERCICE, ID, ORDER_ID, DF_NUM, RC_MONTANT, RC_DATE"),
        QStringLiteral("1, :K, 1, ") + numero + QStringLiteral(", 120, DATE '2021-01-01' + MOD(:K, 365)"));
    // One purchase in ten is an AVOIR and one in four names invoice K; 2 * petites is below the
    // number of documents at both sizes, so that invoice exists.
    Remplir(QStringLiteral("ACHAT"), 2 * petites, QStringLiteral("ID_EXERCICE, ID, AC_MONTANT, AC_DATE, AC_TYPE_DEP, DF_NUM_RBT"),
        QStringLiteral("1, :K, 5, DATE '2021-01-01' + MOD(:K, 365), IIF(MOD(:K, 10) = 0, 'AVOIR', 'DEP'), IIF(MOD(:K, 4) = 0, ") + numero
            + QStringLiteral(", NULL)"));
    Remplir(QStringLiteral("EXERCICES"), 1, QStringLiteral("ID, DT_DEB_EX, DT_FIN_EX"), QStringLiteral("1, DATE '2021-01-01', DATE '2021-12-31'"));
    return true;
}

void Import(benchmark::State& state)
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    TMdImportKORV import(module.VaDovuzADO, module.DbDIVAR);
    // Points at a local, hence the reset to null before this function returns.
    MdImportKORV = &import;
    TReponsesBench reponses;
    MessageHandler* avant = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    // Has to be the path Preparer gave to SourceBrio.
    module.DbDIVAR.Location = QDir::homePath() + QStringLiteral("/divar.gdb");
    module.DbDIVAR.Open();
    bool reussi = true;
    for (auto _ : state)
        reussi = ImporterDonneesKorv() && reussi;
    module.DbDIVAR.Close();
    SetMessageHandler(avant);
    MdImportKORV = nullptr;
    state.SetLabel(QStringLiteral("objectif < 60 s (%1 lignes)").arg(totalLignes).toStdString());
    state.counters["lignes"] = totalLignes;
    // Either sign is enough to fail: a false result, or an error text kept by the handler even
    // though the import returned true.
    if (!reussi || !reponses.erreur.isEmpty())
        state.SkipWithError(reponses.erreur.isEmpty() ? "importation interrompue" : reponses.erreur.toStdString().c_str());
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(1));

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return Preparer(base); });
}
