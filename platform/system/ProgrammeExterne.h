#pragma once
// Other programs of the system (mail composer, print spooler), started with an argument list and
// never through a shell, so that no text of the user is ever read as a command.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ResultatProgramme {
    bool Reussi = false;
    // The program's exit code when it ended by itself, -1 otherwise.
    int CodeSortie = -1;
    // Why it failed, in French, for the user.
    QString Erreur;
    QByteArray Sortie;
};

enum class ApresDelai {
    // A program that is still running then is at work with the user (a compose window): success,
    // and it goes on running.
    LaisserTourner,
    // A program that is still running then is hung: it is stopped and reported.
    Arreter,
};

// Starts the program and waits up to DelaiMs for its end, repainting the screens meanwhile.
ResultatProgramme LancerProgramme(const QString& Programme, const QStringList& Arguments, int DelaiMs, ApresDelai Apres);
