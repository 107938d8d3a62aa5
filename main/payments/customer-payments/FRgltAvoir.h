#pragma once
// "Règlement avoir": the refund of the one credit note ticked, with its refund mode.

#include <QDialog>

class QLabel;
class QPushButton;
class TMdRgltClients;
class TSDBLookupComboBox;

class TFrmRgltAvoir : public QDialog {
    Q_OBJECT
public:
    TFrmRgltAvoir(TMdRgltClients& Module, QWidget* parent = nullptr);

    TMdRgltClients& Module;
    QLabel *LblClient, *LblMontant, *LblNumero, *LblDate, *LblMontantTTC;
    TSDBLookupComboBox* EdModeRemboursement;
    QPushButton *BtnValider, *BtnAnnuler;

    // The refund saved: the dialog closes with OK.
    void BtnValiderClick();
};
