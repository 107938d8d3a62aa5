#pragma once
// "Echéances générées dans le livre des dépenses": the expenses one schedule generated, newest
// year first.

#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;

class TFrmDetailEcheance : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDetailEcheance(QWidget* AOwner);
    ~TFrmDetailEcheance() override;

    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmDetailEcheance* FrmDetailEcheance = nullptr;
