#pragma once
// The instalments of the payment schedules that have fallen due since the last run, written into
// the expense book with a log of the data folder, then the posting of every expense not posted yet.
// Runs when a company file is opened and when the schedule list closes.

#include <QString>

#include <functional>

// What one run did, and the log it wrote (empty when no instalment was due).
struct TBilanEcheances {
    int Inserees = 0;
    int EnErreur = 0;
    int Traitees = 0;
    double Montant = 0;
    QString Log;
};

// The title of the window that shows the log.
extern const QString TitreResultatEcheances;

// Writes the due instalments, as of the program's clock, and their log; posts the unposted
// expenses. An error of the database leaves the routine, the log kept on disk.
TBilanEcheances GenererEcheances();

// GenererEcheances, then the question that offers the log: MontrerLog shows it on "Oui". A run
// without any failure deletes its log afterwards; a run where instalments failed keeps it.
void ImportEcheances(const std::function<void(const QString& Log)>& MontrerLog);
