#pragma once
// The entry of one postcode and town of the list.

#include "SaisieReference.h"

class QComboBox;
class QLineEdit;

class TFrmAjoutModCP : public TFrmSaisieReference {
    Q_OBJECT
public:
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
    void Inscrire(TFicheClientVue* Vue) override;
};

inline TFrmAjoutModCP* FrmAjoutModCP = nullptr;
