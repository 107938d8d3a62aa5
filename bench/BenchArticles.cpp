// Opening the article list on 10,000 articles with 30,000 tariffs: the window
// brings the tariffs written since its last opening up to date, reads the rows
// of the list its grid shows with their charges at the rates in force and shows
// them, offscreen, on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FArticles.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const int articles = Volume(10000, 200);
constexpr int tarifsParArticle = 3;

struct Base {
    TBaseBench base;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TEntreprise> entreprise;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        Remplir();
        generaux = std::make_unique<TParamGeneraux>();
        ParamGeneraux = generaux.get();
        entreprise = std::make_unique<TEntreprise>();
        Entreprise = entreprise.get();
        return true;
    }

    void Remplir()
    {
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) "
                                  "VALUES (1, '2026-01-01', '2026-12-31', 'F', 'T')"));
        IdExerciceCourant = 1;
        db.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_COTIS, SERV_COTIS, "
                                  "TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS) "
                                  "VALUES (2026, 12.3, 21.2, 0.1, 0.015, 0.044) MATCHING (ANNEE)"));
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE T INTEGER; BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, "
                                  "TYPE_ART, ACTIF, ART_PRIX_ACHAT, FAMILLE) "
                                  "VALUES ('ART' || LPAD(:I, 6, '0'), 'Article ' || :I, 'Description "
                                  "de l''article ' || :I, "
                                  "IIF(MOD(:I, 2) = 0, 'Biens', 'Services'), IIF(MOD(:I, 10) = 0, "
                                  "'F', 'T'), MOD(:I, 97) + 0.5, 'F' || MOD(:I, 20)); "
                                  "T = 1; WHILE (:T <= %2) DO BEGIN "
                                  "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, "
                                  "PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                                  "VALUES ('ART' || LPAD(:I, 6, '0'), :T, 'Tarif ' || :T, MOD(:I, "
                                  "97) + 0.5, (MOD(:I, 97) + 0.5) * (1 + :T * 0.2), 20 * :T); "
                                  "T = :T + 1; END "
                                  "I = :I + 1; END END")
                       .arg(articles)
                       .arg(tarifsParArticle));
        // A database in use: its tariffs computed, the old versions of their
        // rows collected by a read of each table written.
        db.ExecSQL(QStringLiteral("EXECUTE PROCEDURE MAJ_TARIF_ARTICLES 'F', 'F', 1"));
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN "
                                  "SELECT COUNT(*) FROM ART_TARIF INTO :N; "
                                  "SELECT COUNT(*) FROM ARTICLES INTO :N; "
                                  "SELECT COUNT(*) FROM ART_TARIF_A_CALCULER INTO :N; END"));
    }
};

// What happens between two openings of the list, untimed.
enum class Avant {
    Rien, // warm: nothing was written since the last opening
    Reconnexion, // cold: a new connection, its page cache empty, as at the program's start
    Enregistrement, // one article was saved from its card
    NouveauxTaux, // the rates changed: every tariff of goods reads other charges
};

void Preparer(Avant avant, int essai)
{
    TDatabase& db = MdBaseFactDev->VaDovuzADO;
    if (avant == Avant::Enregistrement)
        db.ExecSQL(QStringLiteral("UPDATE ART_TARIF SET ART_PRIX_BRUT = ART_PRIX_BRUT + 1 WHERE ART_CODE = :CODE"),
            {{QStringLiteral("CODE"), QStringLiteral("ART%1").arg(1 + essai % articles, 6, 10, QLatin1Char('0'))}});
    else if (avant == Avant::Reconnexion) {
        db.Close();
        db.Open();
    } else if (avant == Avant::NouveauxTaux)
        db.ExecSQL(QStringLiteral("UPDATE PERIODES SET BIENS_COTIS = BIENS_COTIS + 0.1"));
}

void OuvertureListeArticles(benchmark::State& state, Avant avant)
{
    int lignes = 0;
    int lues = 0;
    int essai = 0;
    // The opening before the first run leaves the tariffs computed.
    delete new TFrmArticles;
    for (auto _ : state) {
        state.PauseTiming();
        Preparer(avant, essai++);
        state.ResumeTiming();
        auto* liste = new TFrmArticles;
        liste->show();
        QApplication::processEvents();
        state.PauseTiming();
        lues = MdArticles->QrListeArticles.FetchedCount();
        // The rest of the list, read as the user scrolls to its end, is checked untimed.
        lignes = MdArticles->QrListeArticles.RecordCount();
        delete liste;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 300 ms");
    state.counters["lignes lues"] = lues;
    // The active articles, nine in ten, with their three tariffs each.
    if (lignes != articles * 9 / 10 * tarifsParArticle)
        state.SkipWithError(("lignes inattendues : " + std::to_string(lignes)).c_str());
}

BENCHMARK_CAPTURE(OuvertureListeArticles, froide, Avant::Reconnexion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListeArticles, chaude, Avant::Rien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListeArticles, apres_enregistrement, Avant::Enregistrement)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListeArticles, apres_changement_des_taux, Avant::NouveauxTaux)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Base donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
