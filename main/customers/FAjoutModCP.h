#pragma once
// The entry of one postcode and town of the list.

#include "SaisieReference.h"

class QComboBox;
class QLineEdit;

class TFrmAjoutModCP : public TSaisieReference {
    Q_OBJECT
public:
    // On the row the list has put in insert (a new postcode) or edit state.
    explicit TFrmAjoutModCP(QWidget* parent = nullptr);

    QLineEdit* EdCodePostal;
    QLineEdit* EdVille;
    QComboBox* CbxPays;
    QLineEdit* EdCodeInsee;
    QLineEdit* EdRegion;
    QLineEdit* EdDepartement;
    QLineEdit* EdStatut;
    QLineEdit* EdCanton;
    QLineEdit* EdLatitude;
    QLineEdit* EdLongitude;

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmAjoutModCP* FrmAjoutModCP = nullptr;
