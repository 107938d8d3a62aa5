#pragma once
// The program body of the add-on: the start-up that decides whether it may run on the main
// program's database, the objects that live for the whole run, the message loop and the end.
// The steps a test drives one by one are declared here; Ombrix_TVA_SAP runs them all in order.

#include "Chemins.h"

#include <QString>

#include <memory>

class QApplication;

namespace Complement {

class TMdBaseFactDev;

// Set by a start-up step that stops the program.
inline bool WErreur = false;
// Lines 1 and 2 of the version file.
inline QString Version;
inline QString DateVersion;
// The document folders, read once the section "Chemins" is filled.
inline std::unique_ptr<TChemins> ParamChem;

// The version file in the data folder.
QString FichierVersionComplement();

// Fetches the version file from the maker's download site into the data folder, emptied first;
// true when the whole file arrived. A failed fetch leaves what arrived, empty when nothing did.
bool DownloadHTTPS();

// Reads lines 1 and 2 of the version file into Version and DateVersion (a line's final CR
// dropped: a file written with CRLF) and tells whether the main program must update first:
// then the information box, and true. A blank first line or the site's "Website Disabled" page
// checks nothing; any other first line must be this version's label exactly.
bool MiseAJourAttendue(const QString& Fichier);

// Fills the section "Chemins" when the settings store exists (the main program made it).
void RemplirChemins();

// The company and the general parameters the main program keeps; false, after the error box,
// when one is missing.
bool ParametrageEntreprisePresent(TMdBaseFactDev& Module);

// The password prompt when the general parameters ask for it; false when it was refused or left.
bool MotDePasseAccorde(TMdBaseFactDev& Module);

// The whole start-up, the message loop and the end; returns the process's exit code. SIGTERM and
// SIGINT end it as the user would, with 0.
int Ombrix_TVA_SAP(QApplication& application);

} // namespace Complement
