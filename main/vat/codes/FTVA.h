#pragma once
// "Paramétrer les taux de TVA": the VAT codes by status, with the modification window of one
// code ("Création / Modification d'un taux de TVA").

#include "ListeReference.h"
#include "SaisieReference.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TMdTVA;

class TFrmTVA : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmTVA(QWidget* parent = nullptr);
    ~TFrmTVA() override;

    QWidget* RgClient;
    QRadioButton *RbTous, *RbActifs, *RbInactifs;
    QPushButton* BtnActiver;

    // "Supprimer", "Modifier" and "Actif / Inactif" only on a list that has rows.
    void MajBoutonsActions() override;

protected:
    void showEvent(QShowEvent* event) override;
    void Ouvrir() override;
    // No code is ever created from here.
    void Creer() override { }
    void Modifier() override;
    void Supprimer() override;

private:
    TMdTVA* md_;
};

class TFrmAjoutModTVA : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModTVA(TMdTVA* Module, QWidget* parent = nullptr);
    ~TFrmAjoutModTVA() override;

    QLineEdit *EdCodeTVA, *EdTauxTVA, *EdLibTVA, *EdDescription, *EdDateFinApplic;
    QCheckBox *CbxTauxApplicable, *CbxDefault, *CbxActif;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CbxTauxApplicableClick(bool Coche);
};

inline TFrmTVA* FrmTVA = nullptr;
inline TFrmAjoutModTVA* FrmAjoutModTVA = nullptr;
