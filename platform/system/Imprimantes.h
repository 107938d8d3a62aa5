#pragma once
// The printers of the print system, reached through its commands: "lpstat -e" lists them and
// "lp -d" prints a PDF file on one (settings "Installation/ProgrammeListeImprimantes" and
// "Installation/ProgrammeImpression").

#include "ProgrammeExterne.h"

#include <QString>
#include <QStringList>

// Their names as the print system gives them; none when it cannot be asked.
QStringList ImprimantesInstallees();

ResultatProgramme ImprimerFichier(const QString& Imprimante, const QString& Fichier);
