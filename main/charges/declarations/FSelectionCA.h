#pragma once
// The period dialog of "Chiffre d'affaires": the turnover of each calendar month of the period,
// goods and services as the contributions count them, shown in "Résultat CA sur la période
// sélectionnée".

#include "FSelection.h"

class QPushButton;
class TGrille;
class TMdCharges;
class TNavigation;

class TFrmSelectionCA : public TFrmSelection {
    Q_OBJECT
public:
    explicit TFrmSelectionCA(QWidget* parent = nullptr);
    ~TFrmSelectionCA() override;

    TMdCharges* Md;

protected:
    void BtnOuiClick() override;
};

class TFrmResultatCA : public QDialog {
    Q_OBJECT
public:
    TFrmResultatCA(TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent = nullptr);

    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QLabel *LblTotBiens, *LblTotServ, *LblTotal;
    QPushButton* BtnFermer;

    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMdCharges* md_;
    QDate d1_, d2_;
};

inline TFrmSelectionCA* FrmSelectionCA = nullptr;
