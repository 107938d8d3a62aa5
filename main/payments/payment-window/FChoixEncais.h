#pragma once
// The first step of the payment of an invoice that has deposit invoices: pay the deposits, the
// invoice, or both.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TFrmChoixEncais : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixEncais(QWidget* parent = nullptr);

    QLabel* LblTitre;
    QGroupBox* CkgChoix;
    QCheckBox* CbxAcompte;
    QCheckBox* CbxReglement;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// True when the user went on, with the two choices ticked; false, both untouched, when cancelled.
bool ChoixEncaissement(bool& Acompte, bool& Reglement);
