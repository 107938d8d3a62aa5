#pragma once
// The supplier picker "Sélection fournisseur": the suppliers with an address, found by four search
// boxes, one chosen with "Valider".

#include "FListeSelection.h"

class QLineEdit;

class TFrmAideFournisseur : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmAideFournisseur(QWidget* parent = nullptr);

    QLineEdit *EdRechClient, *EdRechRaisoc, *EdRechCP, *EdRechVille;

    // Selects again with the texts of the search boxes, on the first row.
    void Rechercher();
};

// Shows the picker; on "Valider" with a supplier chosen stores its code and name and returns
// true. An empty list, or "Annuler", leaves both untouched and returns false.
bool SelectFournisseur(QString& Code, QString& Nom);
