#pragma once
// The personal-services identity checks of the library DOZ, loaded from the program's folder for
// each call and unloaded afterwards. A missing library shows the error box and refuses; a missing
// export refuses; an answer counts as accepted only when its byte is exactly 1.

#include <QString>

bool VerifNomSAP(const QString& Texte);
bool VerifPrenomSAP(const QString& Texte);
bool VerifNumTelSAP(const QString& Texte);
bool VerifMailSAP(const QString& Texte);

// The same call on the library of another folder.
bool AppelDOZ(const QString& Dossier, const char* Export, const QString& Texte);
