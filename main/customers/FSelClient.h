#pragma once
// The customer picker of every screen that works on one customer: a searchable list of the
// customers with a delivery address, active ones at opening.

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;
class TSQuery;

class TFrmSelClient : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelClient(QWidget* parent = nullptr);

    TSQuery* QrSelect;
    TGrille* DbgListe;
    QLineEdit* EdRechClient;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechCatJur;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;
    // 0 "Tous les clients", 1 "Clients actifs", 2 "Clients inactifs".
    QButtonGroup* RgClient;
    TNavigation* Navigation;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    // Selects again with the conditions of the radio group and of the search boxes.
    void FiltrerClients();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    QString modele_;
};

// Shows the picker; on "Valider" with a customer chosen stores its code and name and returns
// true. An empty list, or "Annuler", leaves both untouched and returns false.
bool SelectClient(QString& Code, QString& Name);
