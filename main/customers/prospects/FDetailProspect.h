#pragma once
// "Détail": the customers of a prospect code with their receipts, invoices, quotes and orders.

#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;

class TFrmDetailProspect : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDetailProspect(QWidget* Parent);

    TGrille* DbgDetail;
    TNavigation* Navigation;
    QPushButton* BtnFermer;
};
