// Closing a fiscal year of 10,000, 100,000 and 1,000,000 accounting lines beside its target: the
// validation of the whole year and the two steps of CLOTURE_EXERCICE (the next year's opening entry
// with them) in their one transaction, as "Suivant" of the closing wizard runs them, on a database
// made from the scripts in a HOME of its own. Between two runs the year is opened again, outside
// the timing. Beside the time, the memory the process takes on top of what it held before the
// closing, at its peak: the engine is in the process, so its sorts and caches are counted there.
// Last, the validation that follows a closing refused at its last step, beside one that follows none.
#include "BaseBench.h"
#include "MCloture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A field of the process's status in kB: VmRSS now, VmHWM the peak since the last reset.
long long MemoireKo(const char* Champ)
{
    QFile etat(QStringLiteral("/proc/self/status"));
    if (!etat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray entete = QByteArray(Champ) + ':';
    for (QByteArray ligne = etat.readLine(); !ligne.isEmpty(); ligne = etat.readLine())
        if (ligne.startsWith(entete))
            return ligne.mid(entete.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak starts again from the size the process has now.
void RemettrePic()
{
    QFile pic(QStringLiteral("/proc/self/clear_refs"));
    if (pic.open(QIODevice::WriteOnly))
        pic.write("5");
}

struct Donnees : TBaseBench {
    bool Ouvrir()
    {
        if (!TBaseBench::Ouvrir())
            return false;
        TDatabase& base = Module().VaDovuzADO;
        base.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                    "VALUES (1, '2025-01-01', '2025-12-31', 'F', 'T', 'M')"));
        // The next year, which the closing opens with the balance-sheet accounts.
        base.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                    "VALUES (2, '2026-01-01', '2026-12-31', 'F', 'F', 'M')"));
        return true;
    }
    void Remplir(int Lignes)
    {
        if (Lignes == lignes_)
            return;
        Base().ExecSQL(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        // The year made of that many lines, whatever it held: entries of two lines, a sale or an
        // expense against the bank, spread over the year.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D TIMESTAMP; BEGIN WHILE (:I <= %1) DO BEGIN "
                                      "D = DATEADD(MOD(:I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); "
                                      "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, "
                                      "MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES (1, :I, 1, 'OD', :D, "
                                      "IIF(MOD(:I, 3) = 0, DECODE(MOD(:I, 4), 0, '6061000000', 1, '6063000000', 2, '6064000000', '6070000000'), "
                                      "'5121000000'), 'P' || :I, 'Opération', "
                                      "IIF(MOD(:I, 3) = 0, 12.5, 30), 0, 'A'); "
                                      "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, "
                                      "MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES (1, :I, 2, 'OD', :D, "
                                      "IIF(MOD(:I, 3) = 0, '5121000000', DECODE(MOD(:I, 4), 0, '7060000000', 1, '7070000000', 2, '7010000000', "
                                      "'7061000000')), 'P' || :I, 'Opération', "
                                      "0, IIF(MOD(:I, 3) = 0, 12.5, 30), 'A'); "
                                      "I = :I + 1; END END")
                           .arg(Lignes / 2));
        // The old versions of the rows collected by a read of the table.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        lignes_ = Lignes;
    }
    TDatabase& Base() { return Module().VaDovuzADO; }

private:
    int lignes_ = 0;
};

Donnees* donnees = nullptr;

void Cloture(benchmark::State& state)
{
    const int lignes = int(state.range(0));
    donnees->Remplir(lignes);
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    TMdCloture module;
    bool cloture = true;
    long long pic = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long avant = MemoireKo("VmRSS");
        RemettrePic();
        state.ResumeTiming();
        cloture = cloture && module.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2026, 1, 15));
        state.PauseTiming();
        pic = std::max(pic, MemoireKo("VmHWM") - avant);
        base.ExecSQL(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F' WHERE ID = 1"));
        base.ExecSQL(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE JOURNAL IN ('RP', 'AN')"));
        base.ExecSQL(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = NULL"));
        base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 10 s, mémoire de pointe la même pour toutes les tailles");
    if (!cloture)
        state.SkipWithError("clôture refusée");
    state.counters["lignes"] = lignes;
    state.counters["pic Mo"] = double(pic) / 1024;
}

BENCHMARK(Cloture)
    ->Arg(Volume(10000, 500))
    ->Arg(Volume(100000, 1000))
    ->Arg(Volume(1000000, 2000))
    ->Iterations(IterationsFixees(3))
    ->Unit(benchmark::kMillisecond);

// A closing refused at its last step, the opening entry taking a bank account of no chart: the
// validation that follows takes the time of a validation of the year no closing touched, measured
// beside it in each run, since the refused closing leaves no back version on the year's lines.
void ValidationApresClotureRefusee(benchmark::State& state)
{
    const int lignes = int(state.range(0));
    donnees->Remplir(lignes);
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    const QString horsPlan = QStringLiteral("INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, "
                                            "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES (1, 2000000000, %1, 'OD', '2025-06-01', "
                                            "'%2', 'HORS-PLAN', 'Opération', %3, %4, 'A')");
    base.ExecSQL(horsPlan.arg(1).arg(QStringLiteral("5129999999")).arg(10).arg(0));
    base.ExecSQL(horsPlan.arg(2).arg(QStringLiteral("5121000000")).arg(0).arg(10));
    const QDate debut(2025, 1, 1), fin(2025, 12, 31), jour(2026, 1, 15);
    TMdCloture module;
    bool valide = true;
    const auto valider = [&] {
        QElapsedTimer chrono;
        chrono.start();
        valide = module.ValiderPeriode(debut, fin, jour) && valide;
        const double secondes = chrono.nsecsElapsed() / 1e9;
        base.ExecSQL(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = NULL"));
        base.ExecSQL(QStringLiteral("DELETE FROM EXERCICE_VALIDATION"));
        base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        return secondes;
    };
    bool refusee = true;
    double seule = 0, apres = 0;
    for (auto _ : state) {
        seule += valider();
        refusee = refusee && !module.Cloturer(1, debut, fin, jour);
        const double secondes = valider();
        apres += secondes;
        state.SetIterationTime(secondes);
    }
    base.ExecSQL(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE ID = 2000000000"));
    if (!refusee)
        state.SkipWithError("clôture acceptée malgré le compte hors plan");
    if (!valide)
        state.SkipWithError("validation refusée");
    const double rapport = apres / seule;
    state.counters["lignes"] = lignes;
    state.counters["rapport"] = rapport;
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(QStringLiteral("validation après une clôture refusée %1 s / validation seule %2 s = %3 (objectif <= 1.50) %4")
                       .arg(apres / n, 0, 'f', 3)
                       .arg(seule / n, 0, 'f', 3)
                       .arg(rapport, 0, 'f', 2)
                       .arg(rapport <= 1.5 ? QStringLiteral("atteint") : QStringLiteral("MANQUÉ"))
                       .toStdString());
}

BENCHMARK(ValidationApresClotureRefusee)
    ->Arg(Volume(10000, 500))
    ->Arg(Volume(100000, 1000))
    ->Iterations(IterationsFixees(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Donnees lues;
    donnees = &lues;
    return LancerBenchmarks(argc, argv, [&] { return lues.Ouvrir(); });
}
