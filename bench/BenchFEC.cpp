// The FEC of a year of 1,000,000 accounting lines beside a raw read of the same lines on the
// client library's own API writing the same columns (its floor), and beside a bare read through
// our client layer, all timed in this run, and the peak memory of the generation beside that of
// a year of 100,000 lines. Not a timed test: it prints its figures with their targets and the path
// of the FEC it leaves behind.
#include "BaseBench.h"
#include "Database.h"
#include "EcritureFEC.h"
#include "FbClient.h"
#include "LectureBruteFEC.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

// Lines of four per entry, the small year first.
const int LignesPetite = Volume(100000, 1000);
const int LignesGrande = Volume(1000000, 10000);

// The peak resident memory since the last reset, in kB.
long PicMemoire()
{
    QFile etat(QStringLiteral("/proc/self/status"));
    if (!etat.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : etat.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

void RemettrePicMemoire()
{
    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    if (remise.open(QIODevice::WriteOnly))
        remise.write("5");
}

void Remplir(TDatabase& Base, int Exercice, int Annee, int Lignes)
{
    Base.ExecSQL(
        QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (%1, '%2-01-01', '%2-12-31', 'F', 'F')")
            .arg(Exercice)
            .arg(Annee));
    // A sale of four lines a time: the customer, two sales accounts and the collected VAT.
    Base.ExecSQL(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE M DOUBLE PRECISION; BEGIN "
                       "WHILE (I <= %1) DO BEGIN "
                       "J = DATEADD(MOD(I, 365) DAY TO CAST('%2-01-01' AS TIMESTAMP)); M = 100 + MOD(I, 997) + MOD(I, 7) * 0.25; "
                       "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                       "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, CLI_CODE, PROVENANCE, VALIDDATE) VALUES "
                       "(%3, :I, 1, '70', :J, DATEADD(30 DAY TO :J), '4110000000', 'FA-%2-' || LPAD(:I, 7, '0'), "
                       "'Facture client n° ' || :I, :M * 1.2, 0, 'CL' || LPAD(MOD(:I, 500), 5, '0'), 'A', '%4-01-15'); "
                       "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                       "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE, VALIDDATE) VALUES "
                       "(%3, :I, 2, '70', :J, :J, '7060000000', 'FA-%2-' || LPAD(:I, 7, '0'), 'Prestation réalisée', 0, :M * 0.6, 'A', '%4-01-15'); "
                       "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                       "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE, VALIDDATE) VALUES "
                       "(%3, :I, 3, '70', :J, :J, '7060100000', 'FA-%2-' || LPAD(:I, 7, '0'), 'Déplacement', 0, :M * 0.4, 'A', '%4-01-15'); "
                       "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                       "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE, VALIDDATE) VALUES "
                       "(%3, :I, 4, '70', :J, :J, '4457110000', 'FA-%2-' || LPAD(:I, 7, '0'), 'TVA collectée 20 %', 0, :M * 0.2, 'A', '%4-01-15'); "
                       "I = I + 1; END END")
            .arg(Lignes / 4)
            .arg(Annee)
            .arg(Exercice)
            .arg(Annee + 1));
    // The old versions of the rows collected before anything is timed.
    Base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
}

// The same lines read by the same query and written as plain text, field after field.
qint64 LectureNue(TDatabase& Base, int Annee, const QString& Chemin)
{
    QFile sortie(Chemin);
    if (!sortie.open(QIODevice::WriteOnly))
        throw std::runtime_error("fichier de la lecture nue");
    fb::Attachment& attachement = Base.Attachment();
    const auto lecture = attachement.startTransaction(true);
    fb::Statement lignes(attachement, *lecture, SqlLignesFEC);
    lignes.bind(QStringLiteral("DEBUT"), QDate(Annee, 1, 1).startOfDay());
    lignes.bind(QStringLiteral("LENDEMAIN"), QDate(Annee + 1, 1, 1).startOfDay());
    lignes.execute();
    const int colonnes = int(lignes.columns().size());
    QByteArray tampon;
    qint64 nombre = 0;
    while (lignes.fetch()) {
        for (int i = 0; i < colonnes; ++i) {
            tampon.append(lignes.value(i).toString().toUtf8());
            tampon.append(i + 1 < colonnes ? '\t' : '\n');
        }
        if (tampon.size() >= (1 << 20)) {
            sortie.write(tampon);
            tampon.clear();
        }
        ++nombre;
    }
    sortie.write(tampon);
    lecture->commit();
    return nombre;
}

