#pragma once
// The progress window of an import from a spreadsheet: its title, the bar on a 0 to 100 scale, the
// records created and updated, the errors, the information lines, and the rows done out of the
// data rows of the file. Each import gives its title and the captions of its four counters.

#include "AttentePourcentage.h"

#include <array>

class TFrmAttenteImport : public TAttentePourcentage {
public:
    // Captions: created, updated, errors, information lines.
    TFrmAttenteImport(const QString& Titre, const std::array<QString, 4>& Libelles);

    void Compter(int Crees, int MisAJour, int Erreurs, int Informations, int Traites, int Total);

    QLabel *SLabel1, *SLabel2, *SLabel3, *SLabel4, *SLabel5;
    QLabel *LblInsert, *LblUpdate, *LblErrors, *LblInfos, *LblAvancement, *LblTotal;
    QProgressBar* ProgressBar;
};
