#pragma once
// The list of units "Unités" and its entry window.

#include "ListeReference.h"
#include "SaisieReference.h"

class QLineEdit;

class TFrmUnite : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmUnite(QWidget* parent = nullptr);

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

class TFrmAjoutModUnite : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModUnite(int Creation, QWidget* parent = nullptr);
    QLineEdit* EdCode;
    QLineEdit* EdLibelle;

protected:
    void showEvent(QShowEvent* event) override;
};

// The list opened from the main window.
inline TFrmUnite* FrmUnite = nullptr;

// The unit entry over the caller, on a module of its own, for a new unit.
void AjouterUnite(QWidget* Appelant);
