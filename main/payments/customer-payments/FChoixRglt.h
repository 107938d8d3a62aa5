#pragma once
// The first step of a customer payment: deposit invoices, or invoices and credit notes.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TFrmChoixRglt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixRglt(QWidget* parent = nullptr);

    QLabel* LblTitre;
    QRadioButton *RbAcomptes, *RbFacturesAvoirs;
    QPushButton *BtnValider, *BtnAnnuler;

    // The index of the item chosen: 0 "Acomptes", 1 "Vuvovuda/Avoirs", -1 none.
    int Choix() const;
    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// True with the index chosen when the dialog closed by "Valider"; false when cancelled.
bool ChoixTypeReglement(int& Choix);
