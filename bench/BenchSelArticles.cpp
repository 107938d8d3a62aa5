// The article picker of a document line over 10,000 articles with three tariffs each: a keystroke
// in its code search (the list reopened on its first row, the grid refreshed, the stock of that
// row read) and a move to the next row with its stock. On a database made from the scripts in a
// HOME of its own, offscreen.
#include "FSelArticles.h"
#include "FacturesBench.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TFacturesBench* banc = nullptr;

// The articles: a tenth of them in the smoke run, whose growth check takes ten times that.
const int Articles = Volume(10000, 1000);

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    TDatabase& db = f.Base();
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(15); BEGIN WHILE (:I <= %1) DO BEGIN "
                              "C = 'ART' || LPAD(:I, 5, '0'); "
                              "INSERT INTO ARTICLES (ART_CODE, ART_DESIGNATION, ART_LIBCOURT, ART_REF_FOURNISSEUR, TYPE_ART, ACTIF, "
                              "ART_STOCK_LIMITE, TYPE_BIENS, FAMILLE) VALUES (:C, 'Article ' || :I, 'Libellé ' || :I, 'REF' || :I, "
                              "IIF(MOD(:I, 4) = 0, 'Services', 'Biens'), IIF(MOD(:I, 50) = 0, 'F', 'T'), 5, 1, 'F' || MOD(:I, 20)); "
                              "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_PRIX_BRUT, ART_PRIX_VENTE, DF_TYPE_TVA, MNT_TTC) "
                              "VALUES (:C, 1, 'Normal', 10, 8, '03', 12); "
                              "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_PRIX_BRUT, ART_PRIX_VENTE, DF_TYPE_TVA, MNT_TTC) "
                              "VALUES (:C, 2, 'Revendeur', 9, 7, '03', 10.8); "
                              "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_PRIX_BRUT, ART_PRIX_VENTE, DF_TYPE_TVA, MNT_TTC) "
                              "VALUES (:C, 3, 'Grossiste', 8, 6, '03', 9.6); "
                              "INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES (:C, 'Entree', 10, 10); "
                              "INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES (:C, 'Sortie', 2, 8); "
                              "I = :I + 1; END END")
                   .arg(Articles));
    return true;
}

std::unique_ptr<TFrmSelArticles> Ouvrir()
{
    auto fiche = std::make_unique<TFrmSelArticles>();
    fiche->show();
    QApplication::processEvents();
    return fiche;
}

void Reconnecter()
{
    TDatabase& db = banc->Base();
    db.Close();
    db.Open();
}

// Cold: a new connection and a new picker before each keystroke, the page cache empty; warm: the
// picker as it stands.
void Frappe(benchmark::State& state, bool Froide)
{
    const QString textes[] = {QStringLiteral("a"), QStringLiteral("ar"), QStringLiteral("art0"), QStringLiteral("art01"), QStringLiteral("art012"),
        QStringLiteral("art01"), QStringLiteral("art0"), QStringLiteral("ar")};
    std::unique_ptr<TFrmSelArticles> fiche;
    if (!Froide)
        fiche = Ouvrir();
    size_t n = 0;
    bool vide = false;
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            fiche.reset();
            Reconnecter();
            fiche = Ouvrir();
            state.ResumeTiming();
        }
        fiche->EdRechArticle->setText(textes[n++ % std::size(textes)]);
        QApplication::processEvents();
        vide = vide || fiche->QrSelect->IsEmpty();
    }
    state.SetLabel("objectif < 100 ms (frappe dans la recherche, 10 000 articles, 30 000 tarifs)");
    if (vide)
        state.SkipWithError("liste vide");
}

// A move to the next row, which reads that row's stock.
void LigneSuivante(benchmark::State& state, bool Froide)
{
    std::unique_ptr<TFrmSelArticles> fiche;
    if (!Froide)
        fiche = Ouvrir();
    QString stock;
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            fiche.reset();
            Reconnecter();
            fiche = Ouvrir();
            state.ResumeTiming();
        }
        if (fiche->QrSelect->Eof()) {
            state.PauseTiming();
            fiche->QrSelect->First();
            state.ResumeTiming();
        }
        fiche->QrSelect->Next();
        QApplication::processEvents();
        stock = fiche->LblStock->text();
    }
    state.SetLabel("objectif < 100 ms (ligne suivante et son stock, 10 000 articles)");
    if (stock.isEmpty())
        state.SkipWithError("stock absent");
}

BENCHMARK_CAPTURE(Frappe, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, chaude, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LigneSuivante, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LigneSuivante, chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    banc = &f;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
}
