#pragma once
// The progress window of an import from a spreadsheet: its title, the bar on a 0 to 100 scale, the
// records created and updated, the errors, the information lines, and the rows done out of the
// data rows of the file. Each import gives its title and the captions of its four counters; the
// information pair comes last, as an import may hide it.

#include "AttentePourcentage.h"

#include <array>

class TFrmAttenteImport : public TAttentePourcentage {
public:
    // Captions: created, updated, errors, information lines.
    TFrmAttenteImport(const QString& Titre, const std::array<QString, 4>& Libelles);

    void Compter(int Crees, int MisAJour, int Erreurs, int Informations, int Traites, int Total);
    // For an import that writes no information lines: the last pair goes.
    void CacherInformations();

    QLabel *SLabel1, *SLabel2, *SLabel3, *SLabel4, *SLabel5;
    QLabel *LblInsert, *LblUpdate, *LblErrors, *LblInfos, *LblAvancement, *LblTotal;
    QProgressBar* ProgressBar;
};
