#pragma once
// The add/modify window of one fiscal year ("Période"), on the current row of the fiscal-years
// module that its opener put in insert or edit; and "Nouvel exercice fiscal", the same entry with
// "Enregistrer" alone, which the closing opens on the next year so that the user creates it.

#include "SaisieReference.h"

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

// Set by "Enregistrer" of either window; the fiscal-years window clears it when created and reads
// it on closing.
inline bool ExerciceEnregistre = false;

class TFrmAjoutModEx : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModEx(QWidget* parent = nullptr);

    QLabel* LblNumero;
    QLineEdit* EdDateDeb;
    QLineEdit* EdDateFin;
    QCheckBox* CbxExeDefault;
    QGroupBox* RGPer_Calc;

    void Montrer(const QString& Controle) override;

protected:
    TFrmAjoutModEx(const QString& Nom, const QString& Titre, QWidget* parent);

private:
    void AfficherPeriode();

    QButtonGroup* periodes_;
};

class TFrmAjoutModEx2 : public TFrmAjoutModEx {
    Q_OBJECT
public:
    TFrmAjoutModEx2(QWidget* parent = nullptr);

protected:
    // The next year must be entered: Escape does not leave it.
    void keyPressEvent(QKeyEvent* event) override;
};

inline TFrmAjoutModEx* FrmAjoutModEx = nullptr;
inline TFrmAjoutModEx2* FrmAjoutModEx2 = nullptr;
