// The customer import of a sheet of 10,000 customers: the sheet read in each format, then its
// rows checked and written by IMPORT_CLIENTS, the first run creating every customer and the next
// ones updating them. The .xlsx is written by the program's own writer, the .xls by Debian's xlwt.
// On a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "ClasseurXlsx.h"
#include "ImportClients.h"
#include "LectureClasseur.h"
#include "MClient.h"
#include "MImpData.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Writes one generated sheet to an .xlsx and an .xls file, then times the reading of each and the
// import of the first. Cellule supplies the cells of both files, so the two readings compare like
// with like. Preparer must have written the files and set their paths before a benchmark runs, and
// both benchmarks check their row counts against nombreLignes.
const int nombreLignes = Volume(10000, 20);
QString xlsx, xls;
TParametresBench parametres;

// Ten headings in the order of Cellule's cases; Colonnes gives the same positions counted from 1.
// A column added or moved has to change in all three, and in the loops up to 10.
const char* const Entetes[] = {"Code", "Civilité", "Raison sociale", "Téléphone", "Adresse", "CP", "Ville", "Civ. contact", "Contact", "Mail"};

// Depends on its arguments alone, so a repeated import meets the same codes. Ligne starts at 1:
// row 1234 gives code I01234 and telephone 02.40.12.34.00, from 1234 / 100 % 100 = 12 and 1234 %
// 100 = 34.
QString Cellule(int Ligne, int Colonne)
{
    switch (Colonne) {
    case 0:
        return QStringLiteral("I%1").arg(Ligne, 5, 10, QLatin1Char('0'));
    case 1:
        return Ligne % 2 ? QStringLiteral("M.") : QStringLiteral("Mme");
    case 2:
        return QStringLiteral("Client importé %1").arg(Ligne);
    case 3:
        return QStringLiteral("02.40.%1.%2.00").arg(Ligne / 100 % 100, 2, 10, QLatin1Char('0')).arg(Ligne % 100, 2, 10, QLatin1Char('0'));
    case 4:
        return QStringLiteral("%1 rue de la Gare").arg(Ligne);
    case 5:
        return QStringLiteral("44000");
    case 6:
        return QStringLiteral("NANTES");
    case 7:
        return QStringLiteral("M.");
    case 8:
        return QStringLiteral("Contact %1").arg(Ligne);
    default:
        return QStringLiteral("contact%1@exemple.fr").arg(Ligne);
    }
}

// The rows travel to Python as tab-separated lines on its standard input, so no cell may contain a
// tab or a line break.
bool EcrireXls()
{
    QString lignes;
    for (int l = 1; l <= nombreLignes; ++l) {
        QStringList cellules;
        for (int c = 0; c < 10; ++c)
            cellules << Cellule(l, c);
        lignes += cellules.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // A raw string, so \t reaches Python as an escape. The script starts at the left margin
    // because Python's indentation counts.
    const QString script = QStringLiteral(R"(
import sys, xlwt
classeur = xlwt.Workbook()
feuille = classeur.add_sheet('Clients')
for l, ligne in enumerate(sys.stdin.read().splitlines()):
    for c, valeur in enumerate(ligne.split('\t')):
        feuille.write(l, c, valeur)
classeur.save(sys.argv[1])
)");
    QProcess python;
    // Debian's python3, the one its xlwt package serves.
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete, {QStringLiteral("-c"), script, xls});
    python.write((QStringList(std::begin(Entetes), std::end(Entetes)).join(QLatin1Char('\t')) + QLatin1Char('\n') + lignes).toUtf8());
    // The script reads its input to the end; without this it would wait for more until the
    // timeout.
    python.closeWriteChannel();
    // Waits five minutes at most. A process that didn't start or ran out of time fails the first
    // test, a Python exception the second.
    if (python.waitForFinished(300000) && python.exitCode() == 0)
        return true;
    std::fprintf(stderr, "xlwt : %s\n", python.readAllStandardError().constData());
    return false;
}

bool Preparer(TBaseBench& base)
{
    if (!base.Ouvrir())
        return false;
    parametres.Lire();
    xlsx = QDir::homePath() + QStringLiteral("/clients.xlsx");
    xls = QDir::homePath() + QStringLiteral("/clients.xls");
    TClasseurXlsx ecrit(xlsx);
    for (int c = 0; c < 10; ++c)
        ecrit.Texte(0, c, QString::fromUtf8(Entetes[c]));
    for (int l = 1; l <= nombreLignes; ++l)
        for (int c = 0; c < 10; ++c)
            ecrit.Texte(l, c, Cellule(l, c));
    ecrit.Enregistrer();
    return EcrireXls();
}

void Lecture(benchmark::State& state, const QString* Fichier)
{
    qsizetype lignes = 0;
    for (auto _ : state) {
        const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(*Fichier);
        // A workbook that can't be read counts as 0 rows, which the check after the loop rejects.
        lignes = feuille ? feuille->size() : 0;
    }
    state.SetLabel("objectif < 1 s (10 000 lignes)");
    // One more than the customers, for the heading row.
    if (lignes != nombreLignes + 1)
        state.SkipWithError("nombre de lignes lues inattendu");
}

TColonnesClients Colonnes()
{
    TColonnesClients c;
    c.Entete = true;
    c.Code = 1;
    c.Civilite = 2;
    c.RaisonSociale = 3;
    c.Telephone = 4;
    c.Facturation.Ligne1 = 5;
    c.Facturation.CodePostal = 6;
    c.Facturation.Ville = 7;
    // Only the first contact is mapped; the fields not named here keep their defaults.
    c.Contacts[0] = {.Civilite = 8, .Interlocuteur = 9, .Mail = 10};
    return c;
}

// The first run creates every customer; the next ones update them.
void Import(benchmark::State& state)
{
    TMdClient clients;
    TMdImpData recherches;
    TBilanImportClients bilan;
    for (auto _ : state) {
        // Read again in each pass, so the time covers the sheet as well as the writing.
        const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(xlsx);
        if (!feuille) {
            state.SkipWithError("classeur illisible");
            break;
        }
        ImporterClients(*feuille, Colonnes(), recherches, clients.SpImportClient, bilan);
    }
    state.SetLabel("objectif < 30 s (10 000 lignes)");
    state.counters["lignes"] = bilan.Traites;
    // Traites is compared with one sheet's rows, not the sum of the passes: after two runs of
    // 10,000 it must still be 10,000.
    if (bilan.Erreurs > 0 || bilan.Traites != nombreLignes)
        state.SkipWithError(QStringLiteral("%1 erreur(s) sur %2 lignes").arg(bilan.Erreurs).arg(bilan.Traites).toStdString().c_str());
}

// Lecture gets the string's address and reads the path when it runs, once Preparer has set it.
BENCHMARK_CAPTURE(Lecture, xlsx, &xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lecture, xls, &xls)->Unit(benchmark::kMillisecond);
// When both passes run, the time shown is the mean of one that creates and one that updates.
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(2));

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(base); });
}
