#pragma once
// The filing of a scanned page: the scan settings (PARAM_SCAN), the file name of its PDF, and
// the new DOCUMENTS row of the documents module.

#include "MDocuments.h"

class TMdScanDoc : public TMdDocuments {
    Q_OBJECT
public:
    explicit TMdScanDoc(QObject* owner = nullptr);

    // The resolution and the colour (INTENT 0) of the settings; 300 dpi and colour without a row.
    void LireParametres(int& Dpi, bool& Couleur);
    // The checks of "Numériser": LIBELLE, TYPE_DOC, CHEMIN, FICHIER, in that order.
    void ControlerScan();
    // The name typed made a plain file name of its folder, with ".pdf" unless it holds ".pdf".
    static QString NomFichierPDF(const QString& Saisi);
};
