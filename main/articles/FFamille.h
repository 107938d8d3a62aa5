#pragma once
// The list of article families "Famille" and its entry window.

#include "ListeReference.h"
#include "SaisieReference.h"

class QCheckBox;
class QLineEdit;

class TFrmFamille : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmFamille(QWidget* parent = nullptr);

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

class TFrmAjoutModFamille : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModFamille(int Creation, QWidget* parent = nullptr);
    QLineEdit* EdCodeFamille;
    QLineEdit* EdLibFam;
    QCheckBox* CbPreImprime;

protected:
    void showEvent(QShowEvent* event) override;
};

// The list opened from the main window.
inline TFrmFamille* FrmFamille = nullptr;
