#pragma once
// The list of the expense types "Dépenses" (menu "Type de Dépenses"): the system's own types can be
// looked at, never modified nor deleted through the buttons and their shortcuts.

#include "ListeReference.h"

class QLabel;
class TMdTypeDepense;

class TFrmTypeDepense : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmTypeDepense(QWidget* parent = nullptr);
    ~TFrmTypeDepense() override;

    TMdTypeDepense* const Module;
    QLabel* LblSupprimer;

    // "Modifier" and "Supprimer", with their label and shortcuts, only on a type the user created.
    void ActiverBoutons();
    void MajBoutonsActions() override;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmTypeDepense* FrmTypeDepense = nullptr;