TParametresFEC Parametres(int Annee, const QString& Dossier)
{
    TParametresFEC p;
    p.Siren = QStringLiteral("123456789");
    p.Debut = QDate(Annee, 1, 1);
    p.Fin = QDate(Annee, 12, 31);
    p.FormatAuxiliaire = 2;
    p.Dossier = Dossier;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        TBaseBench bench;
        if (!bench.Ouvrir())
            return 1;
        TDatabase& base = bench.Module().VaDovuzADO;
        base.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                           "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); I = I + 1; END END"));
        std::printf("Remplissage de %d et %d lignes...\n", LignesPetite, LignesGrande);
        std::fflush(stdout);
        Remplir(base, 1, 2024, LignesPetite);
        Remplir(base, 2, 2025, LignesGrande);

        // Kept after the run, unlike the HOME of the database.
        const QString dossier = QDir::temp().filePath(QStringLiteral("bench_fec/"));
        QDir().mkpath(dossier);
        TEcritureFEC ecriture(base);

        RemettrePicMemoire();
        const long avant = PicMemoire();
        QElapsedTimer chrono;
        double calcul = TempsCalculNs();
        const TResultatFEC petite = ecriture.Ecrire(Parametres(2024, dossier));
        const double tempsPetite = TempsCalculNs() - calcul;
        const long picPetite = PicMemoire();
        QFile::remove(petite.CheminTxt);
        QFile::remove(petite.CheminCsv);
        RemettrePicMemoire();
        calcul = TempsCalculNs();
        ecriture.Ecrire(Parametres(2025, dossier));
        const double tempsGrande = TempsCalculNs() - calcul;
        const long picGrande = PicMemoire();

        // Each twice more, in turns on the same warm cache, the better of each kept.
        const QString nue = dossier + QStringLiteral("lecture_nue.txt");
        const QString bruteTxt = dossier + QStringLiteral("lecture_brute.txt");
        const QString bruteCsv = dossier + QStringLiteral("lecture_brute.csv");
        double tempsNue = 1e9, tempsBrute = 1e9, tempsFec = 1e9;
        qint64 lues = 0;
        long long brutes = 0;
        TResultatFEC r;
        for (int tour = 0; tour < 2; ++tour) {
            chrono.start();
            brutes = LectureBruteFEC(base.Location, QDate(2025, 1, 1), QDate(2025, 12, 31), bruteTxt, bruteCsv);
            tempsBrute = std::min(tempsBrute, chrono.nsecsElapsed() / 1e9);
            chrono.restart();
            lues = LectureNue(base, 2025, nue);
            tempsNue = std::min(tempsNue, chrono.nsecsElapsed() / 1e9);
            chrono.restart();
            r = ecriture.Ecrire(Parametres(2025, dossier));
            tempsFec = std::min(tempsFec, chrono.nsecsElapsed() / 1e9);
        }
        for (const QString& f : {nue, bruteTxt, bruteCsv})
            QFile::remove(f);

        const double rapport = tempsFec / tempsBrute;
        const double ecartMo = (picGrande - picPetite) / 1024.0;
        std::printf("Lecture brute (API Firebird) de %lld lignes, deux fichiers : %.2f s\n", brutes, tempsBrute);
        std::printf("Lecture nue (couche client) de %lld lignes, un fichier     : %.2f s\n", static_cast<long long>(lues), tempsNue);
        std::printf("FEC de %lld lignes (%d écritures)                        : %.2f s\n", static_cast<long long>(r.Lignes), r.Ecritures, tempsFec);
        std::printf("Rapport FEC / lecture nue : %.2f\n", tempsFec / tempsNue);
        std::printf("Rapport FEC / lecture brute : %.2f (objectif <= 1.20) %s\n", rapport, rapport <= 1.2 ? "atteint" : "manqué");
        std::printf("Pic mémoire : %.1f Mo avant, %.1f Mo pour %d lignes, %.1f Mo pour %d lignes\n", avant / 1024.0, picPetite / 1024.0, LignesPetite,
            picGrande / 1024.0, LignesGrande);
        std::printf("Écart du pic mémoire : %.1f Mo (objectif <= 20 Mo) %s\n", ecartMo, ecartMo <= 20 ? "atteint" : "manqué");
        std::printf("Fichier écrit : %s\n", qPrintable(r.CheminTxt));
        // The two years' first writings, the larger ten times the smaller.
        return CroissanceAdmise("FEC", tempsPetite, tempsGrande) ? 0 : 1;
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
