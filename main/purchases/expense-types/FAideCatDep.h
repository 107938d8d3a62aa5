#pragma once
// The picker of an expense category "Rechercher une catégorie de dépense": the active expense
// accounts of the chart by display name then number, narrowed by a part of either.

#include "FListeSelection.h"

class QLineEdit;

class TFrmAideCatDep : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmAideCatDep(QWidget* parent = nullptr);

    QLineEdit* EdRechCatDep;
    QLineEdit* EdRechNumero;

    // The accounts whose display name holds the name typed, whatever its case, and whose number
    // holds the number typed, on the first one; "Valider" only when there is one.
    void Rechercher();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the picker; on "Valider" gives the chosen account's display name and true, otherwise
// false with the category left as it was.
bool SelectCategorieDepense(QString& Categorie);
