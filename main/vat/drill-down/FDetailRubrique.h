#pragma once
// What the four drill-down windows of a VAT amount share: the lines of the caller's detail table
// in a grid of the window's columns, the amount to the cent and in whole euros under it, the four
// moves through the list and "Fermer". Each window frees itself when closed.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class TDataSet;
class TGrille;
class TNavigation;

class TFrmDetailRubrique : public QDialog {
    Q_OBJECT
public:
    QLabel* LblSolde;
    QLabel* LblSoldeFiscal;
    TGrille* DbgRubrique;
    TNavigation* Navigation;
    QPushButton* BtnFermer;

protected:
    // The columns by field name, with their titles.
    TFrmDetailRubrique(const QString& Nom, QWidget* Owner, TDataSet& DataSet, double Montant, const QStringList& Champs, const QStringList& Titres);

    void showEvent(QShowEvent* event) override;

private:
    TDataSet& dataSet_;
};
