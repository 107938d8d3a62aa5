#pragma once
// The base of the two classification screens of the accounting settings: a grid of goods with a
// ticked column, the tick of one row, of all or of none, the four moving buttons and "Terminer".

#include <QDialog>

class QPushButton;
class QTableView;
class TClientDataSet;
class TNavigation;

class TFrmParamCompListe : public QDialog {
    Q_OBJECT
public:
    TFrmParamCompListe(const QString& Nom, const QString& Titre, const QString& Texte, TClientDataSet& Liste, const QStringList& Colonnes,
        QWidget* parent = nullptr);

    QTableView* DbgListe;
    QPushButton *BtnSelUn, *BtnTous, *BtnSuivant;

protected:
    // "Terminer": the screen's procedure for every row, 'P' for the ticked ones, 'M' for the others.
    virtual void Ecrire() = 0;
    // Fills the list, emptied first when an earlier showing made it.
    virtual void Remplir() = 0;
    void showEvent(QShowEvent* event) override;

    TClientDataSet& liste_;

private:
    void Basculer();
    void Tous();
    void MajBoutonTous();

    TNavigation* navigation_;
};
